// The single-precision exponential at full accuracy: vector-path values, the lane-test
// boundary, the special elements computed in double with their reports, and the block/tail
// protocol.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "explog/exp_pow2_tables.h"
#include "exp_test_util.h"
#include "qelfx.h"
#include "support/recording_hook.h"

namespace {

using namespace qxtest;

// Runs the 24-bit float exponential on single listed inputs, mixed arrays and aliased arrays, and
// compares result bits, the returned status and the recorded hook calls. Listed inputs go through
// run_at at the positions that placements gives; the later tests build their arrays by hand. The
// hook record is shared, so a test clears it before a run whose calls it reads.
struct Case32 {
  std::uint32_t in;
  std::uint32_t out;
  // Expected both as status and as hook code; 0 means no hook call, even for a flagged lane.
  int code;
};

// Neighbouring floats pin both sides of a limit: ln(2^128) = 88.722839 lies between 0x42b17217
// (finite) and 0x42b17218 (overflow). For -100, e^x is about 26.5 * 2^-149, which rounds to 27 =
// 0x1b.
const Case32 kCases[] = {
    // Vector path.
    {0x00000000u, 0x3f800000u, 0},  // +0 -> 1
    {0x80000000u, 0x3f800000u, 0},  // -0 -> 1
    {0x3f800000u, 0x402df854u, 0},  // 1 -> 2.71828175
    {0x40000000u, 0x40ec7326u, 0},  // 2 -> 7.38905621
    {0x42aeac4fu, 0x7e7fffb4u, 0},  // 87.3365402: last unflagged
    {0xc2aeac4fu, 0x00800026u, 0},  // -87.3365402: normal
    // Flagged: computed in double.
    {0x42aeac50u, 0x7e80001au, 0},                // 87.3365479
    {0xc2aeac50u, 0x007fffe6u, StatusUnderflow},  // -87.3365479: subnormal
    {0x42b17217u, 0x7f7fff84u, 0},                // 88.7228317: finite
    {0x42b17218u, 0x7f800000u, StatusOverflow},   // 88.7228394
    {0xc2c80000u, 0x0000001bu, StatusUnderflow},  // -100
    {0xc2cff1b4u, 0x00000001u, StatusUnderflow},  // -103.972076: 2^-149
    {0xc2cff1b5u, 0x00000000u, StatusUnderflow},  // -103.972084: +0
    {0x447a0000u, 0x7f800000u, StatusOverflow},   // 1000
    {0xff800000u, 0x00000000u, 0},                // -inf: +0, no report
    {0x7f800000u, 0x7f800000u, 0},                // +inf
    {0x7f800001u, 0x7fc00001u, 0},                // sNaN quieted, payload kept
    {0xffc00123u, 0xffc00123u, 0},                // negative qNaN
};

TEST(Exp32fFull, ValuesReportsAndPlacement) {
  for (const Case32& c : kCases) {
    for (auto [len, at] : placements(16)) {
      clear_hook_calls();
      Status st;
      // The other elements hold 0.5, which reports nothing, so a recorded call can only come from
      // position at.
      const float y = run_at(qelsExp_32f_A24, f32(c.in), len, at, 0.5f, &st);
      EXPECT_EQ(bits(y), c.out) << std::hex << c.in << std::dec << " len " << len << " at " << at;
      EXPECT_EQ(st, c.code) << std::hex << c.in;
      const auto& calls = hook_calls();
      if (c.code == 0) {
        EXPECT_TRUE(calls.empty());
      } else {
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].code, c.code);
        EXPECT_EQ(calls[0].index, at);
      }
    }
  }
}

// hi is 2^(j/4) as a float and lo the relative remainder, so 2^(j/4) is close to hi * (1 + lo).
// For j = 2, hi falls short of sqrt(2) by 2.42e-8, and 2.42e-8 / 1.41421 = 1.71e-8 is lo; for j =
// 3 hi was rounded up, so lo is negative.
TEST(Exp32fFull, QuarterTable) {
  const std::uint32_t hi[4] = {0x3f800000u, 0x3f9837f0u, 0x3fb504f3u, 0x3fd744fdu};
  const std::uint32_t lo[4] = {0x00000000u, 0x33092801u, 0x329302aeu, 0xb27ce182u};
  for (int j = 0; j < 4; ++j) {
    EXPECT_EQ(bits(qx::ExpQuarterTable_32f.hi[j]), hi[j]) << j;
    EXPECT_EQ(bits(qx::ExpQuarterTable_32f.lo[j]), lo[j]) << j;
  }
}

TEST(Exp32fFull, ReportsAcrossBothHalvesOfABlock) {
  // Flagged lanes in both 8-lane halves of a block and in the tail: the hook calls come in
  // index order and the status is the last code.
  std::vector<float> src(37, 0.25f), dst(37);
  // With blocks of 16, index 1 is in the lower half of the first block, 12 and 15 in its upper
  // half, and 33 in the tail, which starts at 32.
  src[1] = -100.0f;
  src[12] = 95.0f;
  src[15] = -120.0f;
  src[33] = 100.0f;
  clear_hook_calls();
  EXPECT_EQ(qelsExp_32f_A24(src.data(), dst.data(), 37), StatusOverflow);
  const auto calls = hook_calls();
  ASSERT_EQ(calls.size(), 4u);
  const int idx[4] = {1, 12, 15, 33};
  const int code[4] = {StatusUnderflow, StatusOverflow, StatusUnderflow, StatusOverflow};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(calls[i].index, idx[i]);
    EXPECT_EQ(calls[i].code, code[i]);
    EXPECT_EQ(calls[i].src1, src.data());
    EXPECT_EQ(calls[i].dst1, dst.data());
    EXPECT_EQ(calls[i].hook_word, calls[0].hook_word);
  }
  EXPECT_EQ(bits(dst[1]), 0x0000001bu);
  EXPECT_EQ(bits(dst[15]), 0u);

  // Swapping the two values shows that position decides the status, not a ranking of overflow over
  // underflow.
  for (bool swapped : {false, true}) {
    std::vector<float> s(45, -2.0f), d(45);
    s[3] = swapped ? -740.0f : 1000.0f;
    s[40] = swapped ? 1000.0f : -740.0f;
    EXPECT_EQ(qelsExp_32f_A24(s.data(), d.data(), 45), swapped ? StatusOverflow : StatusUnderflow);
  }
}

TEST(Exp32fFull, InPlaceAndArgumentChecks) {
  for (int len : {5, 16, 17, 31, 40}) {
    std::vector<float> x(len), y(len);
    for (int i = 0; i < len; ++i) x[i] = (i % 6 == 4) ? 90.0f - 4.0f * i : 0.7f * i - 10.0f;
    // The separate run has to come first, because the in-place run overwrites its own input.
    const Status separate = qelsExp_32f_A24(x.data(), y.data(), len);
    EXPECT_EQ(qelsExp_32f_A24(x.data(), x.data(), len), separate);
    for (int i = 0; i < len; ++i) EXPECT_EQ(bits(x[i]), bits(y[i])) << i;
  }
  float a[2] = {1, 2}, b[2] = {};
  EXPECT_EQ(qelsExp_32f_A24(a, b, 0), StatusSizeError);
  EXPECT_EQ(qelsExp_32f_A24(nullptr, b, 2), StatusNullPointer);
  EXPECT_EQ(qelsExp_32f_A24(a, nullptr, 2), StatusNullPointer);
  // e^1 is not 0, so a write before the checks would show here.
  EXPECT_EQ(bits(b[0]), 0u);
}

}  // namespace
