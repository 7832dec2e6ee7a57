// The scalar double exponential, shared by the exponential kernels and by later subsystems.
//
// ExpCore_64f(x, finish) is the bare core: e^x = 2^k * 2^(j/64) * e^r with n = 64k + j the
// integer nearest to x * 64/ln 2 and r = x - n ln2/64, |r| <= ln2/128 (a little more, from the
// rounding of x * 64/ln 2), from ExpTable_64f and a degree-6 polynomial. It takes a finite x in
// [ZeroLimit, OverflowLimit] that its caller has classified, and the finish that fits it: the
// normal finish for x >= -708.3964185322641 (a normal result), the subnormal finish below.
//
// ExpSpecial_64f(x, result) classifies any double first (NaN, infinities, tiny arguments, the
// overflow and underflow limits), writes e^x and returns 0, StatusOverflow or StatusUnderflow.
// It is the special-element routine of the double exponential kernels of every level, and the
// code-returning scalar exponential that the other kernels call.
#pragma once

#include <cstdint>

namespace qx {

// Row j = 0..63 at [2j], [2j + 1]: 2^(j/64) rounded to nearest, and the remainder relative to
// it, (2^(j/64) - hi) / hi rounded to nearest.
alignas(64) extern const double ExpTable_64f[128];

// Row j = 0..63: 2^(j/64) rounded to nearest, and the absolute remainder 2^(j/64) - hi rounded
// to nearest. The hi column is that of ExpTable_64f.
alignas(64) extern const double ExpHiLoTable_64f[64][2];

enum class ExpFinish { Normal, Subnormal };

double ExpCore_64f(double x, ExpFinish finish);

int ExpSpecial_64f(double x, double* result);

// The value form: e^x of any double as ExpSpecial_64f gives it (the same classification and
// arithmetic), without the code.
inline double ExpCoreValue_64f(double x) {
  double r;
  ExpSpecial_64f(x, &r);
  return r;
}

}  // namespace qx
