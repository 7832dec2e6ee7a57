// atan(x) on 32f at A21, A24 and A11, blocks of 16 (two halves of 8), on the constant sets of
// the single-precision two-argument arc tangent with x in the place of the ratio.
//
// A21: r = x for |x| <= 1, else -(1/x) by a division, and atan(x) = r P(r^2) + (0 or +-pi/2),
// P of degree 8 evaluated with its constant 1 last. No lane test and no scalar routine: zeros,
// subnormals, infinities, huge values and NaNs come out of the formula.
// A24: regions on |x| (0.375, 0.72, 1.75, 2.6875) with anchors 0, 1/2, 1, 2 and infinity in
// two parts, t = N/D from the estimate with the e + e^2 step and a low part, a degree-3
// correction; |x| outside [2^-125, 2^123) goes to AtanCore_32f.
// A11: the estimate of x itself with one Newton step for |x| > 1, P of degree 3; only the
// infinities go to AtanCore_32f. A subnormal x gives p0 x.
// A NaN on the vector paths of A21 and A11 comes back quieted, sign and payload kept (selected
// explicitly, whatever the operand order). Tails of up to 8 lanes hold 0.75, which is never
// flagged. Nothing is reported.
// Measured against MPFR over every input: A24 0.829 ulp, A21 2.466 ulp, A11 2^-12.12 relative.
#include "common/atan2_vec_core_32f.h"
#include "common/atan_core.h"
#include "frame/dispatch.h"
#include "frame/kernel.h"

namespace qx {
namespace {

using namespace atan32;

struct AtanNearFull32f {
  using T = float;
  static constexpr int kBlock = 16;
  QX_INLINE static F32x8 lanes(F32x8 x) {
    const F32x8 le1 = le(abs_of(x), f32x8(1.0f));
    const F32x8 A = sign_of(x) | andnot(le1, c(kPio2));
    const F32x8 r = select(le1, x, (f32x8(1.0f) / x) ^ c(kSign));
    const F32x8 s = r * r;
    const F32x8 s2 = s * s;
    F32x8 E = fma(c(kC8), s2, c(kC6));
    F32x8 O = fma(c(kC7), s2, c(kC5));
    E = fma(E, s2, c(kC4));
    O = fma(O, s2, c(kC3));
    E = fma(E, s2, c(kC2));
    O = fma(O, s2, c(kC1));
    const F32x8 Tt = fma(s, E, O);
    const F32x8 P = fma(Tt, s, f32x8(1.0f));
    return keep_nan(x, fma(P, r, A));
  }
};

struct AtanFull32f {
  using T = float;
  static constexpr int kBlock = 16;
  QX_INLINE static F32x8 lanes(F32x8 x) {
    const F32x8 b = abs_of(x);
    const F32x8 m1 = ge(b, f32x8(0.375f));
    const F32x8 m2 = gt(b, c(k072 - 1));  // 0.719999969, the single below 0.72
    const F32x8 m3 = ge(b, f32x8(1.75f));
    const F32x8 m4 = gt(b, f32x8(2.6875f));
    const Region32 g = region(m1, m2, m3, m4);
    // N = (b & m) + (-k), D = k b + (1 & m): b, 1; b - 1/2, b/2 + 1; b - 1, b + 1; b - 2,
    // 2b + 1; -1, b.
    const F32x8 one = f32x8(1.0f);
    const F32x8 N = (b & g.m) + (g.k ^ c(kSign));
    const F32x8 D = fma(g.k, b, one & g.m);
    const F32x8 R = full_reciprocal(D);
    const F32x8 q = R * N;
    const F32x8 cl = R * fnma(D, q, N);
    const F32x8 L = cl + g.lo;
    const F32x8 S = full_correction(q * q);
    const F32x8 u = fma(S, q, L);
    const F32x8 v = q + u;
    const F32x8 w = v + g.hi;
    return sign_of(x) | w;
  }
  QX_INLINE static F32x8 special(F32x8 x) {
    return out_of_range(abs_of(x), 0x7f000000, static_cast<std::int32_t>(0xfbffffffu));
  }
  static void element(const float* x, float* y) { AtanCore_32f(x, y); }
};

struct AtanHalf32f {
  using T = float;
  static constexpr int kBlock = 16;
  QX_INLINE static F32x8 lanes(F32x8 x) {
    const F32x8 le1 = le(abs_of(x), f32x8(1.0f));
    const F32x8 A = sign_of(x) | andnot(le1, c(kPio2));
    const F32x8 e0 = rcp_estimate(x);
    const F32x8 e = e0 * fnma(x, e0, f32x8(2.0f));
    const F32x8 r = select(le1, x, e ^ c(kSign));
    const F32x8 s = r * r;
    const F32x8 P = half_poly(s, s * s);
    return keep_nan(x, fma(P, r, A));
  }
  QX_INLINE static F32x8 special(F32x8 x) { return eq(abs_of(x), c(0x7f800000)); }
  static void element(const float* x, float* y) { AtanCore_32f(x, y); }
};

}  // namespace

QX_KERNEL(Atan, 32f, _A21, AtanNearFull32f)
QX_KERNEL(Atan, 32f, _A24, AtanFull32f)
QX_KERNEL(Atan, 32f, _A11, AtanHalf32f)

}  // namespace qx
