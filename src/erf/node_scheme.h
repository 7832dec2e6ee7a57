// The node-table scheme of the Erf, Erfc and CdfNorm kernels, written out inline in every lane:
//
//   a = |x|;  m = a if a < C else C  (ordered: NaN and +inf take the clamp C);
//   s = m + S with S = 2^(P-1) h, so that s = S + j h with j = m/h rounded half to even;
//   x_j = s - S (exact);  d = m - x_j, |d| <= h/2 (exact);  p = x_j d, t = d d (rounded);
//
// then f(x_j + d) = T0 + sigma T1 d (1 + R(p, t)) from the node's entry (T0, T1) and a short
// polynomial R. The entry's byte offset comes from the low bits of s: for floats its pattern
// shifted left by 3 minus that of S (8 j), for doubles the low 32 bits of its pattern shifted
// left by 4 (16 j). Each entry is read with one 8-byte or 16-byte load per lane, no gather.
#pragma once

#include <cstdint>

#include "common/pair_lookup_32f.h"
#include "frame/simd.h"

namespace qx {

QX_INLINE F32x8 abs_of(F32x8 x) { return andnot(f32x8(-0.0f), x); }
QX_INLINE F64x4 abs_of(F64x4 x) { return andnot(f64x4(-0.0), x); }
QX_INLINE F32x8 sign_of(F32x8 x) { return f32x8(-0.0f) & x; }
QX_INLINE F64x4 sign_of(F64x4 x) { return f64x4(-0.0) & x; }

// All ones where a < b is false (a >= b or either a NaN): the lane tests of Erfc and CdfNorm.
QX_INLINE F32x8 not_less(F32x8 a, F32x8 b) { return {_mm256_cmp_ps(a.v, b.v, _CMP_NLT_UQ)}; }
QX_INLINE F64x4 not_less(F64x4 a, F64x4 b) { return {_mm256_cmp_pd(a.v, b.v, _CMP_NLT_UQ)}; }

struct NodeStep32f {
  F32x8 a;       // |x|
  F32x8 m;       // min(a, C)
  F32x8 xj;      // the node j h
  I32x8 offset;  // 8 j
};

// S = 2^15, 2^16, 2^17 or 2^18; offset_base the pattern of S shifted left by 3 (0x38000000,
// 0x3c000000, 0x40000000, 0x44000000).
QX_INLINE NodeStep32f node_step(F32x8 x, float clamp, float shifter, std::uint32_t offset_base) {
  NodeStep32f n;
  n.a = abs_of(x);
  n.m = min(n.a, f32x8(clamp));  // a < C ? a : C
  const F32x8 s = n.m + f32x8(shifter);
  n.offset = shl<3>(as_i32(s)) - u32x8(offset_base);
  n.xj = s - f32x8(shifter);
  return n;
}

struct NodeStep64f {
  F64x4 a, m, xj;
  F64x4 s;  // m + S, whose low bits give the entry
};

QX_INLINE NodeStep64f node_step(F64x4 x, double clamp, double shifter) {
  NodeStep64f n;
  n.a = abs_of(x);
  n.m = min(n.a, f64x4(clamp));
  n.s = n.m + f64x4(shifter);
  n.xj = n.s - f64x4(shifter);
  return n;
}

struct PairLanes_64f {
  F64x4 w0;  // each entry's first word
  F64x4 w1;  // each entry's second word
};

// The four 16-byte entries of the nodes of s, split into the vector of first words and the
// vector of second words.
QX_INLINE PairLanes_64f LookupNodes_64f(const void* table, F64x4 s) {
  const char* base = static_cast<const char*>(table);
  const __m256i o = _mm256_slli_epi64(_mm256_castpd_si256(s.v), 4);
  const __m128i o01 = _mm256_castsi256_si128(o);
  const __m128i o23 = _mm256_extracti128_si256(o, 1);
  const std::uint32_t k0 = static_cast<std::uint32_t>(_mm_cvtsi128_si64(o01));
  const std::uint32_t k1 = static_cast<std::uint32_t>(_mm_extract_epi64(o01, 1));
  const std::uint32_t k2 = static_cast<std::uint32_t>(_mm_cvtsi128_si64(o23));
  const std::uint32_t k3 = static_cast<std::uint32_t>(_mm_extract_epi64(o23, 1));
  const __m128d e0 = _mm_loadu_pd(reinterpret_cast<const double*>(base + k0));
  const __m128d e1 = _mm_loadu_pd(reinterpret_cast<const double*>(base + k1));
  const __m128d e2 = _mm_loadu_pd(reinterpret_cast<const double*>(base + k2));
  const __m128d e3 = _mm_loadu_pd(reinterpret_cast<const double*>(base + k3));
  const __m256d v02 = _mm256_set_m128d(e2, e0);  // [a0 b0 | a2 b2]
  const __m256d v13 = _mm256_set_m128d(e3, e1);  // [a1 b1 | a3 b3]
  return {{_mm256_unpacklo_pd(v02, v13)}, {_mm256_unpackhi_pd(v02, v13)}};
}

// The eight 8-byte entries at the byte offsets `offset`, split into the vector of first words
// and the vector of second words. The offsets leave the vector register in four 64-bit moves
// (not through a stack slot, whose store-forwarded reloads sit on the latency path), and each
// entry is loaded straight into a vector half (movq, movhps).
QX_INLINE PairLanes_32f LookupNodes_32f(const void* table, I32x8 offset) {
  const char* base = static_cast<const char*>(table);
  const __m128i o03 = _mm256_castsi256_si128(offset.v);
  const __m128i o47 = _mm256_extracti128_si256(offset.v, 1);
  const std::uint64_t q01 = static_cast<std::uint64_t>(_mm_cvtsi128_si64(o03));
  const std::uint64_t q23 = static_cast<std::uint64_t>(_mm_extract_epi64(o03, 1));
  const std::uint64_t q45 = static_cast<std::uint64_t>(_mm_cvtsi128_si64(o47));
  const std::uint64_t q67 = static_cast<std::uint64_t>(_mm_extract_epi64(o47, 1));
  const auto pair2 = [base](std::uint64_t q) {
    const __m128d lo = _mm_castsi128_pd(
        _mm_loadl_epi64(reinterpret_cast<const __m128i*>(base + static_cast<std::uint32_t>(q))));
    return _mm_loadh_pd(lo, reinterpret_cast<const double*>(base + (q >> 32)));
  };
  // [a0 b0 a1 b1], [a2 b2 a3 b3], [a4 b4 a5 b5], [a6 b6 a7 b7]
  const __m128d p01 = pair2(q01), p23 = pair2(q23), p45 = pair2(q45), p67 = pair2(q67);
  const __m256 v0 = _mm256_castpd_ps(_mm256_set_m128d(p45, p01));
  const __m256 v1 = _mm256_castpd_ps(_mm256_set_m128d(p67, p23));
  return {{_mm256_shuffle_ps(v0, v1, _MM_SHUFFLE(2, 0, 2, 0))},
          {_mm256_shuffle_ps(v0, v1, _MM_SHUFFLE(3, 1, 3, 1))}};
}

}  // namespace qx
