// The scalar double logarithm: its special values and codes, the values its callers rely on,
// its table against the formula that defines it, and its accuracy against MPFR.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>

#include "common/log_core_64f.h"
#include "common/log_oracle_64f.h"

namespace {

using qx::LogCore_64f;
using qx::LogCoreTable_64f;
using qx::LogRcpTable_64f;
using qx::LogSquare;

std::uint64_t bits(double v) { return std::bit_cast<std::uint64_t>(v); }
double from_bits(std::uint64_t b) { return std::bit_cast<double>(b); }

TEST(LogCore64f, SpecialValuesAndCodes) {
  struct Case {
    std::uint64_t in;
    std::uint64_t out;
    int code;
  };
  const Case cases[] = {
      {0x0000000000000000ull, 0xfff0000000000000ull, 18},  // +0: pole
      {0x8000000000000000ull, 0xfff0000000000000ull, 18},  // -0: pole
      {0xbff0000000000000ull, 0x7ff8000000000000ull, 19},  // -1
      {0x8000000000000001ull, 0x7ff8000000000000ull, 19},  // negative subnormal
      {0x800fffffffffffffull, 0x7ff8000000000000ull, 19},  // largest negative subnormal
      {0xffefffffffffffffull, 0x7ff8000000000000ull, 19},  // -DBL_MAX
      {0xfff0000000000000ull, 0x7ff8000000000000ull, 19},  // -inf
      {0x7ff0000000000000ull, 0x7ff0000000000000ull, 0},   // +inf
      {0x7ff0000000000001ull, 0x7ff8000000000001ull, 0},   // signalling NaN: quieted
      {0xfff4000000000abcull, 0xfffc000000000abcull, 0},   // negative signalling NaN, payload
      {0x7ff8000000000000ull, 0x7ff8000000000000ull, 0},   // quiet NaN
      {0xfff8000000000123ull, 0xfff8000000000123ull, 0},   // negative quiet NaN
  };
  for (const Case& c : cases) {
    const double x = from_bits(c.in);
    double y = 0;
    const int code = LogCore_64f(&x, &y);
    EXPECT_EQ(code, c.code) << std::hex << c.in;
    EXPECT_EQ(bits(y), c.out) << std::hex << c.in;
  }
}

TEST(LogCore64f, ListedValues) {
  struct Case {
    double x, y;
  };
  const Case cases[] = {
      {2.0, 0.6931471805599453},
      {0.5, -0.6931471805599453},
      {0x1p-1074, -744.4400719213812},
      {0x1p-1022, -708.3964185322641},
      {1.7976931348623157e+308, 709.782712893384},
  };
  for (const Case& c : cases) {
    double y = 0;
    EXPECT_EQ(LogCore_64f(&c.x, &y), 0) << c.x;
    EXPECT_EQ(bits(y), bits(c.y)) << c.x << " gave " << y;
  }
}

TEST(LogCore64f, TellingRowsOfTheTable) {
  struct Row {
    int j;
    double rcp, thi, tlo;
  };
  const Row rows[] = {
      {0, 1, 0, 0},
      {1, 0.984375, 0.01574835697101662, -2.877450746936954e-12},
      {2, 0.9697265625, 0.030741141556063667, -1.7831649472762745e-12},
      {32, 0.66650390625, 0.4057092785401437, 1.9458238115225784e-13},
      {63, 0.50390625, 0.6853650401178584, 3.19898201408802e-14},
      {64, 0.5, 0.6931471805598903, 5.497923018708371e-14},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(bits(LogRcpTable_64f[r.j].rcp), bits(r.rcp)) << r.j;
    EXPECT_EQ(bits(LogRcpTable_64f[r.j].t_hi), bits(r.thi)) << r.j;
    EXPECT_EQ(bits(LogRcpTable_64f[r.j].t_lo), bits(r.tlo)) << r.j;
  }
  // Row 64 carries the constants that multiply the exponent.
  EXPECT_EQ(bits(LogRcpTable_64f[64].t_hi), 0x3fe62e42fefa3800ull);
  EXPECT_EQ(bits(LogRcpTable_64f[64].t_lo), 0x3d2ef35793c76730ull);
}

// The two orders of forming r^2 P(r) both give the logarithm; they may differ in the last bit.
TEST(LogCore64f, TablePathVariantsAgreeClosely) {
  std::mt19937_64 rng(11);
  int differ = 0;
  for (int i = 0; i < 20000; ++i) {
    const double v = from_bits(0x0010000000000000ull + rng() % 0x7fd0000000000000ull);
    if (std::fabs(v - 1.0) < 0.0098) continue;
    const double a = LogCoreTable_64f(v, 1023, LogSquare::Nested);
    const double b = LogCoreTable_64f(v, 1023, LogSquare::SquareFirst);
    const double d = std::fabs(a - b);
    EXPECT_LE(d, 2 * std::fabs(std::nextafter(a, 0.0) - a)) << v;
    differ += a != b;
  }
  RecordProperty("differing_results", differ);
}

#ifdef QX_HAVE_MPFR

// Rows regenerated from their definition with MPFR, bit for bit.
TEST(LogCore64f, TableRowsFromTheirDefinition) {
  mpfr_t t, h, l;
  mpfr_inits2(300, t, h, l, static_cast<mpfr_ptr>(nullptr));
  for (int j : {1, 2, 5, 17, 31, 32, 33, 48, 62, 63, 64}) {
    // rcp_j = 64/(64 + j) to the nearest multiple of 2^-11.
    mpfr_set_si(t, 64 * 2048, MPFR_RNDN);
    mpfr_div_si(t, t, 64 + j, MPFR_RNDN);
    mpfr_rint(t, t, MPFR_RNDN);
    const double rcp = mpfr_get_d(t, MPFR_RNDN) / 2048;
    EXPECT_EQ(bits(LogRcpTable_64f[j].rcp), bits(rcp)) << j;
    // -ln(rcp) split at 2^-(43+b).
    mpfr_set_d(t, rcp, MPFR_RNDN);
    mpfr_log(t, t, MPFR_RNDN);
    mpfr_neg(t, t, MPFR_RNDN);
    const long b = mpfr_get_exp(t) - 1;
    mpfr_mul_2si(h, t, 43 + b, MPFR_RNDN);
    mpfr_rint(h, h, MPFR_RNDN);
    mpfr_mul_2si(h, h, -(43 + b), MPFR_RNDN);
    mpfr_sub(l, t, h, MPFR_RNDN);
    EXPECT_EQ(bits(LogRcpTable_64f[j].t_hi), bits(mpfr_get_d(h, MPFR_RNDN))) << j;
    EXPECT_EQ(mpfr_cmp_d(h, LogRcpTable_64f[j].t_hi), 0) << j;  // exact
    EXPECT_EQ(bits(LogRcpTable_64f[j].t_lo), bits(mpfr_get_d(l, MPFR_RNDN))) << j;
  }
  mpfr_clears(t, h, l, static_cast<mpfr_ptr>(nullptr));
}

// Worst error in ulps over a sample; the callers pass nothing within 0.009765625 of 1.
struct Worst {
  double ulps = 0;
  double x = 0;
};

template <class F> Worst worst_over(F draw, int n, LogSquare square) {
  Worst w;
  for (int i = 0; i < n; ++i) {
    const double x = draw();
    double y;
    if (square == LogSquare::Nested) {
      EXPECT_EQ(LogCore_64f(&x, &y), 0);
    } else {
      const bool sub = x < 0x1p-1022;
      y = LogCoreTable_64f(sub ? x * 0x1p60 : x, sub ? 1083 : 1023, square);
    }
    const double e = qxtest::log_ulp_error(qxtest::LogFn::Ln, x, y);
    if (e > w.ulps) w = {e, x};
  }
  return w;
}

TEST(LogCore64f, AccuracyAgainstMpfr) {
  std::mt19937_64 rng(2024);
  auto whole = [&] {
    for (;;) {
      const double x = from_bits(0x0010000000000000ull + rng() % 0x7fd0000000000000ull);
      if (std::fabs(x - 1.0) >= 0.009765625) return x;
    }
  };
  auto subnormal = [&] { return from_bits(1 + rng() % 0x000fffffffffffffull); };
  // Mantissas in every row of the table, exponents 0 and -1 (the results closest to zero
  // that callers may ask for).
  auto near_one = [&] {
    for (;;) {
      const double x = from_bits(0x3fe0000000000000ull + rng() % 0x0020000000000000ull);
      if (std::fabs(x - 1.0) >= 0.009765625) return x;
    }
  };
  for (LogSquare sq : {LogSquare::Nested, LogSquare::SquareFirst}) {
    const Worst a = worst_over(whole, qxtest::accuracy_samples(100000), sq);
    const Worst b = worst_over(subnormal, qxtest::accuracy_samples(50000), sq);
    const Worst c = worst_over(near_one, qxtest::accuracy_samples(100000), sq);
    EXPECT_LT(a.ulps, 0.51) << a.x;
    EXPECT_LT(b.ulps, 0.51) << b.x;
    EXPECT_LT(c.ulps, 0.55) << c.x;
    std::printf("LogCore_64f (%s): whole %.4f ulp at %a, subnormal %.4f at %a, [0.5, 2) %.4f at %a\n",
                sq == LogSquare::Nested ? "r(rP)" : "(rr)P", a.ulps, a.x, b.ulps, b.x, c.ulps, c.x);
  }
}

#endif  // QX_HAVE_MPFR

}  // namespace
