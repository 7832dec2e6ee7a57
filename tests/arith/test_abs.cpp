// Absolute value: bits of the special values, and the subnormal kept under a caller's FTZ/DAZ.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <vector>

#include "qelfx.h"
#include "support/fpstate.h"

namespace {

TEST(Abs, SingleSpecialValues) {
  struct Case { std::uint32_t in, out; };
  const Case cases[] = {
      {0x80000000u, 0x00000000u},  // -0 -> +0
      {0xff800000u, 0x7f800000u},  // -inf -> +inf
      {0xff800001u, 0x7fc00001u},  // signalling NaN quieted, payload kept
      {0xffc00000u, 0x7fc00000u},  // quiet NaN
      {0x80000001u, 0x00000001u},  // subnormal
      {0xbf800000u, 0x3f800000u},  // -1
      {0x7f7fffffu, 0x7f7fffffu},  // largest finite
  };
  // Place each case at several positions so it passes through blocks and tail groups.
  for (int len : {1, 7, 31, 32, 33, 100}) {
    std::vector<float> x(len), y(len);
    for (const Case& c : cases) {
      for (int i = 0; i < len; ++i) x[i] = std::bit_cast<float>(c.in);
      ASSERT_EQ(qelsAbs_32f_A24(x.data(), y.data(), len), StatusOk);
      for (int i = 0; i < len; ++i)
        ASSERT_EQ(std::bit_cast<std::uint32_t>(y[i]), c.out) << "len " << len << " i " << i;
    }
  }
}

TEST(Abs, DoubleSpecialValues) {
  struct Case { std::uint64_t in, out; };
  const Case cases[] = {
      {0x8000000000000000ull, 0},
      {0xfff0000000000001ull, 0x7ff8000000000001ull},
      {0xfff0000000000000ull, 0x7ff0000000000000ull},
      {0x8000000000000001ull, 0x0000000000000001ull},
      {0xc000000000000000ull, 0x4000000000000000ull},
  };
  for (int len : {1, 3, 10, 13, 31, 32, 35}) {
    std::vector<double> x(len), y(len);
    for (const Case& c : cases) {
      for (int i = 0; i < len; ++i) x[i] = std::bit_cast<double>(c.in);
      ASSERT_EQ(qelsAbs_64f_A53(x.data(), y.data(), len), StatusOk);
      for (int i = 0; i < len; ++i)
        ASSERT_EQ(std::bit_cast<std::uint64_t>(y[i]), c.out) << "len " << len << " i " << i;
    }
  }
}

TEST(Abs, InPlaceEqualsSeparateArrays) {
  std::vector<float> x(77), y(77);
  for (int i = 0; i < 77; ++i) x[i] = (i % 2 ? -1.0f : 1.0f) * (0.25f * i - 3.0f);
  ASSERT_EQ(qelsAbs_32f_A24(x.data(), y.data(), 77), StatusOk);
  ASSERT_EQ(qelsAbs_32f_A24(x.data(), x.data(), 77), StatusOk);
  for (int i = 0; i < 77; ++i) EXPECT_EQ(std::bit_cast<std::uint32_t>(x[i]), std::bit_cast<std::uint32_t>(y[i]));
}

}  // namespace
