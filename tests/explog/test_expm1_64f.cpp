// e^x - 1 on 64f at three levels: the tables' telling rows, signed zeros and tiny arguments,
// the saturation at -1, the lane-test boundary, the overflow report and its hook calls.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>
#include <vector>

#include "explog/exp_pow2_tables.h"
#include "exp_test_util.h"
#include "qelfx.h"
#include "support/recording_hook.h"

namespace {

using namespace qxtest;

// Checks the three double-precision e^x - 1 kernels bit for bit, together with rows of the tables
// in exp_pow2_tables.h. The tests loop over kExpm1, so every level faces the same inputs and
// expectations. Single arguments are placed at chosen positions in arrays of chosen lengths, while
// whole-array tests look at the order of overflow reports and at in-place calls. The recorded hook
// calls are shared state, so a test that inspects them clears them before calling the kernel.
constexpr std::uint64_t kInf = 0x7ff0000000000000ull;
constexpr std::uint64_t kMinusOne = 0xbff0000000000000ull;

// block is handed to placements() to choose the lengths and positions tried for a kernel, so it
// has to follow the kernel when an entry is added.
struct Kernel64Info {
  const char* name;
  Kernel64 fn;
  int block;
};
const Kernel64Info kExpm1[] = {
    {"A53", qelsExpm1_64f_A53, 8},
    {"A50", qelsExpm1_64f_A50, 8},
    {"A26", qelsExpm1_64f_A26, 16},
};

TEST(Expm1Tables64f, TellingRows) {
  // hi and frac are fraction fields of 2^(j/128), without exponent bits; hi has its low 27 bits
  // clear and lo is the signed rest. In row 2, hi exceeds frac by 0x1887f9f = 25722783 units of
  // 2^-52, about 5.7116e-9, hence the negative lo.
  struct Row { int j; std::uint64_t hi; double lo; std::uint64_t frac; };
  const Row rows[] = {
      {0, 0x0000000000000000ull, 0.0, 0x0000000000000000ull},
      {1, 0x0000163da8000000ull, 7.380731898499822e-09, 0x0000163da9fb3335ull},
      {2, 0x00002c9a40000000ull, -5.71160520404209e-09, 0x00002c9a3e778061ull},
      {64, 0x0006a09e68000000ull, -5.599088178737374e-09, 0x0006a09e667f3bcdull},
      {127, 0x000fd3c228000000ull, 1.3263271600328392e-08, 0x000fd3c22b8f71f1ull},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(qx::Expm1HiLoTable_64f[r.j].hi_fraction, r.hi) << r.j;
    EXPECT_EQ(bits(qx::Expm1HiLoTable_64f[r.j].lo), bits(r.lo)) << r.j;
    EXPECT_EQ(qx::Expm1FracTable_64f[r.j], r.frac) << r.j;
  }
}

struct Case64 {
  std::uint64_t in;
  std::uint64_t out;
  // Serves both as the expected status and, when nonzero, as the sign that exactly one hook call
  // must be recorded.
  int code;
};

TEST(Expm164f, ExactResults) {
  const Case64 cases[] = {
      {0x0000000000000000ull, 0x0000000000000000ull, 0},  // +0
      {0x8000000000000000ull, 0x8000000000000000ull, 0},  // -0
      // Subnormals and |x| < 2^-54 come back unchanged.
      {0x000fffffffffffffull, 0x000fffffffffffffull, 0},
      {0x8000000000000001ull, 0x8000000000000001ull, 0},
      {bits(1e-300), bits(1e-300), 0},
      {bits(-1e-20), bits(-1e-20), 0},
      {0x3c8fffffffffffffull, 0x3c8fffffffffffffull, 0},  // just below 2^-54
      // From -38 down to -707.7032713517041 the vector path gives exactly -1.
      {bits(-38.0), kMinusOne, 0},
      {bits(-100.5), kMinusOne, 0},
      {bits(-700.0), kMinusOne, 0},
      {0xc0861da04cbafe43ull, kMinusOne, 0},  // -707.7032713517041
      // Flagged: -1 from the scalar routine.
      {0xc0861da04cbafe44ull, kMinusOne, 0},
      {bits(-1e300), kMinusOne, 0},
      {0xfff0000000000000ull, kMinusOne, 0},  // -inf
      // Flagged: e^x from the scalar exponential.
      {0x4086280000000000ull, 0x7fdd422d2be5dc9bull, 0},  // 709
      {0x40862e42fefa39efull, 0x7fefffffffffff2aull, 0},  // 709.782712893384
      {0x40862e42fefa39f0ull, kInf, StatusOverflow},      // next double up
      {bits(1e300), kInf, StatusOverflow},
      {kInf, kInf, 0},
      {0x7ff0000000000001ull, 0x7ff8000000000001ull, 0},  // sNaN quieted
      {0xfff8000000000042ull, 0xfff8000000000042ull, 0},  // negative NaN: no -1
  };
  for (const Kernel64Info& k : kExpm1) {
    for (const Case64& c : cases) {
      for (auto [len, at] : placements(k.block)) {
        // Without this, calls left by the previous placement would spoil the count below.
        clear_hook_calls();
        Status st;
        const double y = run_at(k.fn, f64(c.in), len, at, 0.5, &st);
        // Compared as bits because a NaN never equals itself and -0 equals +0 as doubles.
        EXPECT_EQ(bits(y), c.out) << k.name << " x " << std::hex << c.in << std::dec << " len "
                                  << len << " at " << at;
        EXPECT_EQ(st, c.code) << k.name << " x " << std::hex << c.in;
        EXPECT_EQ(hook_calls().size(), c.code ? 1u : 0u) << k.name;
        if (c.code) {
          EXPECT_EQ(hook_calls()[0].index, at) << k.name;
        }
      }
    }
  }
}

TEST(Expm164f, LaneTestBoundary) {
  // 707.7032713517041 stays on the vector path and gives about 2.247e307; the next double
  // goes to the scalar exponential. Neither is reported.
  const double bound = f64(0x40861da04cbafe43ull);
  // One ulp here is 2^-43, about 1.14e-13, so the true e^x grows by that relative amount between
  // the two arguments; the 1e-12 limit below leaves room for it, and the lower limit forbids a
  // drop where the path changes.
  const double above = f64(0x40861da04cbafe44ull);
  for (const Kernel64Info& k : kExpm1) {
    Status st;
    const double y0 = run_at(k.fn, bound, 9, 4, 0.5, &st);
    EXPECT_EQ(st, StatusOk);
    EXPECT_TRUE(y0 > 2.2468e307 && y0 < 2.2472e307) << k.name << " " << y0;
    const double y1 = run_at(k.fn, above, 9, 4, 0.5, &st);
    EXPECT_EQ(st, StatusOk);
    EXPECT_GE(y1, y0) << k.name;
    EXPECT_LT(y1, y0 * (1 + 1e-12)) << k.name;
  }
}

TEST(Expm164f, OverflowReportsInIndexOrder) {
  // Collects one hook word per kernel; the set keeps distinct pointers only, so its final size
  // shows whether two kernels share one.
  std::set<const std::uint32_t*> words;
  for (const Kernel64Info& k : kExpm1) {
    // With 19 elements, indices 0, 9 and 18 fall in the first block, the second block and the
    // remainder for a block of 8; for a block of 16, the first two share the block and 18 is in
    // the remainder.
    std::vector<double> src(19, 0.5), dst(19);
    src[0] = 710.0;
    src[6] = -1000.0;  // -1, not reported
    src[9] = 1e10;
    src[18] = 745.0;
    clear_hook_calls();
    EXPECT_EQ(k.fn(src.data(), dst.data(), 19), StatusOverflow) << k.name;
    const auto calls = hook_calls();
    // Must stop the test on a mismatch, since the loop below indexes three calls.
    ASSERT_EQ(calls.size(), 3u) << k.name;
    const int idx[3] = {0, 9, 18};
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(calls[i].index, idx[i]) << k.name;
      EXPECT_EQ(calls[i].code, StatusOverflow);
      EXPECT_EQ(calls[i].src1, src.data());
      EXPECT_EQ(calls[i].src2, src.data());
      EXPECT_EQ(calls[i].dst1, dst.data());
      EXPECT_EQ(calls[i].dst2, dst.data());
      EXPECT_EQ(calls[i].hook_word, calls[0].hook_word);
      EXPECT_EQ(bits(dst[idx[i]]), kInf);
    }
    EXPECT_EQ(bits(dst[6]), kMinusOne);
    words.insert(calls[0].hook_word);
  }
  EXPECT_EQ(words.size(), 3u) << "each kernel passes its own hook word";
}

TEST(Expm164f, InPlaceAndArgumentChecks) {
  for (const Kernel64Info& k : kExpm1) {
    for (int len : {7, 8, 15, 16, 17, 41}) {
      std::vector<double> x(len), y(len);
      // Index 5 gives 712.5, which overflows, and is present in every length, even 7. Index 12
      // gives 709, finite but past the lane-test boundary, and index 19 gives 705.5, back on the
      // vector path. The other elements run from -2 to about 17.8.
      for (int i = 0; i < len; ++i) x[i] = (i % 7 == 5) ? 715.0 - 0.5 * i : 0.013 * i * i - 2.0;
      // The separate-array call has to come first, because the in-place call overwrites its own
      // arguments.
      const Status separate = k.fn(x.data(), y.data(), len);
      EXPECT_EQ(k.fn(x.data(), x.data(), len), separate) << k.name;
      for (int i = 0; i < len; ++i) EXPECT_EQ(bits(x[i]), bits(y[i])) << k.name << " " << i;
    }
    double a[2] = {1, 2}, b[2] = {};
    EXPECT_EQ(k.fn(a, b, 0), StatusSizeError);
    EXPECT_EQ(k.fn(nullptr, b, 2), StatusNullPointer);
    EXPECT_EQ(k.fn(a, nullptr, 2), StatusNullPointer);
    // b was the destination of the first two rejected calls and must still hold its initial zeros.
    EXPECT_EQ(bits(b[0]), 0u);
  }
}

}  // namespace
