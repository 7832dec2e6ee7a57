// Single-precision e^x - 1: exact results of the vector path and of the special routine, the
// overflow report and its hook calls, signed zeros and tiny inputs, the caller's floating-point
// mode, block and tail shapes and in-place use.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "explog/exp32_test_util.h"
#include "explog/expm1_element_32f.h"
#include "explog/expm1_tables_32f.h"
#include "support/fpstate.h"

namespace {

using namespace qxtest;

struct Expm1Case {
  std::uint32_t in, out;
  bool overflow;
};

// Results shared by every level: signed zeros, inputs below 2^-25 returned unchanged, the
// saturation at -1 (vector path and routine), and the flagged elements, whose routine the
// near-full and half kernels share (the full kernel's values agree on these inputs).
const Expm1Case kCommonCases[] = {
    {0x00000000u, 0x00000000u, false},  // +0
    {0x80000000u, 0x80000000u, false},  // -0
    {0x30800000u, 0x30800000u, false},  // 2^-30
    {0xb0800000u, 0xb0800000u, false},  // -2^-30
    {0x322bcc77u, 0x322bcc77u, false},  // 1e-8
    {0xaedbe6ffu, 0xaedbe6ffu, false},  // -1e-10
    {0x00000001u, 0x00000001u, false},  // smallest subnormals
    {0x80000001u, 0x80000001u, false},
    {0x807fffffu, 0x807fffffu, false},  // largest negative subnormal
    {0xc1a00000u, 0xbf800000u, false},  // -20 -> -1 from the vector path
    {0xc18b0000u, 0xbf800000u, false},  // -17.375 -> -1
    {0xc2ac0000u, 0xbf800000u, false},  // -86 -> -1
    {0xc2ad496bu, 0xbf800000u, false},  // -86.6433945, last of the vector path
    {0xc2ad496cu, 0xbf800000u, false},  // -86.6434021, routine: -1, code 0
    {0xf149f2cau, 0xbf800000u, false},  // -1e30
    {0xff800000u, 0xbf800000u, false},  // -inf
    {0x7f800000u, 0x7f800000u, false},  // +inf, not reported
    {0x7fc00000u, 0x7fc00000u, false},  // quiet NaN unchanged
    {0x7f800001u, 0x7fc00001u, false},  // signalling NaNs quieted, sign and payload kept
    {0xff800001u, 0xffc00001u, false},
    {0x42b17218u, 0x7f800000u, true},   // 88.7228394: overflow
    {0x7f7fffffu, 0x7f800000u, true},
};

// The near-full kernel's own results.
const Expm1Case kNearFullCases[] = {
    {0x3f800000u, 0x3fdbf0a9u, false},  // 1 -> 1.71828187
    {0xbf800000u, 0xbf21d2a7u, false},  // -1 -> -0.63212055
    {0x3f000000u, 0x3f261299u, false},  // 0.5 -> 0.648721278
    {0xbf000000u, 0xbec974d1u, false},  // -0.5 -> -0.393469363
    {0x41200000u, 0x46ac12efu, false},  // 10 -> 22025.4668
    {0x42ad496bu, 0x7dffffccu, false},  // 86.6433945, largest of the vector path
    {0x42ad496cu, 0x7e000027u, false},  // 86.6434021, routine, code 0
    {0x42b17217u, 0x7f7fff86u, false},  // 88.7228317, routine, finite
    {0x337fffffu, 0x33800000u, false},  // largest float below 2^-24 -> 2^-24
};

// The half kernel: values named by their shortest decimals, each one float.
const Expm1Case kHalfCases[] = {
    {0x3f800000u, bits(1.7182819f), false},
    {0x3f000000u, bits(0.64872134f), false},
    {0x41200000u, bits(22025.467f), false},
    {0x42ad496cu, 0x7e000027u, false},
    {0x42b17217u, 0x7f7fff86u, false},
};

// The full kernel: its vector path, and its routine (the double exponential rounded once):
// 88.7228317 gives the correctly rounded 0x7f7fff84.
const Expm1Case kFullCases[] = {
    {0x3f800000u, bits(1.7182819f), false},
    {0x3f000000u, bits(0.6487213f), false},
    {0x41200000u, bits(22025.465f), false},
    {0x42b17217u, 0x7f7fff84u, false},
};

void check_cases(const char* name, Kernel32f k, const Expm1Case* cases, std::size_t n) {
  for (std::size_t c = 0; c < n; ++c) {
    for (auto [len, pos] : placements(16)) {
      std::vector<float> x(len, 0.0f);
      x[pos] = f32(cases[c].in);
      const RunResult r = run_kernel(k, x);
      SCOPED_TRACE(testing::Message() << name << std::hex << " x 0x" << cases[c].in << std::dec
                                      << " len " << len << " pos " << pos);
      EXPECT_EQ(bits(r.y[pos]), cases[c].out);
      for (int i = 0; i < len; ++i)
        if (i != pos) {
          ASSERT_EQ(bits(r.y[i]), 0u) << "at " << i;
        }
      if (cases[c].overflow) {
        EXPECT_EQ(r.status, StatusOverflow);
        ASSERT_EQ(r.calls.size(), 1u);
        EXPECT_EQ(r.calls[0].code, 12);
        EXPECT_EQ(r.calls[0].index, pos);
        EXPECT_EQ(r.calls[0].src1, x.data());
        EXPECT_EQ(r.calls[0].src2, x.data());
        EXPECT_EQ(r.calls[0].dst1, r.y.data());
        EXPECT_EQ(r.calls[0].dst2, r.y.data());
      } else {
        EXPECT_EQ(r.status, StatusOk);
        EXPECT_TRUE(r.calls.empty());
      }
    }
  }
}

struct Level {
  const char* name;
  Kernel32f kernel;
};
const Level kLevels[] = {
    {"A21", qelsExpm1_32f_A21}, {"A24", qelsExpm1_32f_A24}, {"A11", qelsExpm1_32f_A11}};

TEST(Expm132f, ExactResultsNearFull) {
  check_cases("A21", qelsExpm1_32f_A21, kCommonCases, std::size(kCommonCases));
  check_cases("A21", qelsExpm1_32f_A21, kNearFullCases, std::size(kNearFullCases));
}

TEST(Expm132f, ExactResultsHalf) {
  check_cases("A11", qelsExpm1_32f_A11, kCommonCases, std::size(kCommonCases));
  check_cases("A11", qelsExpm1_32f_A11, kHalfCases, std::size(kHalfCases));
}

TEST(Expm132f, ExactResultsFull) {
  check_cases("A24", qelsExpm1_32f_A24, kCommonCases, std::size(kCommonCases));
  check_cases("A24", qelsExpm1_32f_A24, kFullCases, std::size(kFullCases));
}

TEST(Expm132f, SpecialRoutineDirectly) {
  // Each outcome the kernels rely on, with its code.
  const Expm1Case cases[] = {
      {0xc2ad496cu, 0xbf800000u, false}, {0xff800000u, 0xbf800000u, false},
      {0xff7fffffu, 0xbf800000u, false}, {0x7f800000u, 0x7f800000u, false},
      {0x7fa00001u, 0x7fe00001u, false}, {0xffc00005u, 0xffc00005u, false},
      {0x42ad496cu, 0x7e000027u, false}, {0x42b17217u, 0x7f7fff86u, false},
      {0x42b17218u, 0x7f800000u, true},  {0x7f7fffffu, 0x7f800000u, true},
  };
  for (const Expm1Case& c : cases) {
    const float x = f32(c.in);
    float y = 0;
    EXPECT_EQ(qx::Expm1Special_32f(&x, &y), c.overflow ? 12 : 0) << std::hex << c.in;
    EXPECT_EQ(bits(y), c.out) << std::hex << c.in;
  }
}

// The single-precision e^x of the special routine, step by step as its definition states it
// (rounded product and sum for n, the reduction without fused steps, Horner in fused steps,
// n added to the exponent field as an integer), for 86.6433945 < x <= 88.7228317.
std::uint32_t expm1_special_steps(float x) {
  const float v = x * f32(0x3fb8aa3bu) + f32(0x4b400000u);
  const float n = v - f32(0x4b400000u);
  const float a = n * f32(0xbf317200u);
  const float b = n * f32(0xb5bfbe8eu);
  const float r = (x + a) + b;
  float p = f32(0x3c0950efu);
  for (std::uint32_t c : {0x3d2bb1b6u, 0x3e2aa9c6u, 0x3efffe85u, 0x3f800001u, 0x3f800001u})
    p = std::fma(p, r, f32(c));
  return bits(p) + (static_cast<std::uint32_t>(static_cast<std::int32_t>(n)) << 23);
}

TEST(Expm132f, SpecialRoutineFollowsItsSteps) {
  // Every input the kernels hand over with a finite positive result.
  for (std::uint32_t b = 0x42ad496cu; b <= 0x42b17217u; ++b) {
    const float x = f32(b);
    float y = 0;
    ASSERT_EQ(qx::Expm1Special_32f(&x, &y), 0);
    ASSERT_EQ(bits(y), expm1_special_steps(x)) << std::hex << b;
  }
}

TEST(Expm132f, OverflowsReportedInIndexOrder) {
  // len 24 (one block and a tail group of 8): overflows at 3 and 20, a NaN at 21.
  for (const Level& lv : kLevels) {
    std::vector<float> x(24, 1.0f);
    x[3] = 1000.0f;
    x[20] = 88.7228394f;
    x[21] = f32(0x7f800001u);
    const RunResult r = run_kernel(lv.kernel, x);
    SCOPED_TRACE(lv.name);
    EXPECT_EQ(r.status, StatusOverflow);
    ASSERT_EQ(r.calls.size(), 2u);
    EXPECT_EQ(r.calls[0].index, 3);
    EXPECT_EQ(r.calls[1].index, 20);
    EXPECT_EQ(r.calls[0].hook_word, r.calls[1].hook_word);
    EXPECT_EQ(bits(r.y[3]), 0x7f800000u);
    EXPECT_EQ(bits(r.y[20]), 0x7f800000u);
    EXPECT_EQ(bits(r.y[21]), 0x7fc00001u);
  }
  // Each kernel reports with its own hook word.
  const RunResult a = run_kernel(qelsExpm1_32f_A21, {100.0f});
  const RunResult b = run_kernel(qelsExpm1_32f_A24, {100.0f});
  const RunResult c = run_kernel(qelsExpm1_32f_A11, {100.0f});
  ASSERT_EQ(a.calls.size(), 1u);
  ASSERT_EQ(b.calls.size(), 1u);
  ASSERT_EQ(c.calls.size(), 1u);
  EXPECT_NE(a.calls[0].hook_word, b.calls[0].hook_word);
  EXPECT_NE(a.calls[0].hook_word, c.calls[0].hook_word);
  EXPECT_NE(b.calls[0].hook_word, c.calls[0].hook_word);
}

TEST(Expm132f, BlockAndTailShapesGiveTheSameResults) {
  // The same elements at the same indices, for lengths 1 .. 50 (tails only, 1 to 3 blocks with
  // tails of every size): element i of a shorter call equals element i of the longest one.
  for (const Level& lv : kLevels) {
    std::vector<float> x(50);
    for (int i = 0; i < 50; ++i) x[i] = -3.0f + 0.37f * static_cast<float>(i) * (i % 2 ? -1 : 1);
    x[17] = 95.0f;  // an overflow among them
    const RunResult full = run_kernel(lv.kernel, x);
    for (int len = 1; len < 50; ++len) {
      const std::vector<float> part(x.begin(), x.begin() + len);
      const RunResult r = run_kernel(lv.kernel, part);
      EXPECT_EQ(r.status, len > 17 ? StatusOverflow : StatusOk) << lv.name << " len " << len;
      for (int i = 0; i < len; ++i)
        ASSERT_EQ(bits(r.y[i]), bits(full.y[i])) << lv.name << " len " << len << " i " << i;
    }
  }
}

TEST(Expm132f, CallerModeDoesNotChangeResults) {
  // Flush-to-zero, denormals-are-zero (subnormal inputs come back unchanged) and the directed
  // roundings: the same bits, and the caller's MXCSR restored.
  struct Set {
    Level level;
    const Expm1Case* own;
    std::size_t n;
  };
  const Set sets[] = {{kLevels[0], kNearFullCases, std::size(kNearFullCases)},
                      {kLevels[1], kFullCases, std::size(kFullCases)},
                      {kLevels[2], kHalfCases, std::size(kHalfCases)}};
  for (const Set& set : sets) {
    std::vector<float> x;
    std::vector<std::uint32_t> want;
    for (const Expm1Case& c : kCommonCases) x.push_back(f32(c.in)), want.push_back(c.out);
    for (std::size_t i = 0; i < set.n; ++i) x.push_back(f32(set.own[i].in)), want.push_back(set.own[i].out);
    for (std::uint32_t mode : {kMxcsrFtzDaz, kMxcsrTowardZero, kMxcsrUp, kMxcsrDown}) {
      FpStateRestorer restore;
      std::vector<float> y(x.size());
      set_mxcsr(mode);
      const Status s = set.level.kernel(x.data(), y.data(), static_cast<int>(x.size()));
      const std::uint32_t after = get_mxcsr();
      set_mxcsr(kMxcsrDefault);
      EXPECT_EQ(after & ~0x3fu, mode) << set.level.name;
      EXPECT_EQ(s, StatusOverflow) << set.level.name;
      for (std::size_t i = 0; i < x.size(); ++i)
        EXPECT_EQ(bits(y[i]), want[i]) << set.level.name << " mode " << std::hex << mode
                                       << " x " << bits(x[i]);
    }
  }
}

TEST(Expm132f, InPlaceEqualsSeparateArrays) {
  for (const Level& lv : kLevels) {
    std::vector<float> x(61);
    for (int i = 0; i < 61; ++i) x[i] = -95.0f + 3.1f * static_cast<float>(i);
    std::vector<float> y(61);
    const Status s1 = lv.kernel(x.data(), y.data(), 61);
    const Status s2 = lv.kernel(x.data(), x.data(), 61);
    EXPECT_EQ(s1, s2);
    for (int i = 0; i < 61; ++i) EXPECT_EQ(bits(x[i]), bits(y[i])) << lv.name << " " << i;
  }
}

TEST(Expm132f, TableTellingRows) {
  struct Row { int j; std::uint32_t hi, lo; };
  const Row rows[] = {{0, 0x00000000u, 0x00000000u}, {1, 0x00016000u, 0x391a3e78u},
                      {2, 0x0002d000u, 0xb89e59d5u}, {32, 0x00350000u, 0x391e667fu},
                      {63, 0x007d4000u, 0xb879f986u}};
  for (const Row& r : rows) {
    EXPECT_EQ(qx::Expm1Table_32f[r.j].hiBits, r.hi) << r.j;
    EXPECT_EQ(bits(qx::Expm1Table_32f[r.j].lo), r.lo) << r.j;
  }
  EXPECT_EQ(qx::Expm1FracTable_32f[0], 0x00000000u);
  EXPECT_EQ(qx::Expm1FracTable_32f[1], 0x0002cd87u);
  EXPECT_EQ(qx::Expm1FracTable_32f[16], 0x003504f3u);
  EXPECT_EQ(qx::Expm1FracTable_32f[31], 0x007a83b3u);
}

}  // namespace
