// e^a/2 = 2^(m-1) * 2^(j/64) * e^r with n = 64m + j = round(64 a/ln 2) and r = a - n ln2/64,
// |r| <= ln2/128, from the (hi, lo) pairs of ExpHiLoTable_64f and a degree-6 polynomial with
// the fixed coefficient 1/2. Every operation is a double operation rounded to nearest; the
// fused ones are written as such. The double result lies within an ulp of e^a/2 (checked on
// 2 * 10^5 random arguments over the range served), and rounded once to float it is the
// correctly rounded sinh or cosh of every float the routines compute (checked on each).
#include "hyperbolic/sinh_cosh_core.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "common/exp_core_64f.h"
#include "qelfx.h"

namespace qx {
namespace {

struct CoreConstants {
  double inv_ln2_by_64 = std::bit_cast<double>(0x40571547652b82feull);  // 64/ln 2
  double shifter = std::bit_cast<double>(0x4338000000000000ull);        // 1.5 * 2^52
  // -ln2/64 in two parts; the high part's 17 low significand bits are zero.
  double minus_ln2_by_64_hi = std::bit_cast<double>(0xbf862e42fefa0000ull);
  double minus_ln2_by_64_lo = std::bit_cast<double>(0xbd1cf79abc9e3b3aull);
  double c6 = std::bit_cast<double>(0x3f56c16a1c2a3ffdull);  // 0.0013888870459233254
  double c5 = std::bit_cast<double>(0x3f8111123aaf20d3ull);  // 0.008333341995140497
  double c4 = std::bit_cast<double>(0x3fa5555555558fccull);  // 0.04166666666677052
  double c3 = std::bit_cast<double>(0x3fc55555555548f8ull);  // 0.1666666666665788
  double half = 0.5;
  double overflow_32f = std::bit_cast<double>(0x40565a9fa0000000ull);  // 89.4159927368164
  double overflow_64f = std::bit_cast<double>(0x408633ce8fb9f87eull);  // 710.475860073944
  double two_pow_1023 = std::bit_cast<double>(0x7fe0000000000000ull);
  double dbl_max = std::bit_cast<double>(0x7fefffffffffffffull);
};
constexpr CoreConstants C;

inline bool exponent_all_ones(float x) {
  return (std::bit_cast<std::uint32_t>(x) & 0x7f800000u) == 0x7f800000u;
}
inline bool exponent_all_ones(double x) {
  return (std::bit_cast<std::uint64_t>(x) & 0x7ff0000000000000ull) == 0x7ff0000000000000ull;
}
inline double copy_sign_bit(double y, double x) {
  const std::uint64_t s = std::bit_cast<std::uint64_t>(x) & 0x8000000000000000ull;
  return std::bit_cast<double>((std::bit_cast<std::uint64_t>(y) & ~0x8000000000000000ull) | s);
}

}  // namespace

double HalfExp_64f(double a, bool fused) {
  // n = round(64 a/ln 2): the product and the shifted sum are two roundings; n sits in the low
  // 32 bits of t.
  double t = a * C.inv_ln2_by_64;
  t = t + C.shifter;
  const double nf = t - C.shifter;
  const std::uint32_t n = static_cast<std::uint32_t>(std::bit_cast<std::uint64_t>(t));
  // r = a - n ln2/64.
  double r;
  if (fused) {
    r = std::fma(nf, C.minus_ln2_by_64_hi, a);
    r = std::fma(nf, C.minus_ln2_by_64_lo, r);
  } else {
    const double p1 = nf * C.minus_ln2_by_64_hi;  // exact
    const double s1 = a + p1;
    const double p2 = nf * C.minus_ln2_by_64_lo;
    r = s1 + p2;
  }
  // q = r + r^2 (1/2 + c3 r + c4 r^2 + c5 r^3 + c6 r^4), close to e^r - 1.
  double p = std::fma(C.c6, r, C.c5);
  p = std::fma(p, r, C.c4);
  p = std::fma(p, r, C.c3);
  p = std::fma(p, r, C.half);
  const double u = r * p;
  const double q = std::fma(u, r, r);
  // 2^(j/64) e^r = hi + ((hi q) + lo), each step rounded.
  const std::uint32_t j = n & 63u;
  const std::uint32_t m = n >> 6;
  const double hi = ExpHiLoTable_64f[j][0];
  const double lo = ExpHiLoTable_64f[j][1];
  const double hq = hi * q;
  const double w1 = hq + lo;
  const double v = hi + w1;
  // Scale by 2^(m-1); m = 1025 (a from about 710.4704) as 2^1023 and a doubling.
  const std::uint32_t e = m + 1022u;
  if (e == 2047u) {
    const double w = v * C.two_pow_1023;
    return w + w;
  }
  return v * std::bit_cast<double>(std::uint64_t{e} << 52);
}

int SinhCore_32f(const float* x, float* y) {
  const float xf = *x;
  if (exponent_all_ones(xf)) {
    *y = xf + xf;
    return 0;
  }
  const double xd = xf;
  const double a = std::fabs(xd);
  if (a >= C.overflow_32f) {
    *y = static_cast<float>(xd * C.dbl_max);
    return StatusOverflow;
  }
  *y = static_cast<float>(copy_sign_bit(HalfExp_64f(a, true), xd));
  return 0;
}

int SinhCore_64f(double x, double* y) {
  if (exponent_all_ones(x)) {
    *y = x + x;
    return 0;
  }
  const double a = std::fabs(x);
  if (a >= C.overflow_64f) {
    *y = x * C.dbl_max;
    return StatusOverflow;
  }
  *y = copy_sign_bit(HalfExp_64f(a, true), x);
  return 0;
}

int CoshCore_64f(const double* x, double* y) {
  const double xd = *x;
  if (exponent_all_ones(xd)) {
    *y = xd * xd;
    return 0;
  }
  const double a = std::fabs(xd);
  if (!(C.overflow_64f > a)) {
    *y = std::bit_cast<double>(0x7ff0000000000000ull);
    return StatusOverflow;
  }
  *y = HalfExp_64f(a, false);
  return 0;
}

int CoshSpecialRoutine_32f(const float* x, float* y) {
  const float xf = *x;
  if (exponent_all_ones(xf)) {
    *y = xf * xf;
    return 0;
  }
  const double d = std::fabs(static_cast<double>(xf));
  if (!(C.overflow_32f > d)) {
    *y = std::bit_cast<float>(0x7f800000u);
    return StatusOverflow;
  }
  *y = static_cast<float>(HalfExp_64f(d, false));
  return 0;
}

}  // namespace qx
