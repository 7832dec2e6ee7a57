// MPFR references for the single-precision exponentials (Linux test builds only): the exact
// e^x or e^x - 1 and the error of a float result in units in the last place of the reference's
// float binade (2^-149 below the normal range; the top binade's unit above FLT_MAX).
#pragma once

#include <mpfr.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "support/mpfr_ulp.h"

namespace qxtest {

enum class ExpFn { Exp, Expm1 };

class ExpUlpMeter {
 public:
  ExpUlpMeter() { mpfr_inits2(128, ref_, diff_, static_cast<mpfr_ptr>(nullptr)); }
  ~ExpUlpMeter() { mpfr_clears(ref_, diff_, static_cast<mpfr_ptr>(nullptr)); }
  ExpUlpMeter(const ExpUlpMeter&) = delete;
  ExpUlpMeter& operator=(const ExpUlpMeter&) = delete;

  // |y - f(x)| in ulps; 0 when both are the same NaN class or the same infinity, infinity
  // when y is a NaN or an infinity that f(x) does not round to.
  double error(ExpFn fn, float x, float y) {
    if (std::isnan(x)) return std::isnan(y) ? 0.0 : kInf;
    if (std::isnan(y)) return kInf;
    mpfr_set_flt(ref_, x, MPFR_RNDN);
    if (fn == ExpFn::Exp) mpfr_exp(ref_, ref_, MPFR_RNDN);
    else mpfr_expm1(ref_, ref_, MPFR_RNDN);
    // The reference rounded to float, with the float range (overflow gives infinity).
    const float rounded = to_float(ref_);
    if (std::isinf(y) || std::isinf(rounded)) return y == rounded ? 0.0 : kInf_or_top(y);
    if (mpfr_zero_p(ref_)) return y == 0.0f ? 0.0 : std::fabs(y) / 0x1p-149;
    return mpfr_ulp_error(y, ref_, 24, -149, diff_);
  }

 private:
  static constexpr double kInf = std::numeric_limits<double>::infinity();
  // y infinite while the reference rounds to a finite float, or y finite while it overflows:
  // in the top binade a finite y is measured against the reference in units of 2^104.
  double kInf_or_top(float y) {
    if (std::isinf(y)) return kInf;
    mpfr_sub_d(diff_, ref_, static_cast<double>(y), MPFR_RNDN);
    mpfr_mul_2si(diff_, diff_, -104, MPFR_RNDN);
    return std::fabs(mpfr_get_d(diff_, MPFR_RNDN));
  }
  // Rounded to the nearest float, subnormals and overflow included.
  static float to_float(mpfr_t v) { return mpfr_get_flt(v, MPFR_RNDN); }
  mpfr_t ref_, diff_;
};

}  // namespace qxtest
