// Accuracy of the single-precision logarithm kernels against MPFR, over a strided set of the
// 2^32 bit patterns (or all of them), in threads.
//
// Every input is run through the three kernels of one operation in chunks. Each result is
// checked as follows:
//   - NaN input: the same NaN with its quiet bit set;
//   - pole and domain (ln/log10 of +-0 and of x < 0, log1p of -1 and of x < -1): -inf or the
//     quiet NaN 0x7fc00000;
//   - otherwise the error in ulps of the exact value. A double-precision libm value screens the
//     inputs: its error is below 2^-40 ulp of a float, so only inputs whose screened error lies
//     within 1e-6 ulp of the running worst (or of the bound), or whose reference is a power of
//     two, are evaluated with MPFR; the worst error and the bound checks are MPFR's (a worst
//     error below half an ulp would be reported as "none above 0.5").
// Linux only (MPFR); the including tests guard on QX_HAVE_MPFR.
#pragma once

#if __has_include(<mpfr.h>) && !defined(_WIN32)
#define QX_HAVE_MPFR 1
#include <mpfr.h>

#include "support/mpfr_ulp.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "qelfx.h"
#include "support/recording_hook.h"

namespace qxtest::log32 {

enum class Fn { Ln, Log10, Log1p };

using Kernel = Status (*)(const float*, float*, int);

struct LevelCheck {
  const char* name;  // "qelsLn_32f_A24"
  Kernel kernel;
  double bound;      // largest accepted error in ulps
};

struct LevelResult {
  bool have_worst = false;
  double worst = 0;           // largest error in ulps (MPFR)
  std::uint32_t worst_x = 0;  // the input that gave it
  std::uint64_t measured = 0; // finite results measured
  std::uint64_t failures = 0; // results over the bound or with wrong special bits
  std::vector<std::string> examples;  // the first few failures
};

// Error of y against f(x) in ulps of the exact value, the ulp being that of a float in the
// exact value's binade (2^-149 below the normal range); computed with 128-bit MPFR numbers.
class MpfrUlp {
 public:
  MpfrUlp() { mpfr_inits2(128, x_, r_, d_, static_cast<mpfr_ptr>(nullptr)); }
  ~MpfrUlp() { mpfr_clears(x_, r_, d_, static_cast<mpfr_ptr>(nullptr)); }
  MpfrUlp(const MpfrUlp&) = delete;
  MpfrUlp& operator=(const MpfrUlp&) = delete;

  double error(Fn fn, float x, float y) {
    mpfr_set_flt(x_, x, MPFR_RNDN);
    switch (fn) {
      case Fn::Ln: mpfr_log(r_, x_, MPFR_RNDN); break;
      case Fn::Log10: mpfr_log10(r_, x_, MPFR_RNDN); break;
      case Fn::Log1p: mpfr_log1p(r_, x_, MPFR_RNDN); break;
    }
    if (mpfr_zero_p(r_)) return y == 0 ? 0.0 : INFINITY;
    if (!std::isfinite(y)) return INFINITY;
    return mpfr_ulp_error(y, r_, 24, -149, d_);
  }

 private:
  mpfr_t x_, r_, d_;
};

inline std::uint32_t bits(float v) { return std::bit_cast<std::uint32_t>(v); }
inline float from_bits(std::uint32_t b) { return std::bit_cast<float>(b); }

// The double-precision screen: f(x) from libm and its error estimate in float ulps.
inline double screen_reference(Fn fn, float x) {
  const double d = x;
  switch (fn) {
    case Fn::Ln: return std::log(d);
    case Fn::Log10: return std::log10(d);
    case Fn::Log1p: return std::log1p(d);
  }
  return 0;
}

inline double float_ulp(double ref) {
  int e;
  std::frexp(ref, &e);  // |ref| in [2^(e-1), 2^e)
  return std::ldexp(1.0, std::max(e - 1, -126) - 23);
}

// The exact special result of x, if any: returns true and sets `want`.
inline bool special_result(Fn fn, float x, std::uint32_t& want) {
  const std::uint32_t b = bits(x);
  if (std::isnan(x)) {
    want = b | 0x00400000u;
    return true;
  }
  const float pole = fn == Fn::Log1p ? -1.0f : 0.0f;
  if (x == pole) {
    want = 0xff800000u;
    return true;
  }
  if (x < pole) {
    want = 0x7fc00000u;
    return true;
  }
  if (std::isinf(x)) {
    want = 0x7f800000u;
    return true;
  }
  return false;
}

// Measures the kernels of one operation over the `count` bit patterns first, first + stride,
// ... (modulo 2^32), in `threads` threads.
inline std::vector<LevelResult> measure(Fn fn, const std::vector<LevelCheck>& levels,
                                        std::uint32_t first, std::uint64_t count,
                                        std::uint32_t stride, int threads) {
  constexpr int kChunk = 1 << 16;
  const std::uint64_t total = count;
  const std::uint64_t chunks = (total + kChunk - 1) / kChunk;
  std::atomic<std::uint64_t> next{0};
  std::mutex merge;
  std::vector<LevelResult> results(levels.size());

  const auto work = [&] {
    MpfrUlp oracle;
    std::vector<LevelResult> mine(levels.size());
    // Screening starts at half an ulp: every kernel here has a worst error above that, and the
    // many exact results below it need no MPFR evaluation.
    std::vector<double> screened_worst(levels.size(), 0.5);
    std::vector<float> x(kChunk), y(kChunk);
    for (;;) {
      const std::uint64_t c = next.fetch_add(1);
      if (c >= chunks) break;
      const std::uint64_t begin = c * kChunk;
      const int n = static_cast<int>(std::min<std::uint64_t>(kChunk, total - begin));
      for (int i = 0; i < n; ++i) x[i] = from_bits(static_cast<std::uint32_t>(first + (begin + i) * stride));
      std::vector<double> ref(n);
      std::vector<char> special(n);
      std::vector<std::uint32_t> want(n);
      for (int i = 0; i < n; ++i) {
        special[i] = special_result(fn, x[i], want[i]);
        if (!special[i]) ref[i] = screen_reference(fn, x[i]);
      }
      for (std::size_t l = 0; l < levels.size(); ++l) {
        levels[l].kernel(x.data(), y.data(), n);
        clear_hook_calls();  // the reports are checked elsewhere; keep the log small
        LevelResult& res = mine[l];
        const double bound = levels[l].bound;
        for (int i = 0; i < n; ++i) {
          if (special[i]) {
            if (bits(y[i]) != want[i]) {
              ++res.failures;
              if (res.examples.size() < 8) {
                char buf[160];
                std::snprintf(buf, sizeof buf, "%s(0x%08x) = 0x%08x, expected 0x%08x",
                              levels[l].name, bits(x[i]), bits(y[i]), want[i]);
                res.examples.push_back(buf);
              }
            }
            continue;
          }
          ++res.measured;
          double screened;
          if (ref[i] == 0) {
            screened = y[i] == 0 ? 0.0 : INFINITY;
          } else {
            screened = std::fabs(static_cast<double>(y[i]) - ref[i]) / float_ulp(ref[i]);
          }
          int binade;
          const bool power_of_two = std::fabs(std::frexp(ref[i], &binade)) == 0.5;
          if (!(screened >= screened_worst[l] - 1e-6 || screened >= bound - 1e-6 || power_of_two ||
                !std::isfinite(y[i])))
            continue;
          screened_worst[l] = std::max(screened_worst[l], screened);
          const double err = oracle.error(fn, x[i], y[i]);
          if (err > res.worst || !res.have_worst) {
            res.have_worst = true;
            res.worst = err;
            res.worst_x = bits(x[i]);
          }
          if (!(err <= bound)) {
            ++res.failures;
            if (res.examples.size() < 8) {
              char buf[160];
              std::snprintf(buf, sizeof buf, "%s(%.9g = 0x%08x) = %.9g, error %.3f ulp",
                            levels[l].name, static_cast<double>(x[i]), bits(x[i]),
                            static_cast<double>(y[i]), err);
              res.examples.push_back(buf);
            }
          }
        }
      }
    }
    mpfr_free_cache();  // MPFR's per-thread constant caches would outlive the thread
    std::lock_guard<std::mutex> lock(merge);
    for (std::size_t l = 0; l < levels.size(); ++l) {
      LevelResult& to = results[l];
      const LevelResult& from = mine[l];
      if (from.have_worst && (!to.have_worst || from.worst > to.worst)) {
        to.have_worst = true;
        to.worst = from.worst;
        to.worst_x = from.worst_x;
      }
      to.measured += from.measured;
      to.failures += from.failures;
      for (const std::string& s : from.examples)
        if (to.examples.size() < 8) to.examples.push_back(s);
    }
  };
  std::vector<std::thread> pool;
  for (int t = 0; t < threads; ++t) pool.emplace_back(work);
  for (std::thread& t : pool) t.join();
  return results;
}

}  // namespace qxtest::log32

#endif
