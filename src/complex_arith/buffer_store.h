// Stores of complex results into a block's stack buffer with 16-byte stores. The frame copies
// the buffer to the destination in 16-byte moves; results stored as whole 32-byte vectors would
// reach those loads only after the stores retire (a load from half of a wider store is not
// forwarded), which costs several times the arithmetic of a block. Same values, same layout
// as store_parts.
#pragma once

#include "frame/simd.h"

namespace qx {

QX_INLINE void store_parts16(double* p, C64x4 z) {
  const __m256d lo = _mm256_unpacklo_pd(z.re.v, z.im.v), hi = _mm256_unpackhi_pd(z.re.v, z.im.v);
  _mm_storeu_pd(p, _mm256_castpd256_pd128(lo));
  _mm_storeu_pd(p + 2, _mm256_castpd256_pd128(hi));
  _mm_storeu_pd(p + 4, _mm256_extractf128_pd(lo, 1));
  _mm_storeu_pd(p + 6, _mm256_extractf128_pd(hi, 1));
}
QX_INLINE void store_parts16(float* p, C32x8 z) {
  const __m256 lo = _mm256_unpacklo_ps(z.re.v, z.im.v), hi = _mm256_unpackhi_ps(z.re.v, z.im.v);
  _mm_storeu_ps(p, _mm256_castps256_ps128(lo));
  _mm_storeu_ps(p + 4, _mm256_castps256_ps128(hi));
  _mm_storeu_ps(p + 8, _mm256_extractf128_ps(lo, 1));
  _mm_storeu_ps(p + 12, _mm256_extractf128_ps(hi, 1));
}
// Real results: 8 floats or 4 doubles as two 16-byte stores.
QX_INLINE void store16(float* p, F32x8 v) {
  _mm_storeu_ps(p, _mm256_castps256_ps128(v.v));
  _mm_storeu_ps(p + 4, _mm256_extractf128_ps(v.v, 1));
}
QX_INLINE void store16(double* p, F64x4 v) {
  _mm_storeu_pd(p, _mm256_castpd256_pd128(v.v));
  _mm_storeu_pd(p + 2, _mm256_extractf128_pd(v.v, 1));
}

}  // namespace qx
