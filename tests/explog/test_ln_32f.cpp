// Ln on 32f: the exact results the kernels are built to give, and the reduction's seams.
#include <gtest/gtest.h>

#include "common/ln_vec_core_32f.h"
#include "explog/log32_test_support.h"

namespace {

using namespace qxtest::log32;

TEST(Ln32f, ListedValues) {
  const Listed cases[] = {
      {1.0f, {0.0f, 0.0f, 0.0f}},
      {2.0f, {0.6931472f, 0.6931472f, 0.6931472f}},
      {0.5f, {-0.6931472f, -0.6931472f, -0.6931472f}},
      {3.4028235e+38f, {88.72284f, 88.72284f, 88.72284f}},
      {1.1754944e-38f, {-87.33655f, -87.33655f, -87.33655f}},
      {1.0000001f, {1.1920928e-07f, 1.1920928e-07f, 1.1920928e-07f}},
      {0.99999994f, {-5.9604645e-08f, -5.9604645e-08f, -5.9604645e-08f}},
      // the levels differ; at 24 bits ln(2.7182817) = 0.99999996... comes out as 1, not
      // correctly rounded
      {2.7182817f, {0.99999994f, 1.0f, 1.0000131f}},
      {10.0f, {2.3025851f, 2.3025851f, 2.3025632f}},
      // subnormals: recomputed in double, no report
      {1e-45f, {-103.27893f, -103.27893f, -103.27893f}},
      {1.1754942e-38f, {-87.33655f, -87.33655f, -87.33655f}},
      {5.877472e-39f, {-88.02969f, -88.02969f, -88.02969f}},
  };
  for (const Listed& c : cases)
    for (int l = 0; l < 3; ++l)
      if (!std::isnan(c.y[l]))
        expect_everywhere(kLn.kernel[l], describe(kLn, l, c.x), bits(c.x), bits(c.y[l]), 0);
}

// x = 2^k m with m in [2/3, 4/3): the seams of the reduction.
TEST(Ln32f, ReductionSeams) {
  struct Case {
    float x, k, m;  // x = 2^k m; r = m - 1 is exact
  };
  const Case cases[] = {
      {0.6666667f, 0.0f, 0.6666667f},   // bits(2/3): k = 0, m = x
      {0.6666666f, -1.0f, 1.3333333f},  // just below: k = -1
      {1.3333333f, 0.0f, 1.3333333f},   // the float below 4/3: k = 0
      {1.3333334f, 1.0f, 0.6666667f},   // just above: k = 1
      {1.0f, 0.0f, 1.0f},
      {3.4028235e+38f, 128.0f, 0.99999994f},
      {1.1754944e-38f, -126.0f, 1.0f},
  };
  for (const Case& c : cases) {
    alignas(32) float k[8], r[8];
    const qx::LnReduced_32f red = qx::LnReduce_32f(qx::f32x8(c.x));
    qx::store(k, red.k);
    qx::store(r, red.r);
    for (int j = 0; j < 8; ++j) {
      EXPECT_EQ(k[j], c.k) << c.x;
      EXPECT_EQ(bits(r[j]), bits(c.m - 1.0f)) << c.x << " gave r = " << r[j];
    }
  }
}

}  // namespace
