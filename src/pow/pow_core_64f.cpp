// PowCore_64f: x^y for one double pair, with the C99 special values.
//
// log2|x| is formed as an unevaluated pair by three multiplicative reductions (R1: 33 rows
// from the top six mantissa bits, R2: 33 rows, R3: 129 rows scaled by C = 1/ln 2 truncated to
// 23 bits), whose product is exact, so that m R - C is recovered exactly by split products; a
// degree-3 polynomial in u = m R - C gives log2(1 + u/C) - u. The product with y is formed
// with split factors; 2^(y log2|x|) is rebuilt from 2^(j/128) (pairs), a degree-5 polynomial and
// a direct change of the exponent field, with a scaled path for gradual underflow. PowCore_64f
// rounds twice there (the scaled sum, then the scaling into the subnormal range); the Powx
// routine PowxCore_64f (powx_core_64f.cpp) shares every other step and rounds once.
// Measured against MPFR: below 0.52 ulp on normal results (see tests/accuracy/rows/pow.inc).
#include "pow/pow_core_64f.h"

#include <bit>
#include <cmath>

#include "pow/pow_tables.h"

namespace qx {
namespace {

inline std::uint64_t bits(double d) { return std::bit_cast<std::uint64_t>(d); }
inline double from_bits(std::uint64_t b) { return std::bit_cast<double>(b); }
inline std::uint32_t high(double d) { return static_cast<std::uint32_t>(bits(d) >> 32); }

// Veltkamp split: v = hi + lo, each with 26 significant bits at most.
inline void split(double v, double& hi, double& lo) {
  const double p = v * 134217729.0;
  hi = p - (p - v);
  lo = v - hi;
}

inline double quiet(double nan) { return from_bits(bits(nan) | 0x0008000000000000ull); }

}  // namespace

IntegerClass integer_class_64f(double y) {
  const std::uint64_t b = bits(y);
  const int ey = static_cast<int>((b >> 52) & 0x7ff);
  const std::uint32_t hw = static_cast<std::uint32_t>(b >> 32) & 0x000fffff;
  const std::uint32_t lw = static_cast<std::uint32_t>(b);
  if ((b & 0x7fffffffffffffffull) == 0) return EvenInteger;
  if (ey < 1023 || ey == 2047) return NotInteger;
  if (ey <= 1043) {
    const int shift = 1043 - ey;  // units bit position in the high word (20 for |y| = 1)
    const std::uint32_t frac = shift == 0 ? 0 : (hw & ((1u << shift) - 1));
    if (frac != 0 || lw != 0) return NotInteger;
    const std::uint32_t unit = ey == 1023 ? 1 : (hw >> shift) & 1;
    return unit ? OddInteger : EvenInteger;
  }
  if (ey <= 1075) {
    const int shift = 1075 - ey;  // fraction bits in the low word
    const std::uint32_t frac = shift == 0 ? 0 : (shift == 32 ? lw : (lw & ((1u << shift) - 1)));
    if (frac != 0) return NotInteger;
    const std::uint32_t unit = shift == 32 ? (hw & 1) : (lw >> shift) & 1;
    return unit ? OddInteger : EvenInteger;
  }
  return EvenInteger;
}

template <bool kRoundOnce> int pow_scalar_64f(double x, double y, double* r) {
  const PowScalarTable64f& T = PowScalarTable_64f;
  const std::uint64_t bx = bits(x), by = bits(y);
  const std::uint64_t ax = bx & 0x7fffffffffffffffull, ay = by & 0x7fffffffffffffffull;
  constexpr std::uint64_t kInf = 0x7ff0000000000000ull;
  const bool x_neg = (bx >> 63) != 0;
  if (bx == 0x3ff0000000000000ull) { *r = 1.0; return 0; }
  if (ay == 0) { *r = 1.0; return 0; }
  if (ax > kInf) { *r = quiet(x); return 0; }  // x's NaN, quieted: what x + y gives
  if (ay > kInf) { *r = quiet(y); return 0; }
  const IntegerClass cls = integer_class_64f(y);
  const double s = T.sign[(x_neg && cls == OddInteger) ? 1 : 0];
  const bool y_neg = (by >> 63) != 0;
  if (ax == 0) {
    if (y_neg) { *r = s * INFINITY; return 19; }
    *r = s * 0.0;
    return 0;
  }
  if (bx == 0xbff0000000000000ull && (cls != NotInteger || ay == kInf)) {
    *r = cls == OddInteger ? -1.0 : 1.0;
    return 0;
  }
  if (ay == kInf) {
    const bool below_one = ax < 0x3ff0000000000000ull;
    *r = (below_one != y_neg) ? 0.0 : INFINITY;
    return 0;
  }
  if (ax == kInf) {
    *r = y_neg ? s * 0.0 : s * INFINITY;
    return 0;
  }
  if (x_neg && cls == NotInteger) { *r = from_bits(0xfff8000000000000ull); return 19; }

  // Ordinary path: x, y finite and nonzero.
  double a = from_bits(ax);
  int correction = 0;
  if (ax < 0x0010000000000000ull) { a *= T.up; correction = -200; }
  const std::uint32_t h = high(a);
  const int k = (static_cast<std::int32_t>((h & 0x7fffc000u) - 0x3fe7c000u) >> 20) + correction;
  const double m = from_bits((bits(a) & 0x000fffffffffffffull) | 0x3ff0000000000000ull);
  const int i1 = static_cast<int>(((h & 0xfc000u) + 0x4000u) >> 15);
  const double m1 = T.r1[i1] * m;
  const int i2 = static_cast<int>(((high(m1) & 0xfc00u) + 0x400u) >> 11);
  const double m2 = m1 * T.r2[i2];
  const int i3 = static_cast<int>(((high(m2) & 0xff0u) + 0x10u) >> 5);
  const double P = T.r3[i3] * m2;
  const double t = P - T.c;
  const double shi = ((static_cast<double>(k) + T.l1[i1][0]) + T.l2[i2][0]) + T.l3[i3][0];
  const double slo = (T.l2[i2][1] + T.l3[i3][1]) + T.l1[i1][1];
  const double H = shi + t;
  const double Hlo = (shi - H) + t;

  const int eH = static_cast<int>((bits(H) >> 52) & 0x7ff);
  const int ey = static_cast<int>((by >> 52) & 0x7ff);
  if (eH + ey > 2056) {
    const int idx = static_cast<int>(((bits(H) ^ by) >> 63) & 1);
    *r = s * (T.saturation[idx] * T.saturation[idx]);
    return 0;
  }
  if (eH + ey < 1985) { *r = s * (1.0 + T.saturation[1]); return 0; }

  const double R = T.r3[i3] * (T.r1[i1] * T.r2[i2]);
  double mh, ml, rh, rl;
  split(m, mh, ml);
  split(R, rh, rl);
  const double corr = (((rh * mh - P) + rh * ml) + rl * mh) + rl * ml;
  const double u = t + corr;
  const double q = std::fma(std::fma(std::fma(T.poly_log[3], u, T.poly_log[2]), u, T.poly_log[1]), u,
                            T.poly_log[0]);
  const double p = u * q;
  const double H2 = H + p;
  const double H2lo = p + (H - H2);
  const double B = slo + (Hlo + corr);
  const double H3 = B + H2;
  const double H3lo = B + (H2 - H3);
  const double Llo = H2lo + H3lo;

  double h3h, h3l, yh, yl;
  split(H3, h3h, h3l);
  split(y, yh, yl);
  const double Phi = h3h * yh;
  const double Plo = std::fma(yl, h3h, std::fma(yh, h3l, h3l * yl)) + Llo * y;
  const double Z = Phi + T.shifter;
  const std::int32_t N = static_cast<std::int32_t>(static_cast<std::uint32_t>(bits(Z)));
  const double rr = Plo + (Phi - (Z - T.shifter));
  const int k2 = N >> 7;
  const int j = N & 127;

  const double* e = T.poly_exp;
  const double q2 = std::fma(std::fma(std::fma(std::fma(e[4], rr, e[3]), rr, e[2]), rr, e[1]), rr, e[0]);
  const double p2 = rr * q2;
  const double lo2 = T.e[j][0] * p2 + T.e[j][1];
  const double v = T.e[j][0] + lo2;
  const int ev = static_cast<int>((bits(v) >> 52) & 0x7ff);
  const int n = ev + k2 - 1023;
  if (n > 1023) { *r = s * (T.saturation[0] * T.saturation[0]); return 0; }
  if (n >= -1022) {
    *r = s * from_bits(bits(v) + (static_cast<std::uint64_t>(static_cast<std::int64_t>(k2)) << 52));
    return 0;
  }
  const double tiny = T.saturation[1] * T.saturation[1];
  if (n < -1084) { *r = s * tiny; return 0; }
  const double scale = from_bits(static_cast<std::uint64_t>(k2 + 200 + 1023) << 52);
  if (n >= -1032) {
    const double vlo2 = lo2 + (T.e[j][0] - v);
    double vh, vl;
    split(v, vh, vl);
    if constexpr (kRoundOnce) {
      // scale * vh has 26 bits and its product with s 2^-200 lies on the subnormal grid from
      // n = -1032 up, so it is exact: the pair meets its rounding into the subnormal range in
      // the final sum, not before.
      const double sd = s * T.down;
      *r = (sd * (scale * vh) + sd * ((vlo2 + vl) * scale)) + tiny;
    } else {
      const double w = scale * vh + (vlo2 + vl) * scale;
      *r = (s * T.down) * w + tiny;
    }
    return 0;
  }
  *r = (s * T.down) * (v * scale) - tiny;
  return 0;
}

template int pow_scalar_64f<false>(double, double, double*);
template int pow_scalar_64f<true>(double, double, double*);

int PowCore_64f(double x, double y, double* r) { return pow_scalar_64f<false>(x, y, r); }

}  // namespace qx
