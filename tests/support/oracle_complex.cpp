// Oracle functions of the complex operations, from MPC (C99 Annex G special values). Inputs are
// (re, im) pairs; outputs are (re, im), or one real for Abs and Arg. CIS takes one real.
#include <cmath>

#include "support/oracle_util.h"

namespace qxtest::oracle {
namespace {

// Evaluates each complex operation by loading the double components into Cx operands, letting MPC
// round once into a Cx result of the output's precision, and copying the two parts to the output
// slots through store. Real-valued results skip the temporary and are written straight to out[0].
// The table at the end ties each evaluator to its operation name and component counts, with no
// fast reference for any of them.
class Cx {
 public:
  // 64 bits hold the 53-bit significand of a double, so operands are loaded exactly and signed
  // zeros survive.
  Cx(double re, double im) { mpc_init2(v_, 64); mpc_set_d_d(v_, re, im, MPC_RNDNN); }
  explicit Cx(mpfr_prec_t p) { mpc_init2(v_, p); }
  ~Cx() { mpc_clear(v_); }
  // An mpc_t points to limb memory that the destructor frees, so a memberwise copy would free it
  // twice.
  Cx(const Cx&) = delete;
  Cx& operator=(const Cx&) = delete;
  operator mpc_ptr() { return v_; }

 private:
  mpc_t v_;
};

void store(Cx& r, mpfr_ptr* out) {
  // The macros below access struct members through a pointer, which does not trigger Cx's implicit
  // conversion, hence the explicit mpc_ptr.
  mpc_ptr p = r;
  mpfr_set(out[0], mpc_realref(p), MPFR_RNDN);
  mpfr_set(out[1], mpc_imagref(p), MPFR_RNDN);
}

// r takes its precision from out[0], so store adds no second rounding as long as out[1] is at
// least as precise.
#define QX_MPC1(name, fn)                                   \
  static void name(const double* in, mpfr_ptr* out) {     \
    Cx z(in[0], in[1]), r(prec_of(out[0]));                  \
    fn(r, z, MPC_RNDNN);                                     \
    store(r, out);                                           \
  }
#define QX_MPC2(name, fn)                                   \
  static void name(const double* in, mpfr_ptr* out) {     \
    Cx a(in[0], in[1]), b(in[2], in[3]), r(prec_of(out[0])); \
    fn(r, a, b, MPC_RNDNN);                                  \
    store(r, out);                                           \
  }

QX_MPC2(add_, mpc_add)
QX_MPC2(sub_, mpc_sub)
QX_MPC2(mul_, mpc_mul)
QX_MPC2(div_, mpc_div)
QX_MPC2(pow_, mpc_pow)
static void mulbyconj_(const double* in, mpfr_ptr* out) {
  // Negating in[3] is exact, so the product is rounded only once: (1, 2) and (3, 4) give
  // (1+2i)(3-4i) = 11+2i.
  Cx a(in[0], in[1]), b(in[2], -in[3]), r(prec_of(out[0]));
  mpc_mul(r, a, b, MPC_RNDNN);
  store(r, out);
}
static void conj_(const double* in, mpfr_ptr* out) {
  set_d(out[0], in[0]);
  // The sign flips on zeros too: an imaginary part of +0 becomes -0.
  mpfr_neg(out[1], In(in[1]), MPFR_RNDN);
}
static void abs_(const double* in, mpfr_ptr* out) {
  Cx z(in[0], in[1]);
  mpc_abs(out[0], z, MPFR_RNDN);
}
static void arg_(const double* in, mpfr_ptr* out) {
  Cx z(in[0], in[1]);
  // The sign of a zero imaginary part matters: (-1, +0) gives pi, (-1, -0) gives -pi.
  mpc_arg(out[0], z, MPFR_RNDN);
}
// cos x + i sin x of a real x.
static void cis_(const double* in, mpfr_ptr* out) {
  In x(in[0]);
  // MPFR takes the sine destination first, so the slots are passed swapped; x = 0 yields (1, 0).
  mpfr_sin_cos(out[1], out[0], x, MPFR_RNDN);
}
// On a branch cut the sign of a zero imaginary part picks the side: the square root of (-4, +0) is
// 2i, of (-4, -0) is -2i.
QX_MPC1(exp_, mpc_exp)
QX_MPC1(ln_, mpc_log)
QX_MPC1(log10_, mpc_log10)
QX_MPC1(sqrt_, mpc_sqrt)
QX_MPC1(acos_, mpc_acos)
QX_MPC1(acosh_, mpc_acosh)
QX_MPC1(asin_, mpc_asin)
QX_MPC1(asinh_, mpc_asinh)
QX_MPC1(atan_, mpc_atan)
QX_MPC1(atanh_, mpc_atanh)
QX_MPC1(cos_, mpc_cos)
QX_MPC1(cosh_, mpc_cosh)
QX_MPC1(sin_, mpc_sin)
QX_MPC1(sinh_, mpc_sinh)
QX_MPC1(tan_, mpc_tan)
QX_MPC1(tanh_, mpc_tanh)

const Registrar registrar({
    {"Add", true, 4, 2, add_, nullptr},
    {"Sub", true, 4, 2, sub_, nullptr},
    {"Mul", true, 4, 2, mul_, nullptr},
    {"MulByConj", true, 4, 2, mulbyconj_, nullptr},
    {"Div", true, 4, 2, div_, nullptr},
    {"Conj", true, 2, 2, conj_, nullptr},
    {"Abs", true, 2, 1, abs_, nullptr},
    {"Arg", true, 2, 1, arg_, nullptr},
    {"CIS", true, 1, 2, cis_, nullptr},
    {"Exp", true, 2, 2, exp_, nullptr},
    {"Ln", true, 2, 2, ln_, nullptr},
    {"Log10", true, 2, 2, log10_, nullptr},
    {"Sqrt", true, 2, 2, sqrt_, nullptr},
    {"Acos", true, 2, 2, acos_, nullptr},
    {"Acosh", true, 2, 2, acosh_, nullptr},
    {"Asin", true, 2, 2, asin_, nullptr},
    {"Asinh", true, 2, 2, asinh_, nullptr},
    {"Atan", true, 2, 2, atan_, nullptr},
    {"Atanh", true, 2, 2, atanh_, nullptr},
    {"Cos", true, 2, 2, cos_, nullptr},
    {"Cosh", true, 2, 2, cosh_, nullptr},
    {"Sin", true, 2, 2, sin_, nullptr},
    {"Sinh", true, 2, 2, sinh_, nullptr},
    {"Tan", true, 2, 2, tan_, nullptr},
    {"Tanh", true, 2, 2, tanh_, nullptr},
    {"Pow", true, 4, 2, pow_, nullptr},
    {"Powx", true, 4, 2, pow_, nullptr},  // in[2], in[3]: the constant exponent
});

}  // namespace
}  // namespace qxtest::oracle
