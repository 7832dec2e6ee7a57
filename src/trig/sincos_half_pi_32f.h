// The single-precision sine-and-cosine methods of the SinCos 32f and CIS 32fc kernels: x is
// reduced by the nearest multiple N of pi/2 (|x| >= 2^19, infinities and NaNs by
// TwoOverPiDdReduction_32f), sin r and cos r come from two polynomials, and q = N mod 4 picks
// which feeds which output and their signs: quadrants 0..3 give (s, c), (c, -s), (-s, -c),
// (-c, s) for |x|, and the sine takes the sign of x. The inputs are read whole, the outputs
// depend on each lane alone.
//
//   SinCosHalfPiVecCore_32f (A21, A11): single precision, pi/2 in three parts, sin r to r^7
//     and cos r to r^6 (constant term 1); the double remainder of large lanes is rounded to
//     single. Measured over every input: 2.182 ulps (the sine at 0x7b0bf892, a large argument).
//   SinCosHalfPiDoubleVecCore_32f (A24): double precision, pi/2 in two parts, cos r to r^8
//     (constant term c0) and sin r to r^7, each rounded once to single. Measured over every
//     input: 0.554 ulp.
#pragma once

#include <bit>
#include <cstdint>

#include "common/two_over_pi_dd_32f.h"
#include "frame/simd.h"
#include "qelfx.h"

namespace qx {

struct SinCos32f {
  F32x8 s, c;
};

namespace sincos32_detail {

struct Constants {
  // SinCosHalfPiVecCore_32f
  float two_over_pi = std::bit_cast<float>(0x3f22f983u);
  float shifter = 12582912.0f;  // 1.5 * 2^23
  float p1 = std::bit_cast<float>(0x3fc90fdbu);
  float p2 = std::bit_cast<float>(0x333bbd2eu);  // added as N times it
  float p3 = std::bit_cast<float>(0x26f72cedu);
  float large = 524288.0f;  // 2^19
  float s1 = std::bit_cast<float>(0xb15e870du), s3 = std::bit_cast<float>(0xbe2aaaa0u);
  float s5 = std::bit_cast<float>(0x3c088303u), s7 = std::bit_cast<float>(0xb94c7dceu);
  float c2 = std::bit_cast<float>(0xbeffffcbu), c4 = std::bit_cast<float>(0x3d2a9dd3u);
  float c6 = std::bit_cast<float>(0xbab1fcebu);
  // SinCosHalfPiDoubleVecCore_32f
  double two_over_pi_d = std::bit_cast<double>(0x3fe45f306dc9c883ull);
  double shifter_d = 6755399441055744.0;  // 1.5 * 2^52
  double P1 = std::bit_cast<double>(0x3ff921fb54442d18ull);
  double P2 = std::bit_cast<double>(0x3c91a62633145c07ull);
  double C0 = std::bit_cast<double>(0x3feffffffff97c47ull), C2 = std::bit_cast<double>(0xbfdffffffbdee95eull);
  double C4 = std::bit_cast<double>(0x3fa55553a875b0c5ull), C6 = std::bit_cast<double>(0xbf56c078624df59aull);
  double C8 = std::bit_cast<double>(0x3ef9906ffd58bf6dull);
  double S1 = std::bit_cast<double>(0xbe2bd0e1aa962554ull), S3 = std::bit_cast<double>(0xbfc55553f43c228bull);
  double S5 = std::bit_cast<double>(0x3f8110605167be08ull), S7 = std::bit_cast<double>(0xbf298fb9c157ff94ull);
};
inline constexpr Constants K{};

// not (a < 2^19): large magnitudes, infinities and NaNs.
QX_INLINE F32x8 large_lanes(F32x8 a) { return {_mm256_cmp_ps(a.v, f32x8(K.large).v, _CMP_NLT_UQ)}; }
QX_INLINE F64x4 large_lanes(F64x4 d) { return {_mm256_cmp_pd(d.v, f64x4(524288.0).v, _CMP_NLT_UQ)}; }

// The quadrant's choice and signs on the single-precision values s, c.
QX_INLINE SinCos32f place(F32x8 x, F32x8 s, F32x8 c, I32x8 q) {
  const I32x8 q0 = shl<31>(q);                           // bit 0 of q in the sign position
  const I32x8 q1 = shl<30>(q) & u32x8(0x80000000u);     // bit 1
  const F32x8 odd = as_f32(sar<31>(q0));
  const F32x8 so = select(odd, c, s), co = select(odd, s, c);
  const I32x8 sx = as_i32(x) & u32x8(0x80000000u);
  return {as_f32(as_i32(so) ^ q1 ^ sx), as_f32(as_i32(co) ^ q1 ^ q0)};
}

// The large lanes' remainder (rounded to single) and quadrant, for all 8 lanes.
struct LargeSingle {
  F32x8 r;
  I32x8 q;
};
[[gnu::noinline]] inline LargeSingle large_single(F32x8 a) {
  const DdReduced_32f lo = TwoOverPiDdReduction_32f(to_f64_lo(a));
  const DdReduced_32f hi = TwoOverPiDdReduction_32f(to_f64_hi(a));
  return {to_f32(lo.r, hi.r), low_words(lo.k, hi.k)};
}
[[gnu::noinline]] inline DdReduced_32f large_double(F64x4 d) { return TwoOverPiDdReduction_32f(d); }

}  // namespace sincos32_detail

QX_INLINE SinCos32f SinCosHalfPiVecCore_32f(F32x8 x) {
  using namespace sincos32_detail;
  const F32x8 a = andnot(f32x8(-0.0f), x);
  const F32x8 t = fma(a, f32x8(K.two_over_pi), f32x8(K.shifter));
  const F32x8 n = t - f32x8(K.shifter);
  F32x8 r = fma(n, f32x8(-K.p1), a);
  r = fma(n, f32x8(K.p2), r);
  r = fma(n, f32x8(K.p3), r);
  I32x8 q = as_i32(t);
  const F32x8 large = large_lanes(a);
  if (bits_of(large) != 0) [[unlikely]] {
    const LargeSingle l = large_single(a);
    r = select(large, l.r, r);
    q = select(as_i32(large), l.q, q);
  }
  const F32x8 z = r * r;
  const F32x8 S = fma(fma(fma(f32x8(K.s7), z, f32x8(K.s5)), z, f32x8(K.s3)), z, f32x8(K.s1));
  const F32x8 s = fma(S, r, r);
  const F32x8 c = fma(fma(fma(f32x8(K.c6), z, f32x8(K.c4)), z, f32x8(K.c2)), z, f32x8(1.0f));
  return place(x, s, c, q);
}

namespace sincos32_detail {
struct DoubleHalf {
  F64x4 s, c;
  I64x4 q;
};
QX_INLINE DoubleHalf double_half(F64x4 d) {
  const F64x4 t = fma(d, f64x4(K.two_over_pi_d), f64x4(K.shifter_d));
  const F64x4 n = t - f64x4(K.shifter_d);
  F64x4 r = fnma(n, f64x4(K.P1), d);
  r = fnma(n, f64x4(K.P2), r);
  I64x4 q = as_i64(t);
  const F64x4 large = large_lanes(d);
  if (bits_of(large) != 0) [[unlikely]] {
    const DdReduced_32f red = large_double(d);
    r = select(large, red.r, r);
    q = select(as_i64(large), red.k, q);
  }
  const F64x4 z = r * r;
  F64x4 u = fma(z, f64x4(K.C8), f64x4(K.C6));
  u = fma(z, u, f64x4(K.C4));
  u = fma(z, u, f64x4(K.C2));
  const F64x4 c = fma(z, u, f64x4(K.C0));
  F64x4 v = fma(z, f64x4(K.S7), f64x4(K.S5));
  v = fma(z, v, f64x4(K.S3));
  v = fma(z, v, f64x4(K.S1));
  return {fma(v, r, r), c, q};
}
}  // namespace sincos32_detail

QX_INLINE SinCos32f SinCosHalfPiDoubleVecCore_32f(F32x8 x) {
  using namespace sincos32_detail;
  const F32x8 a = andnot(f32x8(-0.0f), x);
  const DoubleHalf lo = double_half(to_f64_lo(a));
  const DoubleHalf hi = double_half(to_f64_hi(a));
  return place(x, to_f32(lo.s, hi.s), to_f32(lo.c, hi.c), low_words(lo.q, hi.q));
}

// The special-element routines, for an x whose exponent field is all ones (a finite x is left
// alone): an infinity gives x * 0, the default NaN, a NaN x * x, in both outputs.
// SinCosSpecialElement_32f returns 19 for an infinity, else 0; CisSpecialElement_32fc writes the
// imaginary part first and returns nothing.
int SinCosSpecialElement_32f(const float* x, float* sinOut, float* cosOut);
void CisSpecialElement_32fc(const float* x, Complex32fc* out);

}  // namespace qx
