// Powx 64f at A53 and A26: the exponent switch (hand-offs give the called kernel's bits, status
// and reports; chains round each product; reciprocal chains report through the reciprocal
// kernel), the general paths' status protocol and inactive tail lanes, and PowxCore_64f alone
// (its edge values, and its single rounding in the gradual-underflow band against MPFR).
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#if __has_include(<mpfr.h>)
#include <mpfr.h>
#define QX_POWX64_MPFR 1
#include "support/mpfr_ulp.h"
#endif

#include "frame/dispatch.h"
#include "pow/pow_core_64f.h"
#include "pow/pow_tables.h"
#include "pow/powx_core_64f.h"
#include "qelfx.h"
#include "support/recording_hook.h"

namespace {

using qxtest::clear_hook_calls;
using qxtest::hook_calls;
using Fn = int (*)(const double*, double*, int);
using Powx = int (*)(const double*, double, double*, int);

std::uint64_t bits(double d) { return std::bit_cast<std::uint64_t>(d); }
double from_bits(std::uint64_t b) { return std::bit_cast<double>(b); }

std::vector<double> bases() {
  std::vector<double> v = {-8.0, -0.0, 0.0, 1e-300, 0.7, 2.0, 3.5, 1e200, INFINITY, -INFINITY, NAN,
                           -4e-320, 4e-320, -1e-200, 1e160};
  for (int i = 0; i < 40; ++i) v.push_back(std::ldexp(1.0 + i / 41.0, 25 * i - 500) * (i % 3 ? 1.0 : -1.0));
  return v;
}

struct Outcome {
  int status;
  std::vector<double> y;
  std::vector<qxtest::HookCall> hooks;
};
template <class F> Outcome run(F f, const std::vector<double>& x) {
  Outcome r;
  r.y.assign(x.size(), -7.0);
  clear_hook_calls();
  r.status = f(x.data(), r.y.data(), static_cast<int>(x.size()));
  r.hooks = hook_calls();
  return r;
}

struct HandOff {
  Powx powx;
  std::uint64_t b;
  Fn kernel;
};
const HandOff kHandOffs[] = {
    {qelsPowx_64f_A53, 0x3fe0000000000000ull, qelsSqrt_64f_A53},
    {qelsPowx_64f_A53, 0xbfe0000000000000ull, qelsInvSqrt_64f_A53},
    {qelsPowx_64f_A53, 0x3ff8000000000000ull, qelsPow3o2_64f_A53},
    {qelsPowx_64f_A53, 0xbff0000000000000ull, qelsInv_64f_A53},
    {qelsPowx_64f_A26, 0x3fe0000000000000ull, qelsSqrt_64f_A26},
    {qelsPowx_64f_A26, 0xbfe0000000000000ull, qelsInvSqrt_64f_A26},
    {qelsPowx_64f_A26, 0x3ff8000000000000ull, qelsPow3o2_64f_A26},
    {qelsPowx_64f_A26, 0x3fd5555555555555ull, qelsCbrt_64f_A26},
    {qelsPowx_64f_A26, 0xbfd5555555555555ull, qelsInvCbrt_64f_A26},
    {qelsPowx_64f_A26, 0x3fe5555555555555ull, qelsPow2o3_64f_A26},
    {qelsPowx_64f_A26, 0xbff0000000000000ull, qelsInv_64f_A26},
};

// The whole call goes to the kernel: same bits, same status, the same reports with the same
// hook word, and the kernel's own argument checks (len 0, null pointers).
TEST(PowxSwitch64f, HandOffsReachTheirKernels) {
  const std::vector<double> x = bases();
  for (const HandOff& h : kHandOffs) {
    const double b = from_bits(h.b);
    const Outcome a = run([&](const double* s, double* d, int n) { return h.powx(s, b, d, n); }, x);
    const Outcome c = run(h.kernel, x);
    EXPECT_EQ(a.status, c.status) << std::hex << h.b;
    for (std::size_t i = 0; i < x.size(); ++i) EXPECT_EQ(bits(a.y[i]), bits(c.y[i])) << std::hex << h.b << " " << x[i];
    ASSERT_EQ(a.hooks.size(), c.hooks.size()) << std::hex << h.b;
    for (std::size_t i = 0; i < a.hooks.size(); ++i) {
      EXPECT_EQ(a.hooks[i].code, c.hooks[i].code);
      EXPECT_EQ(a.hooks[i].index, c.hooks[i].index);
      EXPECT_EQ(a.hooks[i].hook_word, c.hooks[i].hook_word);
    }
    double y[1];
    EXPECT_EQ(h.powx(x.data(), b, y, 0), h.kernel(x.data(), y, 0));
    EXPECT_EQ(h.powx(x.data(), b, y, -3), h.kernel(x.data(), y, -3));
    EXPECT_EQ(h.powx(nullptr, b, y, 1), h.kernel(nullptr, y, 1));
    EXPECT_EQ(h.powx(x.data(), b, nullptr, 1), h.kernel(x.data(), nullptr, 1));
  }
}

// Patterns with a path of their own at one level only, and the neighbours of listed patterns,
// take the general path: a negative base with a non-integer exponent is a domain error there
// (the called kernels give a real root or another code). +0 and -0 both fill.
TEST(PowxSwitch64f, PatternsAreExact) {
  const double x[1] = {-8.0};
  double y[1];
  struct Case {
    Powx f;
    std::uint64_t b;
  };
  const Case general[] = {
      {qelsPowx_64f_A53, 0x3fd5555555555555ull}, {qelsPowx_64f_A53, 0xbfd5555555555555ull},
      {qelsPowx_64f_A53, 0x3fe5555555555555ull}, {qelsPowx_64f_A53, 0x3fe0000000000001ull},
      {qelsPowx_64f_A53, 0x3fdfffffffffffffull}, {qelsPowx_64f_A53, 0xbfe0000000000001ull},
      {qelsPowx_64f_A53, 0x3ff8000000000001ull}, {qelsPowx_64f_A53, 0xbff0000000000001ull},
      {qelsPowx_64f_A26, 0x3fd5555555555556ull}, {qelsPowx_64f_A26, 0x3fd5555555555554ull},
      {qelsPowx_64f_A26, 0xbfd5555555555556ull}, {qelsPowx_64f_A26, 0x3fe5555555555556ull},
      {qelsPowx_64f_A26, 0x3fe0000000000001ull}, {qelsPowx_64f_A26, 0xbfefffffffffffffull},
      {qelsPowx_64f_A26, 0x4008000000000001ull}, {qelsPowx_64f_A26, 0xc007ffffffffffffull},
  };
  for (const Case& c : general) {
    EXPECT_EQ(c.f(x, from_bits(c.b), y, 1), 19) << std::hex << c.b;
    EXPECT_EQ(bits(y[0]), 0xfff8000000000000ull) << std::hex << c.b;
  }
  // Integer exponents without a chain at A53 go to the general path too: (0)^-2 is a domain
  // error there, a singularity of the reciprocal at A26.
  const double z[1] = {0.0};
  EXPECT_EQ(qelsPowx_64f_A53(z, -2.0, y, 1), 19);
  EXPECT_EQ(qelsPowx_64f_A26(z, -2.0, y, 1), 18);
  for (Powx f : {qelsPowx_64f_A53, qelsPowx_64f_A26}) {
    for (double b : {0.0, -0.0}) {
      const double n[3] = {NAN, -INFINITY, 0.0};
      double r[3];
      EXPECT_EQ(f(n, b, r, 3), 0);
      for (double v : r) EXPECT_EQ(bits(v), 0x3ff0000000000000ull);
      // The fill checks the source although it does not read it.
      EXPECT_EQ(f(nullptr, b, r, 3), -8);
      EXPECT_EQ(f(n, b, r, 0), -6);
    }
    EXPECT_EQ(f(nullptr, 2.0, y, 1), -8);
    EXPECT_EQ(f(x, 1.0, nullptr, 1), -8);
  }
}

// A26 chains: x^n is x (x (... (x x))), each product rounded to double; the reciprocal
// chains then run the reciprocal kernel on the destination in place.
TEST(PowxSwitch64f, ChainsRoundEachProduct) {
  const std::vector<double> x = {1.1, -3.3, 7.7, 1.0000001, -0.9999999, 123.456};
  const int n = static_cast<int>(x.size());
  for (int e = 3; e <= 9; ++e) {
    std::vector<double> y(n);
    ASSERT_EQ(qelsPowx_64f_A26(x.data(), e, y.data(), n), 0);
    for (int i = 0; i < n; ++i) {
      volatile double p = x[i] * x[i];
      for (int j = 2; j < e; ++j) p = x[i] * p;
      EXPECT_EQ(bits(y[i]), bits(p)) << e << " " << x[i];
    }
  }
  for (int e = 2; e <= 4; ++e) {
    std::vector<double> y(n), p(n), q(n);
    ASSERT_EQ(qelsPowx_64f_A26(x.data(), -e, y.data(), n), 0);
    ASSERT_EQ(qelsPowx_64f_A26(x.data(), e, p.data(), n), 0);
    ASSERT_EQ(qelsInv_64f_A26(p.data(), q.data(), n), 0);
    for (int i = 0; i < n; ++i) EXPECT_EQ(bits(y[i]), bits(q[i])) << -e << " " << x[i];
  }
}

// Reports of the hand-offs and the reciprocal chains: the called kernel's code and hook word
// (StatusSingularity where the general path says StatusDomain), with the C99 value beside each
// case. A chain's reciprocal kernel sees the destination as its source.
struct ReportCase {
  Powx fn;
  std::uint64_t x, b, r;  // r = 1: any NaN
  int code;
  const qx::KernelInfo* callee;
  bool chain;
};
const ReportCase kReports[] = {
    {qelsPowx_64f_A53, 0x0000000000000000, 0xbff0000000000000, 0x7ff0000000000000, 18, &qx::info_Inv_64f_A53, false},  // C99: +inf, pole
    {qelsPowx_64f_A53, 0x8000000000000000, 0xbfe0000000000000, 0xfff0000000000000, 18, &qx::info_InvSqrt_64f_A53, false},  // C99: +inf, pole
    {qelsPowx_64f_A53, 0xbff0000000000000, 0x3fe0000000000000, 1, 19, &qx::info_Sqrt_64f_A53, false},  // C99: NaN, domain
    {qelsPowx_64f_A53, 0xfff0000000000000, 0x3fe0000000000000, 1, 19, &qx::info_Sqrt_64f_A53, false},  // C99: +inf
    {qelsPowx_64f_A53, 0xfff0000000000000, 0x3ff8000000000000, 1, 19, &qx::info_Pow3o2_64f_A53, false},  // C99: +inf
    {qelsPowx_64f_A53, 0xc010000000000000, 0xbfe0000000000000, 1, 19, &qx::info_InvSqrt_64f_A53, false},  // C99: NaN, domain
    {qelsPowx_64f_A26, 0x0000000000000000, 0xc000000000000000, 0x7ff0000000000000, 18, &qx::info_Inv_64f_A26, true},  // C99: +inf, pole
    {qelsPowx_64f_A26, 0x8000000000000000, 0xc008000000000000, 0xfff0000000000000, 18, &qx::info_Inv_64f_A26, true},  // C99: -inf, pole
    {qelsPowx_64f_A26, 0x8000000000000000, 0xc010000000000000, 0x7ff0000000000000, 18, &qx::info_Inv_64f_A26, true},  // C99: +inf, pole
    {qelsPowx_64f_A26, 0x1a56e1fc2f8f359f, 0xc000000000000000, 0x7ff0000000000000, 18, &qx::info_Inv_64f_A26, true},  // 1e-180: x^2 = 0; C99: +inf with overflow
    {qelsPowx_64f_A26, 0x9a56e1fc2f8f359f, 0xc008000000000000, 0xfff0000000000000, 18, &qx::info_Inv_64f_A26, true},  // -1e-180: C99: -inf with overflow
    {qelsPowx_64f_A26, 0x0000000000000000, 0xbff0000000000000, 0x7ff0000000000000, 18, &qx::info_Inv_64f_A26, false},  // C99: +inf, pole
    {qelsPowx_64f_A26, 0x8000000000000000, 0xbfd5555555555555, 0xfff0000000000000, 18, &qx::info_InvCbrt_64f_A26, false},  // C99: +inf, pole
    {qelsPowx_64f_A26, 0x8000000000000000, 0xbfe0000000000000, 0xfff0000000000000, 18, &qx::info_InvSqrt_64f_A26, false},  // C99: +inf, pole
    {qelsPowx_64f_A26, 0xc000000000000000, 0x3fe0000000000000, 1, 19, &qx::info_Sqrt_64f_A26, false},  // C99: NaN, domain
    {qelsPowx_64f_A26, 0xfff0000000000000, 0x3ff8000000000000, 1, 19, &qx::info_Pow3o2_64f_A26, false},  // C99: +inf
};

TEST(PowxSwitch64f, HandOffAndChainReports) {
  for (const ReportCase& c : kReports) {
    for (int len : {1, 5, 17, 33}) {
      std::vector<double> x(len, 2.0), y(len, 0.0);
      x[len - 1] = from_bits(c.x);
      clear_hook_calls();
      EXPECT_EQ(c.fn(x.data(), from_bits(c.b), y.data(), len), c.code) << std::hex << c.x << " " << c.b;
      const std::uint64_t got = bits(y[len - 1]);
      if (c.r == 1) EXPECT_TRUE(std::isnan(y[len - 1])) << std::hex << c.x << " " << c.b;
      else EXPECT_EQ(got, c.r) << std::hex << c.x << " " << c.b;
      const std::vector<qxtest::HookCall> h = hook_calls();
      ASSERT_EQ(h.size(), 1u) << std::hex << c.x << " " << c.b;
      EXPECT_EQ(h[0].code, c.code);
      EXPECT_EQ(h[0].index, len - 1);
      EXPECT_EQ(h[0].src1, c.chain ? static_cast<const void*>(y.data()) : static_cast<const void*>(x.data()));
      EXPECT_EQ(h[0].dst1, static_cast<const void*>(y.data()));
      EXPECT_EQ(h[0].hook_word, c.callee->hook_word);  // the called kernel's, not Powx's
    }
  }
}

// The cube-root hand-offs take real roots of negative bases (the general path: NaN, 19).
TEST(PowxSwitch64f, CubeRootsOfNegativeBases) {
  const double x[2] = {-8.0, -27.0};
  double y[2];
  ASSERT_EQ(qelsPowx_64f_A26(x, from_bits(0x3fd5555555555555ull), y, 2), 0);
  EXPECT_NEAR(y[0], -2.0, 2.0 * 0x1p-26);
  EXPECT_NEAR(y[1], -3.0, 3.0 * 0x1p-26);
  ASSERT_EQ(qelsPowx_64f_A26(x, from_bits(0x3fe5555555555555ull), y, 2), 0);
  EXPECT_NEAR(y[0], 4.0, 4.0 * 0x1p-26);
  EXPECT_NEAR(y[1], 9.0, 9.0 * 0x1p-26);
  ASSERT_EQ(qelsPowx_64f_A26(x, from_bits(0xbfd5555555555555ull), y, 2), 0);
  EXPECT_NEAR(y[0], -0.5, 0.5 * 0x1p-26);
}

// The general paths: the status is the last nonzero code (only StatusDomain occurs), one hook
// call per reporting element with its index, the source passed twice and the kernel's own hook
// word; a later flagged element with code 0 leaves the status alone.
TEST(PowxGeneral64f, StatusProtocol) {
  struct Level {
    Powx fn;
    const qx::KernelInfo* info;
  };
  for (const Level& l : {Level{qelsPowx_64f_A53, &qx::info_Powx_64f_A53}, Level{qelsPowx_64f_A26, &qx::info_Powx_64f_A26}}) {
    for (int len : {3, 16, 37, 70}) {
      std::vector<double> x(len, 1.7), y(len);
      std::vector<int> want;
      for (int i = 0; i + 1 < len; ++i) {
        if (i % 11 == 2) { x[i] = -2.0; want.push_back(i); }        // NaN, 19
        else if (i % 11 == 7) { x[i] = 0.0; want.push_back(i); }    // +inf, 19
        else if (i % 11 == 9) x[i] = NAN;                           // NaN, code 0
      }
      x[len - 1] = -INFINITY;  // flagged, code 0: +0
      clear_hook_calls();
      const int st = l.fn(x.data(), -2.5, y.data(), len);
      EXPECT_EQ(st, want.empty() ? 0 : 19) << len;
      const auto& h = hook_calls();
      ASSERT_EQ(h.size(), want.size()) << len;
      for (std::size_t k = 0; k < h.size(); ++k) {
        EXPECT_EQ(h[k].code, 19);
        EXPECT_EQ(h[k].index, want[k]);
        EXPECT_EQ(h[k].src1, x.data());
        EXPECT_EQ(h[k].src2, x.data());
        EXPECT_EQ(h[k].dst1, y.data());
        EXPECT_EQ(h[k].dst2, y.data());
        EXPECT_EQ(h[k].hook_word, l.info->hook_word);
      }
      for (int i : want) {
        if (x[i] == 0.0) EXPECT_EQ(bits(y[i]), 0x7ff0000000000000ull);
        else EXPECT_EQ(bits(y[i]), 0xfff8000000000000ull);
      }
      EXPECT_EQ(bits(y[len - 1]), 0ull);
    }
  }
}

// Inactive tail lanes hold 0.75 but keep b, so exponents that flag every lane or make
// |b log x| large flag them too: nothing is written past len and no hook is called for them.
TEST(PowxGeneral64f, InactiveTailLanesLeaveNoTrace) {
  const double sentinel = from_bits(0x7ff4dead0000beefull);
  for (Powx f : {qelsPowx_64f_A53, qelsPowx_64f_A26}) {
    for (double b : {3000.5, -3000.5, double(NAN), double(INFINITY), -double(INFINITY), 0x1p1017, 1021.5}) {
      for (int len = 1; len <= 69; ++len) {
        std::vector<double> x(len + 8, 0.75), y(len + 8, sentinel);
        x[len - 1] = -2.0;  // a report at the last element for the non-integer b
        clear_hook_calls();
        const int st = f(x.data(), b, y.data(), len);
        const bool domain = std::isfinite(b) && b != std::floor(b);
        EXPECT_EQ(st, domain ? 19 : 0) << b << " " << len;
        const auto& h = hook_calls();
        ASSERT_EQ(h.size(), domain ? 1u : 0u) << b << " " << len;
        if (domain) {
          EXPECT_EQ(h[0].index, len - 1);
        }
        for (int i = len; i < len + 8; ++i) EXPECT_EQ(bits(y[i]), bits(sentinel)) << b << " " << len << " " << i;
      }
    }
  }
}

// PowxCore_64f alone: its edge values (some exponents here have a path of
// their own in the kernels, so the routine is called directly).
TEST(PowxCore64f, EdgeValues) {
  struct Case {
    double x, y;
    std::uint64_t r;
    int code;
  };
  const Case cases[] = {
      {1.0, NAN, 0x3ff0000000000000, 0},
      {NAN, -0.0, 0x3ff0000000000000, 0},
      {-0.0, -3.0, 0xfff0000000000000, 19},
      {-0.0, -2.0, 0x7ff0000000000000, 19},
      {-0.0, -0.5, 0x7ff0000000000000, 19},
      {-0.0, 3.0, 0x8000000000000000, 0},
      {-0.0, 0.5, 0x0000000000000000, 0},
      {0.0, -INFINITY, 0x7ff0000000000000, 19},
      {-1.0, INFINITY, 0x3ff0000000000000, 0},
      {-1.0, -INFINITY, 0x3ff0000000000000, 0},
      {-1.0, 3.0, 0xbff0000000000000, 0},
      {-1.0, 0x1p53, 0x3ff0000000000000, 0},
      {-1.0, 0.5, 0xfff8000000000000, 19},
      {-8.0, 1.0 / 3, 0xfff8000000000000, 19},
      {-INFINITY, 3.0, 0xfff0000000000000, 0},
      {-INFINITY, -3.0, 0x8000000000000000, 0},
      {-INFINITY, 0.5, 0x7ff0000000000000, 0},
      {-INFINITY, -0.5, 0x0000000000000000, 0},
      {0.5, INFINITY, 0x0000000000000000, 0},
      {0.5, -INFINITY, 0x7ff0000000000000, 0},
      {2.0, -INFINITY, 0x0000000000000000, 0},
      {2.0, 1024.0, 0x7ff0000000000000, 0},
      {2.0, -1074.0, 0x0000000000000001, 0},
      {2.0, -1080.0, 0x0000000000000000, 0},
      {2.0, 4096.0, 0x7ff0000000000000, 0},
      {2.0, -4096.0, 0x0000000000000000, 0},
      {-0x1p-345, 3.0, 0x8000008000000000, 0},
      {-0x1p-360, 3.0, 0x8000000000000000, 0},
      {0x1p-1074, 0.5, 0x1e60000000000000, 0},  // 2^-537 = 2.2227587494850775e-162
      {1.0 + 0x1p-52, 0x1p-20, 0x3ff0000000000000, 0},
      {-3.0, 0x1p53, 0x7ff0000000000000, 0},
  };
  for (const Case& c : cases) {
    double r = -7.0;
    EXPECT_EQ(qx::PowxCore_64f(c.x, c.y, &r), c.code) << c.x << " " << c.y;
    EXPECT_EQ(bits(r), c.r) << c.x << " " << c.y;
  }
  EXPECT_EQ(from_bits(0x1e60000000000000), 2.2227587494850775e-162);
}

// The table block the routine reads is the one PowCore_64f reads. Its reciprocal rows by two
// equivalent rules: on a grid, T1[j] = round(2^15/(1 + j/32))/2^15, T2 rows 0..14
// round(2^15/(1 + j/512))/2^15 and rows 15..32 the nearest multiple of 2^-15 to
// 1/(1 - (32 - j)/1024) except nine rows one unit away (33322, 33256, 33190, 33156, 33092,
// 33058, 32962, 32928, 32896 over 2^15), T3[j] = round(2^22 L/c)/2^22; and by significant bits,
// 15 for T1 and T2, 23 for T3 (the nine rows are where the two grids of T2 part). Then the
// printed rows.
std::int64_t round_div(__int128 num, __int128 den) {
  const __int128 q = num / den, r = num % den;
  EXPECT_NE(2 * r, den) << "a tie";
  return static_cast<std::int64_t>(2 * r > den ? q + 1 : q);
}
TEST(PowxCore64f, ScalarTableRowsByTwoRules) {
  const auto& T = qx::PowScalarTable_64f;
  for (int j = 0; j <= 32; ++j) EXPECT_EQ(T.r1[j], std::ldexp(static_cast<double>(round_div(__int128(1) << 20, 32 + j)), -15)) << j;
  const int listed[] = {15, 17, 19, 20, 22, 23, 26, 27, 28};
  const int held[] = {33322, 33256, 33190, 33156, 33092, 33058, 32962, 32928, 32896};
  for (int j = 0; j <= 32; ++j) {
    std::int64_t want;
    if (j <= 14) {
      want = round_div(__int128(1) << 24, 512 + j);
    } else {
      want = round_div(__int128(1) << 25, 992 + j);
      for (int k = 0; k < 9; ++k)
        if (listed[k] == j) {
          EXPECT_EQ(std::llabs(held[k] - want), 1) << j;
          want = held[k];
        }
    }
    EXPECT_EQ(T.r2[j], std::ldexp(static_cast<double>(want), -15)) << j;
    // 15 significant bits: a multiple of 2^-14 above 1, of 2^-15 below.
    const double grid = T.r2[j] >= 1.0 ? 0x1p-14 : 0x1p-15;
    EXPECT_EQ(std::fmod(T.r2[j], grid), 0.0) << j;
  }
  const double L = from_bits(0x3ff7154740000000ull);
  const __int128 Lint = static_cast<__int128>(std::ldexp(L, 22));
  for (int j = 0; j <= 128; ++j) {
    const std::int64_t want = j <= 60 ? round_div(Lint << 15, (1 << 15) + j) : round_div(Lint << 16, (1 << 16) - 128 + j);
    EXPECT_EQ(T.r3[j], std::ldexp(static_cast<double>(want), -22)) << j;
  }
  EXPECT_EQ(T.r1[0], 1.0);
  EXPECT_EQ(T.r1[1], 0.969696044921875);
  EXPECT_EQ(T.r1[16], 0.666656494140625);
  EXPECT_EQ(T.r1[32], 0.5);
  EXPECT_EQ(T.r2[1], 0.998046875);
  EXPECT_EQ(T.r2[16], 1.015869140625);
  EXPECT_EQ(T.r2[32], 1.0);
  EXPECT_EQ(T.r3[0], L);
  EXPECT_EQ(T.r3[128], L);
  EXPECT_EQ(T.r3[1], 1.4426507949829102);
  EXPECT_EQ(T.l1[1][0], 0.0443954952202148);
  EXPECT_NEAR(T.l1[1][1], 1.0160440490303414e-13, 1e-28);
  EXPECT_EQ(T.l1[16][0], -0.4150154853314234);
  EXPECT_NEAR(T.l1[16][1], -1.564570207123908e-13, 1e-28);
  EXPECT_EQ(T.e[1][0], 1.0054299011128027);
  EXPECT_NEAR(T.e[1][1], 9.499186535455032e-17, 1e-31);
}

#ifdef QX_POWX64_MPFR
// In the band of result exponents -1032 to -1023 PowxCore_64f adds the exact scaled head and
// the scaled tail in the subnormal range: measured within 0.5016 units of 2^-1074 of the exact
// power (the tail's own rounding adds the 0.0016), where PowCore_64f's two roundings reach
// 0.7496 (they differ in about 4.5% of these cases).
TEST(PowxCore64f, OneRoundingInTheGradualUnderflowBand) {
  mpfr_t ex, scratch;
  mpfr_inits2(300, ex, scratch, static_cast<mpfr_ptr>(nullptr));
  std::uint64_t s = 0x9e3779b97f4a7c15ull;
  double worst = 0, worst_pow = 0;
  int differ = 0;
  const int n = 200000;
  for (int i = 0; i < n; ++i) {
    s = s * 6364136223846793005ull + 1442695040888963407ull;
    const double x = 1.5 + static_cast<double>(s >> 11) * 0x1p-53;  // [1.5, 2.5)
    s = s * 6364136223846793005ull + 1442695040888963407ull;
    const double target = -1022.0 - 11.0 * static_cast<double>(s >> 11) * 0x1p-53;  // log2 of the result
    const double y = target / std::log2(x);
    double r, q;
    ASSERT_EQ(qx::PowxCore_64f(x, y, &r), 0);
    ASSERT_EQ(qx::PowCore_64f(x, y, &q), 0);
    mpfr_set_d(ex, x, MPFR_RNDN);
    mpfr_set_d(scratch, y, MPFR_RNDN);
    mpfr_pow(ex, ex, scratch, MPFR_RNDN);
    const double e = qxtest::mpfr_ulp_error(r, ex, 53, -1074, scratch);
    const double e2 = qxtest::mpfr_ulp_error(q, ex, 53, -1074, scratch);
    worst = std::max(worst, e);
    worst_pow = std::max(worst_pow, e2);
    if (r != q) ++differ;
  }
  mpfr_clears(ex, scratch, static_cast<mpfr_ptr>(nullptr));
  std::printf("band: PowxCore_64f worst %.6f, PowCore_64f worst %.6f units, %d of %d differ\n", worst, worst_pow, differ, n);
  EXPECT_LE(worst, 0.51);
}
#endif

}  // namespace
