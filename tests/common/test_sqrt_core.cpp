// SqrtCore_64f and SqrtCore_32f against MPFR: correctly rounded on random inputs of every binade,
// on subnormals, on exact squares and on the inputs whose root lies closest to a rounding
// midpoint; and their seed table regenerated from its rule.
#include <gtest/gtest.h>

#if __has_include(<mpfr.h>)
#include <mpfr.h>

#include <bit>
#include <cmath>
#include <limits>
#include <cstdint>
#include <random>

#include "common/sqrt_core_64f.h"

namespace {

std::uint64_t bits(double v) { return std::bit_cast<std::uint64_t>(v); }

struct Mp {
  mpfr_t v;
  explicit Mp(mpfr_prec_t p = 256) { mpfr_init2(v, p); }
  ~Mp() { mpfr_clear(v); }
};

double mpfr_root(double x) {
  Mp a(53), r(53);
  mpfr_set_d(a.v, x, MPFR_RNDN);
  mpfr_sqrt(r.v, a.v, MPFR_RNDN);  // a root of a double is never subnormal
  return mpfr_get_d(r.v, MPFR_RNDN);
}

void expect_root(double x) {
  double y = 0;
  ASSERT_EQ(qx::SqrtCore_64f(&x, &y), 0);
  ASSERT_EQ(bits(y), bits(mpfr_root(x))) << std::hexfloat << x;
}

TEST(SqrtCore64f, CorrectlyRoundedOnRandomAndSubnormalInputs) {
  std::mt19937_64 rng(2024);
  for (int i = 0; i < 300000; ++i) {
    const std::uint64_t b = rng() % 0x7ff0000000000000ull;  // positive finite, any binade
    expect_root(std::bit_cast<double>(b));
  }
  for (int i = 0; i < 50000; ++i) expect_root(std::bit_cast<double>(rng() % 0x0010000000000000ull + 1));
  for (std::uint64_t b : {1ull, 2ull, 3ull, 0x000fffffffffffffull, 0x0010000000000000ull,
                          0x7fefffffffffffffull, 0x3ff0000000000001ull, 0x7fd0000000000000ull})
    expect_root(std::bit_cast<double>(b));
}

// x = RN(m^2) for m a rounding midpoint between two doubles: sqrt(x) lies within about 2^-53
// ulp of the midpoint, the hardest inputs for a correct rounding.
TEST(SqrtCore64f, CorrectlyRoundedNextToMidpoints) {
  std::mt19937_64 rng(7);
  Mp m, sq;
  for (int i = 0; i < 200000; ++i) {
    const double y = std::bit_cast<double>((rng() % 0x000fffffffffffffull) | (static_cast<std::uint64_t>(rng() % 2000 + 24) << 52));
    // the midpoint y + ulp(y)/2, y = 0.1xxx * 2^e
    Mp half;
    mpfr_set_d(m.v, y, MPFR_RNDN);
    const long e = mpfr_get_exp(m.v);
    mpfr_set_ui_2exp(half.v, 1, e - 54, MPFR_RNDN);
    mpfr_add(m.v, m.v, half.v, MPFR_RNDN);
    mpfr_sqr(sq.v, m.v, MPFR_RNDN);
    const double x = mpfr_get_d(sq.v, MPFR_RNDN);
    if (x == 0 || !(x < 1.7e308)) continue;
    expect_root(x);
    expect_root(std::nextafter(x, 0.0));
    expect_root(std::nextafter(x, std::numeric_limits<double>::infinity()));
  }
}

TEST(SqrtCore64f, ExactSquaresGiveTheirRoots) {
  std::mt19937_64 rng(11);
  for (int i = 0; i < 100000; ++i) {
    const double y = std::ldexp(static_cast<double>(rng() % (1ull << 26) + 1), static_cast<int>(rng() % 960) - 480);
    const double x = y * y;  // exact: y has at most 26 bits
    double r = 0;
    qx::SqrtCore_64f(&x, &r);
    ASSERT_EQ(r, y) << std::hexfloat << x;
  }
}

TEST(SqrtCore32f, CorrectlyRoundedOnASample) {
  std::mt19937 rng(5);
  for (int i = 0; i < 300000; ++i) {
    const float x = std::bit_cast<float>(static_cast<std::uint32_t>(rng() % 0x7f800000u));
    float y = 0;
    ASSERT_EQ(qx::SqrtCore_32f(&x, &y), 0);
    Mp a(24), r(24);
    mpfr_set_flt(a.v, x, MPFR_RNDN);
    mpfr_sqrt(r.v, a.v, MPFR_RNDN);
    ASSERT_EQ(std::bit_cast<std::uint32_t>(y), std::bit_cast<std::uint32_t>(mpfr_get_flt(r.v, MPFR_RNDN)))
        << std::hexfloat << x;
  }
}

TEST(RsqrtSeedTable64f, EveryEntryFromItsRule) {
  const struct { int i; double v; } listed[] = {{0, 1.0}, {1, 0.998046875}, {7, 0.98681640625},
      {128, 0.81640625}, {255, 0.7080078125}, {256, 0.70703125}, {257, 0.70556640625},
      {384, 0.5771484375}, {511, 0.50048828125}};
  for (auto r : listed) EXPECT_EQ(qx::RsqrtSeedTable_64f[r.i], r.v) << r.i;
  Mp b, t;
  for (int i = 0; i < 512; ++i) {
    mpfr_set_ui(b.v, 256 + (i & 255), MPFR_RNDN);
    mpfr_mul_2si(b.v, b.v, (i >> 8) - 8, MPFR_RNDN);  // 2^p (1 + k/256)
    mpfr_rec_sqrt(t.v, b.v, MPFR_RNDN);
    mpfr_mul_2si(t.v, t.v, 11, MPFR_RNDN);
    mpfr_rint(t.v, t.v, MPFR_RNDN);
    EXPECT_EQ(qx::RsqrtSeedTable_64f[i] * 2048, mpfr_get_d(t.v, MPFR_RNDN)) << i;
  }
}

}  // namespace

#endif
