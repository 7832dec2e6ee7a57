// Lane steps shared by the single-precision sine and cosine kernels: the magnitude, the lanes
// that go to the special-element routine (exponent field all ones), and the selection of the
// large-argument value for the lanes above a kernel's fast bound.
#pragma once

#include "frame/simd.h"

namespace qx::trig32_lanes {

QX_INLINE F32x8 abs_of(F32x8 x) { return andnot(f32x8(-0.0f), x); }

QX_INLINE F32x8 exponent_all_ones(F32x8 x) {
  return as_f32(eq(as_i32(x) & i32x8(0x7f800000), i32x8(0x7f800000)));
}

// The lanes with |x| > bound or a NaN (an unordered not-less-or-equal compare) take Large(x);
// Large runs for the whole vector, and only when such a lane exists.
template <F32x8 (*Large)(F32x8)>
QX_INLINE F32x8 with_large_lanes(F32x8 x, F32x8 y, float bound) {
  const F32x8 large = nle(abs_of(x), f32x8(bound));
  if (bits_of(large) != 0) [[unlikely]]
    y = select(large, Large(x), y);
  return y;
}

}  // namespace qx::trig32_lanes
