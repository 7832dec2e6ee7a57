// atanh x on 64f at the three accuracy levels: atanh |x| = ln(1 + w)/2, w = 2|x|/(1 - |x|)
// without a division: r = the single-precision reciprocal estimate of d = 1 - |x| cut to 12
// bits, eps = 1 - r (1 - |x|) from the exact pair d + dl = 1 - |x|, 2|x| split so that r 2|x|
// is exact in two products, 1/(1 - eps) ~ 1 + eps + ... + eps^5. A53 hands the log step w
// with its rounding error. The sign of x comes with the factor 0.5. Below 2^-970 (zeros and
// subnormals included) the result is x itself. |x| >= 1 and NaNs go to AtanhSpecialRoutine_64f:
// StatusSingularity at +-1, StatusDomain beyond (+0x7ff8000000000000 whatever the sign).
//
// Largest errors against MPFR on about 10^6 sampled inputs: A53 0.686 ulp, A50 1.99 ulp, A26 a
// relative 2^-35.00.
#include <bit>
#include <cstdint>

#include "frame/dispatch.h"
#include "frame/kernel.h"
#include "hyperbolic/inv_hyp_steps_64f.h"
#include "qelfx.h"

namespace qx {
namespace {

using invhyp64::LogVariant;

// NaN: x * x, 0; +-1: x / +0, StatusSingularity; anything else (|x| > 1, the infinities):
// +0x7ff8000000000000, StatusDomain.
int AtanhSpecialRoutine_64f(const double* x, double* y) {
  const double v = *x;
  const std::uint64_t u = std::bit_cast<std::uint64_t>(v);
  if ((u & 0x7fffffffffffffffull) > 0x7ff0000000000000ull) {
    *y = v * v;
    return 0;
  }
  if ((u & 0x7fffffffffffffffull) == 0x3ff0000000000000ull) {
    *y = v / std::bit_cast<double>(0ull);
    return StatusSingularity;
  }
  *y = std::bit_cast<double>(0x7ff8000000000000ull);
  return StatusDomain;
}

template <LogVariant V>
struct Atanh64f {
  using T = double;
  static constexpr int kBlock = 16;
  QX_INLINE static F64x4 lanes(F64x4 x) {
    const F64x4 a = hyp::abs(x);
    const F64x4 sign = hyp::sign_of(x);
    const F64x4 one = f64x4(1.0);
    const F64x4 t = a + a;
    const F64x4 d = one - a;
    const F64x4 dl = (one - d) - a;  // d + dl = 1 - a exactly
    const F64x4 r = invhyp64::cut(invhyp64::rcp_estimate_of(d), 0xfffffe0000000000ull);
    const F64x4 eps = fnma(r, dl, fnma(r, d, one));
    const F64x4 th = invhyp64::cut(t, 0xfffffffffffff000ull);
    const F64x4 tl = t - th;
    const F64x4 Wh = r * th;  // exact
    const F64x4 Wl = tl * r;  // exact
    const F64x4 uu = fma(eps, eps, one);
    F64x4 v = fma(eps, eps, eps);
    v = fma(v, uu, one);
    const F64x4 q = eps * v;  // eps + ... + eps^5
    const F64x4 corr = Wh * q + fma(Wl, q, Wl);
    const F64x4 w = Wh + corr;
    F64x4 wl = f64x4(0.0);
    if constexpr (V == LogVariant::Full) wl = corr + (Wh - w);
    const F64x4 Lg = invhyp64::InvHypLogVecCore_64f<V, false>(w, wl, a);
    const F64x4 y = Lg * (f64x4(0.5) | sign);
    const F64x4 tiny = lt(a, f64x4_bits(0x0350000000000000ull));  // 2^-970
    return select(tiny, fma(x, x, x) | sign, y);
  }
  // NOT (|x| < 1).
  static F64x4 special(F64x4 x) {
    return F64x4{_mm256_cmp_pd(hyp::abs(x).v, f64x4(1.0).v, _CMP_NLT_UQ)};
  }
  static int element(const double* x, double* y) { return AtanhSpecialRoutine_64f(x, y); }
};

}  // namespace

QX_KERNEL(Atanh, 64f, _A50, Atanh64f<LogVariant::NearFullSingle>)
QX_KERNEL(Atanh, 64f, _A53, Atanh64f<LogVariant::Full>)
QX_KERNEL(Atanh, 64f, _A26, Atanh64f<LogVariant::Half>)

}  // namespace qx
