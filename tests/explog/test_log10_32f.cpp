// Log10 on 32f: the exact results the kernels are built to give.
#include <gtest/gtest.h>

#include <limits>

#include "explog/log32_test_support.h"

namespace {

using namespace qxtest::log32;

constexpr float kNone = std::numeric_limits<float>::quiet_NaN();

// Bit-exact where the result cannot hang on the reciprocal estimate; within one ulp of the
// listed value where it can (24 bits only: 1e5 and 0.01 lie that close to a choice of c).
void expect_listed(const Listed& c) {
  for (int l = 0; l < 3; ++l) {
    if (std::isnan(c.y[l])) continue;
    if (l == A24 && log10_full_depends_on_estimate(c.x)) {
      float y;
      ASSERT_EQ(kLog10.kernel[l](&c.x, &y, 1), StatusOk);
      EXPECT_LE(ulps_from(y, c.y[l]), 1.0) << describe(kLog10, l, c.x) << " gave " << y;
      continue;
    }
    expect_everywhere(kLog10.kernel[l], describe(kLog10, l, c.x), bits(c.x), bits(c.y[l]), 0);
  }
}

TEST(Log10_32f, ListedValues) {
  const Listed cases[] = {
      {1.0f, {0.0f, 0.0f, 0.0f}},
      {0.99999994f, {-2.5885969e-08f, -2.5885969e-08f, -2.5886347e-08f}},
      {1.0000001f, {5.1771934e-08f, 5.1771934e-08f, 5.177269e-08f}},
      {0.999f, {-0.0004345062f, -0.0004345062f, kNone}},
      {1.001f, {0.00043409775f, 0.00043409775f, kNone}},
      {2.0f, {0.30103f, 0.30103f, 0.30103f}},
      {0.5f, {-0.30103f, -0.30103f, -0.30103f}},
      {3.0f, {0.47712126f, 0.47712126f, 0.477117f}},
      {3.4028235e+38f, {38.53184f, 38.53184f, 38.53184f}},
      {1.1754944e-38f, {-37.92978f, -37.92978f, -37.929783f}},
      // powers of ten: exact at 21 and 24 bits
      {10.0f, {1.0f, 1.0f, 0.9999947f}},
      {100.0f, {2.0f, 2.0f, 1.9999993f}},
      {1e3f, {3.0f, 3.0f, kNone}},
      {1e4f, {4.0f, 4.0f, kNone}},
      {1e5f, {5.0f, 5.0f, kNone}},
      {1e6f, {6.0f, 6.0f, kNone}},
      {1e7f, {7.0f, 7.0f, kNone}},
      {1e8f, {8.0f, 8.0f, kNone}},
      {1e9f, {9.0f, 9.0f, kNone}},
      {1e10f, {10.0f, 10.0f, kNone}},
      {1e20f, {20.0f, 20.0f, kNone}},
      {1e30f, {30.0f, 30.0f, kNone}},
      {1e38f, {38.0f, 38.0f, 38.000004f}},
      {0.1f, {-1.0f, -1.0f, -0.9999992f}},
      {0.01f, {-2.0f, -2.0f, kNone}},
      {0.001f, {-3.0f, -3.0f, kNone}},
      {1e-10f, {-10.0f, -10.0f, kNone}},
      {1e-37f, {-37.0f, -37.0f, -37.0f}},
      // positive subnormals: the scalar routine, no report
      {1e-45f, {-44.85347f, -44.85347f, -44.85347f}},
      {5.877472e-39f, {-38.23081f, -38.23081f, -38.23081f}},    // 0x00400000
      {1.1754942e-38f, {-37.92978f, -37.92978f, -37.92978f}},   // 0x007fffff, row 64
      {7.34684e-40f, {-39.1339f, -39.1339f, -39.1339f}},        // 2^-130, row 0
  };
  for (const Listed& c : cases) expect_listed(c);
}

}  // namespace
