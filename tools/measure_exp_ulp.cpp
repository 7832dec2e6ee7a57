// Measures the worst error, in ulps against MPFR, of the exponential kernels: every finite
// input of qelsExp_32f_A24, and random samples of intervals for the double kernels. Run by hand
// against a build of the shared library:
//
//   g++ -std=c++20 -O2 -Iinclude -Itests tools/measure_exp_ulp.cpp -Lbuild -lqelfxr5 \
//       -lmpfr -lgmp -pthread -Wl,-rpath,$PWD/build -o /tmp/measure_exp_ulp
//   /tmp/measure_exp_ulp [samples per interval (default 1000000)] [threads (default 4)] [no32]
//
// For the single-precision kernel the libm double exponential screens every input first (its
// error, below 2^-28 ulp of single precision, cannot hide an error above the threshold) and
// MPFR decides every input the screen does not clear at 0.5 ulp.
#include <mpfr.h>

#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include "explog/exp_oracle.h"
#include "qelfx.h"

namespace {

using qxtest::MpfrFunction;

struct Worst {
  double err = 0;
  double x = 0;
  double y = 0;
  void merge(const Worst& o) {
    if (o.err > err) *this = o;
  }
};

using Kernel64 = Status (*)(const double*, double*, int);

struct Interval {
  double lo, hi;
  bool log_uniform;  // sample the magnitude log-uniformly (lo, hi of the same sign, nonzero)
};

Worst measure_64(Kernel64 k, MpfrFunction f, Interval iv, long samples, int threads, unsigned seed) {
  std::vector<Worst> worst(threads);
  std::vector<std::thread> pool;
  for (int t = 0; t < threads; ++t) {
    pool.emplace_back([&, t] {
      std::mt19937_64 rng(seed * 7919u + t);
      std::uniform_real_distribution<double> u(0.0, 1.0);
      constexpr int kChunk = 1024;
      std::vector<double> x(kChunk), y(kChunk);
      for (long done = t * kChunk; done < samples; done += static_cast<long>(threads) * kChunk) {
        for (int i = 0; i < kChunk; ++i) {
          if (iv.log_uniform) {
            const double a = std::log(std::fabs(iv.lo)), b = std::log(std::fabs(iv.hi));
            x[i] = std::copysign(std::exp(a + (b - a) * u(rng)), iv.lo);
          } else {
            x[i] = iv.lo + (iv.hi - iv.lo) * u(rng);
          }
        }
        k(x.data(), y.data(), kChunk);
        for (int i = 0; i < kChunk; ++i) {
          const double e = qxtest::ulp_error_64(y[i], x[i], f);
          if (e > worst[t].err) worst[t] = {e, x[i], y[i]};
        }
      }
    });
  }
  for (auto& th : pool) th.join();
  Worst w;
  for (const Worst& o : worst) w.merge(o);
  return w;
}

// Every finite float: below ln(2^-150) the result must be +0, above ln(FLT_MAX) +inf.
void measure_exp_32f_all(int threads) {
  std::atomic<std::uint64_t> next{0};
  std::atomic<std::uint64_t> screened_out{0}, wrong_limits{0};
  std::vector<Worst> worst(threads);
  constexpr std::uint64_t kChunk = 1 << 16;
  std::vector<std::thread> pool;
  for (int t = 0; t < threads; ++t) {
    pool.emplace_back([&, t] {
      std::vector<float> x(kChunk), y(kChunk);
      for (;;) {
        const std::uint64_t start = next.fetch_add(kChunk);
        if (start >= (1ull << 32)) break;
        for (std::uint64_t i = 0; i < kChunk; ++i) x[i] = std::bit_cast<float>(static_cast<std::uint32_t>(start + i));
        qelsExp_32f_A24(x.data(), y.data(), static_cast<int>(kChunk));
        std::uint64_t local = 0;
        for (std::uint64_t i = 0; i < kChunk; ++i) {
          if (!std::isfinite(x[i])) continue;
          if (x[i] > 88.72283172607421875f) {  // e^x > FLT_MAX
            if (!std::isinf(y[i])) ++wrong_limits;
            continue;
          }
          const double ref = std::exp(static_cast<double>(x[i]));
          int e;
          std::frexp(ref, &e);
          const double ulp = std::ldexp(1.0, std::max(e - 24, -149));
          if (std::fabs(static_cast<double>(y[i]) - ref) / ulp < 0.5) continue;
          ++local;
          const double err = qxtest::ulp_error_32(y[i], x[i], mpfr_exp);
          if (err > worst[t].err) worst[t] = {err, x[i], y[i]};
        }
        screened_out += local;
      }
    });
  }
  for (auto& th : pool) th.join();
  Worst w;
  for (const Worst& o : worst) w.merge(o);
  std::printf("qelsExp_32f_A24   all finite floats       worst %.4f ulp at x = %a (%.9g), y = %a; "
              "%llu inputs above 0.5 ulp by the screen, %llu wrong overflows\n",
              w.err, w.x, w.x, w.y, static_cast<unsigned long long>(screened_out.load()),
              static_cast<unsigned long long>(wrong_limits.load()));
}

}  // namespace

int main(int argc, char** argv) {
  const long samples = argc > 1 ? std::atol(argv[1]) : 1000000;
  const int threads = argc > 2 ? std::atoi(argv[2]) : 4;
  const bool do32 = !(argc > 3 && std::strcmp(argv[3], "no32") == 0);

  struct Row {
    const char* name;
    Kernel64 k;
    MpfrFunction f;
  };
  const Row exp_rows[] = {{"qelsExp_64f_A53", qelsExp_64f_A53, mpfr_exp},
                          {"qelsExp_64f_A50", qelsExp_64f_A50, mpfr_exp},
                          {"qelsExp_64f_A26", qelsExp_64f_A26, mpfr_exp}};
  const Interval exp_intervals[] = {
      {-745.1332191019411, -708.3964185322641, false},  // subnormal results
      {-708.3964185322641, -708.39599609375, false},    // flagged, normal
      {-708.39599609375, -1, false},
      {-1, 1, false},
      {-1e-3, -1e-18, true},
      {1e-18, 1e-3, true},
      {1, 708.39599609375, false},
      {708.39599609375, 709.782712893384, false},  // flagged
  };
  const Row expm1_rows[] = {{"qelsExpm1_64f_A53", qelsExpm1_64f_A53, mpfr_expm1},
                            {"qelsExpm1_64f_A50", qelsExpm1_64f_A50, mpfr_expm1},
                            {"qelsExpm1_64f_A26", qelsExpm1_64f_A26, mpfr_expm1}};
  const Interval expm1_intervals[] = {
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
  unsigned seed = 1;
  for (const Row& r : exp_rows)
    for (const Interval& iv : exp_intervals) {
      const Worst w = measure_64(r.k, r.f, iv, samples, threads, seed++);
      std::printf("%-17s [%-22.17g, %-22.17g] worst %.4f ulp at x = %a (%.17g)\n", r.name, iv.lo, iv.hi,
                  w.err, w.x, w.x);
      std::fflush(stdout);
    }
  for (const Row& r : expm1_rows)
    for (const Interval& iv : expm1_intervals) {
      const Worst w = measure_64(r.k, r.f, iv, samples, threads, seed++);
      std::printf("%-17s [%-22.17g, %-22.17g] worst %.4f ulp at x = %a (%.17g)\n", r.name, iv.lo, iv.hi,
                  w.err, w.x, w.x);
      std::fflush(stdout);
    }
  if (do32) measure_exp_32f_all(threads);
  return 0;
}
