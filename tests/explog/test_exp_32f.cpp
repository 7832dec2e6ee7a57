// Single-precision exponential at near-full and half accuracy: exact results at the lane-test
// and routine boundaries, codes and error-hook calls, the status rule, the caller's
// floating-point mode, in-place use and the argument checks.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "common/exp_element_32f.h"
#include "explog/exp32_test_util.h"
#include "support/fpstate.h"

namespace {

using namespace qxtest;

struct ExpCase {
  std::uint32_t in;
  std::uint32_t a21, a11;  // expected bits at each level
  int code;                // code of the special routine, -1 when the lane is not flagged
};

// The element's value at both levels; flagged lanes get the same (full) routine value.
const ExpCase kExpCases[] = {
    {0x00000000u, 0x3f800000u, 0x3f800000u, -1},  // +0 -> 1
    {0x80000000u, 0x3f800000u, 0x3f800000u, -1},  // -0 -> 1
    {0x00000001u, 0x3f800000u, 0x3f800000u, -1},  // subnormals are not flagged
    {0x807fffffu, 0x3f800000u, 0x3f800000u, -1},
    {0x3f800000u, 0x402df855u, 0x402df6e1u, -1},  // 1 -> 2.71828198 / 2.71819329
    {0x42aeac4fu, 0x7e7fffb4u, 0x7e7fffb0u, -1},  // 87.3365402, last unflagged
    {0x42aeac50u, 0x7e80001bu, 0x7e80001bu, 0},   // 87.3365479, routine, code 0
    {0xc2aeac4fu, 0x00800026u, 0x00800028u, -1},  // -87.3365402: normal result
    {0xc2aeac50u, 0x007fffe7u, 0x007fffe7u, 17},  // subnormal result, underflow
    {0x42b17217u, 0x7f7fff86u, 0x7f7fff86u, 0},   // 88.7228317: finite
    {0x42b17218u, 0x7f800000u, 0x7f800000u, 12},  // 88.7228394: overflow
    {0x42b0c0a6u, 0x7f3504feu, 0x7f3504feu, 0},   // 88.3762665: n = 128, halved scale
    {0xc2cff1b4u, 0x00000001u, 0x00000001u, 17},  // -103.972076: 2^-149
    {0xc2cff1b5u, 0x00000000u, 0x00000000u, 17},  // -103.972084: +0
    {0xff800000u, 0x00000000u, 0x00000000u, 0},   // -inf -> +0, not reported
    {0x7f800000u, 0x7f800000u, 0x7f800000u, 0},   // +inf
    {0x7f800001u, 0x7fc00001u, 0x7fc00001u, 0},   // signalling NaN quieted
    {0xffc12345u, 0xffc12345u, 0xffc12345u, 0},   // quiet NaN kept with sign and payload
    {0x7f7fffffu, 0x7f800000u, 0x7f800000u, 12},  // largest finite
    {0xff7fffffu, 0x00000000u, 0x00000000u, 17},
};

struct Level {
  const char* name;
  Kernel32f kernel;
  bool near_full;
};
const Level kLevels[] = {{"A21", qelsExp_32f_A21, true}, {"A11", qelsExp_32f_A11, false}};

TEST(Exp32f, SpecialRoutineDirectly) {
  // The routine itself, on every case it receives (the flagged ones), and on 1.0.
  for (const ExpCase& c : kExpCases) {
    if (c.code < 0) continue;
    const float x = f32(c.in);
    float y = 0;
    EXPECT_EQ(qx::ExpSpecial_32f(&x, &y), c.code) << std::hex << c.in;
    EXPECT_EQ(bits(y), c.a21) << std::hex << c.in;
  }
}

TEST(Exp32f, StatusIsTheLastReportedCode) {
  for (const Level& lv : kLevels) {
    SCOPED_TRACE(lv.name);
    // 100 overflows, -100 underflows (to the subnormal 27 * 2^-149): the later report wins.
    RunResult r = run_kernel(lv.kernel, {100.0f, -100.0f});
    EXPECT_EQ(r.status, StatusUnderflow);
    ASSERT_EQ(r.calls.size(), 2u);
    EXPECT_EQ(r.calls[0].code, 12);
    EXPECT_EQ(r.calls[1].code, 17);
    EXPECT_EQ(bits(r.y[0]), 0x7f800000u);
    EXPECT_EQ(bits(r.y[1]), 27u);
    r = run_kernel(lv.kernel, {-100.0f, 100.0f});
    EXPECT_EQ(r.status, StatusOverflow);
    // A later flagged element with code 0 (+inf, NaN, 88) does not reset the status, across
    // blocks and into the tail.
    std::vector<float> x(70, 1.0f);
    x[3] = -100.0f;
    x[40] = f32(0x7f800000u);
    x[65] = 88.0f;
    x[66] = f32(0x7fc00000u);
    r = run_kernel(lv.kernel, x);
    EXPECT_EQ(r.status, StatusUnderflow);
    ASSERT_EQ(r.calls.size(), 1u);
    EXPECT_EQ(r.calls[0].index, 3);
  }
}

TEST(Exp32f, EveryLaneFlaggedVisitsInIndexOrder) {
  // Two whole blocks and a tail group of 7, every element overflowing: one hook call per
  // element, in increasing index order, each with this kernel's own hook word.
  for (const Level& lv : kLevels) {
    std::vector<float> x(71);
    for (int i = 0; i < 71; ++i) x[i] = 89.0f + static_cast<float>(i);
    const RunResult r = run_kernel(lv.kernel, x);
    EXPECT_EQ(r.status, StatusOverflow);
    ASSERT_EQ(r.calls.size(), 71u) << lv.name;
    for (int i = 0; i < 71; ++i) {
      EXPECT_EQ(r.calls[i].index, i);
      EXPECT_EQ(r.calls[i].hook_word, r.calls[0].hook_word);
      EXPECT_EQ(bits(r.y[i]), 0x7f800000u);
    }
  }
  const RunResult a = run_kernel(qelsExp_32f_A21, {100.0f});
  const RunResult b = run_kernel(qelsExp_32f_A11, {100.0f});
  ASSERT_EQ(a.calls.size(), 1u);
  ASSERT_EQ(b.calls.size(), 1u);
  EXPECT_NE(a.calls[0].hook_word, b.calls[0].hook_word);
  EXPECT_NE(a.calls[0].hook_word, nullptr);
}

TEST(Exp32f, CallerModeDoesNotChangeResults) {
  // Flush-to-zero, denormals-are-zero and the directed roundings set by the caller: the same
  // bits (subnormal inputs, subnormal results, ties of the shifter) and the caller's MXCSR back.
  std::vector<float> x;
  for (const ExpCase& c : kExpCases) x.push_back(f32(c.in));
  for (const Level& lv : kLevels) {
    for (std::uint32_t mode : {kMxcsrFtzDaz, kMxcsrTowardZero, kMxcsrUp, kMxcsrDown}) {
      FpStateRestorer restore;
      std::vector<float> y(x.size());
      set_mxcsr(mode);
      const Status s = lv.kernel(x.data(), y.data(), static_cast<int>(x.size()));
      const std::uint32_t after = get_mxcsr();
      set_mxcsr(kMxcsrDefault);
      EXPECT_EQ(after & ~0x3fu, mode) << lv.name;
      EXPECT_EQ(s, StatusUnderflow) << lv.name;  // the last reported element is 0xff7fffff
      for (std::size_t i = 0; i < x.size(); ++i)
        EXPECT_EQ(bits(y[i]), lv.near_full ? kExpCases[i].a21 : kExpCases[i].a11)
            << lv.name << " mode " << std::hex << mode << " x " << kExpCases[i].in;
    }
  }
}

TEST(Exp32f, InPlaceEqualsSeparateArrays) {
  for (const Level& lv : kLevels) {
    std::vector<float> x(101);
    for (int i = 0; i < 101; ++i) x[i] = -110.0f + 2.1f * static_cast<float>(i);
    std::vector<float> y(101);
    const Status s1 = lv.kernel(x.data(), y.data(), 101);
    const Status s2 = lv.kernel(x.data(), x.data(), 101);
    EXPECT_EQ(s1, s2);
    for (int i = 0; i < 101; ++i) EXPECT_EQ(bits(x[i]), bits(y[i])) << lv.name << " " << i;
  }
}

}  // namespace

namespace {

using namespace qxtest;

TEST(Exp32f, ArgumentChecksWriteNothing) {
  // Count first (even with null pointers), then src, then dst; nothing written on either error.
  const Kernel32f kernels[] = {qelsExp_32f_A21, qelsExp_32f_A11, qelsExpm1_32f_A21,
                               qelsExpm1_32f_A24, qelsExpm1_32f_A11};
  for (Kernel32f k : kernels) {
    float x[4] = {1, 2, 3, 4};
    float y[4] = {7, 7, 7, 7};
    EXPECT_EQ(k(nullptr, nullptr, 0), StatusSizeError);
    EXPECT_EQ(k(x, y, -5), StatusSizeError);
    EXPECT_EQ(k(nullptr, y, 4), StatusNullPointer);
    EXPECT_EQ(k(x, nullptr, 4), StatusNullPointer);
    EXPECT_EQ(k(nullptr, nullptr, 4), StatusNullPointer);
    for (float v : y) EXPECT_EQ(v, 7.0f);
  }
}

}  // namespace
