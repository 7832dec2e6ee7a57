// e^z for one Complex32fc element, in double precision, with the special values of C99 Annex G
// for the complex exponential:
//
//   x finite nonzero, |x| < 512, y finite nonzero:  (E cos y, E sin y), E = e^x in double
//       (ExpCore_64f), cos y and sin y from the full-range SinCosCore_64f, the double products
//       rounded once to single.
//   x >= 512 (or <= -512), y finite nonzero: H cos y, H sin y with H = 2^1023 * 2^1023 = +inf
//       (2^-1022 * 2^-1022 = +0), so that the overflow (underflow) is raised as for the true
//       product; the parts are infinities (zeros) with the signs of cos y and sin y.
//   x = +-0, +-inf or NaN, y finite nonzero: (E cos y, E sin y) with E = 1, +inf, +0 or the NaN.
//   y = +-0: (e^x, y), the signed zero kept.
//   y infinite or NaN: x finite gives y * 0 in both parts (the default NaN for an infinite y),
//       x NaN its own NaN, x = +inf (+inf, y - y), x = -inf (+0, +-0) with the imaginary zero
//       negative only for y = -inf.
//
// The choices for the signs C99 leaves open are those: +inf + i NaN for x = +inf with y
// infinite or NaN, and +0 + i(+-0) for x = -inf.
#include "complex_func/exp_element_32fc.h"

#include <bit>
#include <cstdint>

#include "common/exp_core_64f.h"
#include "common/sincos_core_64f.h"

namespace qx {
namespace {

constexpr std::uint32_t kExpMask = 0x7f800000u;

inline std::uint32_t bits(float v) { return std::bit_cast<std::uint32_t>(v); }
inline bool is_finite(float v) { return (bits(v) & kExpMask) != kExpMask; }
inline bool is_zero(float v) { return (bits(v) & 0x7fffffffu) == 0; }
inline bool is_inf(float v) { return (bits(v) & 0x7fffffffu) == kExpMask; }

// The operands of the out-of-range products pass through a register the compiler cannot see
// into, so that the product is made at run time and raises its flag.
inline double opaque(double v) {
  asm volatile("" : "+x"(v));
  return v;
}

}  // namespace

int ExpSpecial_32fc(const Complex32fc* src, Complex32fc* dst) {
  // x * 1 quiets a signalling NaN (kept by -fsignaling-nans).
  const float x = src->re * 1.0f;
  const float y = src->im * 1.0f;
  const bool regular = is_finite(x) && !is_zero(x) && is_finite(y) && !is_zero(y);
  float re, im;
  if (is_finite(y) && !is_zero(y)) {
    const SinCos_64f sc = SinCosCoreValue_64f(static_cast<double>(y));
    double E;
    if (is_finite(x) && !is_zero(x) && ((bits(x) >> 23) & 0xffu) >= 136u) {
      // |x| >= 512: the square of 2^1023 (x positive) or 2^-1022 (x negative).
      const double h = std::bit_cast<double>(x > 0 ? 0x7fe0000000000000ull : 0x0010000000000000ull);
      E = opaque(h) * opaque(h);
    } else {
      E = ExpCoreValue_64f(static_cast<double>(x));
    }
    re = static_cast<float>(E * sc.c);
    im = static_cast<float>(E * sc.s);
  } else if (is_zero(y)) {
    re = static_cast<float>(ExpCoreValue_64f(static_cast<double>(x)));
    im = y;
  } else if (is_finite(x)) {
    re = y * 0.0f;  // the default NaN for an infinite y, y itself for a NaN
    im = re;
  } else if (!is_inf(x)) {
    re = x * x;
    im = x * re;
  } else if (x > 0) {
    re = x;
    im = y - y;
  } else {
    re = 0.0f;
    im = bits(y) == 0xff800000u ? -0.0f : 0.0f;
  }
  dst->re = re;
  dst->im = im;
  return regular && (is_inf(re) || is_inf(im)) ? StatusOverflow : StatusOk;
}

}  // namespace qx
