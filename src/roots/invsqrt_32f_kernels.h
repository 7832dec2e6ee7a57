// The kernels of 1/sqrt x on 32f. One kernel serves A21 and A11 (one Newton step on the
// processor's estimate r: y = r (3 - x r^2)/2), another A24 (the estimate cut to 9 bits so that
// r^2 is exact, e = x r^2 - 1, y = r (1 - e/2 + 3e^2/8 - 5e^3/16)). The vector path serves the
// positive normal floats; every other lane goes to InvSqrtCore_32f, which reports zeros (18) and
// negative numbers (19).
//
// The kernels are templates on a tag so that a caller that needs an instance of its own (with
// its own HookWord, the only thing that tells two instances apart) can make one; the exported
// functions use the tag void.
#pragma once

#include "frame/kernel.h"
#include "roots/invsqrt_core.h"
#include "roots/roots_vec.h"

namespace qx {

template <class Tag> struct InvSqrtNearFull32f {
  using T = float;
  static constexpr int kBlock = 32;
  QX_INLINE static F32x8 lanes(F32x8 x) {
    const F32x8 r = rsqrt_estimate(x);
    const F32x8 h = x * r;
    const F32x8 a = fms(h, r, f32x8(3.0f));  // x r^2 - 3
    return a * (f32x8(-0.5f) * r);
  }
  // Kept exactly for 0x00800000 <= bits <= 0x7f7fffff.
  QX_INLINE static F32x8 special(F32x8 x) {
    return rootsvec::flag_signed(x, 0x7f800000u, -16777217);
  }
  static int element(const float* x, float* y) { return InvSqrtCore_32f(x, y); }
};

template <class Tag> struct InvSqrtFull32f {
  using T = float;
  static constexpr int kBlock = 32;
  QX_INLINE static F32x8 lanes(F32x8 x) {
    const F32x8 r = as_f32(as_i32(rsqrt_estimate(x)) & u32x8(0xffff8000u));
    const F32x8 e = fms(r * r, x, f32x8(1.0f));  // x r^2 - 1, r^2 exact
    F32x8 q = fma(f32x8(-0.3125f), e, f32x8(0.375f));
    q = fms(q, e, f32x8(0.5f));
    q = q * e;
    return fma(q, r, r);
  }
  QX_INLINE static F32x8 special(F32x8 x) {
    return rootsvec::flag_signed(x, 0x7f800000u, -16777217);
  }
  static int element(const float* x, float* y) { return InvSqrtCore_32f(x, y); }
};

}  // namespace qx
