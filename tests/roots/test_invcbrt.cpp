// The reciprocal cube roots: the scalar routines against MPFR (subnormal floats above all,
// whose exponents split into a negative multiple of 3), and the seed table from its rule.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>

#include "frame/dispatch.h"
#include "roots/invcbrt_core.h"
#include "roots/roots_tables.h"
#include "support/guarded.h"

#if __has_include(<mpfr.h>)
#include <mpfr.h>
#include "support/mpfr_ulp.h"
#define QX_ROOTS_MPFR 1
#endif

namespace {

TEST(InvCbrtSeedTable64f, ListedRowsAndRule) {
  EXPECT_EQ(qx::InvCbrtSeedTable_64f[0], 1.0);
  EXPECT_EQ(qx::InvCbrtSeedTable_64f[1], 253.0 / 256);
  EXPECT_EQ(qx::InvCbrtSeedTable_64f[32], 203.0 / 256);
  EXPECT_EQ(qx::InvCbrtSeedTable_64f[95], 129.0 / 256);
  EXPECT_EQ(qx::InvCbrtSeedTable_64f[96], 0.5);
  for (int n = 0; n <= 96; ++n) {
    const double y = std::ldexp(1 + (n % 32) / 32.0, n / 32);
    const double v = qx::InvCbrtSeedTable_64f[n];
    EXPECT_EQ(v * 256, std::rint(v * 256)) << n;  // on the 2^-8 grid
    const double lo = v - 0x1p-9, hi = v + 0x1p-9;  // the nearest grid point: cubes bracket 1/y
    EXPECT_LT(lo * lo * lo * y, 1.0) << n;
    EXPECT_GT(hi * hi * hi * y, 1.0) << n;
  }
}

#ifdef QX_ROOTS_MPFR
double mpfr_rcbrt(mpfr_t r, double x) {
  mpfr_set_d(r, x, MPFR_RNDN);
  mpfr_cbrt(r, r, MPFR_RNDN);
  mpfr_ui_div(r, 1, r, MPFR_RNDN);
  return 0;
}

// Every float exponent of the subnormal range, the negative multiples of 3 among them, through
// the kernels on guarded arrays and through the routine itself, against MPFR.
TEST(InvCbrtCore32f, SubnormalFloatsOfEveryExponent) {
  const int n = 23 * 64;
  qxtest::GuardedArray<float> src(n, qxtest::Place::AgainstEnd), dst(n, qxtest::Place::AgainstStart);
  for (int e = 0; e < 23; ++e)
    for (int i = 0; i < 64; ++i)  // 2^(-149 + e) times 64 mantissas
      src.data()[64 * e + i] = std::bit_cast<float>((1u << e) | ((i * 0x9e3779b9u) & ((1u << e) - 1)));
  mpfr_t r, s;
  mpfr_inits2(256, r, s, static_cast<mpfr_ptr>(nullptr));
  for (auto kernel : {qx::InvCbrt_32f_A24, qx::InvCbrt_32f_A21}) {
    ASSERT_EQ(kernel(src.data(), dst.data(), n), 0);
    for (int i = 0; i < n; ++i) {
      const float x = src.data()[i];
      float y = 0;
      qx::InvCbrtCore_32f(&x, &y);
      ASSERT_EQ(std::bit_cast<std::uint32_t>(dst.data()[i]), std::bit_cast<std::uint32_t>(y));
      mpfr_rcbrt(r, x);
      ASSERT_LT(qxtest::mpfr_ulp_error(y, r, 24, -149, s), 0.501) << std::hexfloat << x;
    }
  }
  mpfr_clears(r, s, static_cast<mpfr_ptr>(nullptr));
}

TEST(InvCbrtCore64f, WithinHalfAnUlpAndABit) {
  std::mt19937_64 rng(41);
  mpfr_t r, s;
  mpfr_inits2(256, r, s, static_cast<mpfr_ptr>(nullptr));
  double worst = 0;
  for (int i = 0; i < 300000; ++i) {
    std::uint64_t b = rng() & 0xffefffffffffffffull;
    if (i % 8 == 0) b &= 0x800fffffffffffffull;  // subnormals, every exponent
    if ((b & 0x7fffffffffffffffull) == 0) continue;
    const double x = std::bit_cast<double>(b);
    double y = 0;
    qx::InvCbrtCore_64f(&x, &y);
    mpfr_rcbrt(r, x);
    worst = std::max(worst, qxtest::mpfr_ulp_error(y, r, 53, -1074, s));
  }
  mpfr_clears(r, s, static_cast<mpfr_ptr>(nullptr));
  std::printf("InvCbrtCore_64f worst %.4f ulp\n", worst);
  EXPECT_LT(worst, 0.52);
}
#endif

}  // namespace
