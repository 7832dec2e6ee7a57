// acos(x) on 32f at A21, A24 and A11, blocks of 16: AsinAcosVecCore_32f on every lane and a
// base of pi/2 (|x| < 0.5), 0 (x >= 0.5) or pi (x <= -0.5): acos(x) = pi/2 - x (1 + T),
// s (1 + T) or pi - s (1 + T); at A24 with the low parts of pi/2, pi and s, the sign folded
// out. Lanes with |x| > 1, the infinities and every NaN go to AcosCore_32f (the default NaN
// with StatusDomain, a NaN quieted with code 0). Tails of up to 8 lanes filled with 0.75.
// Measured against MPFR over every input: A24 0.795 ulp, A21 2.153 ulp, A11 2^-14.94 relative.
#include "frame/dispatch.h"
#include "frame/kernel.h"
#include "invtrig/asin_acos_core.h"
#include "invtrig/asin_acos_vec_core_32f.h"

namespace qx {
namespace {

using asin32::c;

template <AsinLevel32 L> QX_INLINE F32x8 acos_lanes(F32x8 x) {
  const AsinAcos32 k = AsinAcosVecCore_32f<L, true>(x);
  const F32x8 sx = x & c(asin32::kSign);
  const F32x8 na = k.a ^ c(asin32::kSign);  // -a
  if constexpr (L == AsinLevel32::A24) {
    const F32x8 negative = k.large & nlt(k.z, x);
    const F32x8 base = select(k.large, c(asin32::kPi) & negative, c(asin32::kPio2));
    const F32x8 h = select(k.large, k.s_hi, na);
    const F32x8 l = k.large & k.s_lo;
    const F32x8 Lp = select(k.large, c(asin32::kPiLo) & negative, c(asin32::kPio2Lo)) ^ sx;
    const F32x8 u = fma(k.T, h + l, Lp + l);
    return base + ((u + h) ^ sx);
  } else {
    const F32x8 negative = k.large & lt(x, k.z);
    const F32x8 base = select(k.large, c(asin32::kPi) & negative, c(asin32::kPio2));
    const F32x8 v = select(k.large, k.s, na) ^ sx;
    return base + fma(v, k.T, v);
  }
}

QX_INLINE F32x8 acos_flag(F32x8 x) {
  return nle(f32x8(-1.0f), x | c(asin32::kSign));  // not(-1 <= -|x|): |x| > 1 or NaN
}

template <AsinLevel32 L> struct AcosKernel32f {
  using T = float;
  static constexpr int kBlock = 16;
  QX_INLINE static F32x8 lanes(F32x8 x) { return acos_lanes<L>(x); }
  QX_INLINE static F32x8 special(F32x8 x) { return acos_flag(x); }
  static int element(const float* x, float* y) { return AcosCore_32f(x, y); }
};
struct AcosNearFull32f : AcosKernel32f<AsinLevel32::A21> {};
struct AcosFull32f : AcosKernel32f<AsinLevel32::A24> {};
struct AcosHalf32f : AcosKernel32f<AsinLevel32::A11> {};

}  // namespace

QX_KERNEL(Acos, 32f, _A21, AcosNearFull32f)
QX_KERNEL(Acos, 32f, _A24, AcosFull32f)
QX_KERNEL(Acos, 32f, _A11, AcosHalf32f)

}  // namespace qx
