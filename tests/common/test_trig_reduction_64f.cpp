// The double-precision Payne-Hanek reduction and its table step: the worked reductions (index
// and remainder bits), the tiny bypass and the NaN lanes, and the sign symmetry.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>

#include "common/trig_reduction_64f.h"

namespace {

std::uint64_t bits(double v) { return std::bit_cast<std::uint64_t>(v); }
double from_bits(std::uint64_t b) { return std::bit_cast<double>(b); }

struct Lanes {
  std::int64_t j[4];
  double r_hi[4], r_lo[4], sin[4], cos[4];
};

Lanes reduce(const double (&x)[4]) {
  const qx::Reduced_64f r = qx::TwoOverPiReduction_64f(qx::load(x));
  const qx::F64x4 s = qx::SinCosTableStep_64f(qx::SinCosRows_64f(r.j), r.r_hi, r.r_lo);
  const qx::F64x4 c = qx::SinCosTableStep_64f(qx::SinCosRows_64f(qx::quarter_turn_on(r.j)), r.r_hi, r.r_lo);
  Lanes out;
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(out.j), r.j.v);
  qx::store(out.r_hi, r.r_hi);
  qx::store(out.r_lo, r.r_lo);
  qx::store(out.sin, s);
  qx::store(out.cos, c);
  return out;
}

TEST(TwoOverPiReduction64f, WorkedReductions) {
  struct Case {
    std::uint64_t x;
    int j;
    std::uint64_t r_hi, r_lo;  // r_lo 0: not listed
  };
  const Case cases[] = {
      {0x4202a05f20000000ull, 471, 0xbf78ecfa131a978cull, 0xbc266900fe7c5712ull},  // 1e10
      {0xc202a05f20000000ull, 41, 0x3f78ecfa131a978cull, 0x3c266900fe7c5712ull},   // -1e10
      {0x7fefffffffffffffull, 256, 0xbf7453020ff06b39ull, 0xbc1afad1027849e9ull},  // DBL_MAX
      {0x4160000040000000ull, 383, 0xbf769083cbe99dd8ull, 0},                      // 8388610
      {0x7e37e43c8800759cull, 334, 0x3f40e9d86dbd9c4cull, 0},                      // 1e300
  };
  for (const Case& c : cases) {
    const double x[4] = {from_bits(c.x), 0.75, from_bits(c.x), 1.0};
    const Lanes l = reduce(x);
    for (int lane : {0, 2}) {
      EXPECT_EQ(l.j[lane], c.j) << std::hex << c.x;
      EXPECT_EQ(bits(l.r_hi[lane]), c.r_hi) << std::hex << c.x;
      if (c.r_lo != 0) {
        EXPECT_EQ(bits(l.r_lo[lane]), c.r_lo) << std::hex << c.x;
      }
    }
  }
  // 1e10: the sine from row 471 and the cosine from row 87.
  const double x[4] = {1e10, -1e10, 0, 0};
  const Lanes l = reduce(x);
  EXPECT_EQ(bits(l.sin[0]), 0xbfdf334c7896a4e3ull);
  EXPECT_EQ(bits(l.cos[0]), 0x3febf098901c931aull);
  EXPECT_EQ(bits(l.sin[1]), 0x3fdf334c7896a4e3ull);
  EXPECT_EQ(bits(l.cos[1]), 0x3febf098901c931aull);
}

TEST(TwoOverPiReduction64f, TinyBypassAndNaN) {
  const double x[4] = {0x1p-20, -0x1p-1074, -0.0, from_bits(0x7ff8000000000123ull)};
  const Lanes l = reduce(x);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(l.j[i], 0) << i;
    EXPECT_EQ(bits(l.r_hi[i]), bits(x[i])) << i;
    EXPECT_EQ(bits(l.r_lo[i]), 0u) << i;
  }
  EXPECT_EQ(bits(l.r_hi[3]), 0u);
  EXPECT_EQ(bits(l.r_lo[3]), 0u);
  // Just above the bypass the reduction runs: 2^-20 + ulp is still sector 0 with r = x.
  const double y[4] = {from_bits(0x3eb0000000000001ull), 0x1p-19, 0.75, 3.0};
  const Lanes m = reduce(y);
  EXPECT_EQ(m.j[0], 0);
  EXPECT_EQ(m.j[3], 244);  // 3 * 256/pi = 244.46
}

// -x gives the sector (512 - j) mod 512 and the remainder exactly negated, hence the same
// cosine and the negated sine, whatever the magnitude.
TEST(TwoOverPiReduction64f, SignSymmetry) {
  std::mt19937_64 rng(5);
  for (int i = 0; i < 50000; ++i) {
    double x[4], nx[4];
    for (int k = 0; k < 4; ++k) {
      const std::uint64_t e = 1000 + rng() % 1047;
      x[k] = from_bits((e << 52) | (rng() & 0x000fffffffffffffull));
      nx[k] = -x[k];
    }
    const Lanes a = reduce(x), b = reduce(nx);
    for (int k = 0; k < 4; ++k) {
      ASSERT_EQ(b.j[k], (512 - a.j[k]) % 512) << x[k];
      ASSERT_EQ(bits(b.r_hi[k]), bits(-a.r_hi[k])) << x[k];
      ASSERT_EQ(b.r_lo[k], -a.r_lo[k]) << x[k];  // a zero r_lo of the tiny bypass is +0 for both
      ASSERT_EQ(bits(b.cos[k]), bits(a.cos[k])) << x[k];
      ASSERT_EQ(bits(b.sin[k]), bits(-a.sin[k])) << x[k];
    }
  }
}

}  // namespace
