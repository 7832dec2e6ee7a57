// MPFR references for the double-precision logarithms and the error of a result in ulps of the
// exact value. Linux only: the including tests guard on QX_HAVE_MPFR.
#pragma once

#if __has_include(<mpfr.h>) && !defined(_WIN32)
#define QX_HAVE_MPFR 1
#include <mpfr.h>

#include <cmath>
#include <cstdlib>

#include "support/mpfr_ulp.h"

namespace qxtest {

// Sample sizes of the accuracy measurements: n by default, n times QX_ACCURACY_SCALE when that
// variable is set (for the long measurements run by hand).
inline int accuracy_samples(int n) {
  const char* s = std::getenv("QX_ACCURACY_SCALE");
  const long k = s ? std::strtol(s, nullptr, 10) : 1;
  return static_cast<int>(n * (k > 0 ? k : 1));
}

enum class LogFn { Ln, Log10, Log1p };

// Error of y against f(x) in ulps of the exact value (the ulp of a double at its binade),
// computed in 200-bit arithmetic. Both must be finite.
inline double log_ulp_error(LogFn fn, double x, double y) {
  mpfr_t t, r, d;
  mpfr_inits2(200, t, r, d, static_cast<mpfr_ptr>(nullptr));
  mpfr_set_d(t, x, MPFR_RNDN);
  switch (fn) {
    case LogFn::Ln: mpfr_log(r, t, MPFR_RNDN); break;
    case LogFn::Log10: mpfr_log10(r, t, MPFR_RNDN); break;
    case LogFn::Log1p: mpfr_log1p(r, t, MPFR_RNDN); break;
  }
  double err;
  if (mpfr_zero_p(r)) {
    err = y == 0 ? 0.0 : INFINITY;
  } else {
    err = mpfr_ulp_error(y, r, 53, -1074, d);
  }
  mpfr_clears(t, r, d, static_cast<mpfr_ptr>(nullptr));
  return err;
}

// f(x) correctly rounded to double (for exact expectations).
inline double log_reference(LogFn fn, double x) {
  mpfr_t t, r;
  mpfr_inits2(200, t, r, static_cast<mpfr_ptr>(nullptr));
  mpfr_set_d(t, x, MPFR_RNDN);
  switch (fn) {
    case LogFn::Ln: mpfr_log(r, t, MPFR_RNDN); break;
    case LogFn::Log10: mpfr_log10(r, t, MPFR_RNDN); break;
    case LogFn::Log1p: mpfr_log1p(r, t, MPFR_RNDN); break;
  }
  const double v = mpfr_get_d(r, MPFR_RNDN);
  mpfr_clears(t, r, static_cast<mpfr_ptr>(nullptr));
  return v;
}

}  // namespace qxtest
#endif
