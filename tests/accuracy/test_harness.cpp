// The harness judged on kernels whose errors are known: a correctly rounded reference passes,
// the same reference made one ulp worse fails, wrong special values are counted as mismatches,
// and a relative bound catches a result that is too coarse.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <stdexcept>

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

// The rows of the other argument forms (two destinations, a real-to-complex result, a constant,
// two sources), run against the C library's functions, which stay within the full-accuracy
// bound: the harness lays out their arrays and components as the kernels will see them.
const Row& row_named(const std::string& name) {
  for (const Row& r : table())
    if (r.function == name) return r;
  throw std::runtime_error("no row " + name);
}

TEST(AccuracyHarness, EveryArgumentFormRunsAgainstAReference) {
  Options o = small();
  o.scale = 0.02;
  const Target sincos{"qelsSinCos_64f_A53", qx::Form::Dual_64f,
                      [](const void* s, const void*, void* d1, void* d2, int n, double) {
                        for (int i = 0; i < n; ++i) {
                          const double x = static_cast<const double*>(s)[i];
                          static_cast<double*>(d1)[i] = std::sin(x);
                          static_cast<double*>(d2)[i] = std::cos(x);
                        }
                        return Status{0};
                      }};
  const Target cis{"qelsCIS_32fc_A24", qx::Form::RealToCplx_32fc,
                   [](const void* s, const void*, void* d1, void*, int n, double) {
                     for (int i = 0; i < n; ++i) {
                       const double x = static_cast<const float*>(s)[i];
                       static_cast<float*>(d1)[2 * i] = static_cast<float>(std::cos(x));
                       static_cast<float*>(d1)[2 * i + 1] = static_cast<float>(std::sin(x));
                     }
                     return Status{0};
                   }};
  const Target powx{"qelsPowx_64f_A53", qx::Form::Const_64f,
                    [](const void* s, const void*, void* d1, void*, int n, double c) {
                      for (int i = 0; i < n; ++i)
                        static_cast<double*>(d1)[i] = std::pow(static_cast<const double*>(s)[i], c);
                      return Status{0};
                    }};
  const Target atan2{"qelsAtan2_32f_A24", qx::Form::Binary_32f,
                     [](const void* a, const void* b, void* d1, void*, int n, double) {
                       for (int i = 0; i < n; ++i)
                         static_cast<float*>(d1)[i] = static_cast<float>(std::atan2(
                             static_cast<double>(static_cast<const float*>(a)[i]),
                             static_cast<double>(static_cast<const float*>(b)[i])));
                       return Status{0};
                     }};
  for (const Target* t : {&sincos, &cis, &powx, &atan2}) {
    const Row& row = row_named(t->name);
    const Result r = run_row(row, *t, o);
    EXPECT_TRUE(r.passed(0)) << format_result(r, 0);
    EXPECT_GT(r.worst, 0.25) << t->name;  // the comparison sees the results at all
    EXPECT_GT(r.samples, 1000) << t->name;
  }
}

}  // namespace
}  // namespace qxacc
