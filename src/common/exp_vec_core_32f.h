// ExpVecCore_32f: e^x on eight float lanes with no table, and the lane test that goes with it.
//
//   e^x = 2^n * e^r,   n = round(x / ln 2),   r = x - n ln 2,   |r| <= ln 2 / 2 (a little more
//   from the rounding of x / ln 2),
//
// with n taken by a rounding shifter in one fused multiply-add, r by a Cody-Waite reduction in
// fused steps, e^r by a polynomial p(r) in Horner form, and the factor 2^n applied by adding n
// to the exponent field of p with one integer addition. Two constant sets: the near-full one
// (ln 2 in two parts, degree 5) and the half one (ln 2 in one part, degree 3).
//
// The core is meant for |x| <= 87.3365402 (the largest float below 126 ln 2): there n lies in
// -126 .. 126 and p in about [0.7, 1.42], so the result is always a normal number (at n = -126
// the reduced argument is positive and p > 1). Other lanes, NaNs included, give meaningless
// values that the caller replaces; ExpSpecialLanes_32f selects them.
//
// The power kernels build their exponential on the same scheme and constants.
#pragma once

#include <bit>
#include <cstdint>

#include "frame/simd.h"

namespace qx {

enum class ExpSet32f { NearFull, Half };

template <ExpSet32f Set> struct ExpVecConst_32f;

// Near-full set. The polynomial p(r) = c0 + c1 r + ... + c5 r^5 has relative error
// |p(r) / e^r - 1| < 1.53e-7 (2^-22.6) for |r| <= ln 2 / 2, largest at r = -ln 2 / 2.
template <> struct ExpVecConst_32f<ExpSet32f::NearFull> {
  static constexpr float inv_ln2 = std::bit_cast<float>(0x3fb8aa3bu);  // 1.44269502, 1/ln 2
  static constexpr float shifter = std::bit_cast<float>(0x4b400000u);  // 1.5 * 2^23
  // ln 2 cut to 15 significant bits (n * ln2_hi is exact for |n| <= 2^9), and the rest.
  static constexpr float ln2_hi = std::bit_cast<float>(0x3f317200u);  // 0.693145752
  static constexpr float ln2_lo = std::bit_cast<float>(0x35bfbe8eu);  // 1.42860677e-06
  static constexpr float c5 = std::bit_cast<float>(0x3c07d9feu);      // 0.00829171948
  static constexpr float c4 = std::bit_cast<float>(0x3d2b8392u);      // 0.0418735221
  static constexpr float c3 = std::bit_cast<float>(0x3e2aacacu);      // 0.166674316
  static constexpr float c2 = std::bit_cast<float>(0x3effff34u);      // 0.49999392
  static constexpr float c1 = std::bit_cast<float>(0x3f7ffffeu);      // 0.999999881
  static constexpr float c0 = 1.0f;
};

// Half set. The polynomial p(r) = c0 + c1 r + c2 r^2 + c3 r^3 has relative error
// |p(r) / e^r - 1| < 1.50e-4 (2^-12.7) for |r| <= ln 2 / 2.
template <> struct ExpVecConst_32f<ExpSet32f::Half> {
  static constexpr float inv_ln2 = std::bit_cast<float>(0x3fb8aa3bu);  // 1.44269502
  static constexpr float shifter = std::bit_cast<float>(0x4b400000u);  // 1.5 * 2^23
  static constexpr float ln2 = std::bit_cast<float>(0x3f317218u);      // 0.693147182
  static constexpr float c3 = std::bit_cast<float>(0x3e2963acu);       // 0.165419281
  static constexpr float c2 = std::bit_cast<float>(0x3f00f2d6u);       // 0.503705382
  static constexpr float c1 = std::bit_cast<float>(0x3f8003deu);       // 1.00011802
  static constexpr float c0 = 1.0f;
};

template <ExpSet32f Set>
QX_INLINE F32x8 ExpVecCore_32f(F32x8 x) {
  using C = ExpVecConst_32f<Set>;
  // s = x/ln 2 + 1.5 * 2^23 in one rounding: the low bits of s hold n = round(x/ln 2), ties to
  // even, in two's complement (bits(s) = 0x4b400000 + n); n_f = s - S is n, exactly.
  const F32x8 s = fma(x, f32x8(C::inv_ln2), f32x8(C::shifter));
  const F32x8 n = s - f32x8(C::shifter);
  F32x8 r, p;
  if constexpr (Set == ExpSet32f::NearFull) {
    // r = x - n ln2_hi - n ln2_lo; the first product is exact, each step rounds once.
    r = fnma(n, f32x8(C::ln2_hi), x);
    r = fnma(n, f32x8(C::ln2_lo), r);
    // p = e^r, Horner from the highest coefficient.
    p = fma(f32x8(C::c5), r, f32x8(C::c4));
    p = fma(p, r, f32x8(C::c3));
    p = fma(p, r, f32x8(C::c2));
    p = fma(p, r, f32x8(C::c1));
    p = fma(p, r, f32x8(C::c0));
  } else {
    r = fnma(n, f32x8(C::ln2), x);
    p = fma(f32x8(C::c3), r, f32x8(C::c2));
    p = fma(p, r, f32x8(C::c1));
    p = fma(p, r, f32x8(C::c0));
  }
  // 2^n * p: bits(s) << 23 is n * 2^23 modulo 2^32, which adds n to the biased exponent of p.
  return as_f32(as_i32(p) + shl<23>(as_i32(s)));
}

// Lanes the core does not serve: (bits(x) AND 0x7ffffff0) > 0x42aeac4f as signed integers, that
// is |x| >= 87.3365479 (0x42aeac50 is a multiple of 16), both infinities and every NaN. Zeros
// and subnormals are served (their result is exactly 1).
QX_INLINE F32x8 ExpSpecialLanes_32f(F32x8 x) {
  return as_f32(gt(as_i32(x) & i32x8(0x7ffffff0), i32x8(0x42aeac4f)));
}

}  // namespace qx
