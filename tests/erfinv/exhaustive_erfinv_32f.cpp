// Exhaustive accuracy of the single-precision inverse error functions against MPFR: every
// input of the open domain of each kernel (2^31 - 2^24 for ErfInv, about 2^30 for the others).
// Not part of the default run: ctest -L exhaustive (50 to 70 s per kernel on 3 threads;
// QELFX_THREADS sets the threads, QELFX_ERFINV32_STRIDE=S measures every S-th input only).
//
// Each result is first screened against Boost.Math's double erf_inv / erfc_inv (a few double
// ulps, below 1e-7 of a float ulp); every result that could be the largest so far is measured
// again with MPFR (Newton on mpfr_erf / mpfr_erfc), so the reported maxima are MPFR's. Zeros,
// poles, values outside the domain and NaNs are the exact-case rows' business.
#if __has_include(<mpfr.h>) && __has_include(<boost/math/special_functions/erf.hpp>) && !defined(_WIN32)

#include <gtest/gtest.h>
#include <mpfr.h>

#include <boost/math/special_functions/erf.hpp>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "qelfx.h"
#include "support/mpfr_ulp.h"
#include "support/oracle.h"
#include "support/recording_hook.h"

namespace {

enum class Op { ErfInv, ErfcInv, CdfNormInv };

struct KernelRow {
  const char* name;
  Status (*kernel)(const float*, float*, int);
  Op op;
  bool relative;  // bound on the relative error (A11), else in ulps
  double bound;
};

// Measured over every input (MPFR): ErfInv A21 (and A11) 3.1833 ulp at 0x3efffb39, A24 0.50124
// at 0x3ee2507c; ErfcInv A21 3.0708 at 0x3f000264, A24 0.50163 at 0x3f015daa, A11 6.6516e-5
// relative at 0x3f07fffe; CdfNormInv A21 2.8979 at 0x3cd7b418, A24 0.50126 at 0x3e9f1b40, A11
// 6.6525e-5 relative at 0x3e83f962.
const KernelRow kRows[] = {
    {"qelsErfInv_32f_A21", qelsErfInv_32f_A21, Op::ErfInv, false, 3.19},
    {"qelsErfInv_32f_A24", qelsErfInv_32f_A24, Op::ErfInv, false, 0.502},
    {"qelsErfcInv_32f_A21", qelsErfcInv_32f_A21, Op::ErfcInv, false, 3.08},
    {"qelsErfcInv_32f_A24", qelsErfcInv_32f_A24, Op::ErfcInv, false, 0.502},
    {"qelsErfcInv_32f_A11", qelsErfcInv_32f_A11, Op::ErfcInv, true, 6.66e-5},
    {"qelsCdfNormInv_32f_A21", qelsCdfNormInv_32f_A21, Op::CdfNormInv, false, 2.9},
    {"qelsCdfNormInv_32f_A24", qelsCdfNormInv_32f_A24, Op::CdfNormInv, false, 0.502},
    {"qelsCdfNormInv_32f_A11", qelsCdfNormInv_32f_A11, Op::CdfNormInv, true, 6.66e-5},
};

double reference(Op op, float x) {
  const double d = x;
  switch (op) {
    case Op::ErfInv: return boost::math::erf_inv(d);
    case Op::ErfcInv: return boost::math::erfc_inv(d);
    default: return -1.4142135623730951 * boost::math::erfc_inv(d + d);
  }
}

double ulp_of(double ref) {
  int e;
  std::frexp(ref, &e);
  return std::ldexp(1.0, (e - 1 < -126 ? -126 : e - 1) - 23);
}

// Error of y against a reference value: in ulps or relative.
double error_vs(double y, double ref, bool relative) {
  if (ref == 0.0) return y == 0.0 ? 0.0 : INFINITY;
  return relative ? std::fabs(y / ref - 1.0) : std::fabs(y - ref) / ulp_of(ref);
}

struct Meter {
  mpfr_t exact, scratch;
  Meter() {
    mpfr_init2(exact, 128);
    mpfr_init2(scratch, 256);
  }
  ~Meter() {
    mpfr_clear(exact);
    mpfr_clear(scratch);
  }
  double error(Op op, float x, float y, bool relative) {
    const double d = x;
    if (op == Op::ErfInv) qxtest::oracle::erfinv(exact, d);
    else if (op == Op::ErfcInv) qxtest::oracle::erfcinv(exact, d);
    else {
      qxtest::oracle::erfcinv(exact, d + d);
      mpfr_set_prec(scratch, 256);
      mpfr_sqrt_ui(scratch, 2, MPFR_RNDN);
      mpfr_mul(exact, exact, scratch, MPFR_RNDN);
      mpfr_neg(exact, exact, MPFR_RNDN);
    }
    if (mpfr_zero_p(exact)) return y == 0.0f ? 0.0 : INFINITY;
    if (relative) {
      mpfr_set_d(scratch, y, MPFR_RNDN);
      mpfr_div(scratch, scratch, exact, MPFR_RNDN);
      mpfr_sub_ui(scratch, scratch, 1, MPFR_RNDN);
      return std::fabs(mpfr_get_d(scratch, MPFR_RNDU));
    }
    return qxtest::mpfr_ulp_error(y, exact, 24, -149, scratch);
  }
};

struct Worst {
  double err = -1.0;
  std::uint32_t input = 0;
  float result = 0.0f;
  void take(const Worst& o) {
    if (o.err > err || (o.err == err && o.input < input)) *this = o;
  }
};

void measure_all_inputs(const KernelRow& k) {
  const char* tenv = std::getenv("QELFX_THREADS");
  const int threads = tenv && std::atoi(tenv) > 0 ? std::atoi(tenv) : 3;
  const char* senv = std::getenv("QELFX_ERFINV32_STRIDE");
  const std::uint32_t stride = senv && std::strtoul(senv, nullptr, 0) > 0 ? std::strtoul(senv, nullptr, 0) : 1;
  // the open domain as bit patterns: (0, 1) and its negation for ErfInv, (0, 2) and (0, 1)
  const std::uint32_t top = k.op == Op::ErfcInv ? 0x3fffffffu : 0x3f7fffffu;
  const bool both_signs = k.op == Op::ErfInv;
  const std::uint64_t count = (static_cast<std::uint64_t>(top) * (both_signs ? 2 : 1)) / stride;
  constexpr std::uint64_t kBatch = 4096;
  const std::uint64_t batches = (count + kBatch - 1) / kBatch;
  // One pass over the inputs: `floor` < 0 measures with MPFR every result that could be the
  // largest so far (the ulp rows, whose records are rare); otherwise only the screened errors
  // are kept, or, given a screened maximum, MPFR measures what lies within the margin of it
  // (the relative rows, whose running maximum creeps up along the domain).
  auto pass = [&](int mode, double screened_max) {
    std::vector<Worst> worst(threads);
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t) {
      pool.emplace_back([&, t] {
        Meter meter;
        std::vector<float> x(kBatch), y(kBatch);
        Worst& w = worst[t];
        for (std::uint64_t b = t; b < batches; b += threads) {
          const std::uint64_t first = b * kBatch;
          const int n = static_cast<int>(count - first < kBatch ? count - first : kBatch);
          for (int i = 0; i < n; ++i) {
            const std::uint64_t j = (first + i) * stride;  // 0 .. 2 top
            const std::uint32_t u = j < top ? static_cast<std::uint32_t>(j) + 1
                                            : (static_cast<std::uint32_t>(j - top) + 1) | 0x80000000u;
            std::memcpy(&x[i], &u, 4);
          }
          k.kernel(x.data(), y.data(), n);
          qxtest::clear_hook_calls();
          for (int i = 0; i < n; ++i) {
            const double scr = std::isfinite(y[i]) ? error_vs(y[i], reference(k.op, x[i]), k.relative) : INFINITY;
            Worst c;
            std::memcpy(&c.input, &x[i], 4);
            c.result = y[i];
            if (mode == 1) {  // screen only
              c.err = scr;
              w.take(c);
              continue;
            }
            const double margin = k.relative ? 1e-10 : 1e-6;
            if (scr < (mode == 0 ? w.err : screened_max) - margin) continue;
            c.err = std::isfinite(y[i]) ? meter.error(k.op, x[i], y[i], k.relative) : INFINITY;
            w.take(c);
          }
        }
      });
    }
    for (std::thread& th : pool) th.join();
    Worst all;
    for (const Worst& o : worst) all.take(o);
    return all;
  };
  const Worst w = k.relative ? pass(2, pass(1, 0).err) : pass(0, 0);

  float x;
  std::uint32_t yb;
  std::memcpy(&x, &w.input, 4);
  std::memcpy(&yb, &w.result, 4);
  std::printf("%s (every %u-th input of the open domain), bound %g%s\n  worst %.6g%s at x = %.9g (0x%08x) -> 0x%08x\n",
              k.name, stride, k.bound, k.relative ? " relative" : " ulp", w.err,
              k.relative ? "" : " ulp", static_cast<double>(x), w.input, yb);
  EXPECT_LE(w.err, k.bound) << k.name << " at 0x" << std::hex << w.input;
}

class ExhaustiveErfInv32f : public ::testing::TestWithParam<KernelRow> {};
TEST_P(ExhaustiveErfInv32f, WithinBound) { measure_all_inputs(GetParam()); }
INSTANTIATE_TEST_SUITE_P(Kernels, ExhaustiveErfInv32f, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

#endif
