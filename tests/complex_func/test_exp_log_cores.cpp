// The scalar complex exponential core: its special values (C99 Annex G with the signs the
// library fixes), the range ends of its paths, and its error against MPFR over every path.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>

#include "complex_func/complex_cores.h"
#include "complex_func/float80_test_util.h"

#if __has_include(<mpfr.h>) && !defined(_WIN32)
#include <mpfr.h>
#include "support/mpfr_ulp.h"
#define QX_HAVE_MPFR 1
#endif

namespace {

using qxtest::X87Mode;

constexpr double kInf = INFINITY;
constexpr double kNaN = NAN;

std::uint64_t b64(double x) { return std::bit_cast<std::uint64_t>(x); }

// Same bits, or both NaN when the expected value is a NaN (payloads are not part of these rows).
bool same(double got, double want) {
  if (std::isnan(want)) return std::isnan(got);
  return b64(got) == b64(want);
}

struct Row {
  double x, y;    // argument
  double re, im;  // expected parts
};

void check_rows(Complex64fc (*core)(Complex64fc), const char* name, const Row* rows, int n) {
  X87Mode mode;
  for (int i = 0; i < n; ++i) {
    const Row& r = rows[i];
    const Complex64fc w = core(Complex64fc{r.x, r.y});
    EXPECT_TRUE(same(w.re, r.re) && same(w.im, r.im))
        << name << "(" << r.x << ", " << r.y << ") = (" << w.re << ", " << w.im << "), want ("
        << r.re << ", " << r.im << ")";
  }
}

TEST(ExpCore64fc, SpecialValues) {
  const double sub = 1e-310;  // subnormal
  const Row rows[] = {
      // y = +-0: (E(x), y)
      {0.0, 0.0, 1.0, 0.0},
      {-0.0, -0.0, 1.0, -0.0},
      {kInf, -0.0, kInf, -0.0},
      {-kInf, 0.0, 0.0, 0.0},
      {kNaN, -0.0, kNaN, -0.0},
      {709.8, 0.0, kInf, 0.0},
      {-800.0, -0.0, 0.0, -0.0},
      // finite x, infinite or NaN y: NaN + i NaN
      {0.0, kInf, kNaN, kNaN},
      {1.0, -kInf, kNaN, kNaN},
      {-5.0, kNaN, kNaN, kNaN},
      {kNaN, kInf, kNaN, kNaN},
      {kNaN, kNaN, kNaN, kNaN},
      // +infinity: (+infinity, NaN); -infinity: signed zeros
      {kInf, kInf, kInf, kNaN},
      {kInf, kNaN, kInf, kNaN},
      {-kInf, kInf, 0.0, 0.0},
      {-kInf, -kInf, 0.0, -0.0},
      {-kInf, kNaN, 0.0, 0.0},
      // zero, infinite or NaN x with finite nonzero y
      {kInf, 1.0, kInf, kInf},
      {kInf, 3.0, -kInf, kInf},
      {kInf, -2.0, -kInf, -kInf},
      {-kInf, 1.0, 0.0, 0.0},
      {-kInf, 3.0, -0.0, 0.0},
      {-kInf, -2.0, -0.0, -0.0},
      {kNaN, 1.0, kNaN, kNaN},
      {kInf, sub, kInf, kInf},
      {kInf, -sub, kInf, -kInf},
      {-kInf, -sub, 0.0, -0.0},
      {0.0, sub, 1.0, sub},
      {-0.0, -sub, 1.0, -sub},
      {0.0, 1.0, 0.54030230586813977, 0.8414709848078965},
      // |x| at least 2048: infinities or zeros with the signs of cos y and sin y
      {3000.0, 1.0, kInf, kInf},
      {3000.0, -2.0, -kInf, -kInf},
      {-3000.0, 2.0, -0.0, 0.0},
      {2048.0, sub, kInf, kInf},
      {-2048.0, -sub, 0.0, -0.0},
      // just below 2048: the extended path, e^x still finite in extended precision
      {2047.9999999999998, 1.0, kInf, kInf},
      {-2047.9999999999998, 2.0, -0.0, 0.0},
      {1000.0, 1.0, kInf, kInf},
  };
  check_rows(qx::ExpCore_64fc, "ExpCore_64fc", rows, sizeof rows / sizeof rows[0]);
}

// e^709.8 overflows double, but the imaginary part with y = 1e-300 is about 1.8e8: the
// product is formed in extended precision before rounding.
TEST(ExpCore64fc, ProductBeyondDoubleRangeStaysFinite) {
  X87Mode mode;
  const Complex64fc w = qx::ExpCore_64fc(Complex64fc{709.8, 1e-300});
  EXPECT_EQ(b64(w.re), b64(kInf));
  EXPECT_GT(w.im, 1.7e8);
  EXPECT_LT(w.im, 1.9e8);
}

#ifdef QX_HAVE_MPFR

// Worst error in double ulps of each part against e^x cos y, e^x sin y at 320 bits.
class ExpOracle {
 public:
  ExpOracle() { mpfr_inits2(320, x_, y_, e_, c_, s_, t_, static_cast<mpfr_ptr>(nullptr)); }
  ~ExpOracle() { mpfr_clears(x_, y_, e_, c_, s_, t_, static_cast<mpfr_ptr>(nullptr)); }
  // Errors of (re, im); false when the exact part lies outside the double range.
  bool errors(double x, double y, Complex64fc w, double* ere, double* eim) {
    mpfr_set_d(x_, x, MPFR_RNDN);
    mpfr_set_d(y_, y, MPFR_RNDN);
    mpfr_exp(e_, x_, MPFR_RNDN);
    mpfr_sin_cos(s_, c_, y_, MPFR_RNDN);
    mpfr_mul(c_, c_, e_, MPFR_RNDN);
    mpfr_mul(s_, s_, e_, MPFR_RNDN);
    if (mpfr_cmp_d(c_, 1.7976931348623157e308) > 0 || mpfr_cmp_d(c_, -1.7976931348623157e308) < 0 ||
        mpfr_cmp_d(s_, 1.7976931348623157e308) > 0 || mpfr_cmp_d(s_, -1.7976931348623157e308) < 0)
      return false;
    *ere = qxtest::mpfr_ulp_error(w.re, c_, 53, -1074, t_);
    *eim = qxtest::mpfr_ulp_error(w.im, s_, 53, -1074, t_);
    return true;
  }

 private:
  mpfr_t x_, y_, e_, c_, s_, t_;
};

// Each part is one product of two extended values rounded once: within a hair of half an ulp,
// the cosine or sine near its zeros included (they are relatively accurate in extended).
TEST(ExpCore64fc, ErrorAgainstMpfr) {
  X87Mode mode;
  ExpOracle oracle;
  std::mt19937_64 gen(20261226);
  std::uniform_real_distribution<double> ux(-745.0, 709.7), ulog(-60.0, 60.0);
  double worst = 0;
  double wx = 0, wy = 0;
  int measured = 0;
  for (int i = 0; i < 60000; ++i) {
    const double x = i % 3 == 0 ? ux(gen) : (i % 3 == 1 ? std::ldexp(1.0, -30) * ux(gen) : ux(gen) / 64);
    double y = std::exp2(ulog(gen)) * ((gen() & 1) ? -1 : 1);
    if (i % 7 == 0) y = std::ldexp(static_cast<double>(gen() >> 11), static_cast<int>(gen() % 900) - 40);
    const Complex64fc w = qx::ExpCore_64fc(Complex64fc{x, y});
    double ere, eim;
    if (!oracle.errors(x, y, w, &ere, &eim)) continue;
    ++measured;
    const double e = ere > eim ? ere : eim;
    if (e > worst) worst = e, wx = x, wy = y;
  }
  std::printf("ExpCore_64fc: worst %.4f ulp at (%.17g, %.17g) over %d arguments\n", worst, wx, wy,
              measured);
  EXPECT_LE(worst, 0.5005);  // measured 0.5004
}

#endif

}  // namespace
