// Oracle functions of the exponentials and logarithms: one correctly rounded MPFR call each.
#include <cmath>

#include "support/oracle_util.h"

namespace qxtest::oracle {
namespace {

QX_ORACLE_MPFR1(exp_, mpfr_exp)
QX_ORACLE_MPFR1(expm1_, mpfr_expm1)
QX_ORACLE_MPFR1(ln_, mpfr_log)
QX_ORACLE_MPFR1(log10_, mpfr_log10)
QX_ORACLE_MPFR1(log1p_, mpfr_log1p)

QX_FAST1(exp_l, std::exp(x))
QX_FAST1(expm1_l, std::expm1(x))
QX_FAST1(ln_l, std::log(x))
QX_FAST1(log10_l, std::log10(x))
QX_FAST1(log1p_l, std::log1p(x))

const Registrar registrar({
    {"Exp", false, 1, 1, exp_, exp_l},
    {"Expm1", false, 1, 1, expm1_, expm1_l},
    {"Ln", false, 1, 1, ln_, ln_l},
    {"Log10", false, 1, 1, log10_, log10_l},
    {"Log1p", false, 1, 1, log1p_, log1p_l},
});

}  // namespace
}  // namespace qxtest::oracle
