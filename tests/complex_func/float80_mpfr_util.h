// The measure of the extended-precision routine tests against MPFR, and their supply of
// arguments by binade. Linux test builds only (MPFR).
#pragma once

#include <mpfr.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <random>

#include "complex_func/float80.h"
#include "support/mpfr_ulp.h"

namespace qxtest {

// |y - exact| in ulps of the exact value's binade in the 64-bit extended format (smallest ulp
// 2^-16445), rounded upward; `scratch` is overwritten. An infinite y counts 0 where the exact
// value lies beyond the largest finite extended number on its side and infinity otherwise; a
// NaN counts infinity.
inline double ulp80(qx::Float80 y, mpfr_srcptr exact, mpfr_ptr scratch) {
  if (std::isinf(y)) {
    mpfr_set_ld(scratch, static_cast<qx::Float80>(LDBL_MAX), MPFR_RNDN);
    return (std::signbit(y) ? mpfr_cmp_ld(exact, -LDBL_MAX) < 0 : mpfr_cmp(exact, scratch) > 0)
               ? 0.0
               : INFINITY;
  }
  if (std::isnan(y)) return INFINITY;
  return mpfr_ulp_error(y, exact, 64, -16445, scratch);
}

// The same with a scratch of its own (for exact values of up to 336 bits).
inline double ulp80(qx::Float80 y, mpfr_srcptr exact) {
  mpfr_t d;
  mpfr_init2(d, 400);
  const double r = ulp80(y, exact, d);
  mpfr_clear(d);
  return r;
}

// A random extended value of unbiased exponent e (a denormal below -16382): value sig 2^(e - 63).
inline qx::Float80 random_at(std::mt19937_64& g, int e) {
  const std::uint64_t sig = g() | 0x8000000000000000ull;
  if (e >= -16382) return std::ldexp(static_cast<qx::Float80>(sig), e - 63);
  return qx::make80(0, sig >> (-16382 - e));
}

}  // namespace qxtest
