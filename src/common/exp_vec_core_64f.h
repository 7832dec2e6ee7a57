// The vector double exponential of the full-accuracy kernel, shared with later subsystems.
//
// ExpVecCore_64f maps each lane x to e^x, without a branch: n = round(x * 64/ln 2) = 64k + j
// from one fused shift, r = x - n ln2/64 in two fused steps, q(r) ~ e^r - 1 of degree 5, then
// y = hi_j + (hi_j q + lo_j) from ExpHiLoTable_64f and k added to the exponent field of y.
// Valid for |x| < 708.39599609375: there k stays in -1022..1022 and y in [1, 2) at k = -1022,
// so the result is a normal number. Error about 0.52 ulp (polynomial 2^-59.3 relative; the
// table's lo carries 2^(j/64) to about 2^-106; the final sum rounds once).
#pragma once

#include <immintrin.h>

#include <bit>
#include <cstdint>

#include "common/exp_core_64f.h"
#include "frame/simd.h"

namespace qx {

namespace exp_detail {

// Four 16-byte table rows at the byte offsets of `offset` (lane i gives row i), returned as
// the vector of their first halves and the vector of their second halves. One 16-byte load per
// lane; no gather.
QX_INLINE void load_rows_16(const void* table, I64x4 offset, F64x4& first, F64x4& second) {
  const char* base = static_cast<const char*>(table);
  const __m128i o01 = _mm256_castsi256_si128(offset.v);
  const __m128i o23 = _mm256_extracti128_si256(offset.v, 1);
  const __m128d r0 = _mm_loadu_pd(reinterpret_cast<const double*>(base + _mm_cvtsi128_si64(o01)));
  const __m128d r1 = _mm_loadu_pd(reinterpret_cast<const double*>(base + _mm_extract_epi64(o01, 1)));
  const __m128d r2 = _mm_loadu_pd(reinterpret_cast<const double*>(base + _mm_cvtsi128_si64(o23)));
  const __m128d r3 = _mm_loadu_pd(reinterpret_cast<const double*>(base + _mm_extract_epi64(o23, 1)));
  const __m256d r02 = _mm256_insertf128_pd(_mm256_castpd128_pd256(r0), r2, 1);
  const __m256d r13 = _mm256_insertf128_pd(_mm256_castpd128_pd256(r1), r3, 1);
  first = {_mm256_unpacklo_pd(r02, r13)};
  second = {_mm256_unpackhi_pd(r02, r13)};
}

// Four 8-byte table entries at the byte offsets of `offset`. One 8-byte load per lane.
QX_INLINE F64x4 load_entries_8(const void* table, I64x4 offset) {
  const char* base = static_cast<const char*>(table);
  const __m128i o01 = _mm256_castsi256_si128(offset.v);
  const __m128i o23 = _mm256_extracti128_si256(offset.v, 1);
  const __m128d e01 = _mm_loadh_pd(_mm_load_sd(reinterpret_cast<const double*>(base + _mm_cvtsi128_si64(o01))),
                                   reinterpret_cast<const double*>(base + _mm_extract_epi64(o01, 1)));
  const __m128d e23 = _mm_loadh_pd(_mm_load_sd(reinterpret_cast<const double*>(base + _mm_cvtsi128_si64(o23))),
                                   reinterpret_cast<const double*>(base + _mm_extract_epi64(o23, 1)));
  return {_mm256_insertf128_pd(_mm256_castpd128_pd256(e01), e23, 1)};
}

constexpr double f64_bits(std::uint64_t b) { return std::bit_cast<double>(b); }

struct ExpVecConstants {
  double inv_ln2_by_64 = f64_bits(0x40571547652b82feull);  // 64/ln 2
  double shifter = f64_bits(0x4338000000000000ull);        // 1.5 * 2^52
  // ln 2/64 = hi + lo; hi has 36 significant bits.
  double ln2_by_64_hi = f64_bits(0x3f862e42fefa0000ull);
  double ln2_by_64_lo = f64_bits(0x3d1cf79abc9e3b3aull);
  double index_shifter = f64_bits(0x42f8000000000000ull);  // 1.5 * 2^48: n + it holds 16n
  // 1 + r + r^2 (d2 + d3 r + d4 r^2 + d5 r^3) = e^r (1 + e), |e| < 2^-59.3 for
  // |r| <= ln2/128.
  double d2 = f64_bits(0x3fdfffffffffdb3bull);
  double d3 = f64_bits(0x3fc555555555653eull);
  double d4 = f64_bits(0x3fa555573f218b93ull);
  double d5 = f64_bits(0x3f8111112d9f549bull);
};
inline constexpr ExpVecConstants kExpVec{};

}  // namespace exp_detail

QX_INLINE F64x4 ExpVecCore_64f(F64x4 x) {
  using namespace exp_detail;
  const ExpVecConstants& c = kExpVec;
  // n = round(x * 64/ln 2), ties to even, from one fused multiply-add with the shifter.
  const F64x4 s = fma(x, f64x4(c.inv_ln2_by_64), f64x4(c.shifter));
  const F64x4 n = s - f64x4(c.shifter);
  // r = x - n ln2/64, two fused steps.
  F64x4 r = fnma(n, f64x4(c.ln2_by_64_hi), x);
  r = fnma(n, f64x4(c.ln2_by_64_lo), r);
  // q = r + r^2 P(r) ~ e^r - 1.
  F64x4 p = fma(f64x4(c.d5), r, f64x4(c.d4));
  p = fma(p, r, f64x4(c.d3));
  p = fma(p, r, f64x4(c.d2));
  const F64x4 r2 = r * r;
  const F64x4 q = fma(r2, p, r);
  // t = n + 1.5 * 2^48 has ulp 2^-4, so its pattern holds 16n: the low 10 bits are the byte
  // offset 16 (n mod 64) of row j, bits 10.. are floor(n/64), moved into the exponent field.
  // The mask 0x3f0 leaves those offsets alone and keeps a lane whose n is NaN or too large for
  // the pattern (a lane the kernel replaces) on a whole row inside the table.
  const I64x4 tb = as_i64(n + f64x4(c.index_shifter));
  const I64x4 offset = tb & i64x4(0x3f0);
  const I64x4 scale = shl<42>(tb) & u64x4(0xfff0000000000000ull);
  // 2^(j/64) e^r = hi + (hi q + lo), the inner step fused.
  F64x4 hi, lo;
  load_rows_16(ExpHiLoTable_64f, offset, hi, lo);
  const F64x4 y = hi + fma(hi, q, lo);
  // Multiply by 2^floor(n/64) through the exponent field.
  return as_f64(as_i64(y) + scale);
}

}  // namespace qx
