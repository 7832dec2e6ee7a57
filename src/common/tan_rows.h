// Per-lane reads of the tangent tables, without gather instructions: the rows of the lanes are
// loaded whole and transposed into columns (TanPi128Table_32f, TanPi256Table_64f), and the
// small tables of tan(k pi/32) and tan(k pi/16) are indexed by in-register permutes.
#pragma once

#include <cstdint>

#include "common/tan_tables.h"
#include "frame/simd.h"

namespace qx {

// The 10 columns of TanPi128Table_32f at the lanes' rows j (0..127).
struct TanRows128_32f {
  F32x8 pole_hi, pole_lo, pole_coef, base_hi, base_lo, slope_head, slope_tail, c2, c3, c4;
};

QX_INLINE TanRows128_32f TanRows128_32f_at(I32x8 j) {
  alignas(32) std::uint32_t idx[8];
  _mm256_store_si256(reinterpret_cast<__m256i*>(idx), j.v);
  const float* r[8];
#pragma GCC unroll 8
  for (int i = 0; i < 8; ++i) r[i] = TanPi128Table_32f[idx[i]];
  // Columns 0..7: an 8 x 8 transpose of the rows' first eight floats.
  __m256 a[8];
#pragma GCC unroll 8
  for (int i = 0; i < 8; ++i) a[i] = _mm256_loadu_ps(r[i]);
  const __m256 t0 = _mm256_unpacklo_ps(a[0], a[1]), t1 = _mm256_unpackhi_ps(a[0], a[1]);
  const __m256 t2 = _mm256_unpacklo_ps(a[2], a[3]), t3 = _mm256_unpackhi_ps(a[2], a[3]);
  const __m256 t4 = _mm256_unpacklo_ps(a[4], a[5]), t5 = _mm256_unpackhi_ps(a[4], a[5]);
  const __m256 t6 = _mm256_unpacklo_ps(a[6], a[7]), t7 = _mm256_unpackhi_ps(a[6], a[7]);
  const __m256 s0 = _mm256_shuffle_ps(t0, t2, _MM_SHUFFLE(1, 0, 1, 0));
  const __m256 s1 = _mm256_shuffle_ps(t0, t2, _MM_SHUFFLE(3, 2, 3, 2));
  const __m256 s2 = _mm256_shuffle_ps(t1, t3, _MM_SHUFFLE(1, 0, 1, 0));
  const __m256 s3 = _mm256_shuffle_ps(t1, t3, _MM_SHUFFLE(3, 2, 3, 2));
  const __m256 s4 = _mm256_shuffle_ps(t4, t6, _MM_SHUFFLE(1, 0, 1, 0));
  const __m256 s5 = _mm256_shuffle_ps(t4, t6, _MM_SHUFFLE(3, 2, 3, 2));
  const __m256 s6 = _mm256_shuffle_ps(t5, t7, _MM_SHUFFLE(1, 0, 1, 0));
  const __m256 s7 = _mm256_shuffle_ps(t5, t7, _MM_SHUFFLE(3, 2, 3, 2));
  TanRows128_32f o;
  o.pole_hi = {_mm256_permute2f128_ps(s0, s4, 0x20)};
  o.pole_lo = {_mm256_permute2f128_ps(s1, s5, 0x20)};
  o.pole_coef = {_mm256_permute2f128_ps(s2, s6, 0x20)};
  o.base_hi = {_mm256_permute2f128_ps(s3, s7, 0x20)};
  o.base_lo = {_mm256_permute2f128_ps(s0, s4, 0x31)};
  o.slope_head = {_mm256_permute2f128_ps(s1, s5, 0x31)};
  o.slope_tail = {_mm256_permute2f128_ps(s2, s6, 0x31)};
  o.c2 = {_mm256_permute2f128_ps(s3, s7, 0x31)};
  // Columns 8 and 9: one 8-byte load a row.
  __m128 p[8];
#pragma GCC unroll 8
  for (int i = 0; i < 8; ++i)
    p[i] = _mm_castpd_ps(_mm_load_sd(reinterpret_cast<const double*>(r[i] + 8)));
  const __m128 q0 = _mm_unpacklo_ps(p[0], p[1]), q1 = _mm_unpacklo_ps(p[2], p[3]);
  const __m128 q2 = _mm_unpacklo_ps(p[4], p[5]), q3 = _mm_unpacklo_ps(p[6], p[7]);
  const __m256 lo = _mm256_set_m128(_mm_movelh_ps(q2, q3), _mm_movelh_ps(q0, q1));
  const __m256 hi = _mm256_set_m128(_mm_movehl_ps(q3, q2), _mm_movehl_ps(q1, q0));
  o.c3 = {lo};
  o.c4 = {hi};
  return o;
}

// The 13 columns of TanPi256Table_64f at the lanes' rows j (0..255).
struct TanRows256_64f {
  F64x4 c[13];
};

QX_INLINE TanRows256_64f TanRows256_64f_at(I64x4 j) {
  alignas(32) std::uint64_t idx[4];
  _mm256_store_si256(reinterpret_cast<__m256i*>(idx), j.v);
  const double* r[4];
#pragma GCC unroll 4
  for (int i = 0; i < 4; ++i) r[i] = TanPi256Table_64f[idx[i]];
  TanRows256_64f o;
#pragma GCC unroll 3
  for (int g = 0; g < 3; ++g) {
    const __m256d a = _mm256_loadu_pd(r[0] + 4 * g), b = _mm256_loadu_pd(r[1] + 4 * g);
    const __m256d c = _mm256_loadu_pd(r[2] + 4 * g), d = _mm256_loadu_pd(r[3] + 4 * g);
    const __m256d ab_lo = _mm256_unpacklo_pd(a, b), ab_hi = _mm256_unpackhi_pd(a, b);
    const __m256d cd_lo = _mm256_unpacklo_pd(c, d), cd_hi = _mm256_unpackhi_pd(c, d);
    o.c[4 * g + 0] = {_mm256_permute2f128_pd(ab_lo, cd_lo, 0x20)};
    o.c[4 * g + 1] = {_mm256_permute2f128_pd(ab_hi, cd_hi, 0x20)};
    o.c[4 * g + 2] = {_mm256_permute2f128_pd(ab_lo, cd_lo, 0x31)};
    o.c[4 * g + 3] = {_mm256_permute2f128_pd(ab_hi, cd_hi, 0x31)};
  }
  o.c[12] = {_mm256_setr_pd(r[0][12], r[1][12], r[2][12], r[3][12])};
  return o;
}

// t[k] for the lanes' k (0..31) of a 32-float table, by permutes within four vectors.
QX_INLINE F32x8 lookup32_32f(const float* t, I32x8 k) {
  const __m256 p0 = _mm256_permutevar8x32_ps(_mm256_load_ps(t), k.v);
  const __m256 p1 = _mm256_permutevar8x32_ps(_mm256_load_ps(t + 8), k.v);
  const __m256 p2 = _mm256_permutevar8x32_ps(_mm256_load_ps(t + 16), k.v);
  const __m256 p3 = _mm256_permutevar8x32_ps(_mm256_load_ps(t + 24), k.v);
  const __m256 b3 = _mm256_castsi256_ps(_mm256_slli_epi32(k.v, 28));  // bit 3 of k
  const __m256 b4 = _mm256_castsi256_ps(_mm256_slli_epi32(k.v, 27));  // bit 4 of k
  const __m256 lo = _mm256_blendv_ps(p0, p1, b3), hi = _mm256_blendv_ps(p2, p3, b3);
  return {_mm256_blendv_ps(lo, hi, b4)};
}

// t[J] for the lanes' J (0..15) of a 16-double table.
QX_INLINE F64x4 lookup16_64f(const double* t, I64x4 J) {
  // Lane i reads the pair of 32-bit words 2 (J mod 4), 2 (J mod 4) + 1 of each quarter.
  const __m256i w = _mm256_slli_epi64(_mm256_and_si256(J.v, _mm256_set1_epi64x(3)), 1);
  const __m256i idx = _mm256_or_si256(w, _mm256_slli_epi64(_mm256_add_epi64(w, _mm256_set1_epi64x(1)), 32));
  const auto q = [&](int i) {
    return _mm256_castps_pd(_mm256_permutevar8x32_ps(_mm256_castpd_ps(_mm256_load_pd(t + 4 * i)), idx));
  };
  const __m256d p0 = q(0), p1 = q(1), p2 = q(2), p3 = q(3);
  const __m256d b2 = _mm256_castsi256_pd(_mm256_slli_epi64(J.v, 61));  // bit 2 of J
  const __m256d b3 = _mm256_castsi256_pd(_mm256_slli_epi64(J.v, 60));  // bit 3 of J
  const __m256d lo = _mm256_blendv_pd(p0, p1, b2), hi = _mm256_blendv_pd(p2, p3, b2);
  return {_mm256_blendv_pd(lo, hi, b3)};
}

}  // namespace qx
