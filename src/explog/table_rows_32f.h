// Per-lane table reads without a gather instruction: each lane's entry is fetched with one
// scalar load at a byte offset taken from that lane, and the eight loads are interleaved into
// vectors. The offsets must already be masked into the table.
#pragma once

#include <cstdint>
#include <cstring>

#include "frame/simd.h"

namespace qx {

// Calls f(i, offset of lane i) for the eight lanes, moving the offsets out of the vector two
// at a time (one 64-bit extraction per pair of lanes, measured faster here than a store and
// eight scalar loads).
template <class F>
QX_INLINE void lane_offsets(I32x8 off, F&& f) {
  const __m128i lo = _mm256_castsi256_si128(off.v);
  const __m128i hi = _mm256_extracti128_si256(off.v, 1);
  const std::uint64_t p[4] = {static_cast<std::uint64_t>(_mm_cvtsi128_si64(lo)),
                              static_cast<std::uint64_t>(_mm_extract_epi64(lo, 1)),
                              static_cast<std::uint64_t>(_mm_cvtsi128_si64(hi)),
                              static_cast<std::uint64_t>(_mm_extract_epi64(hi, 1))};
#pragma GCC unroll 4
  for (int i = 0; i < 4; ++i) {
    f(2 * i, static_cast<std::uint32_t>(p[i]));
    f(2 * i + 1, static_cast<std::uint32_t>(p[i] >> 32));
  }
}

// Eight 8-byte rows (two 32-bit words each) at the byte offsets `off`: `first` gets each row's
// first word, `second` its second, lane by lane.
QX_INLINE void load_rows_8x8(const void* table, I32x8 off, I32x8& first, I32x8& second) {
  const unsigned char* t = static_cast<const unsigned char*>(table);
  std::uint64_t r[8];
  lane_offsets(off, [&](int i, std::uint32_t o) { std::memcpy(&r[i], t + o, 8); });
  // a = [row0 row1 | row4 row5], b = [row2 row3 | row6 row7], each row (word 0, word 1).
  const __m256i a = _mm256_set_epi64x(static_cast<long long>(r[5]), static_cast<long long>(r[4]),
                                      static_cast<long long>(r[1]), static_cast<long long>(r[0]));
  const __m256i b = _mm256_set_epi64x(static_cast<long long>(r[7]), static_cast<long long>(r[6]),
                                      static_cast<long long>(r[3]), static_cast<long long>(r[2]));
  const __m256 af = _mm256_castsi256_ps(a), bf = _mm256_castsi256_ps(b);
  first = {_mm256_castps_si256(_mm256_shuffle_ps(af, bf, _MM_SHUFFLE(2, 0, 2, 0)))};
  second = {_mm256_castps_si256(_mm256_shuffle_ps(af, bf, _MM_SHUFFLE(3, 1, 3, 1)))};
}

// Eight 32-bit entries at the byte offsets `off`.
QX_INLINE I32x8 load_words_8(const void* table, I32x8 off) {
  const unsigned char* t = static_cast<const unsigned char*>(table);
  std::int32_t w[8];
  lane_offsets(off, [&](int i, std::uint32_t o) { std::memcpy(&w[i], t + o, 4); });
  return {_mm256_setr_epi32(w[0], w[1], w[2], w[3], w[4], w[5], w[6], w[7])};
}

}  // namespace qx
