// HypotCore_64f and HypotCore_32f against MPFR: random pairs of every scale, the two scale
// regimes (larger magnitude of biased exponent 24 and 25), the split and no-split roads
// (exponents 6 and 7 apart), subnormal pairs; and the values that must come out exact.
#include <gtest/gtest.h>

#if __has_include(<mpfr.h>)
#include <mpfr.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>

#include "common/hypot_core.h"
#include "support/mpfr_ulp.h"

namespace {

struct Measure {
  mpfr_t a, b, r, s;
  Measure() { mpfr_inits2(2300, a, b, r, s, static_cast<mpfr_ptr>(nullptr)); }
  ~Measure() { mpfr_clears(a, b, r, s, static_cast<mpfr_ptr>(nullptr)); }
  double err64(double x, double y) {
    double h = 0;
    qx::HypotCore_64f(&x, &y, &h);
    mpfr_set_d(a, x, MPFR_RNDN);
    mpfr_set_d(b, y, MPFR_RNDN);
    mpfr_hypot(r, a, b, MPFR_RNDN);
    if (std::isinf(mpfr_get_d(r, MPFR_RNDN))) return std::isinf(h) ? 0 : 1e9;  // overflow
    return qxtest::mpfr_ulp_error(h, r, 53, -1074, s);
  }
  double err32(float x, float y) {
    float h = 0;
    qx::HypotCore_32f(&x, &y, &h);
    mpfr_set_flt(a, x, MPFR_RNDN);
    mpfr_set_flt(b, y, MPFR_RNDN);
    mpfr_hypot(r, a, b, MPFR_RNDN);
    if (std::isinf(mpfr_get_flt(r, MPFR_RNDN))) return std::isinf(h) ? 0 : 1e9;  // overflow
    return qxtest::mpfr_ulp_error(h, r, 24, -149, s);
  }
};

double with_exponent(std::mt19937_64& rng, int biased) {
  return std::bit_cast<double>((rng() & 0x800fffffffffffffull) | (static_cast<std::uint64_t>(biased) << 52));
}

TEST(HypotCore64f, AccuracyOnEveryRoad) {
  Measure m;
  std::mt19937_64 rng(5);
  double worst = 0;
  for (int i = 0; i < 200000; ++i) {
    const int e = static_cast<int>(rng() % 2046) + 1;
    const int gap = static_cast<int>(rng() % 40);
    const double a = with_exponent(rng, e);
    const double b = with_exponent(rng, e - gap > 0 ? e - gap : 0);
    worst = std::max(worst, m.err64(a, b));
  }
  for (int e : {24, 25}) {
    for (int gap : {6, 7, 0, 30}) {
      for (int i = 0; i < 2000; ++i) {
        const double a = with_exponent(rng, e);
        const double b = with_exponent(rng, e - gap > 0 ? e - gap : 0);
        worst = std::max(worst, m.err64(a, b));
        worst = std::max(worst, m.err64(b, a));
      }
    }
  }
  for (int i = 0; i < 20000; ++i)
    worst = std::max(worst, m.err64(with_exponent(rng, 0), with_exponent(rng, 0)));
  // The high part of the sum of squares is rounded once and its error not carried (when the
  // squares lie 1 to 6 binades apart): up to about 0.9 ulp.
  std::printf("HypotCore_64f worst %.4f ulp\n", worst);
  EXPECT_LT(worst, 0.95);
}

TEST(HypotCore32f, CorrectlyRoundedOnASample) {
  Measure m;
  std::mt19937 rng(9);
  double worst = 0;
  for (int i = 0; i < 200000; ++i) {
    const float a = std::bit_cast<float>(static_cast<std::uint32_t>((rng() % 0x7f800000u) | (rng() & 0x80000000u)));
    const float b = std::bit_cast<float>(static_cast<std::uint32_t>(rng() % 0x7f800000u));
    worst = std::max(worst, m.err32(a, b));
  }
  std::printf("HypotCore_32f worst %.4f ulp\n", worst);
  EXPECT_LE(worst, 0.5);
}

TEST(HypotCore64f, ExactCases) {
  const struct { double a, b, y; } cases[] = {{3, 4, 5}, {-3, 4, 5}, {0x3p-1074, 0x4p-1074, 0x5p-1074},
      {1e308, 1e308, 1.4142135623730951e+308}, {1.7976931348623157e308, 1, 1.7976931348623157e308},
      {0x1p-1074, 0, 0x1p-1074}, {-7.5, 0, 7.5}, {0, -0x1p1023, 0x1p1023}};
  for (auto c : cases) {
    double y = 0;
    qx::HypotCore_64f(&c.a, &c.b, &y);
    EXPECT_EQ(y, c.y) << c.a << " " << c.b;
  }
  const double big = 1.7976931348623157e308;
  double y = 0;
  qx::HypotCore_64f(&big, &big, &y);
  EXPECT_EQ(y, __builtin_inf());
  const float fbig = 3.40282347e38f;
  float yf = 0;
  qx::HypotCore_32f(&fbig, &fbig, &yf);
  EXPECT_EQ(yf, __builtin_inff());
}

}  // namespace

#endif
