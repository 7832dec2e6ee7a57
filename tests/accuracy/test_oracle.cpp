// The oracle against values known independently: ulp arithmetic at the edges of the formats,
// and the derived functions against published constants and against their inverses.
#include <gtest/gtest.h>

#include <cmath>

#include "support/oracle.h"

namespace qxtest::oracle {
namespace {

struct Exact {
  mpfr_t v;
  explicit Exact(mpfr_prec_t p = 192) { mpfr_init2(v, p); }
  ~Exact() { mpfr_clear(v); }
};

TEST(Oracle, UlpErrorUsesTheBinadeOfTheExactValue) {
  Exact e;
  mpfr_set_d(e.v, 1.0, MPFR_RNDN);
  EXPECT_EQ(ulp_error(1.0 + 0x1p-52, e.v, Fmt::F64), 1.0);
  EXPECT_EQ(ulp_error(1.0 - 0x1p-53, e.v, Fmt::F64), 0.5);  // below 1 the ulp halves, but the exact value's binade counts
  EXPECT_EQ(ulp_error(1.0 + 0x1p-23, e.v, Fmt::F32), 1.0);
  // Below the normal range the ulp is the smallest subnormal's.
  mpfr_set_d(e.v, 0x1p-1060, MPFR_RNDN);
  EXPECT_EQ(ulp_error(0x1p-1060 + 3 * 0x1p-1074, e.v, Fmt::F64), 3.0);
  mpfr_set_zero(e.v, 1);
  EXPECT_EQ(ulp_error(0x1p-149, e.v, Fmt::F32), 1.0);
  // Relative error: relative on the normal range.
  mpfr_set_d(e.v, 3.0, MPFR_RNDN);
  EXPECT_DOUBLE_EQ(rel_error(3.0 * (1 + 0x1p-20), e.v, Fmt::F64), 0x1p-20);
  // Long-double versions agree.
  EXPECT_EQ(ulp_error(1.0 + 0x1p-52, 1.0L, Fmt::F64), 1.0L);
  EXPECT_EQ(ulp_error(0x1p-1060 + 3 * 0x1p-1074, static_cast<long double>(0x1p-1060), Fmt::F64), 3.0L);
}

TEST(Oracle, RoundsIntoSubnormalsAndOverflow) {
  Exact e;
  mpfr_set_d(e.v, 0x1p-150, MPFR_RNDN);
  mpfr_nextabove(e.v);
  EXPECT_EQ(round_to(e.v, Fmt::F32), 0x1p-149);
  mpfr_set_d(e.v, 0x1p128, MPFR_RNDN);
  EXPECT_TRUE(std::isinf(round_to(e.v, Fmt::F32)));
}

double eval1(const char* op, double x, int k = 0) {
  const Function* f = find(op, false);
  EXPECT_NE(f, nullptr) << op;
  Exact a, b;
  mpfr_ptr out[2] = {a.v, b.v};
  f->eval(&x, out);
  return mpfr_get_d(k == 0 ? a.v : b.v, MPFR_RNDN);
}

TEST(Oracle, DerivedFunctionsMatchKnownValues) {
  EXPECT_EQ(eval1("ErfInv", 0.5), 0.4769362762044699);        // erfinv(1/2)
  EXPECT_EQ(eval1("ErfInv", -0.5), -0.4769362762044699);
  EXPECT_NEAR(eval1("CdfNormInv", 0.975), 1.959963984540054, 1e-15);  // the 97.5% quantile
  EXPECT_EQ(eval1("CdfNormInv", 0.5), 0.0);
  EXPECT_EQ(eval1("CdfNorm", 0.0), 0.5);
  EXPECT_NEAR(eval1("CdfNorm", 1.959963984540054), 0.975, 1e-16);
  // Phi(Phi^-1(p)) = p, up to the rounding of x to double, which Phi amplifies by about x^2.
  for (double p : {1e-300, 1e-10, 0.025, 0.3, 0.7, 0.999}) {
    const double x = eval1("CdfNormInv", p);
    EXPECT_NEAR(eval1("CdfNorm", x) / p, 1.0, 1e-15 * (1 + x * x)) << p;
  }
  EXPECT_EQ(eval1("ErfcInv", 1.0), 0.0);
  EXPECT_TRUE(std::isinf(eval1("ErfcInv", 0.0)));
  EXPECT_EQ(eval1("Pow2o3", 8.0), 4.0);
  EXPECT_EQ(eval1("Pow2o3", -8.0), 4.0);
  EXPECT_EQ(eval1("Pow3o2", 4.0), 8.0);
  EXPECT_TRUE(std::isnan(eval1("Pow3o2", -4.0)));
  EXPECT_EQ(eval1("InvCbrt", 0.125), 2.0);
  EXPECT_EQ(eval1("InvSqrt", 0.25), 2.0);
  EXPECT_EQ(eval1("InvSqrt", -0.0), -INFINITY);
  EXPECT_EQ(eval1("Frac", -3.0), 0.0);
  EXPECT_TRUE(std::signbit(eval1("Frac", -3.0)));
  EXPECT_EQ(eval1("Frac", -INFINITY), 0.0);
  EXPECT_EQ(eval1("Modf", -2.75, 0), -2.0);
  EXPECT_EQ(eval1("Modf", -2.75, 1), -0.75);
  EXPECT_EQ(eval1("Round", 2.5), 3.0);
  EXPECT_EQ(eval1("Rint", 2.5), 2.0);
}

// Inverse functions undo their functions to the working precision, from the centre to the far
// tails (q down to the smallest subnormal).
TEST(Oracle, InverseErrorFunctionsInvertErfAndErfc) {
  for (double q : {0x1p-1074, 1e-300, 1e-20, 0.01, 0.3, 0.5, 0.9, 1.2, 1.7, 1.99999}) {
    Exact y, back;
    erfcinv(y.v, q);
    mpfr_erfc(back.v, y.v, MPFR_RNDN);
    mpfr_sub_d(back.v, back.v, q, MPFR_RNDN);
    mpfr_div_d(back.v, back.v, q, MPFR_RNDN);
    EXPECT_LT(std::fabs(mpfr_get_d(back.v, MPFR_RNDN)), 0x1p-150) << "q = " << q;
  }
  for (double x : {1e-300, 1e-5, 0.25, 0.5, 0.75, 0.999, 1 - 0x1p-53}) {
    Exact y, back;
    erfinv(y.v, x);
    mpfr_erf(back.v, y.v, MPFR_RNDN);
    mpfr_sub_d(back.v, back.v, x, MPFR_RNDN);
    mpfr_div_d(back.v, back.v, x, MPFR_RNDN);
    EXPECT_LT(std::fabs(mpfr_get_d(back.v, MPFR_RNDN)), 0x1p-150) << "x = " << x;
  }
}

TEST(Oracle, EveryOperationHasAFunction) {
  const char* real[] = {"Abs", "Add", "Sub", "Mul", "Sqr", "Div", "Inv", "Ceil", "Floor", "Trunc",
                        "Round", "Rint", "NearbyInt", "Frac", "Modf", "Exp", "Expm1", "Ln", "Log10",
                        "Log1p", "Sin", "Cos", "SinCos", "Tan", "Sqrt", "InvSqrt", "Cbrt", "InvCbrt",
                        "Hypot", "Pow2o3", "Pow3o2", "Pow", "Powx", "Asin", "Acos", "Atan", "Atan2",
                        "Sinh", "Cosh", "Tanh", "Asinh", "Acosh", "Atanh", "Erf", "Erfc", "CdfNorm",
                        "ErfInv", "ErfcInv", "CdfNormInv"};
  for (const char* op : real) EXPECT_NE(find(op, false), nullptr) << op;
  const char* cplx[] = {"Add", "Sub", "Mul", "MulByConj", "Div", "Conj", "Abs", "Arg", "CIS", "Exp",
                        "Ln", "Sqrt", "Acos", "Acosh", "Asin", "Asinh", "Atan", "Atanh", "Cos", "Cosh",
                        "Sin", "Sinh", "Tan", "Tanh", "Log10", "Pow", "Powx"};
  for (const char* op : cplx) EXPECT_NE(find(op, true), nullptr) << op;
}

}  // namespace
}  // namespace qxtest::oracle
