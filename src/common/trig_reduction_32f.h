// The single-precision Payne-Hanek reduction and the cosine built on it, on vectors of 8 floats,
// in 32-bit integer arithmetic.
//
// LargeArgReduce_32f(x) -> (j, r_hi, r_lo), x = j * 2pi/256 + r_hi + r_lo (mod 2pi), the sign of
// x carried (-x gives (256 - j) mod 256 and -r); its magnitude form reduces |x| mod pi, j in
// 0..127 units of pi/128: the 24-bit significand, split 8 + 16 bits, times
// row e of TwoOverPiTable_32f in 16 x 16-bit products, of which a 64-bit turn fraction F is kept
// (0 to 2 units of 2^-64 below the exact one: the partial products below 2^32 are dropped); j is
// the top 8 bits rounded, the rest is turned into floats by placing bit fields and scaled by
// 2pi in two parts. |x| <= 2^-20 gives (0, x, 0), a NaN (-, 0, 0). Every encoding reads inside
// the tables, so whole vectors may be passed.
//
// LargeArgCos_32f(x) = cos(a_j + r) = cos a_j cos r - sin a_j sin r from row j of
// SinCosTable_32f (R1 + R2 = cos a_j, R0 + R3 = -sin a_j, R3 a power of two), the linear part
// R1 + (R3 + R0) r_hi carried to about twice single precision, cos r - 1 to r^4 and sin r - r to
// r^5 (|r| <= 0.0123). It is even in x bit for bit. LargeArgSin_32f is the same on the row a
// quarter turn back, sin x = cos(x - pi/2). Measured against MPFR over magnitudes from 2^13 to
// the largest float: 0.590 ulp, both.
#pragma once

#include <bit>
#include <cstdint>

#include "common/trig_tables.h"
#include "frame/simd.h"

namespace qx {

struct Reduced_32f {
  I32x8 j;  // 0..255
  F32x8 r_hi, r_lo;
};

namespace trig32_detail {

QX_INLINE I32x8 mul(I32x8 a, I32x8 b) { return {_mm256_mullo_epi32(a.v, b.v)}; }
QX_INLINE I32x8 lo16(I32x8 a) { return a & i32x8(0xffff); }
QX_INLINE I32x8 hi16(I32x8 a) { return shr<16>(a); }

struct Lanes32 {
  alignas(32) std::uint32_t v[8];
};
QX_INLINE Lanes32 lanes_of(I32x8 a) {
  Lanes32 o;
  _mm256_store_si256(reinterpret_cast<__m256i*>(o.v), a.v);
  return o;
}

struct Columns_32f {
  F32x8 c0, c1, c2, c3;
};
// The lanes' rows of a table of 4 floats a row, as columns.
QX_INLINE Columns_32f load_rows(const float (*table)[4], I32x8 index) {
  const Lanes32 o = lanes_of(index);
  const auto row = [&](int i) { return _mm_load_ps(table[o.v[i]]); };
  __m256 a = _mm256_set_m128(row(4), row(0)), b = _mm256_set_m128(row(5), row(1));
  __m256 c = _mm256_set_m128(row(6), row(2)), d = _mm256_set_m128(row(7), row(3));
  const __m256 t0 = _mm256_unpacklo_ps(a, b), t1 = _mm256_unpackhi_ps(a, b);
  const __m256 t2 = _mm256_unpacklo_ps(c, d), t3 = _mm256_unpackhi_ps(c, d);
  a = _mm256_shuffle_ps(t0, t2, _MM_SHUFFLE(1, 0, 1, 0));
  b = _mm256_shuffle_ps(t0, t2, _MM_SHUFFLE(3, 2, 3, 2));
  c = _mm256_shuffle_ps(t1, t3, _MM_SHUFFLE(1, 0, 1, 0));
  d = _mm256_shuffle_ps(t1, t3, _MM_SHUFFLE(3, 2, 3, 2));
  return {{a}, {b}, {c}, {d}};
}

struct Reduction32fConstants {
  float shifter = 49152.0f;  // 1.5 * 2^15: rounds 1 + F to a multiple of 1/256
  float two_pi_hi = std::bit_cast<float>(0x40c90fdbu);
  float two_pi_lo = std::bit_cast<float>(0xb43bbd2eu);
  float tiny = std::bit_cast<float>(0x35800000u);  // 2^-20
  float s3 = std::bit_cast<float>(0xbe2aaaabu), s5 = std::bit_cast<float>(0x3c08885cu);
  float k2 = std::bit_cast<float>(0xbf000000u), k4 = std::bit_cast<float>(0x3d2aaa7cu);
};
inline constexpr Reduction32fConstants RC32{};

}  // namespace trig32_detail

enum class ReduceForm32 {
  Signed,     // x = j * 2pi/256 + r (mod 2pi), j in 0..255, the sign of x carried
  Magnitude,  // |x| = j * pi/128 + r (mod pi), j in 0..127; tiny lanes keep r_hi = |x|
};

template <ReduceForm32 Form = ReduceForm32::Signed>
QX_INLINE Reduced_32f LargeArgReduce_32f(F32x8 x) {
  using namespace trig32_detail;
  if constexpr (Form == ReduceForm32::Magnitude) x = andnot(f32x8(-0.0f), x);
  const I32x8 X = as_i32(x);
  const Lanes32 e = lanes_of(shr<23>(X) & i32x8(0xff));
  const auto word = [&](int k) {
    const auto w = [&](int i) { return static_cast<int>(TwoOverPiTable_32f[e.v[i]][k]); };
    return I32x8{_mm256_setr_epi32(w(0), w(1), w(2), w(3), w(4), w(5), w(6), w(7))};
  };
  const I32x8 W0 = word(0), W1 = word(1), W2 = word(2);
  // m = mh * 2^16 + ml, the hidden bit set.
  const I32x8 mh = (shr<16>(X) & i32x8(0x7f)) | i32x8(0x80);
  const I32x8 ml = lo16(X);
  const I32x8 W0h = hi16(W0), W0l = lo16(W0), W1h = hi16(W1), W1l = lo16(W1);
  const I32x8 W2h = hi16(W2), W2l = lo16(W2);
  // F = H * 2^32 + L, the 64 bits of m * W below bit 96 and above bit 32.
  const I32x8 W1l_ml = mul(W1l, ml), W1h_ml = mul(W1h, ml), W0l_ml = mul(W0l, ml);
  const I32x8 S32 = mul(W2h, mh) + lo16(W1l_ml) + hi16(mul(W2h, ml)) + hi16(mul(W2l, mh));
  const I32x8 S48 = hi16(W1l_ml) + mul(W1l, mh) + lo16(W1h_ml);
  const I32x8 S64 = mul(W1h, mh) + lo16(W0l_ml) + hi16(W1h_ml);
  const I32x8 C48 = S48 + hi16(S32);
  const I32x8 C64 = S64 + hi16(C48);
  const I32x8 T = lo16(hi16(W0l_ml) + mul(W0h, ml) + mul(mh, W0));
  const I32x8 H = shl<16>(T) + C64;
  const I32x8 L = lo16(S32) + shl<16>(C48);
  // f1 = +-(1 + top 23 bits of F); j from the rounding of f1 to 1/256.
  const I32x8 sgn = X & u32x8(0x80000000u);
  const F32x8 f1 = as_f32(sgn | i32x8(0x3f800000) | shr<9>(H));
  const F32x8 b = f1 + f32x8(RC32.shifter);
  const F32x8 q = b + f32x8(-RC32.shifter);
  const F32x8 r1 = f1 - q;
  const I32x8 j = as_i32(b) & i32x8(Form == ReduceForm32::Signed ? 0xff : 0x7f);
  // mid = bits 40..18 of F times 2^-46, lo = bits 17..0 times 2^-64, exact.
  const I32x8 mid_e = sgn | i32x8(0x34000000);
  const F32x8 mid = as_f32(mid_e | (shl<14>(H) & i32x8(0x007fc000)) | shr<18>(L)) - as_f32(mid_e);
  const I32x8 lo_e = sgn | i32x8(0x28800000);
  const F32x8 lo = as_f32(lo_e | (shl<5>(L) & i32x8(0x007fffe0))) - as_f32(lo_e);
  // The remainder in turns, s1 + t1, then in radians.
  const F32x8 s1 = mid + r1;
  const F32x8 e1 = mid + (r1 - s1);
  const F32x8 t1 = lo + e1;
  const F32x8 c1 = f32x8(RC32.two_pi_hi);
  const F32x8 r_hi = s1 * c1;
  F32x8 r_lo = fms(c1, s1, r_hi);
  r_lo = fma(f32x8(RC32.two_pi_lo), s1, r_lo);
  r_lo = fma(c1, t1, r_lo);
  const F32x8 ax = andnot(f32x8(-0.0f), x);
  const F32x8 tiny = le(ax, f32x8(RC32.tiny));
  const F32x8 big = gt(ax, f32x8(RC32.tiny));
  return {j, select(tiny, x, r_hi & big), r_lo & big};
}

// cos(x - Quarters * pi/2) from row (j - 64 Quarters) mod 256: Quarters = 0 is
// LargeArgCos_32f, Quarters = 1 the sine, LargeArgSin_32f.
template <int Quarters>
QX_INLINE F32x8 LargeArgCosShifted_32f(F32x8 x) {
  using namespace trig32_detail;
  const Reduced_32f r = LargeArgReduce_32f(x);
  const Columns_32f row = load_rows(SinCosTable_32f, (r.j - i32x8(64 * Quarters)) & i32x8(0xff));
  const F32x8 R0 = row.c0, R1 = row.c1, R2 = row.c2, R3 = row.c3;
  const F32x8 r_hi = r.r_hi, r_lo = r.r_lo;
  const F32x8 z = r_hi * r_hi;
  // w = -sin a_j - r_hi cos a_j, the slope at a_j + r_hi.
  const F32x8 w = fnma(R1, r_hi, R3 + R0);
  F32x8 acc = fma(w, r_lo, R2);
  F32x8 cp = fma(f32x8(RC32.k4), z, f32x8(RC32.k2));
  cp = z * cp;
  acc = fma(R1, cp, acc);
  // V + ee = R1 + (R3 + R0) r_hi to about 48 bits (R3 r_hi exact).
  const F32x8 U = fma(R3, r_hi, R1);
  const F32x8 eU = fma(r_hi, R3, R1 - U);
  const F32x8 V = fma(r_hi, R0, U);
  const F32x8 eV = fma(R0, r_hi, U - V);
  const F32x8 ee = eU + eV;
  F32x8 sp = fma(f32x8(RC32.s5), z, f32x8(RC32.s3));
  sp = z * sp;
  const F32x8 S = sp * r_hi;
  const F32x8 w2 = fma(w, S, ee);
  return V + (w2 + acc);
}

QX_INLINE F32x8 LargeArgCos_32f(F32x8 x) { return LargeArgCosShifted_32f<0>(x); }
// sin x = cos(x - pi/2): the same steps on the row a quarter turn back.
QX_INLINE F32x8 LargeArgSin_32f(F32x8 x) { return LargeArgCosShifted_32f<1>(x); }

}  // namespace qx
