// SinCosPiVecCore_32f: the single-precision sine or cosine of a in [0, 10000] computed in
// double. The multiple m of pi is found in single precision (the cosine form works on
// a + pi/2 and takes m = n - 1/2), r = a - m pi is formed in double with pi in two parts (the
// first with 18 trailing zero bits, so that m P1 is exact), and sin r comes from an odd
// polynomial to r^9 (measured: within 6.43e-9 of sin r for |r| <= pi/2 + 0.0009). The caller rounds
// s once to single precision and applies the parity p of the multiple (the sine form also the
// sign of x).
#pragma once

#include <bit>
#include <cstdint>

#include "frame/simd.h"

namespace qx {

enum class SinCosPiForm { Sine, Cosine };

struct SinCosPiResult_32f {
  F64x4 s_lo, s_hi;  // sin r of lanes 0..3 and 4..7
  I32x8 parity;      // the parity of the multiple, in bit 31 of each lane
};

namespace sincospi32_detail {
struct Constants {
  float half_pi = std::bit_cast<float>(0x3fc90fdbu);
  float inv_pi = std::bit_cast<float>(0x3ea2f983u);
  float shifter = 12582912.0f;  // 1.5 * 2^23
  double p1 = std::bit_cast<double>(0x400921fb54440000ull);
  double p2 = std::bit_cast<double>(0x3d968c234c4c6629ull);
  double s3 = std::bit_cast<double>(0xbfc55554bc836587ull);
  double s5 = std::bit_cast<double>(0x3f8110ed3804ca96ull);
  double s7 = std::bit_cast<double>(0xbf29f6ffeea73463ull);
  double s9 = std::bit_cast<double>(0x3ec5dbdf0e4c7deeull);
};
inline constexpr Constants K{};

QX_INLINE F64x4 sin_poly(F64x4 a, F64x4 m) {
  F64x4 r = fnma(m, f64x4(K.p1), a);
  r = fnma(f64x4(K.p2), m, r);
  const F64x4 z = r * r;
  F64x4 q = fma(f64x4(K.s9), z, f64x4(K.s7));
  q = fma(q, z, f64x4(K.s5));
  q = fma(q, z, f64x4(K.s3));
  q = z * q;
  return fma(q, r, r);
}
}  // namespace sincospi32_detail

template <SinCosPiForm Form>
QX_INLINE SinCosPiResult_32f SinCosPiVecCore_32f(F32x8 a) {
  using namespace sincospi32_detail;
  F32x8 m;
  I32x8 kb;
  if constexpr (Form == SinCosPiForm::Cosine) {
    const F32x8 t = a + f32x8(K.half_pi);
    const F32x8 k = fma(t, f32x8(K.inv_pi), f32x8(K.shifter));
    m = (k - f32x8(K.shifter)) - f32x8(0.5f);
    kb = as_i32(k);
  } else {
    const F32x8 k = fma(a, f32x8(K.inv_pi), f32x8(K.shifter));
    m = k - f32x8(K.shifter);
    kb = as_i32(k);
  }
  return {sin_poly(to_f64_lo(a), to_f64_lo(m)), sin_poly(to_f64_hi(a), to_f64_hi(m)), shl<31>(kb)};
}

// The caller's finish: s rounded once to single precision, its sign XORed with the parity (and
// with `sign`, the sign bits of x, in the sine form).
QX_INLINE F32x8 finish_sincospi_32f(const SinCosPiResult_32f& r, I32x8 sign = i32x8(0)) {
  return as_f32(as_i32(to_f32(r.s_lo, r.s_hi)) ^ r.parity ^ sign);
}

}  // namespace qx
