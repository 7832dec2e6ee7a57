// Per-lane table reads and lane tests shared by the hyperbolic kernels, without a gather
// instruction: each lane's row is fetched with ordinary loads at an index taken from that lane
// and the rows are transposed into one vector per column. Indices must already lie inside the
// table.
#pragma once

#include <cstdint>

#include "frame/simd.h"

namespace qx::hyp {

struct Rows4_32f {
  F32x8 c0, c1, c2, c3;
};

// Rows of four floats (16 bytes) at the eight lane indices, one column per vector.
QX_INLINE Rows4_32f LookupRows4_32f(const float (*table)[4], I32x8 index) {
  alignas(32) std::uint32_t i[8];
  _mm256_store_si256(reinterpret_cast<__m256i*>(i), index.v);
  __m128 r0 = _mm_loadu_ps(table[i[0]]), r1 = _mm_loadu_ps(table[i[1]]);
  __m128 r2 = _mm_loadu_ps(table[i[2]]), r3 = _mm_loadu_ps(table[i[3]]);
  __m128 r4 = _mm_loadu_ps(table[i[4]]), r5 = _mm_loadu_ps(table[i[5]]);
  __m128 r6 = _mm_loadu_ps(table[i[6]]), r7 = _mm_loadu_ps(table[i[7]]);
  _MM_TRANSPOSE4_PS(r0, r1, r2, r3);
  _MM_TRANSPOSE4_PS(r4, r5, r6, r7);
  return {{_mm256_set_m128(r4, r0)}, {_mm256_set_m128(r5, r1)}, {_mm256_set_m128(r6, r2)},
          {_mm256_set_m128(r7, r3)}};
}

// The four lane indices of a 64-bit index vector.
struct LaneIndex64 {
  alignas(32) std::uint64_t i[4];
};
QX_INLINE LaneIndex64 lane_index(I64x4 index) {
  LaneIndex64 o;
  _mm256_store_si256(reinterpret_cast<__m256i*>(o.i), index.v);
  return o;
}

// Entries table[index] at the four lanes, for a table with `stride` doubles per row.
template <int Stride = 1>
QX_INLINE F64x4 Lookup_64f(const double* table, const LaneIndex64& o) {
  const __m128d lo = _mm_loadh_pd(_mm_load_sd(table + Stride * o.i[0]), table + Stride * o.i[1]);
  const __m128d hi = _mm_loadh_pd(_mm_load_sd(table + Stride * o.i[2]), table + Stride * o.i[3]);
  return {_mm256_insertf128_pd(_mm256_castpd128_pd256(lo), hi, 1)};
}

// Pairs of adjacent doubles table[2 index], table[2 index + 1] at the four lanes.
QX_INLINE void LookupPairs_64f(const double (*table)[2], const LaneIndex64& o, F64x4& first,
                               F64x4& second) {
  const __m128d p0 = _mm_loadu_pd(table[o.i[0]]), p1 = _mm_loadu_pd(table[o.i[1]]);
  const __m128d p2 = _mm_loadu_pd(table[o.i[2]]), p3 = _mm_loadu_pd(table[o.i[3]]);
  const __m256d a = _mm256_insertf128_pd(_mm256_castpd128_pd256(p0), p2, 1);  // f0 s0 f2 s2
  const __m256d b = _mm256_insertf128_pd(_mm256_castpd128_pd256(p1), p3, 1);  // f1 s1 f3 s3
  first = {_mm256_unpacklo_pd(a, b)};
  second = {_mm256_unpackhi_pd(a, b)};
}

// Lanes whose magnitude pattern, as a signed 32-bit integer, exceeds `limit`.
QX_INLINE F32x8 magnitude_above(F32x8 x, std::int32_t limit) {
  return as_f32(gt(as_i32(x) & i32x8(0x7fffffff), i32x8(limit)));
}

// Lanes whose high word of the magnitude, as a signed 32-bit integer, exceeds `limit`: the
// 64-bit pattern of |x| compared with limit:0xffffffff.
QX_INLINE F64x4 high_word_above(F64x4 x, std::uint32_t limit) {
  const I64x4 a = as_i64(x) & u64x4(0x7fffffffffffffffull);
  return as_f64(gt(a, u64x4((std::uint64_t{limit} << 32) | 0xffffffffull)));
}

QX_INLINE F32x8 abs(F32x8 x) { return as_f32(as_i32(x) & i32x8(0x7fffffff)); }
QX_INLINE F64x4 abs(F64x4 x) { return as_f64(as_i64(x) & u64x4(0x7fffffffffffffffull)); }
QX_INLINE F32x8 sign_of(F32x8 x) { return as_f32(as_i32(x) & u32x8(0x80000000u)); }
QX_INLINE F64x4 sign_of(F64x4 x) { return as_f64(as_i64(x) & u64x4(0x8000000000000000ull)); }

}  // namespace qx::hyp

namespace qx::hyp {

// Columns [first, first + 4) of the four rows table + stride * index[lane], as four vectors.
// Rows 0 and 2 (1 and 3) share a vector, half a row in each 128-bit lane, loaded with inserts
// from memory; one unpack per column then finishes the transpose.
template <int Stride>
QX_INLINE void LookupColumns4_64f(const double* table, const std::uint32_t* index, int first,
                                  F64x4 (&col)[4]) {
  const double* p0 = table + Stride * index[0] + first;
  const double* p1 = table + Stride * index[1] + first;
  const double* p2 = table + Stride * index[2] + first;
  const double* p3 = table + Stride * index[3] + first;
  const __m256d a = _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_loadu_pd(p0)), _mm_loadu_pd(p2), 1);
  const __m256d b = _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_loadu_pd(p1)), _mm_loadu_pd(p3), 1);
  const __m256d c = _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_loadu_pd(p0 + 2)), _mm_loadu_pd(p2 + 2), 1);
  const __m256d d = _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_loadu_pd(p1 + 2)), _mm_loadu_pd(p3 + 2), 1);
  col[0] = {_mm256_unpacklo_pd(a, b)};
  col[1] = {_mm256_unpackhi_pd(a, b)};
  col[2] = {_mm256_unpacklo_pd(c, d)};
  col[3] = {_mm256_unpackhi_pd(c, d)};
}

}  // namespace qx::hyp
