// Complex multiplication on Complex32fc, Mul and MulByConj (a times the conjugate of b).
//
// Full kernel (A21 and A24): every part widened to double; re = RN64(ar*br - ai*bi) and
// im = RN64(ai*br + ar*bi) from exact products (one product, one fused multiply-add), then
// rounded to single precision. Measured: at most 0.5 ulp per part away from the correctly
// rounded result (the double rounding can miss a tie by far less than a double ulp; none seen in
// the sampled rows). An element with an infinite or NaN part is flagged and recomputed by the
// special routine; finite parts that give an infinity are reported as an overflow.
//
// Half kernel (A11): single precision, p1 = RN(ai*bi), re = RN(ar*br - p1) by one fused
// multiply-subtract, p2 = RN(ar*bi), im = RN(ai*br + p2) by one fused multiply-add. The error
// of a part is at most half an ulp plus the rounding of the product folded in; the kernel flags
// a part that is not larger than 2^-10 times that product (cancellation, zeros and NaNs) and
// recomputes it exactly through the routine, so every part stays within about 2^-13 relative.
//
// MulByConj is Mul on (a, conj b): the kernels negate bi as they load it. The products and sums
// are then those of the MulByConj formulas exactly (x - (-y) is x + y), only a NaN coming from
// bi changes its sign bit.
#include <cmath>
#include <cstdint>

#include "complex_arith/mul_element_32fc.h"
#include "complex_arith/buffer_store.h"
#include "frame/kernel.h"

namespace qx {
namespace {

template <bool Conj> QX_INLINE C32x8 load_b(const Complex32fc* b) {
  C32x8 z = load_parts(&b->re);
  if constexpr (Conj) z.im = z.im ^ f32x8_bits(0x80000000u);
  return z;
}
template <bool Conj> QX_INLINE float im_of(const Complex32fc* b) { return Conj ? -b->im : b->im; }

QX_INLINE bool all_ones_exponent(float x) {
  return (std::bit_cast<std::uint32_t>(x) & 0x7f800000u) == 0x7f800000u;
}

// The full kernel, blocks of 32 (four groups of 8 elements).
template <bool Conj, int Instance>
struct MulFull32fc {
  using Src = Complex32fc;
  using Dst = Complex32fc;
  static constexpr int kBlock = 32;
  QX_INLINE static unsigned block(const Complex32fc* a, const Complex32fc* b, Complex32fc* y) {
    unsigned mask = 0;
    const F32x8 e = f32x8_bits(0x7f800000u);
#pragma GCC unroll 4
    for (int g = 0; g < 4; ++g) {
      const C32x8 za = load_parts(&a[8 * g].re), zb = load_b<Conj>(&b[8 * g]);
      const F64x4 ar0 = to_f64_lo(za.re), ar1 = to_f64_hi(za.re);
      const F64x4 ai0 = to_f64_lo(za.im), ai1 = to_f64_hi(za.im);
      const F64x4 br0 = to_f64_lo(zb.re), br1 = to_f64_hi(zb.re);
      const F64x4 bi0 = to_f64_lo(zb.im), bi1 = to_f64_hi(zb.im);
      // ai*bi and ar*bi are exact: the fused operation then rounds the exact value once.
      const F32x8 re = to_f32(fms(ar0, br0, ai0 * bi0), fms(ar1, br1, ai1 * bi1));
      const F32x8 im = to_f32(fma(ai0, br0, ar0 * bi0), fma(ai1, br1, ar1 * bi1));
      store_parts16(&y[8 * g].re, {re, im});
      mask |= bits_of(eq(re & e, e) | eq(im & e, e)) << (8 * g);
    }
    return mask;
  }
  QX_INLINE static bool one(const Complex32fc* a, const Complex32fc* b, Complex32fc* y) {
    const double ar = a->re, ai = a->im, br = b->re, bi = im_of<Conj>(b);
    y->re = static_cast<float>(std::fma(ar, br, -(ai * bi)));
    y->im = static_cast<float>(std::fma(ai, br, ar * bi));
    return all_ones_exponent(y->re) || all_ones_exponent(y->im);
  }
  static int element(const Complex32fc* a, const Complex32fc* b, Complex32fc* y) {
    return mul_element_32fc(a->re, a->im, b->re, im_of<Conj>(b), y);
  }
};

// The half kernel, blocks of 16 (two groups of 8), no reports.
template <bool Conj>
struct MulHalf32fc {
  using Src = Complex32fc;
  using Dst = Complex32fc;
  static constexpr int kBlock = 16;
  QX_INLINE static unsigned block(const Complex32fc* a, const Complex32fc* b, Complex32fc* y) {
    unsigned mask = 0;
    const F32x8 abs = f32x8_bits(0x7fffffffu), t = f32x8(0x1p-10f);
#pragma GCC unroll 2
    for (int g = 0; g < 2; ++g) {
      const C32x8 za = load_parts(&a[8 * g].re), zb = load_b<Conj>(&b[8 * g]);
      const F32x8 p1 = za.im * zb.im, p2 = za.re * zb.im;
      const F32x8 re = fms(za.re, zb.re, p1), im = fma(za.im, zb.re, p2);
      store_parts16(&y[8 * g].re, {re, im});
      // Kept where 2^-10 |p| < |part| for both parts; NaN compares false and is flagged.
      const F32x8 ok = lt(t * (p1 & abs), re & abs) & lt(t * (p2 & abs), im & abs);
      mask |= (bits_of(ok) ^ 0xffu) << (8 * g);
    }
    return mask;
  }
  QX_INLINE static bool one(const Complex32fc* a, const Complex32fc* b, Complex32fc* y) {
    const float ar = a->re, ai = a->im, br = b->re, bi = im_of<Conj>(b);
    const float p1 = ai * bi, p2 = ar * bi;
    y->re = std::fma(ar, br, -p1);
    y->im = std::fma(ai, br, p2);
    return !(0x1p-10f * std::fabs(p1) < std::fabs(y->re)) ||
           !(0x1p-10f * std::fabs(p2) < std::fabs(y->im));
  }
  static void element(const Complex32fc* a, const Complex32fc* b, Complex32fc* y) {
    mul_element_32fc(a->re, a->im, b->re, im_of<Conj>(b), y);
  }
};

}  // namespace

// The near-full and full entries run one kernel with one HookWord.
QX_KERNEL(Mul, 32fc, _A21, MulFull32fc<false, 0>)
QX_KERNEL(Mul, 32fc, _A24, MulFull32fc<false, 0>)
QX_KERNEL(Mul, 32fc, _A11, MulHalf32fc<false>)
QX_KERNEL(MulByConj, 32fc, _A21, MulFull32fc<true, 0>)
QX_KERNEL(MulByConj, 32fc, _A24, MulFull32fc<true, 0>)
QX_KERNEL(MulByConj, 32fc, _A11, MulHalf32fc<true>)

}  // namespace qx
