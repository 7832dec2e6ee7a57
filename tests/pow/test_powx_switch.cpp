// The exponent switch of Powx 32f: each listed pattern reaches the kernel it names (same bits,
// same status, whatever len), and the patterns next to them take the general path.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "qelfx.h"

namespace {

using Fn = int (*)(const float*, float*, int);
using Powx = int (*)(const float*, float, float*, int);

std::vector<float> bases() {
  std::vector<float> v = {-8.0f, -0.0f, 0.0f, 1e-30f, 0.7f, 2.0f, 3.5f, 1e20f, INFINITY, -INFINITY, NAN, -1.5e-40f};
  for (int i = 0; i < 40; ++i) v.push_back(std::ldexp(1.0f + i / 41.0f, i - 20) * (i % 3 ? 1.0f : -1.0f));
  return v;
}

void same_as(Powx powx, std::uint32_t b, Fn kernel) {
  const std::vector<float> x = bases();
  const int n = static_cast<int>(x.size());
  std::vector<float> a(n), c(n);
  EXPECT_EQ(powx(x.data(), std::bit_cast<float>(b), a.data(), n), kernel(x.data(), c.data(), n)) << std::hex << b;
  for (int i = 0; i < n; ++i)
    EXPECT_EQ(std::bit_cast<std::uint32_t>(a[i]), std::bit_cast<std::uint32_t>(c[i])) << std::hex << b << " " << x[i];
  // The hand-off leaves the checks to the kernel: len 0 gives its code.
  EXPECT_EQ(powx(x.data(), std::bit_cast<float>(b), a.data(), 0), kernel(x.data(), c.data(), 0));
}

TEST(PowxSwitch32f, HandOffsReachTheirKernels) {
  same_as(qelsPowx_32f_A21, 0x3f000000u, qelsSqrt_32f_A21);
  same_as(qelsPowx_32f_A21, 0xbf000000u, qelsInvSqrt_32f_A21);
  same_as(qelsPowx_32f_A21, 0x3fc00000u, qelsPow3o2_32f_A21);
  same_as(qelsPowx_32f_A21, 0xbf800000u, qelsInv_32f_A21);
  same_as(qelsPowx_32f_A11, 0x3f000000u, qelsSqrt_32f_A11);
  same_as(qelsPowx_32f_A11, 0xbf000000u, qelsInvSqrt_32f_A11);
  same_as(qelsPowx_32f_A11, 0x3fc00000u, qelsPow3o2_32f_A11);
  same_as(qelsPowx_32f_A11, 0xbf800000u, qelsInv_32f_A11);
  same_as(qelsPowx_32f_A11, 0x3eaaaaabu, qelsCbrt_32f_A11);
  same_as(qelsPowx_32f_A11, 0xbeaaaaabu, qelsInvCbrt_32f_A11);
  same_as(qelsPowx_32f_A11, 0x3f2aaaabu, qelsPow2o3_32f_A11);
}

// Neighbours of listed patterns, and the A11-only patterns at A21, go to the general path: a
// negative base with a non-integer exponent gives the default NaN with StatusDomain there.
TEST(PowxSwitch32f, NeighboursTakeTheGeneralPath) {
  const float x[1] = {-8.0f};
  float y[1];
  for (std::uint32_t b : {0x3f000001u, 0x3effffffu, 0xbf000001u, 0x3fc00001u, 0x3eaaaaabu, 0x3f2aaaabu}) {
    EXPECT_EQ(qelsPowx_32f_A21(x, std::bit_cast<float>(b), y, 1), 19) << std::hex << b;
    EXPECT_EQ(std::bit_cast<std::uint32_t>(y[0]), 0xffc00000u) << std::hex << b;
  }
  for (std::uint32_t b : {0x3eaaaaaau, 0x3eaaaaacu, 0x3f2aaaacu, 0x3f000001u}) {
    EXPECT_EQ(qelsPowx_32f_A11(x, std::bit_cast<float>(b), y, 1), 19) << std::hex << b;
    EXPECT_EQ(std::bit_cast<std::uint32_t>(y[0]), 0xffc00000u) << std::hex << b;
  }
  // A chain checks before it writes: len 0 and null pointers.
  EXPECT_EQ(qelsPowx_32f_A21(x, 3.0f, y, 0), -6);
  EXPECT_EQ(qelsPowx_32f_A21(nullptr, 0.0f, y, 1), -8);
  EXPECT_EQ(qelsPowx_32f_A21(x, -2.0f, nullptr, 1), -8);
}

// x^5 is x (x (x (x x))), every product rounded in single precision.
TEST(PowxSwitch32f, ChainsRoundEachProduct) {
  const float x[3] = {1.1f, -3.3f, 7.7f};
  float y[3];
  ASSERT_EQ(qelsPowx_32f_A21(x, 5.0f, y, 3), 0);
  for (int i = 0; i < 3; ++i) {
    volatile float p = x[i] * x[i];
    for (int j = 0; j < 3; ++j) p = x[i] * p;
    EXPECT_EQ(std::bit_cast<std::uint32_t>(y[i]), std::bit_cast<std::uint32_t>(static_cast<float>(p)));
  }
}

// The reports of hand-offs and reciprocal chains come from the called kernel, with its code
// (StatusSingularity where the general path says StatusDomain) and its own hook word; the C99
// value stands beside each row where it differs.
struct Case {
  Powx fn;
  std::uint32_t x, b, r;
  int code;
};
const Case kCases[] = {
    {qelsPowx_32f_A21, 0x00000000u, 0xc0000000u, 0x7f800000u, 18},  // C99: +inf, pole (the general path: 19)
    {qelsPowx_32f_A21, 0x80000000u, 0xc0400000u, 0xff800000u, 18},  // C99: -inf, pole
    {qelsPowx_32f_A21, 0x80000000u, 0xbf800000u, 0xff800000u, 18},  // C99: -inf, pole
    {qelsPowx_32f_A21, 0x0da24260u, 0xc0000000u, 0x7f800000u, 18},  // x^2 underflows to 0; C99: 1e60
    {qelsPowx_32f_A21, 0xff800000u, 0x3f000000u, 0x7fc00000u, 19},  // square root; C99: +inf
    {qelsPowx_32f_A21, 0x80000000u, 0xbf000000u, 0xff800000u, 18},  // C99: +inf with 19
    {qelsPowx_32f_A21, 0xff800000u, 0x3fc00000u, 0x7fc00000u, 19},  // three-halves power; C99: +inf
    {qelsPowx_32f_A21, 0xc1000000u, 0x3eaaaaabu, 0xffc00000u, 19},  // general path
    {qelsPowx_32f_A11, 0x80000000u, 0xbeaaaaabu, 0xff800000u, 18},  // C99: +inf with 19
    {qelsPowx_32f_A11, 0x00000000u, 0xc0000000u, 0x7f800000u, 18},
    {qelsPowx_32f_A11, 0x80000000u, 0xbf000000u, 0xff800000u, 18},
};

TEST(PowxSwitch32f, HandOffReports) {
  for (const Case& c : kCases) {
    for (int len : {1, 9, 33}) {
      std::vector<float> x(len, 2.0f), y(len, 0.0f);
      x[len - 1] = std::bit_cast<float>(c.x);
      EXPECT_EQ(c.fn(x.data(), std::bit_cast<float>(c.b), y.data(), len), c.code) << std::hex << c.x << " " << c.b;
      EXPECT_EQ(std::bit_cast<std::uint32_t>(y[len - 1]), c.r) << std::hex << c.x << " " << c.b;
    }
  }
}

}  // namespace
