// Per-lane table reads of the single-precision kernels, without a gather instruction: each
// lane's entry is fetched with one scalar load at a byte offset taken from that lane, and the
// loads are put back together into vectors. The offsets must already be masked into the table.
#pragma once

#include <cstdint>
#include <cstring>

#include "frame/simd.h"

namespace qx {

struct PairLanes_32f {
  F32x8 hi;  // each row's first 32-bit word
  F32x8 lo;  // each row's second 32-bit word
};

// How the lane offsets leave the vector. Store: the vector is stored and the eight lanes read
// back (load ports). Moves: four 64-bit moves to integer registers (a 128-bit extract, two
// moves, two extracts; vector ports), two offsets in each, split by a 32-bit move and a shift.
// Which is faster depends on what the kernel keeps busy (see doc/performance.md): Moves measured
// 6-10% faster in the A24 logarithms, about 8% slower in Expm1 A24.
enum class LaneMove { Store, Moves };

// The eight lane offsets as unsigned values, so that they widen to addresses for free.
struct LaneOffsets_32f {
  alignas(32) std::uint32_t off[8];
  QX_INLINE std::uint32_t operator[](int i) const { return off[i]; }
};
struct LaneWords_32f {
  std::uint64_t w[4];
  QX_INLINE std::uint32_t operator[](int i) const {
    return static_cast<std::uint32_t>(w[i >> 1] >> (32 * (i & 1)));
  }
};
template <LaneMove M> QX_INLINE auto lane_offsets_32f(I32x8 byte_offset) {
  if constexpr (M == LaneMove::Store) {
    LaneOffsets_32f o;
    _mm256_store_si256(reinterpret_cast<__m256i*>(o.off), byte_offset.v);
    return o;
  } else {
    const __m128i lo = _mm256_castsi256_si128(byte_offset.v);
    const __m128i hi = _mm256_extracti128_si256(byte_offset.v, 1);
    return LaneWords_32f{{static_cast<std::uint64_t>(_mm_cvtsi128_si64(lo)),
                          static_cast<std::uint64_t>(_mm_extract_epi64(lo, 1)),
                          static_cast<std::uint64_t>(_mm_cvtsi128_si64(hi)),
                          static_cast<std::uint64_t>(_mm_extract_epi64(hi, 1))}};
  }
}

// Eight 8-byte rows (two 32-bit words each, e.g. a (high, low) pair of floats) at the byte
// offsets `byte_offset` (multiples of 8), transposed into the vector of first words and the
// vector of second words.
template <LaneMove M = LaneMove::Store>
QX_INLINE PairLanes_32f LookupPairs_32f(const void* table, I32x8 byte_offset) {
  const char* base = static_cast<const char*>(table);
  const auto o = lane_offsets_32f<M>(byte_offset);
  const auto pair = [base](std::uint32_t off) {
    std::uint64_t p;
    std::memcpy(&p, base + off, sizeof p);
    return static_cast<long long>(p);
  };
  // two pairs per 128-bit half: [h0 l0 h1 l1], [h2 l2 h3 l3], [h4 l4 h5 l5], [h6 l6 h7 l7]
  const __m128i p01 = _mm_set_epi64x(pair(o[1]), pair(o[0]));
  const __m128i p23 = _mm_set_epi64x(pair(o[3]), pair(o[2]));
  const __m128i p45 = _mm_set_epi64x(pair(o[5]), pair(o[4]));
  const __m128i p67 = _mm_set_epi64x(pair(o[7]), pair(o[6]));
  // [h0 l0 h1 l1 | h4 l4 h5 l5] and [h2 l2 h3 l3 | h6 l6 h7 l7]
  const __m256 v0 = _mm256_castsi256_ps(_mm256_set_m128i(p45, p01));
  const __m256 v1 = _mm256_castsi256_ps(_mm256_set_m128i(p67, p23));
  // even elements are the first words, odd ones the second: [h0 h1 h2 h3 | h4 h5 h6 h7]
  return {{_mm256_shuffle_ps(v0, v1, _MM_SHUFFLE(2, 0, 2, 0))},
          {_mm256_shuffle_ps(v0, v1, _MM_SHUFFLE(3, 1, 3, 1))}};
}

// Eight 32-bit entries at the byte offsets `byte_offset` (multiples of 4).
template <LaneMove M = LaneMove::Store>
QX_INLINE I32x8 LookupWords_32f(const void* table, I32x8 byte_offset) {
  const char* base = static_cast<const char*>(table);
  const auto o = lane_offsets_32f<M>(byte_offset);
  std::int32_t w[8];
#pragma GCC unroll 8
  for (int i = 0; i < 8; ++i) std::memcpy(&w[i], base + o[i], 4);
  return {_mm256_setr_epi32(w[0], w[1], w[2], w[3], w[4], w[5], w[6], w[7])};
}

}  // namespace qx
