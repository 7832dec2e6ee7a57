// LogCore_64f: the scalar natural logarithm of one double, with the C99 special values and the
// pole and domain codes, and its table path, which other scalar routines use on values of their
// own.
//
// ln x = e ln 2 - ln(rcp_j) + ln(1 + r), x = 2^e m, m in [1, 2), j = round(64 (m - 1)),
// r = rcp_j m - 1 with |r| < about 2^-7. The sum is carried as an exact high part
// (e ln2_hi + T_hi_j + r_hi, all multiples of 2^-42 below 2^10) and a low part, added once.
#pragma once

#include <cstdint>

namespace qx {

// One row of LogRcpTable_64f: rcp = 64/(64 + j) to a multiple of 2^-11, and -ln(rcp) as
// t_hi (a multiple of 2^-42) + t_lo.
struct LogRcpRow {
  double rcp;
  double t_hi;
  double t_lo;
};
extern const LogRcpRow LogRcpTable_64f[65];

// How the table path forms the polynomial term q = r^2 P(r): the natural-logarithm routines of
// double precision round r P first (q = r (r P)); the single-precision routine rounds the
// square first (q = (r r) P). The two give different last bits.
enum class LogSquare : int {
  Nested,        // q = r * (r * P)
  SquareFirst,   // q = (r * r) * P
};

// The table path: ln v for a positive finite double v that is normal, where `bias` is 1023, or a
// subnormal already scaled by 2^60, where `bias` is 1083 (so e = E - bias). Callers never pass a
// value within 0.009765625 of 1 (the result there is accurate to about 2^-60 absolute, not
// relative). No special value is screened here.
double LogCoreTable_64f(double v, int bias, LogSquare square = LogSquare::Nested);

// ln *x with the C99 special values; always writes *y. Returns 0, 18 (a zero: -inf) or 19
// (a negative number or -inf: the quiet NaN 0x7ff8000000000000). A NaN comes back quiet with
// its sign and payload, +inf as +inf, a positive subnormal as its logarithm, all with code 0.
int LogCore_64f(const double* x, double* y);

// The same routine returning the value alone (the code is dropped): the arithmetic above.
inline double LogCore_64f(double x) {
  double y;
  LogCore_64f(&x, &y);
  return y;
}

}  // namespace qx
