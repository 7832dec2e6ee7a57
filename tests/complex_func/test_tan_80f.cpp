// The extended-precision tangent: its three tables (printed rows; on Linux every row
// regenerated with MPFR), special values and worked values, oddness and monotonicity across the
// switches between paths, and (Linux, MPFR) the accuracy over samples of every path and at the
// arguments nearest to multiples of pi/4, poles and zeros of the tangent included.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "complex_func/float80.h"
#include "complex_func/float80_test_util.h"
#include "complex_func/tan_80f.h"

#if __has_include(<mpfr.h>) && !defined(_WIN32)
#include <mpfr.h>

#include "complex_func/float80_mpfr_util.h"

#include "../../tools/float80_tan_table_rules.h"
#define QX_HAVE_MPFR 1
#endif

namespace {

using qx::Float80;
using qx::bits80;
using qx::make80;
using qxtest::same_bits;
std::string hex(Float80 v) { return qxtest::hex80(v); }

const double (*const kTables[3])[2] = {qx::TanPi64Table_80f, qx::NegCotPi64Table_80f,
                                       qx::TanCotPi64Table_80f};

TEST(Tan80f, PrintedRowsOfTables) {
  EXPECT_EQ(qx::TanPi64Table_80f[18][0], 0.049126848578453064);
  EXPECT_EQ(qx::TanCotPi64Table_80f[18][0], 20.404594421386719);
  EXPECT_EQ(qx::NegCotPi64Table_80f[17 + 16][0], -1.0);
  EXPECT_EQ(qx::NegCotPi64Table_80f[17 - 16][0], 1.0);
  EXPECT_EQ(qx::NegCotPi64Table_80f[17 + 16][1], 2e-120);
  EXPECT_EQ(qx::NegCotPi64Table_80f[17 - 16][1], -2e-120);
  for (const auto* t : kTables) {
    EXPECT_EQ(t[17][0], 0.0);
    EXPECT_EQ(t[17][1], 0.0);
    for (int i = 0; i < 35; ++i) {
      // hi is a single; every table is odd in j.
      EXPECT_EQ(static_cast<double>(static_cast<float>(t[i][0])), t[i][0]) << i;
      EXPECT_EQ(t[i][0], -t[34 - i][0]) << i;
      EXPECT_EQ(t[i][1], -t[34 - i][1]) << i;
    }
  }
}

#ifdef QX_HAVE_MPFR
TEST(Tan80f, TablesRegeneratedByTheirRule) {
  mpfr_t v, d;
  mpfr_inits2(float80_tan_rules::kPrec, v, d, nullptr);
  double worst = 0;
  for (int w = 0; w < 3; ++w) {
    for (int j = -17; j <= 17; ++j) {
      const float80_tan_rules::Pair p = float80_tan_rules::row(w, j);
      EXPECT_EQ(kTables[w][j + 17][0], p.hi) << w << " " << j;
      EXPECT_EQ(kTables[w][j + 17][1], p.lo) << w << " " << j;
      if (j == 0) continue;
      // hi + lo against the exact value (independently of the rule's rounding).
      float80_tan_rules::row_value(v, w, j);
      mpfr_sub_d(d, v, kTables[w][j + 17][0], MPFR_RNDN);
      mpfr_sub_d(d, d, kTables[w][j + 17][1], MPFR_RNDN);
      worst = std::fmax(worst, std::fabs(mpfr_get_d(d, MPFR_RNDN)));
    }
  }
  std::printf("tables: |hi + lo - value| at most %.3g\n", worst);
  EXPECT_LE(worst, 7e-23);
  mpfr_clears(v, d, nullptr);
}
#endif

TEST(Tan80f, SpecialValues) {
  qxtest::X87Mode mode;
  const Float80 qnan = make80(0x7fff, 0xc000000000000000ull);
  const Float80 inf = make80(0x7fff, 0x8000000000000000ull);
  const Float80 snan_neg = make80(0xffff, 0xa000000000000123ull);
  const Float80 qnan_pay = make80(0x7fff, 0xc0000000deadbeefull);
  const Float80 denorm_min = make80(0x0000, 1);
  const Float80 denorm_big = make80(0x8000, 0x7fffffffffffffffull);
  struct Case {
    const char* what;
    Float80 x, tan;
  };
  const Case cases[] = {
      {"+0", 0.0L, 0.0L},
      {"-0", -0.0L, -0.0L},
      {"+inf", inf, qnan},
      {"-inf", -inf, qnan},
      {"signalling NaN", snan_neg, snan_neg},
      {"quiet NaN with payload", qnan_pay, qnan_pay},
      {"smallest denormal", denorm_min, denorm_min},
      {"largest negative denormal", denorm_big, denorm_big},
      {"smallest normal", make80(0x0001, 0x8000000000000000ull), make80(0x0001, 0x8000000000000000ull)},
      {"-(2^-75 - ulp)", -(0x1p-75L - 0x1p-139L), -(0x1p-75L - 0x1p-139L)},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(same_bits(qx::TanCore_80f(c.x), c.tan)) << c.what << ": " << hex(qx::TanCore_80f(c.x));
  }
}

// Under round-up the tiniest arguments move one step away from zero (tan x > x), under
// round-toward-zero they stay.
TEST(Tan80f, TinyArgumentsRoundTheRightWay) {
  const Float80 x = 0x1.23456789abcdef0p-100L;
  {
    qxtest::X87Mode up(qxtest::kX87Up);
    EXPECT_TRUE(same_bits(qx::TanCore_80f(x), qxtest::next_up80(x))) << hex(qx::TanCore_80f(x));
  }
  {
    qxtest::X87Mode rz(qxtest::kX87TowardZero);
    EXPECT_TRUE(same_bits(qx::TanCore_80f(x), x)) << hex(qx::TanCore_80f(x));
    EXPECT_TRUE(same_bits(qx::TanCore_80f(-x), -x)) << hex(qx::TanCore_80f(-x));
  }
}

// The boundaries between paths: exponents 2^-75, 2^-19, 2^-12, 2^-10; pi/64 (polynomial and
// table, j = 1); pi/4 (no reduction, j = 15 or 16 in the tangent branch; then k = 1, the
// cotangent branch); the Cody-Waite constants' switch at 2^17 and the Payne-Hanek reduction
// at 2^30.
std::vector<Float80> boundaries() {
  return {0x1p-75L, 0x1p-19L, 0x1p-12L, 0x1p-10L, 0.0490873852123405084L, 0.785398163397448309616L,
          1.57079632679489661923L, 2.35619449019234492885L, 3.14159265358979323851L, 0x1p17L, 0x1p30L};
}

// tan(-x) = -tan(x) bit for bit, and tan increases through every boundary: each boundary and
// its neighbours (three steps each side) give a non-decreasing sequence, except for the one
// jump from large positive to large negative values across the pole at pi/2.
TEST(Tan80f, OddAndMonotonicAcrossPaths) {
  qxtest::X87Mode mode;
  int pole_crossings = 0;
  for (Float80 b : boundaries()) {
    Float80 x = b;
    for (int i = 0; i < 3; ++i) x = qxtest::next_down80(x);
    Float80 prev = qx::TanCore_80f(x);
    for (int i = 0; i < 6; ++i) {
      x = qxtest::next_up80(x);
      const Float80 y = qx::TanCore_80f(x);
      EXPECT_TRUE(std::isfinite(y)) << hex(x);
      if (prev > 1e19L && y < -1e19L) {
        ++pole_crossings;
      } else {
        EXPECT_GE(y, prev) << hex(x);
      }
      EXPECT_TRUE(same_bits(qx::TanCore_80f(-x), -y)) << hex(x);
      prev = y;
    }
  }
  EXPECT_EQ(pole_crossings, 1);
  qxtest::Args80 args(0x7a4);
  for (int n = 0; n < 20000; ++n) {
    const Float80 x = args.binade(false, 0x3f00, 0x403f);
    EXPECT_TRUE(same_bits(qx::TanCore_80f(-x), -qx::TanCore_80f(x))) << hex(x);
  }
}

TEST(Tan80f, WorkedValues) {
  qxtest::X87Mode mode;
  // pi/4 rounded to 64 bits (below pi/4): tan is 1 to within one ulp.
  const Float80 pi4 = make80(0x3ffe, 0xc90fdaa22168c235ull);
  const Float80 t = qx::TanCore_80f(pi4);
  EXPECT_LE(std::fabs(t - 1.0L), 0x1p-63L) << hex(t);
  // The value nearest pi/2 lies above it: a large negative, finite result, about -3.99e19.
  const Float80 pi2 = make80(0x3fff, 0xc90fdaa22168c235ull);
  const Float80 p = qx::TanCore_80f(pi2);
  EXPECT_TRUE(std::isfinite(p));
  EXPECT_LT(p, -3.98e19L);
  EXPECT_GT(p, -4.00e19L);
}

#ifdef QX_HAVE_MPFR

using qxtest::random_at;
using qxtest::ulp80;

// Arguments where x*4/pi is nearest an integer N: the extended values nearest to N*pi/4 (for N
// even a zero or a pole of tan, for N odd the values +-1) and their neighbours, and, for
// scalings 2^t, x = q*2^t with q the largest continued-fraction denominator below 2^64 of
// frac(2^t*4/pi) (so that x*4/pi is within 2^-64 or so of an integer).
std::vector<Float80> hard_arguments() {
  std::vector<Float80> xs;
  mpfr_t fop, beta, f, pin;
  mpfr_inits2(17000, fop, beta, nullptr);
  mpfr_inits2(400, f, pin, nullptr);
  mpfr_const_pi(fop, MPFR_RNDN);
  mpfr_ui_div(fop, 4, fop, MPFR_RNDN);
  mpz_t q0, q1, a, t0, lim;
  mpz_inits(q0, q1, a, t0, lim, nullptr);
  mpz_ui_pow_ui(lim, 2, 64);
  std::vector<int> ts;
  for (int t = -62; t <= 120; ++t) ts.push_back(t);
  for (int t = 121; t <= 16383 - 64; t += 97) ts.push_back(t);
  for (int t : ts) {
    mpfr_mul_2si(beta, fop, t, MPFR_RNDN);
    mpfr_frac(f, beta, MPFR_RNDN);
    mpz_set_ui(q0, 0);
    mpz_set_ui(q1, 1);
    for (int it = 0; it < 200 && !mpfr_zero_p(f); ++it) {
      mpfr_ui_div(f, 1, f, MPFR_RNDN);
      mpfr_get_z(a, f, MPFR_RNDD);
      mpfr_sub_z(f, f, a, MPFR_RNDN);
      mpz_mul(t0, a, q1);
      mpz_add(t0, t0, q0);
      if (mpz_cmp(t0, lim) >= 0) break;
      mpz_set(q0, q1);
      mpz_set(q1, t0);
    }
    const unsigned long long q = mpz_get_ui(q1);
    for (unsigned long long v : {q, q * (~0ull / q)}) {
      const Float80 x = std::ldexp(static_cast<Float80>(v), t);
      if (std::isfinite(x) && x >= 0x1p-10L) xs.push_back(x);
    }
  }
  for (long N : {1L, 2L, 3L, 4L, 5L, 6L, 7L, 8L, 9L, 10L, 28L, 100L, 1001L, 65535L, 1L << 20, 1L << 40,
                 (1L << 62) + 1}) {
    mpfr_const_pi(pin, MPFR_RNDN);
    mpfr_mul_si(pin, pin, N, MPFR_RNDN);
    mpfr_div_2ui(pin, pin, 2, MPFR_RNDN);
    Float80 x = mpfr_get_ld(pin, MPFR_RNDN);
    for (int i = 0; i < 3; ++i) x = qxtest::next_down80(x);
    for (int i = 0; i < 7; ++i, x = qxtest::next_up80(x)) xs.push_back(x);
  }
  // Just off the table angles j*pi/64 (r' near 0) and the ends of the table range.
  for (long J : {1L, 2L, 15L, 16L, 17L, 31L, 33L, 47L, 63L, 65L}) {
    mpfr_const_pi(pin, MPFR_RNDN);
    mpfr_mul_si(pin, pin, J, MPFR_RNDN);
    mpfr_div_2ui(pin, pin, 6, MPFR_RNDN);
    Float80 x = mpfr_get_ld(pin, MPFR_RNDN);
    for (int i = 0; i < 3; ++i) x = qxtest::next_down80(x);
    for (int i = 0; i < 7; ++i, x = qxtest::next_up80(x)) xs.push_back(x);
  }
  mpfr_clears(fop, beta, f, pin, nullptr);
  mpz_clears(q0, q1, a, t0, lim, nullptr);
  return xs;
}

struct Worst {
  double err = 0;
  Float80 at = 0;
};

Worst measure(const std::vector<Float80>& xs) {
  qxtest::X87Mode mode;
  mpfr_t x, t;
  mpfr_inits2(256, x, t, nullptr);
  Worst w;
  for (Float80 v0 : xs) {
    for (Float80 v : {v0, -v0}) {
      const Float80 y = qx::TanCore_80f(v);
      mpfr_set_ld(x, v, MPFR_RNDN);
      mpfr_tan(t, x, MPFR_RNDN);
      const double e = ulp80(y, t);
      if (e > w.err) {
        w.err = e;
        w.at = v;
      }
    }
  }
  mpfr_clears(x, t, nullptr);
  return w;
}

// Every path, by range of the argument: the four short polynomials; below pi/64 (the tangent
// polynomial), the table path up to pi/4, Cody-Waite below 2^17 and below 2^30 (both
// branches, both table and polynomial reduced arguments), Payne-Hanek beyond. Measured worst
// with ten times the samples (300000 a range, both signs): 0.50111 ulp, on the tangent
// polynomial below pi/64; 0.49910 near multiples of pi/4; 0.48795 at the boundaries.
TEST(Tan80f, AccuracyAgainstMpfr) {
  std::mt19937_64 g(0x7a480f);
  struct Range {
    const char* what;
    Float80 lo, hi;  // uniform in [lo, hi); when hi is 0, a random exponent in [elo, ehi]
    int elo, ehi;
  };
  const Range ranges[] = {
      {"below 2^-75", 0, 0, -16445, -76},
      {"[2^-75, 2^-19)", 0, 0, -75, -20},
      {"[2^-19, 2^-12)", 0, 0, -19, -13},
      {"[2^-12, 2^-10)", 0, 0, -12, -11},
      {"[2^-10, pi/64)", 0x1p-10L, 0.0490873852123405084L, 0, 0},
      {"[pi/64, pi/4)", 0.0490873852123405084L, 0.785398163397448309616L, 0, 0},
      {"[pi/4, 8)", 0.785398163397448309616L, 8, 0, 0},
      {"[8, 2^17)", 0, 0, 3, 16},
      {"[2^17, 2^30)", 0, 0, 17, 29},
      {"[2^30, 2^16384)", 0, 0, 30, 16383},
  };
  double worst_all = 0;
  for (const Range& r : ranges) {
    std::vector<Float80> xs;
    for (int n = 0; n < 30000; ++n) {
      if (r.hi > 0) {
        const Float80 u = static_cast<Float80>(g() >> 1) * 0x1p-63L;
        xs.push_back(r.lo + (r.hi - r.lo) * u);
      } else {
        xs.push_back(random_at(g, r.elo + static_cast<int>(g() % (r.ehi - r.elo + 1))));
      }
    }
    const Worst w = measure(xs);
    std::printf("%-18s worst %.5f ulp at %La\n", r.what, w.err, w.at);
    EXPECT_LE(w.err, 0.502) << r.what << " " << hex(w.at);
    worst_all = std::fmax(worst_all, w.err);
  }
  std::vector<Float80> edges;
  for (Float80 b : boundaries()) {
    Float80 x = b;
    for (int i = 0; i < 3; ++i) x = qxtest::next_down80(x);
    for (int i = 0; i < 7; ++i, x = qxtest::next_up80(x)) edges.push_back(x);
  }
  edges.push_back(make80(0x7ffe, 0xffffffffffffffffull));
  const Worst we = measure(edges);
  std::printf("%-18s worst %.5f ulp at %La\n", "boundaries", we.err, we.at);
  EXPECT_LE(we.err, 0.502) << hex(we.at);
  const Worst wh = measure(hard_arguments());
  std::printf("%-18s worst %.5f ulp at %La\n", "near N*pi/4", wh.err, wh.at);
  EXPECT_LE(wh.err, 0.502) << hex(wh.at);
}

#endif

}  // namespace
