// tan x on 32f at the three accuracy levels. Poles are not special: next to an odd multiple of
// pi/2 the result is a large finite value; infinities and NaNs are finished by
// CosSpecialElement_32f (the default NaN and StatusDomain for an infinity).
//
//   A21: |x| <= 8256: N = rint(|x| 2/pi), pi/2 in three parts, tan r = r P(r^2)/Q(r^2) (or
//        -Q/(r P) for odd N) with one division; the rational form is within 2.69e-8 of tan r
//        on |r| <= pi/4. A vector with a larger |x| or a NaN also takes the table path: the
//        magnitude form of LargeArgReduce_32f gives |x| = j pi/128 + r (mod pi), and row j of
//        TanPi128Table_32f gives a degree-4 polynomial in r plus, in the rows about the pole,
//        1/(pi/2 - j pi/128 - r) from the reciprocal estimate of a 12-bit head, corrected.
//        Measured over every input: 3.651 ulps (at -1.318).
//   A24: x = N pi/32 + r, |r| <= pi/64 (pi/32 in three parts, the rounding errors kept), tan r
//        to r^5 as a float pair, and tan(N pi/32 + r) by the addition formula as a float-pair
//        quotient from the reciprocal estimate, one Newton step and one correction of the
//        quotient (they make up for the estimate's 12 bits). Above 8256 the signed
//        LargeArgReduce_32f is regrouped from the grid of pi/128 onto that of pi/32. Measured
//        over every input: 0.503 ulp.
//   A11: the A21 method with pi/2 in two parts, the table row read more simply, and every
//        quotient the dividend times the reciprocal estimate after one Newton step: the last
//        bits follow the processor's estimate. Measured over every input: relative 2^-13.89
//        (next to multiples of pi, where the two-part reduction loses bits of r).
// tan(-x) = -tan(x) bit for bit on every path and level.
#include <bit>
#include <cstdint>

#include "common/cos_element_32f.h"
#include "common/tan_rows.h"
#include "common/trig_reduction_32f.h"
#include "frame/dispatch.h"
#include "frame/kernel.h"

namespace qx {
namespace {

struct Tan32fConstants {
  float two_over_pi = f32_from_bits(0x3f22f983u);
  float shifter = 12582912.0f;  // 1.5 * 2^23
  // -pi/2 in three parts (A21).
  float m1 = f32_from_bits(0xbfc90fdbu), m2 = f32_from_bits(0x333bbd2eu), m3 = f32_from_bits(0x26f72cedu);
  // pi/2 in two parts (A11).
  float pio2_hi = f32_from_bits(0x3fc90fdbu), pio2_lo = f32_from_bits(0xb33bbd2eu);
  // tan r = r P(s)/Q(s), s = r^2: P = P0 + P1 s, Q = P0 + Q1 s + Q2 s^2.
  float p0 = f32_from_bits(0x3f7ffffcu), p1 = f32_from_bits(0xbdc433b4u);
  float q1 = f32_from_bits(0xbedbb7abu), q2 = f32_from_bits(0x3c1f336bu);
  float bound = f32_from_bits(0x46010000u);  // 8256
  // A24.
  float k32 = f32_from_bits(0x4122f983u);  // 32/pi
  float c1 = f32_from_bits(0x3dc90fdau), c2 = f32_from_bits(0x31a22000u), c3 = f32_from_bits(0x2a34611au);
  float t3 = f32_from_bits(0x3eaaaaa6u), t5 = f32_from_bits(0x3e08b888u);
  float d1 = f32_from_bits(0x3cc90fdbu), d2 = f32_from_bits(0xb03bbd2eu);  // pi/128 in two parts
};
constexpr Tan32fConstants C;

QX_INLINE F32x8 abs_of(F32x8 x) { return andnot(f32x8(-0.0f), x); }
QX_INLINE F32x8 sign_of(F32x8 x) { return x & f32x8(-0.0f); }
QX_INLINE F32x8 exponent_all_ones(F32x8 x) {
  return as_f32(eq(as_i32(x) & i32x8(0x7f800000), i32x8(0x7f800000)));
}
QX_INLINE F32x8 large_lanes(F32x8 x) { return nle(abs_of(x), f32x8(C.bound)); }

// ---- A21 ----------------------------------------------------------------------------------

// The table path of A21 on |x|, the sign of x restored.
[[gnu::noinline]] F32x8 tan_table_a21(F32x8 x) {
  const Reduced_32f red = LargeArgReduce_32f<ReduceForm32::Magnitude>(x);
  const F32x8 r = red.r_hi + red.r_lo;
  const TanRows128_32f t = TanRows128_32f_at(red.j);
  // d = pole_hi + pole_lo - r as d_hi (12 significant bits) + d_lo.
  const F32x8 mask12 = as_f32(u32x8(0xfffff000u));
  const F32x8 u = t.pole_hi - r;
  const F32x8 d_hi = u & mask12;
  const F32x8 w = (t.pole_hi - u) - r;
  const F32x8 u_lo = t.pole_lo + (u - d_hi);
  const F32x8 d_lo = w + u_lo;
  // 1/d = y0 + corr: y0 the estimate cut to 12 bits, so that e = 1 - d_hi y0 is exact.
  const F32x8 y0 = rcp_estimate(d_hi) & mask12;
  const F32x8 e = fnma(d_hi, y0, f32x8(1.0f));
  const F32x8 y2 = fma(e, y0, y0) * fma(e, e, f32x8(1.0f));
  const F32x8 g = d_lo * y2;
  const F32x8 z = fma(g, g, e - g);  // e - g + g^2
  const F32x8 corr = z * y2;
  // The polynomial, its head h + tl carried to twice single precision.
  const F32x8 q4 = fma(r * r, fma(t.c4, r, t.c3), fma(t.c2, r, t.slope_tail));
  const F32x8 h = fma(r, t.slope_head, t.base_hi);
  F32x8 tl = fma(r, t.slope_head, t.base_hi - h);
  tl = fma(t.pole_coef, corr, tl);
  // Sum with the pole term y0.
  const F32x8 P = fma(t.pole_coef, y0, h);
  const F32x8 err = h + fms(y0, t.pole_coef, P);
  F32x8 acc = (err + tl) + t.base_lo;
  acc = fma(r, q4, acc);
  return (P + acc) ^ sign_of(x);
}

struct TanNearFull32f {
  using T = float;
  static constexpr int kBlock = 8;
  QX_INLINE static F32x8 lanes(F32x8 x) {
    const F32x8 a = abs_of(x);
    const F32x8 t = fma(a, f32x8(C.two_over_pi), f32x8(C.shifter));
    const F32x8 n = t - f32x8(C.shifter);
    // r = a - N pi/2 in three parts.
    F32x8 r = fma(n, f32x8(C.m1), a);
    r = fma(n, f32x8(C.m2), r);
    r = fma(f32x8(C.m3), n, r);
    const F32x8 s = r * r;
    const F32x8 p = fma(f32x8(C.p1), s, f32x8(C.p0));
    const F32x8 q = fma(fma(f32x8(C.q2), s, f32x8(C.q1)), s, f32x8(C.p0));
    const F32x8 rp = r * p;
    // Odd N: -Q/(r P) = -cot r; the sign of the quotient then follows N's parity and x.
    const I32x8 odd = shl<31>(as_i32(t));
    const F32x8 v = select(odd, q, rp) / select(odd, rp, q);
    F32x8 y = v ^ as_f32(odd) ^ sign_of(x);
    const F32x8 large = large_lanes(x);
    if (bits_of(large) != 0) [[unlikely]]
      y = select(large, tan_table_a21(x), y);
    return y;
  }
  static F32x8 special(F32x8 x) { return exponent_all_ones(x); }
  static int element(const float* x, float* y) { return CosSpecialElement_32f(x, y); }
};

// ---- A24 ----------------------------------------------------------------------------------

// tan(k pi/32 + rho + lam) from row k of TanPi32Table_32f.
QX_INLINE F32x8 tan_step_a24(I32x8 k, F32x8 rho, F32x8 lam) {
  const F32x8 T_hi = lookup32_32f(TanPi32Table_32f, k);
  const F32x8 T_lo = lookup32_32f(TanPi32Table_32f + 32, k);
  // t_hi + t_lo = rho + rho^3 (T3 + T5 rho^2) + lam, about tan r.
  const F32x8 z = rho * rho;
  const F32x8 P = fma(f32x8(C.t5), z, f32x8(C.t3));
  const F32x8 u = P * rho;
  const F32x8 v = fnms(z, u, lam);
  const F32x8 t_hi = rho - v;
  const F32x8 t_lo = (rho - t_hi) - v;
  // Numerator T + t.
  const F32x8 n_hi = t_hi + T_hi;
  const F32x8 n_lo = t_lo + (T_lo + (t_hi - (n_hi - T_hi)));
  // Denominator 1 - T t = d_hi - d_lo.
  const F32x8 p = t_hi * T_hi;
  const F32x8 d_hi = f32x8(1.0f) - p;
  const F32x8 g = fnma(T_hi, t_hi, p);
  F32x8 d_lo = ((d_hi - f32x8(1.0f)) + p) - g;
  d_lo = fma(T_hi, t_lo, d_lo);
  d_lo = fma(T_lo, t_hi, d_lo);
  // y = 1/(d_hi - d_lo): the estimate, one Newton step with d_lo folded in.
  const F32x8 y0 = rcp_estimate(d_hi);
  F32x8 e = fnma(y0, d_hi, f32x8(1.0f));
  e = fma(y0, d_lo, e);
  const F32x8 y = fma(e, y0, y0);
  // q0 + y (n - q0 d), one correction of the quotient.
  const F32x8 q0 = n_hi * y;
  F32x8 c = fms(q0, d_hi, n_hi);
  c = fnma(q0, d_lo, c);
  c = c - n_lo;
  return fnma(y, c, q0);
}

struct TanReduced_32f {
  I32x8 k;
  F32x8 r_hi, r_lo;
};

// The signed Payne-Hanek reduction (units of pi/128) regrouped onto multiples of pi/32.
[[gnu::noinline]] TanReduced_32f tan_reduce_large_a24(F32x8 x) {
  const Reduced_32f red = LargeArgReduce_32f<ReduceForm32::Signed>(x);
  // j pi/128 = N' pi/32 + d pi/128, the tie j = 2 (mod 4) broken by the sign of r_hi.
  const I32x8 s = shr<31>(as_i32(red.r_hi));
  const I32x8 np = shr<2>(red.j + i32x8(2) - s);
  const F32x8 d = to_f32(red.j - shl<2>(np));
  const F32x8 R_hi = fma(f32x8(C.d1), d, red.r_hi);
  const F32x8 w = fnma(f32x8(C.d1), d, R_hi);
  F32x8 e = red.r_hi - w;
  e = fma(f32x8(C.d2), d, e);
  return {np & i32x8(31), R_hi, e + red.r_lo};
}

struct TanFull32f {
  using T = float;
  static constexpr int kBlock = 16;
  QX_INLINE static F32x8 lanes(F32x8 x) {
    // N = rint(x 32/pi), k = N mod 32 from the low bits of t.
    const F32x8 t = fma(x, f32x8(C.k32), f32x8(C.shifter));
    const F32x8 n = t - f32x8(C.shifter);
    const F32x8 a1 = fnma(n, f32x8(C.c1), x);
    const F32x8 r1 = fnma(n, f32x8(C.c2), a1);
    F32x8 r_hi = fnma(n, f32x8(C.c3), r1);
    F32x8 r_lo = fnma(n, f32x8(C.c2), a1 - r1) - fma(n, f32x8(C.c3), r_hi - r1);
    I32x8 k = as_i32(t) & i32x8(31);
    const F32x8 large = large_lanes(x);
    if (bits_of(large) != 0) [[unlikely]] {
      const TanReduced_32f big = tan_reduce_large_a24(x);
      k = select(as_i32(large), big.k, k);
      r_hi = select(large, big.r_hi, r_hi);
      r_lo = select(large, big.r_lo, r_lo);
    }
    return tan_step_a24(k, r_hi, r_lo);
  }
  static F32x8 special(F32x8 x) { return exponent_all_ones(x); }
  static int element(const float* x, float* y) { return CosSpecialElement_32f(x, y); }
};

// ---- A11 ----------------------------------------------------------------------------------

// The table path of A11: the polynomial and pole_coef/d with one Newton step.
[[gnu::noinline]] F32x8 tan_table_a11(F32x8 x) {
  const Reduced_32f red = LargeArgReduce_32f<ReduceForm32::Magnitude>(x);
  const F32x8 r = red.r_hi + red.r_lo;
  const TanRows128_32f t = TanRows128_32f_at(red.j);
  const F32x8 w = fma(fma(t.c4, r, t.c3), r * r, fma(t.c2, r, t.slope_tail));
  const F32x8 p = fma(r, w, fma(t.slope_head, r, t.base_hi));
  const F32x8 d = t.pole_hi - r;
  const F32x8 y0 = rcp_estimate(d);
  const F32x8 e = fnma(d, y0, f32x8(1.0f));
  F32x8 u = t.pole_coef * y0;
  u = fma(e, u, u);
  return (p + u) ^ sign_of(x);
}

struct TanHalf32f {
  using T = float;
  static constexpr int kBlock = 32;
  QX_INLINE static F32x8 lanes(F32x8 x) {
    const F32x8 a = abs_of(x);
    const F32x8 t = fma(a, f32x8(C.two_over_pi), f32x8(C.shifter));
    const I32x8 odd = shl<31>(as_i32(t));
    const F32x8 n = t - f32x8(C.shifter);
    F32x8 r = fnma(n, f32x8(C.pio2_hi), a);
    r = fnma(n, f32x8(C.pio2_lo), r);
    const F32x8 r2 = r * r;
    const F32x8 rp = r * fma(f32x8(C.p1), r2, f32x8(C.p0));
    const F32x8 q = fma(fma(f32x8(C.q2), r2, f32x8(C.q1)), r2, f32x8(C.p0));
    const F32x8 num = select(odd, q, rp), den = select(odd, rp, q);
    // num/den as num y0 (2 - den y0).
    const F32x8 y0 = rcp_estimate(den);
    const F32x8 y = y0 * fnma(den, y0, f32x8(2.0f));
    F32x8 v = (y * num) ^ as_f32(odd) ^ sign_of(x);
    const F32x8 large = large_lanes(x);
    if (bits_of(large) != 0) [[unlikely]]
      v = select(large, tan_table_a11(x), v);
    return v;
  }
  static F32x8 special(F32x8 x) { return exponent_all_ones(x); }
  static int element(const float* x, float* y) { return CosSpecialElement_32f(x, y); }
};

}  // namespace

QX_KERNEL(Tan, 32f, _A21, TanNearFull32f)
QX_KERNEL(Tan, 32f, _A24, TanFull32f)
QX_KERNEL(Tan, 32f, _A11, TanHalf32f)

}  // namespace qx
