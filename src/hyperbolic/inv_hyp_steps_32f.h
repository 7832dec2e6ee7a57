// The two vector steps of the single-precision inverse hyperbolic kernels (Acosh, Asinh,
// Atanh), at the three accuracy levels.
//
// InvHypSqrtVecCore_32f: sqrt(V) of a radicand in one or two parts, without a square-root
// instruction: V's high part and the reciprocal-square-root estimate are cut to 8 significant
// bits, so that y t_hi and 1 - y^2 t_hi are exact; e = 1 - y^2 V and sqrt V = y V (1 - e)^-1/2
// with the series of (1 - e)^-1/2 to third order (first order in Acosh at A11).
//
// InvHypLogVecCore_32f: ln(1 + w) of w >= 0 in one or two parts, 1 + w carried exactly as a
// rounded sum and its remainder; lanes whose argument a is 2^30 or more take ln(2a) =
// ln(a 2^-30) + 31 ln2 instead (asinh and acosh differ from it by less than 2^-62 there), and
// never look at w, which may be infinite or NaN on them.
//   21 and 11 bits: the mantissa in [2/3, 4/3) from the offset 0x3f2aaaab,
//     ln(1 + r) = r + r^2 P(r) with P of degree 7 or 3;
//   24 bits: 1 + w cut to 16 bits (unless w < 2^-12), c = rint(rcp estimate of the mantissa)
//     in [128, 256], R = c 2^(119 - E), the row c - 128 of Log1pVecTable_32f and a quadratic.
// Both steps have no branch: every lane runs every path and masks choose.
#pragma once

#include <cstdint>

#include "common/log1p_vec_core_32f.h"
#include "common/pair_lookup_32f.h"
#include "frame/simd.h"

namespace qx::invhyp32 {

enum class Level { NearFull, Full, Half };

QX_INLINE F32x8 top8(F32x8 v) { return as_f32(as_i32(v) & u32x8(0xffff0000u)); }

struct Pair {
  F32x8 hi, lo;
};

// sqrt of (v_hi, v_lo), two-part result, third-order correction.
QX_INLINE Pair InvHypSqrtVecCore_32f(F32x8 v_hi, F32x8 v_lo) {
  const F32x8 t_hi = top8(v_hi);
  const F32x8 t_lo = v_lo + (v_hi - t_hi);
  const F32x8 y = top8(rsqrt_estimate(t_hi));
  const F32x8 g_hi = y * t_hi;  // exact: 8 by 8 significant bits
  const F32x8 g_lo = t_lo * y;
  F32x8 e = fnma(y, g_hi, f32x8(1.0f));  // exact
  e = fnma(g_lo, y, e);
  F32x8 p = fma(f32x8(0.3125f), e, f32x8(0.375f));
  p = fma(p, e, f32x8(0.5f));
  const F32x8 c = e * p;
  const F32x8 g = g_hi + g_lo;
  return {g_hi, fma(c, g, g_lo)};
}

// sqrt of a one-part v, one-float result; third- or first-order correction.
template <bool ThirdOrder>
QX_INLINE F32x8 InvHypSqrtVecCore_32f(F32x8 v) {
  const F32x8 t_hi = top8(v);
  const F32x8 t_lo = v - t_hi;
  const F32x8 y = top8(rsqrt_estimate(t_hi));
  const F32x8 g_hi = y * t_hi;
  const F32x8 g_lo = t_lo * y;
  F32x8 e = fnma(y, g_hi, f32x8(1.0f));
  e = fnma(g_lo, y, e);
  F32x8 c;
  if constexpr (ThirdOrder) {
    F32x8 p = fma(f32x8(0.3125f), e, f32x8(0.375f));
    p = fma(p, e, f32x8(0.5f));
    c = e * p;
  } else {
    c = f32x8(0.5f) * e;
  }
  const F32x8 g = g_hi + g_lo;
  return fma(c, g, g);
}

// ln(1 + w_hi + w_lo), w_hi >= 0; with Large, ln(2a) on the lanes where a < 2^30 is false.
template <Level L, bool Large>
QX_INLINE F32x8 InvHypLogVecCore_32f(F32x8 w_hi, F32x8 w_lo, F32x8 a) {
  const F32x8 one = f32x8(1.0f);
  const F32x8 M = max(one, w_hi);  // the processor's rule, in this operand order
  const F32x8 m = min(one, w_hi);
  const F32x8 s = M + m;
  F32x8 large = f32x8(0.0f);
  if constexpr (Large) large = F32x8{_mm256_cmp_ps(a.v, f32x8(1073741824.0f).v, _CMP_NLT_UQ)};
  const F32x8 a_scaled = a * f32x8(9.313225746154785e-10f);  // a 2^-30

  if constexpr (L != Level::Full) {
    const F32x8 err = m + (M - s);  // s + err = 1 + w_hi exactly
    F32x8 lo = err + w_lo;
    const F32x8 m0 = Large ? select(large, a_scaled, s) : s;
    const I32x8 b = as_i32(m0) + u32x8(0xc0d55555u);  // enc(m0) - enc(2/3)
    const I32x8 k = sar<23>(b);
    F32x8 kf = to_f32(k);
    if constexpr (Large) {
      kf = select(large, kf + f32x8(31.0f), kf);
      lo = andnot(large, lo);
    }
    lo = lo * as_f32(u32x8(0x3f800000u) - (b & u32x8(0xff800000u)));  // lo 2^-k
    const F32x8 mm = as_f32((b & i32x8(0x007fffff)) + u32x8(0x3f2aaaabu));  // in [2/3, 4/3)
    const F32x8 r = (mm + f32x8(-1.0f)) + lo;
    F32x8 p;
    if constexpr (L == Level::NearFull) {
      p = f32x8(0.13820238411426544f);
      p = fma(p, r, f32x8(-0.15122179687023163f));
      p = fma(p, r, f32x8(0.14042308926582336f));
      p = fma(p, r, f32x8(-0.1647232621908188f));
      p = fma(p, r, f32x8(0.20007920265197754f));
      p = fma(p, r, f32x8(-0.2500423789024353f));
      p = fma(p, r, f32x8(0.3333326578140259f));
      p = fma(p, r, f32x8(-0.5f));
    } else {
      p = f32x8(0.2198837250471115f);
      p = fma(p, r, f32x8(-0.2674025893211365f));
      p = fma(p, r, f32x8(0.33289623260498047f));
      p = fma(p, r, f32x8(-0.5f));
    }
    const F32x8 t = r * p;
    const F32x8 L0 = fma(t, r, r);
    return fma(kf, f32x8(0.6931471824645996f), L0);
  } else {
    // 1 + w cut to 16 significant bits unless w < 2^-12.
    const F32x8 cut = as_f32(as_i32(s) & u32x8(0xffffff00u));
    const F32x8 small = lt(as_f32(as_i32(w_hi) & i32x8(0x7fffffff)), f32x8(0.000244140625f));
    const F32x8 s1 = select(small, s, cut);
    F32x8 lo1 = m + (M - s1);
    F32x8 wl = w_lo;
    F32x8 m0 = s1;
    if constexpr (Large) {
      m0 = select(large, a_scaled, s1);
      lo1 = andnot(large, lo1);
      wl = andnot(large, wl);
    }
    const I32x8 em = as_i32(m0);
    const I32x8 E = shr<23>(em);
    F32x8 kE = to_f32(E);
    if constexpr (Large) kE = select(large, kE + f32x8(31.0f), kE);
    // c = rint(1/mantissa), the mantissa placed in [2^-8, 2^-7): c in [128, 256].
    const F32x8 mant = as_f32((em & i32x8(0x007fffff)) | u32x8(0x3b800000u));
    const F32x8 c = round<kRoundNearest | _MM_FROUND_NO_EXC>(rcp_estimate(mant));
    const F32x8 R = c * as_f32(u32x8(0x7b000000u) - (em & u32x8(0x7f800000u)));  // c 2^(119-E)
    const F32x8 r_hi = fma(m0, R, f32x8(-1.0f));
    const F32x8 tq = R * lo1;
    const F32x8 r = r_hi + tq;
    F32x8 er = tq - (r - r_hi);
    er = fma(R, wl, er);
    const I32x8 offset = shr<13>(as_i32(c)) - i32x8(0x21800);  // 8 (c - 128)
    const PairLanes_32f T = LookupPairs_32f(Log1pVecTable_32f, offset);
    const F32x8 q = fma(f32x8(0.33333757519721985f), r, f32x8(-0.5000032186508179f));
    const F32x8 P = fma(r * r, q, er);
    const F32x8 H = fma(kE, f32x8(0.693145751953125f), T.hi);  // exact
    const F32x8 Lo = fma(f32x8(1.4285906217992306e-06f), kE, T.lo);
    const F32x8 A = H + r;
    return A + ((Lo + (r - (A - H))) + P);
  }
}

}  // namespace qx::invhyp32
