// Phi(x), the standard normal distribution function, on 32f at A21, A24 and A11, blocks of 16.
//
// The vector path evaluates Y ~ K Phi(-|x|) by the node scheme from a table of K Phi(-x_j) and
// K phi(x_j) = K e^(-x_j^2/2)/sqrt(2 pi) (K = 2^48, 2^64 at A24), then one fused step both
// scales back and applies Phi(x) = 1 - Phi(-x) where the sign bit of x is clear:
//   g = -0 and not x (the sign bit alone, set for x >= +0), base = 0.5 - (g | 0.5),
//   result = Y (g | 1/K) + base,
// so a negative x (and -0) gets Y/K rounded once (also where it is subnormal), any other x
// 1 - Y/K. d = max(m, F) - x_j: below the floor F every lane reads entry 0 with d = F (0.5).
//
// Lane test: every lane but -14.1701851 < x (ordered) goes to CdfNormCore_32f: x <= -14.1701851,
// -inf, NaNs. It alone reports (StatusUnderflow, +0 from -14.170186 down). Just above the test,
// A21 and A24 read their clamp entry for -14.1640625 > x > -14.1701851 and return +0 there
// without a report, where the rounded Phi is 2^-149 (A11 gives 2^-149).
//
// Largest errors over all float inputs, against the exact Phi(x): A21 1.53 ulp (x = -9.3826),
// A24 0.84 ulp (x = -12.9529, a subnormal result), A11 a relative 2^-16.4 (x = -12.9219).
#include "erf/erf_element.h"
#include "erf/node_scheme.h"
#include "erf/node_tables.h"
#include "frame/dispatch.h"
#include "frame/kernel.h"

namespace qx {
namespace {

// The lane test of the three levels: all ones unless -14.1701851 < x.
QX_INLINE F32x8 cdfnorm_special_32f(F32x8 x) { return not_less(f32x8(-14.1701851f), x); }

// Y (g | 1/K) + (0.5 - (g | 0.5)), g the sign bit where x's is clear.
QX_INLINE F32x8 cdfnorm_combine_32f(F32x8 x, F32x8 y, float inv_scale) {
  const F32x8 g = andnot(x, f32x8(-0.0f));
  const F32x8 base = f32x8(0.5f) - (g | f32x8(0.5f));
  return fma(y, g | f32x8(inv_scale), base);
}

struct CdfNormNearFull32f {
  using T = float;
  static constexpr int kBlock = 16;
  QX_INLINE static F32x8 lanes(F32x8 x) {
    // h = 1/64, S = 2^17, C = 14.171875 (node 907, a zero entry), F = 2^-48, K = 2^48
    const NodeStep32f n = node_step(x, 14.171875f, 131072.0f, 0x40000000u);
    const PairLanes_32f e = LookupNodes_32f(CdfNormNodeTable_32f_A21, n.offset);
    const F32x8 d = max(n.m, f32x8(0x1p-48f)) - n.xj;
    const F32x8 p = n.xj * d;
    // R = c1 p + c2 p^2 + c3 p^3 + c4 p^4 + t (ct + cpt p), close to the series of
    // 1 + R = integral_0^1 exp(-p v - t v^2/2) dv
    F32x8 u = fma(p, f32x8(0.125347942f), f32x8(-0.167292997f));
    u = (d * d) * u;
    F32x8 v = fma(p, f32x8(0.00834078528f), f32x8(-0.0417014435f));
    v = fma(p, v, f32x8(0.166666597f));
    v = fma(p, v, f32x8(-0.499999881f));
    const F32x8 r = fma(p, v, u);
    const F32x8 w = fma(r, e.lo, e.lo);  // T1 (1 + R)
    const F32x8 y = fnma(d, w, e.hi);    // T0 - d T1 (1 + R)
    return cdfnorm_combine_32f(x, y, 0x1p-48f);
  }
  QX_INLINE static F32x8 special(F32x8 x) { return cdfnorm_special_32f(x); }
  static int element(const float* x, float* y) { return CdfNormCore_32f(x, y); }
};

struct CdfNormFull32f {
  using T = float;
  static constexpr int kBlock = 16;
  QX_INLINE static F32x8 lanes(F32x8 x) {
    // h = 1/64, S = 2^17, C = 14.171875 (node 907: T0 = 2^-126, T1 = 0), F = 2^-32, K = 2^64
    const NodeStep32f n = node_step(x, 14.171875f, 131072.0f, 0x40000000u);
    const PairLanes_32f e = LookupNodes_32f(CdfNormNodeTable_32f_A24, n.offset);
    const F32x8 d = max(n.m, f32x8(0x1p-32f)) - n.xj;
    const F32x8 p = n.xj * d;
    // derivative-low decode: T1 = T0's exponent field - 1 + the stored offset (plus 1) and
    // fraction; L = k 2^-29 exactly (the node value is T0 + L T1)
    const I32x8 w1 = as_i32(e.lo);
    const F32x8 t0 = e.hi;
    const F32x8 t1 =
        as_f32((as_i32(t0) & i32x8(0x7f800000)) + (w1 & i32x8(0x03ffffff)) - i32x8(0x00800000));
    const F32x8 low = as_f32(shr<26>(w1) | u32x8(0x3c800000u)) - f32x8(0.015625f);
    // R = -p/2 + p^2 Q(p) + d^2 Z(p)
    F32x8 q = fma(p, f32x8(-0.00138997554f), f32x8(0.0083395429f));
    q = fma(p, q, f32x8(-0.041666653f));
    q = fma(p, q, f32x8(0.166666627f));
    const F32x8 a = fma(p * p, q, p * f32x8(-0.5f));
    F32x8 z = fma(p, f32x8(-0.0500931777f), f32x8(0.125260904f));
    z = fma(p, z, f32x8(-0.166666195f));
    const F32x8 g = fms((z * d) * d, d, low);  // d^3 Z - L
    const F32x8 c1 = fma(a, d, g);
    // H = T0 - d T1 rounded, -err its rounding error: Y = H - (C1 T1 + err)
    const F32x8 h = fnma(d, t1, t0);
    const F32x8 err = fms(d, t1, t0 - h);
    const F32x8 c2 = fma(c1, t1, err);
    const F32x8 y = h - c2;
    return cdfnorm_combine_32f(x, y, 0x1p-64f);
  }
  QX_INLINE static F32x8 special(F32x8 x) { return cdfnorm_special_32f(x); }
  static int element(const float* x, float* y) { return CdfNormCore_32f(x, y); }
};

struct CdfNormHalf32f {
  using T = float;
  static constexpr int kBlock = 16;
  QX_INLINE static F32x8 lanes(F32x8 x) {
    // h = 1/32, S = 2^18, C = 14.1875 (node 454, a zero entry), F = 2^-48, K = 2^48
    const NodeStep32f n = node_step(x, 14.1875f, 262144.0f, 0x44000000u);
    const PairLanes_32f e = LookupNodes_32f(CdfNormNodeTable_32f_A11, n.offset);
    const F32x8 d = max(n.m, f32x8(0x1p-48f)) - n.xj;
    const F32x8 p = n.xj * d;
    // R = c1 p + c2 p^2 + c3 p^3, no term in t
    F32x8 v = fma(p, f32x8(-0.0418408178f), f32x8(0.167293593f));
    v = fma(p, v, f32x8(-0.499996513f));
    const F32x8 r = v * p;
    const F32x8 w = fma(r, e.lo, e.lo);
    const F32x8 y = fnma(d, w, e.hi);
    return cdfnorm_combine_32f(x, y, 0x1p-48f);
  }
  QX_INLINE static F32x8 special(F32x8 x) { return cdfnorm_special_32f(x); }
  static int element(const float* x, float* y) { return CdfNormCore_32f(x, y); }
};

}  // namespace

QX_KERNEL(CdfNorm, 32f, _A21, CdfNormNearFull32f)
QX_KERNEL(CdfNorm, 32f, _A24, CdfNormFull32f)
QX_KERNEL(CdfNorm, 32f, _A11, CdfNormHalf32f)

}  // namespace qx
