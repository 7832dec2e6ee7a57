// Exhaustive accuracy of the single-precision exponentials against MPFR: every one of the 2^32
// inputs of each kernel, on four threads. Not part of the default run:
//   ctest -L exhaustive   (about eight minutes per kernel)
// QELFX_EXP32_STRIDE=S in the environment measures every S-th input only, for a quick look.
//
// Each test prints the kernel's largest error in ulps with the input that gave it, over all
// inputs and over its vector path alone, and fails when the first exceeds the kernel's bound.
// Each result is first screened against the double libm value (whose own error is below 1e-7
// ulp of a float); every result that could be the largest so far is measured again with MPFR,
// so the reported maxima are MPFR's.
#if __has_include(<mpfr.h>) && !defined(_WIN32)

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "explog/exp32_mpfr.h"
#include "qelfx.h"
#include "support/recording_hook.h"

namespace {

using qxtest::ExpFn;

struct KernelRow {
  const char* name;
  Status (*kernel)(const float*, float*, int);
  ExpFn fn;
  double bound;       // largest accepted error in ulps, over all inputs
  double vector_max;  // the vector path serves |x| <= vector_max
};

constexpr double kExpVector = 87.3365402;    // 0x42aeac4f
constexpr double kExpm1Vector = 86.6433945;  // 0x42ad496b

// Measured: Exp A21 2.6374 ulp at -16.9820309 (vector path); A11 1775.80 at 84.9105301;
// Expm1 A21 2.4959 at 88.0291519 (special routine), 1.6782 at 0.0272457916 on the vector path;
// Expm1 A24 0.5591 at 0.00731290644; Expm1 A11 283.70 at 0.0108304592.
const KernelRow kExpA21{"qelsExp_32f_A21", qelsExp_32f_A21, ExpFn::Exp, 2.7, kExpVector};
const KernelRow kExpA11{"qelsExp_32f_A11", qelsExp_32f_A11, ExpFn::Exp, 1800.0, kExpVector};
const KernelRow kExpm1A21{"qelsExpm1_32f_A21", qelsExpm1_32f_A21, ExpFn::Expm1, 2.55, kExpm1Vector};
const KernelRow kExpm1A24{"qelsExpm1_32f_A24", qelsExpm1_32f_A24, ExpFn::Expm1, 0.6, kExpm1Vector};
const KernelRow kExpm1A11{"qelsExpm1_32f_A11", qelsExpm1_32f_A11, ExpFn::Expm1, 300.0, kExpm1Vector};

struct Worst {
  double ulps = -1.0;
  std::uint32_t input = 0;
  float result = 0.0f;
  void take(const Worst& o) {
    if (o.ulps > ulps || (o.ulps == ulps && o.input < input)) *this = o;
  }
};

// The error estimated from the double reference; +inf when only MPFR can tell.
double screen(ExpFn fn, float x, float y) {
  if (std::isnan(x) && std::isnan(y)) return 0.0;
  const double ref = fn == ExpFn::Exp ? std::exp(static_cast<double>(x))
                                      : std::expm1(static_cast<double>(x));
  const float ref_f = static_cast<float>(ref);
  if (std::isinf(y) && y == ref_f) return 0.0;
  if (!std::isfinite(y) || !std::isfinite(ref_f)) return INFINITY;
  if (ref == 0.0) return std::fabs(static_cast<double>(y)) / 0x1p-149;
  int e;
  std::frexp(ref, &e);  // ref = m 2^e, 0.5 <= |m| < 1
  const int ulp_exp = (e - 1 < -126 ? -126 : e - 1) - 23;
  return std::fabs(static_cast<double>(y) - ref) / std::ldexp(1.0, ulp_exp);
}

void measure_all_inputs(const KernelRow& k) {
  constexpr int kThreads = 4;
  constexpr std::uint64_t kBatch = 4096;
  const char* env = std::getenv("QELFX_EXP32_STRIDE");
  const std::uint64_t stride = env && std::strtoull(env, nullptr, 0) > 0
                                   ? std::strtoull(env, nullptr, 0) : 1;
  const std::uint64_t count = (std::uint64_t{1} << 32) / stride;
  const std::uint64_t batches = (count + kBatch - 1) / kBatch;
  std::vector<Worst> all(kThreads), vec(kThreads);
  std::vector<std::thread> pool;
  for (int t = 0; t < kThreads; ++t) {
    pool.emplace_back([&, t] {
      qxtest::ExpUlpMeter meter;
      std::vector<float> x(kBatch), y(kBatch);
      Worst& wa = all[t];
      Worst& wv = vec[t];
      for (std::uint64_t b = t; b < batches; b += kThreads) {
        const std::uint64_t first = b * kBatch;
        const int n = static_cast<int>(count - first < kBatch ? count - first : kBatch);
        for (int i = 0; i < n; ++i) {
          const std::uint32_t u = static_cast<std::uint32_t>((first + i) * stride);
          std::memcpy(&x[i], &u, 4);
        }
        k.kernel(x.data(), y.data(), n);
        qxtest::clear_hook_calls();  // the test build records every report
        for (int i = 0; i < n; ++i) {
          const bool on_vector = std::fabs(x[i]) <= k.vector_max;
          const double floor = on_vector ? std::min(wa.ulps, wv.ulps) : wa.ulps;
          if (screen(k.fn, x[i], y[i]) < floor - 1e-6) continue;
          Worst w;
          w.ulps = meter.error(k.fn, x[i], y[i]);
          std::memcpy(&w.input, &x[i], 4);
          w.result = y[i];
          wa.take(w);
          if (on_vector) wv.take(w);
        }
      }
    });
  }
  for (std::thread& th : pool) th.join();
  Worst wa, wv;
  for (int t = 0; t < kThreads; ++t) wa.take(all[t]), wv.take(vec[t]);
  auto show = [](const char* what, const Worst& w) {
    float x;
    std::uint32_t yb;
    std::memcpy(&x, &w.input, 4);
    std::memcpy(&yb, &w.result, 4);
    std::printf("  %-12s worst %.4f ulp at x = %.9g (0x%08x) -> 0x%08x\n", what, w.ulps,
                static_cast<double>(x), w.input, yb);
  };
  std::printf("%s (every %llu-th input), bound %g\n", k.name,
              static_cast<unsigned long long>(stride), k.bound);
  show("all inputs", wa);
  show("vector path", wv);
  EXPECT_LE(wa.ulps, k.bound) << k.name << " at 0x" << std::hex << wa.input;
}

TEST(ExhaustiveExp32f, ExpNearFull) { measure_all_inputs(kExpA21); }
TEST(ExhaustiveExp32f, ExpHalf) { measure_all_inputs(kExpA11); }
TEST(ExhaustiveExp32f, Expm1NearFull) { measure_all_inputs(kExpm1A21); }
TEST(ExhaustiveExp32f, Expm1Full) { measure_all_inputs(kExpm1A24); }
TEST(ExhaustiveExp32f, Expm1Half) { measure_all_inputs(kExpm1A11); }

}  // namespace

#endif
