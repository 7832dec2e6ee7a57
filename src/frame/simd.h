// A thin typed layer over the AVX2/FMA intrinsics, so that kernels read like formulas.
//
// F32x8 and F64x4 are 8 floats and 4 doubles; I32x8 and I64x4 their integer twins. A mask is a
// vector of the same type whose active lanes are all ones (the compares return such masks).
// Every function is one instruction, or a short fixed sequence, and is inlined; none contracts
// or reorders arithmetic: an FMA is written as fma(), a product and a sum as two operations.
#pragma once

#include <immintrin.h>

#include <bit>
#include <cstdint>

namespace qx {

struct F32x8 { __m256 v; };
struct F64x4 { __m256d v; };
struct I32x8 { __m256i v; };
struct I64x4 { __m256i v; };

#define QX_INLINE [[gnu::always_inline]] inline

// ---- scalars by bit pattern -----------------------------------------------------------------
constexpr float f32_from_bits(std::uint32_t b) { return std::bit_cast<float>(b); }
constexpr double f64_from_bits(std::uint64_t b) { return std::bit_cast<double>(b); }

// ---- construction -----------------------------------------------------------------------
QX_INLINE F32x8 f32x8(float a) { return {_mm256_set1_ps(a)}; }
QX_INLINE F64x4 f64x4(double a) { return {_mm256_set1_pd(a)}; }
QX_INLINE I32x8 i32x8(std::int32_t a) { return {_mm256_set1_epi32(a)}; }
QX_INLINE I32x8 u32x8(std::uint32_t a) { return {_mm256_set1_epi32(static_cast<std::int32_t>(a))}; }
QX_INLINE I64x4 i64x4(std::int64_t a) { return {_mm256_set1_epi64x(a)}; }
QX_INLINE I64x4 u64x4(std::uint64_t a) { return {_mm256_set1_epi64x(static_cast<std::int64_t>(a))}; }
// A float or double given by its bit pattern.
QX_INLINE F32x8 f32x8_bits(std::uint32_t b) { return {_mm256_castsi256_ps(u32x8(b).v)}; }
QX_INLINE F64x4 f64x4_bits(std::uint64_t b) { return {_mm256_castsi256_pd(u64x4(b).v)}; }

// ---- bit casts ----------------------------------------------------------------------------
QX_INLINE I32x8 as_i32(F32x8 a) { return {_mm256_castps_si256(a.v)}; }
QX_INLINE F32x8 as_f32(I32x8 a) { return {_mm256_castsi256_ps(a.v)}; }
QX_INLINE I64x4 as_i64(F64x4 a) { return {_mm256_castpd_si256(a.v)}; }
QX_INLINE F64x4 as_f64(I64x4 a) { return {_mm256_castsi256_pd(a.v)}; }
QX_INLINE I64x4 as_i64(I32x8 a) { return {a.v}; }
QX_INLINE I32x8 as_i32(I64x4 a) { return {a.v}; }
QX_INLINE F64x4 as_f64(F32x8 a) { return {_mm256_castps_pd(a.v)}; }
QX_INLINE F32x8 as_f32(F64x4 a) { return {_mm256_castpd_ps(a.v)}; }

// ---- memory -------------------------------------------------------------------------------
QX_INLINE F32x8 load(const float* p) { return {_mm256_loadu_ps(p)}; }
QX_INLINE F64x4 load(const double* p) { return {_mm256_loadu_pd(p)}; }
QX_INLINE void store(float* p, F32x8 a) { _mm256_storeu_ps(p, a.v); }
QX_INLINE void store(double* p, F64x4 a) { _mm256_storeu_pd(p, a.v); }
// Masked load: inactive lanes (sign bit of the mask lane clear) are not read, cannot fault and
// read as zero.
QX_INLINE F32x8 maskload(const float* p, I32x8 m) { return {_mm256_maskload_ps(p, m.v)}; }
QX_INLINE F64x4 maskload(const double* p, I64x4 m) { return {_mm256_maskload_pd(p, m.v)}; }
QX_INLINE void maskstore(float* p, I32x8 m, F32x8 a) { _mm256_maskstore_ps(p, m.v, a.v); }
QX_INLINE void maskstore(double* p, I64x4 m, F64x4 a) { _mm256_maskstore_pd(p, m.v, a.v); }
QX_INLINE I32x8 load_i32(const void* p) { return {_mm256_loadu_si256(static_cast<const __m256i*>(p))}; }
QX_INLINE I64x4 load_i64(const void* p) { return {_mm256_loadu_si256(static_cast<const __m256i*>(p))}; }

// ---- floating-point arithmetic -------------------------------------------------------------
QX_INLINE F32x8 operator+(F32x8 a, F32x8 b) { return {_mm256_add_ps(a.v, b.v)}; }
QX_INLINE F32x8 operator-(F32x8 a, F32x8 b) { return {_mm256_sub_ps(a.v, b.v)}; }
QX_INLINE F32x8 operator*(F32x8 a, F32x8 b) { return {_mm256_mul_ps(a.v, b.v)}; }
QX_INLINE F32x8 operator/(F32x8 a, F32x8 b) { return {_mm256_div_ps(a.v, b.v)}; }
QX_INLINE F64x4 operator+(F64x4 a, F64x4 b) { return {_mm256_add_pd(a.v, b.v)}; }
QX_INLINE F64x4 operator-(F64x4 a, F64x4 b) { return {_mm256_sub_pd(a.v, b.v)}; }
QX_INLINE F64x4 operator*(F64x4 a, F64x4 b) { return {_mm256_mul_pd(a.v, b.v)}; }
QX_INLINE F64x4 operator/(F64x4 a, F64x4 b) { return {_mm256_div_pd(a.v, b.v)}; }

// a*b + c, a*b - c, -(a*b) + c, -(a*b) - c, each rounded once.
QX_INLINE F32x8 fma(F32x8 a, F32x8 b, F32x8 c) { return {_mm256_fmadd_ps(a.v, b.v, c.v)}; }
QX_INLINE F32x8 fms(F32x8 a, F32x8 b, F32x8 c) { return {_mm256_fmsub_ps(a.v, b.v, c.v)}; }
QX_INLINE F32x8 fnma(F32x8 a, F32x8 b, F32x8 c) { return {_mm256_fnmadd_ps(a.v, b.v, c.v)}; }
QX_INLINE F32x8 fnms(F32x8 a, F32x8 b, F32x8 c) { return {_mm256_fnmsub_ps(a.v, b.v, c.v)}; }
QX_INLINE F64x4 fma(F64x4 a, F64x4 b, F64x4 c) { return {_mm256_fmadd_pd(a.v, b.v, c.v)}; }
QX_INLINE F64x4 fms(F64x4 a, F64x4 b, F64x4 c) { return {_mm256_fmsub_pd(a.v, b.v, c.v)}; }
QX_INLINE F64x4 fnma(F64x4 a, F64x4 b, F64x4 c) { return {_mm256_fnmadd_pd(a.v, b.v, c.v)}; }
QX_INLINE F64x4 fnms(F64x4 a, F64x4 b, F64x4 c) { return {_mm256_fnmsub_pd(a.v, b.v, c.v)}; }

QX_INLINE F32x8 min(F32x8 a, F32x8 b) { return {_mm256_min_ps(a.v, b.v)}; }
QX_INLINE F32x8 max(F32x8 a, F32x8 b) { return {_mm256_max_ps(a.v, b.v)}; }
QX_INLINE F64x4 min(F64x4 a, F64x4 b) { return {_mm256_min_pd(a.v, b.v)}; }
QX_INLINE F64x4 max(F64x4 a, F64x4 b) { return {_mm256_max_pd(a.v, b.v)}; }
QX_INLINE F32x8 sqrt(F32x8 a) { return {_mm256_sqrt_ps(a.v)}; }
QX_INLINE F64x4 sqrt(F64x4 a) { return {_mm256_sqrt_pd(a.v)}; }
// The processor's estimates: relative error at most 1.5 * 2^-12; they differ between models.
QX_INLINE F32x8 rcp_estimate(F32x8 a) { return {_mm256_rcp_ps(a.v)}; }
QX_INLINE F32x8 rsqrt_estimate(F32x8 a) { return {_mm256_rsqrt_ps(a.v)}; }

// Round to an integral value. The fixed directions raise PE when inexact; nearbyint rounds in
// the current mode and raises nothing.
template <int Mode> QX_INLINE F32x8 round(F32x8 a) { return {_mm256_round_ps(a.v, Mode)}; }
template <int Mode> QX_INLINE F64x4 round(F64x4 a) { return {_mm256_round_pd(a.v, Mode)}; }
inline constexpr int kRoundNearest = _MM_FROUND_TO_NEAREST_INT;
inline constexpr int kRoundDown = _MM_FROUND_TO_NEG_INF;
inline constexpr int kRoundUp = _MM_FROUND_TO_POS_INF;
inline constexpr int kRoundTowardZero = _MM_FROUND_TO_ZERO;
inline constexpr int kRoundCurrent = _MM_FROUND_CUR_DIRECTION;
inline constexpr int kRoundCurrentQuiet = _MM_FROUND_CUR_DIRECTION | _MM_FROUND_NO_EXC;

// ---- bitwise ----------------------------------------------------------------------------
QX_INLINE F32x8 operator&(F32x8 a, F32x8 b) { return {_mm256_and_ps(a.v, b.v)}; }
QX_INLINE F32x8 operator|(F32x8 a, F32x8 b) { return {_mm256_or_ps(a.v, b.v)}; }
QX_INLINE F32x8 operator^(F32x8 a, F32x8 b) { return {_mm256_xor_ps(a.v, b.v)}; }
QX_INLINE F64x4 operator&(F64x4 a, F64x4 b) { return {_mm256_and_pd(a.v, b.v)}; }
QX_INLINE F64x4 operator|(F64x4 a, F64x4 b) { return {_mm256_or_pd(a.v, b.v)}; }
QX_INLINE F64x4 operator^(F64x4 a, F64x4 b) { return {_mm256_xor_pd(a.v, b.v)}; }
// andnot(a, b) = ~a & b
QX_INLINE F32x8 andnot(F32x8 a, F32x8 b) { return {_mm256_andnot_ps(a.v, b.v)}; }
QX_INLINE F64x4 andnot(F64x4 a, F64x4 b) { return {_mm256_andnot_pd(a.v, b.v)}; }

QX_INLINE I32x8 operator&(I32x8 a, I32x8 b) { return {_mm256_and_si256(a.v, b.v)}; }
QX_INLINE I32x8 operator|(I32x8 a, I32x8 b) { return {_mm256_or_si256(a.v, b.v)}; }
QX_INLINE I32x8 operator^(I32x8 a, I32x8 b) { return {_mm256_xor_si256(a.v, b.v)}; }
QX_INLINE I64x4 operator&(I64x4 a, I64x4 b) { return {_mm256_and_si256(a.v, b.v)}; }
QX_INLINE I64x4 operator|(I64x4 a, I64x4 b) { return {_mm256_or_si256(a.v, b.v)}; }
QX_INLINE I64x4 operator^(I64x4 a, I64x4 b) { return {_mm256_xor_si256(a.v, b.v)}; }
QX_INLINE I32x8 andnot(I32x8 a, I32x8 b) { return {_mm256_andnot_si256(a.v, b.v)}; }
QX_INLINE I64x4 andnot(I64x4 a, I64x4 b) { return {_mm256_andnot_si256(a.v, b.v)}; }

// ---- integer arithmetic (wrapping) ---------------------------------------------------------
QX_INLINE I32x8 operator+(I32x8 a, I32x8 b) { return {_mm256_add_epi32(a.v, b.v)}; }
QX_INLINE I32x8 operator-(I32x8 a, I32x8 b) { return {_mm256_sub_epi32(a.v, b.v)}; }
QX_INLINE I64x4 operator+(I64x4 a, I64x4 b) { return {_mm256_add_epi64(a.v, b.v)}; }
QX_INLINE I64x4 operator-(I64x4 a, I64x4 b) { return {_mm256_sub_epi64(a.v, b.v)}; }
template <int N> QX_INLINE I32x8 shl(I32x8 a) { return {_mm256_slli_epi32(a.v, N)}; }
template <int N> QX_INLINE I32x8 shr(I32x8 a) { return {_mm256_srli_epi32(a.v, N)}; }  // logical
template <int N> QX_INLINE I32x8 sar(I32x8 a) { return {_mm256_srai_epi32(a.v, N)}; }  // arithmetic
template <int N> QX_INLINE I64x4 shl(I64x4 a) { return {_mm256_slli_epi64(a.v, N)}; }
template <int N> QX_INLINE I64x4 shr(I64x4 a) { return {_mm256_srli_epi64(a.v, N)}; }

// ---- compares: all-ones lanes where true ----------------------------------------------------
// Ordered, quiet compares (false when either operand is NaN), except ne and unord.
QX_INLINE F32x8 eq(F32x8 a, F32x8 b) { return {_mm256_cmp_ps(a.v, b.v, _CMP_EQ_OQ)}; }
QX_INLINE F32x8 ne(F32x8 a, F32x8 b) { return {_mm256_cmp_ps(a.v, b.v, _CMP_NEQ_UQ)}; }
QX_INLINE F32x8 lt(F32x8 a, F32x8 b) { return {_mm256_cmp_ps(a.v, b.v, _CMP_LT_OQ)}; }
QX_INLINE F32x8 le(F32x8 a, F32x8 b) { return {_mm256_cmp_ps(a.v, b.v, _CMP_LE_OQ)}; }
QX_INLINE F32x8 gt(F32x8 a, F32x8 b) { return {_mm256_cmp_ps(a.v, b.v, _CMP_GT_OQ)}; }
QX_INLINE F32x8 ge(F32x8 a, F32x8 b) { return {_mm256_cmp_ps(a.v, b.v, _CMP_GE_OQ)}; }
QX_INLINE F32x8 unord(F32x8 a, F32x8 b) { return {_mm256_cmp_ps(a.v, b.v, _CMP_UNORD_Q)}; }
// not(a <= b), true also when unordered
QX_INLINE F32x8 nle(F32x8 a, F32x8 b) { return {_mm256_cmp_ps(a.v, b.v, _CMP_NLE_UQ)}; }
QX_INLINE F64x4 eq(F64x4 a, F64x4 b) { return {_mm256_cmp_pd(a.v, b.v, _CMP_EQ_OQ)}; }
QX_INLINE F64x4 ne(F64x4 a, F64x4 b) { return {_mm256_cmp_pd(a.v, b.v, _CMP_NEQ_UQ)}; }
QX_INLINE F64x4 lt(F64x4 a, F64x4 b) { return {_mm256_cmp_pd(a.v, b.v, _CMP_LT_OQ)}; }
QX_INLINE F64x4 le(F64x4 a, F64x4 b) { return {_mm256_cmp_pd(a.v, b.v, _CMP_LE_OQ)}; }
QX_INLINE F64x4 gt(F64x4 a, F64x4 b) { return {_mm256_cmp_pd(a.v, b.v, _CMP_GT_OQ)}; }
QX_INLINE F64x4 ge(F64x4 a, F64x4 b) { return {_mm256_cmp_pd(a.v, b.v, _CMP_GE_OQ)}; }
QX_INLINE F64x4 unord(F64x4 a, F64x4 b) { return {_mm256_cmp_pd(a.v, b.v, _CMP_UNORD_Q)}; }
QX_INLINE F64x4 nle(F64x4 a, F64x4 b) { return {_mm256_cmp_pd(a.v, b.v, _CMP_NLE_UQ)}; }

QX_INLINE I32x8 eq(I32x8 a, I32x8 b) { return {_mm256_cmpeq_epi32(a.v, b.v)}; }
QX_INLINE I32x8 gt(I32x8 a, I32x8 b) { return {_mm256_cmpgt_epi32(a.v, b.v)}; }  // signed
QX_INLINE I64x4 eq(I64x4 a, I64x4 b) { return {_mm256_cmpeq_epi64(a.v, b.v)}; }
QX_INLINE I64x4 gt(I64x4 a, I64x4 b) { return {_mm256_cmpgt_epi64(a.v, b.v)}; }  // signed

// ---- selection and lane masks -------------------------------------------------------------
// select(m, a, b): a where the mask lane's sign bit is set, else b.
QX_INLINE F32x8 select(F32x8 m, F32x8 a, F32x8 b) { return {_mm256_blendv_ps(b.v, a.v, m.v)}; }
QX_INLINE F64x4 select(F64x4 m, F64x4 a, F64x4 b) { return {_mm256_blendv_pd(b.v, a.v, m.v)}; }
QX_INLINE F32x8 select(I32x8 m, F32x8 a, F32x8 b) { return select(as_f32(m), a, b); }
QX_INLINE F64x4 select(I64x4 m, F64x4 a, F64x4 b) { return select(as_f64(m), a, b); }
QX_INLINE I32x8 select(I32x8 m, I32x8 a, I32x8 b) {
  return {_mm256_blendv_epi8(b.v, a.v, m.v)};  // whole-lane masks only
}
QX_INLINE I64x4 select(I64x4 m, I64x4 a, I64x4 b) { return {_mm256_blendv_epi8(b.v, a.v, m.v)}; }

// One bit per lane, bit j for lane j, from the lanes' sign bits.
QX_INLINE unsigned bits_of(F32x8 m) { return static_cast<unsigned>(_mm256_movemask_ps(m.v)); }
QX_INLINE unsigned bits_of(F64x4 m) { return static_cast<unsigned>(_mm256_movemask_pd(m.v)); }
QX_INLINE unsigned bits_of(I32x8 m) { return bits_of(as_f32(m)); }
QX_INLINE unsigned bits_of(I64x4 m) { return bits_of(as_f64(m)); }

// ---- conversions ----------------------------------------------------------------------------
QX_INLINE F64x4 to_f64_lo(F32x8 a) { return {_mm256_cvtps_pd(_mm256_castps256_ps128(a.v))}; }
QX_INLINE F64x4 to_f64_hi(F32x8 a) { return {_mm256_cvtps_pd(_mm256_extractf128_ps(a.v, 1))}; }
// Two vectors of 4 doubles rounded (current mode) to one vector of 8 floats, lo then hi.
QX_INLINE F32x8 to_f32(F64x4 lo, F64x4 hi) {
  return {_mm256_set_m128(_mm256_cvtpd_ps(hi.v), _mm256_cvtpd_ps(lo.v))};
}
// Float to int32 (current rounding mode) and back.
QX_INLINE I32x8 to_i32(F32x8 a) { return {_mm256_cvtps_epi32(a.v)}; }
QX_INLINE F32x8 to_f32(I32x8 a) { return {_mm256_cvtepi32_ps(a.v)}; }

// ---- complex elements: interleaved (re, im) pairs as a vector of real and one of imaginary parts
struct C32x8 { F32x8 re, im; };  // 8 Complex32fc
struct C64x4 { F64x4 re, im; };  // 4 Complex64fc

// 8 Complex32fc from p (16 floats): [r0 i0 r1 i1 ...] into re = [r0 .. r7], im = [i0 .. i7].
QX_INLINE C32x8 load_parts(const float* p) {
  const __m256 a = _mm256_loadu_ps(p), b = _mm256_loadu_ps(p + 8);
  // Per 128-bit half: re = a0 a2 b0 b2, im = a1 a3 b1 b3; then the 64-bit quarters reordered.
  const __m256 re = _mm256_shuffle_ps(a, b, 0x88), im = _mm256_shuffle_ps(a, b, 0xdd);
  return {{_mm256_castpd_ps(_mm256_permute4x64_pd(_mm256_castps_pd(re), 0xd8))},
          {_mm256_castpd_ps(_mm256_permute4x64_pd(_mm256_castps_pd(im), 0xd8))}};
}
// 4 Complex64fc from p (8 doubles).
QX_INLINE C64x4 load_parts(const double* p) {
  const __m256d a = _mm256_loadu_pd(p), b = _mm256_loadu_pd(p + 4);
  return {{_mm256_permute4x64_pd(_mm256_unpacklo_pd(a, b), 0xd8)},
          {_mm256_permute4x64_pd(_mm256_unpackhi_pd(a, b), 0xd8)}};
}
// The inverse: re and im interleaved into 8 Complex32fc (4 Complex64fc) at p.
QX_INLINE void store_parts(float* p, C32x8 z) {
  const __m256 lo = _mm256_unpacklo_ps(z.re.v, z.im.v), hi = _mm256_unpackhi_ps(z.re.v, z.im.v);
  _mm256_storeu_ps(p, _mm256_permute2f128_ps(lo, hi, 0x20));
  _mm256_storeu_ps(p + 8, _mm256_permute2f128_ps(lo, hi, 0x31));
}
QX_INLINE void store_parts(double* p, C64x4 z) {
  const __m256d lo = _mm256_unpacklo_pd(z.re.v, z.im.v), hi = _mm256_unpackhi_pd(z.re.v, z.im.v);
  _mm256_storeu_pd(p, _mm256_permute2f128_pd(lo, hi, 0x20));
  _mm256_storeu_pd(p + 4, _mm256_permute2f128_pd(lo, hi, 0x31));
}

}  // namespace qx
