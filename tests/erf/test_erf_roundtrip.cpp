// Round trips with the inverse functions: erf and erfc of the inverse values printed for the
// inverse error functions give back their arguments, within the rounding of the inverse value
// (at most a few tenths of an ulp where erf's slope is near 1) and the kernel's own error.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdlib>

#include "qelfx.h"

namespace {

std::int64_t ulps_apart(float a, float b) {
  return static_cast<std::int64_t>(std::bit_cast<std::int32_t>(a)) - std::bit_cast<std::int32_t>(b);
}
std::int64_t ulps_apart(double a, double b) {
  return std::bit_cast<std::int64_t>(a) - std::bit_cast<std::int64_t>(b);
}

TEST(ErfRoundTrip, InverseValuesGiveBackTheirArguments) {
  // (the inverse's argument, its result): ErfInv(1 - 2^-24) = 3.8325069, ErfInv(0.25) =
  // ErfcInv(0.75) = 0.225312054, ErfInv(0.5) = 0.47693627620446988 (double)
  const float x1 = std::bit_cast<float>(0x407547cbu), x2 = std::bit_cast<float>(0x3e66b834u);
  using Fn32 = Status (*)(const float*, float*, int);
  for (Fn32 erf : {Fn32(qelsErf_32f_A24), Fn32(qelsErf_32f_A21)}) {
    float y = 0;
    ASSERT_EQ(erf(&x1, &y, 1), StatusOk);
    EXPECT_LE(std::abs(ulps_apart(y, 1.0f - 0x1p-24f)), 1);
    ASSERT_EQ(erf(&x2, &y, 1), StatusOk);
    EXPECT_LE(std::abs(ulps_apart(y, 0.25f)), 2);
  }
  for (Fn32 erfc : {Fn32(qelsErfc_32f_A24), Fn32(qelsErfc_32f_A21)}) {
    float y = 0;
    ASSERT_EQ(erfc(&x2, &y, 1), StatusOk);
    EXPECT_LE(std::abs(ulps_apart(y, 0.75f)), 2);
  }
  const double x3 = 0.47693627620446988;
  using Fn64 = Status (*)(const double*, double*, int);
  for (Fn64 erf : {Fn64(qelsErf_64f_A53), Fn64(qelsErf_64f_A50)}) {
    double y = 0;
    ASSERT_EQ(erf(&x3, &y, 1), StatusOk);
    EXPECT_LE(std::abs(ulps_apart(y, 0.5)), 2);
  }
  for (Fn64 erfc : {Fn64(qelsErfc_64f_A53), Fn64(qelsErfc_64f_A50)}) {
    double y = 0;
    ASSERT_EQ(erfc(&x3, &y, 1), StatusOk);
    EXPECT_LE(std::abs(ulps_apart(y, 0.5)), 2);
  }
}

}  // namespace
