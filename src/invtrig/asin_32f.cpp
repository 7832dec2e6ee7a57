// asin(x) on 32f at A21, A24 and A11: AsinAcosVecCore_32f on every lane and the reconstruction
// sign(x) (pi/2 - s (1 + T)) for |x| >= 0.5, x (1 + T) below; at A24 pi/2 - s_hi with its exact
// error and the low parts of s and pi/2. Lanes with |x| > 1 (infinities included) go to
// AsinCore_32f: the default NaN with StatusDomain; a NaN stays on the vector path and comes back
// quieted, sign and payload kept (selected explicitly, whatever the operand order). Blocks of 32
// (A21, A11) and 16 (A24), tails of up to 8 lanes filled with 0.75.
// Measured against MPFR over every input: A24 0.754 ulp, A21 2.662 ulp, A11 2^-14.00 relative.
#include "frame/dispatch.h"
#include "frame/kernel.h"
#include "invtrig/asin_acos_core.h"
#include "invtrig/asin_acos_vec_core_32f.h"

namespace qx {
namespace {

using asin32::c;

template <AsinLevel32 L> QX_INLINE F32x8 asin_lanes(F32x8 x) {
  const AsinAcos32 k = AsinAcosVecCore_32f<L, false>(x);
  const F32x8 sx = x & c(asin32::kSign);
  const F32x8 pio2 = c(asin32::kPio2);
  F32x8 mag;
  if constexpr (L == AsinLevel32::A24) {
    const F32x8 H = pio2 - k.s_hi;
    const F32x8 E = (pio2 - H) - k.s_hi;
    const F32x8 nslo = k.s_lo ^ c(asin32::kSign);
    const F32x8 Lsum = E + (nslo + c(asin32::kPio2Lo));
    const F32x8 vl = nslo - k.s_hi;
    const F32x8 v = select(k.large, vl, k.a);
    const F32x8 addend = k.large & Lsum;
    const F32x8 last = select(k.large, H, k.a);
    mag = fma(v, k.T, addend) + last;
  } else {
    const F32x8 v = select(k.large, k.s ^ c(asin32::kSign), k.a);
    mag = (pio2 & k.large) + fma(v, k.T, v);
  }
  return keep_nan(x, mag ^ sx);
}

QX_INLINE F32x8 asin_flag(F32x8 x) { return gt(x & c(asin32::kAbs), f32x8(1.0f)); }

struct AsinNearFull32f {
  using T = float;
  static constexpr int kBlock = 32;
  QX_INLINE static F32x8 lanes(F32x8 x) { return asin_lanes<AsinLevel32::A21>(x); }
  QX_INLINE static F32x8 special(F32x8 x) { return asin_flag(x); }
  static int element(const float* x, float* y) { return AsinCore_32f(x, y); }
};
struct AsinFull32f {
  using T = float;
  static constexpr int kBlock = 16;
  QX_INLINE static F32x8 lanes(F32x8 x) { return asin_lanes<AsinLevel32::A24>(x); }
  QX_INLINE static F32x8 special(F32x8 x) { return asin_flag(x); }
  static int element(const float* x, float* y) { return AsinCore_32f(x, y); }
};
struct AsinHalf32f {
  using T = float;
  static constexpr int kBlock = 32;
  QX_INLINE static F32x8 lanes(F32x8 x) { return asin_lanes<AsinLevel32::A11>(x); }
  QX_INLINE static F32x8 special(F32x8 x) { return asin_flag(x); }
  static int element(const float* x, float* y) { return AsinCore_32f(x, y); }
};

}  // namespace

QX_KERNEL(Asin, 32f, _A21, AsinNearFull32f)
QX_KERNEL(Asin, 32f, _A24, AsinFull32f)
QX_KERNEL(Asin, 32f, _A11, AsinHalf32f)

}  // namespace qx
