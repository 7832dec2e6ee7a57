// SqrtSpecial_32fc: the principal square root of one Complex32fc element whose parts the vector
// kernels leave out (zeros, subnormals, infinities, NaNs; at A24 only an infinite or NaN
// imaginary part and the zero element).
//
// Finite nonzero parts: in double, r = sqrt(X^2 + Y^2) (both squares exact, the sum rounded
// once), t = sqrt((|X| + r)/2), u = (|Y|/2)/t, each root correctly rounded; t and u rounded
// once to single and placed by the sign of x, the imaginary part taking the sign of y. That is
// the A24 kernel's formula, so both give the same bits. Special values (Annex G, conjugate
// symmetric, zero signs fixed): (any, +-inf) -> (+inf, +-inf); (+inf, finite) -> (+inf, +-0);
// (-inf, finite) -> (+0, +-inf); (+inf, NaN) -> (+inf, NaN); (-inf, NaN) -> (NaN, +inf);
// (NaN, finite) and (finite, NaN) -> (NaN, NaN); (+-0, +-0) -> (+0, +-0); a real axis gives
// sqrt(x) or i sqrt(-x) exactly signed; (+-0, y) -> (s, +-s) with s = sqrt(|y|/2).
#include "complex_func/sqrt_element_32fc.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "common/sqrt_core_64f.h"

namespace qx {
namespace {

std::uint32_t bits(float v) { return std::bit_cast<std::uint32_t>(v); }
float from_bits(std::uint32_t b) { return std::bit_cast<float>(b); }
bool infinite(float v) { return (bits(v) & 0x7fffffffu) == 0x7f800000u; }
bool nan(float v) { return (bits(v) & 0x7fffffffu) > 0x7f800000u; }
// The magnitude m with the sign bit of s.
float with_sign_of(float m, float s) { return from_bits((bits(m) & 0x7fffffffu) | (bits(s) & 0x80000000u)); }

// t and u placed by the sign of x; the imaginary part takes the sign of y.
void place(float t, float u, float x, float y, Complex32fc* w) {
  if (std::signbit(x)) {
    w->re = u;
    w->im = with_sign_of(t, y);
  } else {
    w->re = t;
    w->im = with_sign_of(u, y);
  }
}

}  // namespace

void SqrtSpecial_32fc(const Complex32fc* z, Complex32fc* w) {
  // Times one: a signalling NaN becomes quiet here (kept by -fsignaling-nans).
  const float x = z->re * 1.0f, y = z->im * 1.0f;
  const double X = x, Y = y;  // exact
  auto root = [&] {           // ROOT: the real axis, |s| placed by the sign of x
    const float s = static_cast<float>(SqrtCore_64f(std::fabs(X)));
    place(s, 0.0f, x, y, w);
  };
  auto yinf = [&] {  // YINF: (+inf, y's infinity)
    const float p = y * y;
    w->re = p;
    w->im = with_sign_of(p, y);
  };
  auto nans = [&] {  // NANS: NaN parts from the processor's propagation
    const float p = x * y;
    w->re = x * p;
    w->im = y * p;
  };
  if (infinite(x) || nan(x)) {
    if (infinite(y)) {
      yinf();
    } else if (nan(y)) {
      if (nan(x)) {
        nans();
      } else if (!std::signbit(x)) {
        w->re = x * x;  // (+inf, NaN)
        w->im = y * y;
      } else {
        w->re = y * y;  // (NaN, +inf)
        w->im = x * x;
      }
    } else if (infinite(x)) {
      root();
    } else {
      w->re = x * x;
      w->im = x * x;
    }
    return;
  }
  if (infinite(y)) return yinf();
  if (nan(y)) return nans();
  if (y == 0.0f) return root();
  if (x == 0.0f) {
    const float s = static_cast<float>(SqrtCore_64f(std::fabs(Y) * 0.5));
    w->re = s;
    w->im = with_sign_of(s, y);
    return;
  }
  // Both parts finite and nonzero, subnormals included.
  const double r = SqrtCore_64f(std::fma(X, X, Y * Y));
  const double t = SqrtCore_64f((std::fabs(X) + r) * 0.5);
  const double u = (std::fabs(Y) * 0.5) / t;
  place(static_cast<float>(t), static_cast<float>(u), x, y, w);
}

}  // namespace qx
