// sin x and cos x on 32f at the three accuracy levels, into two destinations (sines stored
// first, so that with pSin == pCos the cosines remain). A21 and A11 are one method,
// SinCosHalfPiVecCore_32f, with blocks of 32 and 16 and bit-identical results; A24 is
// SinCosHalfPiDoubleVecCore_32f. Infinities give the default NaN in both outputs and
// StatusDomain; NaNs come back quiet, unreported. Measured errors: see sincos_half_pi_32f.h.
#include "frame/dispatch.h"
#include "frame/kernel.h"
#include "trig/sincos_half_pi_32f.h"

namespace qx {
namespace {

QX_INLINE F32x8 exponent_all_ones(F32x8 x) {
  return as_f32(eq(as_i32(x) & i32x8(0x7f800000), i32x8(0x7f800000)));
}

template <int Block>
struct SinCosSingle32f {
  using T = float;
  static constexpr int kBlock = Block;
  QX_INLINE static F32x8 lanes(F32x8 x, F32x8& cos) {
    const SinCos32f r = SinCosHalfPiVecCore_32f(x);
    cos = r.c;
    return r.s;
  }
  static F32x8 special(F32x8 x) { return exponent_all_ones(x); }
  static int element(const float* x, float* s, float* c) { return SinCosSpecialElement_32f(x, s, c); }
};

struct SinCosFull32f {
  using T = float;
  static constexpr int kBlock = 32;
  QX_INLINE static F32x8 lanes(F32x8 x, F32x8& cos) {
    const SinCos32f r = SinCosHalfPiDoubleVecCore_32f(x);
    cos = r.c;
    return r.s;
  }
  static F32x8 special(F32x8 x) { return exponent_all_ones(x); }
  static int element(const float* x, float* s, float* c) { return SinCosSpecialElement_32f(x, s, c); }
};

struct SinCosNearFull32f : SinCosSingle32f<32> {};
struct SinCosHalf32f : SinCosSingle32f<16> {};

}  // namespace

QX_KERNEL(SinCos, 32f, _A21, SinCosNearFull32f)
QX_KERNEL(SinCos, 32f, _A24, SinCosFull32f)
QX_KERNEL(SinCos, 32f, _A11, SinCosHalf32f)

}  // namespace qx
