// AsinAcosVecCore_32f: the vector step that the single-precision arc sine and arc cosine
// kernels of one level share, on 8 lanes: a = |x|, w = (1 - a)/2, z = min(a^2, w), the doubled
// root s = 2 sqrt(w) from the reciprocal-square-root estimate r corrected by the series
// 1 - e/4 + (3/32) e^2 (e = 2 w r^2 - 2; A11: the first term only), and the polynomial term
// (zP = z P(z), P of degree 4; A11: Q(z) of degree 2 with a constant term). At A24 the root is
// carried in two parts, s_hi = r W_hi with W_hi the leading 11 bits of W = 2w, and s_lo.
#pragma once

#include <cstdint>

#include "common/vec_extra.h"
#include "frame/simd.h"

namespace qx {

enum class AsinLevel32 { A21, A24, A11 };

namespace asin32 {
inline constexpr std::uint32_t kSign = 0x80000000u, kAbs = 0x7fffffffu;
inline constexpr std::uint32_t kPio2 = 0x3fc90fdbu, kPio2Lo = 0xb33bbd2eu;
inline constexpr std::uint32_t kPi = 0x40490fdbu, kPiLo = 0xb3bbbd2eu;
inline constexpr std::uint32_t kC1 = 0x3e800001u, kC2 = 0xbdc00004u;
QX_INLINE F32x8 c(std::uint32_t b) { return f32x8_bits(b); }
}  // namespace asin32

struct AsinAcos32 {
  F32x8 a, z, large, s, s_hi, s_lo, T;  // s at A21/A11; s_hi + s_lo at A24; T = zP or Q
};

template <AsinLevel32 L, bool Acos> QX_INLINE AsinAcos32 AsinAcosVecCore_32f(F32x8 x) {
  using asin32::c;
  const F32x8 half = f32x8(0.5f);
  const F32x8 two = f32x8(2.0f);
  AsinAcos32 k;
  k.a = x & c(asin32::kAbs);
  const F32x8 w = fnma(k.a, half, half);
  k.z = min(k.a * k.a, w);  // w where a is NaN
  k.large = Acos ? nlt(k.z, w) : nlt(k.a, half);
  // The estimate, +0 where w < 2^-32 (exactly |x| >= 1 here).
  const F32x8 r = andnot(lt(w, c(0x2f800000u)), rsqrt_estimate(w));
  const F32x8 W = w + w;
  if constexpr (L == AsinLevel32::A21) {
    const F32x8 s0 = W * r;
    const F32x8 e = fms(W, r * r, two);
    const F32x8 kk = fma(e, c(asin32::kC2), c(asin32::kC1));
    const F32x8 m = e * s0;
    k.s = fnma(kk, m, s0);
  } else if constexpr (L == AsinLevel32::A11) {
    const F32x8 s0 = W * r;
    const F32x8 e = fms(s0, r, two);
    const F32x8 m = s0 * e;
    k.s = fnma(c(asin32::kC1), m, s0);
  } else {
    const F32x8 Whi = W & c(0xffffe000u);
    const F32x8 Wlo = W - Whi;
    k.s_hi = r * Whi;
    const F32x8 t_lo = r * Wlo;
    const F32x8 e = fms(k.s_hi, r, two) + r * t_lo;
    const F32x8 S = k.s_hi + t_lo;
    const F32x8 kk = fma(e, c(asin32::kC2), c(asin32::kC1));
    const F32x8 m = S * e;
    k.s_lo = fnma(kk, m, t_lo);
  }
  const F32x8 z = k.z;
  if constexpr (L == AsinLevel32::A11) {
    k.T = fma(fma(z, c(0x3dc4c6aeu), c(0x3e2876b2u)), z, c(0x380561a3u));  // q2, q1, q0
  } else {
    const F32x8 u = fma(z, c(0x3d2edc07u), c(0x3cc32a6bu));                 // p4, p3
    F32x8 t = fma(z, c(0x3d3a9ab4u), c(0x3d997c12u));                       // p2, p1
    t = fma(z * z, u, t);
    const F32x8 P = fma(t, z, c(0x3e2aaaffu));                               // p0
    k.T = z * P;
  }
  return k;
}

}  // namespace qx
