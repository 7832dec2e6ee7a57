// InvSqrtCore_64f and InvSqrtCore_32f. For v = 2^(2k) M, M in [1, 4): a 13-bit seed y0 of
// 1/sqrt(M) from InvSqrtSeedTable_64f, the residual t = 1 - y0^2 M with one rounding (M split
// in two by Dekker, y0^2 exact), and 1/sqrt(v) = 2^-k y0 (1 - t)^(-1/2) = 2^-k y0 (1 + t/2 +
// t^2 P(t)), |t| < 0.016, with the head y0 + (y0/2) u_hi summed exactly as a pair. Measured
// worst 0.5003 ulp on 10^6 random doubles against MPFR (tests/roots/test_invsqrt.cpp); the
// float routine rounds the double result once.
#include "roots/invsqrt_core.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "common/invsqrt_seed_table_64f.h"

namespace qx {

namespace {

constexpr double f64b(std::uint64_t b) { return std::bit_cast<double>(b); }

// (1 - t)^(-1/2) = 1 + t/2 + t^2 (c1 + c2 t + ... + c7 t^6)
constexpr double kC[7] = {
    f64b(0x3fd8000000000001ull), f64b(0x3fd400000000138bull), f64b(0x3fd17ffffffe2a26ull),
    f64b(0x3fcf7fffec1426e4ull), f64b(0x3fcce000c07a3b3eull), f64b(0x3fcad28a9e3226dfull),
    f64b(0x3fc91a80bfbf8b2aull)};

// Dekker's split with the plain 2^27: hi keeps the top bits, lo = v - hi exactly.
struct Split {
  double hi, lo;
};
inline Split split27(double v) {
  const double a = v * 134217728.0;
  const double b = a - v;
  const double hi = a - b;
  return {hi, v - hi};
}

// 1/sqrt(v) for a positive normal double v; `k_adjust` is -30 for an input scaled by 2^60.
double core(double v, int k_adjust) {
  const std::uint64_t bv = std::bit_cast<std::uint64_t>(v);
  const int E = static_cast<int>(bv >> 52) - 1023;
  const double m = f64b((bv & 0x000fffffffffffffull) | 0x3ff0000000000000ull);
  const int p = E & 1;
  const int k = (E >> 1) + k_adjust;
  const double M = p ? m + m : m;
  // j = round(32 (m - 1)), ties to even: the low six bits of m + (2^47 + 1)
  const int j = static_cast<int>(std::bit_cast<std::uint64_t>(m + 140737488355329.0) & 63);
  const double y0 = InvSqrtSeedTable_64f[32 * p + j];
  const Split Ms = split27(M);
  const double g = y0 * y0;                  // exact
  const double u = std::fma(-g, Ms.hi, 1.0);  // exact
  const double gMl = g * Ms.lo;              // exact
  const double t = u - gMl;                  // ~ 1 - y0^2 M
  double P = kC[6];
  for (int i = 5; i >= 0; --i) P = std::fma(P, t, kC[i]);
  const Split us = split27(u);
  const double a = (0.5 * y0) * us.hi;  // exact
  const double b = std::fma(gMl - us.lo, -0.5, t * (t * P));
  const double s = y0 + a;
  const double c = a + (y0 - s);
  const double r = s + ((y0 * b) + c);
  return r * f64b(static_cast<std::uint64_t>(1023 - k) << 52);  // exact
}

}  // namespace

int InvSqrtCore_64f(const double* xp, double* yp) {
  const double x = *xp;
  const std::uint64_t b = std::bit_cast<std::uint64_t>(x);
  if ((b & 0x7ff0000000000000ull) == 0x7ff0000000000000ull) {
    if (b & 0x000fffffffffffffull) {
      *yp = x / x;  // the NaN made quiet
      return 0;
    }
    if (b >> 63) {
      *yp = x / x;  // the default NaN of an invalid operation
      return 19;
    }
    *yp = 0.0 / x;
    return 0;
  }
  const bool tiny = (b & 0x7ff0000000000000ull) == 0;
  const double v = tiny ? x * 0x1p60 : x;
  if (!(v > 0.0)) {
    if (v < 0.0) {
      *yp = f64b(0x7ff8000000000000ull);
      return 19;
    }
    *yp = 1.0 / x;
    return 18;
  }
  *yp = core(v, tiny ? -30 : 0);
  return 0;
}

int InvSqrtCore_32f(const float* xp, float* yp) {
  const float x = *xp;
  const std::uint32_t b = std::bit_cast<std::uint32_t>(x);
  if ((b & 0x7f800000u) == 0x7f800000u) {
    if (b & 0x007fffffu) {
      *yp = x / x;
      return 0;
    }
    if (b >> 31) {
      *yp = x / x;
      return 19;
    }
    *yp = 0.0f / x;
    return 0;
  }
  const double v = x;  // exact, and normal in double
  if (!(v > 0.0)) {
    if (v < 0.0) {
      *yp = std::bit_cast<float>(0x7fc00000u);
      return 19;
    }
    *yp = 1.0f / x;
    return 18;
  }
  *yp = static_cast<float>(core(v, 0));
  return 0;
}

}  // namespace qx
