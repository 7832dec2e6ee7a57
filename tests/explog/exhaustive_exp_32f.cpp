// Exhaustive accuracy of the single-precision exponentials against MPFR: every one of the 2^32
// inputs of each kernel, on a few threads. Not part of the default test run:
//
//   qelfx_exhaustive_exp32 [--threads N] [--stride S] [--bound ULPS] [--max-abs A] [kernel ...]
//
// prints, per kernel, the largest error in ulps and the input that gave it, and fails when it
// exceeds the kernel's bound (or --bound). --max-abs measures only the inputs with |x| <= A
// (for instance the range of a vector path). Each result is first screened against the double
// libm value (whose own error is below 1e-7 ulp of a float); every result that could be the
// largest so far is measured again with MPFR, so the reported maximum is MPFR's.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "explog/exp32_mpfr.h"
#include "qelfx.h"

namespace {

using qxtest::ExpFn;

struct KernelRow {
  const char* name;
  Status (*kernel)(const float*, float*, int);
  ExpFn fn;
  double bound;  // largest accepted error in ulps
};

const KernelRow kKernels[] = {
    {"qelsExp_32f_A21", qelsExp_32f_A21, ExpFn::Exp, 2.7},
    {"qelsExp_32f_A11", qelsExp_32f_A11, ExpFn::Exp, 1800.0},
    {"qelsExpm1_32f_A21", qelsExpm1_32f_A21, ExpFn::Expm1, 2.55},
    {"qelsExpm1_32f_A24", qelsExpm1_32f_A24, ExpFn::Expm1, 0.6},
    {"qelsExpm1_32f_A11", qelsExpm1_32f_A11, ExpFn::Expm1, 300.0},
};

struct Worst {
  double ulps = -1.0;
  std::uint32_t input = 0;
  float result = 0.0f;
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

Worst measure(const KernelRow& k, int threads, std::uint64_t stride, double max_abs) {
  constexpr std::uint64_t kBatch = 4096;
  const std::uint64_t count = (std::uint64_t{1} << 32) / stride;
  const std::uint64_t batches = (count + kBatch - 1) / kBatch;
  std::vector<Worst> worst(threads);
  std::vector<std::thread> pool;
  for (int t = 0; t < threads; ++t) {
    pool.emplace_back([&, t] {
      qxtest::ExpUlpMeter meter;
      std::vector<float> x(kBatch), y(kBatch);
      Worst& w = worst[t];
      for (std::uint64_t b = t; b < batches; b += threads) {
        const std::uint64_t first = b * kBatch;
        const int n = static_cast<int>(count - first < kBatch ? count - first : kBatch);
        for (int i = 0; i < n; ++i) {
          const std::uint32_t bitsx = static_cast<std::uint32_t>((first + i) * stride);
          std::memcpy(&x[i], &bitsx, 4);
        }
        k.kernel(x.data(), y.data(), n);
        for (int i = 0; i < n; ++i) {
          if (!(std::fabs(x[i]) <= max_abs)) continue;
          if (screen(k.fn, x[i], y[i]) < w.ulps - 1e-6) continue;
          const double e = meter.error(k.fn, x[i], y[i]);
          if (e > w.ulps) {
            w.ulps = e;
            std::memcpy(&w.input, &x[i], 4);
            w.result = y[i];
          }
        }
      }
    });
  }
  for (std::thread& th : pool) th.join();
  Worst all;
  for (const Worst& w : worst)
    if (w.ulps > all.ulps || (w.ulps == all.ulps && w.input < all.input)) all = w;
  return all;
}

}  // namespace

int main(int argc, char** argv) {
  int threads = 4;
  std::uint64_t stride = 1;
  double bound = -1.0;
  double max_abs = INFINITY;
  std::vector<std::string> names;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--threads") && i + 1 < argc) threads = std::atoi(argv[++i]);
    else if (!std::strcmp(argv[i], "--stride") && i + 1 < argc) stride = std::strtoull(argv[++i], nullptr, 0);
    else if (!std::strcmp(argv[i], "--bound") && i + 1 < argc) bound = std::atof(argv[++i]);
    else if (!std::strcmp(argv[i], "--max-abs") && i + 1 < argc) max_abs = std::atof(argv[++i]);
    else names.emplace_back(argv[i]);
  }
  if (threads < 1) threads = 1;
  if (stride < 1) stride = 1;
  int failures = 0;
  for (const KernelRow& k : kKernels) {
    bool chosen = names.empty();
    for (const std::string& n : names) chosen |= n == k.name;
    if (!chosen) continue;
    const Worst w = measure(k, threads, stride, max_abs);
    const double limit = bound >= 0 ? bound : k.bound;
    float xin;
    std::memcpy(&xin, &w.input, 4);
    std::uint32_t ybits;
    std::memcpy(&ybits, &w.result, 4);
    std::printf("%-20s worst %.4f ulp at x = %.9g (0x%08x) -> 0x%08x  [bound %g]%s\n", k.name,
                w.ulps, static_cast<double>(xin), w.input, ybits, limit,
                w.ulps > limit ? "  FAILED" : "");
    std::fflush(stdout);
    failures += w.ulps > limit;
  }
  return failures ? 1 : 0;
}
