// The single-precision logarithms (Ln, Log10, Log1p at A21, A24, A11): special values, pole and
// domain reports with their ErrorHook calls, the status rule, and in-place calls.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "explog/log32_test_support.h"
#include "support/fpstate.h"

namespace {

using namespace qxtest::log32;
using qxtest::clear_hook_calls;
using qxtest::hook_calls;

struct Special {
  std::uint32_t in, out;
  int code;
};

// Ln and Log10 share their special values.
const Special kLogSpecials[] = {
    {0x00000000u, 0xff800000u, StatusSingularity},  // +0
    {0x80000000u, 0xff800000u, StatusSingularity},  // -0
    {0xbf800000u, 0x7fc00000u, StatusDomain},       // -1
    {0x80000001u, 0x7fc00000u, StatusDomain},       // -1e-45, a negative subnormal
    {0x807fffffu, 0x7fc00000u, StatusDomain},       // the largest negative subnormal
    {0xff7fffffu, 0x7fc00000u, StatusDomain},       // -FLT_MAX
    {0xff800000u, 0x7fc00000u, StatusDomain},       // -inf
    {0x7f800000u, 0x7f800000u, 0},                  // +inf
    {0x7f800001u, 0x7fc00001u, 0},                  // signalling NaN: quieted, payload kept
    {0xffa12345u, 0xffe12345u, 0},                  // negative signalling NaN
    {0x7fc00000u, 0x7fc00000u, 0},                  // quiet NaN
    {0xffc00abcu, 0xffc00abcu, 0},                  // negative quiet NaN
};

const Special kLog1pSpecials[] = {
    {0xbf800000u, 0xff800000u, StatusSingularity},  // -1: the pole
    {0xbf800001u, 0x7fc00000u, StatusDomain},       // -1.0000001, the float below -1
    {0xc0000000u, 0x7fc00000u, StatusDomain},       // -2
    {0xff7fffffu, 0x7fc00000u, StatusDomain},       // -FLT_MAX
    {0xff800000u, 0x7fc00000u, StatusDomain},       // -inf
    {0x7f800000u, 0x7f800000u, 0},                  // +inf
    {0x7f800001u, 0x7fc00001u, 0},                  // signalling NaN
    {0xffa12345u, 0xffe12345u, 0},                  // negative signalling NaN
    {0x7fc00000u, 0x7fc00000u, 0},                  // quiet NaN
    {0xffc00abcu, 0xffc00abcu, 0},                  // negative quiet NaN
    {0x00000000u, 0x00000000u, 0},                  // +0 stays +0
    {0x80000000u, 0x80000000u, 0},                  // -0 stays -0
};

TEST(Log32fReports, SpecialValuesCodesAndHookCalls) {
  for (const Operation* op : kOperations) {
    const bool log1p = op == &kLog1p;
    const Special* begin = log1p ? std::begin(kLog1pSpecials) : std::begin(kLogSpecials);
    const Special* end = log1p ? std::end(kLog1pSpecials) : std::end(kLogSpecials);
    for (int l = 0; l < 3; ++l)
      for (const Special* c = begin; c != end; ++c)
        expect_everywhere(op->kernel[l], describe(*op, l, from_bits(c->in)), c->in, c->out, c->code);
  }
}

// The status is the code of the last reporting element; hook calls come in index order, the
// flagged lanes of a later vector of a block after those of the earlier ones.
TEST(Log32fReports, StatusIsTheLastReportInIndexOrder) {
  const float nan = from_bits(0x7fc00000u);
  for (const Operation* op : kOperations) {
    for (int l = 0; l < 3; ++l) {
      const Kernel f = op->kernel[l];
      const std::string what = std::string(op->name) + "_" + level_name(l);
      struct Case {
        std::vector<float> x;
        Status status;
      };
      const Case cases[] = {
          {{op->outside, op->pole}, StatusSingularity},
          {{op->pole, op->outside}, StatusDomain},
          {{op->pole, nan}, StatusSingularity},
          {{op->pole, 1.5f, 2.5f}, StatusSingularity},
      };
      for (const Case& c : cases) {
        std::vector<float> y(c.x.size());
        EXPECT_EQ(f(c.x.data(), y.data(), static_cast<int>(c.x.size())), c.status) << what;
      }
      // Reports in the first and later vectors of the blocks (8, 16 or 32 elements) and in the
      // tail, with a flagged NaN between them that reports nothing.
      std::vector<float> x(37, 1.5f), y(37);
      x[3] = op->outside;
      x[12] = op->pole;
      x[26] = nan;        // flagged, no report
      x[30] = op->outside;
      x[35] = op->pole;
      clear_hook_calls();
      EXPECT_EQ(f(x.data(), y.data(), 37), StatusSingularity) << what;
      const std::vector<qxtest::HookCall> calls = hook_calls();
      ASSERT_EQ(calls.size(), 4u) << what;
      const int index[] = {3, 12, 30, 35};
      const int code[] = {StatusDomain, StatusSingularity, StatusDomain, StatusSingularity};
      for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(calls[i].index, index[i]) << what;
        EXPECT_EQ(calls[i].code, code[i]) << what;
      }
      EXPECT_EQ(bits(y[12]), 0xff800000u) << what;
      EXPECT_EQ(bits(y[30]), 0x7fc00000u) << what;
      EXPECT_EQ(bits(y[26]), 0x7fc00000u) << what;
    }
  }
  clear_hook_calls();
}

// Each of the nine kernels passes a hook word of its own.
TEST(Log32fReports, EachKernelHasItsOwnHookWord) {
  std::set<const std::uint32_t*> words;
  for (const Operation* op : kOperations) {
    for (int l = 0; l < 3; ++l) {
      float x = op->pole, y;
      clear_hook_calls();
      ASSERT_EQ(op->kernel[l](&x, &y, 1), StatusSingularity);
      ASSERT_EQ(hook_calls().size(), 1u);
      words.insert(hook_calls()[0].hook_word);
    }
  }
  clear_hook_calls();
  EXPECT_EQ(words.size(), 9u);
}

// src == dst gives the same results as separate arrays, special elements included.
TEST(Log32fReports, InPlaceEqualsSeparateArrays) {
  for (const Operation* op : kOperations) {
    for (int l = 0; l < 3; ++l) {
      std::vector<float> x(75);
      for (int i = 0; i < 75; ++i) x[i] = 0.37f * static_cast<float>(i) - 0.9f;
      x[5] = op->pole;
      x[21] = op->outside;
      x[40] = from_bits(0x7f800001u);
      x[70] = from_bits(0x00000123u);
      std::vector<float> y(75), z = x;
      const Status s1 = op->kernel[l](x.data(), y.data(), 75);
      const Status s2 = op->kernel[l](z.data(), z.data(), 75);
      EXPECT_EQ(s1, s2);
      for (int i = 0; i < 75; ++i) EXPECT_EQ(bits(y[i]), bits(z[i])) << describe(*op, l, x[i]);
    }
  }
  clear_hook_calls();
}

// The caller's rounding mode and flush-to-zero / denormals-are-zero settings change nothing:
// subnormal inputs and results (Log1p returns them) come out as in the default mode.
TEST(Log32fReports, CallersFloatingPointModeChangesNothing) {
  std::vector<float> x;
  for (std::uint32_t b : {0x00000001u, 0x00400000u, 0x007fffffu, 0x80000001u, 0x3f800001u,
                          0x3f7fffffu, 0x40490fdbu, 0x7f7fffffu, 0x00800000u, 0x3e4ccccdu,
                          0xbf000000u, 0x39800000u, 0xbf7fffffu})
    x.push_back(from_bits(b));
  for (int i = 0; i < 40; ++i) x.push_back(0.173f * static_cast<float>(i) + 0.01f);
  const int n = static_cast<int>(x.size());
  for (const Operation* op : kOperations) {
    for (int l = 0; l < 3; ++l) {
      std::vector<float> want(n), got(n);
      const Status base = op->kernel[l](x.data(), want.data(), n);
      for (std::uint32_t mode : {qxtest::kMxcsrFtzDaz, qxtest::kMxcsrTowardZero, qxtest::kMxcsrUp,
                                 qxtest::kMxcsrDown}) {
        Status st;
        {
          qxtest::FpStateRestorer restore;
          qxtest::set_mxcsr(mode);
          st = op->kernel[l](x.data(), got.data(), n);
        }
        EXPECT_EQ(st, base);
        for (int i = 0; i < n; ++i)
          EXPECT_EQ(bits(got[i]), bits(want[i])) << describe(*op, l, x[i]) << " mxcsr " << std::hex << mode;
      }
    }
  }
  clear_hook_calls();
}

}  // namespace
