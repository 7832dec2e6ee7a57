// Log1p on 32f: the exact results the kernels are built to give, tiny arguments returned
// unchanged, and the large arguments recomputed by the scalar routine.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "explog/log32_test_support.h"

namespace {

using namespace qxtest::log32;

constexpr float kNone = std::numeric_limits<float>::quiet_NaN();

// Bit-exact where the result cannot hang on the reciprocal estimate; within one ulp of the
// listed value where it can (24 bits only).
void expect_listed(const Listed& c) {
  for (int l = 0; l < 3; ++l) {
    if (std::isnan(c.y[l])) continue;
    if (l == A24 && log1p_full_depends_on_estimate(c.x)) {
      float y;
      ASSERT_EQ(kLog1p.kernel[l](&c.x, &y, 1), StatusOk);
      EXPECT_LE(ulps_from(y, c.y[l]), 1.0) << describe(kLog1p, l, c.x) << " gave " << y;
      continue;
    }
    expect_everywhere(kLog1p.kernel[l], describe(kLog1p, l, c.x), bits(c.x), bits(c.y[l]), 0);
  }
}

TEST(Log1p32f, ListedValues) {
  const Listed cases[] = {
      {1.0f, {0.6931472f, 0.6931472f, 0.6931472f}},
      {-0.5f, {-0.6931472f, -0.6931472f, -0.6931472f}},
      {3.0f, {1.3862944f, 1.3862944f, 1.3862944f}},
      {-0.75f, {-1.3862944f, -1.3862944f, -1.3862944f}},
      // the float above -1: on the vector step at every level, -24 ln 2, no report
      {-0.99999994f, {-16.635532f, -16.635532f, -16.635532f}},
      // the levels differ
      {0.5f, {0.40546513f, 0.4054651f, 0.4054364f}},
      {-0.1f, {-0.10536052f, -0.105360515f, -0.105361834f}},
      {10.0f, {2.3978953f, 2.3978953f, 2.397896f}},
      {0.99999994f, {0.6931472f, 0.6931471f, 0.6931472f}},
      // the small bound of the 24-bit level, 2^-12
      {0.00024414062f, {0.00024411082f, 0.00024411082f, 0.00024411082f}},
      {-0.00024414062f, {-0.00024417043f, -0.00024417043f, -0.00024417043f}},
      // 2^118 stays on the 24-bit vector step, the next float is recomputed (code 0)
      {3.32307e+35f, {81.79137f, 81.79137f, 81.79137f}},
      {3.3230704e+35f, {81.79137f, 81.79137f, 81.79137f}},
      // 2^127 and above are recomputed at every level
      {1.7014117e+38f, {88.02969f, 88.02969f, 88.02969f}},
      {1.7014118e+38f, {88.02969f, 88.02969f, 88.02969f}},
      {3.4028235e+38f, {88.72284f, 88.72284f, 88.72284f}},
      // the scalar routine's own values (at 24 bits every x above 2^118 reaches it)
      {8.507059e+37f, {kNone, 87.33655f, kNone}},   // 2^126, row 0
      {1.2760589e+38f, {kNone, 87.74201f, kNone}},  // 1.5 * 2^126, row 32
  };
  for (const Listed& c : cases) expect_listed(c);
}

// |x| <= 2^-25 comes back as x itself at every level: signed zeros, subnormals, and the
// normal numbers up to 2^-25.
TEST(Log1p32f, TinyArgumentsComeBackUnchanged) {
  std::vector<float> x;
  for (std::uint32_t b = 0; b <= 0x33000000u; b += 997) {
    x.push_back(from_bits(b));
    x.push_back(from_bits(b | 0x80000000u));
  }
  for (float v : {1e-30f, -1e-30f, 1e-45f, -1e-45f, 0x1p-25f, -0x1p-25f, 0x1p-126f, -0x1p-126f})
    x.push_back(v);
  std::vector<float> y(x.size());
  for (int l = 0; l < 3; ++l) {
    ASSERT_EQ(kLog1p.kernel[l](x.data(), y.data(), static_cast<int>(x.size())), StatusOk);
    for (std::size_t i = 0; i < x.size(); ++i)
      ASSERT_EQ(bits(y[i]), bits(x[i])) << describe(kLog1p, l, x[i]) << " gave " << y[i];
  }
}

}  // namespace
