// acosh x on 32f at the three accuracy levels: acosh x = log1p(w), w = (x - 1) + sqrt(x^2 - 1),
// through the steps of inv_hyp_steps_32f.h (square root of x^2 - 1 from the reciprocal-square-
// root estimate; log1p with the path ln(2x) for x >= 2^30, where x^2 may overflow).
// A24 carries x^2 - 1, its root and w in two parts (x^2 with its exact error); A21 and A11
// take x^2 - 1 = fma(x, x, -1) in one part, with a third- (A21) or first-order (A11) root.
// Lanes with x <= 1, +inf and NaN go to AcoshSpecialRoutine_32f, which reports StatusDomain
// below 1; inactive tail lanes hold 2.5, which the lane test never flags.
//
// Largest errors against MPFR over every float input: A24 0.901 ulp, A21 2.806 ulp (near 1),
// A11 a relative 2^-12.69.
#include <bit>
#include <cstdint>

#include "frame/dispatch.h"
#include "frame/kernel.h"
#include "hyperbolic/inv_hyp_steps_32f.h"
#include "qelfx.h"

namespace qx {
namespace {

using invhyp32::Level;

// NaN: x * x (quiet, sign and payload kept), +inf: +inf, 1: +0, every other value (x < 1,
// -inf): the default NaN 0xffc00000 and StatusDomain.
int AcoshSpecialRoutine_32f(float x, float* y) {
  const std::uint32_t u = std::bit_cast<std::uint32_t>(x);
  if ((u & 0x7f800000u) == 0x7f800000u) {
    if ((u & 0x007fffffu) != 0) {
      *y = x * x;
      return 0;
    }
    if (u == 0x7f800000u) {
      *y = x;
      return 0;
    }
  } else if (u == 0x3f800000u) {
    *y = 0.0f;
    return 0;
  }
  *y = std::bit_cast<float>(0xffc00000u);
  return StatusDomain;
}

template <Level L>
struct Acosh32f {
  using T = float;
  static constexpr int kBlock = 32;
  static constexpr double kFiller = 2.5;
  QX_INLINE static F32x8 lanes(F32x8 x) {
    if constexpr (L == Level::Full) {
      // x^2 - 1 in two parts.
      const F32x8 p = x * x;
      const F32x8 pe = fms(x, x, p);
      const F32x8 v_hi = p + f32x8(-1.0f);
      const F32x8 v_lo = pe - (f32x8(1.0f) + (v_hi - p));
      const invhyp32::Pair g = invhyp32::InvHypSqrtVecCore_32f(v_hi, v_lo);
      const F32x8 xm1 = x + f32x8(-1.0f);
      const F32x8 t = g.hi + xm1;
      const F32x8 w_hi = g.lo + t;
      const F32x8 w_lo = g.lo + (t - w_hi);
      return invhyp32::InvHypLogVecCore_32f<L, true>(w_hi, w_lo, x);
    } else {
      const F32x8 v = fma(x, x, f32x8(-1.0f));
      const F32x8 S = invhyp32::InvHypSqrtVecCore_32f<L == Level::NearFull>(v);
      const F32x8 w = (x + f32x8(-1.0f)) + S;
      return invhyp32::InvHypLogVecCore_32f<L, true>(w, f32x8(0.0f), x);
    }
  }
  // NOT (x > 1) OR NOT (x <= FLT_MAX): x <= 1, +inf, NaN.
  static F32x8 special(F32x8 x) {
    return F32x8{_mm256_cmp_ps(x.v, f32x8(1.0f).v, _CMP_NGT_UQ)} |
           F32x8{_mm256_cmp_ps(x.v, f32x8_bits(0x7f7fffffu).v, _CMP_NLE_UQ)};
  }
  static int element(const float* x, float* y) { return AcoshSpecialRoutine_32f(*x, y); }
};

}  // namespace

QX_KERNEL(Acosh, 32f, _A21, Acosh32f<Level::NearFull>)
QX_KERNEL(Acosh, 32f, _A24, Acosh32f<Level::Full>)
QX_KERNEL(Acosh, 32f, _A11, Acosh32f<Level::Half>)

}  // namespace qx
