// LogVecCore_64f: the vector logarithm step of the double-precision kernels, and its table.
//
// For a positive normal x = 2^(E-1023) m, m in [1, 2): m' = m 2^-10 lies in [2^-10, 2^-9); c is
// the nearest integer to the single-precision reciprocal estimate of m' (512 <= c <= 1024), and
// r = m' c - 1 is exact with |r| < 2^-9 (|c - 1/m'| < 1 and m' < 2^-9). Then
//   ln x = (E - 1023) ln 2 + ln(1024/c) + ln(1 + r)
//        = (E - 1022) ln 2 - ln(c/512) + ln(1 + r),
// and ln(1 + r) ~ r + r^2 Q(r). The table holds, for every c, ln(1024/c) or -ln(c/512) as one
// double (whichever is below ln(2)/2 in magnitude: the switch at c = 724 ~ 512 sqrt 2), and
// -(1022 ln 2 + ln(c/512)) as an exact high part and a low part, so that the biased exponent E
// times ln 2 (cut to 36 bits) plus the high part is exact.
//
// The step reads nothing but x and LogVecTable_64f; its index is in range for every input
// (flagged lanes and the tail fill included), since c is always 512 to 1024.
#pragma once

#include <bit>
#include <cstdint>

#include "frame/simd.h"

namespace qx {

// LogVecTable_64f, 12,360 bytes: pair[c - 512] = (P_hi_c, P_lo_c), 48 zero bytes, and
// value[c - 512] = D_c, for c = 512 to 1024.
struct LogVecTable64f {
  double pair[513][2];
  double zero[6];
  double value[513];
};
static_assert(sizeof(LogVecTable64f) == 12360);
extern const LogVecTable64f LogVecTable_64f;

enum class LogVecLevel : int { A50, A53, A26 };

struct LogVecConstants {
  std::uint64_t mantissa_mask = 0x000fffffffffffffull;
  std::uint64_t mantissa_exponent = 0x3f50000000000000ull;  // 2^-10
  double largest = std::bit_cast<double>(0x7fefffffffffffffull);
  double smallest_normal = std::bit_cast<double>(0x0010000000000000ull);
  double bias_switch = 724;
  double bias_high = 1023;  // c > 724: the table value is ln(1024/c)
  double bias_low = 1022;   // c <= 724: the table value is -ln(c/512)
  double ln2 = std::bit_cast<double>(0x3fe62e42fefa39efull);
  double L_hi = std::bit_cast<double>(0x3fe62e42fefa0000ull);  // ln 2 to 36 bits
  double L_lo = std::bit_cast<double>(0x3d7cf79abc9e0000ull);  // the next 36 bits (cut)
  // ln(1 + r) ~ r + r^2 Q(r), |r| < 2^-9. Q = c1 + c2 r + c3 r^2 + c4 r^3 leaves a relative
  // error of about 2^-66 (A50, A53); Q = c1 + c2 r about 2^-37 (A26).
  double c1 = std::bit_cast<double>(0xbfdffffffffff81full);  // -0.49999999999988803
  double c2 = std::bit_cast<double>(0x3fd55555555543c5ull);  //  0.33333333333308374
  double c3 = std::bit_cast<double>(0xbfd0000148058ee1ull);  // -0.2500003054940248
  double c4 = std::bit_cast<double>(0x3fc9999cacdb4d0aull);  //  0.2000003665949424
  // Exponent field of a double as a double: OR 2^52 into the integer, subtract 2^52.
  std::uint64_t two52_bits = 0x4330000000000000ull;
  double two52 = 0x1p52;
};
inline constexpr LogVecConstants kLogVec{};

namespace logvec {

// m' = the mantissa of x under the exponent of 2^-10.
QX_INLINE F64x4 mantissa(F64x4 x) {
  return as_f64((as_i64(x) & u64x4(kLogVec.mantissa_mask)) | u64x4(kLogVec.mantissa_exponent));
}

// The bits of x shifted right by 52, as a double (the biased exponent, with the sign bit above
// it in negative lanes).
QX_INLINE F64x4 exponent_field(F64x4 x) {
  return as_f64(shr<52>(as_i64(x)) | u64x4(kLogVec.two52_bits)) - f64x4(kLogVec.two52);
}

// g = the processor's single-precision reciprocal estimate of m' (m' rounded to single first).
// It is within 1.5 2^-12 of 1/m', which lies in (512, 1024].
QX_INLINE __m128 reciprocal_estimate_32f(F64x4 mp) { return _mm_rcp_ps(_mm256_cvtpd_ps(mp.v)); }

// The nearest integer to v, ties to even (raising no inexact flag).
QX_INLINE F64x4 nearest_integer(F64x4 v) { return round<kRoundNearest | _MM_FROUND_NO_EXC>(v); }

// The four rows of a lookup as two 64-bit words, two 32-bit rows in each (lane 0 low in w[0]),
// split by a 32-bit move and a shift. Two moves to integer registers instead of storing a
// vector of 64-bit rows and reading the four lanes back through the store buffer: measured
// 0.84-0.96 of the time in the A50 and A26 kernels of Ln, Log10 and Log1p.
struct Rows4 {
  std::uint64_t w[2];
  QX_INLINE std::uint32_t operator[](int i) const {
    return static_cast<std::uint32_t>(w[i >> 1] >> (32 * (i & 1)));
  }
};
QX_INLINE Rows4 rows_of(__m128i rows) {
  return {{static_cast<std::uint64_t>(_mm_cvtsi128_si64(rows)),
           static_cast<std::uint64_t>(_mm_extract_epi64(rows, 1))}};
}

// c = the nearest integer to the estimate g of 1/m' (512 <= c <= 1024, since g is within
// 1.5 2^-12 of 1/m'), and its table row c - 512, from one single-precision addition:
// g + 1.5 2^23 rounds g to the nearest integer (ties to even; the ulp there is 1), as
// g + 1.5 2^52 does in double, and raises the same inexact flag; the bits of the sum are those
// of 1.5 2^23 plus c, and c is the sum less 1.5 2^23 (exact), widened.
struct RoundedIndex {
  F64x4 c;   // the integer, as a double
  Rows4 row;  // c - 512
};
QX_INLINE RoundedIndex rounded_index(__m128 g) {
  const __m128 shifter = _mm_set1_ps(0x1.8p23f);
  const __m128 t = _mm_add_ps(g, shifter);
  const __m128i row = _mm_sub_epi32(_mm_castps_si128(t),
                                    _mm_set1_epi32(std::bit_cast<std::int32_t>(0x1.8p23f) + 512));
  return {{_mm256_cvtps_pd(_mm_sub_ps(t, shifter))}, rows_of(row)};
}

// The four lanes of a 64-bit row vector, for scalar table loads. The vector is stored and its
// lanes read back as integers (with 64-bit rows, four moves out, a 128-bit extract, two moves
// and two extracts, measured 1.07 of the time in Log10 A53). The empty asm keeps the compiler
// from turning the reloads back into extracts.
struct Lanes4 {
  alignas(32) std::int64_t i[4];
  QX_INLINE std::int64_t operator[](int k) const { return i[k]; }
};
QX_INLINE Lanes4 lanes_of(I64x4 v) {
  Lanes4 k;
  _mm256_store_si256(reinterpret_cast<__m256i*>(k.i), v.v);
  asm("" : "+m"(k.i));
  return k;
}

// t[i] for the four lanes, by scalar loads (no gather).
template <class Rows> QX_INLINE F64x4 load_values(const double* t, const Rows& k) {
  const __m128d lo = _mm_loadh_pd(_mm_load_sd(t + k[0]), t + k[1]);
  const __m128d hi = _mm_loadh_pd(_mm_load_sd(t + k[2]), t + k[3]);
  return {_mm256_insertf128_pd(_mm256_castpd128_pd256(lo), hi, 1)};
}

// Pairs p[i] = (first, second) for the four lanes, one 16-byte load each.
template <class Rows>
QX_INLINE void load_pairs(const double (*p)[2], const Rows& k, F64x4& first, F64x4& second) {
  const __m256d p02 = _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_loadu_pd(p[k[0]])),
                                           _mm_loadu_pd(p[k[2]]), 1);
  const __m256d p13 = _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_loadu_pd(p[k[1]])),
                                           _mm_loadu_pd(p[k[3]]), 1);
  first = {_mm256_unpacklo_pd(p02, p13)};
  second = {_mm256_unpackhi_pd(p02, p13)};
}

// Q(r) of the near-full and full levels, in two halves: (c1 + c2 r) + r^2 (c3 + c4 r).
QX_INLINE F64x4 q4(F64x4 r, F64x4 r2) {
  const F64x4 a = fma(f64x4(kLogVec.c2), r, f64x4(kLogVec.c1));
  const F64x4 b = fma(f64x4(kLogVec.c4), r, f64x4(kLogVec.c3));
  return fma(r2, b, a);
}

// k = E - 1023 when c > 724 (the table value is ln(1024/c)), else E - 1022.
QX_INLINE F64x4 unbiased(F64x4 E, F64x4 c) {
  const F64x4 bias = select(gt(c, f64x4(kLogVec.bias_switch)), f64x4(kLogVec.bias_high),
                            f64x4(kLogVec.bias_low));
  return E - bias;
}

}  // namespace logvec

// ln x for the four lanes at one level; exact for positive normal x only (the lane test of the
// kernels flags every other input).
template <LogVecLevel Level> QX_INLINE F64x4 LogVecCore_64f(F64x4 x) {
  using namespace logvec;
  const F64x4 mp = mantissa(x);
  const F64x4 E = exponent_field(x);
  const RoundedIndex ci = rounded_index(reciprocal_estimate_32f(mp));
  const F64x4 c = ci.c;
  // r = m' c - 1, exact: m' c is a multiple of 2^-62 within 2^-9 of 1.
  const F64x4 r = fma(mp, c, f64x4(-1.0));
  const Rows4& row = ci.row;
  const F64x4 r2 = r * r;
  if constexpr (Level == LogVecLevel::A53) {
    // p = r^2 Q(r).
    const F64x4 p = r2 * q4(r, r2);
    F64x4 p_hi, p_lo;
    load_pairs(LogVecTable_64f.pair, row, p_hi, p_lo);
    // H = E L_hi + P_hi, exact: E L_hi has 47 bits, both terms are multiples of 2^-40 and the
    // sum is below 2^10. The pair carries the bias, so E enters unchanged.
    const F64x4 H = E * f64x4(kLogVec.L_hi) + p_hi;
    const F64x4 lo = E * f64x4(kLogVec.L_lo) + p_lo;
    // S = r + H with its rounding error e (|H| >= |r| or H = 0).
    const F64x4 S = r + H;
    const F64x4 e = r - (S - H);
    return S + (p + (lo + e));
  } else {
    F64x4 p;
    if constexpr (Level == LogVecLevel::A50) {
      p = r2 * q4(r, r2);
    } else {
      p = r2 * fma(f64x4(kLogVec.c2), r, f64x4(kLogVec.c1));
    }
    const F64x4 D = load_values(LogVecTable_64f.value, row);
    // y = k ln 2 + ((r + p) + D_c), the product rounded before the addition.
    const F64x4 k = unbiased(E, c);
    return k * f64x4(kLogVec.ln2) + ((r + p) + D);
  }
}

// The lane test of the Ln kernels: everything but the positive normal numbers, that is
// NOT(x <= DBL_MAX) (+inf and NaNs) or x < 2^-1022 (zeros, subnormals, negative numbers, -inf).
QX_INLINE F64x4 LogVecFlag_64f(F64x4 x) {
  return nle(x, f64x4(kLogVec.largest)) | lt(x, f64x4(kLogVec.smallest_normal));
}

}  // namespace qx
