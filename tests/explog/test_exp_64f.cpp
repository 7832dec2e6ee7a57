// The double exponential: the scalar core and its limits, the tables' telling rows, and the
// three kernels (values, lane-test boundaries, reports, hook calls, in-place use).
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "common/exp_core_64f.h"
#include "explog/exp_pow2_tables.h"
#include "exp_test_util.h"
#include "qelfx.h"
#include "support/recording_hook.h"

namespace {

using namespace qxtest;

// Checks the double exponential from the inside out: first the scalar routine, then selected table
// rows, then the three kernels built around them. One list of flagged inputs serves both the
// routine and the kernels, which ties the kernels' flagged lanes to the routine bit for bit.
// Vector-path values are listed per level, since there the levels differ. Kernel runs leave their
// reports in a shared hook record, which has to be cleared before a run whose calls are counted.
constexpr std::uint64_t kInf = 0x7ff0000000000000ull;
constexpr std::uint64_t kOne = 0x3ff0000000000000ull;

struct Case64 {
  std::uint64_t in;
  std::uint64_t out;
  // The routine's return value, and for a kernel both the status and the hook code; 0 stands for
  // no report.
  int code;
};

// Flagged by all three kernels; each gets these results and codes from the scalar routine.
const Case64 kFlaggedCases[] = {
    {0x40862e42fefa39efull, 0x7fefffffffffff2aull, 0},                // 709.782712893384, k = 1024
    {0x40862e42fefa39f0ull, kInf, StatusOverflow},                    // next double up
    {0xc086232bdd7abcd2ull, 0x001000000000007cull, 0},                // -708.3964185322641: normal
    {0xc086232bdd7abcd3ull, 0x000ffffffffffe7cull, StatusUnderflow},  // next down: subnormal
    {0xc086300000000000ull, 0x00033802fd28b3c3ull, StatusUnderflow},  // -710
    {0xc0874910d52d3051ull, 0x0000000000000001ull, StatusUnderflow},  // -745.1332191019411: 2^-1074
    {0xc0874910d52d3052ull, 0x0000000000000000ull, StatusUnderflow},  // next down: +0
    {0x4086280000000000ull, 0x7fdd422d2be5dc9bull, 0},                // 709
    {0x4089000000000000ull, kInf, StatusOverflow},                    // 800
    {0xc089000000000000ull, 0x0000000000000000ull, StatusUnderflow},  // -800
    {0xfff0000000000000ull, 0x0000000000000000ull, 0},                // -inf: +0, no report
    {kInf, kInf, 0},                                                  // +inf: no report
    {0x7ff0000000000001ull, 0x7ff8000000000001ull, 0},                // sNaN quieted, payload kept
    {0xfff4000000000123ull, 0xfffc000000000123ull, 0},                // negative sNaN
    {0x7ff8000000000000ull, 0x7ff8000000000000ull, 0},                // qNaN
    // NaN payloads and huge arguments whose low bits would make a table offset that is not a
    // whole row: the vector path must still read inside its table (the asan preset checks).
    {0x7ff00000000003ffull, 0x7ff80000000003ffull, 0},
    {0xfff800000000000full, 0xfff800000000000full, 0},
    {0x7fe00000000003ffull, kInf, StatusOverflow},
    {0xffe000000000000full, 0x0000000000000000ull, StatusUnderflow},
};

TEST(ExpSpecial64f, LimitsAndSpecialValues) {
  std::vector<Case64> cases(std::begin(kFlaggedCases), std::end(kFlaggedCases));
  // Arguments no kernel flags, where the routine still has to be right.
  const Case64 more[] = {
      {0x3ff0000000000000ull, 0x4005bf0a8b145769ull, 0},  // 1
      {0x0000000000000000ull, kOne, 0},                   // +0
      {0x8000000000000000ull, kOne, 0},                   // -0
      {0x000fffffffffffffull, kOne, 0},                   // largest subnormal
      {0x8000000000000001ull, kOne, 0},                   // -2^-1074
      {0x3cb0000000000000ull, 0x3ff0000000000001ull, 0},  // 2^-52: 1 + 2^-52
      {0x3ca0000000000000ull, kOne, 0},                   // 2^-53: 1 + x rounds to 1
  };
  // These go to the routine alone; the kernels would compute them in their vector path, where a
  // reduced level may give other bits.
  cases.insert(cases.end(), std::begin(more), std::end(more));
  for (const Case64& c : cases) {
    // Starts at -1, a value e^x cannot take, so a routine that leaves the output unwritten fails
    // the comparison.
    double y = -1.0;
    EXPECT_EQ(qx::ExpSpecial_64f(f64(c.in), &y), c.code) << std::hex << c.in;
    EXPECT_EQ(bits(y), c.out) << std::hex << c.in;
  }
}

TEST(ExpTables64f, TellingRows) {
  // ExpTable_64f: relative low parts; ExpHiLoTable_64f: the same hi, absolute low parts.
  struct Row { int j; std::uint64_t hi, rel_lo, abs_lo; };
  // hi is 2^(j/64) rounded to double, and rel_lo is abs_lo / hi. In row 32, hi is sqrt(2) and
  // abs_lo is -1.7415 * 2^-54, so rel_lo is -1.7415 / 1.41421 = -1.2314 * 2^-54. Swapping the two
  // tables' low parts would therefore go unnoticed in row 0 but not in the others.
  const Row rows[] = {
      {0, 0x3ff0000000000000ull, 0, 0},
      {1, 0x3ff02c9a3e778061ull, 0xbc7160139cd8dc5dull, 0xbc719083535b085dull},
      {32, 0x3ff6a09e667f3bcdull, 0xbc93b3efbf5e2228ull, 0xbc9bdd3413b26456ull},
      {63, 0x3fffa7c1819e90d8ull, 0x3c77893b4d91cd9dull, 0x3c874853f3a5931eull},
  };
  for (const Row& r : rows) {
    // This table is flat, with hi and lo of row j at 2j and 2j + 1; the other is indexed by row
    // and column.
    EXPECT_EQ(bits(qx::ExpTable_64f[2 * r.j]), r.hi) << r.j;
    EXPECT_EQ(bits(qx::ExpTable_64f[2 * r.j + 1]), r.rel_lo) << r.j;
    EXPECT_EQ(bits(qx::ExpHiLoTable_64f[r.j][0]), r.hi) << r.j;
    EXPECT_EQ(bits(qx::ExpHiLoTable_64f[r.j][1]), r.abs_lo) << r.j;
  }
  // The middle entry checks the spacing of the index: 2^(512/1024) and 2^(64/128) are both
  // sqrt(2), the same bits as hi in row 32 above.
  EXPECT_EQ(bits(qx::ExpTable1024_64f[0]), kOne);
  EXPECT_EQ(bits(qx::ExpTable1024_64f[512]), 0x3ff6a09e667f3bcdull);
  EXPECT_EQ(bits(qx::ExpTable128_64f[0]), kOne);
  EXPECT_EQ(bits(qx::ExpTable128_64f[64]), 0x3ff6a09e667f3bcdull);
}

struct Kernel64Info {
  const char* name;
  Kernel64 fn;
  int block;
};
// The order matters: later tests address the rows by number and take row 0, the full level, as the
// reference.
const Kernel64Info kExp64[] = {
    {"A53", qelsExp_64f_A53, 16},
    {"A50", qelsExp_64f_A50, 16},
    {"A26", qelsExp_64f_A26, 16},
};

// Runs each case at every position that placements gives for the kernel's block length and checks
// value, status and hook record together. The filler 0.5 is never flagged, so the record holds at
// most the report of the element under test. A failed ASSERT_EQ leaves only this function, and the
// caller's loop still goes on to the next kernel.
void expect_cases(const Kernel64Info& k, const Case64* cases, std::size_t count) {
  for (std::size_t c = 0; c < count; ++c) {
    for (auto [len, at] : placements(k.block)) {
      clear_hook_calls();
      Status st;
      const double y = run_at(k.fn, f64(cases[c].in), len, at, 0.5, &st);
      EXPECT_EQ(bits(y), cases[c].out) << k.name << " x " << std::hex << cases[c].in << std::dec
                                       << " len " << len << " at " << at;
      EXPECT_EQ(st, cases[c].code) << k.name << " x " << std::hex << cases[c].in;
      const auto& calls = hook_calls();
      if (cases[c].code == 0) {
        EXPECT_TRUE(calls.empty()) << k.name;
      } else {
        ASSERT_EQ(calls.size(), 1u) << k.name;
        EXPECT_EQ(calls[0].code, cases[c].code);
        EXPECT_EQ(calls[0].index, at);
      }
    }
  }
}

// The expected bits are the same at all three levels because a flagged lane's vector result is
// replaced by the routine's.
TEST(Exp64f, FlaggedElementsTakeTheScalarRoutine) {
  for (const Kernel64Info& k : kExp64) expect_cases(k, kFlaggedCases, std::size(kFlaggedCases));
}

// Exact bits are expected even at the reduced levels, so a changed coefficient or order of
// operations shows up although the error may still be within the level's bound.
TEST(Exp64f, VectorPathValues) {
  const Case64 a53[] = {
      {0x3ff0000000000000ull, 0x4005bf0a8b145769ull, 0},  // 1
      {0xbff0000000000000ull, 0x3fd78b56362cef38ull, 0},  // -1
      {0x4085e00000000000ull, 0x7f0d945df4f8ec8eull, 0},  // 700
      {0x0000000000000000ull, kOne, 0},
      {0x8000000000000000ull, kOne, 0},
      {0x000fffffffffffffull, kOne, 0},
      {0x8000000000000001ull, kOne, 0},
  };
  // For 1 and -1 the results are one ulp above those of A53. The third input, 0x4086232affffffff,
  // is the last double below 708.39599609375 and so still takes the vector path.
  const Case64 a50[] = {
      {0x3ff0000000000000ull, 0x4005bf0a8b14576aull, 0},
      {0xbff0000000000000ull, 0x3fd78b56362cef39ull, 0},
      {0x4086232affffffffull, bits(4.492334701064626e+307), 0},  // 708.3959960937499
      {0x0000000000000000ull, kOne, 0},
      {0x8000000000000000ull, kOne, 0},
      {0x000fffffffffffffull, kOne, 0},
      {0x8000000000000001ull, kOne, 0},
  };
  // For 1 the result is 0x5ccea1 = 6082209 ulps above that of A53, a relative error of about 1e-9.
  const Case64 a26[] = {
      {0x3ff0000000000000ull, 0x4005bf0a8b71260aull, 0},
      {0x4024000000000000ull, 0x40d5829dcffe033bull, 0},  // 10
      {0x4086232affffffffull, bits(4.4923347011204584e+307), 0},
      {0x0000000000000000ull, kOne, 0},
      {0x8000000000000000ull, kOne, 0},
      {0x000fffffffffffffull, kOne, 0},
      {0x8000000000000001ull, kOne, 0},
  };
  expect_cases(kExp64[0], a53, std::size(a53));
  expect_cases(kExp64[1], a50, std::size(a50));
  expect_cases(kExp64[2], a26, std::size(a26));
}

TEST(Exp64f, LaneTestBoundary) {
  // +-708.39599609375 is the first magnitude flagged: every level then returns the scalar
  // routine's value, so all three agree there, while below it the reduced levels differ from
  // the full one (their vector results are less accurate).
  for (double x : {708.39599609375, -708.39599609375, 708.4, -745.0}) {
    Status st[3];
    double y[3];
    // Five elements are fewer than a block of 16, so element 1 is handled in the tail.
    for (int k = 0; k < 3; ++k) y[k] = run_at(kExp64[k].fn, x, 5, 1, 0.5, &st[k]);
    EXPECT_EQ(bits(y[1]), bits(y[0])) << x;
    EXPECT_EQ(bits(y[2]), bits(y[0])) << x;
    EXPECT_EQ(st[1], st[0]);
    EXPECT_EQ(st[2], st[0]);
  }
  Status st;
  const double below = 708.3959960937499;
  // The counterpart of the equalities above: if A26 matched A53 here too, agreement at the
  // boundary would not show that the lane was flagged.
  EXPECT_NE(bits(run_at(qelsExp_64f_A26, below, 5, 1, 0.5, &st)),
            bits(run_at(qelsExp_64f_A53, below, 5, 1, 0.5, &st)));
  // 708.39599609375 and its negative come back finite and normal, without a report.
  for (const Kernel64Info& k : kExp64) {
    const double hi = run_at(k.fn, 708.39599609375, 3, 2, 0.5, &st);
    EXPECT_EQ(st, StatusOk) << k.name;
    // e^708.396 is about 4.49e307, so this loose limit only rules out a result of the wrong scale.
    EXPECT_GT(hi, 2.2e307) << k.name;
    const double lo = run_at(k.fn, -708.39599609375, 3, 2, 0.5, &st);
    EXPECT_EQ(st, StatusOk) << k.name;
    // The limit is 2^-1022, the smallest normal double. As ln(2^-1022) = -708.3964185, the result
    // is about 1.0004 * 2^-1022: flagged by the lane test, yet not an underflow.
    EXPECT_GE(lo, 2.2250738585072014e-308) << k.name;
  }
}

TEST(Exp64f, ReportsInIndexOrderAndLastCodeWins) {
  // Collects the hook word address of each kernel; three distinct entries at the end mean that no
  // two kernels share one.
  std::set<const std::uint32_t*> words;
  for (const Kernel64Info& k : kExp64) {
    // 21 elements make one block of 16 and a tail of 5, so index 2 reports from the block and
    // index 20 from the last tail element.
    std::vector<double> src(21, 1.0), dst(21, -7.0);
    src[2] = 800.0;
    src[20] = -800.0;
    clear_hook_calls();
    EXPECT_EQ(k.fn(src.data(), dst.data(), 21), StatusUnderflow) << k.name;
    EXPECT_EQ(bits(dst[2]), kInf);
    EXPECT_EQ(bits(dst[20]), 0u);
    for (int i = 0; i < 21; ++i)
      if (i != 2 && i != 20) {
        // Equal inputs must give equal bits in block and tail, also next to a flagged lane.
        EXPECT_EQ(dst[i], dst[0]) << k.name << " " << i;
      }
    const auto calls = hook_calls();
    ASSERT_EQ(calls.size(), 2u) << k.name;
    EXPECT_EQ(calls[0].code, StatusOverflow);
    EXPECT_EQ(calls[0].index, 2);
    EXPECT_EQ(calls[1].code, StatusUnderflow);
    EXPECT_EQ(calls[1].index, 20);
    for (const HookCall& c : calls) {
      EXPECT_EQ(c.src1, src.data());
      EXPECT_EQ(c.src2, src.data());
      EXPECT_EQ(c.dst1, dst.data());
      EXPECT_EQ(c.dst2, dst.data());
      EXPECT_NE(c.hook_word, nullptr);
    }
    EXPECT_EQ(calls[0].hook_word, calls[1].hook_word);
    words.insert(calls[0].hook_word);

    // 1000 at 3 and -740 at 40: the later underflow decides; swapped, the overflow does.
    for (bool swapped : {false, true}) {
      std::vector<double> s(45, -2.0), d(45);
      s[3] = swapped ? -740.0 : 1000.0;
      s[40] = swapped ? 1000.0 : -740.0;
      EXPECT_EQ(k.fn(s.data(), d.data(), 45), swapped ? StatusOverflow : StatusUnderflow) << k.name;
      EXPECT_EQ(bits(d[swapped ? 40 : 3]), kInf);
      // e^-740 is about 84.8 * 2^-1074, so the bit pattern is a small integer near 85. A result
      // flushed to zero would fail the lower limit, a normal one the upper.
      const std::uint64_t tiny = bits(d[swapped ? 3 : 40]);  // e^-740, subnormal
      EXPECT_TRUE(tiny > 0 && tiny < 0x0010000000000000ull) << std::hex << tiny;
    }
  }
  EXPECT_EQ(words.size(), 3u) << "each kernel passes its own hook word";
}

TEST(Exp64f, InPlaceMatchesSeparateArrays) {
  for (const Kernel64Info& k : kExp64) {
    for (int len : {3, 16, 17, 53}) {
      std::vector<double> x(len);
      // Mixes very large results with ordinary ones: index 3 holds 701 and index 8 holds 686,
      // while the rest climb from -9 in steps of 0.37.
      for (int i = 0; i < len; ++i) x[i] = (i % 5 == 3) ? 710.0 - 3.0 * i : 0.37 * i - 9.0;
      std::vector<double> y(len);
      // Must run before the in-place call, which destroys the input; afterwards x holds the
      // results to compare with y.
      const Status separate = k.fn(x.data(), y.data(), len);
      const Status inplace = k.fn(x.data(), x.data(), len);
      EXPECT_EQ(separate, inplace) << k.name;
      for (int i = 0; i < len; ++i) EXPECT_EQ(bits(x[i]), bits(y[i])) << k.name << " " << i;
    }
  }
}

TEST(Exp64f, ArgumentChecks) {
  double x[4] = {1, 2, 3, 4}, y[4] = {};
  for (const Kernel64Info& k : kExp64) {
    EXPECT_EQ(k.fn(x, y, 0), StatusSizeError);
    // With a bad count and null pointers at once, the size error shows that the count is tested
    // first.
    EXPECT_EQ(k.fn(nullptr, nullptr, -1), StatusSizeError);
    EXPECT_EQ(k.fn(nullptr, y, 4), StatusNullPointer);
    EXPECT_EQ(k.fn(x, nullptr, 4), StatusNullPointer);
    // y[0] would be e^1 after any computation, so 0 means that the rejected calls left it alone.
    EXPECT_EQ(bits(y[0]), 0u);
  }
}

}  // namespace
