// asinh x on 32f at the three accuracy levels: asinh |x| = log1p(w), w = |x| + (sqrt(1 + x^2)
// - 1), with x^2, 1 + x^2, the root (from the reciprocal-square-root estimate, third-order
// correction) and w in two parts; sqrt(1 + x^2) - 1 is the series h + (h^3 - h^2)/2, h = x^2/2,
// for |x| <= 0.0625. The log1p step runs at the kernel's level, with ln(2|x|) from |x| = 2^30.
// The sign of x is put back by XOR, so asinh(-x) = -asinh(x) bit for bit. Only infinities and
// NaNs go to AsinhSpecialRoutine_32f; the kernels never report.
//
// Largest errors against MPFR over every float input: A24 0.716 ulp, A21 2.086 ulp, A11 a
// relative 2^-12.79.
#include <bit>
#include <cstdint>

#include "frame/dispatch.h"
#include "frame/kernel.h"
#include "hyperbolic/hyp_lanes.h"
#include "hyperbolic/inv_hyp_steps_32f.h"

namespace qx {
namespace {

using invhyp32::Level;

// NaN: x * x; anything else (the infinities): x.
void AsinhSpecialRoutine_32f(float x, float* y) {
  const std::uint32_t u = std::bit_cast<std::uint32_t>(x);
  *y = (u & 0x7fffffffu) > 0x7f800000u ? x * x : x;
}

template <Level L>
struct Asinh32f {
  using T = float;
  static constexpr int kBlock = 32;
  QX_INLINE static F32x8 lanes(F32x8 x) {
    const F32x8 a = hyp::abs(x);
    const F32x8 x2h = x * x;
    const F32x8 x2l = fms(x, x, x2h);
    const F32x8 one = f32x8(1.0f);
    const F32x8 v_hi = one + x2h;
    const F32x8 v_lo = x2l + (x2h + (one - v_hi));
    const invhyp32::Pair g = invhyp32::InvHypSqrtVecCore_32f(v_hi, v_lo);
    // sqrt(1 + x^2) - 1 in two parts.
    const F32x8 d = g.hi + f32x8(-1.0f);
    const F32x8 u_hi = d + g.lo;
    const F32x8 u_lo = g.lo + (d - u_hi);
    // The series for small |x|.
    const F32x8 h = f32x8(0.5f) * (x2h + x2l);
    const F32x8 h2 = h * h;
    const F32x8 t = f32x8(0.5f) * fms(h, h2, h2);
    const F32x8 s_hi = h + t;
    const F32x8 s_lo = t + (h - s_hi);
    const F32x8 series = le(a, f32x8(0.0625f));
    const F32x8 hi = select(series, s_hi, u_hi);
    const F32x8 lo = select(series, s_lo, u_lo);
    const F32x8 w_hi = hi + a;
    const F32x8 w_lo = lo + (hi + (a - w_hi));
    const F32x8 Lg = invhyp32::InvHypLogVecCore_32f<L, true>(w_hi, w_lo, a);
    return Lg ^ hyp::sign_of(x);
  }
  // NOT (|x| <= FLT_MAX): the infinities and NaNs.
  static F32x8 special(F32x8 x) {
    return F32x8{_mm256_cmp_ps(hyp::abs(x).v, f32x8_bits(0x7f7fffffu).v, _CMP_NLE_UQ)};
  }
  static void element(const float* x, float* y) { AsinhSpecialRoutine_32f(*x, y); }
};

}  // namespace

QX_KERNEL(Asinh, 32f, _A21, Asinh32f<Level::NearFull>)
QX_KERNEL(Asinh, 32f, _A24, Asinh32f<Level::Full>)
QX_KERNEL(Asinh, 32f, _A11, Asinh32f<Level::Half>)

}  // namespace qx
