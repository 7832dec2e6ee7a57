// Vector helpers shared by the inverse error function kernels: the unsigned range test of the
// lane tests and the per-lane row reads (one load per lane, then a transpose; no gather).
#pragma once

#include <cstdint>
#include <cstring>

#include "frame/simd.h"

namespace qx::erfinv {

QX_INLINE I32x8 k32(std::uint32_t b) { return u32x8(b); }
QX_INLINE I64x4 k64(std::uint64_t b) { return u64x4(b); }

// All ones where a <= bound as unsigned 32-bit numbers.
QX_INLINE I32x8 le_u32(I32x8 a, std::uint32_t bound) {
  return {_mm256_cmpeq_epi32(_mm256_min_epu32(a.v, u32x8(bound).v), a.v)};
}

struct Offsets8 {
  alignas(32) std::uint32_t off[8];
};
QX_INLINE Offsets8 offsets8(I32x8 byte_offset) {
  Offsets8 o;
  _mm256_store_si256(reinterpret_cast<__m256i*>(o.off), byte_offset.v);
  return o;
}

// Rows of four floats (16 bytes) at the lanes' byte offsets, as four coefficient vectors.
struct Rows4_32f {
  F32x8 c[4];
};
QX_INLINE Rows4_32f LookupRows4_32f(const void* table, I32x8 byte_offset) {
  const char* base = static_cast<const char*>(table);
  const Offsets8 o = offsets8(byte_offset);
  auto row = [&](int i) { return _mm_loadu_ps(reinterpret_cast<const float*>(base + o.off[i])); };
  const __m256 r0 = _mm256_set_m128(row(4), row(0));
  const __m256 r1 = _mm256_set_m128(row(5), row(1));
  const __m256 r2 = _mm256_set_m128(row(6), row(2));
  const __m256 r3 = _mm256_set_m128(row(7), row(3));
  const __m256 t0 = _mm256_unpacklo_ps(r0, r1);  // a0 a1 b0 b1
  const __m256 t1 = _mm256_unpackhi_ps(r0, r1);  // c0 c1 d0 d1
  const __m256 t2 = _mm256_unpacklo_ps(r2, r3);  // a2 a3 b2 b3
  const __m256 t3 = _mm256_unpackhi_ps(r2, r3);  // c2 c3 d2 d3
  return {{{_mm256_shuffle_ps(t0, t2, _MM_SHUFFLE(1, 0, 1, 0))},
           {_mm256_shuffle_ps(t0, t2, _MM_SHUFFLE(3, 2, 3, 2))},
           {_mm256_shuffle_ps(t1, t3, _MM_SHUFFLE(1, 0, 1, 0))},
           {_mm256_shuffle_ps(t1, t3, _MM_SHUFFLE(3, 2, 3, 2))}}};
}

// Rows of eight floats (32 bytes) at the lanes' byte offsets, transposed into eight vectors.
struct Rows8_32f {
  F32x8 c[8];
};
QX_INLINE Rows8_32f LookupRows8_32f(const void* table, I32x8 byte_offset) {
  const char* base = static_cast<const char*>(table);
  const Offsets8 o = offsets8(byte_offset);
  __m256 r[8];
#pragma GCC unroll 8
  for (int i = 0; i < 8; ++i) r[i] = _mm256_loadu_ps(reinterpret_cast<const float*>(base + o.off[i]));
  // 8x8 transpose: 32-bit unpacks, 64-bit shuffles, 128-bit permutes
  const __m256 t0 = _mm256_unpacklo_ps(r[0], r[1]), t1 = _mm256_unpackhi_ps(r[0], r[1]);
  const __m256 t2 = _mm256_unpacklo_ps(r[2], r[3]), t3 = _mm256_unpackhi_ps(r[2], r[3]);
  const __m256 t4 = _mm256_unpacklo_ps(r[4], r[5]), t5 = _mm256_unpackhi_ps(r[4], r[5]);
  const __m256 t6 = _mm256_unpacklo_ps(r[6], r[7]), t7 = _mm256_unpackhi_ps(r[6], r[7]);
  const __m256 u0 = _mm256_shuffle_ps(t0, t2, _MM_SHUFFLE(1, 0, 1, 0));
  const __m256 u1 = _mm256_shuffle_ps(t0, t2, _MM_SHUFFLE(3, 2, 3, 2));
  const __m256 u2 = _mm256_shuffle_ps(t1, t3, _MM_SHUFFLE(1, 0, 1, 0));
  const __m256 u3 = _mm256_shuffle_ps(t1, t3, _MM_SHUFFLE(3, 2, 3, 2));
  const __m256 u4 = _mm256_shuffle_ps(t4, t6, _MM_SHUFFLE(1, 0, 1, 0));
  const __m256 u5 = _mm256_shuffle_ps(t4, t6, _MM_SHUFFLE(3, 2, 3, 2));
  const __m256 u6 = _mm256_shuffle_ps(t5, t7, _MM_SHUFFLE(1, 0, 1, 0));
  const __m256 u7 = _mm256_shuffle_ps(t5, t7, _MM_SHUFFLE(3, 2, 3, 2));
  return {{{_mm256_permute2f128_ps(u0, u4, 0x20)},
           {_mm256_permute2f128_ps(u1, u5, 0x20)},
           {_mm256_permute2f128_ps(u2, u6, 0x20)},
           {_mm256_permute2f128_ps(u3, u7, 0x20)},
           {_mm256_permute2f128_ps(u0, u4, 0x31)},
           {_mm256_permute2f128_ps(u1, u5, 0x31)},
           {_mm256_permute2f128_ps(u2, u6, 0x31)},
           {_mm256_permute2f128_ps(u3, u7, 0x31)}}};
}

// Rows of doubles at the four lanes' byte offsets (64-bit offsets in the lanes of `off`):
// coefficient c of every lane, for N coefficients.
template <int N> struct RowsD {
  F64x4 c[N];
};
template <int N>
QX_INLINE RowsD<N> LookupRowsD(const void* table, I64x4 byte_offset) {
  const char* base = static_cast<const char*>(table);
  alignas(32) std::uint64_t o[4];
  _mm256_store_si256(reinterpret_cast<__m256i*>(o), byte_offset.v);
  const double* p0 = reinterpret_cast<const double*>(base + o[0]);
  const double* p1 = reinterpret_cast<const double*>(base + o[1]);
  const double* p2 = reinterpret_cast<const double*>(base + o[2]);
  const double* p3 = reinterpret_cast<const double*>(base + o[3]);
  RowsD<N> r;
  // four coefficients at a time: a 4x4 transpose of 32-byte loads
  int c = 0;
  for (; c + 4 <= N; c += 4) {
    const __m256d a = _mm256_loadu_pd(p0 + c), b = _mm256_loadu_pd(p1 + c);
    const __m256d d = _mm256_loadu_pd(p2 + c), e = _mm256_loadu_pd(p3 + c);
    const __m256d t0 = _mm256_unpacklo_pd(a, b), t1 = _mm256_unpackhi_pd(a, b);
    const __m256d t2 = _mm256_unpacklo_pd(d, e), t3 = _mm256_unpackhi_pd(d, e);
    r.c[c + 0] = {_mm256_permute2f128_pd(t0, t2, 0x20)};
    r.c[c + 1] = {_mm256_permute2f128_pd(t1, t3, 0x20)};
    r.c[c + 2] = {_mm256_permute2f128_pd(t0, t2, 0x31)};
    r.c[c + 3] = {_mm256_permute2f128_pd(t1, t3, 0x31)};
  }
  for (; c < N; ++c) r.c[c] = {_mm256_setr_pd(p0[c], p1[c], p2[c], p3[c])};
  return r;
}

}  // namespace qx::erfinv
