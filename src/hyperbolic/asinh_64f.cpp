// asinh x on 64f at the three accuracy levels: asinh |x| = ln(1 + u), u = |x| + (sqrt(1 + x^2)
// - 1), the root from the binomial square-root step in split form and sqrt(1 + x^2) - 1 as the
// series t - t^2/2 + t^3/2, t = x^2/2, for |x| <= 2^-9; ln(2|x|) from |x| = 2^30. A53 carries
// w and u in two parts. The sign of x is put back by XOR (asinh(-x) = -asinh(x) bit for bit).
// There is no special routine: infinities give x * 1 and NaNs x * x, chosen in the lanes
// themselves; the kernels never report.
//
// Largest errors against MPFR on about 10^6 sampled inputs: A53 0.713 ulp, A50 2.04 ulp, A26 a
// relative 2^-34.99.
#include <cstdint>

#include "frame/dispatch.h"
#include "frame/kernel.h"
#include "hyperbolic/inv_hyp_steps_64f.h"

namespace qx {
namespace {

using invhyp64::LogVariant;
using invhyp64::RootSet;

enum class Level { NearFull, Full, Half };

template <Level L>
struct Asinh64f {
  using T = double;
  static constexpr int kBlock = 16;
  QX_INLINE static F64x4 lanes(F64x4 x) {
    const F64x4 ax = hyp::abs(x);
    const F64x4 one = f64x4(1.0);
    const F64x4 X = x * x;
    const F64x4 Xl = fms(x, x, X);
    const F64x4 s1 = X + one;
    const F64x4 err = ((one - s1) + X) + Xl;
    const F64x4 v_hi = invhyp64::cut(s1, 0xffffffffff000000ull);
    const F64x4 v_lo = err + (s1 - v_hi);
    const invhyp64::Root q = invhyp64::InvHypSqrtVecCore_64f<RootSet::Binomial>(v_hi, v_lo);
    const F64x4 R = fma(q.h + q.l, q.p, q.l);
    const F64x4 g = q.h - one;
    // Series t - t^2/2 + t^3/2.
    const F64x4 t = f64x4(0.5) * (X + Xl);
    const F64x4 qq = t * t;
    const F64x4 d = fms(t, qq, qq);
    const F64x4 hd = f64x4(0.5) * d;
    const F64x4 series = le(ax, f64x4(0.001953125));
    F64x4 y;
    if constexpr (L == Level::Full) {
      const F64x4 r_hi = R + g;
      const F64x4 r_lo = R + (g - r_hi);
      const F64x4 t_hi = t + hd;
      const F64x4 t_lo = hd + (t - t_hi);
      const F64x4 w_hi = select(series, t_hi, r_hi);
      const F64x4 w_lo = select(series, t_lo, r_lo);
      const F64x4 u_hi = w_hi + ax;
      const F64x4 u_lo = (w_hi + (ax - u_hi)) + w_lo;
      y = invhyp64::InvHypLogVecCore_64f<LogVariant::Full, true>(u_hi, u_lo, ax);
    } else {
      const F64x4 w = select(series, t + hd, g + R);
      const F64x4 u = w + ax;
      constexpr LogVariant var = L == Level::NearFull ? LogVariant::NearFullSingle : LogVariant::Half;
      y = invhyp64::InvHypLogVecCore_64f<var, true>(u, f64x4(0.0), ax);
    }
    y = y ^ hyp::sign_of(x);
    // Infinities and NaNs, replaced in the lanes: x * 1 for an infinity, x * x for a NaN.
    const F64x4 flagged = F64x4{_mm256_cmp_pd(ax.v, f64x4_bits(0x7fefffffffffffffull).v, _CMP_NLE_UQ)};
    const F64x4 is_inf = eq(ax, f64x4_bits(0x7ff0000000000000ull));
    const F64x4 special_value = select(is_inf, x * one, x * x);
    return select(flagged, special_value, y);
  }
};

}  // namespace

QX_KERNEL(Asinh, 64f, _A50, Asinh64f<Level::NearFull>)
QX_KERNEL(Asinh, 64f, _A53, Asinh64f<Level::Full>)
QX_KERNEL(Asinh, 64f, _A26, Asinh64f<Level::Half>)

}  // namespace qx
