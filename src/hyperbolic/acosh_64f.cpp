// acosh x on 64f at the three accuracy levels: acosh x = ln(1 + u), u = (x - 1) + sqrt(x^2 - 1),
// for 1 < x < 2^30, and ln(2x) from 2^30 (x^2 may overflow there; the log step ignores u),
// through the steps of inv_hyp_steps_64f.h. A53 forms x^2 - 1 from x^2 and its exact error and
// keeps the root and u in two parts; A50 and A26 take fma(x, x, -1) and a one-part root.
// Lanes with x <= 1, +inf and NaN go to AcoshSpecialRoutine_64f (StatusDomain below 1); the
// inactive lanes of a tail group hold 2.5, which the lane test never flags.
//
// Largest errors against MPFR on about 10^6 sampled inputs: A53 0.898 ulp, A50 2.88 ulp (near
// 1), A26 a relative 2^-31.88.
#include <bit>
#include <cstdint>

#include "frame/dispatch.h"
#include "frame/kernel.h"
#include "hyperbolic/inv_hyp_steps_64f.h"
#include "qelfx.h"

namespace qx {
namespace {

using invhyp64::LogVariant;
using invhyp64::RootSet;

// NaN: x * x; +inf: +inf; 1: +0; every other value (x < 1, -inf): +0x7ff8000000000000 and
// StatusDomain.
int AcoshSpecialRoutine_64f(const double* x, double* y) {
  const double v = *x;
  const std::uint64_t u = std::bit_cast<std::uint64_t>(v);
  if ((u & 0x7ff0000000000000ull) == 0x7ff0000000000000ull) {
    if ((u & 0x000fffffffffffffull) != 0) {
      *y = v * v;
      return 0;
    }
    if (u == 0x7ff0000000000000ull) {
      *y = v;
      return 0;
    }
  } else if (u == 0x3ff0000000000000ull) {
    *y = 0.0;
    return 0;
  }
  *y = std::bit_cast<double>(0x7ff8000000000000ull);
  return StatusDomain;
}

enum class Level { NearFull, Full, Half };

template <Level L>
struct Acosh64f {
  using T = double;
  static constexpr int kBlock = 16;
  static constexpr double kFiller = 2.5;
  QX_INLINE static F64x4 lanes(F64x4 x) {
    constexpr std::uint64_t kHigh = 0xffffffffff000000ull;
    const F64x4 xm = x + f64x4(-1.0);
    if constexpr (L == Level::Full) {
      const F64x4 X = x * x;
      const F64x4 Xe = fms(x, x, X);
      const F64x4 V = X + f64x4(-1.0);
      const F64x4 Ve = Xe - ((V - X) + f64x4(1.0));
      const F64x4 v_hi = invhyp64::cut(V, kHigh);
      const F64x4 v_lo = Ve + (V - v_hi);
      const invhyp64::Root q = invhyp64::InvHypSqrtVecCore_64f<RootSet::Adjusted>(v_hi, v_lo);
      const F64x4 g = q.h + q.l;
      const F64x4 R = fma(g, q.p, q.l);
      const F64x4 W = xm + q.h;
      const F64x4 u_hi = W + R;
      const F64x4 u_lo = R + (W - u_hi);
      return invhyp64::InvHypLogVecCore_64f<LogVariant::Full, true>(u_hi, u_lo, x);
    } else {
      const F64x4 V = fma(x, x, f64x4(-1.0));
      const F64x4 v_hi = invhyp64::cut(V, kHigh);
      const F64x4 v_lo = V - v_hi;
      constexpr RootSet set = L == Level::NearFull ? RootSet::Adjusted : RootSet::Short;
      const invhyp64::Root q = invhyp64::InvHypSqrtVecCore_64f<set>(v_hi, v_lo);
      const F64x4 g = q.h + q.l;
      const F64x4 S = fma(q.p, g, g);
      const F64x4 u = xm + S;
      constexpr LogVariant var = L == Level::NearFull ? LogVariant::NearFullSplit : LogVariant::Half;
      return invhyp64::InvHypLogVecCore_64f<var, true>(u, f64x4(0.0), x);
    }
  }
  // NOT (1 < x) OR NOT (x <= DBL_MAX).
  static F64x4 special(F64x4 x) {
    return F64x4{_mm256_cmp_pd(x.v, f64x4(1.0).v, _CMP_NGT_UQ)} |
           F64x4{_mm256_cmp_pd(x.v, f64x4_bits(0x7fefffffffffffffull).v, _CMP_NLE_UQ)};
  }
  static int element(const double* x, double* y) { return AcoshSpecialRoutine_64f(x, y); }
};

}  // namespace

QX_KERNEL(Acosh, 64f, _A50, Acosh64f<Level::NearFull>)
QX_KERNEL(Acosh, 64f, _A53, Acosh64f<Level::Full>)
QX_KERNEL(Acosh, 64f, _A26, Acosh64f<Level::Half>)

}  // namespace qx
