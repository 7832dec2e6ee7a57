// The vector sine-cosine paths of doubles, (cos x, sin x) as the real and imaginary parts of a
// C64x4; each works on |x| and gives the sine the sign of x, so that the cosine is even and the
// sine odd bit for bit.
//
//   SinCosVecCore_64f: |x| reduced by the nearest multiple N of pi/256 (three parts) up to
//     65536.00349206588, by TwoOverPiReduction_64f above; SinCosPairTableStep_64f on rows j
//     (sine) and j + 128 (cosine) of SinCosTable_64f. Infinities x * 0, NaNs x * x.
//   SinCosVecNearFull_64f: |x| reduced by the nearest multiple N of pi (three parts); sin r and,
//     from r' = |x| - (N +- 1/2) pi, cos r by one odd polynomial of degree 15; above 2^23 the
//     table path. For tiny nonzero x the cosine is the polynomial's 1 - 2^-53.
//   cis_fast<Level::Half>: the same with pi in two parts and degree 9, valid for |x| <= 2^23
//     only; the caller sends larger lanes, infinities and NaNs to SinCosCore_64f.
#pragma once

#include <bit>
#include <cstdint>

#include "common/trig_reduction_64f.h"
#include "frame/simd.h"

namespace qx::sincos_vec_64f {

struct SinCosVec64fConstants {
  double shifter = f64_from_bits(0x4338000000000000ull);
  double inv_pi = f64_from_bits(0x3fd45f306dc9c883ull);
  double pi1 = f64_from_bits(0x400921fb54442d18ull);
  double pi2 = f64_from_bits(0x3ca1a62633145c06ull);
  double pi3 = f64_from_bits(0x395c1cd129024e09ull);
  double bound = f64_from_bits(0x4160000000000000ull);  // 2^23
  // A50: sin r = r + r^3 (c3 + ... + c15 r^12); c5 and c7 differ from Cos 64f A50 in their last bits.
  double a3 = f64_from_bits(0xbfc55555555554a7ull), a5 = f64_from_bits(0x3f8111111110a4a6ull);
  double a7 = f64_from_bits(0xbf2a01a019a5b86dull), a9 = f64_from_bits(0x3ec71de38030fea0ull);
  double a11 = f64_from_bits(0xbe5ae63546002231ull), a13 = f64_from_bits(0x3de60e6857a2f220ull);
  double a15 = f64_from_bits(0xbd69f0d60811aac8ull);
  // A26
  double b3 = f64_from_bits(0xbfc55554ad3eaf1full), b5 = f64_from_bits(0x3f8110ea968a0185ull);
  double b7 = f64_from_bits(0xbf29f67d9395d587ull), b9 = f64_from_bits(0x3ec5d4567512bbd5ull);
  // A53
  double k256_over_pi = f64_from_bits(0x40545f306dc9c883ull);
  double q1 = f64_from_bits(0x3f8921fb54400000ull);
  double q2 = f64_from_bits(0x3d60b4611a600000ull);
  double q3 = f64_from_bits(0x3b33198a2e037073ull);
  double bound_full = f64_from_bits(0x40f000000e4db24cull);  // 65536.00349206588
};
inline constexpr SinCosVec64fConstants C;

QX_INLINE F64x4 abs_of(F64x4 x) { return andnot(f64x4(-0.0), x); }
QX_INLINE F64x4 sign_of(F64x4 x) { return x & f64x4(-0.0); }
QX_INLINE unsigned exponent_all_ones(F64x4 x) {
  return bits_of(eq(as_i64(x) & u64x4(0x7ff0000000000000ull), u64x4(0x7ff0000000000000ull)));
}

// The table path of A53 and of the large lanes of A50: (cos, sin) of x from a reduction of |x|.
QX_INLINE C64x4 cis_table(F64x4 x, const Reduced_64f& r) {
  const PairPoly_64f p = SinCosPairPoly_64f(r.r_hi);
  const F64x4 s = SinCosPairTableStep_64f(SinCosRows_64f(r.j), r.r_hi, r.r_lo, p);
  const F64x4 c = SinCosPairTableStep_64f(SinCosRows_64f(quarter_turn_on(r.j)), r.r_hi, r.r_lo, p);
  return {c, s ^ sign_of(x)};
}

[[gnu::noinline]] inline C64x4 cis_large(F64x4 x) { return cis_table(x, TwoOverPiReduction_64f(abs_of(x))); }

// Infinities: x * 0 (the default NaN), NaNs x * x, in both parts of the lanes in `mask`.
QX_INLINE C64x4 with_specials(F64x4 x, C64x4 z, unsigned mask) {
  if (mask == 0) return z;
  const F64x4 inf = eq(abs_of(x), f64x4(__builtin_inf()));
  const F64x4 v = select(inf, x * f64x4(0.0), x * x);
  const F64x4 m = as_f64(eq(as_i64(x) & u64x4(0x7ff0000000000000ull), u64x4(0x7ff0000000000000ull)));
  return {select(m, v, z.re), select(m, v, z.im)};
}

enum class Level { NearFull, Half };

// The fast path of A50 and A26: sin r and cos r from r = a - N pi and r' = a - (N +- 1/2) pi.
template <Level L>
QX_INLINE C64x4 cis_fast(F64x4 x) {
  const F64x4 a = abs_of(x);
  const F64x4 t = fma(a, f64x4(C.inv_pi), f64x4(C.shifter));
  const F64x4 n = t - f64x4(C.shifter);
  const F64x4 p = as_f64(shl<63>(as_i64(t)));
  F64x4 d = fnma(n, f64x4(C.pi1), a);
  d = fnma(n, f64x4(C.pi2), d);
  const F64x4 sigma = sign_of(d);
  F64x4 r = d;
  if constexpr (L == Level::NearFull) r = fnma(n, f64x4(C.pi3), d);
  // N' = N + 1/2 for a remainder of sign +, N - 1/2 for -.
  const F64x4 n2 = n + (f64x4(0.5) | sigma);
  F64x4 r2 = fnma(n2, f64x4(C.pi1), a);
  r2 = fnma(n2, f64x4(C.pi2), r2);
  if constexpr (L == Level::NearFull) r2 = fnma(n2, f64x4(C.pi3), r2);
  const auto sinpoly = [](F64x4 v) {
    const F64x4 z = v * v;
    F64x4 y;
    if constexpr (L == Level::NearFull) {
      y = f64x4(C.a15);
      y = fma(y, z, f64x4(C.a13));
      y = fma(y, z, f64x4(C.a11));
      y = fma(y, z, f64x4(C.a9));
      y = fma(y, z, f64x4(C.a7));
      y = fma(y, z, f64x4(C.a5));
      y = fma(y, z, f64x4(C.a3));
    } else {
      y = fma(fma(fma(f64x4(C.b9), z, f64x4(C.b7)), z, f64x4(C.b5)), z, f64x4(C.b3));
    }
    return fma(y * z, v, v);
  };
  const F64x4 im = sinpoly(r) ^ p ^ sign_of(x);
  F64x4 re = sinpoly(r2) ^ p ^ sigma ^ f64x4(-0.0);
  re = select(eq(x, f64x4(0.0)), f64x4(1.0), re);
  return {re, im};
}

QX_INLINE F64x4 large_lanes(F64x4 x, double bound) { return nle(abs_of(x), f64x4(bound)); }

QX_INLINE C64x4 SinCosVecNearFull_64f(F64x4 x) {
  const F64x4 large = large_lanes(x, C.bound);
  // A vector of large lanes only needs no fast path.
  if (bits_of(large) == 0xf) [[unlikely]]
    return with_specials(x, cis_large(x), exponent_all_ones(x));
  C64x4 z = cis_fast<Level::NearFull>(x);
  if (bits_of(large) != 0) [[unlikely]] {
    const C64x4 l = cis_large(x);
    z = with_specials(x, {select(large, l.re, z.re), select(large, l.im, z.im)}, exponent_all_ones(x));
  }
  return z;
}

QX_INLINE C64x4 SinCosVecCore_64f(F64x4 x) {
  const F64x4 large = large_lanes(x, C.bound_full);
  if (bits_of(large) == 0xf) [[unlikely]]
    return with_specials(x, cis_large(x), exponent_all_ones(x));
  const F64x4 a = abs_of(x);
  // The pi/256 reduction of |x|: j = N mod 512, r_hi + r_lo = a - N pi/256.
  const F64x4 t = fma(a, f64x4(C.k256_over_pi), f64x4(C.shifter));
  const F64x4 n = t - f64x4(C.shifter);
  const F64x4 t1 = fnma(n, f64x4(C.q1), a);
  const F64x4 r_hi = fnma(n, f64x4(C.q2), t1);
  F64x4 r_lo = t1 - r_hi;
  r_lo = fnma(n, f64x4(C.q2), r_lo);
  r_lo = fnma(n, f64x4(C.q3), r_lo);
  C64x4 z = cis_table(x, {as_i64(t) & u64x4(0x1ff), r_hi, r_lo});
  if (bits_of(large) != 0) [[unlikely]] {
    const C64x4 l = cis_large(x);
    z = with_specials(x, {select(large, l.re, z.re), select(large, l.im, z.im)}, exponent_all_ones(x));
  }
  return z;
}

}  // namespace qx::sincos_vec_64f
