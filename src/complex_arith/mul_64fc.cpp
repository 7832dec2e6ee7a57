// Complex multiplication on Complex64fc, Mul and MulByConj (a times the conjugate of b).
//
// Full kernel (A50 and A53): blocks of 4 elements; each part the sum of two exact products
// (product and fused error term) in double-double arithmetic, rounded once at the end: the
// value is within a few units of 2^-104 relative of the exact sum before that rounding, so
// measured 0.5 ulp (0.500 against MPC; a cancelling part keeps its relative accuracy). The lane
// test keeps elements whose four parts lie in [2^-459, 4.740374674175066e153), where no
// product, error term or sum overflows and no error term is subnormal; the others go to the
// special routine (zeros, subnormals, huge parts, infinities, NaNs), which reports an overflow.
//
// Half kernel (A26): blocks of 8; re = fma(ar, br, -RN(ai*bi)), im = fma(ai, br, RN(ar*bi)); a
// part not larger than 2^-20 times the product folded in (heavy cancellation, a zero part, a
// NaN) sends the element through the routine. Per part at most 2^-33 relative; measured
// 2^-33.5. No report.
//
// MulByConj is Mul on (a, conj b): the kernels negate bi as they load it, which gives exactly
// the MulByConj sums (x - (-y) is x + y); only a NaN from bi changes sign.
#include <bit>
#include <cmath>
#include <cstdint>

#include "complex_arith/mul_64fc.h"
#include "complex_arith/buffer_store.h"
#include "frame/kernel.h"

namespace qx {
namespace {

using cmul64::dot2;

template <bool Conj> QX_INLINE C64x4 load_b(const Complex64fc* b) {
  C64x4 z = load_parts(&b->re);
  if constexpr (Conj) z.im = z.im ^ f64x4_bits(0x8000000000000000ull);
  return z;
}
template <bool Conj> QX_INLINE double im_of(const Complex64fc* b) { return Conj ? -b->im : b->im; }

// A part outside [2^-459, 4.740374674175066e153): |x| bits outside
// [0x2340000000000000, 0x5fd6a09dffffffff] (the upper words 0x23400000 to 0x5fd6a09d).
QX_INLINE F64x4 outside(F64x4 x) {
  const I64x4 m = as_i64(x) & u64x4(0x7fffffffffffffffull);
  return as_f64(gt(u64x4(0x2340000000000000ull), m) | gt(m, u64x4(0x5fd6a09dffffffffull)));
}
QX_INLINE bool outside(double x) {
  const std::uint64_t m = std::bit_cast<std::uint64_t>(x) & 0x7fffffffffffffffull;
  return m < 0x2340000000000000ull || m > 0x5fd6a09dffffffffull;
}

template <bool Conj, int Instance>
struct MulFull64fc {
  using Src = Complex64fc;
  using Dst = Complex64fc;
  static constexpr int kBlock = 4;
  QX_INLINE static unsigned block(const Complex64fc* a, const Complex64fc* b, Complex64fc* y) {
    const C64x4 za = load_parts(&a->re), zb = load_b<Conj>(b);
    const F64x4 nbi = zb.im ^ f64x4_bits(0x8000000000000000ull);
    const cmul64::DD<F64x4> re = dot2(za.re, zb.re, za.im, nbi);
    const cmul64::DD<F64x4> im = dot2(za.im, zb.re, za.re, zb.im);
    store_parts16(&y->re, {re.h + re.l, im.h + im.l});
    return bits_of(outside(za.re) | outside(za.im) | outside(zb.re) | outside(zb.im));
  }
  QX_INLINE static bool one(const Complex64fc* a, const Complex64fc* b, Complex64fc* y) {
    const double ar = a->re, ai = a->im, br = b->re, bi = im_of<Conj>(b);
    const cmul64::DD<double> re = dot2(ar, br, ai, -bi), im = dot2(ai, br, ar, bi);
    y->re = re.h + re.l;
    y->im = im.h + im.l;
    return outside(ar) || outside(ai) || outside(br) || outside(bi);
  }
  static int element(const Complex64fc* a, const Complex64fc* b, Complex64fc* y) {
    return mul_element_64fc(a->re, a->im, b->re, im_of<Conj>(b), y);
  }
};

template <bool Conj>
struct MulHalf64fc {
  using Src = Complex64fc;
  using Dst = Complex64fc;
  static constexpr int kBlock = 8;
  QX_INLINE static unsigned group(C64x4 za, C64x4 zb, Complex64fc* y) {
    const F64x4 abs = f64x4_bits(0x7fffffffffffffffull), t = f64x4(0x1p-20);
    const F64x4 p = za.im * zb.im, q = za.re * zb.im;
    const F64x4 re = fms(za.re, zb.re, p), im = fma(za.im, zb.re, q);
    store_parts16(&y->re, {re, im});
    // Kept where 2^-20 |P| < |re| and 2^-20 |Q| < |im|; a NaN compares false and is flagged.
    const F64x4 ok = lt((p & abs) * t, re & abs) & lt((q & abs) * t, im & abs);
    return bits_of(ok) ^ 0xfu;
  }
  QX_INLINE static unsigned block(const Complex64fc* a, const Complex64fc* b, Complex64fc* y) {
    const C64x4 za0 = load_parts(&a[0].re), zb0 = load_b<Conj>(&b[0]);
    const C64x4 za1 = load_parts(&a[4].re), zb1 = load_b<Conj>(&b[4]);
    return group(za0, zb0, y) | group(za1, zb1, y + 4) << 4;
  }
  QX_INLINE static bool one(const Complex64fc* a, const Complex64fc* b, Complex64fc* y) {
    const double ar = a->re, ai = a->im, br = b->re, bi = im_of<Conj>(b);
    const double p = ai * bi, q = ar * bi;
    y->re = std::fma(ar, br, -p);
    y->im = std::fma(ai, br, q);
    return !(std::fabs(p) * 0x1p-20 < std::fabs(y->re)) || !(std::fabs(q) * 0x1p-20 < std::fabs(y->im));
  }
  static void element(const Complex64fc* a, const Complex64fc* b, Complex64fc* y) {
    mul_element_64fc(a->re, a->im, b->re, im_of<Conj>(b), y);
  }
};

}  // namespace

// The near-full and full entries run one kernel with one HookWord.
QX_KERNEL(Mul, 64fc, _A50, MulFull64fc<false, 0>)
QX_KERNEL(Mul, 64fc, _A53, MulFull64fc<false, 0>)
QX_KERNEL(Mul, 64fc, _A26, MulHalf64fc<false>)
QX_KERNEL(MulByConj, 64fc, _A50, MulFull64fc<true, 0>)
QX_KERNEL(MulByConj, 64fc, _A53, MulFull64fc<true, 0>)
QX_KERNEL(MulByConj, 64fc, _A26, MulHalf64fc<true>)

}  // namespace qx
