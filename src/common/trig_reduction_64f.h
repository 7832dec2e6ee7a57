// The double-precision Payne-Hanek reduction and the two table steps on SinCosTable_64f,
// on vectors of four doubles.
//
// TwoOverPiReduction_64f(x) -> (j, r_hi, r_lo), x = j * 2pi/512 + r_hi + r_lo (mod 2pi), the
// sign of x carried (-x gives (512 - j) mod 512 and -r): the 53-bit significand times the
// 192-bit row e of TwoOverPiTable_64f, of which bits 64..191 are kept (the dropped partial
// products cost at most a few 2^-128 of a turn; the table's own truncation below 2^-139), read
// as a turn fraction F + lo + lo2 in three exact doubles, j = round(512 F) (ties to even), and
// the rest times 2pi in two parts. |x| <= 2^-20 gives (0, x, 0); a NaN (0, 0, 0) with j unused.
// Every encoding reads inside the table (row 2047 exists), so whole vectors may be passed.
//
// SinCosTableStep_64f(row, r_hi, r_lo) = sin(phi + r) from row (C - c1, c1, S, S tail) of
// angle phi: S + C r_hi with its rounding errors, plus C (sin r - r) to r^5 and S (cos r - 1)
// to r^6 (|r| <= pi/512: the first omitted terms lie below 2^-63), plus the r_lo term. The
// cosine of x is the step on row (j + 128) mod 512. SinCosPairTableStep_64f adds the same terms
// in another order, with ps and pc formed once for both rows of a sine-cosine pair; the two
// differ by one ulp for a few arguments.
#pragma once

#include <bit>
#include <cstdint>

#include "common/trig_tables.h"
#include "frame/simd.h"

namespace qx {

struct Reduced_64f {
  I64x4 j;  // 0..511 in each lane
  F64x4 r_hi, r_lo;
};

namespace trig64_detail {

QX_INLINE I64x4 mul32(I64x4 a, I64x4 b) { return {_mm256_mul_epu32(a.v, b.v)}; }
QX_INLINE I64x4 lo32(I64x4 a) { return a & u64x4(0xffffffffull); }
QX_INLINE I64x4 hi32(I64x4 a) { return shr<32>(a); }

QX_INLINE std::int64_t lane(I64x4 v, int i) {
  const __m128i h = i < 2 ? _mm256_castsi256_si128(v.v) : _mm256_extracti128_si256(v.v, 1);
  return (i & 1) ? _mm_extract_epi64(h, 1) : _mm_cvtsi128_si64(h);
}

// The four lanes' rows of a table of 4 doubles a row, transposed into its four columns.
struct Columns_64f {
  F64x4 c0, c1, c2, c3;
};
QX_INLINE Columns_64f load_rows(const double (*table)[4], I64x4 index) {
  const __m256d a = _mm256_load_pd(table[lane(index, 0)]);
  const __m256d b = _mm256_load_pd(table[lane(index, 1)]);
  const __m256d c = _mm256_load_pd(table[lane(index, 2)]);
  const __m256d d = _mm256_load_pd(table[lane(index, 3)]);
  const __m256d ab_lo = _mm256_unpacklo_pd(a, b);  // a0 b0 a2 b2
  const __m256d ab_hi = _mm256_unpackhi_pd(a, b);  // a1 b1 a3 b3
  const __m256d cd_lo = _mm256_unpacklo_pd(c, d);
  const __m256d cd_hi = _mm256_unpackhi_pd(c, d);
  return {{_mm256_permute2f128_pd(ab_lo, cd_lo, 0x20)}, {_mm256_permute2f128_pd(ab_hi, cd_hi, 0x20)},
          {_mm256_permute2f128_pd(ab_lo, cd_lo, 0x31)}, {_mm256_permute2f128_pd(ab_hi, cd_hi, 0x31)}};
}

struct Reduction64fConstants {
  double shifter43 = 13194139533312.0;                                  // 1.5 * 2^43
  double two_pi_hi = std::bit_cast<double>(0x401921fb54442d18ull);
  double two_pi_lo = std::bit_cast<double>(0x3cb1a62633145c07ull);
  double tiny = std::bit_cast<double>(0x3eb0000000000000ull);          // 2^-20
  // SinCosTableStep_64f: sin r - r = r^3 (s3 + s5 r^2), cos r - 1 = r^2 (-1/2 + c4 r^2 + c6 r^4).
  double s3 = std::bit_cast<double>(0xbfc5555555554448ull);
  double s5 = std::bit_cast<double>(0x3f81110fabb3551cull);
  double c4 = std::bit_cast<double>(0x3fa5555555554ccfull);
  double c6 = std::bit_cast<double>(0xbf56c16ab163b2d7ull);
};
inline constexpr Reduction64fConstants RC{};

}  // namespace trig64_detail

QX_INLINE Reduced_64f TwoOverPiReduction_64f(F64x4 x) {
  using namespace trig64_detail;
  const I64x4 xb = as_i64(x);
  const I64x4 sign = xb & u64x4(0x8000000000000000ull);
  const I64x4 e = shr<52>(xb) & u64x4(0x7ff);
  // m = m1 * 2^32 + m0, the leading bit set whatever e is.
  const I64x4 m1 = (shr<32>(xb) & u64x4(0xfffff)) | u64x4(0x100000);
  const I64x4 m0 = xb;  // the multiplies read the low 32 bits only
  // Row e as six 32-bit limbs w5 (most significant) .. w0: per lane one 16-byte and one 8-byte
  // load, words 0 and 1 transposed in pairs.
  const std::uint64_t* r0 = TwoOverPiTable_64f[lane(e, 0)];
  const std::uint64_t* r1 = TwoOverPiTable_64f[lane(e, 1)];
  const std::uint64_t* r2 = TwoOverPiTable_64f[lane(e, 2)];
  const std::uint64_t* r3 = TwoOverPiTable_64f[lane(e, 3)];
  const auto pair = [](const std::uint64_t* r) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(r)); };
  const __m128i p0 = pair(r0), p1 = pair(r1), p2 = pair(r2), p3 = pair(r3);
  const I64x4 W0 = {_mm256_set_m128i(_mm_unpacklo_epi64(p2, p3), _mm_unpacklo_epi64(p0, p1))};
  const I64x4 W1 = {_mm256_set_m128i(_mm_unpackhi_epi64(p2, p3), _mm_unpackhi_epi64(p0, p1))};
  const I64x4 W2 = {_mm256_set_epi64x(static_cast<long long>(r3[2]), static_cast<long long>(r2[2]),
                                      static_cast<long long>(r1[2]), static_cast<long long>(r0[2]))};
  const I64x4 w5 = hi32(W0), w4 = W0, w3 = hi32(W1), w2 = W1, w1 = hi32(W2), w0 = W2;
  // Bits 64..191 of m * row, carries passed upward; nothing below bit 64 is formed.
  const I64x4 m0w1 = mul32(m0, w1), m0w2 = mul32(m0, w2), m0w3 = mul32(m0, w3);
  const I64x4 m0w4 = mul32(m0, w4);
  const I64x4 A64 = mul32(m1, w1) + lo32(m0w2) + hi32(m0w1) + hi32(mul32(m1, w0));
  const I64x4 A96 = mul32(m1, w2) + hi32(m0w2) + lo32(m0w3) + hi32(A64);
  const I64x4 A128 = mul32(m1, w3) + lo32(m0w4) + hi32(m0w3) + hi32(A96);
  const I64x4 T = lo32(mul32(m0, w5) + mul32(m1, w4));
  const I64x4 H = A128 + shl<32>(hi32(m0w4) + T);
  // F = +-(1 + bits 140..191 * 2^-52), by setting bits.
  const F64x4 F = as_f64(sign | u64x4(0x3ff0000000000000ull) | shr<12>(H));
  // j = round(512 F) mod 512; t_hi = F - j/512 exactly, |t_hi| <= 2^-10.
  const F64x4 Q = F + f64x4(RC.shifter43);
  const I64x4 j = as_i64(Q) & u64x4(0x1ff);
  const F64x4 t_hi = F - (Q - f64x4(RC.shifter43));
  // lo = +-bits 88..139 * 2^-104 and lo2 = +-bits 64..87 * 2^-128, exact.
  const I64x4 lA64 = lo32(A64), lA96 = lo32(A96);
  const I64x4 f_lo = shl<40>(H & u64x4(0xfff)) | shl<8>(lA96) | shr<24>(lA64);
  const F64x4 unit52 = as_f64(sign | u64x4(0x3cb0000000000000ull));
  const F64x4 lo = as_f64(sign | u64x4(0x3cb0000000000000ull) | f_lo) - unit52;
  const F64x4 unit104 = as_f64(sign | u64x4(0x3970000000000000ull));
  const F64x4 lo2 = as_f64(sign | u64x4(0x3970000000000000ull) | shl<28>(lA64 & u64x4(0xffffff))) - unit104;
  // t + tl: the turn fraction left after j/512.
  const F64x4 t = t_hi + lo;
  const F64x4 t_lo = (t_hi - t) + lo;
  const F64x4 tl = lo2 + t_lo;
  // Times 2pi = hi + lo.
  const F64x4 tp_hi = f64x4(RC.two_pi_hi), tp_lo = f64x4(RC.two_pi_lo);
  const F64x4 r_hi = t * tp_hi;
  const F64x4 r_lo = fma(tp_hi, tl, fma(tp_lo, t, fms(t, tp_hi, r_hi)));
  // |x| <= 2^-20: x itself; NaN: 0 (neither compare holds).
  const F64x4 ax = andnot(f64x4(-0.0), x);
  const F64x4 tiny = le(ax, f64x4(RC.tiny));
  const F64x4 big = gt(ax, f64x4(RC.tiny));
  return {j, select(tiny, x, r_hi & big), r_lo & big};
}

// The magnitude form: the reduction of |x|.
QX_INLINE Reduced_64f TwoOverPiReductionMagnitude_64f(F64x4 x) {
  return TwoOverPiReduction_64f(andnot(f64x4(-0.0), x));
}

// The rows of SinCosTable_64f at the lanes' indices (0..511), as columns.
QX_INLINE trig64_detail::Columns_64f SinCosRows_64f(I64x4 index) {
  return trig64_detail::load_rows(SinCosTable_64f, index);
}

QX_INLINE F64x4 SinCosTableStep_64f(const trig64_detail::Columns_64f& row, F64x4 r_hi, F64x4 r_lo) {
  using trig64_detail::RC;
  const F64x4 c0 = row.c0, c1 = row.c1, c2 = row.c2, c3 = row.c3;
  const F64x4 u = fma(c1, r_hi, c2);  // exact product: c1 a power of two
  const F64x4 y_hi = fma(r_hi, c0, u);
  const F64x4 d = fma(r_hi, c1, c2 - u) + fma(c0, r_hi, u - y_hi);
  const F64x4 Cp = c0 + c1;
  const F64x4 r2 = r_hi * r_hi;
  const F64x4 ps = (r2 * fma(f64x4(RC.s5), r2, f64x4(RC.s3))) * r_hi;
  const F64x4 q = fma(ps, Cp, d);
  const F64x4 pc = r2 * fma(fma(f64x4(RC.c6), r2, f64x4(RC.c4)), r2, f64x4(-0.5));
  const F64x4 q2 = fma(pc, c2, q);
  const F64x4 g = fnma(c2, r_hi, Cp);
  const F64x4 h = fma(r_lo, g, c3);
  return (h + q2) + y_hi;
}

// The polynomial parts of SinCosPairTableStep_64f, once per lane.
struct PairPoly_64f {
  F64x4 ps, pc;
};
QX_INLINE PairPoly_64f SinCosPairPoly_64f(F64x4 r_hi) {
  using trig64_detail::RC;
  const F64x4 r2 = r_hi * r_hi;
  const F64x4 ps = (fma(f64x4(RC.s5), r2, f64x4(RC.s3)) * r2) * r_hi;
  const F64x4 pc = r2 * fma(fma(f64x4(RC.c6), r2, f64x4(RC.c4)), r2, f64x4(-0.5));
  return {ps, pc};
}

QX_INLINE F64x4 SinCosPairTableStep_64f(const trig64_detail::Columns_64f& row, F64x4 r_hi,
                                        F64x4 r_lo, PairPoly_64f p) {
  const F64x4 c0 = row.c0, c1 = row.c1, c2 = row.c2, c3 = row.c3;
  const F64x4 C = c0 + c1;
  const F64x4 g = fnma(c2, r_hi, C);
  const F64x4 h = fma(g, r_lo, c3);
  const F64x4 hh = fma(p.ps, C, h);
  const F64x4 u = fma(c1, r_hi, c2);
  const F64x4 y_hi = fma(r_hi, c0, u);
  const F64x4 e2 = fma(r_hi, c0, u - y_hi);
  const F64x4 e1 = fma(r_hi, c1, c2 - u);
  const F64x4 q = fma(p.pc, c2, e2 + hh);
  return y_hi + (e1 + q);
}

// The row a quarter turn on: (j + 128) mod 512.
QX_INLINE I64x4 quarter_turn_on(I64x4 j) { return (j + u64x4(128)) & u64x4(0x1ff); }

}  // namespace qx
