// acos(x) on 64f at A50, A53 and A26: AsinAcosVecCore_64f on every lane and a base of pi/2
// (|x| < 0.5), 0 (x >= 0.5) or pi (x <= -0.5): acos(x) = pi/2 - x (1 + zP), s (1 + zP) or
// pi - s (1 + zP); at A53 a compensated sum with the low parts of pi/2, pi and s, the sign
// folded out. Lanes with |x| > 1, the infinities and every NaN go to AcosCore_64f (the default
// NaN with StatusDomain, a NaN quieted with code 0). Blocks of 8 (A50, A53) and 16 (A26), tails
// of up to 4 lanes filled with 0.75.
// Measured against MPFR (sampled): A53 0.816 ulp, A50 1.722 ulp, A26 2^-30.77 relative.
#include "frame/dispatch.h"
#include "frame/kernel.h"
#include "invtrig/asin_acos_core.h"
#include "invtrig/asin_acos_vec_core_64f.h"

namespace qx {
namespace {

using asin64::c;

template <AsinLevel64 L> QX_INLINE F64x4 acos_lanes(F64x4 x) {
  const AsinAcos64 k = AsinAcosVecCore_64f<L, true>(x);
  const F64x4 sx = x & c(asin64::kSign);
  const F64x4 na = k.a ^ c(asin64::kSign);  // -a
  if constexpr (L == AsinLevel64::A53) {
    const F64x4 negative = k.large & nlt(k.z, x);
    const F64x4 base = andnot(k.large, c(asin64::kPio2)) | (c(asin64::kPi) & negative);
    const F64x4 t = k.root;  // -s_lo; -0 in small lanes
    const F64x4 V = andnot(k.large, na) | k.s0;
    const F64x4 K = (andnot(k.large, c(asin64::kPio2Lo)) | (c(asin64::kPiLo) & negative)) | sx;
    const F64x4 U = V - t;
    const F64x4 M = fma(U, k.zP, K - t);
    return base + ((M + V) ^ sx);
  } else {
    const F64x4 negative = k.large & lt(x, k.z);
    const F64x4 base = andnot(k.large, c(asin64::kPio2)) + (c(asin64::kPi) & negative);
    const F64x4 v = select(k.large, k.root, na) ^ sx;
    return base + fma(v, k.zP, v);
  }
}

QX_INLINE F64x4 acos_flag(F64x4 x) {
  return nle(f64x4(-1.0), x | c(asin64::kSign));  // not(-1 <= -|x|): |x| > 1 or NaN
}

struct AcosNearFull64f {
  using T = double;
  static constexpr int kBlock = 8;
  QX_INLINE static F64x4 lanes(F64x4 x) { return acos_lanes<AsinLevel64::A50>(x); }
  QX_INLINE static F64x4 special(F64x4 x) { return acos_flag(x); }
  static int element(const double* x, double* y) { return AcosCore_64f(x, y); }
};
struct AcosFull64f {
  using T = double;
  static constexpr int kBlock = 8;
  QX_INLINE static F64x4 lanes(F64x4 x) { return acos_lanes<AsinLevel64::A53>(x); }
  QX_INLINE static F64x4 special(F64x4 x) { return acos_flag(x); }
  static int element(const double* x, double* y) { return AcosCore_64f(x, y); }
};
struct AcosHalf64f {
  using T = double;
  static constexpr int kBlock = 16;
  QX_INLINE static F64x4 lanes(F64x4 x) { return acos_lanes<AsinLevel64::A26>(x); }
  QX_INLINE static F64x4 special(F64x4 x) { return acos_flag(x); }
  static int element(const double* x, double* y) { return AcosCore_64f(x, y); }
};

}  // namespace

QX_KERNEL(Acos, 64f, _A50, AcosNearFull64f)
QX_KERNEL(Acos, 64f, _A53, AcosFull64f)
QX_KERNEL(Acos, 64f, _A26, AcosHalf64f)

}  // namespace qx
