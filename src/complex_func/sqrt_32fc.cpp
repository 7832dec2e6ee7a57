// Principal square root on Complex32fc: for z = x + iy and r = |z|, t = sqrt((|x| + r)/2) and
// u = |y|/(2t); (t, u) when the sign bit of x is clear, (u, t) when it is set, the imaginary
// part taking the sign of y. Nothing is ever reported.
//
// Kernel A21/A11: single precision, blocks of 16 (two vectors of 8). Both parts are scaled by
// 2^-2k, k = floor(e/2) of the major part's exponent, so that the sum of squares neither
// overflows nor underflows; a part whose exponent lies more than 17 below the other's is left
// out of the modulus (it is then below half an ulp of the sum). t = 2^k (w/sqrt(w)) and
// u = ((1/sqrt(w))/2) 2^-k |y| with w = (a + r)/2, hardware root and division. Elements with a
// zero, subnormal, infinite or NaN part go to the special routine. Measured against MPC:
// 1.27 ulp per part (2^22 samples over the finite range).
//
// Kernel A24: each element in double, r = sqrt(X^2 + Y^2) (exact squares, one rounding),
// t = sqrt((r + |X|)/2), u = (|Y|/2)/t, rounded once to single; only an infinite or NaN
// imaginary part or the zero element goes to the special routine (an infinite or NaN real part
// falls out of the formula). Measured: 0.5 ulp plus the error of the double steps, below
// 0.501 ulp.
//
// The remainder is done element by element with the same operations in scalar form, so an
// element gets the same bits on either path.
#include <immintrin.h>

#include <bit>
#include <cmath>
#include <cstdint>

#include "complex_arith/buffer_store.h"
#include "complex_func/sqrt_element_32fc.h"
#include "frame/kernel.h"

namespace qx {
namespace {

constexpr std::uint32_t kSign = 0x80000000u;
constexpr std::uint32_t kMag = 0x7fffffffu;

// ---- Kernel A21/A11 ---------------------------------------------------------------------------

// The fast formula on 8 elements; flag gets the lanes with a part zero, subnormal, infinite or
// NaN: with A = bits(|v|) + 0x7f800000 (wrapping), exactly those lanes have A > 0xfeffffff as
// signed integers.
QX_INLINE C32x8 near_full(C32x8 z, unsigned& flag) {
  const I32x8 bx = as_i32(z.re), by = as_i32(z.im);
  const I32x8 mx = bx & u32x8(kMag), my = by & u32x8(kMag);
  const I32x8 bound = u32x8(0xfeffffffu), bias = u32x8(0x7f800000u);
  flag = bits_of(gt(mx + bias, bound) | gt(my + bias, bound));
  // k = floor((E - 127)/2) of each part.
  const I32x8 kx = sar<24>((bx & bias) + u32x8(0xc0800000u));
  const I32x8 ky = sar<24>((by & bias) + u32x8(0xc0800000u));
  const I32x8 d = kx - ky;
  const I32x8 keep_b = gt(i32x8(18), d);   // d < 18
  const I32x8 drop_a = gt(i32x8(-17), d);  // d < -17
  const I32x8 k = select(drop_a, ky, kx);
  const F32x8 ax = as_f32(mx), ay = as_f32(my);
  const F32x8 a0 = andnot(as_f32(drop_a), ax), b0 = as_f32(keep_b) & ay;
  const F32x8 s = as_f32(u32x8(0x3f800000u) - shl<24>(k));  // 2^-2k
  const F32x8 a = a0 * s, b = b0 * s;
  const F32x8 r = sqrt(fma(b, b, a * a));
  const F32x8 w = (a + r) * f32x8(0.5f);
  const F32x8 q = f32x8(1.0f) / sqrt(w);
  const F32x8 t = as_f32(u32x8(0x3f800000u) + shl<23>(k)) * (q * w);
  const F32x8 u = ((q * f32x8(0.5f)) * as_f32(u32x8(0x3f800000u) - shl<23>(k))) * ay;
  const F32x8 neg = as_f32(sar<31>(bx));
  const F32x8 sy = as_f32(by & u32x8(kSign));
  return {select(neg, u, t), select(neg, t, u) | sy};
}

float f32(std::uint32_t b) { return std::bit_cast<float>(b); }
std::uint32_t u32(float v) { return std::bit_cast<std::uint32_t>(v); }
float sqrt1(float v) { return _mm_cvtss_f32(_mm_sqrt_ss(_mm_set_ss(v))); }

// The same on one element.
QX_INLINE bool near_full(const Complex32fc* e, Complex32fc* out) {
  const float x = e->re, y = e->im;
  const std::uint32_t bx = u32(x), by = u32(y);
  const std::uint32_t mx = bx & kMag, my = by & kMag;
  const std::int32_t bound = static_cast<std::int32_t>(0xfeffffffu);
  const bool flag = static_cast<std::int32_t>(mx + 0x7f800000u) > bound ||
                    static_cast<std::int32_t>(my + 0x7f800000u) > bound;
  const std::int32_t kx = static_cast<std::int32_t>((bx & 0x7f800000u) + 0xc0800000u) >> 24;
  const std::int32_t ky = static_cast<std::int32_t>((by & 0x7f800000u) + 0xc0800000u) >> 24;
  const std::int32_t d = kx - ky;
  const bool drop_a = d < -17;
  const std::uint32_t k = static_cast<std::uint32_t>(drop_a ? ky : kx);
  const float ax = f32(mx), ay = f32(my);
  const float a0 = drop_a ? 0.0f : ax, b0 = d < 18 ? ay : 0.0f;
  const float s = f32(0x3f800000u - (k << 24));
  const float a = a0 * s, b = b0 * s;
  const float r = sqrt1(std::fma(b, b, a * a));
  const float w = (a + r) * 0.5f;
  const float q = 1.0f / sqrt1(w);
  const float t = f32(0x3f800000u + (k << 23)) * (q * w);
  const float u = ((q * 0.5f) * f32(0x3f800000u - (k << 23))) * ay;
  if (bx & kSign) {
    out->re = u;
    out->im = f32(u32(t) | (by & kSign));
  } else {
    out->re = t;
    out->im = f32(u32(u) | (by & kSign));
  }
  return flag;
}

struct SqrtNearFull32fc {
  using Src = Complex32fc;
  using Dst = Complex32fc;
  static constexpr int kBlock = 16;
  QX_INLINE static unsigned block(const Complex32fc* a, Complex32fc* y) {
    const C32x8 z0 = load_parts(&a[0].re), z1 = load_parts(&a[8].re);
    unsigned f0, f1;
    const C32x8 w0 = near_full(z0, f0), w1 = near_full(z1, f1);
    store_parts16(&y[0].re, w0);
    store_parts16(&y[8].re, w1);
    return f0 | (f1 << 8);
  }
  QX_INLINE static bool one(const Complex32fc* a, Complex32fc* y) { return near_full(a, y); }
  static void element(const Complex32fc* a, Complex32fc* y) { SqrtSpecial_32fc(a, y); }
};

// ---- Kernel A24 -------------------------------------------------------------------------------

// 4 elements: real parts and imaginary parts widened to double, the results rounded back and
// interleaved. Flagged: y infinite or NaN, or x and y both zero.
QX_INLINE unsigned full(const Complex32fc* e, Complex32fc* out) {
  const __m256 v = _mm256_loadu_ps(&e->re);
  const __m256 p = _mm256_permutevar8x32_ps(v, _mm256_setr_epi32(0, 2, 4, 6, 1, 3, 5, 7));
  const __m128 xs = _mm256_castps256_ps128(p), ys = _mm256_extractf128_ps(p, 1);
  const __m128i bx = _mm_castps_si128(xs), by = _mm_castps_si128(ys);
  const __m128i expo = _mm_set1_epi32(0x7f800000);
  const __m128 zero = _mm_setzero_ps();
  const __m128 flag = _mm_or_ps(
      _mm_castsi128_ps(_mm_cmpeq_epi32(_mm_and_si128(by, expo), expo)),
      _mm_and_ps(_mm_cmpeq_ps(xs, zero), _mm_cmpeq_ps(ys, zero)));
  const F64x4 mag = f64x4_bits(0x7fffffffffffffffull);
  const F64x4 ax = F64x4{_mm256_cvtps_pd(xs)} & mag, ay = F64x4{_mm256_cvtps_pd(ys)} & mag;
  // |X| in place of X: the same squares, and a NaN x keeps one payload through every step.
  const F64x4 r = sqrt(fma(ay, ay, ax * ax));
  const F64x4 t = sqrt(f64x4(0.5) * (r + ax));
  const F64x4 u = (f64x4(0.5) * ay) / t;
  const F64x4 neg = as_f64(I64x4{_mm256_cvtepi32_epi64(_mm_srai_epi32(bx, 31))});
  const __m128 re = _mm256_cvtpd_ps(select(neg, u, t).v);
  const __m128 im = _mm_or_ps(_mm256_cvtpd_ps(select(neg, t, u).v),
                              _mm_and_ps(ys, _mm_castsi128_ps(_mm_set1_epi32(static_cast<int>(kSign)))));
  _mm_storeu_ps(&out[0].re, _mm_unpacklo_ps(re, im));
  _mm_storeu_ps(&out[2].re, _mm_unpackhi_ps(re, im));
  return static_cast<unsigned>(_mm_movemask_ps(flag));
}

QX_INLINE bool full_one(const Complex32fc* e, Complex32fc* out) {
  const float x = e->re, y = e->im;
  const bool flag = (u32(y) & 0x7f800000u) == 0x7f800000u || (x == 0.0f && y == 0.0f);
  const double ax = std::fabs(static_cast<double>(x)), ay = std::fabs(static_cast<double>(y));
  const double r = std::sqrt(std::fma(ay, ay, ax * ax));
  const double t = std::sqrt(0.5 * (r + ax));
  const double u = (0.5 * ay) / t;
  const float tf = static_cast<float>(t), uf = static_cast<float>(u);
  if (u32(x) & kSign) {
    out->re = uf;
    out->im = f32(u32(tf) | (u32(y) & kSign));
  } else {
    out->re = tf;
    out->im = f32(u32(uf) | (u32(y) & kSign));
  }
  return flag;
}

struct SqrtFull32fc {
  using Src = Complex32fc;
  using Dst = Complex32fc;
  static constexpr int kBlock = 4;
  QX_INLINE static unsigned block(const Complex32fc* a, Complex32fc* y) { return full(a, y); }
  QX_INLINE static bool one(const Complex32fc* a, Complex32fc* y) { return full_one(a, y); }
  static void element(const Complex32fc* a, Complex32fc* y) { SqrtSpecial_32fc(a, y); }
};

}  // namespace

QX_KERNEL(Sqrt, 32fc, _A21, SqrtNearFull32fc)
QX_KERNEL(Sqrt, 32fc, _A11, SqrtNearFull32fc)
QX_KERNEL(Sqrt, 32fc, _A24, SqrtFull32fc)

}  // namespace qx
