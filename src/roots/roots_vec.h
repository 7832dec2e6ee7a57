// Vector steps shared by the kernels of the roots and fractional powers: lane tests on bit
// patterns (32-bit words, or the high words of doubles) and the reciprocal-square-root estimate
// of a double through a single-precision image of its significand.
#pragma once

#include <cstdint>

#include "frame/simd.h"

namespace qx::rootsvec {

// All-ones lanes where a <= b as unsigned 32-bit integers.
QX_INLINE I32x8 le_u32(I32x8 a, I32x8 b) { return eq(I32x8{_mm256_min_epu32(a.v, b.v)}, a); }

// 32f lanes flagged when (bits + add) mod 2^32, as a signed integer, is greater than `bound`.
QX_INLINE F32x8 flag_signed(F32x8 x, std::uint32_t add, std::int32_t bound) {
  return as_f32(gt(as_i32(x) + u32x8(add), i32x8(bound)));
}
// 32f lanes flagged when (bits + add) mod 2^32 <= bound, unsigned.
QX_INLINE F32x8 flag_unsigned(F32x8 x, std::uint32_t add, std::uint32_t bound) {
  return as_f32(le_u32(as_i32(x) + u32x8(add), u32x8(bound)));
}
// The same tests on the high 32-bit word of each double (the low words take no part: the
// mask of a double lane is the sign of its high half).
QX_INLINE F64x4 flag_signed_hi(F64x4 x, std::uint32_t add, std::int32_t bound) {
  const I32x8 t = gt(as_i32(as_i64(x)) + u32x8(add), i32x8(bound));
  return as_f64(I64x4{_mm256_shuffle_epi32(t.v, _MM_SHUFFLE(3, 3, 1, 1))});
}
QX_INLINE F64x4 flag_unsigned_hi(F64x4 x, std::uint32_t add, std::uint32_t bound) {
  const I32x8 t = le_u32(as_i32(as_i64(x)) + u32x8(add), u32x8(bound));
  return as_f64(I64x4{_mm256_shuffle_epi32(t.v, _MM_SHUFFLE(3, 3, 1, 1))});
}

// The single-precision image of the significand of a positive normal double x = 2^E m:
// f = m (E even) or 2m (E odd), cut to 24 significant bits, as four floats; and the scale
// S = 2^(-floor(E/2)), so that x = f 2^(2 floor(E/2)) up to the cut of m.
struct RsqrtImage64f {
  F64x4 r0;  // the processor's estimate of 1/sqrt(f), widened (relative error <= 1.5 2^-12)
  F64x4 S;
};
QX_INLINE RsqrtImage64f rsqrt_image(F64x4 x) {
  const I64x4 b = as_i64(x);
  const I64x4 odd = andnot(b, u64x4(0x0010000000000000ull));  // set when E is odd
  const I64x4 image = shr<29>((odd + u64x4(0x07f0000000000000ull)) | (b & u64x4(0x001fffffe0000000ull)));
  const __m128i f = _mm256_castsi256_si128(
      _mm256_permutevar8x32_epi32(image.v, _mm256_setr_epi32(0, 2, 4, 6, 0, 2, 4, 6)));
  const F64x4 r0{_mm256_cvtps_pd(_mm_rsqrt_ps(_mm_castsi128_ps(f)))};
  const I64x4 s = shr<1>(odd - (b & u64x4(0x7ff0000000000000ull)) + u64x4(0xbfd0000000000000ull));
  return {r0, as_f64(s)};
}

// Low 32 bits of the product of 32-bit lanes.
QX_INLINE I32x8 mul_lo(I32x8 a, I32x8 b) { return {_mm256_mullo_epi32(a.v, b.v)}; }
// The product of the low 32-bit halves of 64-bit lanes (unsigned), as 64-bit lanes.
QX_INLINE I64x4 mul_u32(I64x4 a, I64x4 b) { return {_mm256_mul_epu32(a.v, b.v)}; }

// Per-lane reads of a 32-entry float table held in four registers: j = 0..31 per lane.
struct Table32f {
  F32x8 t[4];
};
QX_INLINE Table32f load_table32(const float* table) {
  return {{load(table), load(table + 8), load(table + 16), load(table + 24)}};
}
QX_INLINE F32x8 lookup32(const Table32f& T, I32x8 j) {
  const F32x8 lo = select(shl<28>(j), F32x8{_mm256_permutevar8x32_ps(T.t[1].v, j.v)},
                          F32x8{_mm256_permutevar8x32_ps(T.t[0].v, j.v)});  // bit 3 of j
  const F32x8 hi = select(shl<28>(j), F32x8{_mm256_permutevar8x32_ps(T.t[3].v, j.v)},
                          F32x8{_mm256_permutevar8x32_ps(T.t[2].v, j.v)});
  return select(shl<27>(j), hi, lo);  // bit 4 of j
}
// ... and of a table of at most 8 entries held in one register.
QX_INLINE F32x8 lookup8(F32x8 T, I32x8 j) { return {_mm256_permutevar8x32_ps(T.v, j.v)}; }

// Per-lane table reads of the double kernels, without a gather instruction: each lane's index
// leaves the vector through memory and its entry (or (hi, lo) pair) is loaded by itself.
struct LaneIndex64 {
  alignas(32) std::int64_t i[4];
};
QX_INLINE LaneIndex64 lane_index(I64x4 idx) {
  LaneIndex64 o;
  _mm256_store_si256(reinterpret_cast<__m256i*>(o.i), idx.v);
  return o;
}
QX_INLINE F64x4 lookup(const double* t, I64x4 idx) {
  const LaneIndex64 o = lane_index(idx);
  return {_mm256_setr_pd(t[o.i[0]], t[o.i[1]], t[o.i[2]], t[o.i[3]])};
}
struct Pair64 {
  F64x4 hi, lo;
};
QX_INLINE Pair64 lookup_pairs(const double (*t)[2], I64x4 idx) {
  const LaneIndex64 o = lane_index(idx);
  const __m128d p0 = _mm_loadu_pd(t[o.i[0]]), p1 = _mm_loadu_pd(t[o.i[1]]);
  const __m128d p2 = _mm_loadu_pd(t[o.i[2]]), p3 = _mm_loadu_pd(t[o.i[3]]);
  const __m256d a = _mm256_set_m128d(p2, p0);  // h0 l0 | h2 l2
  const __m256d b = _mm256_set_m128d(p3, p1);  // h1 l1 | h3 l3
  return {{_mm256_unpacklo_pd(a, b)}, {_mm256_unpackhi_pd(a, b)}};
}

}  // namespace qx::rootsvec
