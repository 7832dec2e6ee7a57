// The extended square root, logarithms and exponential against MPFR: the worst error in ulps of
// the 64-bit result over sampled arguments of every path of each routine, at rounding to nearest
// and under the directed x87 roundings the x87 element routines of the complex kernels pass on;
// the values the routines' definitions name; and the tables rebuilt from their rules. Linux only
// (the Windows build has no MPFR).
#if __has_include(<mpfr.h>) && !defined(_WIN32)

#include <gtest/gtest.h>
#include <mpfr.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <vector>

#include "common/sqrt_core_64f.h"
#include "complex_func/float80.h"
#include "complex_func/float80_mpfr_util.h"
#include "complex_func/float80_test_util.h"
#include "complex_func/ln_exp_80f.h"

namespace {

using qx::Float80;
using namespace qxtest;

enum class Fn { Sqrt, Ln, Log1p, Exp };

Float80 call(Fn f, Float80 x) {
  switch (f) {
    case Fn::Sqrt: return qx::SqrtCore_80f(x);
    case Fn::Ln: return qx::LnCore_80f(x);
    case Fn::Log1p: return qx::Log1pCore_80f(x);
    case Fn::Exp: return qx::ExpCore_80f(x);
  }
  return 0;
}

// The exact value with 256 bits (MPFR's exponent range is far wider than the extended one).
class Oracle {
 public:
  Oracle() { mpfr_inits2(256, x_, y_, d_, static_cast<mpfr_ptr>(nullptr)); }
  ~Oracle() { mpfr_clears(x_, y_, d_, static_cast<mpfr_ptr>(nullptr)); }
  Oracle(const Oracle&) = delete;
  Oracle& operator=(const Oracle&) = delete;

  mpfr_srcptr exact(Fn f, Float80 x) {
    mpfr_set_ld(x_, x, MPFR_RNDN);
    switch (f) {
      case Fn::Sqrt: mpfr_sqrt(y_, x_, MPFR_RNDN); break;
      case Fn::Ln: mpfr_log(y_, x_, MPFR_RNDN); break;
      case Fn::Log1p: mpfr_log1p(y_, x_, MPFR_RNDN); break;
      case Fn::Exp: mpfr_exp(y_, x_, MPFR_RNDN); break;
    }
    return y_;
  }

  // The exact value rounded to the extended format (64 bits, denormals below 2^-16382) in the
  // direction r; +-infinity beyond the largest finite value where the rounding goes there.
  Float80 rounded(Fn f, Float80 x, mpfr_rnd_t r) {
    exact(f, x);
    mpfr_t t;
    mpfr_init2(t, 64);
    const long e = mpfr_get_exp(y_);  // y = 0.1... 2^e
    if (!mpfr_zero_p(y_) && e - 1 < -16382) {
      mpfr_set_prec(t, std::max<long>(1, 64 - (-16382 - (e - 1))));
    }
    mpfr_set(t, y_, r);
    const Float80 v = mpfr_get_ld(t, r);
    mpfr_clear(t);
    return v;
  }

  // |y - exact| in ulps of the exact value's binade in the 64-bit format (2^-16445 below the
  // normal range). An infinite y counts 0 where the exact value lies beyond the largest finite
  // extended number and infinity otherwise.
  double ulps(Float80 y, Fn f, Float80 x) {
    mpfr_srcptr ex = exact(f, x);
    return ulp80(y, ex, d_);
  }

 private:
  mpfr_t x_, y_, d_;
};

struct Range {
  const char* name;
  std::function<Float80(Args80&)> draw;
};

struct Worst {
  double ulps = 0;
  Float80 x = 0;
};

Worst measure(Fn f, const Range& range, int samples, std::uint64_t seed, X87Rounding rc) {
  Oracle oracle;
  Args80 args(seed);
  Worst w;
  for (int i = 0; i < samples; ++i) {
    const Float80 x = range.draw(args);
    Float80 y;
    {
      X87Mode mode(rc);
      y = call(f, x);
    }
    const double u = oracle.ulps(y, f, x);
    if (!(u <= w.ulps)) {
      w.ulps = u;
      w.x = x;
    }
  }
  return w;
}

// The sampled ranges of each routine: every path, both sides of each boundary.
std::vector<Range> ranges(Fn f) {
  using A = Args80;
  switch (f) {
    case Fn::Sqrt:
      return {
          {"[1, 4)", [](A& a) { return a.uniform(1, 4); }},
          {"near 4 from below", [](A& a) { return a.uniform(3.99609375L, 4); }},
          {"near 2 from below", [](A& a) { return a.uniform(1.998046875L, 2); }},
          {"every exponent", [](A& a) { return a.binade(false, 1, 0x7ffe); }},
          {"denormals", [](A& a) { return a.denormal(false); }},
      };
    case Fn::Ln:
      return {
          {"every exponent", [](A& a) { return a.binade(false, 1, 0x7ffe); }},
          {"denormals", [](A& a) { return a.denormal(false); }},
          {"[0.5, 0.96875)", [](A& a) { return a.uniform(0.5L, 0.96875L); }},
          {"[1.0625, 2)", [](A& a) { return a.uniform(1.062530517578125L, 2); }},
          {"[0.96875, 1 - 2^-16)", [](A& a) { return a.uniform(0.96875L, 1 - 0x1p-16L); }},
          {"[1 + 2^-15, 1.0625)", [](A& a) { return a.uniform(1 + 0x1p-15L, 1.062530517578125L); }},
          {"[1 - 2^-16, 1 + 2^-15)", [](A& a) { return a.uniform(1 - 0x1p-16L, 1 + 0x1p-15L); }},
          {"1 +- 2^-40", [](A& a) { return a.uniform(1 - 0x1p-40L, 1 + 0x1p-40L); }},
      };
    case Fn::Log1p: {
      std::vector<Range> r;
      static const struct { const char* name; unsigned lo, hi; } bands[] = {
          {"[2^-16382, 2^-75)", 1, 0x3fb3},       {"[2^-75, 2^-38)", 0x3fb4, 0x3fd8},
          {"[2^-38, 2^-25)", 0x3fd9, 0x3fe5},     {"[2^-25, 2^-14)", 0x3fe6, 0x3ff0},
          {"[2^-14, 2^-4)", 0x3ff1, 0x3ffa},      {"[2^-4, 2^32)", 0x3ffb, 0x401e},
          {"[2^32, 2^74)", 0x401f, 0x4048},       {"[2^74, max]", 0x4049, 0x7ffe}};
      for (const auto& b : bands) {
        const unsigned lo = b.lo, hi = b.hi;
        r.push_back({b.name, [lo, hi](A& a) { return a.binade(false, lo, hi); }});
        if (hi < 0x3ffb)
          r.push_back({b.name, [lo, hi](A& a) { return a.binade(true, lo, hi); }});
      }
      r.push_back({"(-0.5, -2^-4]", [](A& a) { return -a.uniform(0x1p-4L, 0.5L); }});
      r.push_back({"(-1, -0.5]", [](A& a) { return -a.uniform(0.5L, 1); }});
      r.push_back({"-1 + (0, 2^-40)", [](A& a) { return -1 + a.uniform(0x1p-64L, 0x1p-40L); }});
      r.push_back({"denormals", [](A& a) { return a.denormal(false); }});
      return r;
    }
    case Fn::Exp: {
      std::vector<Range> r;
      static const struct { const char* name; unsigned lo, hi; } bands[] = {
          {"[2^-16382, 2^-67)", 1, 0x3fbb},   {"[2^-67, 2^-26)", 0x3fbc, 0x3fe4},
          {"[2^-26, 2^-18)", 0x3fe5, 0x3fec}, {"[2^-18, 2^-11)", 0x3fed, 0x3ff3},
          {"[2^-11, 2^-5)", 0x3ff4, 0x3ff9},  {"[2^-5, 64)", 0x3ffa, 0x4004}};
      for (const auto& b : bands)
        for (bool neg : {false, true}) {
          const unsigned lo = b.lo, hi = b.hi;
          r.push_back({b.name, [lo, hi, neg](A& a) { return a.binade(neg, lo, hi); }});
        }
      r.push_back({"[64, T0)", [](A& a) { return a.uniform(64, 11356.5234062941439L); }});
      r.push_back({"(-11355.13, -64]", [](A& a) { return -a.uniform(64, 11355.137111933024058L); }});
      r.push_back({"denormal results", [](A& a) { return -a.uniform(11355.137111933024058L,
                                                                    11400.19167866942050L); }});
      r.push_back({"denormal results, careful path",
                   [](A& a) { return -a.uniform(11355.137111933024058L, 11363.1L); }});
      r.push_back({"denormal inputs", [](A& a) { return a.denormal(a.uniform(0, 1) < 0.5L); }});
      return r;
    }
  }
  return {};
}

const char* fn_name(Fn f) {
  static const char* names[] = {"SqrtCore_80f", "LnCore_80f", "Log1pCore_80f", "ExpCore_80f"};
  return names[static_cast<int>(f)];
}

// Worst errors in ulps at rounding to nearest, measured over 300000 samples of each range (seed
// 7): SqrtCore_80f 0.5030, LnCore_80f 0.5003, Log1pCore_80f 0.5002, ExpCore_80f 0.5004; this test
// draws 20000 a range (seed 1): 0.5006, 0.5001, 0.5001, 0.5006.
double nearest_bound(Fn f) { return f == Fn::Sqrt ? 0.504 : 0.501; }

// Under directed rounding, measured over 60000 samples a range (seed 9): SqrtCore_80f 1.3487
// (down and toward zero), 1.0008 (up); the others at most 1.0008.
double directed_bound(Fn f) { return f == Fn::Sqrt ? 1.4 : 1.01; }

class Float80Accuracy : public ::testing::TestWithParam<Fn> {};

TEST_P(Float80Accuracy, NearlyCorrectlyRoundedAtNearest) {
  const Fn f = GetParam();
  double worst = 0;
  for (const Range& r : ranges(f)) {
    const Worst w = measure(f, r, 20000, 1, kX87Nearest);
    std::printf("  %s %-32s worst %.4f ulp at %s (%.21Lg)\n", fn_name(f), r.name, w.ulps,
                hex80(w.x).c_str(), w.x);
    EXPECT_LE(w.ulps, nearest_bound(f)) << r.name << " at " << hex80(w.x);
    worst = std::max(worst, w.ulps);
  }
  std::printf("  %s worst at nearest: %.4f ulp\n", fn_name(f), worst);
}

// Under directed x87 rounding the routines are not designed to round correctly, but their
// devices (exact splits, shifters, table indices) hold: the results stay within about an ulp.
TEST_P(Float80Accuracy, CloseUnderDirectedRounding) {
  const Fn f = GetParam();
  for (X87Rounding rc : {kX87Down, kX87Up, kX87TowardZero}) {
    double worst = 0;
    for (const Range& r : ranges(f)) {
      const Worst w = measure(f, r, 3000, 2, rc);
      EXPECT_LE(w.ulps, directed_bound(f)) << rounding_name(rc) << ", " << r.name << " at " << hex80(w.x);
      worst = std::max(worst, w.ulps);
    }
    std::printf("  %s worst rounding %s: %.4f ulp\n", fn_name(f), rounding_name(rc), worst);
  }
}

INSTANTIATE_TEST_SUITE_P(Routines, Float80Accuracy,
                         ::testing::Values(Fn::Sqrt, Fn::Ln, Fn::Log1p, Fn::Exp),
                         [](const auto& info) { return std::string(fn_name(info.param)); });


// Values the routines' definitions name, against MPFR rounded to the extended format.
TEST(Float80Named, ValuesOfTheDefinitions) {
  Oracle oracle;
  X87Mode mode;
  const Float80 least = qx::make80(0, 1);  // 2^-16445
  // Correctly rounded: the root and logarithm of the least denormal, a deep denormal e^x.
  const struct { Fn f; Float80 x; } exact[] = {
      {Fn::Sqrt, least}, {Fn::Ln, least}, {Fn::Exp, -11360.0L}, {Fn::Log1p, -0.5L},
      {Fn::Sqrt, 2.0L}, {Fn::Exp, -11400.0L}, {Fn::Exp, -11362.75L}};
  for (const auto& c : exact) {
    const Float80 want = oracle.rounded(c.f, c.x, MPFR_RNDN);
    EXPECT_EQ(hex80(call(c.f, c.x)), hex80(want)) << fn_name(c.f) << " of " << hex80(c.x);
  }
  // The logarithm's window bounds on both sides, log1p's y = x from 2^74, and the square root
  // through seed 512: within half an ulp and a little.
  const struct { Fn f; Float80 x; } near[] = {
      {Fn::Ln, 0.96875L}, {Fn::Ln, next_down80(0.96875L)}, {Fn::Ln, 1.0625L},
      {Fn::Ln, 1.062530517578125L}, {Fn::Ln, next_down80(1.062530517578125L)},
      {Fn::Ln, 1 - 0x1p-16L}, {Fn::Ln, next_down80(1 - 0x1p-16L)}, {Fn::Ln, next_down80(1 + 0x1p-15L)},
      {Fn::Ln, 1 + 0x1p-15L}, {Fn::Ln, next_up80(1.0L)}, {Fn::Ln, next_down80(1.0L)},
      {Fn::Log1p, 0x1p74L}, {Fn::Log1p, next_down80(0x1p74L)}, {Fn::Log1p, 0x1p32L},
      {Fn::Log1p, next_down80(0x1p32L)}, {Fn::Log1p, 0x1p-4L}, {Fn::Log1p, -0x1p-4L},
      {Fn::Log1p, next_down80(0x1p-4L)}, {Fn::Log1p, -1 + 0x1p-64L},
      {Fn::Sqrt, 3.999999999999999999L}, {Fn::Sqrt, qx::make80(0x4000, ~0ull)},
      {Fn::Sqrt, qx::make80(0x3fff, ~0ull)}, {Fn::Exp, 64.0L}, {Fn::Exp, next_down80(64.0L)},
      {Fn::Exp, -64.0L}, {Fn::Exp, 0x1p-5L}, {Fn::Exp, -0x1p-5L}, {Fn::Exp, next_down80(0x1p-5L)},
      {Fn::Exp, qx::make80(0x400c, 0xb17217f7d1cf79acull - 1)}};
  for (const auto& c : near) {
    const double u = oracle.ulps(call(c.f, c.x), c.f, c.x);
    EXPECT_LE(u, nearest_bound(c.f)) << fn_name(c.f) << " of " << hex80(c.x);
  }
}

// The tables rebuilt from their rules with MPFR, compared bit for bit.
TEST(Float80TablesMpfr, RebuiltFromTheirRules) {
  mpfr_t v, t;
  mpfr_inits2(300, v, t, static_cast<mpfr_ptr>(nullptr));
  for (int i = 0; i <= 512; ++i) {  // n/2048, n nearest to 2048/sqrt(2^p (1 + k/256))
    mpfr_set_si(v, 256 + i - 256 * (i >= 256), MPFR_RNDN);
    mpfr_mul_2si(v, v, (i >= 256) - 8, MPFR_RNDN);
    mpfr_rec_sqrt(v, v, MPFR_RNDN);
    mpfr_mul_2si(v, v, 11, MPFR_RNDN);
    mpfr_rint(v, v, MPFR_RNDN);
    mpfr_mul_2si(v, v, -11, MPFR_RNDN);
    ASSERT_EQ(qx::SqrtSeedTable_80f[i], mpfr_get_d(v, MPFR_RNDN)) << i;
  }
  mpfr_t r11;
  mpfr_init2(r11, 11);
  for (int j = 0; j < 256; ++j) {
    mpfr_set_si(v, 512, MPFR_RNDN);
    mpfr_div_si(v, v, 513 + 2 * j, MPFR_RNDN);
    mpfr_set(r11, v, MPFR_RNDN);
    const float R = mpfr_get_flt(r11, MPFR_RNDN);
    ASSERT_EQ(qx::LogRcpTable_80f[j], R) << j;
    // -ln R: head rounded up to 40 bits, tail to nearest; together within 8e-29.
    mpfr_set_flt(v, R, MPFR_RNDN);
    mpfr_log(v, v, MPFR_RNDN);
    mpfr_neg(v, v, MPFR_RNDN);
    const double hi = qx::LogHiLoTable_80f[j][0], lo = qx::LogHiLoTable_80f[j][1];
    std::uint64_t hb;
    std::memcpy(&hb, &hi, 8);
    EXPECT_EQ(hb & 0x1fff, 0u) << j;
    mpfr_sub_d(t, v, hi, MPFR_RNDN);
    EXPECT_LE(mpfr_sgn(t), 0) << j;  // rounded up
    EXPECT_EQ(lo, mpfr_get_d(t, MPFR_RNDN)) << j;
    mpfr_sub_d(t, t, lo, MPFR_RNDN);
    EXPECT_LE(std::fabs(mpfr_get_d(t, MPFR_RNDN)), 8e-29) << j;
  }
  for (int i = 0; i < 256; ++i) {  // 2^((i - 128)/256): head rounded up to a multiple of 2^-30
    mpfr_set_si(v, i - 128, MPFR_RNDN);
    mpfr_div_si(v, v, 256, MPFR_RNDN);
    mpfr_exp2(v, v, MPFR_RNDN);
    mpfr_mul_2si(t, v, 30, MPFR_RNDN);
    mpfr_ceil(t, t);
    mpfr_mul_2si(t, t, -30, MPFR_RNDN);
    const double hi = mpfr_get_d(t, MPFR_RNDN);
    ASSERT_EQ(qx::Exp2Table256_80f[i][0], hi) << i;
    mpfr_sub_d(t, v, hi, MPFR_RNDN);
    EXPECT_EQ(qx::Exp2Table256_80f[i][1], mpfr_get_d(t, MPFR_RNDN)) << i;
    EXPECT_LT(std::fabs(qx::Exp2Table256_80f[i][1]), 0x1p-30) << i;
    mpfr_sub_d(t, t, qx::Exp2Table256_80f[i][1], MPFR_RNDN);
    EXPECT_LE(std::fabs(mpfr_get_d(t, MPFR_RNDN)), 0x1p-84) << i;
  }
  mpfr_clears(v, t, r11, static_cast<mpfr_ptr>(nullptr));
}

}  // namespace

#endif
