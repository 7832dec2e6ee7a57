// The special-element routine of the single-precision complex product.
//
// Finite parts: the exact products in double precision, each part rounded once to double and
// then to single (as the vector path does). Otherwise, in order:
//  - a zero operand (both parts equal to 0): (NaN, NaN), from the product of operands whose NaN
//    parts stay and whose other parts become +1 (so the input NaN propagates), or, without a
//    NaN, whose finite nonzero parts become +-1 (so zero times infinity gives the default NaN);
//  - an infinite operand and another that is not NaN-only: the recovery of C99 Annex G. Each
//    infinite operand is boxed (infinite parts to +-1, the others to +-0), NaN parts of the
//    other operand become +-0, and the product of the modified operands, in single precision
//    with one fused operation per part, is multiplied by +infinity: a nonzero part gives a signed
//    infinity, a zero part NaN;
//  - otherwise a NaN-only operand: (NaN, NaN) as in the zero case.
// This departs from Annex G on purpose: zero times infinity and infinity times a NaN-only operand
// give (NaN, NaN), and the recovery applies to every infinite operand.
#include "complex_arith/mul_element_32fc.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace qx {
namespace {

bool finite(float x) { return (std::bit_cast<std::uint32_t>(x) & 0x7f800000u) != 0x7f800000u; }
bool infinite(float x) { return (std::bit_cast<std::uint32_t>(x) & 0x7fffffffu) == 0x7f800000u; }
bool nan(float x) { return (std::bit_cast<std::uint32_t>(x) & 0x7fffffffu) > 0x7f800000u; }
float with_sign_of(float v, float s) { return std::copysign(v, s); }

struct Pair {
  float re, im;
};

// re' = RN(ar*br - RN(ai*bi)), im' = RN(ai*br + RN(ar*bi)).
Pair product(float ar, float ai, float br, float bi) {
  const float p1 = ai * bi, p2 = ar * bi;
  return {std::fma(ar, br, -p1), std::fma(ai, br, p2)};
}

// The NaN result of the zero and NaN cases.
Pair nan_product(float ar, float ai, float br, float bi) {
  const bool any_nan = nan(ar) || nan(ai) || nan(br) || nan(bi);
  auto fix = [any_nan](float x) {
    if (any_nan) return nan(x) ? x : 1.0f;
    return finite(x) && x != 0.0f ? with_sign_of(1.0f, x) : x;
  };
  return product(fix(ar), fix(ai), fix(br), fix(bi));
}

}  // namespace

int mul_element_32fc(float ar, float ai, float br, float bi, Complex32fc* r) {
  if (finite(ar) && finite(ai) && finite(br) && finite(bi)) {
    const double dar = ar, dai = ai, dbr = br, dbi = bi;
    r->re = static_cast<float>(std::fma(dar, dbr, -(dai * dbi)));
    r->im = static_cast<float>(std::fma(dai, dbr, dar * dbi));
    return infinite(r->re) || infinite(r->im) ? StatusOverflow : StatusOk;
  }
  const bool a_zero = ar == 0.0f && ai == 0.0f, b_zero = br == 0.0f && bi == 0.0f;
  const bool a_inf = infinite(ar) || infinite(ai), b_inf = infinite(br) || infinite(bi);
  const bool a_nan_only = !a_inf && (nan(ar) || nan(ai));
  const bool b_nan_only = !b_inf && (nan(br) || nan(bi));
  if (!a_zero && !b_zero && ((a_inf && !b_nan_only) || (b_inf && !a_nan_only))) {
    auto box = [](float x) { return with_sign_of(infinite(x) ? 1.0f : 0.0f, x); };
    auto denan = [](float x) { return nan(x) ? with_sign_of(0.0f, x) : x; };
    const float ar1 = a_inf ? box(ar) : denan(ar), ai1 = a_inf ? box(ai) : denan(ai);
    const float br1 = b_inf ? box(br) : denan(br), bi1 = b_inf ? box(bi) : denan(bi);
    const Pair p = product(ar1, ai1, br1, bi1);
    const float inf = std::bit_cast<float>(0x7f800000u);
    r->re = p.re * inf;
    r->im = p.im * inf;
    return StatusOk;
  }
  const Pair p = nan_product(ar, ai, br, bi);
  r->re = p.re;
  r->im = p.im;
  return StatusOk;
}

}  // namespace qx
