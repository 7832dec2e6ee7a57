// PowVecCore_32f, full-accuracy form: x^y for eight float lanes computed in double, four lanes
// at a time, and rounded once to float.
//
// ln x is the double logarithm step (LogVecCore_64f: c = the reciprocal estimate of the
// mantissa under 2^-10 rounded to an integer 512..1024, its value of LogVecTable_64f,
// r = m' c - 1 and r + r^2 Q(r), k ln 2 added last), w = y ln x, and e^w = 2^(N/2048) 2^(f/2048)
// with t = w 2048/ln 2, N = the integer nearest t - 1/2 (f = t - N in [0, 1]),
// D[N mod 2048] = s 2^(j/2048) from PowExp2Table_32f and the linear factor 1 + c1 f; the exponent
// floor(N/2048) is added to the bits of the double directly.
//
// Q is of degree 3 (c1..c4 of the double logarithm, the first two being the cubic's P2, P3): the
// cubic r + r^2 (P2 + P3 r) alone leaves ln(1 + r) a relative error of about r^3/4, and an
// estimate may round to the integer next to the nearest one, so |r| reaches 2^-9.5; where ln x is
// r alone (bases next to 1) that error times |w| < 89 came to 1.05 ulp on this processor (up to
// about 1.5 on others). With the two more terms the polynomial's error is about 2^-66 and the
// double is within the exponential step's 7.2e-9 of x^y (s (1 + c1 f) approximates 2^(f/2048) on
// [0, 1] to that relative error): the float is the correctly rounded one except within that
// distance of a halfway point; measured worst 0.62 ulp.
//
// The estimate selects c, so the last bit of a result near a halfway point may change between
// processor models; for a power of two x the mantissa is 1, c = 1024 on every estimate within
// its bound, r = 0 and ln x is the rounded k ln 2 on every model.
//
// Lane test: the base not a positive normal below the largest finite float (bits outside
// 0x00800000..0x7f7ffffe), and |w| >= 103.97210693359375 or w NaN. The exponent test (infinite
// or NaN exponent) is the caller's. On a lane that passes, |N| < 2^19 and the double is normal;
// the rounding to float gives +inf, subnormals and zeros silently.
#pragma once

#include <cstdint>

#include "common/log_vec_core_64f.h"
#include "frame/simd.h"
#include "pow/pow_exp2_table_32f.h"

namespace qx {

namespace powvec32 {

// The four double lanes of x^y; wbad: the lanes with |w| >= 103.97210693359375 or w NaN.
QX_INLINE F64x4 power4(F64x4 X, F64x4 Y, F64x4& wbad) {
  const F64x4 L = LogVecCore_64f<LogVecLevel::A50>(X);
  const F64x4 w = L * Y;
  const F64x4 t = w * f64x4(2954.639443740597);  // 2048/ln 2
  constexpr double kShift = 6755399441055744.0;  // 1.5 2^52
  const F64x4 v = (t + f64x4(-0.5)) + f64x4(kShift);
  const F64x4 N = v - f64x4(kShift);
  const F64x4 f = t - N;
  const I64x4 vb = as_i64(v);
  const logvec::Lanes4 j = logvec::lanes_of(vb & i64x4(0x7ff));
  const F64x4 D = logvec::load_values(PowExp2Table_32f, j);
  const F64x4 R = fma(f * f64x4(0.00033850805268231294), D, D);
  const F64x4 absw = andnot(f64x4(-0.0), w);
  wbad = {_mm256_cmp_pd(absw.v, _mm256_set1_pd(103.97210693359375), _CMP_NLT_UQ)};
  return as_f64(as_i64(R) + (shl<41>(vb) & u64x4(0xfff0000000000000ull)));
}

// Two vectors of four 64-bit lane masks as one vector of eight 32-bit lane masks.
QX_INLINE F32x8 narrow_masks(F64x4 lo, F64x4 hi) {
  const __m256i even = _mm256_setr_epi32(0, 2, 4, 6, 0, 2, 4, 6);
  const __m256i a = _mm256_permutevar8x32_epi32(_mm256_castpd_si256(lo.v), even);
  const __m256i b = _mm256_permutevar8x32_epi32(_mm256_castpd_si256(hi.v), even);
  return {_mm256_castsi256_ps(_mm256_permute2x128_si256(a, b, 0x20))};
}

}  // namespace powvec32

// x^y for eight lanes (Ylo, Yhi: the exponents of lanes 0-3 and 4-7, widened); flag: the base
// and product tests above.
QX_INLINE F32x8 PowVecCore_32f(F32x8 x, F64x4 Ylo, F64x4 Yhi, F32x8& flag) {
  F64x4 bad_lo, bad_hi;
  const F64x4 lo = powvec32::power4(to_f64_lo(x), Ylo, bad_lo);
  const F64x4 hi = powvec32::power4(to_f64_hi(x), Yhi, bad_hi);
  const I32x8 base_bad = gt(as_i32(x) + u32x8(0x7f800000u), i32x8(-16777218));
  flag = as_f32(base_bad) | powvec32::narrow_masks(bad_lo, bad_hi);
  return to_f32(lo, hi);
}

}  // namespace qx
