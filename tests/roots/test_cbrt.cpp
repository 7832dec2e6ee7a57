// The cube roots: the double-double routine's worked values, exact cubes and accuracy against
// MPFR; and the odd symmetry of every kernel, cbrt(-x) = -cbrt(x) bit for bit.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "roots/cbrt_core.h"
#include "support/function_table.h"

#if __has_include(<mpfr.h>)
#include <mpfr.h>
#include "support/mpfr_ulp.h"
#define QX_ROOTS_MPFR 1
#endif

namespace {

std::uint64_t bits(double v) { return std::bit_cast<std::uint64_t>(v); }

TEST(CbrtCore64f, WorkedValues) {
  // 2^-1074 has an exact root because 1074 = 3 * 358. The last two rows are the largest subnormal
  // and the smallest normal double, one unit apart.
  const struct { double x, y; } cases[] = {{8, 2}, {-27, -3}, {0.125, 0.5}, {1, 1},
      {3, 1.4422495703074083}, {1.7976931348623157e308, 5.643803094122362e102},
      {0x1p-1074, 0x1p-358}, {-0x1p-1074, -0x1p-358},
      {2.225073858507201e-308, 2.8126442852362615e-103}, {2.2250738585072014e-308, 2.812644285236262e-103}};
  for (auto c : cases) {
    double y = 0;
    qx::CbrtCore_64f(c.x, &y);
    EXPECT_EQ(bits(y), bits(c.y)) << std::hexfloat << c.x;
  }
  double y = 0;
  qx::CbrtCore_64f(-0.0, &y);
  // Compared as bits because -0.0 == 0.0 would let a lost sign pass.
  EXPECT_EQ(bits(y), bits(-0.0));
  qx::CbrtCore_64f(std::bit_cast<double>(0x7ff0000000000001ull), &y);
  // A signalling NaN must come back quiet, with its payload of 1 kept.
  EXPECT_EQ(bits(y), 0x7ff8000000000001ull);
}

TEST(CbrtCore64f, ExactCubesExact) {
  std::mt19937_64 rng(3);
  for (int i = 0; i < 200000; ++i) {
    // y with at most 17 significant bits, so y^3 is exact; normal and subnormal cubes
    const double y = std::ldexp(static_cast<double>(rng() % (1u << 17) + 1), static_cast<int>(rng() % 682) - 358);  // 3e >= -1074: exact
    // The cubes run from (2^-358)^3 = 2^-1074, the smallest subnormal, to (2^17 * 2^323)^3 =
    // 2^1020, still below overflow.
    const double x = y * y * y;
    if (x == 0 || std::isinf(x)) continue;
    double r = 0;
    qx::CbrtCore_64f(-x, &r);
    ASSERT_EQ(r, -y) << std::hexfloat << x;
  }
}

TEST(CbrtCore32f, ExactCubesAndSubnormals) {
  for (int y = 1; y < 600; ++y) {
    for (int e : {-40, -20, 0, 20, 35}) {
      const float yf = std::ldexp(static_cast<float>(y), e);
      const float x = yf * yf * yf;
      // yf has at most 10 significant bits, so its cube needs at most 30 and the double product is
      // exact. A float cube that was rounded differs from it and is skipped, since its root need
      // not be yf; y = 255 fits in 24 bits, y = 257 does not.
      if (x == 0 || std::isinf(x) || x != static_cast<double>(yf) * yf * yf) continue;
      float r = 0;
      qx::CbrtCore_32f(x, &r);
      ASSERT_EQ(r, yf) << x;
    }
  }
  float r = 0;
  qx::CbrtCore_32f(0x1p-147f, &r);  // 2^-49, through the 2^126 scaling
  EXPECT_EQ(r, 0x1p-49f);
}

#ifdef QX_ROOTS_MPFR
TEST(CbrtCore64f, CorrectlyRoundedButForNearMidpoints) {
  std::mt19937_64 rng(17);
  mpfr_t x, r, s;
  mpfr_inits2(256, x, r, s, static_cast<mpfr_ptr>(nullptr));
  double worst = 0;
  for (int i = 0; i < 300000; ++i) {
    // The mask clears the lowest exponent bit, so the exponent field can never be all ones:
    // infinities and NaNs stay out, while both signs and subnormals remain.
    const double v = std::bit_cast<double>(rng() & 0xffefffffffffffffull);
    double y = 0;
    qx::CbrtCore_64f(v, &y);
    mpfr_set_d(x, v, MPFR_RNDN);
    mpfr_cbrt(r, x, MPFR_RNDN);
    worst = std::max(worst, qxtest::mpfr_ulp_error(y, r, 53, -1074, s));
  }
  mpfr_clears(x, r, s, static_cast<mpfr_ptr>(nullptr));
  std::printf("CbrtCore_64f worst %.6f ulp\n", worst);
  // A correctly rounded result is at most 0.5 ulp off; the extra 2^-7 admits a wrong choice only
  // when the true root lies that close to a midpoint.
  EXPECT_LT(worst, 0.5 + 0x1p-7);
}
#endif

// f(-x) = -f(x) bit for bit for every kernel of Cbrt and InvCbrt, on random patterns of every
// binade, in blocks and tails; Pow2o3 gives f(-x) = f(x).
TEST(CbrtFamily, OddSymmetryOfEveryKernel) {
  std::mt19937_64 rng(23);
  int checked = 0;
  for (const auto& f : qxtest::exported_functions()) {
    // rfind with position 0 is a prefix test, so "Cbrt_" does not match a record that starts with
    // "InvCbrt_", and that one needs its own test.
    const bool odd = f.record.rfind("Cbrt_", 0) == 0 || f.record.rfind("InvCbrt_", 0) == 0;
    const bool even = f.record.rfind("Pow2o3_", 0) == 0;
    if (!odd && !even) continue;
    const int n = 1000;
    ++checked;
    if (f.info().scalar == qxtest::Scalar::F32) {
      std::vector<float> a(n), b(n), ya(n), yb(n);
      for (int i = 0; i < n; ++i) {
        // The remainder lies in 0 to 0x7f7fffff: non-negative finite patterns, zero and subnormals
        // included. Negating a value flips only its sign bit.
        a[i] = std::bit_cast<float>(static_cast<std::uint32_t>(rng() % 0x7f800000u));
        b[i] = -a[i];
      }
      qxtest::call(f, a.data(), nullptr, ya.data(), nullptr, n);
      qxtest::call(f, b.data(), nullptr, yb.data(), nullptr, n);
      for (int i = 0; i < n; ++i)
        ASSERT_EQ(std::bit_cast<std::uint32_t>(yb[i]), std::bit_cast<std::uint32_t>(odd ? -ya[i] : ya[i]))
            << f.name << " " << a[i];
    } else {
      std::vector<double> a(n), b(n), ya(n), yb(n);
      for (int i = 0; i < n; ++i) {
        a[i] = std::bit_cast<double>(rng() % 0x7ff0000000000000ull);
        b[i] = -a[i];
      }
      qxtest::call(f, a.data(), nullptr, ya.data(), nullptr, n);
      qxtest::call(f, b.data(), nullptr, yb.data(), nullptr, n);
      for (int i = 0; i < n; ++i)
        ASSERT_EQ(bits(yb[i]), bits(odd ? -ya[i] : ya[i])) << f.name << " " << a[i];
    }
  }
  // Without this count the test would pass even if no record matched the prefixes.
  EXPECT_GE(checked, 6);
}

}  // namespace
