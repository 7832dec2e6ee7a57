// The rule that defines the three tables of the extended-precision tangent, evaluated with MPFR.
// Used by tools/gen_float80_tan_tables.cpp to write the tables and by the tests to regenerate
// them and compare bits.
//
// For j = -17..17 (row j + 17) and an angle a = j*pi/64 each table holds a value v as a pair
// (hi, lo): hi = v rounded to single precision, lo = (v - hi) rounded to double. The values:
// tan a, -cot a = -1/tan a, and tan a + cot a = 2/sin(2a). Row j = 0 is (0, 0) in all three.
// One row departs from the rule: -cot a for j = +-16 is exactly -+1, so its rest is 0, but the
// row is written with lo = the double nearest +-2e-120 (a value far below any effect on the
// result, kept as the tables were defined).
#pragma once

#include <gmp.h>
#include <mpfr.h>

#include <cstdlib>

namespace float80_tan_rules {

constexpr int kRows = 35;
constexpr mpfr_prec_t kPrec = 400;

enum Which { kTan = 0, kNegCot = 1, kTanCot = 2 };

struct Pair {
  double hi, lo;
};

// The exact value of row j of table `which`, at precision kPrec; j != 0.
inline void row_value(mpfr_t v, int which, int j) {
  mpfr_t a;
  mpfr_init2(a, kPrec);
  mpfr_const_pi(a, MPFR_RNDN);
  mpfr_mul_si(a, a, j, MPFR_RNDN);
  mpfr_div_2ui(a, a, 6, MPFR_RNDN);
  switch (which) {
    case kTan:
      mpfr_tan(v, a, MPFR_RNDN);
      break;
    case kNegCot:
      mpfr_cot(v, a, MPFR_RNDN);
      mpfr_neg(v, v, MPFR_RNDN);
      break;
    default:
      mpfr_mul_2ui(a, a, 1, MPFR_RNDN);
      mpfr_sin(v, a, MPFR_RNDN);
      mpfr_ui_div(v, 2, v, MPFR_RNDN);
      break;
  }
  mpfr_clear(a);
  // j*pi/64 for j = +-16 is pi/4 to within 2^-400: snap the values that are exactly +-1 or +-2.
  if (j == 16 || j == -16) {
    const long exact = which == kTanCot ? 2 : 1;
    const long sign = (which == kNegCot) == (j > 0) ? -1 : 1;
    mpfr_set_si(v, sign * exact, MPFR_RNDN);
  }
}

inline Pair row(int which, int j) {
  if (j == 0) return {0.0, 0.0};
  mpfr_t v, r;
  mpfr_inits2(kPrec, v, r, nullptr);
  row_value(v, which, j);
  const float hi = mpfr_get_flt(v, MPFR_RNDN);
  mpfr_sub_d(r, v, static_cast<double>(hi), MPFR_RNDN);
  double lo = mpfr_get_d(r, MPFR_RNDN);
  mpfr_clears(v, r, nullptr);
  if (which == kNegCot && (j == 16 || j == -16)) lo = (j > 0 ? 1 : -1) * std::strtod("2e-120", nullptr);
  return {static_cast<double>(hi), lo};
}

}  // namespace float80_tan_rules
