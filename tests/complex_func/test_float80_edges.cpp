// The extended absolute values, square root, logarithms and exponential at the values their
// definitions fix: special values with exact bits, exact roots, the path boundaries, the
// overflow and underflow bounds of the exponential, the square root's seed at index 512, and
// the printed rows of their tables. Every test runs at x87 precision 64 bits (Windows threads
// start at 53), most at rounding to nearest; the directed cases set their rounding.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "common/sqrt_core_64f.h"
#include "complex_func/float80.h"
#include "complex_func/float80_test_util.h"
#include "complex_func/ln_exp_80f.h"

namespace {

using qx::Float80;
using qx::make80;
using namespace qxtest;

constexpr std::uint64_t kInt = 0x8000000000000000ull;  // the integer bit alone

struct Case80 {
  std::uint16_t in_se;
  std::uint64_t in_sig;
  std::uint16_t out_se;
  std::uint64_t out_sig;
};

void expect_cases(Float80 (*f)(Float80), const char* name, const Case80* cases, std::size_t n,
                  X87Rounding rc = kX87Nearest) {
  for (std::size_t i = 0; i < n; ++i) {
    const Case80& c = cases[i];
    const Float80 x = make80(c.in_se, c.in_sig);
    Float80 y;
    {
      X87Mode mode(rc);
      y = f(x);
    }
    EXPECT_EQ(hex80(y), hex80(make80(c.out_se, c.out_sig)))
        << name << " of " << hex80(x) << " (rounding " << rounding_name(rc) << ")";
  }
}

TEST(Float80Bits, ConstantsFromSignExponentAndSignificand) {
  constexpr Float80 a = qx::x80(0xbfb4, 0x9f28ea2d2df7e646ull);
  constexpr Float80 b = qx::x80(0x3fff, kInt);
  constexpr Float80 c = qx::x80(0x400c, 0xb17217f7d1cf79acull);
  EXPECT_EQ(hex80(a), "bfb4 9f28ea2d2df7e646");
  EXPECT_EQ(b, 1.0L);
  EXPECT_EQ(hex80(c), "400c b17217f7d1cf79ac");
  EXPECT_EQ(hex80(qx::pow2_80(0x3fff - 75)), hex80(0x1p-75L));
}

TEST(Float80Abs, SignClearedNaNsUntouched) {
  const Case80 cases[] = {
      {0x8000, 0, 0x0000, 0},                                       // -0
      {0xffff, kInt, 0x7fff, kInt},                                 // -inf
      {0xffff, 0xc000000000000123ull, 0x7fff, 0xc000000000000123ull},  // quiet NaN, payload kept
      {0xffff, 0x8000000000000001ull, 0x7fff, 0x8000000000000001ull},  // signalling NaN stays so
      {0x7fff, 0x8000000000000001ull, 0x7fff, 0x8000000000000001ull},
      {0x8000, 0x0000000000000001ull, 0x0000, 0x0000000000000001ull},  // denormal, exact
      {0xbfff, 0xc000000000000000ull, 0x3fff, 0xc000000000000000ull},  // -1.5
      {0x3fff, 0xc000000000000000ull, 0x3fff, 0xc000000000000000ull},
  };
  expect_cases(qx::AbsCore_80f, "AbsCore_80f", cases, std::size(cases));

  const std::uint64_t doubles[][2] = {{0x8000000000000000ull, 0},
                                      {0xfff0000000000000ull, 0x7ff0000000000000ull},
                                      {0xfff4000000000abcull, 0x7ff4000000000abcull},
                                      {0xc008000000000000ull, 0x4008000000000000ull}};
  for (const auto& d : doubles) {
    double x, y;
    std::memcpy(&x, &d[0], 8);
    y = qx::AbsCore_64f(x);
    std::uint64_t yb;
    std::memcpy(&yb, &y, 8);
    EXPECT_EQ(yb, d[1]) << std::hex << d[0];
  }
}

TEST(Float80Sqrt, SpecialValuesAndExactRoots) {
  const Case80 cases[] = {
      {0x8000, 0, 0x8000, 0},                                          // -0 keeps its sign
      {0x0000, 0, 0x0000, 0},
      {0x7fff, kInt, 0x7fff, kInt},                                    // +inf
      {0xbfff, kInt, 0x7fff, 0xc000000000000000ull},                   // -1: QuietNaN80
      {0x8000, 1, 0x7fff, 0xc000000000000000ull},                      // least negative denormal
      {0x7fff, 0x8000000000000001ull, 0x7fff, 0xc000000000000001ull},  // a NaN comes back quiet
      {0x4001, kInt, 0x4000, kInt},                                    // 4 -> 2
      {0x3fff, kInt, 0x3fff, kInt},                                    // 1 -> 1
      {0x3ffd, kInt, 0x3ffe, kInt},                                    // 0.25 -> 0.5
      {0x4002, 0x9000000000000000ull, 0x4000, 0xc000000000000000ull},  // 9 -> 3
      {0x0000, 0x0000000000000002ull, 0x1fe1, kInt},                   // 2^-16444 -> 2^-8222
      {0x7ffd, kInt, 0x5ffe, kInt},                                    // 2^16382 -> 2^8191
  };
  expect_cases(qx::SqrtCore_80f, "SqrtCore_80f", cases, std::size(cases));

  X87Mode mode;
  const Float80 n = qx::SqrtCore_80f(make80(0xffff, kInt));  // -inf: the x87 invalid NaN
  EXPECT_TRUE(std::isnan(n));
  EXPECT_TRUE(std::signbit(n)) << hex80(n);
}

// The mantissa rounds to 2 in the seed index when it is 1.998046875 or more: with an odd exponent
// the index is 512, whose seed is 1/sqrt(4). The roots must be right there under every rounding.
TEST(Float80Sqrt, SeedIndex512AndItsNeighbours) {
  Args80 args(20);
  for (X87Rounding rc : {kX87Nearest, kX87Down, kX87Up, kX87TowardZero}) {
    for (int i = 0; i < 4000; ++i) {
      // odd exponents (x in [2, 4) times 4^k) and even ones (x in [1, 2) times 4^k), mantissas
      // from 1.998 up to the last one below 2.
      const int k = (i % 7) * 1000 - 3000;
      Float80 x = i % 3 == 0 ? make80(0x4000, ~0ull - static_cast<std::uint64_t>(i / 3))
                             : args.uniform(1.998046875L, 2.0L) * (i % 2 ? 2 : 1);
      x = std::ldexp(x, 2 * k);
      Float80 r;
      {
        X87Mode mode(rc);
        r = qx::SqrtCore_80f(x);
      }
      // r = sqrt(x) (1 + d) with |d| a few 2^-64: r^2 / x - 1 = 2d to within the product's rounding.
      const Float80 rr = std::ldexp(r, -k);
      const Float80 xs = std::ldexp(x, -2 * k);
      const Float80 rel = std::fabs((rr * rr - xs) / xs);
      ASSERT_LE(rel, 0x1p-61L) << hex80(x) << " gives " << hex80(r) << ", rounding "
                               << rounding_name(rc);
    }
  }
  X87Mode mode;
  // 3.999999999999999999 and 7.996/2 (the halved modulus of (0, 7.996) in the complex root).
  for (Float80 x : {3.999999999999999999L, 3.998L, make80(0x4000, ~0ull)}) {
    const Float80 r = qx::SqrtCore_80f(x);
    EXPECT_LE(std::fabs((r * r - x) / x), 0x1p-62L) << hex80(x) << " gives " << hex80(r);
  }
}

TEST(Float80Sqrt, OwnSeedTableIsTheSharedSeedsAndOneHalf) {
  for (int i = 0; i < 512; ++i) ASSERT_EQ(qx::SqrtSeedTable_80f[i], qx::RsqrtSeedTable_64f[i]) << i;
  EXPECT_EQ(qx::SqrtSeedTable_80f[512], 0.5);
  EXPECT_EQ(qx::SqrtSeedTable_80f[1], 0.998046875);
  EXPECT_EQ(qx::SqrtSeedTable_80f[256], 0.70703125);
  EXPECT_EQ(qx::SqrtSeedTable_80f[511], 0.50048828125);
}

TEST(Float80Ln, SpecialValues) {
  const Case80 cases[] = {
      {0x3fff, kInt, 0x0000, 0},                                       // ln 1 = +0
      {0x0000, 0, 0xffff, kInt},                                       // +0: -inf
      {0x8000, 0, 0xffff, kInt},                                       // -0: -inf
      {0xbfff, kInt, 0x7fff, 0xc000000000000000ull},                   // -1: QuietNaN80
      {0xffff, kInt, 0x7fff, 0xc000000000000000ull},                   // -inf
      {0x8000, 1, 0x7fff, 0xc000000000000000ull},                      // negative denormal
      {0x7fff, kInt, 0x7fff, kInt},                                    // +inf
      {0x7fff, 0xc000000000000123ull, 0x7fff, 0xc000000000000123ull},  // NaNs unchanged
      {0xffff, 0xc000000000000123ull, 0xffff, 0xc000000000000123ull},
      {0x7fff, 0x8000000000000001ull, 0x7fff, 0x8000000000000001ull},
  };
  expect_cases(qx::LnCore_80f, "LnCore_80f", cases, std::size(cases));
}

TEST(Float80Log1p, SpecialValuesAndTinyArguments) {
  const Case80 cases[] = {
      {0x8000, 0, 0x8000, 0},                                          // -0 unchanged
      {0x0000, 0, 0x0000, 0},
      {0xbfff, kInt, 0xffff, kInt},                                    // -1: -inf
      {0xbfff, kInt + 1, 0x7fff, 0xc000000000000000ull},               // below -1: QuietNaN80
      {0xffff, kInt, 0x7fff, 0xc000000000000000ull},                   // -inf
      {0x7fff, kInt, 0x7fff, kInt},                                    // +inf
      {0xffff, 0x8000000000000001ull, 0xffff, 0x8000000000000001ull},  // NaN unchanged
      {0x3faf, kInt, 0x3faf, kInt},                                    // 2^-80
      {0xbfaf, kInt, 0xbfaf, kInt},
      {0x0000, 0x0000000000000123ull, 0x0000, 0x0000000000000123ull},  // denormals
  };
  expect_cases(qx::Log1pCore_80f, "Log1pCore_80f", cases, std::size(cases));
  // Below 2^-75, ln(1 + x) = x - x^2/2 rounds to x at nearest and one step toward minus infinity
  // under the roundings down and toward zero (both directions lie below x for either sign).
  const Case80 down[] = {{0x3faf, kInt, 0x3fae, ~0ull}, {0xbfaf, kInt, 0xbfaf, kInt + 1}};
  expect_cases(qx::Log1pCore_80f, "Log1pCore_80f", down, std::size(down), kX87Down);
  const Case80 up[] = {{0x3faf, kInt, 0x3faf, kInt}, {0xbfaf, kInt, 0xbfaf, kInt}};
  expect_cases(qx::Log1pCore_80f, "Log1pCore_80f", up, std::size(up), kX87Up);
  const Case80 zero[] = {{0x3faf, kInt, 0x3fae, ~0ull}, {0xbfaf, kInt, 0xbfaf, kInt}};
  expect_cases(qx::Log1pCore_80f, "Log1pCore_80f", zero, std::size(zero), kX87TowardZero);
}

TEST(Float80Exp, SpecialValuesAndBounds) {
  const std::uint64_t T0 = 0xb17217f7d1cf79acull, T1 = 0xb220c44769c201e8ull;
  const Case80 cases[] = {
      {0x0000, 0, 0x3fff, kInt},                                       // e^+0 = 1
      {0x8000, 0, 0x3fff, kInt},                                       // e^-0 = 1
      {0x7fff, kInt, 0x7fff, kInt},                                    // +inf
      {0xffff, kInt, 0x0000, 0},                                       // -inf: +0
      {0x7fff, 0x8000000000000001ull, 0x7fff, 0x8000000000000001ull},  // NaN unchanged
      {0x400c, T0, 0x7fff, kInt},                                      // T0 and above: +inf
      {0x400c, T0 + 1, 0x7fff, kInt},
      {0x400d, kInt, 0x7fff, kInt},                                    // 16384
      {0x400c, ~0ull, 0x7fff, kInt},
      {0xc00c, T1, 0x0000, 0},                                         // -T1 and below: +0
      {0xc00c, ~0ull, 0x0000, 0},
      {0xc00d, kInt, 0x0000, 0},
      {0x3fff, kInt, 0x4000, 0xadf85458a2bb4a9bull},                   // e^1 rounded to nearest
  };
  expect_cases(qx::ExpCore_80f, "ExpCore_80f", cases, std::size(cases));

  X87Mode mode;
  // Just below T0 (one ulp of x is 2^-50 relative in e^x) the result is finite, next to the
  // largest extended number.
  const Float80 big = qx::ExpCore_80f(make80(0x400c, T0 - 1));
  EXPECT_TRUE(std::isfinite(big)) << hex80(big);
  EXPECT_GE(big, LDBL_MAX * (1 - 0x1p-48L)) << hex80(big);
  // Just above -T1 e^x is a quarter of the least denormal: +0 at nearest; a little higher the
  // least denormal.
  EXPECT_EQ(hex80(qx::ExpCore_80f(make80(0xc00c, T1 - 1))), "0000 0000000000000000");
  EXPECT_EQ(hex80(qx::ExpCore_80f(-11398.5L)), "0000 0000000000000001");
}

TEST(Float80Tables, PrintedRows) {
  const auto fbits = [](float f) {
    std::uint32_t u;
    std::memcpy(&u, &f, 4);
    return u;
  };
  EXPECT_EQ(fbits(qx::LogRcpTable_80f[0]), 0x3f7f8000u);
  EXPECT_EQ(qx::LogRcpTable_80f[1], 0.994140625f);
  EXPECT_EQ(qx::LogRcpTable_80f[128], 0.666015625f);
  EXPECT_EQ(qx::LogRcpTable_80f[255], 0.50048828125f);
  EXPECT_EQ(qx::LogHiLoTable_80f[0][0], 0.0019550348358059466);
  EXPECT_EQ(qx::LogHiLoTable_80f[0][1], -2.5960559907968786e-15);
  EXPECT_EQ(qx::Exp2Table256_80f[0][0], 0.70710678119212389);
  EXPECT_EQ(qx::Exp2Table256_80f[0][1], -5.5763655222513409e-12);
  EXPECT_EQ(qx::Exp2Table256_80f[128][0], 1.0);
  EXPECT_EQ(qx::Exp2Table256_80f[128][1], 0.0);
  EXPECT_EQ(qx::Exp2Table256_80f[255][0], 1.4103896087035537);
  EXPECT_EQ(qx::Exp2Table256_80f[255][1], -4.862829721908495e-10);
}

}  // namespace
