// Log1pVecCore_32f: single-precision vector ln(1 + x) of eight floats at the three accuracy
// levels (template argument 21, 24 or 11 correct bits), and Log1pVecTable_32f, the table of
// the full-accuracy level.
//
// 1 + x is never rounded away: it is carried exactly as a pair, the rounded sum s (or s cut to
// 16 bits) and what s leaves out, and the logarithm is taken of that pair. A tiny x therefore
// needs no path of its own and comes back as x (signed zeros and subnormals included).
//
//   21 and 11 bits: s = 2^k m with the bit reduction of LnVecCore_32f, m in [2/3, 4/3);
//     r = (m - 1) + err 2^-k, ln(1 + x) = k ln2 + r + r^2 P(r).
//   24 bits: s_hi = s cut to 16 bits, c = rn(1/m') from the reciprocal estimate, c in
//     [128, 256]; R = c 2^(119 - E) ~ 1/s, r = s_hi R - 1 + lo R (r_hi exact);
//     ln(1 + x) = (E - 127) ln2 - ln(c/256) + r + r^2 (q1 + q2 r), the first two terms from
//     E (H + L) + T[c].
//
// The lanes it cannot compute are flagged: x <= -1, -inf, NaN, and x >= 2^127 (21, 11 bits)
// or x > 2^118 (24 bits), +inf included; their values are meaningless.
#pragma once

#include <bit>
#include <cstdint>

#include "common/ln_vec_core_32f.h"
#include "common/pair_lookup_32f.h"
#include "frame/simd.h"

namespace qx {

// Row c - 128 for c = 128..256: (T_hi, T_lo), T_hi + T_lo = -ln(c/256) - 127 (H + L).
alignas(32) extern const float Log1pVecTable_32f[129][2];

struct Log1pVecConstants_32f {
  static constexpr std::uint32_t kOne = 0x3f800000u;
  static constexpr std::uint32_t kSign = 0x80000000u;

  // 21 and 11 bits
  static constexpr std::uint32_t kTestAddend = 0x01000000u;
  static constexpr std::int32_t kTestBound = 0x01800000;
  static constexpr std::uint32_t kExponentMask = 0xff800000u;  // k * 2^23 of the reduced bits
  // P(r) = c0 + c1 r + ... on r in [-1/3, 1/3); the relative error of r + r^2 P(r) against
  // ln(1 + r), evaluated exactly, is at most 2^-24.7 (21 bits, degree 9); the 11-bit level
  // uses the degree-5 polynomial of LnVecCore_32f.
  static constexpr std::uint32_t kPoly21[8] = {0xbf000000u, 0x3eaaaa94u, 0xbe80058eu, 0x3e4ce190u,
                                               0xbe28ad37u, 0x3e0fcb12u, 0xbe1ad9e3u, 0x3e0d84edu};

  // 24 bits
  static constexpr std::uint32_t kAbsMask = 0x7fffffffu;
  static constexpr std::uint32_t kSmall = 0x39800000u;      // 2^-12: below it s is not cut
  static constexpr std::uint32_t kSplitMask = 0xffffff00u;  // s cut to 16 significant bits
  static constexpr std::uint32_t kFraction = 0x007fffffu;
  static constexpr std::uint32_t kScale = 0x3b800000u;      // 2^-8: m' in [2^-8, 2^-7)
  static constexpr std::uint32_t kExpField = 0x7f800000u;
  static constexpr std::uint32_t kSigmaBase = 0x7b000000u;  // bits of 2^119
  static constexpr std::uint32_t kLn2Hi = 0x3f317200u;      // H: E*H exact for E < 256
  static constexpr std::uint32_t kLn2Lo = 0x35bfbe00u;      // L = ln2 - H cut to 16 bits
  // ln(1 + r) ~ r + r^2 (q1 + q2 r) for |r| <= 0.6/128 (c within 0.6 of 1/m' with the
  // estimate's error), with a relative error of at most 2^-26.5.
  static constexpr std::uint32_t kQ1 = 0xbf000036u;  // -0.5000032
  static constexpr std::uint32_t kQ2 = 0x3eaaab39u;  // 0.33333758
  static constexpr std::uint32_t kUpper = 0x7a800000u;  // 2^118
  static constexpr std::uint32_t kLower = 0xbf7fffffu;  // -0.99999994, the float above -1
};

struct Log1pVec_32f {
  F32x8 y;        // ln(1 + x) in the lanes that are not flagged
  F32x8 flagged;  // all ones in the lanes to recompute
};

template <int Bits>
QX_INLINE Log1pVec_32f Log1pVecCore_32f(F32x8 x) {
  using C = Log1pVecConstants_32f;
  static_assert(Bits == 21 || Bits == 24 || Bits == 11, "accuracy level: 21, 24 or 11 bits");
  const F32x8 one = f32x8_bits(C::kOne);
  // a = max(1, x), b = min(1, x): |a| >= |b| for every lane that is not flagged, and a NaN x
  // passes through both
  const F32x8 a = max(one, x);
  const F32x8 b = min(one, x);
  const F32x8 sign = x & f32x8_bits(C::kSign);

  if constexpr (Bits != 24) {
    // s = 1 + x rounded, err = (1 + x) - s exactly (Fast2Sum, a - s exact)
    const F32x8 s = a + b;
    const F32x8 err = b + (a - s);
    // s = 2^k m, m in [2/3, 4/3): the reduction of LnVecCore_32f on s
    const LnReduced_32f red = LnReduce_32f(s);
    // 2^-k from the bits: 0x3f800000 - k 2^23; +0 at k = 127, where err is 1 and its scaled
    // value 2^-127 lies far below the last bit of r
    const F32x8 scale = as_f32(vconst_i32(C::kOne) - (red.t & vconst_i32(C::kExponentMask)));
    // r = (1 + x) 2^-k - 1 = (m - 1) + err 2^-k, rounded once: m - 1 and err 2^-k are exact
    // (err is a multiple of 2^-23 when k > 0, and k = 127 gives 0), so one FMA gives the same
    // bits as the product and the sum
    const F32x8 r = fma(err, scale, red.r);
    F32x8 v;
    if constexpr (Bits == 21) {
      // r + r^2 P(r): Horner from c7, then u = r P, v = u r + r
      F32x8 p = f32x8_bits(C::kPoly21[7]);
#pragma GCC unroll 8
      for (int j = 6; j >= 0; --j) p = fma(p, r, f32x8_bits(C::kPoly21[j]));
      v = fma(r * p, r, r);
    } else {
      v = LnVecPoly_32f<11>(r);
    }
    // y = k ln2 + v, then the sign of x (makes -0 give -0)
    const F32x8 y = fma(red.k, f32x8_bits(LnVecConstants_32f::kLn2), v) | sign;
    // flag s = +0, s >= 2^127 (with +inf and positive NaNs) and s with its sign bit set:
    // bits(s) + 2^24 < 1.5 * 2^24, signed
    const I32x8 test = as_i32(s) + vconst_i32(C::kTestAddend);
    return {y, as_f32(below_i32(test, C::kTestBound))};
  } else {
    // s = 1 + x rounded; s_hi = s cut to 16 significant bits unless |x| < 2^-12, where s_hi = s
    // (the compare is false for a NaN)
    const F32x8 small = lt(x & f32x8_bits(C::kAbsMask), f32x8_bits(C::kSmall));
    const F32x8 s = a + b;
    const F32x8 s_hi = s & (small | f32x8_bits(C::kSplitMask));
    // lo = (1 + x) - s_hi, exact for x < 2^40
    const F32x8 lo = b + (a - s_hi);
    // m' = significand of s_hi scaled into [2^-8, 2^-7); c = rn(1/m') in [128, 256]
    const F32x8 m_scaled = (s_hi & f32x8_bits(C::kFraction)) | f32x8_bits(C::kScale);
    const F32x8 c = round<kRoundNearest | _MM_FROUND_NO_EXC>(rcp_estimate(m_scaled));
    // sigma = 2^(119 - E) from the exponent field E of s; R = c sigma (exact), close to 1/s
    const I32x8 exp_field = as_i32(s) & vconst_i32(C::kExpField);
    const F32x8 sigma = as_f32(vconst_i32(C::kSigmaBase) - exp_field);
    const F32x8 R = c * sigma;
    // r_hi = s_hi R - 1, exact (16 + 8 significant bits, or c a power of two when s_hi = s)
    const F32x8 r_hi = fms(s_hi, R, one);
    const F32x8 r_lo = lo * R;
    // r = r_hi + r_lo and its rounding error e_r (Fast2Sum, |r_hi| >= |r_lo|)
    const F32x8 r = r_hi + r_lo;
    const F32x8 e_r = r_lo - (r - r_hi);
    // q = r^2 (q1 + q2 r) + e_r
    const F32x8 Q = fma(r, f32x8_bits(C::kQ2), f32x8_bits(C::kQ1));
    const F32x8 q = fma(r * r, Q, e_r);
    // (T_hi, T_lo) of row c - 128, at byte offset (bits(c) >> 13) - (bits(128) >> 13)
    const I32x8 offset = shr<13>(as_i32(c)) - vconst_i32(std::bit_cast<std::int32_t>(128.0f) >> 13);
    const PairLanes_32f T = LookupPairs_32f<LaneMove::Moves>(Log1pVecTable_32f, offset);
    // E (H + L) + T[c] = (E - 127) ln2 - ln(c/256): A = E H + T_hi exact, B = E L + T_lo
    const F32x8 E = to_f32(shr<23>(as_i32(s)));
    const F32x8 A = fma(E, f32x8_bits(C::kLn2Hi), T.hi);
    const F32x8 B = fma(E, f32x8_bits(C::kLn2Lo), T.lo);
    // Hs = r + A and its rounding error (Fast2Sum: |A| >= |r| wherever A is not 0)
    const F32x8 Hs = r + A;
    const F32x8 e_H = r - (Hs - A);
    const F32x8 y = (Hs + ((B + e_H) + q)) | sign;
    // flag x > 2^118 (and NaN: not-less-or-equal) and x < -0.99999994
    const F32x8 flagged = nle(x, f32x8_bits(C::kUpper)) | lt(x, f32x8_bits(C::kLower));
    return {y, flagged};
  }
}

}  // namespace qx
