// The MPFR oracle of the exponential suites and of tools/measure_exp_ulp.cpp: the error of a
// result in units in the last place of the exact value, in the result's format.
#pragma once

#include <mpfr.h>

#include <cmath>

#include "support/mpfr_ulp.h"
#include <limits>

namespace qxtest {

using MpfrFunction = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);

// |y - f(x)| / ulp(f(x)), where ulp is that of the binade of the exact value in a format with
// `precision` significant bits whose smallest ulp is 2^min_ulp_exp (binary64: 53, -1074;
// binary32: 24, -149). A NaN result, or an infinite one where f(x) is finite, gives infinity.
inline double ulp_error(double y, double x, MpfrFunction f, int precision, int min_ulp_exp) {
  if (std::isnan(y)) return std::numeric_limits<double>::infinity();
  mpfr_t mx, exact, diff;
  mpfr_init2(mx, 53);
  mpfr_init2(exact, 192);
  mpfr_init2(diff, 256);
  mpfr_set_d(mx, x, MPFR_RNDN);
  f(exact, mx, MPFR_RNDN);
  double err;
  if (mpfr_zero_p(exact)) {
    err = y == 0 ? 0.0 : std::numeric_limits<double>::infinity();
  } else {
    err = mpfr_ulp_error(y, exact, precision, min_ulp_exp, diff);
  }
  mpfr_clears(mx, exact, diff, static_cast<mpfr_ptr>(nullptr));
  return err;
}

inline double ulp_error_64(double y, double x, MpfrFunction f) { return ulp_error(y, x, f, 53, -1074); }
inline double ulp_error_32(float y, float x, MpfrFunction f) { return ulp_error(y, x, f, 24, -149); }

}  // namespace qxtest
