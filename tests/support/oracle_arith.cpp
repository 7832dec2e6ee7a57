// Oracle functions of real arithmetic and rounding: exact operations, one MPFR call each.
#include <cmath>

#include "support/oracle_util.h"

namespace qxtest::oracle {
namespace {

QX_ORACLE_MPFR1(abs_, mpfr_abs)
QX_ORACLE_MPFR2(add_, mpfr_add)
QX_ORACLE_MPFR2(sub_, mpfr_sub)
QX_ORACLE_MPFR2(mul_, mpfr_mul)
QX_ORACLE_MPFR1(sqr_, mpfr_sqr)
QX_ORACLE_MPFR2(div_, mpfr_div)
static void inv_(const double* in, mpfr_ptr* out) {
  In x(in[0]);
  mpfr_ui_div(out[0], 1, x, MPFR_RNDN);  // 1/(+-0) = +-inf, 1/(+-inf) = +-0
}

// The rounding operations are exact; Rint and NearbyInt round in the computing mode, which is
// to nearest with ties to even whatever the caller's mode.
static void ceil_(const double* in, mpfr_ptr* out) { In x(in[0]); mpfr_ceil(out[0], x); }
static void floor_(const double* in, mpfr_ptr* out) { In x(in[0]); mpfr_floor(out[0], x); }
static void trunc_(const double* in, mpfr_ptr* out) { In x(in[0]); mpfr_trunc(out[0], x); }
static void round_(const double* in, mpfr_ptr* out) { In x(in[0]); mpfr_round(out[0], x); }
static void rint_(const double* in, mpfr_ptr* out) { In x(in[0]); mpfr_roundeven(out[0], x); }

// Frac: x - trunc(x) with the sign of x (so -3 gives -0); an infinity gives a zero of its sign.
static void frac_(const double* in, mpfr_ptr* out) {
  if (std::isinf(in[0])) return set_zero(out[0], in[0] < 0 ? -1 : 1);
  In x(in[0]);
  mpfr_frac(out[0], x, MPFR_RNDN);
  if (mpfr_zero_p(out[0])) set_zero(out[0], std::signbit(in[0]) ? -1 : 1);
}

// Modf: integer part and fractional part, both with the sign of x; an infinity gives itself and
// a zero of its sign.
static void modf_(const double* in, mpfr_ptr* out) {
  if (std::isinf(in[0])) {
    set_d(out[0], in[0]);
    return set_zero(out[1], in[0] < 0 ? -1 : 1);
  }
  In x(in[0]);
  mpfr_trunc(out[0], x);
  frac_(in, out + 1);
}

QX_FAST1(fabs_l, std::fabs(x))
QX_FAST2(add_l, x + y)
QX_FAST2(sub_l, x - y)
QX_FAST2(mul_l, x * y)
QX_FAST1(sqr_l, x * x)
QX_FAST2(div_l, x / y)
QX_FAST1(inv_l, 1 / x)
QX_FAST1(ceil_l, std::ceil(x))
QX_FAST1(floor_l, std::floor(x))
QX_FAST1(trunc_l, std::trunc(x))
QX_FAST1(round_l, std::round(x))
QX_FAST1(rint_l, roundevenl(x))
QX_FAST1(frac_l, std::isinf(x) ? std::copysign(0.0L, x) : std::copysign(x - std::trunc(x), x))
static bool modf_l(const double* in, long double* out, Fmt) {
  const long double x = in[0];
  out[0] = std::trunc(x);
  out[1] = std::isinf(x) ? std::copysign(0.0L, x) : std::copysign(x - std::trunc(x), x);
  return true;
}

const Registrar registrar({
    {"Abs", false, 1, 1, abs_, fabs_l, true},
    {"Add", false, 2, 1, add_, add_l},
    {"Sub", false, 2, 1, sub_, sub_l},
    {"Mul", false, 2, 1, mul_, mul_l},
    {"Sqr", false, 1, 1, sqr_, sqr_l},
    {"Div", false, 2, 1, div_, div_l},
    {"Inv", false, 1, 1, inv_, inv_l},
    {"Ceil", false, 1, 1, ceil_, ceil_l, true},
    {"Floor", false, 1, 1, floor_, floor_l, true},
    {"Trunc", false, 1, 1, trunc_, trunc_l, true},
    {"Round", false, 1, 1, round_, round_l, true},
    {"Rint", false, 1, 1, rint_, rint_l, true},
    {"NearbyInt", false, 1, 1, rint_, rint_l, true},
    {"Frac", false, 1, 1, frac_, frac_l, true},
    {"Modf", false, 1, 2, modf_, modf_l, true},
});

}  // namespace
}  // namespace qxtest::oracle
