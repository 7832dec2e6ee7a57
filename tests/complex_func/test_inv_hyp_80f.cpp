// The extended inverse hyperbolic sine, cosine and tangent: the worst error in ulps of the
// 64-bit result against MPFR over sampled arguments of every path, at rounding to nearest (the
// state their callers establish); symmetry; the values and special cases their definitions
// name; and the asinh logarithm table rebuilt from its rule. Linux only (the Windows build has
// no MPFR); the special cases run everywhere.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "complex_func/float80.h"
#include "complex_func/float80_test_util.h"
#include "complex_func/inv_hyp_80f.h"
#include "complex_func/ln_exp_80f.h"

#if __has_include(<mpfr.h>) && !defined(_WIN32)
#define QX_HAVE_MPFR 1
#include <mpfr.h>

#include "complex_func/float80_mpfr_util.h"
#endif

namespace {

using qx::Float80;
using namespace qxtest;

enum class Fn { Asinh, Acosh, Atanh };

Float80 call(Fn f, Float80 x) {
  switch (f) {
    case Fn::Asinh: return qx::AsinhCore_80f(x);
    case Fn::Acosh: return qx::AcoshCore_80f(x);
    case Fn::Atanh: return qx::AtanhCore_80f(x);
  }
  return 0;
}

const char* fn_name(Fn f) {
  static const char* names[] = {"AsinhCore_80f", "AcoshCore_80f", "AtanhCore_80f"};
  return names[static_cast<int>(f)];
}

const Float80 kInf = qx::make80(0x7fff, 0x8000000000000000ull);
const Float80 kMinusInf = qx::make80(0xffff, 0x8000000000000000ull);

// Special values, bit for bit: zeros, infinities, NaNs (payload and sign kept, a signalling
// NaN not quieted), the domain ends and the poles.
TEST(InvHyp80Special, ValuesOfTheDefinitions) {
  X87Mode mode;
  const Float80 qnan = qx::QuietNaN80();
  const Float80 nan_neg = qx::make80(0xffff, 0xc000000000001234ull);
  const Float80 snan = qx::make80(0x7fff, 0x8000000000000001ull);
  const Float80 least = qx::make80(0, 1);
  const Float80 denorm = qx::make80(0x8000, 0x00000f0f0f0f0f0full);
  const struct { Fn f; Float80 x, want; } rows[] = {
      {Fn::Asinh, 0.0L, 0.0L},          {Fn::Asinh, -0.0L, -0.0L},
      {Fn::Asinh, kInf, kInf},          {Fn::Asinh, kMinusInf, kMinusInf},
      {Fn::Asinh, nan_neg, nan_neg},    {Fn::Asinh, snan, snan},
      {Fn::Asinh, least, least},        {Fn::Asinh, denorm, denorm},
      {Fn::Acosh, 1.0L, 0.0L},          {Fn::Acosh, kInf, kInf},
      {Fn::Acosh, nan_neg, nan_neg},    {Fn::Acosh, snan, snan},
      {Fn::Acosh, 0.999L, qnan},        {Fn::Acosh, next_down80(1.0L), qnan},
      {Fn::Acosh, 0.0L, qnan},          {Fn::Acosh, -0.0L, qnan},
      {Fn::Acosh, -2.0L, qnan},         {Fn::Acosh, kMinusInf, qnan},
      {Fn::Acosh, -1.0L, qnan},         {Fn::Acosh, least, qnan},
      {Fn::Atanh, 1.0L, kInf},          {Fn::Atanh, -1.0L, kMinusInf},
      {Fn::Atanh, 0.0L, 0.0L},          {Fn::Atanh, -0.0L, -0.0L},
      {Fn::Atanh, next_up80(1.0L), qnan}, {Fn::Atanh, 2.0L, qnan},
      {Fn::Atanh, -0x1p1000L, qnan},    {Fn::Atanh, kInf, qnan},
      {Fn::Atanh, kMinusInf, qnan},     {Fn::Atanh, nan_neg, nan_neg},
      {Fn::Atanh, snan, snan},          {Fn::Atanh, least, least},
      {Fn::Atanh, denorm, denorm},
  };
  for (const auto& r : rows)
    EXPECT_EQ(hex80(call(r.f, r.x)), hex80(r.want)) << fn_name(r.f) << " of " << hex80(r.x);
}

// asinh and atanh are odd bit for bit: every path depends on |x| and takes the sign at the end.
TEST(InvHyp80Special, OddFunctions) {
  X87Mode mode;
  Args80 args(5);
  for (int i = 0; i < 20000; ++i) {
    const Float80 x = args.binade(false, 1, i % 2 ? 0x3ffe : 0x7ffe);
    for (Fn f : {Fn::Asinh, Fn::Atanh}) {
      if (f == Fn::Atanh && x >= 1) continue;
      ASSERT_EQ(hex80(call(f, -x)), hex80(-call(f, x))) << fn_name(f) << " of " << hex80(x);
    }
  }
}

#ifdef QX_HAVE_MPFR

enum class Oracle { Asinh, Acosh, Atanh, Ln2Times, HalfLn3 };

// |y - exact| in ulps of the exact value's binade in the 64-bit format.
class Mpfr {
 public:
  Mpfr() { mpfr_inits2(256, x_, y_, d_, static_cast<mpfr_ptr>(nullptr)); }
  ~Mpfr() { mpfr_clears(x_, y_, d_, static_cast<mpfr_ptr>(nullptr)); }
  Mpfr(const Mpfr&) = delete;
  Mpfr& operator=(const Mpfr&) = delete;

  double ulps(Float80 y, Fn f, Float80 x) {
    mpfr_set_ld(x_, x, MPFR_RNDN);
    switch (f) {
      case Fn::Asinh: mpfr_asinh(y_, x_, MPFR_RNDN); break;
      case Fn::Acosh: mpfr_acosh(y_, x_, MPFR_RNDN); break;
      case Fn::Atanh: mpfr_atanh(y_, x_, MPFR_RNDN); break;
    }
    return distance(y);
  }
  // |y - v| in ulps for v = the exact value set in y_ by the caller.
  mpfr_ptr target() { return y_; }
  double distance(Float80 y) {
    if (!std::isfinite(y)) return INFINITY;
    return ulp80(y, y_, d_);
  }

 private:
  mpfr_t x_, y_, d_;
};

struct Range {
  const char* name;
  std::function<Float80(Args80&)> draw;
  bool asinh_log;  // asinh through its own logarithm table (|x| >= 0.5)
};

// Every path of each routine, and both sides of the boundaries between them.
std::vector<Range> ranges(Fn f) {
  using A = Args80;
  std::vector<Range> r;
  bool log = false;
  auto band = [&](const char* name, unsigned lo, unsigned hi, bool both_signs) {
    r.push_back({name, [lo, hi](A& a) { return a.binade(false, lo, hi); }, log});
    if (both_signs) r.push_back({name, [lo, hi](A& a) { return a.binade(true, lo, hi); }, log});
  };
  auto uni = [&](const char* name, Float80 lo, Float80 hi) {
    r.push_back({name, [lo, hi](A& a) { return a.uniform(lo, hi); }, log});
  };
  switch (f) {
    case Fn::Asinh:
      band("[2^-16382, 2^-75)", 1, 0x3fb3, true);
      band("[2^-75, 2^-18)", 0x3fb4, 0x3fec, true);
      band("[2^-18, 2^-12)", 0x3fed, 0x3ff2, true);
      band("[2^-12, 2^-7)", 0x3ff3, 0x3ff7, true);
      band("[2^-7, 0.5)", 0x3ff8, 0x3ffd, true);
      uni("[0.4, 0.5)", 0.4L, 0.5L);
      log = true;
      uni("[0.5, 32)", 0.5L, 32);
      uni("-[0.5, 2)", -2, -0.5L);
      uni("[0.5, 0.6)", 0.5L, 0.6L);
      uni("[31, 32)", 31, 32);
      band("[32, 2^11)", 0x4004, 0x4009, true);
      band("[2^11, 2^18)", 0x400a, 0x4010, false);
      band("[2^18, 2^38)", 0x4011, 0x4024, false);
      band("[2^38, 2^16384)", 0x4025, 0x7ffe, true);
      band("every exponent", 1, 0x7ffe, false);
      break;
    case Fn::Acosh:
      uni("[1, 1 + 2^-9)", 1, 1 + 0x1p-9L);
      uni("1 + (0, 2^-40)", 1 + 0x1p-63L, 1 + 0x1p-40L);
      uni("[1 + 2^-9, 1.25)", 1 + 0x1p-9L, 1.25L);
      uni("[1 + 2^-9, 1 + 2^-8)", 1 + 0x1p-9L, 1 + 0x1p-8L);
      uni("[1.2, 1.25)", 1.2L, 1.25L);
      uni("[1.25, 1.3)", 1.25L, 1.3L);
      uni("[1.25, 32)", 1.25L, 32);
      band("[32, 2^11)", 0x4004, 0x4009, false);
      band("[2^11, 2^18)", 0x400a, 0x4010, false);
      band("[2^18, 2^34)", 0x4011, 0x4020, false);
      band("[2^34, 2^16384)", 0x4021, 0x7ffe, false);
      break;
    case Fn::Atanh:
      band("[2^-16382, 2^-75)", 1, 0x3fb3, true);
      band("[2^-75, 2^-18)", 0x3fb4, 0x3fec, true);
      band("[2^-18, 2^-12)", 0x3fed, 0x3ff2, true);
      band("[2^-12, 2^-7)", 0x3ff3, 0x3ff7, true);
      band("[2^-7, 0.25)", 0x3ff8, 0x3ffc, true);
      uni("[0.2, 0.25)", 0.2L, 0.25L);
      uni("[0.25, 1)", 0.25L, 1);
      uni("-[0.25, 1)", -1, -0.25L);
      uni("[0.25, 0.3)", 0.25L, 0.3L);
      r.push_back({"1 - (0, 2^-20)", [](A& a) { return 1 - a.uniform(0x1p-64L, 0x1p-20L); }, false});
      r.push_back({"1 - (0, 2^-50)", [](A& a) { return 1 - a.uniform(0x1p-64L, 0x1p-50L); }, false});
      break;
  }
  return r;
}

struct Worst {
  double ulps = 0;
  Float80 x = 0;
};

Worst measure(Fn f, const Range& range, int samples, std::uint64_t seed) {
  Mpfr oracle;
  Args80 args(seed);
  Worst w;
  for (int i = 0; i < samples; ++i) {
    const Float80 x = range.draw(args);
    Float80 y;
    {
      X87Mode mode;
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

// Worst errors at rounding to nearest, measured over 300000 samples of each range (seed 7, set
// QELFX_INVHYP80_SAMPLES=300000): AcoshCore_80f 0.5005, AtanhCore_80f 0.5003, AsinhCore_80f
// 0.5021 below |x| = 0.5 and 1.4452 from 0.5 on; this test draws 20000 a range (seed 1).
// From 0.5 on asinh hands LnTableStep_80f its table with the small part a_j where the step
// adds the exact head: E ln2_hi + a_j is rounded, and the 21-bit b_j joins the low sum, whose
// rounding is then that of a number near b_j (with LogHiLoTable_80f the same path measures
// 0.5011).
double nearest_bound(Fn f, bool asinh_log = false) {
  return f == Fn::Asinh && asinh_log ? 1.5 : 0.502;
}

class InvHyp80Accuracy : public ::testing::TestWithParam<Fn> {};

TEST_P(InvHyp80Accuracy, NearlyCorrectlyRoundedAtNearest) {
  const Fn f = GetParam();
  const char* env = std::getenv("QELFX_INVHYP80_SAMPLES");
  const int samples = env ? std::atoi(env) : 20000;
  const std::uint64_t seed = env ? 7 : 1;
  double worst = 0;
  for (const Range& r : ranges(f)) {
    const Worst w = measure(f, r, samples, seed);
    std::printf("  %s %-24s worst %.4f ulp at %s (%.21Lg)\n", fn_name(f), r.name, w.ulps,
                hex80(w.x).c_str(), w.x);
    EXPECT_LE(w.ulps, nearest_bound(f, r.asinh_log)) << r.name << " at " << hex80(w.x);
    worst = std::max(worst, w.ulps);
  }
  std::printf("  %s worst at nearest: %.4f ulp\n", fn_name(f), worst);
}

INSTANTIATE_TEST_SUITE_P(Routines, InvHyp80Accuracy,
                         ::testing::Values(Fn::Asinh, Fn::Acosh, Fn::Atanh),
                         [](const auto& info) { return std::string(fn_name(info.param)); });

// The values the definitions name: the exact pairs y = 2 (asinh 0.75, acosh 1.25) and y = 3
// (atanh 0.5), the mantissa path at 2^38, the least value above 1, and the path boundaries on
// both sides, each within the routine's bound of the exact value.
TEST(InvHyp80Named, ValuesAndPathBoundaries) {
  Mpfr oracle;
  X87Mode mode;
  struct Case { Fn f; Float80 x; };
  const Case named[] = {{Fn::Asinh, 0.75L}, {Fn::Asinh, 0x1p38L}, {Fn::Acosh, 1.25L},
                        {Fn::Acosh, 1 + 0x1p-63L}, {Fn::Atanh, 0.5L}};
  // asinh 0.75 = acosh 1.25 = ln 2, asinh 2^38 = ln 2^39 + ln(1 + 2^-78) with the second term
  // below a tenth of an ulp, atanh 0.5 = ln 3 / 2, acosh(1 + 2^-63) about 2^-31.
  for (const Case& c : named) {
    const double u = oracle.ulps(call(c.f, c.x), c.f, c.x);
    EXPECT_LE(u, nearest_bound(c.f, true)) << fn_name(c.f) << " of " << hex80(c.x);
  }
  mpfr_set_ui(oracle.target(), 2, MPFR_RNDN);
  mpfr_log(oracle.target(), oracle.target(), MPFR_RNDN);
  EXPECT_LE(oracle.distance(qx::AsinhCore_80f(0.75L)), 0.5) << "asinh 0.75 against ln 2";
  EXPECT_LE(oracle.distance(qx::AcoshCore_80f(1.25L)), 0.5) << "acosh 1.25 against ln 2";
  mpfr_mul_ui(oracle.target(), oracle.target(), 39, MPFR_RNDN);
  EXPECT_LE(oracle.distance(qx::AsinhCore_80f(0x1p38L)), 0.5) << "asinh 2^38 against 39 ln 2";
  EXPECT_LT(std::fabs(static_cast<double>(qx::AcoshCore_80f(1 + 0x1p-63L)) * 0x1p31 - 1), 1e-9);

  const Float80 bounds[][2] = {
      // asinh, by |x|: 0.5, 32, 2^11, 2^18, 2^38, 2^-7, 2^-12, 2^-18, 2^-75
      {0.5L, 1}, {32, 1}, {0x1p11L, 1}, {0x1p18L, 1}, {0x1p38L, 1},
      {0x1p-7L, 1}, {0x1p-12L, 1}, {0x1p-18L, 1}, {0x1p-75L, 1},
      // acosh: 1 + 2^-9, 1.25, 32, 2^11, 2^18, 2^34
      {1 + 0x1p-9L, 2}, {1.25L, 2}, {32, 2}, {0x1p11L, 2}, {0x1p18L, 2}, {0x1p34L, 2},
      // atanh: 0.25, 2^-7, 2^-12, 2^-18, 2^-75, and 1 - ulp
      {0.25L, 3}, {0x1p-7L, 3}, {0x1p-12L, 3}, {0x1p-18L, 3}, {0x1p-75L, 3},
  };
  for (const auto& b : bounds) {
    const Fn f = b[1] == 1 ? Fn::Asinh : b[1] == 2 ? Fn::Acosh : Fn::Atanh;
    for (Float80 x : {b[0], next_down80(b[0]), -b[0], -next_down80(b[0])}) {
      if (f == Fn::Acosh && x < 1) continue;
      const double u = oracle.ulps(call(f, x), f, x);
      EXPECT_LE(u, nearest_bound(f, std::fabs(x) >= 0.5L)) << fn_name(f) << " of " << hex80(x);
    }
  }
  for (Float80 x : {next_down80(1.0L), -next_down80(1.0L), qx::make80(0x7ffe, ~0ull)}) {
    const Fn f = x < 1 ? Fn::Atanh : Fn::Asinh;
    EXPECT_LE(oracle.ulps(call(f, x), f, x), nearest_bound(f, true)) << fn_name(f) << " of " << hex80(x);
  }
  EXPECT_LE(oracle.ulps(qx::AcoshCore_80f(qx::make80(0x7ffe, ~0ull)), Fn::Acosh,
                        qx::make80(0x7ffe, ~0ull)), nearest_bound(Fn::Acosh));
}

// AsinhLogTable_80f rebuilt from its rule: b_j = -ln R[j] truncated to 21 significant bits,
// a_j = the rest rounded to nearest, a_j first; the two rows the definition prints; the sum
// within 2.6e-23 of the logarithm table's pair.
TEST(InvHyp80Table, AsinhLogTableFromItsRule) {
  mpfr_t v, t, b21;
  mpfr_inits2(300, v, t, static_cast<mpfr_ptr>(nullptr));
  mpfr_init2(b21, 21);
  for (int j = 0; j < 256; ++j) {
    mpfr_set_flt(v, qx::LogRcpTable_80f[j], MPFR_RNDN);
    mpfr_log(v, v, MPFR_RNDN);
    mpfr_neg(v, v, MPFR_RNDN);
    mpfr_set(b21, v, MPFR_RNDZ);
    const double b = mpfr_get_d(b21, MPFR_RNDN);
    mpfr_sub_d(t, v, b, MPFR_RNDN);
    const double a = mpfr_get_d(t, MPFR_RNDN);
    ASSERT_EQ(qx::AsinhLogTable_80f[j][0], a) << j;
    ASSERT_EQ(qx::AsinhLogTable_80f[j][1], b) << j;
    EXPECT_GT(a, 0) << j;
    mpfr_set_d(t, a, MPFR_RNDN);
    mpfr_add_d(t, t, b, MPFR_RNDN);
    mpfr_sub_d(t, t, qx::LogHiLoTable_80f[j][0], MPFR_RNDN);
    mpfr_sub_d(t, t, qx::LogHiLoTable_80f[j][1], MPFR_RNDN);
    EXPECT_LE(std::fabs(mpfr_get_d(t, MPFR_RNDN)), 2.6e-23) << j;
  }
  EXPECT_EQ(qx::AsinhLogTable_80f[0][0], 6.245253888266704e-10);
  EXPECT_EQ(qx::AsinhLogTable_80f[0][1], 0.0019550342112779617);
  EXPECT_EQ(qx::AsinhLogTable_80f[255][0], 4.7462229024114625e-07);
  EXPECT_EQ(qx::AsinhLogTable_80f[255][1], 0.6921706199645996);
  mpfr_clears(v, t, static_cast<mpfr_ptr>(nullptr));
  mpfr_clear(b21);
}

#endif  // QX_HAVE_MPFR

}  // namespace
