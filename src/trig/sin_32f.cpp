// sin x on 32f at the three accuracy levels. Each reduces a = |x| by the nearest multiple N of
// pi (N and its parity from the shifter 1.5 * 2^23), evaluates (-1)^N sin r and XORs the sign of
// x into the result, so sin(-x) = -sin(x) bit for bit and sin(+-0) = +-0. A vector that holds
// |x| > 10000 or a NaN also runs the Payne-Hanek sine LargeArgSin_32f, whose value the flagged
// lanes keep; infinities and NaNs are then finished by the special-element routine the cosine
// uses (the default NaN and StatusDomain for an infinity, a NaN made quiet, unreported).
//
//   A21: pi in three single parts, r + r^3 (c3 + ... + c9 r^6) in single precision.
//   A24: SinCosPiVecCore_32f: r and the polynomial in double, one rounding to single.
//   A11: pi in two single parts, rho (c1 + r^2 (c3 + c5 r^2)), rho = (-1)^N r; for tiny x the
//        result is c1 x rounded, not x.
// Errors measured over every input are listed with the accuracy rows.
#include <bit>
#include <cstdint>

#include "common/cos_element_32f.h"
#include "common/sincos_pi_vec_core_32f.h"
#include "common/trig_reduction_32f.h"
#include "frame/dispatch.h"
#include "frame/kernel.h"
#include "trig/large_lanes_32f.h"

namespace qx {
namespace {

using trig32_lanes::abs_of;
using trig32_lanes::exponent_all_ones;

struct Sin32fConstants {
  float inv_pi = std::bit_cast<float>(0x3ea2f983u);
  float shifter = 12582912.0f;  // 1.5 * 2^23
  float p1 = std::bit_cast<float>(0x40490fdbu);
  float p2 = std::bit_cast<float>(0xb3bbbd2eu);
  float p3 = std::bit_cast<float>(0xa7772cedu);
  float bound = 10000.0f;
  // A21: sin r = r + r^3 (c3 + c5 r^2 + c7 r^4 + c9 r^6).
  float c3 = std::bit_cast<float>(0xbe2aaaa6u), c5 = std::bit_cast<float>(0x3c088766u);
  float c7 = std::bit_cast<float>(0xb94fb7ffu), c9 = std::bit_cast<float>(0x362edef8u);
  // A11: sin r = r (d1 + d3 r^2 + d5 r^4); its d3 is not the cosine kernel's on purpose (each
  // polynomial is fitted to its own reduction).
  float d1 = std::bit_cast<float>(0x3f7ff87cu), d3 = std::bit_cast<float>(0xbe29e72fu);
  float d5 = std::bit_cast<float>(0x3bf84524u);
};
constexpr Sin32fConstants C;

[[gnu::noinline]] F32x8 sin_large(F32x8 x) { return LargeArgSin_32f(x); }

QX_INLINE F32x8 with_large_lanes(F32x8 x, F32x8 y) {
  return trig32_lanes::with_large_lanes<sin_large>(x, y, C.bound);
}

QX_INLINE I32x8 sign_of(F32x8 x) { return as_i32(x) & i32x8(static_cast<std::int32_t>(0x80000000u)); }

// N = rint(a / pi) in single precision; its parity lands in bit 31.
struct FastReduction {
  F32x8 n;
  I32x8 parity;
};
QX_INLINE FastReduction fast_reduction(F32x8 a) {
  const F32x8 t = fma(a, f32x8(C.inv_pi), f32x8(C.shifter));
  return {t - f32x8(C.shifter), shl<31>(as_i32(t))};
}

struct SinNearFull32f {
  using T = float;
  static constexpr int kBlock = 16;
  QX_INLINE static F32x8 lanes(F32x8 x) {
    const F32x8 a = abs_of(x);
    const FastReduction fr = fast_reduction(a);
    F32x8 r = fnma(fr.n, f32x8(C.p1), a);
    r = fnma(fr.n, f32x8(C.p2), r);
    r = fnma(fr.n, f32x8(C.p3), r);
    const F32x8 z = r * r;
    const F32x8 s = as_f32(as_i32(r) ^ fr.parity);
    F32x8 p = fma(f32x8(C.c9), z, f32x8(C.c7));
    p = fma(p, z, f32x8(C.c5));
    p = fma(p, z, f32x8(C.c3));
    p = z * p;
    const F32x8 y = fma(p, s, s);
    return with_large_lanes(x, as_f32(as_i32(y) ^ sign_of(x)));
  }
  static F32x8 special(F32x8 x) { return exponent_all_ones(x); }
  static int element(const float* x, float* y) { return CosSpecialElement_32f(x, y); }
};

struct SinFull32f {
  using T = float;
  static constexpr int kBlock = 16;
  QX_INLINE static F32x8 lanes(F32x8 x) {
    const SinCosPiResult_32f r = SinCosPiVecCore_32f<SinCosPiForm::Sine>(abs_of(x));
    return with_large_lanes(x, finish_sincospi_32f(r, sign_of(x)));
  }
  static F32x8 special(F32x8 x) { return exponent_all_ones(x); }
  static int element(const float* x, float* y) { return CosSpecialElement_32f(x, y); }
};

struct SinHalf32f {
  using T = float;
  static constexpr int kBlock = 16;
  QX_INLINE static F32x8 lanes(F32x8 x) {
    const F32x8 a = abs_of(x);
    const FastReduction fr = fast_reduction(a);
    F32x8 r = fnma(fr.n, f32x8(C.p1), a);
    r = fnma(fr.n, f32x8(C.p2), r);
    const F32x8 z = r * r;
    const F32x8 rho = as_f32(as_i32(r) ^ fr.parity);
    const F32x8 p = z * fma(f32x8(C.d5), z, f32x8(C.d3));
    const F32x8 y = fma(p, rho, f32x8(C.d1) * rho);
    return with_large_lanes(x, as_f32(as_i32(y) ^ sign_of(x)));
  }
  static F32x8 special(F32x8 x) { return exponent_all_ones(x); }
  static int element(const float* x, float* y) { return CosSpecialElement_32f(x, y); }
};

}  // namespace

QX_KERNEL(Sin, 32f, _A21, SinNearFull32f)
QX_KERNEL(Sin, 32f, _A24, SinFull32f)
QX_KERNEL(Sin, 32f, _A11, SinHalf32f)

}  // namespace qx
