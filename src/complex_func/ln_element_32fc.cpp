// LnSpecial_32fc (see ln_element_32fc.h). The real part comes from the sum of squares of the
// parts widened to double (exact squares, one rounding of the sum; for finite singles the sum is
// 0 or lies in [2^-298, 2^257), so it never underflows or overflows), through the near-one
// polynomial for |s - 1| <= 0.03 or the scalar double logarithm otherwise, rounded once to
// single; the imaginary part is the single-precision two-argument arc tangent.
#include "complex_func/ln_element_32fc.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "common/atan_core.h"
#include "common/log_core_64f.h"

namespace qx {
namespace {

std::uint32_t bits(float v) { return std::bit_cast<std::uint32_t>(v); }
bool is_nan(float v) { return (bits(v) & 0x7fffffffu) > 0x7f800000u; }
bool is_inf(float v) { return (bits(v) & 0x7fffffffu) == 0x7f800000u; }
bool is_subnormal(float v) {
  const std::uint32_t a = bits(v) & 0x7fffffffu;
  return a != 0 && a < 0x00800000u;
}

// Squares the smallest normal double and drops the product: raises underflow and inexact.
[[gnu::cold, gnu::noinline]] void signal_underflow() {
  double d = 0x1p-1022;
  asm volatile("" : "+x"(d));
  d = d * d;
  asm volatile("" : : "x"(d));
}

// Keeps x * 1.0f as written: the product quiets a signalling NaN.
float quieted(float x) {
  float one = 1.0f;
  asm volatile("" : "+x"(one));
  return x * one;
}

}  // namespace

void LnSpecial_32fc(const Complex32fc* src, Complex32fc* dst) {
  const float x = quieted(src->re), y = quieted(src->im);
  const float inf = std::bit_cast<float>(0x7f800000u);
  float re, im;
  if (is_nan(x)) {
    re = is_inf(y) ? y * y : y * x;
    im = x * x;
  } else if (is_inf(x)) {
    if (is_nan(y)) {
      re = x * x;
      im = y * y;
    } else {
      re = inf;
      im = Atan2Core_32f(y, x);
    }
  } else if (is_inf(y)) {
    re = inf;
    im = Atan2Core_32f(y, x);
  } else if (is_nan(y)) {
    re = y * y;
    im = y * y;
  } else {
    const double X = x, Y = y;
    const double X2 = X * X, Y2 = Y * Y;  // exact
    const double s = X2 + Y2;
    double r;
    if (std::fabs(s - 1.0) <= kLnNear_32fc) {
      // t = s - 1 with the small square kept: (max - 1) is exact, one rounding in the sum.
      const double lo = X2 < Y2 ? X2 : Y2, hi = X2 < Y2 ? Y2 : X2;
      const double t = lo + (hi - 1.0);
      const double P = std::fma(std::fma(std::fma(kLnNearD3_32fc, t, kLnNearD2_32fc), t,
                                         kLnNearD1_32fc),
                                t, kLnNearD0_32fc);
      r = t * (0.5 * P);
    } else if (s == 0.0) {
      r = -static_cast<double>(inf);  // both parts zero: selected, not divided out
    } else {
      r = 0.5 * LogCore_64f(s);  // |s - 1| > 0.03: the core's table path
    }
    re = static_cast<float>(r);
    im = Atan2Core_32f(y, x);
  }
  if (is_subnormal(re) || is_subnormal(im)) signal_underflow();
  dst->re = re;
  dst->im = im;
}

}  // namespace qx
