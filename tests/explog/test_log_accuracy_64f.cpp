// Accuracy of the double-precision logarithms against MPFR: one row per (kernel, interval) with
// its bound in ulps of the exact result; the harness reports the worst error and its input.
// Samples are random with fixed seeds; QX_ACCURACY_SCALE multiplies their size for the long
// runs made by hand. Linux only (MPFR).
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "common/log_oracle_64f.h"
#include "explog/log_kernels_64f.h"

#ifdef QX_HAVE_MPFR

namespace {

using qxtest::LogFn;
using qxtest::LogKernelInfo;
using qxtest::LogLevel;
using qxtest::LogOp;

double from_bits(std::uint64_t b) { return std::bit_cast<double>(b); }

using Draw = std::function<double(std::mt19937_64&)>;

// A uniform bit pattern in [lo, hi] (positive doubles, so uniform in exponent).
Draw bits_between(double lo, double hi, bool negate = false) {
  return [=](std::mt19937_64& g) {
    const std::uint64_t a = std::bit_cast<std::uint64_t>(lo), b = std::bit_cast<std::uint64_t>(hi);
    const double x = from_bits(a + g() % (b - a + 1));
    return negate ? -x : x;
  };
}
// 1 + s 2^-e (1 + f), e uniform in [1, 53], either sign: results from tiny to about 0.5.
Draw around(double centre) {
  return [=](std::mt19937_64& g) {
    const int e = 1 + static_cast<int>(g() % 53);
    const double f = static_cast<double>(g() >> 12) * 0x1p-52;
    const double d = std::ldexp(1.0 + f, -e);
    const double x = (g() & 1) ? centre + d : centre - d;
    return x;
  };
}

struct Interval {
  const char* name;
  Draw draw;
  int samples;
};

// Bounds in ulps: the full level is not correctly rounded but stays below one ulp; the
// near-full level aims at 50 correct bits (8 ulps allowed, much less seen); the half level at
// 26 bits, a relative error of 2^-26, that is at most 2^27 ulps.
double bound(const LogKernelInfo& k) {
  switch (k.level) {
    case LogLevel::A53: return 1.0;
    case LogLevel::A50: return 8.0;
    case LogLevel::A26: return 0x1p27;
  }
  return 0;
}

std::vector<Interval> intervals(LogOp op) {
  const double big = 8.77779851006591e+304;
  switch (op) {
    case LogOp::Ln:
    case LogOp::Log10:
      return {
          {"near 1", around(1.0), 10000},
          {"[0.5, 2)", bits_between(0.5, 0x1.fffffffffffffp0), 10000},
          {"subnormal", bits_between(0x1p-1074, 0x0.fffffffffffffp-1022), 3000},
          {"normal range", bits_between(0x1p-1022, 1.7976931348623157e+308), 10000},
      };
    case LogOp::Log1p:
      return {
          {"near 0", [](std::mt19937_64& g) {
             const double x = std::ldexp(1.0 + static_cast<double>(g() >> 12) * 0x1p-52,
                                         -1 - static_cast<int>(g() % 70));
             return (g() & 1) ? x : -x;
           }, 10000},
          {"around 2^-31", around(0x1p-31), 5000},
          {"(-1, -0.5]", bits_between(0.5, 0.9999999999999999, true), 5000},
          {"-1 + 2^-k", [](std::mt19937_64& g) {
             const double x = -1.0 + std::ldexp(1.0 + static_cast<double>(g() >> 12) * 0x1p-52,
                                                -1 - static_cast<int>(g() % 53));
             return x;
           }, 5000},
          {"[0.5, 2^53]", bits_between(0.5, 0x1p53), 5000},
          {"up to the bound", bits_between(1.0, big), 5000},
      };
  }
  return {};
}

LogFn fn_of(LogOp op) {
  return op == LogOp::Ln ? LogFn::Ln : op == LogOp::Log10 ? LogFn::Log10 : LogFn::Log1p;
}

class Log64fAccuracy : public testing::TestWithParam<LogKernelInfo> {};

TEST_P(Log64fAccuracy, WorstErrorsAgainstMpfr) {
  const LogKernelInfo& k = GetParam();
  constexpr int kBatch = 1000;
  std::vector<double> x(kBatch), y(kBatch);
  int seed = 1;
  for (const Interval& iv : intervals(k.op)) {
    std::mt19937_64 g(1000 * static_cast<int>(k.op) + seed++);
    double worst = 0, worst_x = 0, worst_y = 0;
    const int n = qxtest::accuracy_samples(iv.samples);
    for (int done = 0; done < n; done += kBatch) {
      for (double& v : x) v = iv.draw(g);
      ASSERT_EQ(k.fn(x.data(), y.data(), kBatch), StatusOk) << k.name;
      for (int i = 0; i < kBatch; ++i) {
        const double e = qxtest::log_ulp_error(fn_of(k.op), x[i], y[i]);
        if (!(e <= worst)) {
          worst = e;
          worst_x = x[i];
          worst_y = y[i];
        }
      }
    }
    std::printf("%-18s %-16s %9d samples: worst %.4g ulp at x = %a (y = %a)\n", k.name, iv.name,
                n, worst, worst_x, worst_y);
    EXPECT_LT(worst, bound(k)) << k.name << " " << iv.name << " x = " << std::hexfloat << worst_x;
  }
}

INSTANTIATE_TEST_SUITE_P(Kernels, Log64fAccuracy, testing::ValuesIn(qxtest::kLogKernels64f),
                         [](const testing::TestParamInfo<LogKernelInfo>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace

#endif  // QX_HAVE_MPFR
