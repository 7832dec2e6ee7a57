// Exp on Complex32fc: what the table-driven suites do not show. The remainder after the last
// block gets the bits an element gets inside a block, flagged elements included; reports come
// once per overflowing element, in index order, on the vector path of A24 as on the special
// routine's.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "complex_func/exp_element_32fc.h"
#include "qelfx.h"
#include "support/recording_hook.h"

namespace {

using Kernel = Status (*)(const Complex32fc*, Complex32fc*, int);
struct Level {
  const char* name;
  Kernel fn;
  int block;
};
const Level kLevels[] = {{"A21", qelsExp_32fc_A21, 32}, {"A24", qelsExp_32fc_A24, 16}, {"A11", qelsExp_32fc_A11, 32}};

std::uint32_t bits(float v) { return std::bit_cast<std::uint32_t>(v); }

// Regular elements of both signs and sizes with, every few positions, one the lane test sends
// to the special routine (large re, large im, infinities, NaNs, zeros).
std::vector<Complex32fc> mixed(int n) {
  const Complex32fc odd[] = {{100.0f, 1.0f},   {-1000.0f, 2.0f}, {1.0f, 2e4f},       {0.5f, 1e30f},
                             {INFINITY, 2.0f}, {-INFINITY, 3.0f}, {NAN, 1.0f},       {1.0f, INFINITY},
                             {0.0f, -0.0f},    {88.0f, 1.0f},     {-87.5f, -0.25f},  {708.0f, -1.0f},
                             {1e-40f, 3.0f},   {2.0f, 10000.0f}, {-3.0f, 10000.001f}};
  std::vector<Complex32fc> v(n);
  std::uint32_t s = 12345;
  for (int i = 0; i < n; ++i) {
    s = s * 1664525u + 1013904223u;
    if (i % 5 == 2) {
      v[i] = odd[(s >> 8) % (sizeof odd / sizeof odd[0])];
    } else {
      const float u = static_cast<float>(s >> 8) * 0x1p-24f;  // [0, 1)
      const float w = static_cast<float>((s * 2654435761u) >> 8) * 0x1p-24f;
      v[i] = {170.0f * u - 85.0f, 20000.0f * w - 10000.0f};
    }
  }
  return v;
}

TEST(Exp32fc, EveryElementGetsItsOwnBitsAtAnyLength) {
  for (const Level& l : kLevels) {
    for (int len = 1; len <= 2 * l.block + 1; ++len) {
      const std::vector<Complex32fc> x = mixed(len);
      std::vector<Complex32fc> y(len);
      l.fn(x.data(), y.data(), len);
      for (int i = 0; i < len; ++i) {
        Complex32fc one;
        l.fn(&x[i], &one, 1);
        ASSERT_EQ(bits(y[i].re), bits(one.re)) << l.name << " len " << len << " index " << i;
        ASSERT_EQ(bits(y[i].im), bits(one.im)) << l.name << " len " << len << " index " << i;
      }
    }
  }
}

TEST(Exp32fc, OverflowsReportedOnceEachInIndexOrder) {
  for (const Level& l : kLevels) {
    const int len = 40;  // blocks and a remainder
    std::vector<Complex32fc> x(len, Complex32fc{0.5f, 0.5f});
    x[3] = {100.0f, 1.0f};    // vector path of A24, special routine of A21/A11
    x[5] = {100.0f, 0.0f};    // infinite real part, zero imaginary part: not reported
    x[6] = {-1000.0f, 1.0f};  // zeros: not reported
    x[9] = {1000.0f, -2.0f};  // the special routine at every level
    x[37] = {90.0f, 1.0f};    // remainder
    std::vector<Complex32fc> y(len);
    qxtest::clear_hook_calls();
    const Status st = l.fn(x.data(), y.data(), len);
    EXPECT_EQ(st, StatusOverflow) << l.name;
    const auto& calls = qxtest::hook_calls();
    ASSERT_EQ(calls.size(), 3u) << l.name;
    EXPECT_EQ(calls[0].index, 3) << l.name;
    EXPECT_EQ(calls[1].index, 9) << l.name;
    EXPECT_EQ(calls[2].index, 37) << l.name;
    for (const auto& c : calls) EXPECT_EQ(c.code, StatusOverflow) << l.name;
    EXPECT_EQ(bits(y[3].re), 0x7f800000u) << l.name;
    EXPECT_EQ(bits(y[3].im), 0x7f800000u) << l.name;
    EXPECT_EQ(bits(y[9].re), 0xff800000u) << l.name;  // cos 2 < 0
    EXPECT_EQ(bits(y[9].im), 0xff800000u) << l.name;  // -sin 2 < 0
    EXPECT_EQ(bits(y[37].re), 0x7f800000u) << l.name;
    EXPECT_EQ(bits(y[5].re), 0x7f800000u) << l.name;
    EXPECT_EQ(bits(y[5].im), 0u) << l.name;
  }
}

// A kernel without overflowing elements returns StatusOk even where its flagged elements
// give infinities from infinite inputs.
TEST(Exp32fc, InfiniteInputsAreNotReported) {
  for (const Level& l : kLevels) {
    const Complex32fc x[3] = {{INFINITY, 1.0f}, {INFINITY, 0.0f}, {100.0f, -0.0f}};
    Complex32fc y[3];
    qxtest::clear_hook_calls();
    EXPECT_EQ(l.fn(x, y, 3), StatusOk) << l.name;
    EXPECT_TRUE(qxtest::hook_calls().empty()) << l.name;
  }
}

}  // namespace

namespace {

// The lane test's edges: an element just outside the fast range gets the special routine's
// bits for every y, and one at the edge of the range is on the vector path (whose bits differ
// from the routine's for some y). The A24 edge in x, 708.39599609375, shows in no result: both
// paths give infinities (reported) or zeros there.
TEST(Exp32fc, LaneTestEdges) {
  struct Edge {
    const Level* level;
    float inside, outside;  // magnitudes of x
  };
  const Edge edges[] = {{&kLevels[0], 87.33654022216797f, 87.3365478515625f},
                        {&kLevels[2], 87.33654022216797f, 87.3365478515625f}};
  for (const Edge& e : edges) {
    for (float sign : {1.0f, -1.0f}) {
      int inside_differs = 0;
      for (int k = 1; k <= 64; ++k) {
        const float y = 0.37f * static_cast<float>(k);
        for (float mag : {e.inside, e.outside}) {
          const Complex32fc z{sign * mag, y};
          Complex32fc got, routine;
          e.level->fn(&z, &got, 1);
          qx::ExpSpecial_32fc(&z, &routine);
          const bool same = bits(got.re) == bits(routine.re) && bits(got.im) == bits(routine.im);
          if (mag == e.outside) EXPECT_TRUE(same) << e.level->name << " x " << z.re << " y " << y;
          else inside_differs += !same;
        }
      }
      EXPECT_GT(inside_differs, 0) << e.level->name << " x " << sign * e.inside;
    }
  }
  // |y| = 10000 stays, the next single goes.
  for (const Level& l : kLevels) {
    int inside_differs = 0;
    for (int k = 0; k < 64; ++k) {
      const float x = -3.0f + 0.1f * static_cast<float>(k);
      for (float y : {10000.0f, std::nextafter(10000.0f, 2e4f), -10000.0f, std::nextafter(-10000.0f, -2e4f)}) {
        const Complex32fc z{x, y};
        Complex32fc got, routine;
        l.fn(&z, &got, 1);
        qx::ExpSpecial_32fc(&z, &routine);
        const bool same = bits(got.re) == bits(routine.re) && bits(got.im) == bits(routine.im);
        if (std::fabs(y) > 10000.0f) EXPECT_TRUE(same) << l.name << " x " << x << " y " << y;
        else inside_differs += !same;
      }
    }
    EXPECT_GT(inside_differs, 0) << l.name;
  }
}

}  // namespace
