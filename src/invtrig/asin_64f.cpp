// asin(x) on 64f at A50, A53 and A26: AsinAcosVecCore_64f on every lane, the reconstruction
// sign(x) (pi/2 - s (1 + zP)) for |x| >= 0.5 and x (1 + zP) below, at A53 with pi/2 - s_hi and
// its exact error, the low parts of s and of pi/2. Lanes with |x| > 1 (infinities included) go
// to AsinCore_64f: the default NaN with StatusDomain. A NaN stays on the vector path and comes
// back quieted, sign and payload kept (selected explicitly, whatever the operand order). Blocks of 8
// (A50, A53) and 16 (A26), tails of up to 4 lanes filled with 0.75.
// Measured against MPFR (sampled): A53 0.822 ulp, A50 2.481 ulp (just above 0.5, where
// pi/2 - s (1 + zP) cancels a bit), A26 2^-29.89 relative.
#include "frame/dispatch.h"
#include "frame/kernel.h"
#include "invtrig/asin_acos_core.h"
#include "invtrig/asin_acos_vec_core_64f.h"

namespace qx {
namespace {

using asin64::c;

template <AsinLevel64 L> QX_INLINE F64x4 asin_lanes(F64x4 x) {
  const AsinAcos64 k = AsinAcosVecCore_64f<L, false>(x);
  const F64x4 sx = x & c(asin64::kSign);
  const F64x4 pio2 = c(asin64::kPio2);
  F64x4 y;
  if constexpr (L == AsinLevel64::A53) {
    const F64x4 t = k.root;  // -s_lo
    const F64x4 T = pio2 - k.s0;
    const F64x4 Terr = (pio2 - T) - k.s0;
    const F64x4 Lsum = Terr + (t + c(asin64::kPio2Lo));
    const F64x4 negs1 = t - k.s0;
    const F64x4 yl = fma(negs1, k.zP, Lsum) + T;
    const F64x4 ys = fma(k.a, k.zP, f64x4(0.0)) + k.a;
    y = select(k.large, yl, ys);
  } else {
    const F64x4 v = select(k.large, k.root, k.a);
    y = (pio2 & k.large) + fma(v, k.zP, v);
  }
  return keep_nan(x, y ^ sx);
}

QX_INLINE F64x4 asin_flag(F64x4 x) { return gt(x & c(asin64::kAbs), f64x4(1.0)); }

struct AsinNearFull64f {
  using T = double;
  static constexpr int kBlock = 8;
  QX_INLINE static F64x4 lanes(F64x4 x) { return asin_lanes<AsinLevel64::A50>(x); }
  QX_INLINE static F64x4 special(F64x4 x) { return asin_flag(x); }
  static int element(const double* x, double* y) { return AsinCore_64f(x, y); }
};
struct AsinFull64f {
  using T = double;
  static constexpr int kBlock = 8;
  QX_INLINE static F64x4 lanes(F64x4 x) { return asin_lanes<AsinLevel64::A53>(x); }
  QX_INLINE static F64x4 special(F64x4 x) { return asin_flag(x); }
  static int element(const double* x, double* y) { return AsinCore_64f(x, y); }
};
struct AsinHalf64f {
  using T = double;
  static constexpr int kBlock = 16;
  QX_INLINE static F64x4 lanes(F64x4 x) { return asin_lanes<AsinLevel64::A26>(x); }
  QX_INLINE static F64x4 special(F64x4 x) { return asin_flag(x); }
  static int element(const double* x, double* y) { return AsinCore_64f(x, y); }
};

}  // namespace

QX_KERNEL(Asin, 64f, _A50, AsinNearFull64f)
QX_KERNEL(Asin, 64f, _A53, AsinFull64f)
QX_KERNEL(Asin, 64f, _A26, AsinHalf64f)

}  // namespace qx
