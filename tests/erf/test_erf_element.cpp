// The special-element routines of Erfc and CdfNorm called directly: the bound of each, its
// neighbours, the infinities (also those the kernels never pass) and the NaNs.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "erf/erf_element.h"

namespace {

struct Case32 {
  std::uint32_t in, out;
  int code;
};
struct Case64 {
  std::uint64_t in, out;
  int code;
};

TEST(ErfSpecial, ErfcAndCdfNormOfOneFloat) {
  // erfc(10.0541945) exceeds 2^-150 by a relative 1e-5: 2^-149; the bound is a double, so the
  // float comparison in the kernel and the double one here agree on every float
  const Case32 erfc[] = {
      {0x4120ddfbu, 0x00000001u, 0},  {0x4120ddfcu, 0u, 17},          {0x7149f2cau, 0u, 17},
      {0x7f7fffffu, 0u, 17},          {0x7f800000u, 0u, 0},           {0xff800000u, 0x40000000u, 0},
      {0x7fc00000u, 0x7fc00000u, 0},  {0x7f800001u, 0x7fc00001u, 0},  {0xffa00005u, 0xffe00005u, 0},
  };
  for (const Case32& c : erfc) {
    const float x = std::bit_cast<float>(c.in);
    float y = -1;
    EXPECT_EQ(qx::ErfcCore_32f(&x, &y), c.code) << std::hex << c.in;
    EXPECT_EQ(std::bit_cast<std::uint32_t>(y), c.out) << std::hex << c.in;
  }
  const Case32 cdf[] = {
      {0xc162b914u, 0x00000001u, 0},  {0xc162b915u, 0u, 17},          {0xf149f2cau, 0u, 17},
      {0xff7fffffu, 0u, 17},          {0xff800000u, 0u, 0},           {0x7f800000u, 0x3f800000u, 0},
      {0xffc00000u, 0xffc00000u, 0},  {0x7f800001u, 0x7fc00001u, 0},
  };
  for (const Case32& c : cdf) {
    const float x = std::bit_cast<float>(c.in);
    float y = -1;
    EXPECT_EQ(qx::CdfNormCore_32f(&x, &y), c.code) << std::hex << c.in;
    EXPECT_EQ(std::bit_cast<std::uint32_t>(y), c.out) << std::hex << c.in;
  }
}

TEST(ErfSpecial, ErfcAndCdfNormOfOneDouble) {
  const Case64 erfc[] = {
      {0x403b39dc41e48bfdull, 0u, 17},  // 27.226017111108366, the bound
      {0x7fefffffffffffffull, 0u, 17},
      {0x7ff0000000000000ull, 0u, 0},
      {0xfff0000000000000ull, 0x4000000000000000ull, 0},
      {0x7ff0000000000001ull, 0x7ff8000000000001ull, 0},
      {0xfff8000000000000ull, 0xfff8000000000000ull, 0},
  };
  ASSERT_EQ(std::bit_cast<double>(erfc[0].in), 27.226017111108366);
  for (const Case64& c : erfc) {
    const double x = std::bit_cast<double>(c.in);
    double y = -1;
    EXPECT_EQ(qx::ErfcCore_64f(&x, &y), c.code) << std::hex << c.in;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(y), c.out) << std::hex << c.in;
  }
  const Case64 cdf[] = {
      {0xc0433e21dc3f3bd7ull, 1u, 0},  // -38.485408335567335: 2^-1074
      {0xc0433e21dc3f3bd8ull, 0u, 17},
      {0xffefffffffffffffull, 0u, 17},
      {0xfff0000000000000ull, 0u, 0},
      {0x7ff0000000000000ull, 0x3ff0000000000000ull, 0},
      {0x7ff0000000000001ull, 0x7ff8000000000001ull, 0},
  };
  for (const Case64& c : cdf) {
    const double x = std::bit_cast<double>(c.in);
    double y = -1;
    EXPECT_EQ(qx::CdfNormCore_64f(&x, &y), c.code) << std::hex << c.in;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(y), c.out) << std::hex << c.in;
  }
}

}  // namespace
