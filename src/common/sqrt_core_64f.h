// SqrtCore_64f and SqrtCore_32f: the correctly rounded square root of one double (one float)
// without a square-root or division instruction, with the IEEE special values and the domain
// code; and RsqrtSeedTable_64f, their seed table, which other scalar roots read too.
//
// For x = 2^(2k) mp, mp in [1, 4): a seed r0 ~ 1/sqrt(mp) to 8.7 bits, three Goldschmidt steps
// on g ~ sqrt(mp) and h ~ 1/(2 sqrt(mp)), then one correction y = g + d h against the exact
// residual d = mp - g^2 (g split by Veltkamp into two 26-bit halves). After the three steps g is
// within about 2 ulps of sqrt(mp); the residual being exact, the single rounding of the
// correction decides the result, which is the correctly rounded root (checked against MPFR on
// every float and densely on doubles, tests/common/test_sqrt_core.cpp).
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

namespace qx {

// Entry 256p + k: 2^-11 times the integer nearest to 2^11 / sqrt(2^p (1 + k/256)).
extern const double RsqrtSeedTable_64f[512];

namespace sqrtcore {

// The root of a positive normal double v (a subnormal already scaled by 2^200, bias 923; else
// bias 1023): every step as written, the fused ones as fma.
inline double positive(double v, int bias) {
  constexpr double kParity[2] = {1.0, 2.0};
  const std::uint64_t b = std::bit_cast<std::uint64_t>(v);
  const int E = static_cast<int>(b >> 52) - 1023;
  const int p = E & 1;
  const int k = E >> 1;  // floor(E/2)
  const double m = std::bit_cast<double>((b & 0x000fffffffffffffull) | 0x3ff0000000000000ull);
  const double mp = m * kParity[p];  // exact, in [1, 4)
  const double r0 = RsqrtSeedTable_64f[256 * p + static_cast<int>((b >> 44) & 0xff)];
  double h = r0 * 0.5;
  double g = mp * r0;
  for (int i = 0; i < 3; ++i) {  // Goldschmidt: e = 1/2 - hg, h += he, g += eg
    const double e = std::fma(-h, g, 0.5);
    h = std::fma(h, e, h);
    g = std::fma(e, g, g);
  }
  // Veltkamp split of g: hi has 26 bits, lo = g - hi exactly.
  const double c = g * 134217729.0;
  const double t = c - g;
  const double hi = c - t;
  const double lo = g - hi;
  // d = mp - g^2, exact.
  double d = std::fma(-hi, hi, mp);
  d = std::fma(hi * lo, -2.0, d);
  d = std::fma(-lo, lo, d);
  const double y = std::fma(d, h, g);
  const double s = std::bit_cast<double>(static_cast<std::uint64_t>((k + bias) & 2047) << 52);
  return y * s;  // exact
}

}  // namespace sqrtcore

// sqrt(*x), always written to *y. Returns 19 for -inf and every negative nonzero number (the
// NaN 0x7ff8000000000000), else 0: +-0 unchanged, +inf, a NaN made quiet (x + x).
int SqrtCore_64f(const double* x, double* y);
// The by-value form: the same root alone, without the code (the complex square roots pass
// only non-negative arguments, +inf or -0).
inline double SqrtCore_64f(double x) {
  double y;
  SqrtCore_64f(&x, &y);
  return y;
}
// The same for a float, computed in double and rounded once; the NaN of code 19 is 0x7fc00000.
int SqrtCore_32f(const float* x, float* y);

}  // namespace qx
