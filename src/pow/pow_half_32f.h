// The half-accuracy single power step, e^(y ln x) in single precision without tables: the
// logarithm reduction of the single logarithm (m in [2/3, 4/3), x = m 2^k) with a polynomial of
// degree Deg + 1 in r = m - 1, k ln 2 in two parts, one product, and the table-free exponential
// at half accuracy. flag: the base not in [2^-126, 0x7f7ffffe], |p| > 87.30078125 or NaN;
// the exponent test is the caller's.
#pragma once

#include "frame/simd.h"

namespace qx {

// c1..c6 (Pow) or c1..c5 (the constant-exponent path); c0 = -0.5.
template <int N> struct LnPoly32f { float c[N]; };

template <int N>
QX_INLINE F32x8 pow_half_step_32f(F32x8 x, F32x8 y, const LnPoly32f<N>& P, F32x8& flag) {
  const I32x8 t = as_i32(x) + u32x8(0xc0d55555u);
  const F32x8 k = to_f32(sar<23>(t));
  const F32x8 m = as_f32((t & i32x8(0x007fffff)) + i32x8(0x3f2aaaab));
  const F32x8 r = m - f32x8(1.0f);
  F32x8 a = f32x8(P.c[N - 1]);
  for (int i = N - 2; i >= 0; --i) a = fma(a, r, f32x8(P.c[i]));
  a = fma(a, r, f32x8(-0.5f));
  const F32x8 q = r * a;
  const F32x8 L = fma(q, r, r);
  const F32x8 lnx = fma(k, f32x8(1.42860677e-06f), L) + k * f32x8(0.693145752f);
  const F32x8 p = y * lnx;
  const F32x8 s = fma(p, f32x8(1.44269502f), f32x8(12582912.0f));
  const F32x8 n = s - f32x8(12582912.0f);
  const F32x8 rr = fnma(n, f32x8(0.693147182f), p);
  const F32x8 e = fma(fma(fma(f32x8(0.165419281f), rr, f32x8(0.503705382f)), rr, f32x8(1.00011802f)), rr,
                      f32x8(1.0f));
  const I32x8 base_bad = gt(as_i32(x) + u32x8(0x7f800000u), u32x8(0xfefffffeu));
  const I32x8 prod_bad = gt(as_i32(p) & i32x8(0x7fffffff), i32x8(0x42ae9a00));
  flag = as_f32(base_bad | prod_bad);
  return as_f32(as_i32(e) + shl<23>(as_i32(s)));
}

}  // namespace qx
