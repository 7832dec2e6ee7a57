// The double-precision logarithms (Ln, Log10, Log1p at A50, A53, A26): the values the design
// fixes, the special elements with their codes and hook calls, the status rule, argument checks,
// tails and in-place calls, and independence from the caller's floating-point mode.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <vector>

#include "explog/log_kernels_64f.h"
#include "support/fpstate.h"
#include "support/guarded.h"
#include "support/recording_hook.h"

namespace {

using qxtest::kLogKernels64f;
using qxtest::LogKernelInfo;
using qxtest::LogLevel;
using qxtest::LogOp;

std::uint64_t bits(double v) { return std::bit_cast<std::uint64_t>(v); }
double from_bits(std::uint64_t b) { return std::bit_cast<double>(b); }

constexpr std::uint64_t kDomainNaN = 0x7ff8000000000000ull;
constexpr std::uint64_t kMinusInf = 0xfff0000000000000ull;
const double kInf = std::numeric_limits<double>::infinity();

// An ordinary input of each operation whose result is fixed exactly at every level.
double ordinary_input(LogOp op) { return op == LogOp::Log1p ? 1.0 : 2.0; }
std::uint64_t ordinary_result(LogOp op) {
  return bits(op == LogOp::Log10 ? 0.3010299956639812 : 0.6931471805599453);
}

// Results fixed exactly by the design at every level (none of them near a tie of the reciprocal
// estimate: the mantissas are 1 or within 2^-24 of 2, where the estimate gives c = 1024 or 512).
struct Exact {
  LogOp op;
  double x;
  double y;
};
const Exact kExact[] = {
    {LogOp::Ln, 1.0, 0.0},
    {LogOp::Ln, 2.0, 0.6931471805599453},
    {LogOp::Ln, 0.5, -0.6931471805599453},
    {LogOp::Ln, 0x1p-1022, -708.3964185322641},
    {LogOp::Ln, 1.7976931348623157e+308, 709.782712893384},
    {LogOp::Ln, 0x1p-1074, -744.4400719213812},  // subnormal: flagged, code 0
    {LogOp::Ln, kInf, kInf},
    {LogOp::Log10, 1.0, 0.0},
    {LogOp::Log10, 2.0, 0.3010299956639812},
    {LogOp::Log10, 0.5, -0.3010299956639812},
    {LogOp::Log10, 2.2250738585072014e-308, -307.6526555685888},
    {LogOp::Log10, 1.7976931348623157e+308, 308.25471555991675},
    {LogOp::Log10, 5e-324, -323.3062153431158},
    {LogOp::Log10, 2.225073858507201e-308, -307.6526555685888},
    {LogOp::Log10, kInf, kInf},
    {LogOp::Log1p, 0.0, 0.0},
    {LogOp::Log1p, -0.0, -0.0},
    {LogOp::Log1p, 1.0, 0.6931471805599453},
    {LogOp::Log1p, -0.9999999999999999, -36.7368005696771},
    {LogOp::Log1p, 8.77779851006591e+304, 702.1580939072242},   // last on the vector path
    {LogOp::Log1p, 8.777798510065911e+304, 702.1580939072242},  // first flagged, code 0
    {LogOp::Log1p, 1.7976931348623157e+308, 709.782712893384},
    {LogOp::Log1p, kInf, kInf},
};

// Inputs whose result is x itself at every level: subnormals and 0 < |x| < 2^-53.
const double kTiny[] = {0x1p-1074, -0x1p-1074, 0x1.fffffffffffffp-1023, -0x1.23456789abcdep-1030,
                        0x1p-1022, -0x1p-1022, 1e-17, -1e-17, 0x1.fffffffffffffp-54,
                        -0x1.fffffffffffffp-54, 1e-300, -3e-200, 0x1p-60, -0x1.8p-100};

// Runs f on an array of length len filled with the ordinary input, with x at index at.
Status run_with(const LogKernelInfo& k, int len, int at, double x, std::vector<double>& y) {
  std::vector<double> src(len, ordinary_input(k.op));
  src[at] = x;
  y.assign(len, 1234.5);
  return k.fn(src.data(), y.data(), len);
}

TEST(Log64f, ExactResultsInBlocksAndTails) {
  for (const LogKernelInfo& k : kLogKernels64f) {
    for (const Exact& c : kExact) {
      if (c.op != k.op) continue;
      for (int len : {1, 3, 16, 17, 35}) {
        for (int at : {0, len / 2, len - 1}) {
          std::vector<double> y;
          qxtest::clear_hook_calls();
          ASSERT_EQ(run_with(k, len, at, c.x, y), StatusOk) << k.name << " x=" << c.x;
          EXPECT_EQ(bits(y[at]), bits(c.y)) << k.name << " x=" << c.x << " gave " << y[at];
          for (int i = 0; i < len; ++i) {
            if (i != at) { ASSERT_EQ(bits(y[i]), ordinary_result(k.op)) << k.name << " i=" << i; }
          }
          EXPECT_TRUE(qxtest::hook_calls().empty()) << k.name;
        }
      }
    }
  }
}

TEST(Log1p64f, TinyArgumentsComeBackUnchanged) {
  for (const LogKernelInfo& k : kLogKernels64f) {
    if (k.op != LogOp::Log1p) continue;
    for (int len : {14, 16, 30}) {
      std::vector<double> x(len), y(len);
      for (int i = 0; i < len; ++i) x[i] = kTiny[i % std::size(kTiny)];
      ASSERT_EQ(k.fn(x.data(), y.data(), len), StatusOk) << k.name;
      for (int i = 0; i < len; ++i)
        EXPECT_EQ(bits(y[i]), bits(x[i])) << k.name << " x=" << x[i] << " gave " << y[i];
    }
  }
}

// Special elements: stored value, code, and one hook call with the kernel's arguments.
struct Special {
  std::uint64_t x;
  std::uint64_t y;
  int code;
};
const Special kSpecialLnLog10[] = {
    {0x0000000000000000ull, kMinusInf, StatusSingularity},
    {0x8000000000000000ull, kMinusInf, StatusSingularity},
    {0xbff0000000000000ull, kDomainNaN, StatusDomain},   // -1
    {0x8000000000000001ull, kDomainNaN, StatusDomain},   // -5e-324
    {0x800fffffffffffffull, kDomainNaN, StatusDomain},   // largest negative subnormal
    {0xffefffffffffffffull, kDomainNaN, StatusDomain},   // -DBL_MAX
    {0xfff0000000000000ull, kDomainNaN, StatusDomain},   // -inf
    {0x7ff0000000000000ull, 0x7ff0000000000000ull, 0},  // +inf
    {0x7ff0000000000001ull, 0x7ff8000000000001ull, 0},  // signalling NaN, quieted
    {0xfff5555555555555ull, 0xfffd555555555555ull, 0},  // negative signalling NaN
    {0xfff8000000000000ull, 0xfff8000000000000ull, 0},  // the default NaN stays
};
const Special kSpecialLog1p[] = {
    {0xbff0000000000000ull, kMinusInf, StatusSingularity},  // -1
    {0xbff0000000000001ull, kDomainNaN, StatusDomain},       // next below -1
    {0xc000000000000000ull, kDomainNaN, StatusDomain},       // -2
    {0xffefffffffffffffull, kDomainNaN, StatusDomain},
    {0xfff0000000000000ull, kDomainNaN, StatusDomain},       // -inf
    {0x7ff0000000000000ull, 0x7ff0000000000000ull, 0},
    {0x7ff0000000000001ull, 0x7ff8000000000001ull, 0},
    {0xfff5555555555555ull, 0xfffd555555555555ull, 0},
    {0x7ff8000000000abcull, 0x7ff8000000000abcull, 0},
};

TEST(Log64f, SpecialElementsCodesAndHookCalls) {
  std::set<const std::uint32_t*> hook_words;
  for (const LogKernelInfo& k : kLogKernels64f) {
    const auto& table = k.op == LogOp::Log1p ? std::vector<Special>(std::begin(kSpecialLog1p), std::end(kSpecialLog1p))
                                             : std::vector<Special>(std::begin(kSpecialLnLog10), std::end(kSpecialLnLog10));
    for (const Special& c : table) {
      // In a block (both halves), in the first and in a later tail group.
      for (auto [len, at] : {std::pair{16, 0}, {16, 13}, {32, 21}, {19, 17}, {23, 22}, {3, 1}}) {
        std::vector<double> src(len, ordinary_input(k.op)), y(len, 1234.5);
        src[at] = from_bits(c.x);
        qxtest::clear_hook_calls();
        const Status st = k.fn(src.data(), y.data(), len);
        EXPECT_EQ(st, c.code) << k.name << std::hex << " x=" << c.x;
        EXPECT_EQ(bits(y[at]), c.y) << k.name << std::hex << " x=" << c.x << " gave " << bits(y[at]);
        for (int i = 0; i < len; ++i) {
          if (i != at) { ASSERT_EQ(bits(y[i]), ordinary_result(k.op)) << k.name << " i=" << i; }
        }
        const auto& calls = qxtest::hook_calls();
        if (c.code == 0) {
          EXPECT_TRUE(calls.empty()) << k.name;
        } else {
          ASSERT_EQ(calls.size(), 1u) << k.name;
          EXPECT_EQ(calls[0].code, c.code);
          EXPECT_EQ(calls[0].index, at);
          EXPECT_EQ(calls[0].src1, src.data());
          EXPECT_EQ(calls[0].src2, src.data());
          EXPECT_EQ(calls[0].dst1, y.data());
          EXPECT_EQ(calls[0].dst2, y.data());
          ASSERT_NE(calls[0].hook_word, nullptr);
          EXPECT_EQ(*calls[0].hook_word, 0u);
          hook_words.insert(calls[0].hook_word);
        }
      }
    }
  }
  // Each kernel has a word of its own.
  EXPECT_EQ(hook_words.size(), std::size(kLogKernels64f));
}

// The status is the code of the last reporting element; every element is written.
TEST(Log64f, StatusIsTheLastNonzeroCode) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (const LogKernelInfo& k : kLogKernels64f) {
    if (k.op == LogOp::Log1p) {
      std::vector<double> x(12, 1.0), y(12);
      x[3] = -2;
      x[9] = -1;
      x[5] = nan;
      qxtest::clear_hook_calls();
      EXPECT_EQ(k.fn(x.data(), y.data(), 12), StatusSingularity) << k.name;
      const auto& calls = qxtest::hook_calls();
      ASSERT_EQ(calls.size(), 2u) << k.name;
      EXPECT_EQ(calls[0].index, 3);
      EXPECT_EQ(calls[0].code, StatusDomain);
      EXPECT_EQ(calls[1].index, 9);
      EXPECT_EQ(calls[1].code, StatusSingularity);
      EXPECT_EQ(bits(y[3]), kDomainNaN);
      EXPECT_EQ(bits(y[9]), kMinusInf);
      EXPECT_TRUE(std::isnan(y[5]));
      x = {-1, -2};
      EXPECT_EQ(k.fn(x.data(), y.data(), 2), StatusDomain) << k.name;
      x = {-2, -1};
      EXPECT_EQ(k.fn(x.data(), y.data(), 2), StatusSingularity) << k.name;
      x = {-1, nan, kInf};
      EXPECT_EQ(k.fn(x.data(), y.data(), 3), StatusSingularity) << k.name;
    } else {
      std::vector<double> x = {1, 0, -1, nan, 2}, y(5);
      qxtest::clear_hook_calls();
      EXPECT_EQ(k.fn(x.data(), y.data(), 5), StatusDomain) << k.name;
      EXPECT_EQ(qxtest::hook_calls().size(), 2u) << k.name;
      EXPECT_EQ(bits(y[0]), 0u);
      EXPECT_EQ(bits(y[1]), kMinusInf);
      EXPECT_EQ(bits(y[2]), kDomainNaN);
      EXPECT_EQ(bits(y[3]), bits(nan));
      EXPECT_EQ(bits(y[4]), ordinary_result(k.op));
      x = {-1, 0};
      EXPECT_EQ(k.fn(x.data(), y.data(), 2), StatusSingularity) << k.name;
      x = {0, nan};
      EXPECT_EQ(k.fn(x.data(), y.data(), 2), StatusSingularity) << k.name;
      x = {nan, kInf, 2, 0x1p-1074};
      EXPECT_EQ(k.fn(x.data(), y.data(), 4), StatusOk) << k.name;
      // A report in the main block followed by a later one in the tail.
      std::vector<double> z(37, 2.0), w(37);
      z[2] = -1;
      z[36] = 0;
      qxtest::clear_hook_calls();
      EXPECT_EQ(k.fn(z.data(), w.data(), 37), StatusSingularity) << k.name;
      ASSERT_EQ(qxtest::hook_calls().size(), 2u);
      EXPECT_EQ(qxtest::hook_calls()[1].index, 36);
    }
  }
}

TEST(Log64f, ArgumentErrorsTouchNothing) {
  for (const LogKernelInfo& k : kLogKernels64f) {
    double x[4] = {1, 2, 3, 4}, y[4] = {5, 5, 5, 5};
    EXPECT_EQ(k.fn(x, y, 0), StatusSizeError) << k.name;
    EXPECT_EQ(k.fn(x, y, -3), StatusSizeError) << k.name;
    EXPECT_EQ(k.fn(nullptr, y, 4), StatusNullPointer) << k.name;
    EXPECT_EQ(k.fn(x, nullptr, 4), StatusNullPointer) << k.name;
    EXPECT_EQ(k.fn(nullptr, nullptr, 0), StatusSizeError) << k.name;
    for (double v : y) EXPECT_EQ(v, 5.0);
  }
}

// Mixed inputs: specials in blocks and tails, arrays against no-access pages, in place.
std::vector<double> mixed_inputs(LogOp op, int n) {
  const double specials[] = {0.0, -1.0, kInf, -kInf, std::numeric_limits<double>::quiet_NaN(),
                             0x1p-1074, -0x1p-1060, 1e300};
  std::vector<double> x(n);
  for (int i = 0; i < n; ++i) {
    x[i] = i % 7 == 3 ? specials[(i / 7) % 8] : 0.3 + 0.173 * i;
    if (op == LogOp::Log1p && i % 5 == 1) x[i] = -0.9 + 0.01 * i;
  }
  return x;
}

TEST(Log64f, EveryLengthStaysInsideTheArrays) {
  for (const LogKernelInfo& k : kLogKernels64f) {
    for (int len = 1; len <= 50; ++len) {
      const std::vector<double> in = mixed_inputs(k.op, len);
      std::vector<double> ref(len);
      k.fn(in.data(), ref.data(), len);
      for (qxtest::Place place : {qxtest::Place::AgainstEnd, qxtest::Place::AgainstStart}) {
        qxtest::GuardedArray<double> src(len, place), dst(len, place);
        for (int i = 0; i < len; ++i) src[i] = in[i];
        k.fn(src.data(), dst.data(), len);
        for (int i = 0; i < len; ++i) ASSERT_EQ(bits(dst[i]), bits(ref[i])) << k.name << " len " << len;
        EXPECT_TRUE(src.slack_intact() && dst.slack_intact()) << k.name << " len " << len;
        // In place.
        const Status st = k.fn(src.data(), src.data(), len);
        (void)st;
        for (int i = 0; i < len; ++i) ASSERT_EQ(bits(src[i]), bits(ref[i])) << k.name << " in place, len " << len;
        EXPECT_TRUE(src.slack_intact()) << k.name;
      }
    }
  }
}

// The guard: the caller's rounding, flush-to-zero and denormals-are-zero settings and unmasked
// exceptions change neither the results nor the state the caller gets back.
TEST(Log64f, CallersFloatingPointModeDoesNotMatter) {
  qxtest::FpStateRestorer restore;
  const std::uint32_t modes[] = {qxtest::kMxcsrFtzDaz, qxtest::kMxcsrTowardZero, qxtest::kMxcsrUp,
                                 qxtest::kMxcsrDown, qxtest::kMxcsrUnmasked};
  for (const LogKernelInfo& k : kLogKernels64f) {
    const std::vector<double> in = mixed_inputs(k.op, 45);
    std::vector<double> ref(45), y(45);
    const Status st_ref = k.fn(in.data(), ref.data(), 45);
    for (std::uint32_t mode : modes) {
      qxtest::set_mxcsr(mode);
      const Status st = k.fn(in.data(), y.data(), 45);
      const std::uint32_t after = qxtest::get_mxcsr();
      qxtest::set_mxcsr(qxtest::kMxcsrDefault);
      EXPECT_EQ(st, st_ref) << k.name;
      EXPECT_EQ(after, mode) << k.name << std::hex << " mode " << mode;
      for (int i = 0; i < 45; ++i) ASSERT_EQ(bits(y[i]), bits(ref[i])) << k.name << " mode " << mode << " i " << i;
    }
    // Results the design fixes, under flush-to-zero and denormals-are-zero.
    qxtest::set_mxcsr(qxtest::kMxcsrFtzDaz);
    double x[3] = {0x1p-1074, 2.0, 0x1p-1060}, z[3];
    k.fn(x, z, 3);
    qxtest::set_mxcsr(qxtest::kMxcsrDefault);
    if (k.op == LogOp::Log1p) {
      EXPECT_EQ(bits(z[0]), bits(x[0])) << k.name;
      EXPECT_EQ(bits(z[2]), bits(x[2])) << k.name;
    } else {
      EXPECT_EQ(bits(z[0]), bits(k.op == LogOp::Ln ? -744.4400719213812 : -323.3062153431158)) << k.name;
    }
  }
}

}  // namespace
