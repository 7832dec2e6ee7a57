// The scalar power of one double, PowCore_64f, and the class of an exponent, IntegerClass.
// PowCore_64f decides every special value and code of the double power: 0, or StatusDomain
// (19) for a zero base with a negative exponent (+-inf) and for a negative finite base with a
// finite non-integer exponent (the default NaN).
#pragma once

#include <cstdint>

namespace qx {

enum IntegerClass : int { NotInteger = 0, OddInteger = 1, EvenInteger = 2 };

IntegerClass integer_class_64f(double y);

int PowCore_64f(double x, double y, double* r);

// The body of PowCore_64f (kRoundOnce = false) and PowxCore_64f (true): they differ only in
// the band of results with an exponent from -1032 to -1023, where the scaled double-double
// value is rounded twice (to 53 bits, then into the subnormal range) or once.
template <bool kRoundOnce> int pow_scalar_64f(double x, double y, double* r);
extern template int pow_scalar_64f<false>(double, double, double*);
extern template int pow_scalar_64f<true>(double, double, double*);

}  // namespace qx
