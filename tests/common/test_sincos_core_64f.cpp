// The full-range scalar sine and cosine: the values of every reduction regime and its
// boundaries, special values and codes, the sine-only and cosine-only forms bit for bit against
// the two-result form, and (Linux, MPFR) the accuracy over samples of every regime.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>

#include "common/sincos_core_64f.h"

#if __has_include(<mpfr.h>) && !defined(_WIN32)
#include <mpfr.h>

#include "support/mpfr_ulp.h"
#define QX_HAVE_MPFR 1
#endif

namespace {

std::uint64_t bits(double v) { return std::bit_cast<std::uint64_t>(v); }
double from_bits(std::uint64_t b) { return std::bit_cast<double>(b); }

struct Values {
  double x, s, c;
};

// Worked values across the regimes: tiny, direct (below 2^17), Cody-Waite set A (2^17..2^23),
// set B (2^23..2^30), Payne-Hanek (2^30 on) and the double just below each boundary.
const Values kValues[] = {
    {0x1p-1074, 0x1p-1074, 1.0},
    {1e-300, 1e-300, 1.0},
    {0x1p-252, 0x1p-252, 1.0},
    {-0x1p-252, -0x1p-252, 1.0},
    {1.0, 0.8414709848078965, 0.5403023058681398},
    {3.141592653589793, 1.2246467991473532e-16, -1.0},
    {131072.0, -0.9991137889507709, 0.04209081525029623},
    {8388608.0, 0.4322482022567978, -0.9017546737587593},
    {1073741824.0, -0.6173264150460421, 0.7867071229411882},
    {1073741823.9999999, -0.617326508828835, 0.7867070493501391},
    {1e22, -0.8522008497671888, 0.523214785395139},
    {-1e22, 0.8522008497671888, 0.523214785395139},
    {1.7976931348623157e308, 0.004961954789184062, -0.9999876894265599},
    {5.319372648326541e+255, 1.0, -4.687165924254628e-19},
};

TEST(SinCosCore64f, WorkedValues) {
  for (const Values& v : kValues) {
    double s = 0, c = 0;
    EXPECT_EQ(qx::SinCosCore_64f(&v.x, &s, &c), 0) << v.x;
    EXPECT_EQ(bits(s), bits(v.s)) << v.x << " sin " << s;
    EXPECT_EQ(bits(c), bits(v.c)) << v.x << " cos " << c;
  }
}

TEST(SinCosCore64f, SpecialValuesAndCodes) {
  struct Case {
    std::uint64_t in, sin, cos;
    int code;
  };
  const Case cases[] = {
      {0x0000000000000000ull, 0x0000000000000000ull, 0x3ff0000000000000ull, 0},
      {0x8000000000000000ull, 0x8000000000000000ull, 0x3ff0000000000000ull, 0},
      {0x7ff0000000000000ull, 0xfff8000000000000ull, 0xfff8000000000000ull, 19},
      {0xfff0000000000000ull, 0xfff8000000000000ull, 0xfff8000000000000ull, 19},
      {0x7ff0000000000001ull, 0x7ff8000000000001ull, 0x7ff8000000000001ull, 0},
      {0xfff8000000001234ull, 0xfff8000000001234ull, 0xfff8000000001234ull, 0},
  };
  for (const Case& k : cases) {
    const double x = from_bits(k.in);
    double s = 0, c = 0, s1 = 0, c1 = 0;
    EXPECT_EQ(qx::SinCosCore_64f(&x, &s, &c), k.code) << std::hex << k.in;
    EXPECT_EQ(bits(s), k.sin) << std::hex << k.in;
    EXPECT_EQ(bits(c), k.cos) << std::hex << k.in;
    EXPECT_EQ(qx::SinCore_64f(&x, &s1), k.code);
    EXPECT_EQ(qx::CosSpecialElement_64f(&x, &c1), k.code);
    EXPECT_EQ(bits(s1), k.sin);
    EXPECT_EQ(bits(c1), k.cos);
  }
}

// The one-result forms give the two-result form's bits on every path, and the sine is odd and
// the cosine even bit for bit.
TEST(SinCosCore64f, FormsAgreeAndSymmetry) {
  std::mt19937_64 rng(11);
  for (int i = 0; i < 200000; ++i) {
    // Exponents across every regime, including tiny ones.
    const std::uint64_t e = 700 + rng() % 1347;
    const double x = from_bits((e << 52) | (rng() & 0x000fffffffffffffull) | (rng() & 1 ? 1ull << 63 : 0));
    const double nx = -x;
    double s, c, s1, c1, ns, nc;
    qx::SinCosCore_64f(&x, &s, &c);
    qx::SinCore_64f(&x, &s1);
    qx::CosSpecialElement_64f(&x, &c1);
    qx::SinCosCore_64f(&nx, &ns, &nc);
    ASSERT_EQ(bits(s1), bits(s)) << std::hexfloat << x;
    ASSERT_EQ(bits(c1), bits(c)) << std::hexfloat << x;
    ASSERT_EQ(bits(ns), bits(-s)) << std::hexfloat << x;
    ASSERT_EQ(bits(nc), bits(c)) << std::hexfloat << x;
  }
}

#ifdef QX_HAVE_MPFR
// Worst ulp error of the sine and cosine over samples of each regime against MPFR (whose
// reduction of any double is exact at the working precision it picks).
TEST(SinCosCore64f, AccuracyAgainstMpfr) {
  struct Band {
    std::uint64_t e_lo, e_hi;
  } bands[] = {{771, 1039}, {1040, 1045}, {1046, 1052}, {1053, 2046}};
  mpfr_t xm, sm, cm, scratch;
  mpfr_inits2(200, sm, cm, static_cast<mpfr_ptr>(nullptr));
  mpfr_init2(xm, 53);
  mpfr_init2(scratch, 300);
  std::mt19937_64 rng(7);
  double worst = 0;
  for (const Band& b : bands) {
    for (int i = 0; i < 40000; ++i) {
      const std::uint64_t e = b.e_lo + rng() % (b.e_hi - b.e_lo + 1);
      const double x = from_bits((e << 52) | (rng() & 0x000fffffffffffffull));
      double s, c;
      qx::SinCosCore_64f(&x, &s, &c);
      mpfr_set_d(xm, x, MPFR_RNDN);
      mpfr_sin_cos(sm, cm, xm, MPFR_RNDN);
      const double es = qxtest::mpfr_ulp_error(s, sm, 53, -1074, scratch);
      const double ec = qxtest::mpfr_ulp_error(c, cm, 53, -1074, scratch);
      worst = std::fmax(worst, std::fmax(es, ec));
      ASSERT_LE(es, 0.52) << std::hexfloat << x;
      ASSERT_LE(ec, 0.52) << std::hexfloat << x;
    }
  }
  RecordProperty("worst_ulp", std::to_string(worst));
  mpfr_clears(xm, sm, cm, scratch, static_cast<mpfr_ptr>(nullptr));
}
#endif

}  // namespace
