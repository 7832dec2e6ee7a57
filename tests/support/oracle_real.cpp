// Oracle functions of the real elementary functions beyond the exponentials and logarithms:
// trigonometric, roots and fractional powers, powers, inverse trigonometric, hyperbolic, error
// functions and their inverses. Where MPFR has no primitive the function is derived from MPFR
// with guard bits (derivations commented below).
#include <cmath>

#include "support/oracle_util.h"

namespace qxtest::oracle {
namespace {

QX_ORACLE_MPFR1(sin_, mpfr_sin)
QX_ORACLE_MPFR1(cos_, mpfr_cos)
QX_ORACLE_MPFR1(tan_, mpfr_tan)
static void sincos_(const double* in, mpfr_ptr* out) {
  In x(in[0]);
  mpfr_sin_cos(out[0], out[1], x, MPFR_RNDN);
}
QX_ORACLE_MPFR1(sqrt_, mpfr_sqrt)
// 1/sqrt(x) with IEEE zeros: 1/sqrt(-0) = 1/(-0) = -inf (MPFR's own function gives +inf).
static void invsqrt_(const double* in, mpfr_ptr* out) {
  if (in[0] == 0) return set_inf(out[0], std::signbit(in[0]) ? -1 : 1);
  In x(in[0]);
  mpfr_rec_sqrt(out[0], x, MPFR_RNDN);
}
QX_ORACLE_MPFR1(cbrt_, mpfr_cbrt)
// 1/cbrt(x): the cube root with 32 guard bits, then one division.
static void invcbrt_(const double* in, mpfr_ptr* out) {
  if (in[0] == 0) return set_inf(out[0], std::signbit(in[0]) ? -1 : 1);
  In x(in[0]);
  Tmp c(prec_of(out[0]) + 32);
  mpfr_cbrt(c, x, MPFR_RNDN);
  mpfr_ui_div(out[0], 1, c, MPFR_RNDN);
}
QX_ORACLE_MPFR2(hypot_, mpfr_hypot)
// x^(2/3) = cbrt(x^2), x^2 exact in 128 bits: correctly rounded.
static void pow2o3_(const double* in, mpfr_ptr* out) {
  In x(in[0]);
  Tmp s(128);
  mpfr_sqr(s, x, MPFR_RNDN);
  mpfr_cbrt(out[0], s, MPFR_RNDN);
}
// x^(3/2) = sqrt(x^3), x^3 exact in 192 bits (NaN for x < 0; sqrt(-0) gives -0).
static void pow3o2_(const double* in, mpfr_ptr* out) {
  In x(in[0]);
  Tmp c(192);
  mpfr_sqr(c, x, MPFR_RNDN);
  mpfr_mul(c, c, x, MPFR_RNDN);
  mpfr_sqrt(out[0], c, MPFR_RNDN);
}
QX_ORACLE_MPFR2(pow_, mpfr_pow)  // C99 special cases (pow(x, 0) = 1, pow(1, y) = 1, ...)
QX_ORACLE_MPFR1(asin_, mpfr_asin)
QX_ORACLE_MPFR1(acos_, mpfr_acos)
QX_ORACLE_MPFR1(atan_, mpfr_atan)
QX_ORACLE_MPFR2(atan2_, mpfr_atan2)  // atan2(y = src1, x = src2)
QX_ORACLE_MPFR1(sinh_, mpfr_sinh)
QX_ORACLE_MPFR1(cosh_, mpfr_cosh)
QX_ORACLE_MPFR1(tanh_, mpfr_tanh)
QX_ORACLE_MPFR1(asinh_, mpfr_asinh)
QX_ORACLE_MPFR1(acosh_, mpfr_acosh)
QX_ORACLE_MPFR1(atanh_, mpfr_atanh)
QX_ORACLE_MPFR1(erf_, mpfr_erf)
QX_ORACLE_MPFR1(erfc_, mpfr_erfc)
// Phi(x) = erfc(-x/sqrt 2)/2. The argument carries 64 guard bits, which erfc's condition
// number (about 2 z^2 <= 2^11 where the result is representable) cannot exhaust.
static void cdfnorm_(const double* in, mpfr_ptr* out) {
  In x(in[0]);
  const mpfr_prec_t p = prec_of(out[0]) + 64;
  Tmp z(p), r(p);
  mpfr_sqrt_ui(r, 2, MPFR_RNDN);
  mpfr_div(z, x, r, MPFR_RNDN);
  mpfr_neg(z, z, MPFR_RNDN);
  mpfr_erfc(out[0], z, MPFR_RNDN);
  mpfr_div_2ui(out[0], out[0], 1, MPFR_RNDN);
}
static void erfinv_(const double* in, mpfr_ptr* out) { erfinv(out[0], in[0]); }
static void erfcinv_(const double* in, mpfr_ptr* out) { erfcinv(out[0], in[0]); }
// Phi^-1(p) = -sqrt(2) erfcinv(2p), 2p exact.
static void cdfnorminv_(const double* in, mpfr_ptr* out) {
  Tmp e(prec_of(out[0]) + 32), r(prec_of(out[0]) + 32);
  erfcinv(e, 2 * in[0]);
  mpfr_sqrt_ui(r, 2, MPFR_RNDN);
  mpfr_mul(out[0], e, r, MPFR_RNDN);
  mpfr_neg(out[0], out[0], MPFR_RNDN);
  if (mpfr_zero_p(out[0])) mpfr_set_zero(out[0], 1);  // Phi^-1(1/2) = +0, like erfcinv(1)
}

// Long-double inverse error functions for the fast filter: Newton on erfl/erfcl, as above.
long double erfinv_l(long double a) {  // 0 < a <= 0.5
  long double y = a * 0.886226925452758013649L;
  for (int i = 0; i < 50; ++i) {
    const long double s = (std::erf(y) - a) / (1.128379167095512573896L * std::exp(-y * y));
    y -= s;
    if (std::fabs(s) <= std::fabs(y) * 0x1p-66L) break;
  }
  return y;
}
long double erfcinv_tail_l(long double q) {  // 0 < q < 0.5
  const long double lq = std::log(q);
  long double y = std::sqrt(-lq);
  for (int i = 0; i < 100; ++i) {
    const long double e = std::erfc(y);
    const long double d = -1.128379167095512573896L * std::exp(-y * y) / e;
    const long double s = (std::log(e) - lq) / d;
    y -= s;
    if (std::fabs(s) <= std::fabs(y) * 0x1p-66L) break;
  }
  return y;
}
long double erfcinv_l(long double q) {
  if (q == 1) return 0;
  if (q >= 0.5L && q <= 1.5L) {
    const long double a = 1 - q;
    return std::copysign(erfinv_l(std::fabs(a)), a);
  }
  if (q < 0.5L) return erfcinv_tail_l(q);
  return -erfcinv_tail_l(2 - q);
}
static bool erfinv_f(const double* in, long double* out, Fmt) {
  const long double x = in[0], a = std::fabs(x);
  if (!(a < 1) || x == 0) return false;
  out[0] = std::copysign(a <= 0.5L ? erfinv_l(a) : erfcinv_tail_l(1 - a), x);
  return true;
}
static bool erfcinv_f(const double* in, long double* out, Fmt) {
  const long double q = in[0];
  if (!(q > 0 && q < 2) || q == 1) return false;
  out[0] = erfcinv_l(q);
  return true;
}
static bool cdfnorminv_f(const double* in, long double* out, Fmt) {
  const long double p = in[0];
  if (!(p > 0 && p < 1) || p == 0.5L) return false;
  out[0] = -1.414213562373095048802L * erfcinv_l(2 * p);
  return true;
}
// In long double the argument -x/sqrt 2 has a relative error of 2^-64, which erfc amplifies
// by up to 2^11: good enough for a 64f filter only where the condition number is small.
static bool cdfnorm_f(const double* in, long double* out, Fmt fmt) {
  const long double x = in[0];
  if (fmt == Fmt::F64 && std::fabs(x) > 4) return false;
  out[0] = std::erfc(-x / 1.414213562373095048802L) / 2;
  return true;
}
static bool sincos_f(const double* in, long double* out, Fmt) {
  out[0] = std::sin(static_cast<long double>(in[0]));
  out[1] = std::cos(static_cast<long double>(in[0]));
  return true;
}
QX_FAST1(sin_l, std::sin(x))
QX_FAST1(cos_l, std::cos(x))
QX_FAST1(tan_l, std::tan(x))
QX_FAST1(sqrt_l, std::sqrt(x))
QX_FAST1(invsqrt_l, 1 / std::sqrt(x))
QX_FAST1(cbrt_l, std::cbrt(x))
QX_FAST1(invcbrt_l, 1 / std::cbrt(x))
QX_FAST2(hypot_l, std::hypot(x, y))
QX_FAST1(pow2o3_l, std::cbrt(x * x))
QX_FAST1(pow3o2_l, std::sqrt(x * x * x))
QX_FAST2(pow_l, std::pow(x, y))
QX_FAST1(asin_l, std::asin(x))
QX_FAST1(acos_l, std::acos(x))
QX_FAST1(atan_l, std::atan(x))
QX_FAST2(atan2_l, std::atan2(x, y))
QX_FAST1(sinh_l, std::sinh(x))
QX_FAST1(cosh_l, std::cosh(x))
QX_FAST1(tanh_l, std::tanh(x))
QX_FAST1(asinh_l, std::asinh(x))
QX_FAST1(acosh_l, std::acosh(x))
QX_FAST1(atanh_l, std::atanh(x))
QX_FAST1(erf_l, std::erf(x))
QX_FAST1(erfc_l, std::erfc(x))

const Registrar registrar({
    {"Sin", false, 1, 1, sin_, sin_l},
    {"Cos", false, 1, 1, cos_, cos_l},
    {"Tan", false, 1, 1, tan_, tan_l},
    {"SinCos", false, 1, 2, sincos_, sincos_f},
    {"Sqrt", false, 1, 1, sqrt_, sqrt_l},
    {"InvSqrt", false, 1, 1, invsqrt_, invsqrt_l},
    {"Cbrt", false, 1, 1, cbrt_, cbrt_l},
    {"InvCbrt", false, 1, 1, invcbrt_, invcbrt_l},
    {"Hypot", false, 2, 1, hypot_, hypot_l},
    {"Pow2o3", false, 1, 1, pow2o3_, pow2o3_l},
    {"Pow3o2", false, 1, 1, pow3o2_, pow3o2_l},
    {"Pow", false, 2, 1, pow_, pow_l},
    {"Powx", false, 2, 1, pow_, pow_l},  // in[1] is the constant exponent
    {"Asin", false, 1, 1, asin_, asin_l},
    {"Acos", false, 1, 1, acos_, acos_l},
    {"Atan", false, 1, 1, atan_, atan_l},
    {"Atan2", false, 2, 1, atan2_, atan2_l},
    {"Sinh", false, 1, 1, sinh_, sinh_l},
    {"Cosh", false, 1, 1, cosh_, cosh_l},
    {"Tanh", false, 1, 1, tanh_, tanh_l},
    {"Asinh", false, 1, 1, asinh_, asinh_l},
    {"Acosh", false, 1, 1, acosh_, acosh_l},
    {"Atanh", false, 1, 1, atanh_, atanh_l},
    {"Erf", false, 1, 1, erf_, erf_l},
    {"Erfc", false, 1, 1, erfc_, erfc_l},
    {"CdfNorm", false, 1, 1, cdfnorm_, cdfnorm_f},
    {"ErfInv", false, 1, 1, erfinv_, erfinv_f},
    {"ErfcInv", false, 1, 1, erfcinv_, erfcinv_f},
    {"CdfNormInv", false, 1, 1, cdfnorminv_, cdfnorminv_f},
});

}  // namespace
}  // namespace qxtest::oracle
