// HypotVecCore_32f and HypotVecCore_64f: the vector hypotenuse of the Hypot kernels and of the
// complex magnitude, one level at a time. Each gives sqrt(a^2 + b^2) for the lanes whose sum of
// squares lies in its range and sets `flag` (all ones) on the others, whose results are
// meaningless and go to HypotCore_32f / HypotCore_64f: every pair with an infinity or a NaN,
// (+-0, +-0), and every pair whose squares overflow or underflow.
//
// The root starts from the processor's reciprocal-square-root estimate of the sum s (of its
// single-precision image in double precision): r ~ s^(-1/2) to 1.5 2^-12. In single precision
// one Goldschmidt step on g = s r and h = r/2 and one correction (A24: against the two-part sum
// of split squares); in double precision the series of (1 + t)^(-1/2), t = s r^2 - 1, to t^2
// (A26), t^4 (A50) or t^5 (A53, on the two-part sum).
//
// The A24 and A53 forms order the magnitudes by the processor's max and min, which return their
// second operand when either is a NaN: the larger is max(|a|, |b|) and the smaller min(|b|, |a|),
// so that a NaN in either source reaches the sum and flags the lane.
#pragma once

#include <cstdint>

#include "frame/simd.h"

namespace qx {

enum class HypotLevel { Full, NearFull, Half };

namespace hypotvec {
// All-ones lanes where a <= b as unsigned 32-bit integers.
QX_INLINE I32x8 le_u32(I32x8 a, I32x8 b) { return eq(I32x8{_mm256_min_epu32(a.v, b.v)}, a); }
}  // namespace hypotvec

template <HypotLevel L>
QX_INLINE F32x8 HypotVecCore_32f(F32x8 a, F32x8 b, F32x8& flag) {
  const F32x8 half = f32x8(0.5f);
  if constexpr (L == HypotLevel::Half) {
    const F32x8 s = fma(b, b, a * a);
    const I32x8 e = as_i32(s) & u32x8(0x7f800000u);
    flag = as_f32(eq(e, i32x8(0)) | eq(e, u32x8(0x7f800000u)));
    return s * rsqrt_estimate(s);
  } else {
    F32x8 s, Shi, Slo;
    if constexpr (L == HypotLevel::NearFull) {
      s = fma(b, b, a * a);
    } else {
      const F32x8 abs_mask = f32x8_bits(0x7fffffffu);
      const F32x8 A = a & abs_mask, B = b & abs_mask;
      const F32x8 M = max(A, B);
      const F32x8 m = min(B, A);  // a NaN of either source lands in M or in m
      const F32x8 hi_mask = f32x8_bits(0xfff80000u);
      const F32x8 Mh = M & hi_mask;
      const F32x8 Ml = M - Mh;
      // split the smaller only when it lies within four binades of the larger
      const F32x8 near = as_f32(gt(i32x8(0x2000001), as_i32(M) - as_i32(m)));
      const F32x8 mh = (m & hi_mask) & near;
      const F32x8 ml = m - mh;
      Shi = fma(mh, mh, Mh * Mh);
      Slo = fma(ml, mh, fma(ml, m, (M + Mh) * Ml));
      s = Shi + Slo;
    }
    // the range [0x1e300000, 0x60a00000] of bits(s): 1.375 2^-67 .. 1.25 2^66
    flag = as_f32(hypotvec::le_u32(as_i32(s) + u32x8(0x9f5fffffu), u32x8(0xbd8ffffeu)));
    const F32x8 sp = select(flag, half, s);
    const F32x8 r = rsqrt_estimate(sp);
    F32x8 g = r * sp;
    F32x8 h = r * half;
    const F32x8 e = fnma(g, h, half);
    h = fma(e, h, h);
    g = fma(e, g, g);
    if constexpr (L == HypotLevel::NearFull) {
      return fnma(h, fms(g, g, sp), g);
    } else {
      const F32x8 gh = g & f32x8_bits(0xffffe000u);
      const F32x8 gl = g - gh;
      F32x8 w = fms(gh, gh, Shi);
      w = fma(gl, gh, w);
      w = fma(g, gl, w);
      w = w - Slo;
      return fnma(h, w, g);
    }
  }
}

template <HypotLevel L>
QX_INLINE F64x4 HypotVecCore_64f(F64x4 a, F64x4 b, F64x4& flag) {
  F64x4 s, Shi, Slo;
  if constexpr (L == HypotLevel::Full) {
    const F64x4 abs_mask = f64x4_bits(0x7fffffffffffffffull);
    const F64x4 A = a & abs_mask, B = b & abs_mask;
    const F64x4 M = max(A, B);
    const F64x4 m = min(B, A);  // a NaN of either source lands in M or in m
    const F64x4 hi_mask = f64x4_bits(0xffffc00000000000ull);
    const F64x4 Mh = M & hi_mask;
    const F64x4 Ml = M - Mh;
    // split the smaller only when its high word lies within six binades of the larger's
    const I32x8 dh = as_i32(as_i64(M)) - as_i32(as_i64(m));
    const I32x8 near32 = gt(i32x8(0x600001), dh);
    const F64x4 near = as_f64(I64x4{_mm256_shuffle_epi32(near32.v, _MM_SHUFFLE(3, 3, 1, 1))});
    const F64x4 mh = (m & hi_mask) & near;
    const F64x4 ml = m - mh;
    Shi = fma(mh, mh, Mh * Mh);
    Slo = fma(ml, mh, fma(ml, m, (M + Mh) * Ml));
    s = Shi + Slo;
  } else {
    s = fma(b, b, a * a);
  }
  // hi(s) in [0x3bc00000, 0x44100000]: 2^-67 <= s < 2^66 (1 + 2^-20)
  const I32x8 t32 = hypotvec::le_u32(as_i32(as_i64(s)) + u32x8(0xbbefffffu), u32x8(0xf7affffeu));
  flag = as_f64(I64x4{_mm256_shuffle_epi32(t32.v, _MM_SHUFFLE(3, 3, 1, 1))});
  const F64x4 one = f64x4(1.0);
  const F64x4 sp = select(flag, one, s);
  const F64x4 r{_mm256_cvtps_pd(_mm_rsqrt_ps(_mm256_cvtpd_ps(sp.v)))};
  const F64x4 rr = r * r;
  F64x4 t, c;
  if constexpr (L == HypotLevel::Full) t = fma(Slo, rr, fms(Shi, rr, one));
  else t = fms(sp, rr, one);
  const F64x4 mhalf = f64x4(-0.5);
  if constexpr (L == HypotLevel::Half) {
    c = fma(t, f64x4(0.375), mhalf);
  } else if constexpr (L == HypotLevel::NearFull) {
    c = fma(t, fma(t, fma(t, f64x4(0.2734375), f64x4(-0.3125)), f64x4(0.375)), mhalf);
  } else {
    c = fma(t, fma(t, fma(t, fma(t, f64x4(-0.24609375), f64x4(0.2734375)), f64x4(-0.3125)), f64x4(0.375)), mhalf);
  }
  const F64x4 q = sp * ((t * c) * r);
  if constexpr (L == HypotLevel::Full) return fma(r, Shi, fma(r, Slo, q));
  else return fma(sp, r, q);
}

}  // namespace qx
