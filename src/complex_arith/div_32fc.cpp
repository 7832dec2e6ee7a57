// Complex division on Complex32fc, (ar + i ai) / (br + i bi).
//
// Full kernel (A21 and A24, two instances of one kernel): in double precision from exact
// products, D = br^2 + bi^2, Nre = ar*br + ai*bi, Nim = ai*br - ar*bi (each rounded once), one
// division q = 1/D shared by both parts, re = Nre*q and im = Nim*q rounded to double and then to
// single. D lies in [2^-298, 2^257) for a nonzero single-precision divisor, so nothing in double
// precision overflows or underflows to zero; the result carries four double roundings before
// the last one, far below a single-precision ulp. Measured: 0.500 ulp per part. An element with
// an infinite or NaN result part is flagged: infinite or NaN input parts, zero divisors and
// quotients that round beyond the largest float; its special routine divides in double
// precision (two true divisions) and reports an overflow only when that result is infinite too.
//
// Half kernel (A11): single precision with no fused operation and the processor's reciprocal
// estimate of D, unrefined: re = rcp(D) * (ai*bi + ar*br), im = rcp(D) * (ai*br + ar*(-bi)).
// Relative error of a part about 2^-11.6 where nothing cancels; near cancellation only the
// normwise error |dz|/|z| stays small. No test and no report: a divisor below about 2^-63 gives
// infinities (D zero or subnormal), one above about 2^63 zeros (the estimate flushed), a product
// that overflows an infinite part, a zero divisor (NaN, NaN).
#include <immintrin.h>

#include <bit>
#include <cmath>
#include <cstdint>

#include "complex_arith/buffer_store.h"
#include "frame/kernel.h"

namespace qx {
namespace {

QX_INLINE bool all_ones_exponent(float x) {
  return (std::bit_cast<std::uint32_t>(x) & 0x7f800000u) == 0x7f800000u;
}
bool finite(float x) { return (std::bit_cast<std::uint32_t>(x) & 0x7f800000u) != 0x7f800000u; }
bool infinite(float x) { return (std::bit_cast<std::uint32_t>(x) & 0x7fffffffu) == 0x7f800000u; }

// The quotient of the special routine for finite parts and a nonzero divisor: two true
// divisions in double precision.
struct Quot {
  float re, im;
};

// The special routine; the cases are tested in order, the first that applies decides. Boxing
// replaces an infinite part by +-1 and any other part (a NaN too) by +-0, signs kept.
int div_special_32fc(float ar, float ai, float br, float bi, Complex32fc* r) {
  const float inf = std::bit_cast<float>(0x7f800000u);
  const bool all_finite = finite(ar) && finite(ai) && finite(br) && finite(bi);
  const bool b_zero = br == 0.0f && bi == 0.0f, a_zero = ar == 0.0f && ai == 0.0f;
  const bool a_inf = infinite(ar) || infinite(ai), b_inf = infinite(br) || infinite(bi);
  const float s = std::copysign(inf, br);  // the reciprocal of a zero divisor
  auto box = [](float x) { return std::copysign(infinite(x) ? 1.0f : 0.0f, x); };
  // The NaN cases: finite nonzero parts to +-1, the others kept; the formula only decides the
  // sign and payload of the NaN.
  auto nan_formula = [&](float scale, bool scaled) {
    auto fix = [](float x) { return finite(x) && x != 0.0f ? std::copysign(1.0f, x) : x; };
    const float xr = fix(ar), xi = fix(ai), yr = fix(br), yi = fix(bi);
    const float re = xr * yr + xi * yi, im = xi * yr - xr * yi;
    r->re = scaled ? re * scale : re;
    r->im = scaled ? im * scale : im;
  };
  if (all_finite) {
    if (b_zero && a_zero) {  // (NaN, NaN)
      r->re = (ar * br + ai * bi) * inf;
      r->im = (ai * br - ar * bi) * inf;
      return StatusOk;
    }
    if (b_zero) {  // infinities with the signs of a's parts and br; a zero part gives NaN
      r->re = s * ar;
      r->im = s * ai;
      return StatusOk;
    }
    const double dar = ar, dai = ai, dbr = br, dbi = bi;
    const double d = std::fma(dbr, dbr, dbi * dbi);
    const double nre = std::fma(dar, dbr, dai * dbi), nim = std::fma(dbr, dai, -(dar * dbi));
    r->re = static_cast<float>(nre / d);
    r->im = static_cast<float>(nim / d);
    return infinite(r->re) || infinite(r->im) ? StatusOverflow : StatusOk;
  }
  if (b_zero) {
    if (a_inf) {
      r->re = s * ar;
      r->im = s * ai;
    } else {  // a NaN part
      r->re = ar * ai;
      r->im = r->re;
    }
    return StatusOk;
  }
  if (b_inf) {
    if (!finite(ar) || !finite(ai)) {
      nan_formula(0.0f, true);
      return StatusOk;
    }
    const float cr = box(br), ci = box(bi);
    float xr = ar, xi = ai;
    const auto biased = [](float x) { return (std::bit_cast<std::uint32_t>(x) >> 23) & 0xffu; };
    if (std::fabs(cr) == 1.0f && std::fabs(ci) == 1.0f && biased(ar) >= 208 && biased(ai) >= 208) {
      xr *= 0x1p-48f;  // exact: the exponent drops by 48
      xi *= 0x1p-48f;
    }
    r->re = 0.0f * (xr * cr + xi * ci);
    r->im = 0.0f * (xi * cr - xr * ci);
    return StatusOk;
  }
  if (a_inf) {
    if (finite(br) && finite(bi)) {
      const float xr = box(ar), xi = box(ai);
      r->re = inf * (xr * br + xi * bi);
      r->im = inf * (xi * br - xr * bi);
    } else {
      nan_formula(inf, true);
    }
    return StatusOk;
  }
  nan_formula(1.0f, false);
  return StatusOk;
}

template <int Instance>
struct DivFull32fc {
  using Src = Complex32fc;
  using Dst = Complex32fc;
  static constexpr int kBlock = 8;
  QX_INLINE static void quotient(F64x4 ar, F64x4 ai, F64x4 br, F64x4 bi, F64x4& re, F64x4& im) {
    const F64x4 d = fma(br, br, bi * bi);
    const F64x4 nre = fma(ar, br, ai * bi), nim = fms(br, ai, ar * bi);
    const F64x4 q = f64x4(1.0) / d;
    re = nre * q;
    im = nim * q;
  }
  QX_INLINE static unsigned block(const Complex32fc* a, const Complex32fc* b, Complex32fc* y) {
    const C32x8 za = load_parts(&a->re), zb = load_parts(&b->re);
    F64x4 re0, im0, re1, im1;
    quotient(to_f64_lo(za.re), to_f64_lo(za.im), to_f64_lo(zb.re), to_f64_lo(zb.im), re0, im0);
    quotient(to_f64_hi(za.re), to_f64_hi(za.im), to_f64_hi(zb.re), to_f64_hi(zb.im), re1, im1);
    const F32x8 re = to_f32(re0, re1), im = to_f32(im0, im1);
    store_parts16(&y->re, {re, im});
    const F32x8 e = f32x8_bits(0x7f800000u);
    return bits_of(eq(re & e, e) | eq(im & e, e));
  }
  QX_INLINE static bool one(const Complex32fc* a, const Complex32fc* b, Complex32fc* y) {
    const double ar = a->re, ai = a->im, br = b->re, bi = b->im;
    const double d = std::fma(br, br, bi * bi);
    const double nre = std::fma(ar, br, ai * bi), nim = std::fma(br, ai, -(ar * bi));
    const double q = 1.0 / d;
    y->re = static_cast<float>(nre * q);
    y->im = static_cast<float>(nim * q);
    return all_ones_exponent(y->re) || all_ones_exponent(y->im);
  }
  static int element(const Complex32fc* a, const Complex32fc* b, Complex32fc* y) {
    return div_special_32fc(a->re, a->im, b->re, b->im, y);
  }
};

// Blocks of 16 (two groups of 8, all loaded before anything is stored); the remainder element
// by element with the scalar estimate, reading 8 bytes per element.
struct DivHalf32fc {
  using Src = Complex32fc;
  using Dst = Complex32fc;
  static constexpr int kBlock = 16;
  QX_INLINE static C32x8 quotient(C32x8 a, C32x8 b) {
    const F32x8 p1 = a.re * b.re, p2 = a.im * b.im, p3 = a.im * b.re;
    const F32x8 p4 = a.re * (b.im ^ f32x8_bits(0x80000000u));
    const F32x8 nre = p2 + p1, nim = p3 + p4;
    const F32x8 d = b.re * b.re + b.im * b.im;
    const F32x8 r = rcp_estimate(d);
    return {r * nre, r * nim};
  }
  QX_INLINE static void block(const Complex32fc* a, const Complex32fc* b, Complex32fc* y) {
    const C32x8 a0 = load_parts(&a[0].re), b0 = load_parts(&b[0].re);
    const C32x8 a1 = load_parts(&a[8].re), b1 = load_parts(&b[8].re);
    const C32x8 q0 = quotient(a0, b0), q1 = quotient(a1, b1);
    store_parts(&y[0].re, q0);
    store_parts(&y[8].re, q1);
  }
  QX_INLINE static void one(const Complex32fc* a, const Complex32fc* b, Complex32fc* y) {
    const float ar = a->re, ai = a->im, br = b->re, bi = b->im;
    const float p1 = ar * br, p2 = ai * bi, p3 = ai * br, p4 = ar * -bi;
    const float nre = p2 + p1, nim = p3 + p4;
    const float d = br * br + bi * bi;
    const float r = _mm_cvtss_f32(_mm_rcp_ss(_mm_set_ss(d)));
    y->re = r * nre;
    y->im = r * nim;
  }
};

}  // namespace

QX_KERNEL(Div, 32fc, _A21, DivFull32fc<0>)
QX_KERNEL(Div, 32fc, _A24, DivFull32fc<1>)
QX_KERNEL(Div, 32fc, _A11, DivHalf32fc)

}  // namespace qx
