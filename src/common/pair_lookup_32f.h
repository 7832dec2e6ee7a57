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
  // The offsets are unsigned, so that they widen to addresses for free.
  alignas(32) std::uint32_t off[8];
  _mm256_store_si256(reinterpret_cast<__m256i*>(off), byte_offset.v);
  const auto pair = [base](std::uint32_t o) {
    std::uint64_t p;
    std::memcpy(&p, base + o, sizeof p);
    return static_cast<long long>(p);
  };
  // two pairs per 128-bit half: [h0 l0 h1 l1], [h2 l2 h3 l3], [h4 l4 h5 l5], [h6 l6 h7 l7]
  const __m128i p01 = _mm_set_epi64x(pair(off[1]), pair(off[0]));
  const __m128i p23 = _mm_set_epi64x(pair(off[3]), pair(off[2]));
  const __m128i p45 = _mm_set_epi64x(pair(off[5]), pair(off[4]));
  const __m128i p67 = _mm_set_epi64x(pair(off[7]), pair(off[6]));
  // [h0 l0 h1 l1 | h4 l4 h5 l5] and [h2 l2 h3 l3 | h6 l6 h7 l7]
  const __m256 v0 = _mm256_castsi256_ps(_mm256_set_m128i(p45, p01));
  const __m256 v1 = _mm256_castsi256_ps(_mm256_set_m128i(p67, p23));
  // even elements are the high parts, odd ones the low parts: [h0 h1 h2 h3 | h4 h5 h6 h7]
  return {{_mm256_shuffle_ps(v0, v1, _MM_SHUFFLE(2, 0, 2, 0))},
          {_mm256_shuffle_ps(v0, v1, _MM_SHUFFLE(3, 1, 3, 1))}};
}

}  // namespace qx
