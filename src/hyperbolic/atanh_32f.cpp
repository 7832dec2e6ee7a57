// atanh x on 32f at the three accuracy levels: atanh |x| = log1p(w)/2, w = 2|x|/(1 - |x|),
// the quotient without a division: r = the reciprocal estimate of d = 1 - |x| cut to 12 bits,
// eps = 1 - r (1 - |x|) from the exact pair d + e = 1 - |x|, 2|x| split into two 12-bit parts
// so that r 2|x| is exact in two products, and 1/(1 - eps) ~ 1 + eps + eps^2. The log1p step
// runs at the kernel's level; the result takes the sign of x through the factor 0.5. Below
// 2^-103 (zeros and subnormals included) the result is x itself, from fma(x, x, x).
// |x| >= 1 and NaNs go to AtanhSpecialRoutine_32f: StatusSingularity at +-1, StatusDomain
// beyond.
//
// Largest errors against MPFR over every float input: A24 0.571 ulp, A21 2.044 ulp, A11 a
// relative 2^-12.79.
#include <bit>
#include <cstdint>

#include "frame/dispatch.h"
#include "frame/kernel.h"
#include "hyperbolic/hyp_lanes.h"
#include "hyperbolic/inv_hyp_steps_32f.h"
#include "qelfx.h"

namespace qx {
namespace {

using invhyp32::Level;

// NaN: x * x, code 0; +-inf: x * 0 (the default NaN), StatusDomain; +-1: x/0 (+-inf),
// StatusSingularity; any other x (|x| > 1): 0 * inf (the default NaN), StatusDomain.
int AtanhSpecialRoutine_32f(float x, float* y) {
  const std::uint32_t u = std::bit_cast<std::uint32_t>(x);
  const float zero = std::bit_cast<float>(0u);
  const float inf = std::bit_cast<float>(0x7f800000u);
  if ((u & 0x7f800000u) == 0x7f800000u) {
    if ((u & 0x007fffffu) != 0) {
      *y = x * x;
      return 0;
    }
    *y = x * zero;
    return StatusDomain;
  }
  if ((u & 0x7fffffffu) == 0x3f800000u) {
    *y = x / zero;
    return StatusSingularity;
  }
  *y = zero * inf;
  return StatusDomain;
}

template <Level L>
struct Atanh32f {
  using T = float;
  static constexpr int kBlock = 32;
  QX_INLINE static F32x8 lanes(F32x8 x) {
    const F32x8 a = hyp::abs(x);
    const F32x8 sign = hyp::sign_of(x);
    const F32x8 tiny = lt(a, f32x8_bits(0x0c000000u));  // 2^-103
    const F32x8 tiny_result = fma(x, x, x) | sign;
    const F32x8 one = f32x8(1.0f);
    const F32x8 d = one - a;
    const F32x8 e = (one - d) - a;  // d + e = 1 - a exactly
    const F32x8 cut = as_f32(u32x8(0xfffff000u));
    const F32x8 r = rcp_estimate(d) & cut;
    const F32x8 eps = fnma(r, e, fnma(r, d, one));
    const F32x8 n = a + a;
    const F32x8 nh = n & cut;
    const F32x8 nl = n - nh;
    const F32x8 qh = r * nh;  // exact
    const F32x8 ql = r * nl;  // exact
    const F32x8 g = fma(eps, eps, eps);
    const F32x8 wl0 = qh * g + fma(g, ql, ql);
    const F32x8 w = qh + wl0;
    const F32x8 wl = (qh - w) + wl0;
    const F32x8 Lg = invhyp32::InvHypLogVecCore_32f<L, false>(w, wl, a);
    const F32x8 y = (f32x8(0.5f) | sign) * Lg;
    return select(tiny, tiny_result, y);
  }
  // NOT (|x| < 1): |x| >= 1, the infinities, NaNs.
  static F32x8 special(F32x8 x) {
    return F32x8{_mm256_cmp_ps(hyp::abs(x).v, f32x8(1.0f).v, _CMP_NLT_UQ)};
  }
  static int element(const float* x, float* y) { return AtanhSpecialRoutine_32f(*x, y); }
};

}  // namespace

QX_KERNEL(Atanh, 32f, _A21, Atanh32f<Level::NearFull>)
QX_KERNEL(Atanh, 32f, _A24, Atanh32f<Level::Full>)
QX_KERNEL(Atanh, 32f, _A11, Atanh32f<Level::Half>)

}  // namespace qx
