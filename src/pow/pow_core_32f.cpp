// PowCore_32f: log2|x| as a head-and-tail pair of floats by three reductions (R1: 9 rows,
// R2: 9 rows, R3: 17 rows scaled by 1.44140625 ~ 1/ln 2), whose product is exact so that the
// rounding of the three products is recovered by split products; a degree-3 polynomial; the
// product with y by split factors; 2^(j/128) pairs with a cubic, and a scaled path for gradual
// underflow. PowxCore_32f: PowCore_64f on the widened pair, rounded once to float.
// Measured against MPFR: see tests/accuracy/rows/pow.inc (the rows of Pow 32f flag every
// lane that reaches it).
#include "pow/pow_core_32f.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "pow/pow_core_64f.h"
#include "pow/pow_tables.h"

namespace qx {
namespace {

inline std::uint32_t bits(float f) { return std::bit_cast<std::uint32_t>(f); }
inline float from_bits(std::uint32_t b) { return std::bit_cast<float>(b); }
inline void split(float v, float& h, float& l) {
  const float p = v * 4097.0f;
  h = p - (p - v);
  l = v - h;
}
inline void two_sum(float a, float b, float& s, float& e) {
  s = a + b;
  e = (a - s) + b;
}
inline int field(float f) { return static_cast<int>((bits(f) >> 23) & 0xff); }

IntegerClass integer_class_32f(float y) {
  const std::uint32_t a = bits(y) & 0x7fffffffu;
  const int e = static_cast<int>(a >> 23);
  if (e < 127 || e == 255) return NotInteger;
  if (e >= 127 + 24) return EvenInteger;
  const std::uint32_t sh = a << (e - 127);
  if ((sh & 0x7fffffu) != 0) return NotInteger;
  return (sh & 0x800000u) ? OddInteger : EvenInteger;
}

}  // namespace

int PowCore_32f(float x, float y, float* r) {
  const PowScalarTable32f& T = PowScalarTable_32f;
  const std::uint32_t bx = bits(x), by = bits(y);
  const std::uint32_t ax = bx & 0x7fffffffu, ay = by & 0x7fffffffu;
  constexpr std::uint32_t kInf = 0x7f800000u;
  if (bx == 0x3f800000u || ay == 0) { *r = 1.0f; return 0; }
  if (ax > kInf) { *r = from_bits(bx | 0x00400000u); return 0; }  // x's NaN, quieted
  if (ay > kInf) { *r = from_bits(by | 0x00400000u); return 0; }
  const IntegerClass cls = integer_class_32f(y);
  const bool x_neg = (bx >> 31) != 0, y_neg = (by >> 31) != 0;
  const float s = T.sign[(x_neg && cls == OddInteger) ? 1 : 0];
  if (ax == 0) {
    if (y_neg) { *r = s / (x * x); return 19; }
    *r = (x * x) * s;
    return 0;
  }
  if (bx == 0xbf800000u && (cls != NotInteger || ay == kInf)) { *r = s; return 0; }
  if (ay == kInf) {
    *r = ((ax < 0x3f800000u) != y_neg) ? 0.0f : INFINITY;
    return 0;
  }
  if (ax == kInf) {
    *r = y_neg ? s * 0.0f : (x * x) * y * s;
    return 0;
  }
  if (x_neg && cls == NotInteger) { *r = from_bits(0xffc00000u); return 19; }

  float a = from_bits(ax);
  int corr = 0;
  if (ax < 0x00800000u) { a *= 0x1p64f; corr = -64; }
  const std::uint32_t ba = bits(a);
  const float m = from_bits((ba & 0x7fffffu) | 0x3f800000u);
  const int k = (static_cast<std::int32_t>((ba & 0x7ff80000u) - 0x3f380000u) >> 23) + corr;
  const int i1 = static_cast<int>(((ba & 0x780000u) + 0x80000u) >> 20);
  const float c1 = T.r1[i1], v1 = c1 * m;
  const int i2 = static_cast<int>(((bits(v1) & 0x1e0000u) + 0x20000u) >> 18);
  const float c2 = T.r2[i2], v2 = c2 * v1;
  const int i3 = static_cast<int>(((bits(v2) & 0x7c000u) + 0x4000u) >> 15);
  const float c3 = T.r3[i3], v3 = c3 * v2;
  float s1, e1, s2, e2, S, e3;
  two_sum(static_cast<float>(k), T.l1[i1][0], s1, e1);
  // The larger operand first: the error term (a - s) + b is exact only for |a| >= |b|. With the
  // table head first, sums beyond 128 in magnitude (subnormal bases, k down to -150) lost their
  // error terms, up to 170 ulps in the result; below 128 every head sum is exact either way.
  two_sum(s1, T.l2[i2][0], s2, e2);
  two_sum(s2, T.l3[i3][0], S, e3);
  const float lo = ((((e1 + e2) + e3) + T.l1[i1][1]) + T.l2[i2][1]) + T.l3[i3][1];
  const float rr = v3 - 1.44140625f;
  const float C = (c1 * c2) * c3;
  float mh, ml, ch, cl;
  split(m, mh, ml);
  split(C, ch, cl);
  const float d = cl * ml + (cl * mh + (ch * ml + (ch * mh - v3)));
  float s4, e4;
  two_sum(S, rr, s4, e4);
  const int E = field(s4) + field(y);
  if (E > 264) {
    const int idx = static_cast<int>(((bits(s4) ^ by) >> 31) & 1);
    *r = s * (T.saturation[idx] * T.saturation[idx]);
    return 0;
  }
  if (E < 193) { *r = s * (1.0f + T.saturation[1]); return 0; }
  const float u = rr + d;
  const float p = u * std::fma(std::fma(std::fma(T.poly_log[3], u, T.poly_log[2]), u, T.poly_log[1]), u,
                               T.poly_log[0]);
  float s5, e5;
  two_sum(s4, p, s5, e5);
  const float Q = lo + (e4 + d);
  const float H = Q + s5;
  const float e6 = (s5 - H) + Q;
  const float L = e5 + e6;
  float hh, hl, yh, yl;
  split(H, hh, hl);
  split(y, yh, yl);
  const float X = std::fma(hl, yh, hh * yl);
  const float P = hh * yh + X;
  const float Plo = std::fma(hl, yl, X + (hh * yh - P));
  const float w = y * L + Plo;
  const float t = P + 98304.0f;
  const std::int32_t N = static_cast<std::int32_t>(bits(t) << 10) >> 10;
  const int n = N >> 7, j = N & 127;
  const float z = w + (P - (t - 98304.0f));
  const float q = z * std::fma(std::fma(T.poly_exp[2], z, T.poly_exp[1]), z, T.poly_exp[0]);
  const float Eh = T.e[j][0], Et = T.e[j][1];
  const float inner = Eh * q + Et;
  const float R = Eh + inner;
  const int fr = field(R);
  const int e = fr + n - 127;
  if (e > 127) { *r = s * (T.saturation[0] * T.saturation[0]); return 0; }
  if (e >= -126) {
    *r = s * from_bits((bits(R) & 0x807fffffu) | (static_cast<std::uint32_t>((fr + n) & 255) << 23));
    return 0;
  }
  if (e < -159) { *r = s * 0.0f; return 0; }
  const float g = from_bits(static_cast<std::uint32_t>(n + 64 + 127) << 23);
  if (e >= -136) {
    const float Rlo = (Eh - R) + inner;
    float rh, rt;
    split(R, rh, rt);
    *r = s * ((g * rh + (Rlo + rt) * g) * 0x1p-64f);
    return 0;
  }
  *r = (s * 0x1p-64f) * (R * g);
  return 0;
}

int PowxCore_32f(float x, float b, float* r) {
  double d;
  const int code = PowCore_64f(static_cast<double>(x), static_cast<double>(b), &d);
  *r = static_cast<float>(d);
  return code;
}

}  // namespace qx
