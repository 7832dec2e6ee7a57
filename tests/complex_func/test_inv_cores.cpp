// The complex inverse cores acos, acosh, asinh, asin, atanh and atan on one Complex64fc value:
// the C99 special values with the library's fixed signs, the branch cuts with signed zeros, the
// regions of the first-quadrant evaluation, tiny and huge parts, and (Linux, MPFR) the accuracy
// of every part against a high-precision evaluation of the principal-branch formulas.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>
#include <random>
#include <string>

#include "complex_func/complex_cores.h"
#include "complex_func/float80_test_util.h"

#if __has_include(<mpfr.h>) && !defined(_WIN32)
#include <mpfr.h>
#define QX_HAVE_MPFR 1
#endif

namespace {

using ::Complex64fc;
using Core = Complex64fc (*)(Complex64fc);

constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kPi = 3.141592653589793;
constexpr double kPi2 = 1.5707963267948966;
constexpr double kPi4 = 0.7853981633974483;
constexpr double k3Pi4 = 2.356194490192345;

std::int64_t ordered(double v) {
  std::int64_t b;
  std::memcpy(&b, &v, 8);
  return b < 0 ? std::numeric_limits<std::int64_t>::min() - b : b;
}

// NaN expected: any NaN; zero or infinity expected: those bits; otherwise the same sign and at
// most tol units in the last place away.
::testing::AssertionResult near(double got, double want, int tol) {
  if (std::isnan(want)) {
    if (std::isnan(got)) return ::testing::AssertionSuccess();
  } else if (want == 0 || std::isinf(want) || tol == 0) {
    if (std::memcmp(&got, &want, 8) == 0) return ::testing::AssertionSuccess();
  } else if (std::signbit(got) == std::signbit(want) && !std::isnan(got) &&
             std::llabs(ordered(got) - ordered(want)) <= tol) {
    return ::testing::AssertionSuccess();
  }
  char s[96];
  std::snprintf(s, sizeof s, "got %.17g want %.17g", got, want);
  return ::testing::AssertionFailure() << s;
}

struct Row {
  double x, y, re, im;
  int tol;  // 0: the exact double constant; 1: a real function's value rounded
};

void run(const char* name, Core f, const Row* rows, std::size_t n) {
  qxtest::X87Mode mode;
  for (std::size_t i = 0; i < n; ++i) {
    const Row& r = rows[i];
    const Complex64fc got = f(Complex64fc{r.x, r.y});
    char at[96];
    std::snprintf(at, sizeof at, "%s(%g%s, %g%s)", name, r.x, std::signbit(r.x) ? "[-]" : "",
                  r.y, std::signbit(r.y) ? "[-]" : "");
    EXPECT_TRUE(near(got.re, r.re, r.tol)) << at << " re";
    EXPECT_TRUE(near(got.im, r.im, r.tol)) << at << " im";
  }
}

const double kAcosh2 = std::acosh(2.0), kAsinh2 = std::asinh(2.0), kAtanhHalf = std::atanh(0.5);
const double kAcosHalf = std::acos(0.5), kPi6 = std::asin(0.5);

TEST(InvCores64fc, AcosSpecialValuesAndCuts) {
  const Row rows[] = {
      {+0.0, +0.0, kPi2, -0.0, 0}, {-0.0, +0.0, kPi2, -0.0, 0}, {+0.0, -0.0, kPi2, +0.0, 0},
      {-0.0, -0.0, kPi2, +0.0, 0}, {+0.0, kNaN, kPi2, kNaN, 0}, {-0.0, kNaN, kPi2, kNaN, 0},
      {+0.0, 2.0, kPi2, -kAsinh2, 1}, {-0.0, -2.0, kPi2, kAsinh2, 1},
      {1.0, kInf, kPi2, -kInf, 0}, {-1.0, -kInf, kPi2, kInf, 0},
      {1.0, kNaN, kNaN, kNaN, 0},
      {-kInf, 1.0, kPi, -kInf, 0}, {kInf, 1.0, +0.0, -kInf, 0}, {-kInf, -1.0, kPi, kInf, 0},
      {kInf, -1.0, +0.0, kInf, 0},
      {-kInf, kInf, k3Pi4, -kInf, 0}, {kInf, kInf, kPi4, -kInf, 0}, {kInf, -kInf, kPi4, kInf, 0},
      {-kInf, -kInf, k3Pi4, kInf, 0},
      {kInf, kNaN, kNaN, kInf, 0}, {-kInf, kNaN, kNaN, kInf, 0},
      {kNaN, 1.0, kNaN, kNaN, 0}, {kNaN, 0.0, kNaN, kNaN, 0}, {kNaN, kInf, kNaN, -kInf, 0},
      {kNaN, -kInf, kNaN, kInf, 0}, {kNaN, kNaN, kNaN, kNaN, 0},
      // The cut (-inf, -1] and [1, inf) on the real axis: the zero's sign picks the side.
      {2.0, +0.0, +0.0, -kAcosh2, 1}, {2.0, -0.0, +0.0, kAcosh2, 1},
      {-2.0, +0.0, kPi, -kAcosh2, 1}, {-2.0, -0.0, kPi, kAcosh2, 1},
      {1.0, +0.0, +0.0, -0.0, 0}, {-1.0, -0.0, kPi, +0.0, 0},
      {kInf, +0.0, +0.0, -kInf, 0}, {-kInf, -0.0, kPi, kInf, 0},
      {0.5, +0.0, kAcosHalf, -0.0, 1}, {0.5, -0.0, kAcosHalf, +0.0, 1},
      {-0.5, +0.0, 2 * kAcosHalf, -0.0, 1},
  };
  run("Acos", qx::AcosCore_64fc, rows, std::size(rows));
}

TEST(InvCores64fc, AcoshSpecialValuesAndCuts) {
  const Row rows[] = {
      {+0.0, +0.0, +0.0, kPi2, 0}, {-0.0, +0.0, +0.0, kPi2, 0}, {+0.0, -0.0, +0.0, -kPi2, 0},
      {-0.0, -0.0, +0.0, -kPi2, 0},
      {1.0, kInf, kInf, kPi2, 0}, {-1.0, -kInf, kInf, -kPi2, 0}, {0.0, kInf, kInf, kPi2, 0},
      {1.0, kNaN, kNaN, kNaN, 0}, {0.0, kNaN, kNaN, kNaN, 0},
      {-kInf, 5.0, kInf, kPi, 0}, {kInf, 5.0, kInf, +0.0, 0}, {-kInf, -5.0, kInf, -kPi, 0},
      {kInf, -5.0, kInf, -0.0, 0},
      {-kInf, kInf, kInf, k3Pi4, 0}, {kInf, kInf, kInf, kPi4, 0}, {kInf, -kInf, kInf, -kPi4, 0},
      {-kInf, -kInf, kInf, -k3Pi4, 0},
      {kInf, kNaN, kInf, kNaN, 0}, {-kInf, kNaN, kInf, kNaN, 0},
      {kNaN, 1.0, kNaN, kNaN, 0}, {kNaN, 0.0, kNaN, kNaN, 0}, {kNaN, kInf, kInf, kNaN, 0},
      {kNaN, -kInf, kInf, kNaN, 0}, {kNaN, kNaN, kNaN, kNaN, 0},
      // x < 1 on the real axis: purely imaginary, the sign of the zero picks the side.
      {0.5, +0.0, +0.0, kAcosHalf, 1}, {0.5, -0.0, +0.0, -kAcosHalf, 1},
      {-0.5, -0.0, +0.0, -2 * kAcosHalf, 1},
      {-2.0, +0.0, kAcosh2, kPi, 1}, {-2.0, -0.0, kAcosh2, -kPi, 1},
      {2.0, -0.0, kAcosh2, -0.0, 1}, {1.0, +0.0, +0.0, +0.0, 0}, {-1.0, -0.0, +0.0, -kPi, 0},
      {+0.0, 2.0, kAsinh2, kPi2, 1}, {-0.0, -2.0, kAsinh2, -kPi2, 1},
  };
  run("Acosh", qx::AcoshCore_64fc, rows, std::size(rows));
}

TEST(InvCores64fc, AsinhSpecialValuesAndCuts) {
  const Row rows[] = {
      {+0.0, +0.0, +0.0, +0.0, 0}, {-0.0, -0.0, -0.0, -0.0, 0}, {-0.0, +0.0, -0.0, +0.0, 0},
      {2.0, +0.0, kAsinh2, +0.0, 1}, {-2.0, -0.0, -kAsinh2, -0.0, 1},
      {kInf, -0.0, kInf, -0.0, 0}, {kNaN, +0.0, kNaN, +0.0, 0}, {kNaN, -0.0, kNaN, -0.0, 0},
      {1.0, kInf, kInf, kPi2, 0}, {-1.0, -kInf, -kInf, -kPi2, 0},
      {1.0, kNaN, kNaN, kNaN, 0}, {0.0, kNaN, kNaN, kNaN, 0},
      {kInf, 1.0, kInf, +0.0, 0}, {-kInf, -1.0, -kInf, -0.0, 0},
      {kInf, kInf, kInf, kPi4, 0}, {kInf, -kInf, kInf, -kPi4, 0}, {-kInf, kInf, -kInf, kPi4, 0},
      {kInf, kNaN, kInf, kNaN, 0}, {-kInf, kNaN, -kInf, kNaN, 0},
      {kNaN, 1.0, kNaN, kNaN, 0}, {kNaN, kInf, kInf, kNaN, 0}, {kNaN, kNaN, kNaN, kNaN, 0},
      // The cut on the imaginary axis beyond +-i: the sign of the zero real part picks the side.
      {+0.0, 2.0, kAcosh2, kPi2, 1}, {-0.0, 2.0, -kAcosh2, kPi2, 1},
      {+0.0, -2.0, kAcosh2, -kPi2, 1}, {-0.0, -2.0, -kAcosh2, -kPi2, 1},
      {+0.0, 1.0, +0.0, kPi2, 1}, {+0.0, 0.5, +0.0, kPi6, 1}, {-0.0, -0.5, -0.0, -kPi6, 1},
      {-0.0, kInf, -kInf, kPi2, 0}, {+0.0, -kInf, kInf, -kPi2, 0},
  };
  run("Asinh", qx::AsinhCore_64fc, rows, std::size(rows));
}

TEST(InvCores64fc, AsinSpecialValuesAndCuts) {
  const Row rows[] = {
      {+0.0, +0.0, +0.0, +0.0, 0}, {-0.0, -0.0, -0.0, -0.0, 0},
      {2.0, +0.0, kPi2, kAcosh2, 1}, {2.0, -0.0, kPi2, -kAcosh2, 1},
      {-2.0, +0.0, -kPi2, kAcosh2, 1}, {-2.0, -0.0, -kPi2, -kAcosh2, 1},
      {0.5, +0.0, kPi6, +0.0, 1}, {1.0, -0.0, kPi2, -0.0, 1},
      {kInf, 1.0, kPi2, kInf, 0}, {-kInf, -1.0, -kPi2, -kInf, 0},
      {kInf, kInf, kPi4, kInf, 0}, {-kInf, -kInf, -kPi4, -kInf, 0},
      {1.0, kInf, +0.0, kInf, 0}, {-1.0, -kInf, -0.0, -kInf, 0},
      {kNaN, kInf, kNaN, kInf, 0}, {kNaN, -kInf, kNaN, -kInf, 0},
      {kInf, kNaN, kNaN, -kInf, 0},  // C99 leaves the sign open: -i asinh(NaN + i inf)
      {0.0, kNaN, 0.0, kNaN, 0}, {-0.0, kNaN, -0.0, kNaN, 0},
      {kNaN, 0.0, kNaN, kNaN, 0}, {1.0, kNaN, kNaN, kNaN, 0}, {kNaN, kNaN, kNaN, kNaN, 0},
  };
  run("Asin", qx::AsinCore_64fc, rows, std::size(rows));
}

TEST(InvCores64fc, AtanhSpecialValuesAndCuts) {
  const Row rows[] = {
      {+0.0, +0.0, +0.0, +0.0, 0}, {-0.0, -0.0, -0.0, -0.0, 0},
      {+0.0, kNaN, +0.0, kNaN, 0}, {-0.0, kNaN, -0.0, kNaN, 0},
      // The poles at +-1 give their infinities.
      {1.0, +0.0, kInf, +0.0, 0}, {-1.0, -0.0, -kInf, -0.0, 0},
      {1.0, kInf, +0.0, kPi2, 0}, {-1.0, -kInf, -0.0, -kPi2, 0}, {-0.0, kInf, -0.0, kPi2, 0},
      {3.0, kNaN, kNaN, kNaN, 0},
      {kInf, 1.0, +0.0, kPi2, 0}, {-kInf, -1.0, -0.0, -kPi2, 0}, {kInf, 0.0, +0.0, kPi2, 0},
      {kInf, kInf, +0.0, kPi2, 0}, {-kInf, -kInf, -0.0, -kPi2, 0},
      {kInf, kNaN, +0.0, kNaN, 0}, {-kInf, kNaN, -0.0, kNaN, 0},
      {kNaN, 1.0, kNaN, kNaN, 0}, {kNaN, 0.0, kNaN, kNaN, 0},
      {kNaN, kInf, +0.0, kPi2, 0}, {kNaN, -kInf, +0.0, -kPi2, 0}, {kNaN, kNaN, kNaN, kNaN, 0},
      // The cut beyond +-1 on the real axis: pi/2 with the sign of the zero.
      {2.0, +0.0, kAtanhHalf, kPi2, 1}, {2.0, -0.0, kAtanhHalf, -kPi2, 1},
      {-2.0, +0.0, -kAtanhHalf, kPi2, 1}, {-2.0, -0.0, -kAtanhHalf, -kPi2, 1},
      {0.5, +0.0, kAtanhHalf, +0.0, 1}, {-0.5, -0.0, -kAtanhHalf, -0.0, 1},
      {+0.0, 1.0, +0.0, kPi4, 1}, {-0.0, -1.0, -0.0, -kPi4, 1},
  };
  run("Atanh", qx::AtanhCore_64fc, rows, std::size(rows));
}

TEST(InvCores64fc, AtanSpecialValuesAndCuts) {
  const Row rows[] = {
      {+0.0, +0.0, +0.0, +0.0, 0}, {-0.0, -0.0, -0.0, -0.0, 0},
      // The poles at +-i.
      {0.0, 1.0, +0.0, kInf, 0}, {0.0, -1.0, +0.0, -kInf, 0},
      {kInf, 0.0, kPi2, +0.0, 0}, {-kInf, -0.0, -kPi2, -0.0, 0}, {kInf, kInf, kPi2, +0.0, 0},
      {1.0, kInf, kPi2, +0.0, 0}, {-1.0, -kInf, -kPi2, -0.0, 0},
      {kInf, kNaN, kPi2, -0.0, 0}, {kNaN, kInf, kNaN, +0.0, 0}, {kNaN, -kInf, kNaN, -0.0, 0},
      {kNaN, 0.0, kNaN, +0.0, 0}, {1.0, kNaN, kNaN, kNaN, 0}, {kNaN, kNaN, kNaN, kNaN, 0},
      {0.0, kNaN, kNaN, kNaN, 0},
      // The cut beyond +-i on the imaginary axis: the sign of the zero real part picks the side.
      {+0.0, 2.0, kPi2, kAtanhHalf, 1}, {-0.0, 2.0, -kPi2, kAtanhHalf, 1},
      {+0.0, -2.0, kPi2, -kAtanhHalf, 1}, {-0.0, -2.0, -kPi2, -kAtanhHalf, 1},
      {1.0, +0.0, kPi4, +0.0, 1}, {+0.0, 0.5, +0.0, kAtanhHalf, 1},
  };
  run("Atan", qx::AtanCore_64fc, rows, std::size(rows));
}

// Results that C99 fixes from constants raise inexact; a subnormal result part raises
// underflow.
TEST(InvCores64fc, FlagsOfConstantAndSubnormalResults) {
  qxtest::X87Mode mode;
  struct Case {
    Core f;
    double x, y;
    std::uint32_t flags;  // MXCSR flags that must be raised
  };
  const Case cases[] = {
      {qx::AcosCore_64fc, -kInf, kInf, 0x20},
      {qx::AcoshCore_64fc, 1.0, kInf, 0x20},
      {qx::AsinhCore_64fc, kInf, kInf, 0x20},
      {qx::AtanhCore_64fc, kInf, 1.0, 0x20},
      {qx::AtanhCore_64fc, 1e-310, 1e-310, 0x30},  // atanh z ~ z: both parts subnormal
  };
  for (const Case& c : cases) {
    qxtest::set_mxcsr(qxtest::kMxcsrDefault);
    const Complex64fc r = c.f(Complex64fc{c.x, c.y});
    (void)r;
    EXPECT_EQ(qxtest::get_mxcsr() & c.flags, c.flags) << c.x << " " << c.y;
  }
}

// Arguments whose parts no double arithmetic could square: extended precision holds them.
TEST(InvCores64fc, HugeAndTinyParts) {
  qxtest::X87Mode mode;
  // acos(1e300 (1 + i)): real part pi/4 + tiny, imaginary part -(ln(2e300) ... ) ~ -691.13.
  Complex64fc r = qx::AcosCore_64fc(Complex64fc{1e300, 1e300});
  EXPECT_TRUE(std::isfinite(r.re) && std::isfinite(r.im));
  EXPECT_NEAR(r.re, kPi4, 1e-15);
  EXPECT_NEAR(r.im, -(std::log(2.0) * 0.5 + std::log(2.0) + 300 * std::log(10.0)), 1e-12);
  // acos(0.5 +- i 1e-300): pi/3 and -+1e-300 / sqrt(0.75) with full relative accuracy.
  r = qx::AcosCore_64fc(Complex64fc{0.5, 1e-300});
  EXPECT_TRUE(near(r.re, kAcosHalf, 1));
  EXPECT_TRUE(near(r.im, -1e-300 / std::sqrt(0.75), 1));
  r = qx::AcosCore_64fc(Complex64fc{0.5, -1e-300});
  EXPECT_TRUE(near(r.im, 1e-300 / std::sqrt(0.75), 1));
  // acos(1 + i 2^-500) = sqrt(2^-500) (1 - i) to first order: both parts 2^-250.
  r = qx::AcosCore_64fc(Complex64fc{1.0, std::ldexp(1.0, -500)});
  EXPECT_TRUE(near(r.re, std::ldexp(1.0, -250), 1));
  EXPECT_TRUE(near(r.im, -std::ldexp(1.0, -250), 1));
}

#if QX_HAVE_MPFR

// Principal values in MPFR at a precision far beyond the cancellations of the formulas below
// for the sampled parts: asinh z = ln(z + sqrt(z^2 + 1)) (on Re z >= 0, odd), asin z = -i asinh iz,
// acos z = pi/2 - asin z, acosh z = ln(z + sqrt(z + 1) sqrt(z - 1)),
// atanh z = (ln(1 + z) - ln(1 - z)) / 2, atan z = -i atanh iz.
constexpr mpfr_prec_t kPrec = 2400;

struct C {
  mpfr_t r, i;
  C() { mpfr_inits2(kPrec, r, i, static_cast<mpfr_ptr>(nullptr)); }
  C(double a, double b) : C() { mpfr_set_d(r, a, MPFR_RNDN); mpfr_set_d(i, b, MPFR_RNDN); }
  ~C() { mpfr_clears(r, i, static_cast<mpfr_ptr>(nullptr)); }
  C(const C&) = delete;
  C& operator=(const C&) = delete;
};
struct R {
  mpfr_t v;
  R() { mpfr_init2(v, kPrec); }
  ~R() { mpfr_clear(v); }
};

void cset(C& d, const C& s) { mpfr_set(d.r, s.r, MPFR_RNDN); mpfr_set(d.i, s.i, MPFR_RNDN); }
void cadd(C& d, const C& a, const C& b) { mpfr_add(d.r, a.r, b.r, MPFR_RNDN); mpfr_add(d.i, a.i, b.i, MPFR_RNDN); }
void cmul(C& d, const C& a, const C& b) {
  R t1, t2, t3;
  mpfr_mul(t1.v, a.r, b.r, MPFR_RNDN);
  mpfr_mul(t2.v, a.i, b.i, MPFR_RNDN);
  mpfr_mul(t3.v, a.r, b.i, MPFR_RNDN);
  mpfr_fma(d.i, a.i, b.r, t3.v, MPFR_RNDN);
  mpfr_sub(d.r, t1.v, t2.v, MPFR_RNDN);
}
void cmul_i(C& d, const C& a) {  // d = i a
  R t;
  mpfr_set(t.v, a.r, MPFR_RNDN);
  mpfr_neg(d.r, a.i, MPFR_RNDN);
  mpfr_set(d.i, t.v, MPFR_RNDN);
}
void cmul_minus_i(C& d, const C& a) {  // d = -i a
  R t;
  mpfr_set(t.v, a.r, MPFR_RNDN);
  mpfr_set(d.r, a.i, MPFR_RNDN);
  mpfr_neg(d.i, t.v, MPFR_RNDN);
}
void csqrt(C& d, const C& a) {  // principal root
  R m, t;
  mpfr_hypot(m.v, a.r, a.i, MPFR_RNDN);
  mpfr_abs(t.v, a.r, MPFR_RNDN);
  mpfr_add(t.v, t.v, m.v, MPFR_RNDN);
  mpfr_div_2ui(t.v, t.v, 1, MPFR_RNDN);
  mpfr_sqrt(t.v, t.v, MPFR_RNDN);  // sqrt((|a| + |re a|) / 2)
  R o;
  if (mpfr_zero_p(t.v)) {
    mpfr_set_zero(d.r, 1);
    mpfr_set_zero(d.i, 1);
    return;
  }
  mpfr_div(o.v, a.i, t.v, MPFR_RNDN);
  mpfr_div_2ui(o.v, o.v, 1, MPFR_RNDN);
  if (mpfr_sgn(a.r) >= 0) {
    mpfr_set(d.r, t.v, MPFR_RNDN);
    mpfr_set(d.i, o.v, MPFR_RNDN);
  } else {
    mpfr_abs(d.r, o.v, MPFR_RNDN);
    mpfr_setsign(d.i, t.v, mpfr_signbit(a.i), MPFR_RNDN);
  }
}
void clog(C& d, const C& a) {
  R m;
  mpfr_hypot(m.v, a.r, a.i, MPFR_RNDN);
  mpfr_atan2(d.i, a.i, a.r, MPFR_RNDN);
  mpfr_log(d.r, m.v, MPFR_RNDN);
}
void casinh(C& d, const C& z) {
  const bool neg = mpfr_sgn(z.r) < 0;
  C w, t, one(1.0, 0.0);
  cset(w, z);
  if (neg) {
    mpfr_neg(w.r, w.r, MPFR_RNDN);
    mpfr_neg(w.i, w.i, MPFR_RNDN);
  }
  cmul(t, w, w);
  cadd(t, t, one);
  csqrt(t, t);
  cadd(t, t, w);
  clog(d, t);
  if (neg) {
    mpfr_neg(d.r, d.r, MPFR_RNDN);
    mpfr_neg(d.i, d.i, MPFR_RNDN);
  }
}
void casin(C& d, const C& z) {
  C w;
  cmul_i(w, z);
  casinh(d, w);
  cmul_minus_i(d, d);
}
void cacos(C& d, const C& z) {
  casin(d, z);
  R h;
  mpfr_const_pi(h.v, MPFR_RNDN);
  mpfr_div_2ui(h.v, h.v, 1, MPFR_RNDN);
  mpfr_sub(d.r, h.v, d.r, MPFR_RNDN);
  mpfr_neg(d.i, d.i, MPFR_RNDN);
}
void cacosh(C& d, const C& z) {
  C a, b, one(1.0, 0.0), mone(-1.0, 0.0);
  cadd(a, z, one);
  csqrt(a, a);
  cadd(b, z, mone);
  csqrt(b, b);
  cmul(a, a, b);
  cadd(a, a, z);
  clog(d, a);
}
void catanh(C& d, const C& z) {
  C a, b, one(1.0, 0.0);
  cadd(a, one, z);
  clog(a, a);
  mpfr_sub(b.r, one.r, z.r, MPFR_RNDN);
  mpfr_neg(b.i, z.i, MPFR_RNDN);
  clog(b, b);
  mpfr_sub(d.r, a.r, b.r, MPFR_RNDN);
  mpfr_sub(d.i, a.i, b.i, MPFR_RNDN);
  mpfr_div_2ui(d.r, d.r, 1, MPFR_RNDN);
  mpfr_div_2ui(d.i, d.i, 1, MPFR_RNDN);
}
void catan(C& d, const C& z) {
  C w;
  cmul_i(w, z);
  catanh(d, w);
  cmul_minus_i(d, d);
}

// Error of a double against the reference in units of the reference's double ulp (subnormal
// ulp below 2^-1022).
double ulp_error(double got, mpfr_srcptr want) {
  if (mpfr_zero_p(want)) return got == 0 ? 0 : 1e300;
  R d;
  mpfr_sub_d(d.v, want, got, MPFR_RNDN);
  long e = mpfr_get_exp(want);  // want in [2^(e-1), 2^e)
  if (e < -1021) e = -1021;
  mpfr_mul_2si(d.v, d.v, 53 - e, MPFR_RNDN);
  return std::fabs(mpfr_get_d(d.v, MPFR_RNDN));
}

struct Fn {
  const char* name;
  Core core;
  void (*ref)(C&, const C&);
};
const Fn kFns[] = {{"Acos", qx::AcosCore_64fc, cacos},    {"Acosh", qx::AcoshCore_64fc, cacosh},
                   {"Asinh", qx::AsinhCore_64fc, casinh}, {"Asin", qx::AsinCore_64fc, casin},
                   {"Atanh", qx::AtanhCore_64fc, catanh}, {"Atan", qx::AtanCore_64fc, catan}};

struct Worst {
  double err[2] = {0, 0};
  double at[2][2] = {};
};

void measure(const Fn& f, double x, double y, Worst& w) {
  const Complex64fc got = f.core(Complex64fc{x, y});
  C z(x, y), ref;
  f.ref(ref, z);
  const double e[2] = {ulp_error(got.re, ref.r), ulp_error(got.im, ref.i)};
  for (int p = 0; p < 2; ++p) {
    if (!(e[p] <= w.err[p])) {  // NaN counts as worst
      w.err[p] = std::isnan(e[p]) ? 1e300 : e[p];
      w.at[p][0] = x;
      w.at[p][1] = y;
    }
  }
}

// Sets of arguments covering every path: parts of wide exponent range and random signs;
// points near 1 and near the unit circle (the log1p and difference-of-angles branches); and
// points placed on the confocal ellipse of mean distance A with u / A next to each crossover.
template <class Gen>
void sample(int set, Gen& g, double& x, double& y) {
  std::uniform_real_distribution<double> m(1.0, 2.0), s(-1.0, 1.0);
  std::uniform_int_distribution<int> wide(-60, 60), sign(0, 1);
  auto sg = [&](double v) { return sign(g) ? -v : v; };
  switch (set) {
    case 0:  // wide exponent range
      x = sg(std::ldexp(m(g), wide(g)));
      y = sg(std::ldexp(m(g), wide(g)));
      break;
    case 1:  // order one
      x = sg(4 * m(g) - 4);
      y = sg(4 * m(g) - 4);
      break;
    case 2: {  // next to +-1 with a tiny imaginary part
      std::uniform_int_distribution<int> tiny(-1000, -20);
      x = sg(1.0 + std::ldexp(s(g), tiny(g) / 20));
      y = sg(std::ldexp(m(g), tiny(g)));
      break;
    }
    case 3: {  // next to the unit circle
      const double t = 6.283185307179586 * m(g);
      const double r = 1.0 + std::ldexp(s(g), -std::uniform_int_distribution<int>(5, 50)(g));
      x = r * std::cos(t);
      y = r * std::sin(t);
      break;
    }
    default: {  // crossovers: u / A near 0.6417 or 0.9, A near 1.5 or spread
      const double cross[] = {0.6417, 0.9};
      const double t = cross[sign(g)] * (1.0 + std::ldexp(s(g), -20));
      const double A = sign(g) ? 1.5 * (1.0 + std::ldexp(s(g), -30)) : 1.0 + 8 * (m(g) - 1);
      const double u = t * A, v = std::sqrt((A * A - 1) * (1 - t * t));
      x = sg(u);
      y = sg(v);
      if (sign(g)) std::swap(x, y);  // the asinh core takes u from the imaginary part
      break;
    }
  }
}

TEST(InvCores64fc, AccuracyAgainstMpfr) {
  qxtest::X87Mode mode;
  std::mt19937_64 g(20261226);
  constexpr int kSets = 5, kPerSet = 1500;
  for (const Fn& f : kFns) {
    Worst all;
    for (int set = 0; set < kSets; ++set) {
      Worst w;
      for (int k = 0; k < kPerSet; ++k) {
        double x, y;
        sample(set, g, x, y);
        measure(f, x, y, w);
      }
      std::printf("  %-5s set %d: re %.4f ulp at (%a, %a), im %.4f ulp at (%a, %a)\n", f.name,
                  set, w.err[0], w.at[0][0], w.at[0][1], w.err[1], w.at[1][0], w.at[1][1]);
      for (int p = 0; p < 2; ++p) {
        if (w.err[p] > all.err[p]) all.err[p] = w.err[p];
      }
    }
    // Measured worst over these samples: 0.5017 ulp (Atanh real part), every other part
    // within 0.5006.
    EXPECT_LT(all.err[0], 0.505) << f.name << " re";
    EXPECT_LT(all.err[1], 0.505) << f.name << " im";
  }
}

#endif  // QX_HAVE_MPFR

}  // namespace
