// The harness judged on kernels whose errors are known: a correctly rounded reference passes,
// the same reference made one ulp worse fails, wrong special values are counted as mismatches,
// and a relative bound catches a result that is too coarse.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "accuracy/harness.h"

namespace qxacc {
namespace {

// e^x rounded correctly to float by MPFR, with an optional change of the result.
template <class Change>
Target exp32_target(Change change) {
  return {"qelsExp_32f_A24", qx::Form::Unary_32f,
          [change](const void* s, const void*, void* d, void*, int n, double) {
            const float* x = static_cast<const float*>(s);
            float* y = static_cast<float*>(d);
            mpfr_t e;
            mpfr_init2(e, 64);
            for (int i = 0; i < n; ++i) {
              mpfr_set_flt(e, x[i], MPFR_RNDN);
              mpfr_exp(e, e, MPFR_RNDN);
              y[i] = change(mpfr_get_flt(e, MPFR_RNDN), x[i]);
            }
            mpfr_clear(e);
            return Status{0};
          }};
}

Row exp_row(Bound b) {
  return {"qelsExp_32f_A24", b, {D(Linear(-10, 10), 20000), D(Bits(-104, 89), 20000)}, {88.7228317}};
}

Options small() {
  Options o;
  o.threads = 2;
  return o;
}

TEST(AccuracyHarness, CorrectlyRoundedReferencePasses) {
  const Result r = run_row(exp_row(Ulps(0.5)), exp32_target([](float y, float) { return y; }), small());
  EXPECT_TRUE(r.passed(0)) << format_result(r, 0);
  EXPECT_GT(r.worst, 0.4);  // a correctly rounded function comes close to half an ulp
  EXPECT_LE(r.worst, 0.5);
  EXPECT_GT(r.samples, 40000);
}

TEST(AccuracyHarness, OneUlpWorseFailsAFullAccuracyBound) {
  // Every finite nonzero result moved one ulp away from zero: errors of 1 to 1.5 ulps, and up to
  // 2.5 where the correct rounding is a power of two above an exact value of the binade below.
  const auto worse = [](float y, float) {
    return (std::isfinite(y) && y != 0 && y < 3.4e38f) ? std::nextafter(y, INFINITY) : y;
  };
  const Result r = run_row(exp_row(Ulps(1)), exp32_target(worse), small());
  EXPECT_FALSE(r.passed(0)) << format_result(r, 0);
  EXPECT_GT(r.worst, 1.0);
  EXPECT_LE(r.worst, 2.5);
  EXPECT_EQ(r.mismatches(), 0);
}

TEST(AccuracyHarness, SpecialValueMismatchesAreCountedApart) {
  // NaN inputs give 0, -inf gives -0 instead of +0: mismatches, not ulp errors.
  const auto wrong = [](float y, float x) {
    if (std::isnan(x)) return 0.0f;
    if (x == -INFINITY) return -0.0f;
    return y;
  };
  const Result r = run_row(exp_row(Ulps(1)), exp32_target(wrong), small());
  EXPECT_FALSE(r.passed(0)) << format_result(r, 0);
  EXPECT_GT(r.nan_mismatches, 0);
  EXPECT_GT(r.zero_mismatches, 0);
  EXPECT_LE(r.worst, 0.5);
}

TEST(AccuracyHarness, RelativeBoundCatchesACoarseResult) {
  // Results with 10 significant bits: a relative error up to 2^-10, above the half level's 2^-11.
  const auto coarse = [](float y, float) {
    if (!std::isfinite(y) || y == 0) return y;
    int e;
    const float m = std::frexp(y, &e);
    return std::ldexp(std::trunc(m * 1024.0f) / 1024.0f, e);
  };
  const Result r = run_row(exp_row(Relative(0x1p-11)), exp32_target(coarse), small());
  EXPECT_FALSE(r.passed(0)) << format_result(r, 0);
  EXPECT_GT(r.worst, 0x1p-11);
}

}  // namespace
}  // namespace qxacc
