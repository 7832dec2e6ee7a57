// The one measure of error against MPFR used by every accuracy test: the distance of a result
// from the exact value in units in the last place of a binary format, the ulp being that of the
// exact value's binade, and the smallest subnormal's below the normal range. Linux test builds
// only (MPFR).
#pragma once

#include <mpfr.h>

namespace qxtest {

namespace mpfr_ulp_detail {
// |scratch - exact| / 2^ulp_exp, scratch holding y; see mpfr_ulp_error.
inline double scaled_distance(mpfr_srcptr exact, long precision, long min_ulp_exp, mpfr_ptr scratch) {
  long ulp_exp = mpfr_zero_p(exact) ? min_ulp_exp : mpfr_get_exp(exact) - precision;
  if (ulp_exp < min_ulp_exp) ulp_exp = min_ulp_exp;
  mpfr_sub(scratch, scratch, exact, MPFR_RNDN);
  mpfr_abs(scratch, scratch, MPFR_RNDN);
  mpfr_mul_2si(scratch, scratch, -ulp_exp, MPFR_RNDN);
  return mpfr_get_d(scratch, MPFR_RNDU);
}
}  // namespace mpfr_ulp_detail

// |y - exact| / ulp(exact) in a format of `precision` significand bits whose smallest ulp is
// 2^min_ulp_exp (binary32: 24, -149; binary64: 53, -1074; x87 extended: 64, -16445), rounded
// upward. y finite; `scratch` is overwritten and needs the precision of `exact` plus 64 bits or
// more.
inline double mpfr_ulp_error(double y, mpfr_srcptr exact, long precision, long min_ulp_exp,
                             mpfr_ptr scratch) {
  mpfr_set_d(scratch, y, MPFR_RNDN);
  return mpfr_ulp_detail::scaled_distance(exact, precision, min_ulp_exp, scratch);
}
inline double mpfr_ulp_error(long double y, mpfr_srcptr exact, long precision, long min_ulp_exp,
                             mpfr_ptr scratch) {
  mpfr_set_ld(scratch, y, MPFR_RNDN);
  return mpfr_ulp_detail::scaled_distance(exact, precision, min_ulp_exp, scratch);
}

}  // namespace qxtest
