// a / b and 1 / x on 32f at near-full (A21) and half (A11) accuracy, with no division on the
// vector path: the processor's reciprocal estimate y0 = est(b), relative error
// |eps| <= 1.5 * 2^-12, refined at A21 by one Newton step, used as it is at A11.
//
// Error (quotients in the normal range). With y0 = (1 + eps) / b, the Newton step
//   e = 1 - y0 b  (fused, rounded once),  y1 = e y0 + y0  (fused, rounded once)
// is exactly (1 - eps^2) / b apart from the rounding of e (at most 1.5 * 2^-36 relative), so
//   Inv A21: |rel| <= 2.25 * 2^-24 + one rounding (2^-24)     ~ 3.3 * 2^-24
//   Div A21: one more rounding in a * y1                       ~ 4.3 * 2^-24
//   Inv A11: the estimate itself,                               <= 1.5 * 2^-12
//   Div A11: the estimate and one rounding in a * y0.
// The last bits of A21 and all bits of A11 follow the processor's estimate, which differs
// between processor models. Measured on one model (every Inv input; 2^28 random Div pairs):
// Inv A21 2.58 * 2^-24 (1.86 ulp), Div A21 3.45 * 2^-24 (2.98 ulp), Inv and Div A11 1.29 * 2^-12.
//
// Lanes the estimate cannot serve go to DivSpecialLane (one correctly rounded division; code 18
// for a zero divisor). The lane test, on the divisor alone,
//   u = ((bits(b) + 0x7f800000) mod 2^32) AND 0x7fffffff,  special when u >s 0x7dffe800,
// lowers the exponent field by one modulo 256: for E >= 1 u is bits(|b|) - 0x00800000, for E = 0
// it is 0x7f800000 plus the fraction. It selects zeros, subnormals, and every |b| above
// 0x7e7fe800 = (2 - 3 * 2^-12) * 2^125 ~ 8.50394379e37, where the estimate of 1/b may fall below
// 2^-126 and be flushed to zero; infinities and NaNs are among them. Div and Inv use the same
// test: an exponent-only test (E in {0, 253, 254, 255}) would leave divisors between
// 8.50394379e37 and 2^126 on the vector path, where a flushed estimate turns an ordinary
// quotient such as 1e38 / 8.505e37 into 0 (or a NaN for an infinite dividend).
#include "arith/div_lane.h"
#include "frame/dispatch.h"
#include "frame/kernel.h"

namespace qx {
namespace {

static constexpr struct {
  std::uint32_t lower_exponent = 0x7f800000;  // added to bits(b): E - 1 modulo 256
  std::uint32_t magnitude = 0x7fffffff;
  std::int32_t bound = 0x7dffe800;            // bits(|b|) = 0x7e7fe800 after lowering E
  float one = 1.0f;
} C;

// Zero, subnormal, |b| > 8.50394379e37, infinite or NaN divisors.
QX_INLINE F32x8 estimate_unsafe(F32x8 b) {
  const I32x8 u = (as_i32(b) + u32x8(C.lower_exponent)) & u32x8(C.magnitude);
  return as_f32(gt(u, i32x8(C.bound)));
}

// One Newton step on the estimate: y1 = e y0 + y0 with e = 1 - y0 b, each fused.
QX_INLINE F32x8 refined_reciprocal(F32x8 b) {
  const F32x8 y0 = rcp_estimate(b);
  const F32x8 e = fnma(y0, b, f32x8(C.one));
  return fma(e, y0, y0);
}

struct DivNearFull32f {
  using T = float;
  static constexpr int kBlock = 32;
  static F32x8 lanes(F32x8 a, F32x8 b) { return a * refined_reciprocal(b); }
  static F32x8 special(F32x8, F32x8 b) { return estimate_unsafe(b); }
  static int element(const float* a, const float* b, float* y) { return DivSpecialLane(*a, *b, y); }
};

struct DivHalf32f {
  using T = float;
  static constexpr int kBlock = 32;
  static F32x8 lanes(F32x8 a, F32x8 b) { return a * rcp_estimate(b); }
  static F32x8 special(F32x8, F32x8 b) { return estimate_unsafe(b); }
  static int element(const float* a, const float* b, float* y) { return DivSpecialLane(*a, *b, y); }
};

struct InvNearFull32f {
  using T = float;
  static constexpr int kBlock = 32;
  static F32x8 lanes(F32x8 x) { return refined_reciprocal(x); }
  static F32x8 special(F32x8 x) { return estimate_unsafe(x); }
  static int element(const float* x, float* y) { return DivSpecialLane(C.one, *x, y); }
};

struct InvHalf32f {
  using T = float;
  static constexpr int kBlock = 32;
  static F32x8 lanes(F32x8 x) { return rcp_estimate(x); }
  static F32x8 special(F32x8 x) { return estimate_unsafe(x); }
  static int element(const float* x, float* y) { return DivSpecialLane(C.one, *x, y); }
};

}  // namespace

QX_KERNEL(Div, 32f, _A21, DivNearFull32f)
QX_KERNEL(Div, 32f, _A11, DivHalf32f)
QX_KERNEL(Inv, 32f, _A21, InvNearFull32f)
QX_KERNEL(Inv, 32f, _A11, InvHalf32f)

}  // namespace qx
