// LnVecCore_32f: the table-free single-precision vector logarithm of eight positive normal
// floats, at the three accuracy levels (template argument 21, 24 or 11 correct bits).
//
//   x = 2^k * m with m in [2/3, 4/3), from integer operations on the bits of x;
//   ln x = k*ln2 + ln(1 + r), r = m - 1 exact, ln(1 + r) ~ r + r^2 * P(r).
//
// The reduction (LnReduce_32f) is shared with the Log10 and Log1p kernels and with the power
// and inverse hyperbolic kernels; LnVecPoly_32f evaluates r + r^2 * P(r) at one level.
// For lanes that are not positive normal numbers the value is meaningless (the callers flag
// those lanes and recompute them).
#pragma once

#include <bit>
#include <cstdint>

#include "frame/simd.h"

namespace qx {

// An integer constant in every lane, made from a float so that the compiler keeps it in the
// constant pool (a memory operand) instead of rebuilding it with moves and broadcasts in the loop.
QX_INLINE I32x8 vconst_i32(std::uint32_t b) { return as_i32(f32x8(std::bit_cast<float>(b))); }

// bound > a, signed, as one compare: the empty asm hides the constant, which the compiler would
// otherwise rewrite as a <= bound - 1 and build from a minimum and an equality.
QX_INLINE I32x8 below_i32(I32x8 a, std::int32_t bound) {
  I32x8 b = vconst_i32(static_cast<std::uint32_t>(bound));
  asm("" : "+x"(b.v));
  return gt(b, a);
}

struct LnVecConstants_32f {
  // Reduction: t = bits(x) - bits(2/3) wraps so that t >> 23 is k and the low 23 bits of t,
  // added back to bits(2/3), form m in [0.6666667, 1.3333333].
  static constexpr std::uint32_t kReduceAddend = 0xc0d55555u;  // -0x3f2aaaab mod 2^32
  static constexpr std::uint32_t kMantissaMask = 0x007fffffu;
  static constexpr std::uint32_t kMantissaBase = 0x3f2aaaabu;  // 0.6666667, just above 2/3
  static constexpr std::uint32_t kMinusOne = 0xbf800000u;

  // ln 2 as one float (nearest), and split: H has 15 significant bits so k*H is exact for
  // |k| <= 128, L = ln2 - H rounded to nearest.
  static constexpr std::uint32_t kLn2 = 0x3f317218u;    // 0.6931472
  static constexpr std::uint32_t kLn2Hi = 0x3f317200u;  // 0.69314575
  static constexpr std::uint32_t kLn2Lo = 0x35bfbe8eu;  // 1.4286068e-06

  // P(r) = c0 + c1 r + ... on r in [-1/3, 1/3); the relative error of r + r^2 P(r) against
  // ln(1 + r), evaluated exactly, is at most:
  //   21 bits: 2^-22.2   (degree 8)
  //   24 bits: 2^-27.4   (degree 10)
  //   11 bits: 2^-13.3   (degree 5)
  static constexpr std::uint32_t kPoly21[7] = {0xbf000000u, 0x3eaaaee7u, 0xbe80061du, 0x3e4afb81u,
                                               0xbe289358u, 0x3e2db86bu, 0xbe1b6a22u};
  static constexpr std::uint32_t kPoly24[9] = {0xbf000000u, 0x3eaaaa83u, 0xbe7fff78u,
                                               0x3e4ce814u, 0xbe2acee6u, 0x3e0f6b8cu,
                                               0xbdf9889eu, 0x3e0f335du, 0xbe0402c8u};
  static constexpr std::uint32_t kPoly11[4] = {0xbf000000u, 0x3eaa7160u, 0xbe88e8feu, 0x3e612933u};
};

// The reduced argument of one vector: t (the reduced bits), k (as a float, exact) and r = m - 1
// (exact, since m lies in [1/2, 2]).
struct LnReduced_32f {
  I32x8 t;
  F32x8 k;
  F32x8 r;
};

QX_INLINE LnReduced_32f LnReduce_32f(F32x8 x) {
  using C = LnVecConstants_32f;
  // t = bits(x) - bits(2/3); k = t >> 23 (arithmetic): the exponent that brings m into range
  const I32x8 t = as_i32(x) + vconst_i32(C::kReduceAddend);
  const F32x8 k = to_f32(sar<23>(t));
  // m = 2^-k * x in [2/3, 4/3): the low 23 bits of t on top of bits(2/3)
  const F32x8 m = as_f32((t & vconst_i32(C::kMantissaMask)) + vconst_i32(C::kMantissaBase));
  // r = m - 1, exact
  const F32x8 r = m + f32x8_bits(C::kMinusOne);
  return {t, k, r};
}

// r + r^2 * P(r) at one level: P by Horner's rule from the highest coefficient, one FMA a step;
// then s = r*P (rounded) and s*r + r (fused).
template <int Bits>
QX_INLINE F32x8 LnVecPoly_32f(F32x8 r) {
  using C = LnVecConstants_32f;
  static_assert(Bits == 21 || Bits == 24 || Bits == 11, "accuracy level: 21, 24 or 11 bits");
  constexpr const std::uint32_t* c = Bits == 21 ? C::kPoly21 : Bits == 24 ? C::kPoly24 : C::kPoly11;
  constexpr int n = Bits == 21 ? 7 : Bits == 24 ? 9 : 4;
  F32x8 p = f32x8_bits(c[n - 1]);
#pragma GCC unroll 16
  for (int j = n - 2; j >= 0; --j) p = fma(p, r, f32x8_bits(c[j]));
  const F32x8 s = r * p;
  return fma(s, r, r);
}

// ln x for eight positive normal floats.
template <int Bits>
QX_INLINE F32x8 LnVecCore_32f(F32x8 x) {
  using C = LnVecConstants_32f;
  const LnReduced_32f red = LnReduce_32f(x);
  const F32x8 u = LnVecPoly_32f<Bits>(red.r);
  if constexpr (Bits == 24) {
    // k*ln2 in two parts: the low part first, then the exact k*H, each one FMA
    const F32x8 v = fma(red.k, f32x8_bits(C::kLn2Lo), u);
    return fma(f32x8_bits(C::kLn2Hi), red.k, v);
  } else {
    return fma(red.k, f32x8_bits(C::kLn2), u);
  }
}

}  // namespace qx
