// Atan2VecCore_64f: the vector two-argument arc tangent of 4 double lanes, one form per level,
// with the lane test and the zero fix-up that every user of it shares (the Atan2 kernels, the
// complex argument and logarithm).
//
//   Atan2VecCore_64f<L>(y, x)  atan2(y, x) for lanes the test does not flag; lanes with a zero
//                              operand and no NaN hold their C99 value (the zero fix-up);
//                              other flagged lanes hold values to be replaced.
//   Atan2VecFlag_64f(y, x)     all-ones lanes for Atan2Core_64f: |x| or |y| outside
//                              [2^-1020, 2^993) and not settled by the zero fix-up.
//
// A53: q = |y|/|x| is placed among the breakpoints 7/16, 11/16, 19/16, 39/16 by comparing high
// words of Bk |x| and |y| (no division); reduction (q - c)/(1 + c q) against c = 0, 1/2, 1, 3/2,
// or -1/q above 39/16 (Atan2IntervalTable_64f); the quotient from the single-precision
// reciprocal estimate with a third-order and a Newton step and an exact remainder term; p0..p11
// in two chains; a compensated final sum with Tlo, qlo and pi_lo53. A50: smaller over larger
// magnitude by a division and q1..q19 in four chains. A26: the same ratio from the estimate
// with one third-order step, a0..a9. Measured errors are in the accuracy table.
#pragma once

#include <immintrin.h>

#include <cstdint>

#include "common/atan2_interval_table_64f.h"
#include "common/vec_extra.h"
#include "frame/simd.h"

namespace qx {

enum class Atan2Level64 { A50, A53, A26 };

namespace atan2_64f_detail {

inline constexpr double kPiHi = 0x1.921fb54442d18p+1;
inline constexpr double kPio2Hi = 0x1.921fb54442d18p+0;
inline constexpr double kPiLo53 = 0x1.1a64p-53;  // 0x3ca1a64000000000: pi_lo to 15 bits
inline constexpr std::uint64_t kSign = 0x8000000000000000ull;
inline constexpr std::uint64_t kAbs = 0x7fffffffffffffffull;

QX_INLINE F64x4 sign_of(F64x4 v) { return v & f64x4_bits(kSign); }
QX_INLINE F64x4 abs_of(F64x4 v) { return v & f64x4_bits(kAbs); }

// The high words of four doubles, zero-extended in their 64-bit lanes.
QX_INLINE I64x4 high_words(F64x4 v) { return shr<32>(as_i64(v)); }

// r0 ~ 1/d for positive d in the lane-test range, rebuilt from the single-precision estimate of
// 1 plus the top 20 fraction bits: high word (bits(rc) >> 3) - E + 0x77f00000, low word zero.
QX_INLINE F64x4 rcp_from_high_word(F64x4 d) {
  const I64x4 h = high_words(d);
  const I64x4 e = h & i64x4(0xfff00000);
  const I64x4 m = (shl<3>(h) & i64x4(0x007fffff)) | i64x4(0x3f800000);
  const F32x8 rc = rcp_estimate(as_f32(as_i32(m)));
  const I32x8 w = shr<3>(as_i32(rc)) - as_i32(e) + i32x8(0x77f00000);
  return as_f64(shl<32>(as_i64(w)));
}

}  // namespace atan2_64f_detail

// Lanes with |x| or |y| below 2^-1020 or at least 2^993 (zeros, subnormals, infinities, NaNs):
// max(hx + 0x7fd00000, hy + 0x7fd00000) > 0xfdcfffff as signed 32-bit words.
QX_INLINE F64x4 Atan2VecRange_64f(F64x4 y, F64x4 x) {
  using namespace atan2_64f_detail;
  const I32x8 off = i32x8(0x7fd00000);
  const I32x8 hx = as_i32(as_i64(abs_of(x))) + off;
  const I32x8 hy = as_i32(as_i64(abs_of(y))) + off;
  const I32x8 mx = {_mm256_max_epi32(hx.v, hy.v)};
  // The compare of the odd (high) words decides each 64-bit lane's sign bit.
  return as_f64(as_i64(gt(mx, i32x8(static_cast<std::int32_t>(0xfdcfffffu)))));
}

// Lanes settled by the zero fix-up: neither operand NaN and at least one equal to 0.
QX_INLINE F64x4 Atan2VecZero_64f(F64x4 y, F64x4 x) {
  const F64x4 zero = f64x4(0.0);
  return andnot(unord(y, x), eq(y, zero) | eq(x, zero));
}

QX_INLINE F64x4 Atan2VecFlag_64f(F64x4 y, F64x4 x) {
  return andnot(Atan2VecZero_64f(y, x), Atan2VecRange_64f(y, x));
}

// The C99 values of the zero lanes: +-0, +-pi_hi, +-pio2_hi.
QX_INLINE F64x4 Atan2VecZeroValue_64f(F64x4 y, F64x4 x) {
  using namespace atan2_64f_detail;
  const F64x4 ax = abs_of(x), ay = abs_of(y);
  const F64x4 sx = sign_of(x);
  const F64x4 v0 = f64x4(kPio2Hi) & andnot(eq(ay, f64x4(0.0)), ge(ay, ax));
  const F64x4 v1 = v0 | sx;
  const F64x4 neg = as_f64(gt(i64x4(0), as_i64(x)));  // x's sign bit set
  const F64x4 w = v1 + (f64x4(kPiHi) & neg);
  return w | sign_of(y);
}

// The polynomials of the full and half levels, shared with the one-argument arc tangent:
// atan(t) ~ t + t s (p0 + p1 s + ... + p11 s^11) and t (a0 + a1 s + ... + a9 s^9), s = t^2,
// each as two Horner chains in s2 = s^2 joined by one fused step.
QX_INLINE F64x4 AtanPolyFull_64f(F64x4 s, F64x4 s2) {
  F64x4 A = f64x4_bits(0x3f8be4fbe6733718);             // p11
  A = fma(A, s2, f64x4_bits(0x3fa6ad5558fe19c9));        // p9
  A = fma(A, s2, f64x4_bits(0x3fae12f1edf7c393));        // p7
  A = fma(A, s2, f64x4_bits(0x3fb3b132b731e73a));        // p5
  A = fma(A, s2, f64x4_bits(0x3fbc71c719f99f96));        // p3
  A = fma(A, s2, f64x4_bits(0x3fc9999999998f43));        // p1
  F64x4 B = f64x4_bits(0xbfa04cd71f92185e);            // p10
  B = fma(B, s2, f64x4_bits(0xbfaa9e755ca13d23));       // p8
  B = fma(B, s2, f64x4_bits(0xbfb1108d326c68ed));       // p6
  B = fma(B, s2, f64x4_bits(0xbfb745d119677a4f));       // p4
  B = fma(B, s2, f64x4_bits(0xbfc2492492441a21));       // p2
  B = fma(B, s2, f64x4_bits(0xbfd5555555555552));       // p0
  return fma(s, A, B);
}
QX_INLINE F64x4 AtanPolyHalf_64f(F64x4 s, F64x4 s2) {
  F64x4 A = f64x4_bits(0xbf5c95b5ab286a02);             // a9
  A = fma(A, s2, f64x4_bits(0xbf9f791909cb44c4));         // a7
  A = fma(A, s2, f64x4_bits(0xbfb56fcd7489159a));         // a5
  A = fma(A, s2, f64x4_bits(0xbfc2414862594647));         // a3
  A = fma(A, s2, f64x4_bits(0xbfd55553391ce4c9));         // a1
  F64x4 B = f64x4_bits(0x3f85e36a8ced7474);               // a8
  B = fma(B, s2, f64x4_bits(0x3fad6ee2dace07af));          // a6
  B = fma(B, s2, f64x4_bits(0x3fbc0236e7018ba7));          // a4
  B = fma(B, s2, f64x4_bits(0x3fc999069c08617c));          // a2
  B = fma(B, s2, f64x4_bits(0x3feffffffeb5a845));          // a0
  return fma(s, A, B);
}

template <Atan2Level64 L> QX_INLINE F64x4 Atan2VecMain_64f(F64x4 y, F64x4 x);

template <> QX_INLINE F64x4 Atan2VecMain_64f<Atan2Level64::A53>(F64x4 y, F64x4 x) {
  using namespace atan2_64f_detail;
  const F64x4 ax = abs_of(x), ay = abs_of(y);
  // Interval n: how many of 7/16, 11/16, 19/16, 39/16 have hi32(Bk ax) < hi32(ay). The four
  // tests are nested (Bk ax grows with k), so the row is picked by a chain of blends.
  const I64x4 hy = high_words(ay);
  const F64x4 m1 = as_f64(gt(hy, high_words(f64x4(0x1.cp-2) * ax)));
  const F64x4 m2 = as_f64(gt(hy, high_words(f64x4(0x1.6p-1) * ax)));
  const F64x4 m3 = as_f64(gt(hy, high_words(f64x4(0x1.3p+0) * ax)));
  const F64x4 m4 = as_f64(gt(hy, high_words(f64x4(0x1.38p+1) * ax)));
  const AtanIntervalRow* t = Atan2IntervalTable_64f;  // row of interval n at [4 - n]
  F64x4 c = f64x4(t[4].c), thi = f64x4(t[4].thi), tlo = f64x4(t[4].tlo);
  c = select(m1, f64x4(t[3].c), c);
  thi = select(m1, f64x4(t[3].thi), thi);
  tlo = select(m1, f64x4(t[3].tlo), tlo);
  c = select(m2, f64x4(t[2].c), c);
  thi = select(m2, f64x4(t[2].thi), thi);
  tlo = select(m2, f64x4(t[2].tlo), tlo);
  c = select(m3, f64x4(t[1].c), c);
  thi = select(m3, f64x4(t[1].thi), thi);
  tlo = select(m3, f64x4(t[1].tlo), tlo);
  c = select(m4, f64x4(t[0].c), c);
  thi = select(m4, f64x4(t[0].thi), thi);
  tlo = select(m4, f64x4(t[0].tlo), tlo);
  const F64x4 m = andnot(m4, f64x4_bits(t[3].m));  // all zeros in interval 4
  // num = (ay & m) - c ax, den = ax & m + c ay (interval 4: -ax and ay).
  const F64x4 num = fnma(c, ax, ay & m);
  const F64x4 den = fma(ay, c, ax & m);
  // 1/den: estimate, third-order step, Newton step.
  const F64x4 one = f64x4(1.0);
  const F64x4 r0 = rcp_from_high_word(den);
  const F64x4 e = fnma(den, r0, one);
  const F64x4 r1 = fma(fma(e, e, e), r0, r0);
  const F64x4 e2 = fnma(den, r1, one);
  const F64x4 r2 = fma(e2, r1, r1);
  // q + qlo = num/den.
  const F64x4 q = num * r2;
  const F64x4 res = fnma(q, den, num);
  const F64x4 qlo = r2 * res;
  // atan(q) = q + q s P(s), s = q^2, P = p0 + ... + p11 s^11 in two chains of s^2.
  const F64x4 s = q * q;
  const F64x4 s2 = s * s;
  const F64x4 P = AtanPolyFull_64f(s, s2);
  const F64x4 sP = P * s;
  // Compensated sum; for x < 0 the low part of pi (to 15 bits) enters with a minus sign.
  const F64x4 sx = sign_of(x);
  const F64x4 xneg = lt(x, f64x4(0.0));
  const F64x4 K = (f64x4(kPiLo53) & xneg) | sx;
  const F64x4 Lsum = K + (qlo + tlo);
  F64x4 V = fma(q, sP, Lsum);
  V = q + V;
  V = thi + V;
  const F64x4 W = (f64x4(kPiHi) & xneg) + (V ^ sx);
  return W | sign_of(y);
}

template <> QX_INLINE F64x4 Atan2VecMain_64f<Atan2Level64::A50>(F64x4 y, F64x4 x) {
  using namespace atan2_64f_detail;
  const F64x4 ax = abs_of(x), ay = abs_of(y);
  const F64x4 swap = nlt(ay, ax);
  const F64x4 num = select(swap, ax ^ f64x4_bits(kSign), ay);
  const F64x4 den = select(swap, ay, ax);
  const F64x4 t = num / den;
  const F64x4 s = t * t;
  const F64x4 s2 = s * s;
  const F64x4 s4 = s2 * s2;
  F64x4 A = f64x4_bits(0xbef4fdb537abc7a3);            // q19
  A = fma(A, s4, f64x4_bits(0xbf82b2ec618e4bad));        // q15
  A = fma(A, s4, f64x4_bits(0xbfa4efa2e563c1bc));        // q11
  A = fma(A, s4, f64x4_bits(0xbfb11084009435e0));        // q7
  A = fma(A, s4, f64x4_bits(0xbfc2492491ee55c7));        // q3
  F64x4 B = f64x4_bits(0x3f2ced0a36665209);             // q18
  B = fma(B, s4, f64x4_bits(0x3f914f4c661116a5));         // q14
  B = fma(B, s4, f64x4_bits(0x3fa7ec0fbc50683b));         // q10
  B = fma(B, s4, f64x4_bits(0x3fb3b12a49295651));         // q6
  B = fma(B, s4, f64x4_bits(0x3fc999999997ee34));         // q2
  F64x4 C = f64x4_bits(0xbf52e67c93954c23);            // q17
  C = fma(C, s4, f64x4_bits(0xbf9a5e83b081f69c));        // q13
  C = fma(C, s4, f64x4_bits(0xbfaad261eaa09954));        // q9
  C = fma(C, s4, f64x4_bits(0xbfb745d009bada94));        // q5
  C = fma(C, s4, f64x4_bits(0xbfd55555555553c5));        // q1
  F64x4 D = f64x4_bits(0x3f6f5a1dae82afb3);              // q16
  D = fma(D, s4, f64x4_bits(0x3fa169980cb6ad4f));         // q12
  D = fma(D, s4, f64x4_bits(0x3fae1749bd612dcf));         // q8
  D = fma(D, s4, f64x4_bits(0x3fbc71c707f7d5b5));         // q4
  D = s4 * D;
  B = fma(s, A, B);
  D = fma(s, C, D);
  D = fma(s2, B, D);
  const F64x4 V = (f64x4(kPio2Hi) & swap) + fma(t, D, t);
  const F64x4 W = (f64x4(kPiHi) & le(x, f64x4(0.0))) + (V | sign_of(x));
  return W | sign_of(y);
}

template <> QX_INLINE F64x4 Atan2VecMain_64f<Atan2Level64::A26>(F64x4 y, F64x4 x) {
  using namespace atan2_64f_detail;
  const F64x4 ax = abs_of(x), ay = abs_of(y);
  const F64x4 swap = nlt(ay, ax);
  const F64x4 num = select(swap, ax ^ f64x4_bits(kSign), ay);
  const F64x4 den = select(swap, ay, ax);
  // 1/den from the estimate and one third-order step: r0 (1 - e + e^2), e = r0 den - 1.
  const F64x4 r0 = rcp_from_high_word(den);
  F64x4 e = fms(r0, den, f64x4(1.0));
  e = fms(e, e, e);
  const F64x4 r = fma(e, r0, r0);
  const F64x4 t = r * num;
  const F64x4 s = t * t;
  const F64x4 s2 = s * s;
  const F64x4 P = AtanPolyHalf_64f(s, s2);
  const F64x4 V = fma(P, t, f64x4(kPio2Hi) & swap);
  const F64x4 W = (f64x4(kPiHi) & le(x, f64x4(0.0))) + (V | sign_of(x));
  return W | sign_of(y);
}

// The zero fix-up is computed only when some lane is out of range (zero lanes always are).
template <Atan2Level64 L> QX_INLINE F64x4 Atan2VecCore_64f(F64x4 y, F64x4 x) {
  const F64x4 v = Atan2VecMain_64f<L>(y, x);
  if (bits_of(Atan2VecRange_64f(y, x)) == 0) [[likely]] return v;
  return select(Atan2VecZero_64f(y, x), Atan2VecZeroValue_64f(y, x), v);
}

}  // namespace qx
