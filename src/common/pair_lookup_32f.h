// Reading one (high, low) pair of floats per lane from a table of pairs, without a gather
// instruction: eight 8-byte loads at byte offsets taken from an integer vector, then a
// transpose into a vector of the high parts and a vector of the low parts.
#pragma once

#include <cstdint>
#include <cstring>

#include "frame/simd.h"

namespace qx {

struct PairLanes_32f {
  F32x8 hi;
  F32x8 lo;
};

// byte_offset lane j: the offset of lane j's pair from `table`, a multiple of 8.
QX_INLINE PairLanes_32f LookupPairs_32f(const float (*table)[2], I32x8 byte_offset) {
  const char* base = reinterpret_cast<const char*>(table);
  const __m128i off_lo = _mm256_castsi256_si128(byte_offset.v);
  const __m128i off_hi = _mm256_extracti128_si256(byte_offset.v, 1);
  const auto pair = [base](int off) {
    std::uint64_t p;
    std::memcpy(&p, base + off, sizeof p);
    return static_cast<long long>(p);
  };
  // two pairs per 128-bit half: [h0 l0 h1 l1], [h2 l2 h3 l3], [h4 l4 h5 l5], [h6 l6 h7 l7]
  const __m128i p01 = _mm_set_epi64x(pair(_mm_extract_epi32(off_lo, 1)), pair(_mm_cvtsi128_si32(off_lo)));
  const __m128i p23 = _mm_set_epi64x(pair(_mm_extract_epi32(off_lo, 3)), pair(_mm_extract_epi32(off_lo, 2)));
  const __m128i p45 = _mm_set_epi64x(pair(_mm_extract_epi32(off_hi, 1)), pair(_mm_cvtsi128_si32(off_hi)));
  const __m128i p67 = _mm_set_epi64x(pair(_mm_extract_epi32(off_hi, 3)), pair(_mm_extract_epi32(off_hi, 2)));
  // [h0 l0 h1 l1 | h4 l4 h5 l5] and [h2 l2 h3 l3 | h6 l6 h7 l7]
  const __m256 v0 = _mm256_castsi256_ps(_mm256_set_m128i(p45, p01));
  const __m256 v1 = _mm256_castsi256_ps(_mm256_set_m128i(p67, p23));
  // even elements are the high parts, odd ones the low parts: [h0 h1 h2 h3 | h4 h5 h6 h7]
  return {{_mm256_shuffle_ps(v0, v1, _MM_SHUFFLE(2, 0, 2, 0))},
          {_mm256_shuffle_ps(v0, v1, _MM_SHUFFLE(3, 1, 3, 1))}};
}

}  // namespace qx
