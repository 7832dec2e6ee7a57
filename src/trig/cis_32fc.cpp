// cos x + i sin x of a 32f argument into a Complex32fc at the three accuracy levels: the real
// part is bit for bit the cosine and the imaginary part the sine of the SinCos 32f kernel of the
// same level (A21 and A11 SinCosHalfPiVecCore_32f with blocks of 32 and 16, A24
// SinCosHalfPiDoubleVecCore_32f); infinities give the default NaN and NaNs their quiet form in
// both parts. Nothing is reported. The remainder after the last block is computed element by
// element with the same vector arithmetic (the element in every lane), so that it gets the
// bits it would get inside a block.
#include "frame/dispatch.h"
#include "frame/kernel.h"
#include "trig/sincos_half_pi_32f.h"

namespace qx {
namespace {

QX_INLINE unsigned exponent_all_ones(F32x8 x) {
  return bits_of(eq(as_i32(x) & i32x8(0x7f800000), i32x8(0x7f800000)));
}

enum class CisMethod { Single, Double };

template <CisMethod M>
QX_INLINE SinCos32f cis_lanes(F32x8 x) {
  if constexpr (M == CisMethod::Single) return SinCosHalfPiVecCore_32f(x);
  else return SinCosHalfPiDoubleVecCore_32f(x);
}

template <int Block, CisMethod M>
struct Cis32fc {
  using Src = float;
  using Dst = Complex32fc;
  static constexpr int kBlock = Block;
  // A destination element is twice as wide as a source element: a block's stores would run
  // over sources not yet loaded.
  static constexpr bool kInPlace = false;
  static constexpr int NV = Block / 8;

  // Vector by vector: a source is never a destination here (kInPlace), so each vector may be
  // stored before the next is loaded.
  static void block(const float* x, Complex32fc* y) {
    unsigned special = 0;
#pragma GCC unroll 4
    for (int v = 0; v < NV; ++v) {
      const F32x8 xv = load(x + 8 * v);
      const SinCos32f r = cis_lanes<M>(xv);
      store_parts(reinterpret_cast<float*>(y + 8 * v), C32x8{r.c, r.s});
      special |= exponent_all_ones(xv) << (8 * v);
    }
    for (; special != 0; special &= special - 1) [[unlikely]] {
      const int j = __builtin_ctz(special);
      CisSpecialElement_32fc(&x[j], &y[j]);
    }
  }

  static void one(const float* x, Complex32fc* y) {
    const float xin = *x;
    const SinCos32f r = cis_lanes<M>(f32x8(xin));
    alignas(32) Complex32fc out[8];
    store_parts(reinterpret_cast<float*>(out), C32x8{r.c, r.s});
    CisSpecialElement_32fc(&xin, &out[0]);  // writes only for an all-ones exponent
    *y = out[0];
  }
};

struct CisNearFull32fc : Cis32fc<32, CisMethod::Single> {};
struct CisHalf32fc : Cis32fc<16, CisMethod::Single> {};
struct CisFull32fc : Cis32fc<32, CisMethod::Double> {};

}  // namespace

QX_KERNEL(CIS, 32fc, _A21, CisNearFull32fc)
QX_KERNEL(CIS, 32fc, _A24, CisFull32fc)
QX_KERNEL(CIS, 32fc, _A11, CisHalf32fc)

}  // namespace qx
