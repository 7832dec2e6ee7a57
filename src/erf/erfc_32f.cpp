// erfc x on 32f at A21, A24 and A11, blocks of 16.
//
// The vector path evaluates Y ~ K erfc(|x|) by the node scheme from a table of K erfc(x_j) and
// K (2/sqrt(pi)) e^(-x_j^2) (K = 2^48, 2^64 at A24, which keeps every value and slope normal),
// then one fused step both scales back and applies erfc(x) = 2 - erfc(|x|):
//   result = (g/K) Y + (1 - g),  g = +1 or -1 by the sign bit of x (-0 included),
// so a positive x gets Y/K rounded once (also where it is subnormal) and a negative one 2 - Y/K.
// d = max(m, F) - x_j: below the floor F every lane reads entry 0 with d = F, which gives 1.
//
// Lane test: every lane but x < 10.0541945 (ordered) goes to ErfcCore_32f: x >= 10.0541945,
// +inf, NaNs. It alone reports (StatusUnderflow, +0 from 10.0541954 on). Just below the test,
// A24 (above 10.0390625) and A11 (from 10.046875 on) reach their clamp entry, which is zero: they
// return +0 there without a report, where the rounded erfc is 2^-149 (A21 gives 2^-149).
//
// Largest errors over all float inputs, against the exact erfc(x): A21 1.62 ulp (x = 4.6328),
// A24 0.93 ulp (x = 9.1951, a subnormal result), A11 a relative 2^-15.3 (x = 8.4219).
#include "erf/erf_element.h"
#include "erf/node_scheme.h"
#include "erf/node_tables.h"
#include "frame/dispatch.h"
#include "frame/kernel.h"

namespace qx {
namespace {

// The lane test of the three levels: all ones unless x < 10.0541945.
QX_INLINE F32x8 erfc_special_32f(F32x8 x) { return not_less(x, f32x8(10.0541945f)); }

// (g/K) Y + (1 - g): g/K is 1/K with the sign bit of x, 1 - g is 1 - (1 with that sign bit).
QX_INLINE F32x8 erfc_combine_32f(F32x8 x, F32x8 y, float inv_scale) {
  const F32x8 sign = sign_of(x);
  const F32x8 base = f32x8(1.0f) - (f32x8(1.0f) | sign);
  return fma(f32x8(inv_scale) | sign, y, base);
}

struct ErfcNearFull32f {
  using T = float;
  static constexpr int kBlock = 16;
  QX_INLINE static F32x8 lanes(F32x8 x) {
    // h = 1/64, S = 2^17, C = 10.0625 (node 644, a zero entry), F = 2^-48, K = 2^48
    const NodeStep32f n = node_step(x, 10.0625f, 131072.0f, 0x40000000u);
    const PairLanes_32f e = LookupNodes_32f(ErfcNodeTable_32f_A21, n.offset);
    const F32x8 d = max(n.m, f32x8(0x1p-48f)) - n.xj;
    const F32x8 p = n.xj * d;
    // R = c1 p + c2 p^2 + c3 p^3 + c4 p^4 + t (ct + cpt p)
    F32x8 u = fma(p, f32x8(0.501391768f), f32x8(-0.334585994f));
    u = (d * d) * u;
    F32x8 v = fma(p, f32x8(0.133452564f), f32x8(-0.333611548f));
    v = fma(p, v, f32x8(0.666666389f));
    v = fma(p, v, f32x8(-0.999999762f));
    const F32x8 r = fma(p, v, u);
    const F32x8 w = fma(r, e.lo, e.lo);  // T1 (1 + R)
    const F32x8 y = fnma(d, w, e.hi);    // T0 - d T1 (1 + R)
    return erfc_combine_32f(x, y, 0x1p-48f);
  }
  QX_INLINE static F32x8 special(F32x8 x) { return erfc_special_32f(x); }
  static int element(const float* x, float* y) { return ErfcCore_32f(x, y); }
};

struct ErfcFull32f {
  using T = float;
  static constexpr int kBlock = 16;
  QX_INLINE static F32x8 lanes(F32x8 x) {
    // h = 1/64, S = 2^17, C = 10.046875 (node 643, a zero entry), F = 2^-32, K = 2^64
    const NodeStep32f n = node_step(x, 10.046875f, 131072.0f, 0x40000000u);
    const PairLanes_32f e = LookupNodes_32f(ErfcNodeTable_32f_A24, n.offset);
    const F32x8 d = max(n.m, f32x8(0x1p-32f)) - n.xj;
    const F32x8 p = n.xj * d;
    // derivative-low decode: T1 = T0's exponent field + the stored offset and fraction;
    // L = k 2^-29 exactly (the node value is T0 + L T1)
    const I32x8 w1 = as_i32(e.lo);
    const F32x8 t0 = e.hi;
    const F32x8 t1 = as_f32((as_i32(t0) & i32x8(0x7f800000)) + (w1 & i32x8(0x03ffffff)));
    const F32x8 low = as_f32(shr<26>(w1) | u32x8(0x3c800000u)) - f32x8(0.015625f);
    // R = -p + p^2 Q(p) + d^2 Z(p)
    F32x8 q = fma(p, f32x8(-0.0444792174f), f32x8(0.133432686f));
    q = fma(p, q, f32x8(-0.333333224f));
    q = fma(p, q, f32x8(0.666666508f));
    const F32x8 a = fms(p * p, q, p);
    F32x8 z = fma(p, f32x8(-0.400745422f), f32x8(0.501043618f));
    z = fma(p, z, f32x8(-0.33333239f));
    const F32x8 g = fms((z * d) * d, d, low);  // d^3 Z - L
    const F32x8 c1 = fma(a, d, g);
    // H = T0 - d T1 rounded, -err its rounding error: Y = H - (C1 T1 + err)
    const F32x8 h = fnma(d, t1, t0);
    const F32x8 err = fms(d, t1, t0 - h);
    const F32x8 c2 = fma(c1, t1, err);
    const F32x8 y = h - c2;
    return erfc_combine_32f(x, y, 0x1p-64f);
  }
  QX_INLINE static F32x8 special(F32x8 x) { return erfc_special_32f(x); }
  static int element(const float* x, float* y) { return ErfcCore_32f(x, y); }
};

struct ErfcHalf32f {
  using T = float;
  static constexpr int kBlock = 16;
  QX_INLINE static F32x8 lanes(F32x8 x) {
    // h = 1/32, S = 2^18, C = 10.0625 (node 322, a zero entry), F = 2^-48, K = 2^48
    const NodeStep32f n = node_step(x, 10.0625f, 262144.0f, 0x44000000u);
    const PairLanes_32f e = LookupNodes_32f(ErfcNodeTable_32f_A11, n.offset);
    const F32x8 d = max(n.m, f32x8(0x1p-48f)) - n.xj;
    const F32x8 p = n.xj * d;
    // R = c1 p + c2 p^2 + c3 p^3, no term in t
    F32x8 v = fma(p, f32x8(-0.334726542f), f32x8(0.669174373f));
    v = fma(p, v, f32x8(-0.999993026f));
    const F32x8 r = v * p;
    const F32x8 w = fma(r, e.lo, e.lo);
    const F32x8 y = fnma(d, w, e.hi);
    return erfc_combine_32f(x, y, 0x1p-48f);
  }
  QX_INLINE static F32x8 special(F32x8 x) { return erfc_special_32f(x); }
  static int element(const float* x, float* y) { return ErfcCore_32f(x, y); }
};

}  // namespace

QX_KERNEL(Erfc, 32f, _A21, ErfcNearFull32f)
QX_KERNEL(Erfc, 32f, _A24, ErfcFull32f)
QX_KERNEL(Erfc, 32f, _A11, ErfcHalf32f)

}  // namespace qx
