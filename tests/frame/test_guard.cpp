// The floating-point environment guard, seen from the caller: results in the computing mode
// whatever the caller set, the caller's control state back exactly, the exception flags as the
// guard's exit defines them; and the entry state of each guard variant.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <vector>

#include "frame/fpenv.h"
#include "frame/kernel.h"
#include "qelfx.h"
#include "support/fpstate.h"

namespace {

using namespace qxtest;

struct Quotient32f {
  using T = float;
  static constexpr int kBlock = 32;
  static qx::F32x8 lanes(qx::F32x8 a, qx::F32x8 b) { return a / b; }
};

TEST(Guard, FlushToZeroCallerGetsSubnormalsExactly) {
  FpStateRestorer restore;
  const float x = std::bit_cast<float>(0x80000010u);  // -2^-145, subnormal
  float y = 0;
  set_mxcsr(kMxcsrFtzDaz);
  ASSERT_EQ(qelsAbs_32f_A24(&x, &y, 1), StatusOk);
  EXPECT_EQ(get_mxcsr(), kMxcsrFtzDaz);  // flags included: the DE raised inside is lost
  set_mxcsr(kMxcsrDefault);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(y), 0x00000010u);
}

TEST(Guard, DirectedRoundingCallerGetsNearest) {
  for (std::uint32_t mode : {kMxcsrTowardZero, kMxcsrUp, kMxcsrDown}) {
    FpStateRestorer restore;
    std::vector<float> a(40, 1.0f), b(40, 3.0f), y(40);
    set_mxcsr(mode);
    ASSERT_EQ(qx::run_binary<Quotient32f>(a.data(), b.data(), y.data(), 40), StatusOk);
    EXPECT_EQ(get_mxcsr(), mode);
    set_mxcsr(kMxcsrDefault);
    for (float v : y) EXPECT_EQ(std::bit_cast<std::uint32_t>(v), 0x3eaaaaabu);  // 1/3 to nearest
  }
}

TEST(Guard, ComputingModeCallerFlagsAfterCall) {
  FpStateRestorer restore;
  const float x[3] = {1.0f, -2.0f, 3.0f};
  float y[3];
  // IE, DE, ZE, OE, UE set before the call are cleared by it; PE stays.
  set_mxcsr(kMxcsrDefault | 0x3f);
  ASSERT_EQ(qelsAbs_32f_A24(x, y, 3), StatusOk);
  EXPECT_EQ(get_mxcsr(), kMxcsrDefault | 0x20);
  // Without PE before: an exact call of 8 elements (no filler) leaves no flag at all.
  std::vector<float> v(8, -1.5f), w(8);
  set_mxcsr(kMxcsrDefault | 0x01);
  ASSERT_EQ(qelsAbs_32f_A24(v.data(), w.data(), 8), StatusOk);
  EXPECT_EQ(get_mxcsr(), kMxcsrDefault);
  // The invalid flag raised inside (signalling NaN) is cleared too.
  const double snan = std::bit_cast<double>(0xfff0000000000001ull);
  double q;
  set_mxcsr(kMxcsrDefault);
  ASSERT_EQ(qelsAbs_64f_A53(&snan, &q, 1), StatusOk);
  EXPECT_EQ(get_mxcsr() & 0x1f, 0u);
}

TEST(Guard, UnmaskedInvalidDoesNotTrap) {
  FpStateRestorer restore;
  const double snan = std::bit_cast<double>(0xfff0000000000001ull);
  double y = 0;
  const std::uint32_t caller = kMxcsrDefault & ~0x80u;  // invalid unmasked
  set_mxcsr(caller);
  ASSERT_EQ(qelsAbs_64f_A53(&snan, &y, 1), StatusOk);
  EXPECT_EQ(get_mxcsr(), caller);
  set_mxcsr(kMxcsrDefault);
  EXPECT_EQ(std::bit_cast<std::uint64_t>(y), 0x7ff8000000000001ull);
}

TEST(Guard, AllExceptionsUnmaskedDoesNotTrap) {
  FpStateRestorer restore;
  std::vector<float> a(19), b(19), y(19);
  for (int i = 0; i < 19; ++i) {
    a[i] = (i % 3 == 0) ? 0.0f : 1e30f;
    b[i] = (i % 2 == 0) ? 0.0f : 1e-30f;  // invalid, divide-by-zero, overflow, inexact
  }
  set_mxcsr(kMxcsrUnmasked | 0x8000);
  ASSERT_EQ(qx::run_binary<Quotient32f>(a.data(), b.data(), y.data(), 19), StatusOk);
  EXPECT_EQ(get_mxcsr(), kMxcsrUnmasked | 0x8000);
}

TEST(Guard, X87ControlWordRestoredAndFlagsCleared) {
  for (std::uint16_t cw : {std::uint16_t(0x027e), std::uint16_t(0x0c7f), std::uint16_t(0x037f)}) {
    FpStateRestorer restore;
    set_x87_cw(cw);
    raise_x87_flags(0x20);  // precision flag pending, masked in every word above
    const float x = -1.0f;
    float y;
    ASSERT_EQ(qelsAbs_32f_A24(&x, &y, 1), StatusOk);
    EXPECT_EQ(get_x87_cw(), cw);
    EXPECT_EQ(get_x87_sw() & 0x3f, 0) << std::hex << cw;
  }
}

// Entry state inside each guard variant, and the caller's state after it.
TEST(Guard, Variants) {
  struct Case {
    const char* name;
    std::uint16_t cw_in;
    std::uint32_t m_in;
    std::uint16_t cw_inside;
    std::uint32_t m_inside;
    int which;
  };
  const std::uint16_t odd_cw = 0x0c72;       // round toward zero, 24-bit precision, IM..ZM clear
  const std::uint32_t odd_m = 0x6000 | 0x8040 | 0x0100 | 0x3;  // toward zero, FTZ, DAZ, DE mask only, IE+DE flags
  const Case cases[] = {
      {"FpEnvGuard", odd_cw, odd_m, 0x0c7f, 0x1f83, 0},
      {"FpEnvGuardExtended", odd_cw, odd_m, 0x037f, odd_m | 0x1f80, 1},
      {"FpEnvGuardDouble", odd_cw, odd_m, 0x027f, 0x1f83, 2},
      {"FpEnvGuardDoubleMaskOnly", odd_cw, odd_m, 0x027f, odd_m | 0x1f80, 3},
      {"FpEnvGuardMaskOnly", odd_cw, odd_m, 0x0c7f, odd_m | 0x1f80, 4},
  };
  for (const Case& c : cases) {
    FpStateRestorer restore;
    set_x87_cw(c.cw_in);
    set_mxcsr(c.m_in);
    std::uint16_t cw_inside = 0;
    std::uint32_t m_inside = 0;
    auto look = [&] {
      cw_inside = get_x87_cw();
      m_inside = get_mxcsr();
    };
    switch (c.which) {
      case 0: { qx::FpEnvGuard g; look(); break; }
      case 1: { qx::FpEnvGuardExtended g; look(); break; }
      case 2: { qx::FpEnvGuardDouble g; look(); break; }
      case 3: { qx::FpEnvGuardDoubleMaskOnly g; look(); break; }
      case 4: { qx::FpEnvGuardMaskOnly g; look(); break; }
    }
    EXPECT_EQ(cw_inside, c.cw_inside) << c.name;
    EXPECT_EQ(m_inside, c.m_inside) << c.name;
    EXPECT_EQ(get_x87_cw(), c.cw_in) << c.name;
    EXPECT_EQ(get_mxcsr(), c.m_in) << c.name;
  }
  // A caller already in a variant's mode is left alone at entry; at exit IE..UE are cleared.
  FpStateRestorer restore;
  set_x87_cw(0x037f);
  set_mxcsr(0x1f80 | 0x6000 | 0x21);  // masks set, toward zero, IE and PE flags
  { qx::FpEnvGuardExtended g; EXPECT_EQ(get_mxcsr(), 0x1f80u | 0x6000 | 0x21); }
  EXPECT_EQ(get_mxcsr(), 0x1f80u | 0x6000 | 0x20);
}

}  // namespace
