// The reciprocal square roots: the scalar routine's worked values and its accuracy against MPFR,
// the seed table from its rule, the one kernel behind two entries, and a second instance of that
// kernel with a HookWord of its own.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "common/invsqrt_seed_table_64f.h"
#include "frame/dispatch.h"
#include "roots/invsqrt_32f_kernels.h"
#include "roots/invsqrt_core.h"
#include "support/function_table.h"
#include "support/recording_hook.h"

#if __has_include(<mpfr.h>)
#include <mpfr.h>
#include "support/mpfr_ulp.h"
#define QX_ROOTS_MPFR 1
#endif

namespace {

std::uint64_t bits(double v) { return std::bit_cast<std::uint64_t>(v); }

TEST(InvSqrtCore, WorkedValues) {
  const struct { double x, y; } cases[] = {
      {1.0, 1.0}, {4.0, 0.5}, {0.25, 2.0}, {0x1p-100, 0x1p50}, {0x1p1000, 0x1p-500},
      {2.0, 0.7071067811865476}, {3.0, 0.5773502691896257}, {0.5, 1.4142135623730951},
      {1.7976931348623157e308, 7.458340731200207e-155},  // seed row 64
      {3.9999999999999996, 0.5}, {1.9999999999999998, 0.7071067811865476},  // rows 64 and 32
      {0x1p-1074, 0x1p537}};
  for (auto c : cases) {
    double y = 0;
    EXPECT_EQ(qx::InvSqrtCore_64f(&c.x, &y), 0);
    EXPECT_EQ(bits(y), bits(c.y)) << std::hexfloat << c.x;
  }
  const float tiny = 0x1p-149f, big = 3.40282347e38f;
  float y = 0;
  EXPECT_EQ(qx::InvSqrtCore_32f(&tiny, &y), 0);
  EXPECT_EQ(y, 2.67137384e+22f);
  EXPECT_EQ(qx::InvSqrtCore_32f(&big, &y), 0);
  EXPECT_EQ(y, 5.42101086e-20f);
}

TEST(InvSqrtSeedTable64f, ListedRowsAndRule) {
  const struct { int k; std::uint64_t b; } listed[] = {{0, 0x3ff0000000000000ull},
      {1, 0x3fef830000000000ull}, {31, 0x3fe6ce0000000000ull}, {32, 0x3fe6a10000000000ull},
      {33, 0x3fe6480000000000ull}, {63, 0x3fe0200000000000ull}, {64, 0x3fe0000000000000ull}};
  for (auto r : listed) EXPECT_EQ(bits(qx::InvSqrtSeedTable_64f[r.k]), r.b) << r.k;
  for (int k = 0; k <= 64; ++k) {
    const double M = k <= 32 ? 1 + k / 32.0 : 2 * (1 + (k - 32) / 32.0);
    const double v = qx::InvSqrtSeedTable_64f[k];
    // on the 2^-13 grid, and the grid point nearest to 1/sqrt(M): (v -+ 2^-14)^2 M brackets 1
    EXPECT_EQ(std::ldexp(v, 13), std::rint(std::ldexp(v, 13))) << k;
    const double lo = v - 0x1p-14, hi = v + 0x1p-14;
    EXPECT_LT(lo * lo * M, 1.0) << k;  // products exact enough: 27-bit factors, margin 2^-13
    EXPECT_GT(hi * hi * M, 1.0) << k;
  }
}

#ifdef QX_ROOTS_MPFR
TEST(InvSqrtCore, WithinHalfAnUlpAndABitOnRandomDoubles) {
  std::mt19937_64 rng(99);
  mpfr_t x, r, s;
  mpfr_inits2(256, x, r, s, static_cast<mpfr_ptr>(nullptr));
  double worst = 0;
  for (int i = 0; i < 400000; ++i) {
    const double v = std::bit_cast<double>(rng() % 0x7ff0000000000000ull);
    if (v == 0) continue;
    double y = 0;
    qx::InvSqrtCore_64f(&v, &y);
    mpfr_set_d(x, v, MPFR_RNDN);
    mpfr_rec_sqrt(r, x, MPFR_RNDN);
    worst = std::max(worst, qxtest::mpfr_ulp_error(y, r, 53, -1074, s));
  }
  mpfr_clears(x, r, s, static_cast<mpfr_ptr>(nullptr));
  std::printf("InvSqrtCore_64f worst %.4f ulp\n", worst);
  EXPECT_LT(worst, 0.501);
}
#endif

TEST(InvSqrt32f, OneKernelInTheNearFullAndHalfEntries) {
  const qxtest::ExportedFunction *a21 = nullptr, *a11 = nullptr;
  for (const auto& f : qxtest::exported_functions()) {
    if (f.name == "qelsInvSqrt_32f_A21") a21 = &f;
    if (f.name == "qelsInvSqrt_32f_A11") a11 = &f;
  }
  ASSERT_TRUE(a21 && a11);
  EXPECT_EQ(a21->kinfo->hook_word, a11->kinfo->hook_word);  // two wrappers of one struct
}

// A second instance of the A21/A11 kernel computes the same and reports with its own HookWord.
struct SecondInstance {};
TEST(InvSqrt32f, SecondInstanceHasItsOwnHookWord) {
  std::vector<float> src = {0.0f, 2.0f, -1.0f}, d1(3), d2(3);
  qxtest::clear_hook_calls();
  ASSERT_EQ(qx::run_unary<qx::InvSqrtNearFull32f<SecondInstance>>(src.data(), d1.data(), 3), 19);
  const auto first = qxtest::hook_calls();
  qxtest::clear_hook_calls();
  ASSERT_EQ(qx::InvSqrt_32f_A21(src.data(), d2.data(), 3), 19);
  const auto second = qxtest::hook_calls();
  ASSERT_EQ(first.size(), 2u);
  ASSERT_EQ(second.size(), 2u);
  EXPECT_NE(first[0].hook_word, second[0].hook_word);
  EXPECT_EQ(first[0].hook_word, first[1].hook_word);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(std::bit_cast<std::uint32_t>(d1[i]), std::bit_cast<std::uint32_t>(d2[i])) << i;
}

}  // namespace
