// Operations of the vector layer that the arc-tangent and arc-sine kernels need beyond
// frame/simd.h: the unordered-true "not less than" compare, signed 32-bit maximum, and the
// single-precision estimates taken on four doubles (rounded to single first, widened back).
#pragma once

#include <immintrin.h>

#include "frame/simd.h"

namespace qx {

// not(a < b): true also when either operand is NaN.
QX_INLINE F32x8 nlt(F32x8 a, F32x8 b) { return {_mm256_cmp_ps(a.v, b.v, _CMP_NLT_UQ)}; }
QX_INLINE F64x4 nlt(F64x4 a, F64x4 b) { return {_mm256_cmp_pd(a.v, b.v, _CMP_NLT_UQ)}; }
// Signed 32-bit maximum per lane.
QX_INLINE I32x8 max_i32(I32x8 a, I32x8 b) { return {_mm256_max_epi32(a.v, b.v)}; }

// The single-precision reciprocal and reciprocal-square-root estimates of four doubles: each
// lane rounded to single precision (current mode), estimated, widened exactly.
QX_INLINE F64x4 rcp_estimate_of_single(F64x4 a) {
  return {_mm256_cvtps_pd(_mm_rcp_ps(_mm256_cvtpd_ps(a.v)))};
}
QX_INLINE F64x4 rsqrt_estimate_of_single(F64x4 a) {
  return {_mm256_cvtps_pd(_mm_rsqrt_ps(_mm256_cvtpd_ps(a.v)))};
}

// y, except in the lanes where x is a NaN, which get x quieted (sign and payload kept). Vector
// paths that carry a NaN through operations with several NaN operands would otherwise return
// whichever the compiler's operand order picks.
QX_INLINE F32x8 keep_nan(F32x8 x, F32x8 y) {
  return select(unord(x, x), x | f32x8_bits(0x00400000u), y);
}
QX_INLINE F64x4 keep_nan(F64x4 x, F64x4 y) {
  return select(unord(x, x), x | f64x4_bits(0x0008000000000000ull), y);
}

}  // namespace qx
