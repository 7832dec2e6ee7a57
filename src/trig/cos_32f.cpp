// cos x on 32f at the three accuracy levels. Each writes cos x = (-1)^N sin(|x| + pi/2 - N pi)
// on |x| <= 10000 and takes the Payne-Hanek cosine LargeArgCos_32f for every lane of a vector
// that holds a larger argument or a NaN (the flagged lanes keep it); infinities and NaNs are
// then finished by CosSpecialElement_32f (the default NaN and StatusDomain for an infinity).
//
//   A21: pi in three single parts, sine polynomial to r^9 in single precision; 1.0 where
//        |x| + pi/2 rounds to pi/2. Measured over every input: 2.356 ulps.
//   A24: SinCosPiVecCore_32f: r and the polynomial in double, one rounding. Measured over every
//        input: 0.606 ulp (at 8840.44).
//   A11: pi in two single parts, c1 r + c3 r^3 + c5 r^5. Measured
//        over every input: relative error 2^-12.43, near the zeros of cos x.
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

struct Cos32fConstants {
  float half_pi = std::bit_cast<float>(0x3fc90fdbu);
  float inv_pi = std::bit_cast<float>(0x3ea2f983u);
  float shifter = 12582912.0f;  // 1.5 * 2^23
  float p1 = std::bit_cast<float>(0x40490fdbu);
  float p2 = std::bit_cast<float>(0xb3bbbd2eu);
  float p3 = std::bit_cast<float>(0xa7772cedu);
  float bound = 10000.0f;
  // A21: sin r = r + r^3 (c3 + c5 r^2 + c7 r^4 + c9 r^6).
  float c3 = std::bit_cast<float>(0xbe2aaaa6u), c5 = std::bit_cast<float>(0x3c088764u);
  float c7 = std::bit_cast<float>(0xb94fb6cfu), c9 = std::bit_cast<float>(0x362ec335u);
  // A11: sin r = c1 r + r^3 (d3 + d5 r^2).
  float d1 = std::bit_cast<float>(0x3f7ff87cu), d3 = std::bit_cast<float>(0xbe29e73fu);
  float d5 = std::bit_cast<float>(0x3bf84524u);
};
constexpr Cos32fConstants C;

[[gnu::noinline]] F32x8 cos_large(F32x8 x) { return LargeArgCos_32f(x); }

QX_INLINE F32x8 with_large_lanes(F32x8 x, F32x8 y) {
  return trig32_lanes::with_large_lanes<cos_large>(x, y, C.bound);
}

// The single-precision reduction of A21 and A11: t = a + pi/2, N = rint(t/pi), m = N - 1/2;
// returns m and sets the parity of N in bit 31 and the forced-1.0 lanes (t == pi/2).
struct FastReduction {
  F32x8 m, forced;
  I32x8 parity;
};
QX_INLINE FastReduction fast_reduction(F32x8 a) {
  const F32x8 t = a + f32x8(C.half_pi);
  const F32x8 k = fma(t, f32x8(C.inv_pi), f32x8(C.shifter));
  const F32x8 m = (k - f32x8(C.shifter)) - f32x8(0.5f);
  return {m, eq(t, f32x8(C.half_pi)), shl<31>(as_i32(k))};
}

struct CosNearFull32f {
  using T = float;
  static constexpr int kBlock = 16;
  QX_INLINE static F32x8 lanes(F32x8 x) {
    const F32x8 a = abs_of(x);
    const FastReduction fr = fast_reduction(a);
    // r = a - m (P1 + P2 + P3) = a + pi/2 - N pi.
    F32x8 r = fnma(fr.m, f32x8(C.p1), a);
    r = fnma(fr.m, f32x8(C.p2), r);
    r = fnma(fr.m, f32x8(C.p3), r);
    const F32x8 z = r * r;
    const F32x8 s = as_f32(as_i32(r) ^ fr.parity);
    F32x8 p = fma(f32x8(C.c9), z, f32x8(C.c7));
    p = fma(p, z, f32x8(C.c5));
    p = fma(p, z, f32x8(C.c3));
    F32x8 y = fma(s * z, p, s);
    y = select(fr.forced, f32x8(1.0f), y);
    return with_large_lanes(x, y);
  }
  static F32x8 special(F32x8 x) { return exponent_all_ones(x); }
  static int element(const float* x, float* y) { return CosSpecialElement_32f(x, y); }
};

struct CosFull32f {
  using T = float;
  static constexpr int kBlock = 32;
  QX_INLINE static F32x8 lanes(F32x8 x) {
    const SinCosPiResult_32f r = SinCosPiVecCore_32f<SinCosPiForm::Cosine>(abs_of(x));
    return with_large_lanes(x, finish_sincospi_32f(r));
  }
  static F32x8 special(F32x8 x) { return exponent_all_ones(x); }
  static int element(const float* x, float* y) { return CosSpecialElement_32f(x, y); }
};

struct CosHalf32f {
  using T = float;
  static constexpr int kBlock = 16;
  QX_INLINE static F32x8 lanes(F32x8 x) {
    const F32x8 a = abs_of(x);
    const FastReduction fr = fast_reduction(a);
    F32x8 r = fnma(fr.m, f32x8(C.p1), a);
    r = fnma(fr.m, f32x8(C.p2), r);
    const F32x8 z = r * r;
    const F32x8 s = as_f32(as_i32(r) ^ fr.parity);
    const F32x8 p = fma(f32x8(C.d5), z, f32x8(C.d3));
    F32x8 y = fma(s * z, p, s * f32x8(C.d1));
    y = select(fr.forced, f32x8(1.0f), y);
    return with_large_lanes(x, y);
  }
  static F32x8 special(F32x8 x) { return exponent_all_ones(x); }
  static int element(const float* x, float* y) { return CosSpecialElement_32f(x, y); }
};

}  // namespace

QX_KERNEL(Cos, 32f, _A21, CosNearFull32f)
QX_KERNEL(Cos, 32f, _A24, CosFull32f)
QX_KERNEL(Cos, 32f, _A11, CosHalf32f)

}  // namespace qx
