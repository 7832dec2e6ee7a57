// The vector steps of the double power on four lanes, shared by Pow 64f and the Powx 64f general
// paths (a constant exponent is passed as y in every lane). Every operation is one double
// operation rounded to nearest unless it is written fma or fms (one rounding); table rows are
// fetched lane by lane with scalar loads (no gather), pairs with one 16-byte load.
//
// Full accuracy (PowVecCore_64f): log2 x as a pair from the 1025-row reciprocal table
// (C/(1 + j/1024), 23 bits) with an exact reciprocal product and a degree-5 correction
// polynomial; the product with y from split factors; 2^(y log2 x) from 2^(j/128) pairs and a
// degree-5 polynomial. Half accuracy: ln x from the reciprocal estimate rounded to an integer
// c = 512..1024 and the values of the double logarithm table, a degree-4 polynomial, one
// product with y, and 2^(j/2048) with one linear term.
#pragma once

#include <bit>
#include <cstdint>

#include "common/log_vec_core_64f.h"
#include "frame/simd.h"
#include "pow/pow_tables.h"

namespace qx::pow_lane {

inline std::uint64_t bits(double d) { return std::bit_cast<std::uint64_t>(d); }
inline double from_bits(std::uint64_t b) { return std::bit_cast<double>(b); }

constexpr double kShift45 = 52776558133248.0;  // 1.5 * 2^45

// The bits of four doubles as eight 32-bit words (the upper word of lane i is word 2i + 1).
QX_INLINE I32x8 words(F64x4 v) { return {_mm256_castpd_si256(v.v)}; }

// A 64-bit lane mask from the condition held in the upper 32-bit half of each lane.
QX_INLINE F64x4 high_mask(I32x8 m) { return {_mm256_castsi256_pd(_mm256_shuffle_epi32(m.v, _MM_SHUFFLE(3, 3, 1, 1)))}; }

// The upper 32-bit halves of the four lanes (signed) as doubles.
QX_INLINE F64x4 high_to_double(I32x8 v) {
  const __m256i odd = _mm256_permutevar8x32_epi32(v.v, _mm256_setr_epi32(1, 3, 5, 7, 1, 3, 5, 7));
  return {_mm256_cvtepi32_pd(_mm256_castsi256_si128(odd))};
}

// x is not a positive normal finite number (+-0, subnormals, negatives, infinities, NaNs):
// hi32(x) + 0x00100000 < 0x00200000 as signed integers.
QX_INLINE I32x8 base_flag(F64x4 x) { return gt(i32x8(0x00200000), words(x) + i32x8(0x00100000)); }
// |y| >= 2^1017, +-inf or NaN: the biased exponent of y is 2040 or more.
QX_INLINE I32x8 exponent_flag(F64x4 y) { return eq(words(y) & i32x8(0x7f800000), i32x8(0x7f800000)); }
// hi32(|v|) > limit as signed integers.
QX_INLINE I32x8 result_flag(F64x4 v, std::int32_t limit) {
  return gt(words(v) & i32x8(0x7fffffff), i32x8(limit));
}

// log2 x as hi + lo for positive normal x (other lanes give values that the lane test drops).
struct Log2Pair {
  F64x4 hi, lo;
};
QX_INLINE Log2Pair log2_pair(F64x4 x) {
  const PowVecTable64f& T = PowVecTable_64f;
  const F64x4 C = f64x4(1.4426949024200439);
  const F64x4 a0 = f64x4(9.5979350332335112e-08), a1 = f64x4(-0.3465736568077919), a2 = f64x4(0.16015105075297303),
              a3 = f64x4(-0.083256194960726712), a4 = f64x4(0.046167041872023737), a5 = f64x4(-0.026667131649815552);
  const I64x4 xb = as_i64(x);
  const F64x4 m = as_f64((xb & u64x4(0x000fffffffffffffull)) | u64x4(0x3ff0000000000000ull));
  // j = ((hi32(x) AND 0x000ffe00) + 0x200) >> 10: the top eleven mantissa bits rounded to ten.
  const logvec::Lanes4 j = logvec::lanes_of(shr<42>((xb & u64x4(0x000ffe0000000000ull)) + u64x4(0x0000020000000000ull)));
  const F64x4 c = logvec::load_values(T.t0, j);
  F64x4 lhi, llo;
  logvec::load_pairs(T.t1, j, lhi, llo);
  // k = (hi32(x) - 0x3fe7fe00) >> 20 (arithmetic): the exponent, plus 1 from row 512 up.
  const F64x4 k = high_to_double(sar<20>(words(x) - u32x8(0x3fe7fe00u)));
  const F64x4 mh = m & f64x4_bits(0x3ffffffff8000000ull);
  const F64x4 ml = m - mh;
  const F64x4 P = c * m;
  const F64x4 e = fma(c, ml, fms(c, mh, P));
  const F64x4 t = P - C;
  const F64x4 S = lhi + k;
  const F64x4 H = t + S;
  const F64x4 Hlo = t + (S - H);
  const F64x4 H2 = H + e;
  const F64x4 H2lo = (H - H2) + e;
  const F64x4 lo = llo + (H2lo + Hlo);
  const F64x4 u = t + e;
  const F64x4 q = fma(fma(fma(fma(fma(a5, u, a4), u, a3), u, a2), u, a1), u, a0);
  const F64x4 Lo = fma(q, u, lo);
  const F64x4 A = Lo + H2;
  return {A, Lo - (A - H2)};
}

// y log2 x reduced for 2^(j/128): Phi = y.hi A.hi (exact), Z = Phi + 1.5 2^45 whose low 32 bits
// are N = 128 Phi rounded to nearest, and r, the rest of y log2 x - N/128, as one double.
struct Product {
  F64x4 phi, z, r;
};
QX_INLINE Product product(Log2Pair A, F64x4 y) {
  const F64x4 mask = f64x4_bits(0xfffffffff8000000ull);
  const F64x4 Ah = A.hi & mask;
  const F64x4 Al = A.hi - Ah;
  const F64x4 yh = y & mask;
  const F64x4 yl = y - yh;
  const F64x4 Phi = yh * Ah;
  const F64x4 cross = fma(yl, Ah, fma(yh, Al, yl * Al));
  const F64x4 Z = Phi + f64x4(kShift45);
  return {Phi, Z, (Phi - (Z - f64x4(kShift45))) + (y * A.lo + cross)};
}

// The full-accuracy step: x^y on the lanes that pass the lane test with the result limit
// `Limit` on hi32(|Phi|) (0x408f3ffe for Pow, |Phi| < 999.99951171875; 0x408feffe for Powx,
// |Phi| < 1021.99951171875); flag receives all ones on the lanes it cannot serve.
template <std::int32_t Limit> QX_INLINE F64x4 full(F64x4 x, F64x4 y, F64x4& flag) {
  const F64x4 e1 = f64x4(0.69314718055994529), e2 = f64x4(0.24022650695910069), e3 = f64x4(0.055504108664821576),
              e4 = f64x4(0.0096181291076284769), e5 = f64x4(0.0013333558146428443);
  const Product p = product(log2_pair(x), y);
  const F64x4 r = p.r;
  const I64x4 zb = as_i64(p.z);
  F64x4 Ehi, Elo;
  logvec::load_pairs(PowVecTable_64f.t2, logvec::lanes_of(zb & u64x4(127)), Ehi, Elo);
  // 2^(N >> 7): the exponent field (N >> 7) + 1023, from bits 7 to 17 of N.
  const F64x4 scale = as_f64(shl<52>((shr<7>(zb) + u64x4(1023)) & u64x4(0x7ff)));
  const F64x4 r2 = r * r;
  const F64x4 r4 = r2 * r2;
  F64x4 acc = Ehi * (r4 * fma(e5, r, e4)) + Elo;
  acc = Ehi * (r2 * fma(e3, r, e2)) + acc;
  acc = Ehi * (r * e1) + acc;
  const F64x4 v = Ehi + acc;
  flag = high_mask(base_flag(x) | exponent_flag(y) | result_flag(p.phi, Limit));
  return v * scale;
}

// The half-accuracy step. Lanes with |y ln x| >= 708.39599609375 are flagged.
QX_INLINE F64x4 half(F64x4 x, F64x4 y, F64x4& flag) {
  const F64x4 P2 = f64x4(-0.49999999999988803), P3 = f64x4(0.33333333333308374), P4 = f64x4(-0.2500003054940248);
  const F64x4 ln2 = f64x4(0.69314718055994529), inv = f64x4(2954.639443740597), c1 = f64x4(0.00033850805268231294);
  const F64x4 shift52 = f64x4(6755399441055744.0);
  const F64x4 mp = logvec::mantissa(x);
  const F64x4 E = logvec::exponent_field(x & f64x4_bits(0x7fffffffffffffffull));
  // c = the estimate of 1/m' rounded to an integer 512..1024 (ties to even), and its row.
  const logvec::RoundedIndex ci = logvec::rounded_index(logvec::reciprocal_estimate_32f(mp));
  const F64x4 T = logvec::load_values(LogVecTable_64f.value, ci.row);
  const F64x4 k = logvec::unbiased(E, ci.c);
  const F64x4 u = fms(mp, ci.c, f64x4(1.0));
  const F64x4 q = fma(fma(P4, u, P3), u, P2);
  const F64x4 lnx = ln2 * k + ((u + (u * u) * q) + T);
  const F64x4 w = y * lnx;
  const F64x4 t = w * inv;
  const F64x4 Z = (t - f64x4(0.5)) + shift52;
  const I64x4 zb = as_i64(Z);
  const F64x4 f = t - (Z - shift52);
  const F64x4 Tj = logvec::load_values(PowExp2Table_64f, logvec::lanes_of(zb & u64x4(0x7ff)));
  const F64x4 v = fma(c1 * f, Tj, Tj);
  flag = high_mask(base_flag(x) | exponent_flag(y) | result_flag(w, 0x4086232a));
  // 2^(N >> 11) added to the exponent field: bits 11 to 22 of N moved to bits 52 to 63.
  return as_f64(as_i64(v) + (shl<41>(zb) & u64x4(0xfff0000000000000ull)));
}

}  // namespace qx::pow_lane
