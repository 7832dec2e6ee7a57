// Atan2VecCore_32f: the vector two-argument arc tangent of 8 float lanes, one form per level,
// with its lane test and zero fix-up; shared by the Atan2 kernels and the complex argument and
// logarithm. The one-argument arc tangent reads the same constant sets (Atan32Consts).
//
//   Atan2VecCore_32f<L>(y, x)  atan2(y, x) for lanes the test does not flag; lanes with a zero
//                              operand and no NaN hold their C99 value (zero fix-up).
//   Atan2VecFlag_32f<L>(y, x)  all-ones lanes for Atan2Core_32f: |x| or |y| outside the level's
//                              range ([2^-125, 2^123), at A24 [2^-124, 2^123)), not fixed up.
//
// A21: r = min/max of the magnitudes (negated when swapped) by a division, r P(r^2) with P of
// degree 8 in two chains of s^2. A11: the same with the reciprocal estimate and one Newton step,
// P of degree 3. A24: five regions of a/b around the anchors 0, 1/2, 1, 2 and infinity, the
// reduced t = N/D to about twice single precision (estimate, e + e^2 step, one correction, a
// low part), a degree-3 correction polynomial and the anchors and pi in two parts. Measured
// errors are in the accuracy table.
#pragma once

#include <cstdint>

#include "common/vec_extra.h"
#include "frame/simd.h"

namespace qx {

enum class Atan2Level32 { A21, A24, A11 };

// The constant sets of the single-precision arc tangents (bit patterns).
namespace atan32 {
inline constexpr std::uint32_t kPi = 0x40490fdb;
inline constexpr std::uint32_t kPio2 = 0x3fc90fdb;
inline constexpr std::uint32_t kSign = 0x80000000;
inline constexpr std::uint32_t kAbs = 0x7fffffff;
// A21: P(s) = 1 + c1 s + ... + c8 s^8.
inline constexpr std::uint32_t kC1 = 0xbeaaaa49, kC2 = 0x3e4cb79f, kC3 = 0xbe1161f8,
                               kC4 = 0x3dd96474, kC5 = 0xbd987629, kC6 = 0x3d2bc384,
                               kC7 = 0xbc7f2631, kC8 = 0x3b322cc0;
// A11: P(s) = p0 + p1 s + p2 s^2 + p3 s^3.
inline constexpr std::uint32_t kP0 = 0x3f7ff145, kP1 = 0xbea6a8a3, kP2 = 0x3e1e481b,
                               kP3 = 0xbd324820;
// A24: Q(s) = q0 + q1 s + q2 s^2 + q3 s^3; anchors atan(1/2), atan(1), atan(2), pi/2 in two
// parts (fixed bit patterns); pi in two parts; the region breakpoint 0.72.
inline constexpr std::uint32_t kQ0 = 0xbeaaaa6c, kQ1 = 0x3e4caa3b, kQ2 = 0xbe0f4e4e,
                               kQ3 = 0x3dae1329;
inline constexpr std::uint32_t kHi1 = 0x3eed6338, kLo1 = 0x31ac3768;
inline constexpr std::uint32_t kHi2 = 0x3f490fd8, kLo2 = 0x34288858;
inline constexpr std::uint32_t kHi3 = 0x3f8db710, kLo3 = 0xb4da2880;
inline constexpr std::uint32_t kHi4 = 0x3fc90fd8, kLo4 = 0x34a88858;
inline constexpr std::uint32_t kPiHi = 0x40490fe0, kPiLo = 0xb5abbbd3;
inline constexpr std::uint32_t k072 = 0x3f3851ec;

QX_INLINE F32x8 c(std::uint32_t b) { return f32x8_bits(b); }
QX_INLINE F32x8 sign_of(F32x8 v) { return v & c(kSign); }
QX_INLINE F32x8 abs_of(F32x8 v) { return v & c(kAbs); }

// Region data of A24 selected by nested masks (m1 >= 0.375, m2 >= 0.72, m3 >= 1.75,
// m4 > 2.6875, each implying the previous one): k = 0, 1/2, 1, 2, 1; the operand mask (zero in
// region 4) and the anchor's two parts.
struct Region32 {
  F32x8 k, m, hi, lo;
};
QX_INLINE Region32 region(F32x8 m1, F32x8 m2, F32x8 m3, F32x8 m4) {
  F32x8 k = f32x8(0.0f), hi = f32x8(0.0f), lo = f32x8(0.0f);
  k = select(m1, f32x8(0.5f), k);
  hi = select(m1, c(kHi1), hi);
  lo = select(m1, c(kLo1), lo);
  k = select(m2, f32x8(1.0f), k);
  hi = select(m2, c(kHi2), hi);
  lo = select(m2, c(kLo2), lo);
  k = select(m3, f32x8(2.0f), k);
  hi = select(m3, c(kHi3), hi);
  lo = select(m3, c(kLo3), lo);
  k = select(m4, f32x8(1.0f), k);
  hi = select(m4, c(kHi4), hi);
  lo = select(m4, c(kLo4), lo);
  return {k, andnot(m4, c(0xffffffff)), hi, lo};
}

// 1/D to about 24 bits: the estimate and the e + e^2 step, R = e0 (1 + u + u^2).
QX_INLINE F32x8 full_reciprocal(F32x8 D) {
  const F32x8 e0 = rcp_estimate(D);
  F32x8 u = fnma(D, e0, f32x8(1.0f));
  u = fma(u, u, u);
  return fma(u, e0, e0);
}
// Q(s) s of A24.
QX_INLINE F32x8 full_correction(F32x8 s) {
  const F32x8 s2 = s * s;
  const F32x8 Q = fma(s, fma(c(kQ3), s2, c(kQ1)), fma(c(kQ2), s2, c(kQ0)));
  return Q * s;
}
// P(s) of A21 in the order of the two-argument form: even and odd chains joined by fma(s, O, E).
QX_INLINE F32x8 near_full_poly(F32x8 s, F32x8 s2) {
  F32x8 E = fma(c(kC8), s2, c(kC6));
  E = fma(E, s2, c(kC4));
  E = fma(E, s2, c(kC2));
  E = fma(E, s2, f32x8(1.0f));
  F32x8 O = fma(c(kC7), s2, c(kC5));
  O = fma(O, s2, c(kC3));
  O = fma(O, s2, c(kC1));
  return fma(s, O, E);
}
QX_INLINE F32x8 half_poly(F32x8 s, F32x8 s2) {
  return fma(s, fma(c(kP3), s2, c(kP1)), fma(c(kP2), s2, c(kP0)));
}

// Lanes with the magnitude's bit pattern outside the range: (bits + offset) > limit, signed.
QX_INLINE F32x8 out_of_range(F32x8 a, std::int32_t offset, std::int32_t limit) {
  return as_f32(gt(as_i32(a) + i32x8(offset), i32x8(limit)));
}

}  // namespace atan32

template <Atan2Level32 L> QX_INLINE F32x8 Atan2VecRange_32f(F32x8 y, F32x8 x) {
  using namespace atan32;
  const std::int32_t off = L == Atan2Level32::A24 ? 0x7e800000 : 0x7f000000;
  const std::int32_t lim = static_cast<std::int32_t>(L == Atan2Level32::A24 ? 0xfb7fffffu : 0xfbffffffu);
  const I32x8 o = i32x8(off);
  const I32x8 m = max_i32(as_i32(abs_of(y)) + o, as_i32(abs_of(x)) + o);
  return as_f32(gt(m, i32x8(lim)));
}

// Neither operand NaN and a or b with the bit pattern 0.
QX_INLINE F32x8 Atan2VecZero_32f(F32x8 y, F32x8 x) {
  const F32x8 zero = f32x8(0.0f);
  return andnot(unord(y, x), eq(y, zero) | eq(x, zero));
}

template <Atan2Level32 L> QX_INLINE F32x8 Atan2VecFlag_32f(F32x8 y, F32x8 x) {
  return andnot(Atan2VecZero_32f(y, x), Atan2VecRange_32f<L>(y, x));
}

// The zero fix-up: sy | ((pi if sx) + (sx | h)), h = pi/2 when a >= b and the larger is nonzero.
QX_INLINE F32x8 Atan2VecZeroValue_32f(F32x8 y, F32x8 x) {
  using namespace atan32;
  const F32x8 a = abs_of(y), b = abs_of(x);
  const F32x8 sx = sign_of(x);
  const F32x8 sw = ge(a, b);
  const F32x8 m = select(sw, a, b);
  const F32x8 h = c(kPio2) & andnot(eq(m, f32x8(0.0f)), sw);
  const F32x8 xneg = as_f32(gt(i32x8(0), as_i32(x)));
  return sign_of(y) | ((c(kPi) & xneg) + (sx | h));
}

template <Atan2Level32 L> QX_INLINE F32x8 Atan2VecMain_32f(F32x8 y, F32x8 x);

template <> QX_INLINE F32x8 Atan2VecMain_32f<Atan2Level32::A21>(F32x8 y, F32x8 x) {
  using namespace atan32;
  const F32x8 a = abs_of(y), b = abs_of(x);
  const F32x8 sw = nlt(a, b);
  const F32x8 r = select(sw, b ^ c(kSign), a) / select(sw, a, b);
  const F32x8 s = r * r;
  const F32x8 P = near_full_poly(s, s * s);
  const F32x8 v = fma(P, r, c(kPio2) & sw);
  return sign_of(y) | ((c(kPi) & le(x, f32x8(0.0f))) + (sign_of(x) | v));
}

template <> QX_INLINE F32x8 Atan2VecMain_32f<Atan2Level32::A11>(F32x8 y, F32x8 x) {
  using namespace atan32;
  const F32x8 a = abs_of(y), b = abs_of(x);
  const F32x8 sw = nlt(a, b);
  const F32x8 n = select(sw, b ^ c(kSign), a);
  const F32x8 d = select(sw, a, b);
  const F32x8 e0 = rcp_estimate(d);
  const F32x8 e = e0 * fnma(d, e0, f32x8(2.0f));
  const F32x8 r = e * n;
  const F32x8 s = r * r;
  const F32x8 P = half_poly(s, s * s);
  const F32x8 v = fma(P, r, c(kPio2) & sw);
  return sign_of(y) | ((c(kPi) & le(x, f32x8(0.0f))) + (sign_of(x) | v));
}

template <> QX_INLINE F32x8 Atan2VecMain_32f<Atan2Level32::A24>(F32x8 y, F32x8 x) {
  using namespace atan32;
  const F32x8 a = abs_of(y), b = abs_of(x);
  // Regions on the rounded products 0.375 b, 0.72 b, 1.75 b, 2.6875 b.
  const F32x8 m1 = andnot(gt(f32x8(0.375f) * b, a), c(0xffffffff));
  const F32x8 m2 = andnot(gt(c(k072) * b, a), c(0xffffffff));
  const F32x8 m3 = andnot(gt(f32x8(1.75f) * b, a), c(0xffffffff));
  const F32x8 m4 = gt(a, f32x8(2.6875f) * b);
  const Region32 g = region(m1, m2, m3, m4);
  // N = (a & m) - k b, D = k a + (b & m): a, b; a - b/2, b + a/2; a - b, a + b; a - 2b,
  // b + 2a; -b, a.
  const F32x8 N = fnma(g.k, b, a & g.m);
  const F32x8 D = fma(g.k, a, b & g.m);
  const F32x8 R = full_reciprocal(D);
  const F32x8 q = R * N;
  const F32x8 t = fma(fnma(D, q, N), R, q);
  const F32x8 cl = R * fnma(D, t, N);
  F32x8 Lw = cl + g.lo;
  const F32x8 xneg = lt(x, f32x8(0.0f));
  const F32x8 gpi = (c(kPiLo) ^ sign_of(x)) & xneg;  // -pi_lo for x < 0, else +0
  Lw = gpi + Lw;
  const F32x8 S = full_correction(t * t);
  const F32x8 u = fma(t, S, Lw);
  const F32x8 v = t + u;
  const F32x8 w = v + g.hi;
  return sign_of(y) | ((c(kPiHi) & xneg) + (sign_of(x) | w));
}

// The zero fix-up is computed only when some lane is out of range (zero lanes always are).
template <Atan2Level32 L> QX_INLINE F32x8 Atan2VecCore_32f(F32x8 y, F32x8 x) {
  const F32x8 v = Atan2VecMain_32f<L>(y, x);
  if (bits_of(Atan2VecRange_32f<L>(y, x)) == 0) [[likely]] return v;
  return select(Atan2VecZero_32f(y, x), Atan2VecZeroValue_32f(y, x), v);
}

}  // namespace qx
