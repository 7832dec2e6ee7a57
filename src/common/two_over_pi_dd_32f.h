// TwoOverPiDdReduction_32f: the reduction by pi/2 of single-precision magnitudes a >= 2^19, in
// double precision, on vectors of four doubles.
//
// A band of eight float exponents is a multiple of 2^(8b), so 2/pi may lose its leading
// 8b - 2 fraction bits (their products with a are multiples of 4 quarter turns): a * Hi[b] stays
// below 2^33, its exact error comes from one fma, N = rint(P) by the 1.5 * 2^52 shifter, and
// F = (P - N) + a * Lo[b] + error is the fraction of a quarter turn, r = F * pi/2 (|r| <= pi/4
// plus 2^-20). q = N mod 4 is in bits 0 and 1 of the shifted sum K.
//
// The band is taken from max(a, 2^23), with a non-finite a (an infinity or a NaN, whose lanes
// the callers replace) counted as 2^23, so that every lane reads row 0 to 13 of the 16 rows.
#pragma once

#include <bit>
#include <cstdint>

#include "common/trig_tables.h"
#include "frame/simd.h"

namespace qx {

struct DdReduced_32f {
  F64x4 r;
  I64x4 k;  // the bits of the shifted sum: q = k & 3
};

QX_INLINE DdReduced_32f TwoOverPiDdReduction_32f(F64x4 A) {
  const F64x4 two23 = f64x4(0x1p23);
  const F64x4 finite_a = select(le(A, f64x4(0x1.fffffffffffffp1023)), A, two23);
  const I64x4 band = shr<3>(shr<52>(as_i64(max(finite_a, two23))) - i64x4(1046));
  const auto lane = [](I64x4 v, int i) {
    const __m128i h = i < 2 ? _mm256_castsi256_si128(v.v) : _mm256_extracti128_si256(v.v, 1);
    return (i & 1) ? _mm_extract_epi64(h, 1) : _mm_cvtsi128_si64(h);
  };
  const std::int64_t b0 = lane(band, 0), b1 = lane(band, 1), b2 = lane(band, 2), b3 = lane(band, 3);
  const double* T = TwoOverPiDdTable_32f;
  const F64x4 H = {_mm256_setr_pd(T[b0], T[b1], T[b2], T[b3])};
  const F64x4 L = {_mm256_setr_pd(T[16 + b0], T[16 + b1], T[16 + b2], T[16 + b3])};
  const F64x4 shifter = f64x4(6755399441055744.0);  // 1.5 * 2^52
  const F64x4 P = A * H;
  const F64x4 E1 = fms(A, H, P);
  const F64x4 E2 = fma(A, L, E1);
  const F64x4 K = P + shifter;
  const F64x4 N = K + f64x4(-6755399441055744.0);
  const F64x4 F = (P - N) + E2;
  return {F * f64x4(std::bit_cast<double>(0x3ff921fb54442d18ull)), as_i64(K)};
}

// The low 32 bits of the 64-bit lanes of lo (lanes 0..3) and hi (lanes 4..7).
QX_INLINE I32x8 low_words(I64x4 lo, I64x4 hi) {
  const __m256i pick = _mm256_setr_epi32(0, 2, 4, 6, 1, 3, 5, 7);
  const __m256i a = _mm256_permutevar8x32_epi32(lo.v, pick);
  const __m256i b = _mm256_permutevar8x32_epi32(hi.v, pick);
  return {_mm256_permute2x128_si256(a, b, 0x20)};
}

}  // namespace qx
