// Accuracy of the exponential kernels against MPFR on samples of every interval (Linux only).
// The bounds sit a little above the worst errors measured on much larger samples with
// tools/measure_exp_ulp.cpp (4 million arguments per interval; every finite input of the
// single-precision kernel, whose worst is 0.7493 ulp at x = -1.45238841).
#if __has_include(<mpfr.h>) && !defined(_WIN32)

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "exp_oracle.h"
#include "qelfx.h"

namespace {

using Kernel64 = Status (*)(const double*, double*, int);

struct Interval {
  double lo, hi;
  bool log_uniform;
};

// The worst ulp error over `samples` random arguments of the interval (fixed seed).
double worst_64(Kernel64 k, qxtest::MpfrFunction f, Interval iv, int samples, double* at) {
  std::mt19937_64 rng(0x5eed + static_cast<std::uint64_t>(iv.lo * 1000));
  std::uniform_real_distribution<double> u(0.0, 1.0);
  std::vector<double> x(samples), y(samples);
  for (double& v : x) {
    if (iv.log_uniform) {
      const double a = std::log(std::fabs(iv.lo)), b = std::log(std::fabs(iv.hi));
      v = std::copysign(std::exp(a + (b - a) * u(rng)), iv.lo);
    } else {
      v = iv.lo + (iv.hi - iv.lo) * u(rng);
    }
  }
  EXPECT_EQ(k(x.data(), y.data(), samples), StatusOk);  // no interval reaches a reported result
  double worst = 0;
  for (int i = 0; i < samples; ++i) {
    const double e = qxtest::ulp_error_64(y[i], x[i], f);
    if (e > worst) {
      worst = e;
      *at = x[i];
    }
  }
  return worst;
}

const Interval kExpIntervals[] = {
    {-708.3964185322641, -708.39599609375, false},  // flagged, still normal
    {-708.39599609375, -1, false},
    {-1, 1, false},
    {-1e-3, -1e-18, true},
    {1e-18, 1e-3, true},
    {1, 708.39599609375, false},
    {708.39599609375, 709.782712893384, false},  // flagged
};

const Interval kExpm1Intervals[] = {
    {-707.7032713517041, -38, false},
    {-38, -1, false},
    {-1, -0x1p-8, false},
    {-0x1p-8, -1e-300, true},
    {1e-300, 0x1p-8, true},
    {0x1p-8, 1, false},
    {-0.02, 0.02, false},
    {1, 707.7032713517041, false},
    {707.7032713517041, 709.782712893384, false},  // flagged
};

struct Bound {
  const char* name;
  Kernel64 k;
  qxtest::MpfrFunction f;
  double max_ulp;
};

void check(const Bound& b, const Interval* intervals, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    double at = 0;
    const double w = worst_64(b.k, b.f, intervals[i], 6000, &at);
    EXPECT_LE(w, b.max_ulp) << b.name << " on [" << intervals[i].lo << ", " << intervals[i].hi
                            << "] at x = " << std::hexfloat << at;
  }
}

TEST(ExpAccuracyMpfr, Double) {
  // A26 aims at 26 correct bits (2^27 ulps of a double); it reaches about 28 (2^24.8 ulps).
  const Bound bounds[] = {
      {"qelsExp_64f_A53", qelsExp_64f_A53, mpfr_exp, 0.54},
      {"qelsExp_64f_A50", qelsExp_64f_A50, mpfr_exp, 3.2},
      {"qelsExp_64f_A26", qelsExp_64f_A26, mpfr_exp, 0x1p25},
  };
  for (const Bound& b : bounds) check(b, kExpIntervals, std::size(kExpIntervals));
}

TEST(ExpAccuracyMpfr, DoubleSubnormalResults) {
  // Flagged at every level and recomputed by the full-accuracy routine, which reports.
  for (Kernel64 k : {qelsExp_64f_A53, qelsExp_64f_A50, qelsExp_64f_A26}) {
    std::mt19937_64 rng(77);
    std::uniform_real_distribution<double> u(-745.1332191019411, -708.3964185322642);
    std::vector<double> x(4000), y(4000);
    for (double& v : x) v = u(rng);
    EXPECT_EQ(k(x.data(), y.data(), 4000), StatusUnderflow);
    for (int i = 0; i < 4000; ++i) EXPECT_LE(qxtest::ulp_error_64(y[i], x[i], mpfr_exp), 0.51) << x[i];
  }
}

TEST(ExpAccuracyMpfr, Expm1Double) {
  const Bound bounds[] = {
      {"qelsExpm1_64f_A53", qelsExpm1_64f_A53, mpfr_expm1, 0.65},
      {"qelsExpm1_64f_A50", qelsExpm1_64f_A50, mpfr_expm1, 3.2},
      {"qelsExpm1_64f_A26", qelsExpm1_64f_A26, mpfr_expm1, 0x1p25},
  };
  for (const Bound& b : bounds) check(b, kExpm1Intervals, std::size(kExpm1Intervals));
}

TEST(ExpAccuracyMpfr, SingleFullStrided) {
  // Every 16381st bit pattern of the finite floats up to ln(FLT_MAX), both signs.
  std::vector<float> x, y;
  for (std::uint64_t b = 0; b < (1ull << 32); b += 16381) {
    const float v = std::bit_cast<float>(static_cast<std::uint32_t>(b));
    if (std::isfinite(v) && v <= 88.7228317f) x.push_back(v);
  }
  y.resize(x.size());
  qelsExp_32f_A24(x.data(), y.data(), static_cast<int>(x.size()));
  double worst = 0, at = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double e = qxtest::ulp_error_32(y[i], x[i], mpfr_exp);
    if (e > worst) {
      worst = e;
      at = x[i];
    }
  }
  EXPECT_LE(worst, 0.75) << "at x = " << std::hexfloat << at;
}

}  // namespace

#endif
