#include "support/mpfr_ulp.h"
#include "support/oracle.h"

#include <cfloat>
#include <cmath>
#include <limits>
#include <memory>

namespace qxtest::oracle {

namespace {
std::vector<Function>& registry() {
  static std::vector<Function> r;
  return r;
}
}  // namespace

Registrar::Registrar(std::vector<Function> fns) {
  for (Function& f : fns) registry().push_back(std::move(f));
}

const Function* find(const std::string& op, bool complex) {
  for (const Function& f : registry())
    if (f.op == op && f.complex == complex) return &f;
  return nullptr;
}

const std::vector<Function>& all_functions() { return registry(); }

double max_finite(Fmt f) { return f == Fmt::F32 ? FLT_MAX : DBL_MAX; }
double min_normal(Fmt f) { return f == Fmt::F32 ? FLT_MIN : DBL_MIN; }
double min_subnormal(Fmt f) { return f == Fmt::F32 ? 0x1p-149 : 0x1p-1074; }

namespace {
// Exponent e of the ulp 2^e of the binade holding |x| (2^k <= |x| < 2^(k+1) gives k - p + 1),
// clamped to the subnormal ulp below the normal range.
long ulp_exponent(long binade, Fmt fmt) {
  if (binade < min_normal_exp(fmt)) binade = min_normal_exp(fmt);
  return binade - (precision(fmt) - 1);
}
}  // namespace

double ulp_error(double computed, mpfr_srcptr exact, Fmt fmt) {
  mpfr_t d;
  mpfr_init2(d, mpfr_get_prec(exact) + 64);
  const double r = mpfr_ulp_error(computed, exact, precision(fmt),
                                  ulp_exponent(min_normal_exp(fmt), fmt), d);
  mpfr_clear(d);
  return r;
}

long double ulp_error(double computed, long double exact, Fmt fmt) { return norm_ulp_error(computed, exact, exact, fmt); }

double rel_error(double computed, mpfr_srcptr exact, Fmt fmt) { return norm_rel_error(computed, exact, exact, fmt); }

long double rel_error(double computed, long double exact, Fmt fmt) { return norm_rel_error(computed, exact, exact, fmt); }

namespace {
// |computed - exact| into d (d's precision holds it to far below an ulp of either).
void abs_difference(mpfr_ptr d, double computed, mpfr_srcptr exact) {
  mpfr_set_d(d, computed, MPFR_RNDN);
  mpfr_sub(d, d, exact, MPFR_RNDN);
  mpfr_abs(d, d, MPFR_RNDN);
}
}  // namespace

double norm_ulp_error(double computed, mpfr_srcptr exact, mpfr_srcptr scale, Fmt fmt) {
  mpfr_t d;
  mpfr_init2(d, mpfr_get_prec(exact) + 64);
  abs_difference(d, computed, exact);
  // mpfr_get_exp gives e with 2^(e-1) <= |scale| < 2^e.
  const long binade = mpfr_zero_p(scale) ? min_normal_exp(fmt) : mpfr_get_exp(scale) - 1;
  mpfr_mul_2si(d, d, -ulp_exponent(binade, fmt), MPFR_RNDN);
  const double r = mpfr_get_d(d, MPFR_RNDU);
  mpfr_clear(d);
  return r;
}

long double norm_ulp_error(double computed, long double exact, long double scale, Fmt fmt) {
  const long e = ulp_exponent(scale == 0 ? min_normal_exp(fmt) : ilogbl(scale), fmt);
  return std::ldexp(std::fabs(static_cast<long double>(computed) - exact), static_cast<int>(-e));
}

double norm_rel_error(double computed, mpfr_srcptr exact, mpfr_srcptr scale, Fmt fmt) {
  mpfr_t d, m;
  mpfr_init2(d, mpfr_get_prec(exact) + 64);
  mpfr_init2(m, mpfr_get_prec(scale));
  abs_difference(d, computed, exact);
  mpfr_abs(m, scale, MPFR_RNDN);
  if (mpfr_cmp_d(m, min_normal(fmt)) < 0) mpfr_set_d(m, min_normal(fmt), MPFR_RNDN);
  mpfr_div(d, d, m, MPFR_RNDN);
  const double r = mpfr_get_d(d, MPFR_RNDU);
  mpfr_clear(d);
  mpfr_clear(m);
  return r;
}

long double norm_rel_error(double computed, long double exact, long double scale, Fmt fmt) {
  long double m = std::fabs(scale);
  if (m < min_normal(fmt)) m = min_normal(fmt);
  return std::fabs(static_cast<long double>(computed) - exact) / m;
}

double round_to(mpfr_srcptr exact, Fmt fmt) {
  if (fmt == Fmt::F32) return static_cast<double>(mpfr_get_flt(exact, MPFR_RNDN));
  return mpfr_get_d(exact, MPFR_RNDN);
}

void set_nan(mpfr_ptr out) { mpfr_set_nan(out); }
void set_inf(mpfr_ptr out, int sign) { mpfr_set_inf(out, sign < 0 ? -1 : 1); }
void set_zero(mpfr_ptr out, int sign) { mpfr_set_zero(out, sign < 0 ? -1 : 1); }
void set_d(mpfr_ptr out, double x) { mpfr_set_d(out, x, MPFR_RNDN); }

namespace {

// Newton's method for F(y) = target on a monotone F, at precision prec: `step` sets s to the
// Newton correction at y (y_next = y - s). Iterates at a low precision first, then doubles the
// precision, so that only the last two or three steps run at full precision.
template <class Step>
void newton(mpfr_ptr y, mpfr_prec_t prec, Step step) {
  mpfr_t s;
  mpfr_init2(s, prec);
  mpfr_prec_t p = 64;
  for (;;) {
    const mpfr_prec_t cur = p < prec ? p : prec;
    mpfr_prec_round(y, cur, MPFR_RNDN);
    mpfr_set_prec(s, cur);
    for (int it = 0; it < 200; ++it) {
      step(s, y, cur);
      mpfr_sub(y, y, s, MPFR_RNDN);
      if (mpfr_zero_p(s) || mpfr_get_exp(s) < mpfr_get_exp(y) - static_cast<long>(cur) + 4) break;
    }
    if (cur == prec) break;
    p *= 2;
  }
  mpfr_clear(s);
}

// y with erf(y) = a, 0 < a <= 0.5 (y < 0.48): erf is concave and increasing there, so Newton
// from the left stays on the left and converges monotonically.
void solve_erf(mpfr_ptr out, double a) {
  const mpfr_prec_t prec = mpfr_get_prec(out) + 32;
  mpfr_t y;
  mpfr_init2(y, prec);
  mpfr_set_d(y, a * 0.886226925452758, MPFR_RNDN);  // sqrt(pi)/2 * a <= erfinv(a)
  newton(y, prec, [a](mpfr_ptr s, mpfr_srcptr yv, mpfr_prec_t p) {
    mpfr_t f, d;
    mpfr_init2(f, p + 16);
    mpfr_init2(d, p + 16);
    mpfr_erf(f, yv, MPFR_RNDN);
    mpfr_sub_d(f, f, a, MPFR_RNDN);
    // erf'(y) = 2/sqrt(pi) e^(-y^2)
    mpfr_sqr(d, yv, MPFR_RNDN);
    mpfr_neg(d, d, MPFR_RNDN);
    mpfr_exp(d, d, MPFR_RNDN);
    mpfr_mul_d(d, d, 1.1283791670955126, MPFR_RNDN);  // close to 2/sqrt(pi): only the speed depends on it
    mpfr_div(s, f, d, MPFR_RNDN);
    mpfr_clear(f);
    mpfr_clear(d);
  });
  mpfr_set(out, y, MPFR_RNDN);
  mpfr_clear(y);
}

// y with erfc(y) = q, 0 < q < 0.5: Newton on g(y) = ln erfc(y) - ln q, which is concave and
// decreasing, so after the first step the iterates approach the root from above.
void solve_erfc(mpfr_ptr out, double q) {
  const mpfr_prec_t prec = mpfr_get_prec(out) + 32;
  mpfr_t y, lq;
  mpfr_init2(y, prec);
  mpfr_init2(lq, prec + 16);
  mpfr_set_d(lq, q, MPFR_RNDN);
  mpfr_log(lq, lq, MPFR_RNDN);
  mpfr_neg(y, lq, MPFR_RNDN);
  mpfr_sqrt(y, y, MPFR_RNDN);  // erfc(y) ~ e^(-y^2): a start at or above the root for q < 0.5
  newton(y, prec, [&lq](mpfr_ptr s, mpfr_srcptr yv, mpfr_prec_t p) {
    mpfr_t f, d, e;
    mpfr_init2(f, p + 16);
    mpfr_init2(d, p + 16);
    mpfr_init2(e, p + 16);
    mpfr_erfc(e, yv, MPFR_RNDN);
    mpfr_log(f, e, MPFR_RNDN);
    mpfr_sub(f, f, lq, MPFR_RNDN);
    // g'(y) = -2/sqrt(pi) e^(-y^2) / erfc(y)
    mpfr_sqr(d, yv, MPFR_RNDN);
    mpfr_neg(d, d, MPFR_RNDN);
    mpfr_exp(d, d, MPFR_RNDN);
    mpfr_mul_d(d, d, -1.1283791670955126, MPFR_RNDN);
    mpfr_div(d, d, e, MPFR_RNDN);
    mpfr_div(s, f, d, MPFR_RNDN);
    mpfr_clear(f);
    mpfr_clear(d);
    mpfr_clear(e);
  });
  mpfr_set(out, y, MPFR_RNDN);
  mpfr_clear(y);
  mpfr_clear(lq);
}

}  // namespace

void erfinv(mpfr_ptr out, double x) {
  if (std::isnan(x) || std::fabs(x) > 1) return set_nan(out);
  if (x == 0) return set_zero(out, std::signbit(x) ? -1 : 1);
  if (std::fabs(x) == 1) return set_inf(out, x < 0 ? -1 : 1);
  const double a = std::fabs(x);
  if (a <= 0.5) solve_erf(out, a);
  else solve_erfc(out, 1 - a);  // exact: 0.5 < a < 1
  if (x < 0) mpfr_neg(out, out, MPFR_RNDN);
}

void erfcinv(mpfr_ptr out, double q) {
  if (std::isnan(q) || q < 0 || q > 2) return set_nan(out);
  if (q == 0) return set_inf(out, 1);
  if (q == 2) return set_inf(out, -1);
  if (q == 1) return set_zero(out, 1);
  if (q >= 0.5 && q <= 1.5) {
    // erfcinv(q) = erfinv(1 - q), 1 - q exact here
    const double a = 1 - q;
    solve_erf(out, std::fabs(a));
    if (a < 0) mpfr_neg(out, out, MPFR_RNDN);
  } else if (q < 0.5) {
    solve_erfc(out, q);
  } else {
    solve_erfc(out, 2 - q);  // erfcinv(q) = -erfcinv(2 - q), 2 - q exact here
    mpfr_neg(out, out, MPFR_RNDN);
  }
}

}  // namespace qxtest::oracle
