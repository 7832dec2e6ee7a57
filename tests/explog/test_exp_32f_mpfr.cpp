// The single-precision exponentials against MPFR (Linux only): the expm1 tables regenerated
// from their definitions, and the error of every kernel on a strided sample of all float inputs
// plus dense runs where the errors peak. The whole input set is covered by the exhaustive
// program (tests/explog/exhaustive_exp_32f.cpp), which measured the bounds used here.
#if __has_include(<mpfr.h>) && !defined(_WIN32)

#include <gtest/gtest.h>
#include <mpfr.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "explog/exp32_mpfr.h"
#include "explog/exp32_test_util.h"
#include "explog/expm1_tables_32f.h"

namespace {

using namespace qxtest;

TEST(Exp32fMpfr, Expm1TablesRegenerate) {
  mpfr_t v, t;
  mpfr_inits2(200, v, t, static_cast<mpfr_ptr>(nullptr));
  for (int j = 0; j < 64; ++j) {
    // v = 2^(j/64); hi = round(2048 (v - 1)) 2^12; lo = RN(v - 1 - hi / 2^23).
    mpfr_set_ui(v, j, MPFR_RNDN);
    mpfr_div_2ui(v, v, 6, MPFR_RNDN);
    mpfr_ui_pow(v, 2, v, MPFR_RNDN);
    mpfr_sub_ui(t, v, 1, MPFR_RNDN);
    mpfr_mul_2ui(t, t, 11, MPFR_RNDN);
    mpfr_round(t, t);
    const std::uint32_t hi = static_cast<std::uint32_t>(mpfr_get_ui(t, MPFR_RNDN)) << 12;
    mpfr_div_2ui(t, t, 11, MPFR_RNDN);
    mpfr_add_ui(t, t, 1, MPFR_RNDN);
    mpfr_sub(t, v, t, MPFR_RNDN);
    const float lo = mpfr_get_flt(t, MPFR_RNDN);
    EXPECT_EQ(qx::Expm1Table_32f[j].hiBits, hi) << "row " << j;
    EXPECT_EQ(bits(qx::Expm1Table_32f[j].lo), bits(lo)) << "row " << j;
  }
  for (int j = 0; j < 32; ++j) {
    mpfr_set_ui(v, j, MPFR_RNDN);
    mpfr_div_2ui(v, v, 5, MPFR_RNDN);
    mpfr_ui_pow(v, 2, v, MPFR_RNDN);
    EXPECT_EQ(qx::Expm1FracTable_32f[j], bits(mpfr_get_flt(v, MPFR_RNDN)) & 0x007fffffu)
        << "entry " << j;
  }
  mpfr_clears(v, t, static_cast<mpfr_ptr>(nullptr));
}

struct AccuracyRow {
  const char* name;
  Kernel32f kernel;
  ExpFn fn;
  double bound;  // ulps, a little above the exhaustive maximum
};

// Largest errors over all 2^32 inputs, from the exhaustive program: Exp A21 2.6374 ulp at
// -16.9820309, Exp A11 1775.80 at 84.9105301, Expm1 A21 2.4959 at 88.0291519 (its special
// routine), Expm1 A24 0.5591 at 0.00731290644, Expm1 A11 283.70 at 0.0108304592.
const AccuracyRow kRows[] = {
    {"Exp_32f_A21", qelsExp_32f_A21, ExpFn::Exp, 2.7},
    {"Exp_32f_A11", qelsExp_32f_A11, ExpFn::Exp, 1800.0},
    {"Expm1_32f_A21", qelsExpm1_32f_A21, ExpFn::Expm1, 2.55},
    {"Expm1_32f_A24", qelsExpm1_32f_A24, ExpFn::Expm1, 0.6},
    {"Expm1_32f_A11", qelsExpm1_32f_A11, ExpFn::Expm1, 300.0},
};

// Every 65521st bit pattern, evenly spaced floats of a few windows (around 0 and 0.027 for
// expm1, the vector-path bounds, the underflow and overflow ends), and the inputs where the
// exhaustive run found the largest errors.
std::vector<float> sample_inputs() {
  std::vector<float> x;
  for (std::uint64_t b = 0; b < (std::uint64_t{1} << 32); b += 65521) {
    const std::uint32_t u = static_cast<std::uint32_t>(b);
    x.push_back(f32(u));
  }
  const std::pair<float, float> windows[] = {
      {0.02f, 0.03f}, {-0.03f, -0.02f}, {86.5f, 88.8f}, {-104.0f, -87.0f},
      {3.0f, 3.2f}, {-17.0f, -16.9f}, {84.8f, 85.0f}, {0.0070f, 0.0076f}, {0.0105f, 0.0111f}, {-1e-6f, 1e-6f}};
  for (auto [lo, hi] : windows) {
    // Up to 20000 evenly spaced bit patterns of [lo, hi] (through zero where it is crossed).
    const float a = lo, b = hi;
    const std::uint32_t n = 20000;
    for (std::uint32_t i = 0; i <= n; ++i) {
      const double t = a + (static_cast<double>(b) - a) * i / n;
      x.push_back(static_cast<float>(t));
    }
  }
  for (std::uint32_t worst : {0xc187db33u, 0x42a9d231u, 0x42b00eedu, 0x3befa11bu, 0x3c31723du})
    x.push_back(f32(worst));
  return x;
}

TEST(Exp32fMpfr, ErrorsWithinBounds) {
  const std::vector<float> x = sample_inputs();
  std::vector<float> y(x.size());
  ExpUlpMeter meter;
  for (const AccuracyRow& row : kRows) {
    row.kernel(x.data(), y.data(), static_cast<int>(x.size()));
    double worst = 0;
    float at = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
      const double e = meter.error(row.fn, x[i], y[i]);
      if (e > worst) worst = e, at = x[i];
    }
    EXPECT_LE(worst, row.bound) << row.name << " at x = " << at << " (0x" << std::hex
                                << bits(at) << ")";
    RecordProperty(row.name, std::to_string(worst));
  }
}

TEST(Exp32fMpfr, FullExpm1RoutineRoundsCorrectly) {
  // Every float the full kernel hands to its routine below the overflow limit (86.6434021 up
  // to 88.7228317): e^x from the double exponential, rounded once, is the correctly rounded
  // e^x - 1 there.
  std::vector<float> x;
  for (std::uint32_t b = 0x42ad496cu; b <= 0x42b17217u; ++b) x.push_back(f32(b));
  std::vector<float> y(x.size());
  ASSERT_EQ(qelsExpm1_32f_A24(x.data(), y.data(), static_cast<int>(x.size())), StatusOk);
  mpfr_t v;
  mpfr_init2(v, 128);
  for (std::size_t i = 0; i < x.size(); ++i) {
    mpfr_set_flt(v, x[i], MPFR_RNDN);
    mpfr_expm1(v, v, MPFR_RNDN);
    ASSERT_EQ(bits(y[i]), bits(mpfr_get_flt(v, MPFR_RNDN))) << "x = 0x" << std::hex << bits(x[i]);
  }
  mpfr_clear(v);
}

}  // namespace

#endif
