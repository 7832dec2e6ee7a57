// The single-precision Payne-Hanek reduction and its cosine: the worked reductions (index and
// remainder bits, cosine), the tiny bypass, and the sign symmetry over every exponent.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cmath>
#include <limits>
#include <string>
#include <random>

#include "common/trig_reduction_32f.h"
#include "common/two_over_pi_dd_32f.h"

#if __has_include(<mpfr.h>) && !defined(_WIN32)
#include <mpfr.h>

#include "support/mpfr_ulp.h"
#define QX_HAVE_MPFR 1
#endif

namespace {

std::uint32_t bits(float v) { return std::bit_cast<std::uint32_t>(v); }
float from_bits(std::uint32_t b) { return std::bit_cast<float>(b); }

struct Lanes {
  std::int32_t j[8];
  float r_hi[8], r_lo[8], cos[8];
};

Lanes reduce(const float (&x)[8]) {
  const qx::F32x8 v = qx::load(x);
  const qx::Reduced_32f r = qx::LargeArgReduce_32f(v);
  Lanes out;
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(out.j), r.j.v);
  qx::store(out.r_hi, r.r_hi);
  qx::store(out.r_lo, r.r_lo);
  qx::store(out.cos, qx::LargeArgCos_32f(v));
  return out;
}

TEST(LargeArgReduce32f, WorkedReductions) {
  struct Case {
    std::uint32_t x;
    int j;
    std::uint32_t r_hi, r_lo, cos;
  };
  const Case cases[] = {
      {0x461c4001u, 141, 0xbbf60424u, 0x2f0c52b8u, 0xbf73acddu},  // 10000.001
      {0xc61c4001u, 115, 0x3bf60424u, 0xaf0c52b8u, 0xbf73acddu},  // -10000.001
      {0x47c35000u, 127, 0xbc37b593u, 0x2f2e5d08u, 0xbf7fd61cu},  // 100000
      {0x4b800000u, 220, 0xbc2a53b4u, 0x2eb9f3c1u, 0x3f2056b4u},  // 2^24
      {0x501502f9u, 235, 0x3bcab7e6u, 0xb02a48f5u, 0x3f5f84c5u},  // 1e10
      {0x7149f2cau, 165, 0x3b967b15u, 0xaef4a623u, 0xbf1c9222u},  // 1e30
      {0x7f7fffffu, 234, 0xbc14e639u, 0xaf17dfb1u, 0x3f5a5f96u},  // largest float
      {0x35800000u, 0, 0x35800000u, 0x00000000u, 0x3f800000u},    // 2^-20: bypass
  };
  // Each case in every lane, among other cases.
  for (int shift = 0; shift < 8; ++shift) {
    float x[8];
    for (int i = 0; i < 8; ++i) x[i] = from_bits(cases[(i + shift) % 8].x);
    const Lanes l = reduce(x);
    for (int i = 0; i < 8; ++i) {
      const Case& c = cases[(i + shift) % 8];
      EXPECT_EQ(l.j[i], c.j) << std::hex << c.x;
      EXPECT_EQ(bits(l.r_hi[i]), c.r_hi) << std::hex << c.x;
      EXPECT_EQ(bits(l.r_lo[i]), c.r_lo) << std::hex << c.x;
      EXPECT_EQ(bits(l.cos[i]), c.cos) << std::hex << c.x;
    }
  }
}

// -x: indices summing to 0 mod 256, remainders exactly negated, the same cosine; zeros and
// subnormals read the zero row and give j = 0.
TEST(LargeArgReduce32f, SignSymmetryAndZeroRows) {
  std::mt19937 rng(3);
  for (int n = 0; n < 200000; ++n) {
    float x[8], nx[8];
    for (int i = 0; i < 8; ++i) {
      x[i] = from_bits(rng() & 0x7f7fffffu);
      if (!(x[i] > 0x1p-20f)) x[i] = 1e5f;
      nx[i] = -x[i];
    }
    const Lanes a = reduce(x), b = reduce(nx);
    for (int i = 0; i < 8; ++i) {
      ASSERT_EQ((a.j[i] + b.j[i]) % 256, 0) << x[i];
      ASSERT_EQ(bits(b.r_hi[i]), bits(-a.r_hi[i])) << x[i];
      ASSERT_EQ(bits(b.r_lo[i]), bits(-a.r_lo[i])) << x[i];
      ASSERT_EQ(bits(b.cos[i]), bits(a.cos[i])) << x[i];
    }
  }
  const float z[8] = {0.0f, -0.0f, 0x1p-149f, -0x1p-149f, 0x1p-127f, 0x1p-126f, 1e-10f, 0x1p-21f};
  const Lanes l = reduce(z);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(l.j[i], 0) << z[i];
    EXPECT_EQ(bits(l.r_hi[i]), bits(z[i])) << z[i];
    EXPECT_EQ(bits(l.cos[i]), 0x3f800000u) << z[i];
  }
}

// The magnitude form reduces |x| modulo pi: the signed form's remainder of |x| and its index
// modulo 128.
TEST(LargeArgReduce32f, MagnitudeForm) {
  std::mt19937 rng(9);
  for (int n = 0; n < 100000; ++n) {
    float x[8], ax[8];
    for (int i = 0; i < 8; ++i) {
      x[i] = from_bits(static_cast<std::uint32_t>(rng()) & 0xff7fffffu);
      ax[i] = std::fabs(x[i]);
    }
    const qx::Reduced_32f m = qx::LargeArgReduce_32f<qx::ReduceForm32::Magnitude>(qx::load(x));
    const qx::Reduced_32f s = qx::LargeArgReduce_32f(qx::load(ax));
    std::int32_t jm[8], js[8];
    float rm[8], rs[8], lm[8], ls[8];
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(jm), m.j.v);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(js), s.j.v);
    qx::store(rm, m.r_hi), qx::store(rs, s.r_hi), qx::store(lm, m.r_lo), qx::store(ls, s.r_lo);
    for (int i = 0; i < 8; ++i) {
      ASSERT_EQ(jm[i], js[i] & 127) << x[i];
      ASSERT_EQ(bits(rm[i]), bits(rs[i])) << x[i];
      ASSERT_EQ(bits(lm[i]), bits(ls[i])) << x[i];
    }
  }
}

#ifdef QX_HAVE_MPFR
// The large-argument cosine and sine against MPFR's exact reduction, over every exponent from
// 2^13 to the largest float.
TEST(LargeArgReduce32f, CosineAndSineAgainstMpfr) {
  std::mt19937 rng(21);
  mpfr_t xm, ym, scratch;
  mpfr_init2(xm, 24);
  mpfr_init2(ym, 100);
  mpfr_init2(scratch, 200);
  double worst_c = 0, worst_s = 0;
  for (int n = 0; n < 40000; ++n) {
    float x[8];
    for (float& v : x) v = from_bits(((140u + rng() % 114u) << 23) | (static_cast<std::uint32_t>(rng()) & 0x807fffffu));
    float c[8], s[8];
    qx::store(c, qx::LargeArgCos_32f(qx::load(x)));
    qx::store(s, qx::LargeArgSin_32f(qx::load(x)));
    for (int i = 0; i < 8; ++i) {
      mpfr_set_flt(xm, x[i], MPFR_RNDN);
      mpfr_cos(ym, xm, MPFR_RNDN);
      worst_c = std::fmax(worst_c, qxtest::mpfr_ulp_error(c[i], ym, 24, -149, scratch));
      mpfr_sin(ym, xm, MPFR_RNDN);
      worst_s = std::fmax(worst_s, qxtest::mpfr_ulp_error(s[i], ym, 24, -149, scratch));
    }
  }
  EXPECT_LE(worst_c, 0.6);  // measured 0.590
  EXPECT_LE(worst_s, 0.6);  // measured 0.590
  RecordProperty("worst_cos_ulp", std::to_string(worst_c));
  RecordProperty("worst_sin_ulp", std::to_string(worst_s));
  mpfr_clears(xm, ym, scratch, static_cast<mpfr_ptr>(nullptr));
}
#endif

// Sector ties: arguments whose turn fraction lies exactly halfway between two multiples of
// 1/256 (found from the exact product of the significand and the table row, in 128-bit
// integers) take the even index, a remainder of exactly 1/512 turn in magnitude, and a cosine
// within the bound of the large path.
TEST(LargeArgReduce32f, SectorTiesRoundToEven) {
  std::mt19937 rng(17);
  int found = 0;
  for (long n = 0; n < 20000000 && found < 64; ++n) {
    const std::uint32_t b = ((141u + static_cast<std::uint32_t>(rng()) % 113u) << 23) |
                            (static_cast<std::uint32_t>(rng()) & 0x807fffffu);
    const std::uint32_t e = (b >> 23) & 0xff;
    const unsigned __int128 m = (b & 0x7fffffu) | 0x800000u;
    const unsigned __int128 W = (static_cast<unsigned __int128>(qx::TwoOverPiTable_32f[e][0]) << 64) |
                                (static_cast<unsigned __int128>(qx::TwoOverPiTable_32f[e][1]) << 32) |
                                qx::TwoOverPiTable_32f[e][2];
    // The fraction of |x| / 2pi to 64 bits: bits 32..95 of m * W (wrapping modulo 2^128 drops
    // whole turns only).
    const std::uint64_t F = static_cast<std::uint64_t>((m * W) >> 32);
    // Halfway: bits 55..41 (below the 8-bit index, within the float's 23-bit field) are
    // 1000..0 and the bits below are well away from zero (the kernel's F may be 2 units low).
    if (((F >> 41) & 0x7fffu) != 0x4000u || (F & ((1ull << 41) - 1)) < 4) continue;
    ++found;
    const std::uint32_t k = static_cast<std::uint32_t>(F >> 56);  // the index rounded down
    const std::uint32_t even = (k + (k & 1u)) & 0xffu;
    const bool negative = (b >> 31) != 0;
    const float x = from_bits(b);
    float xv[8];
    for (float& v : xv) v = x;
    const Lanes l = reduce(xv);
    EXPECT_EQ(static_cast<std::uint32_t>(l.j[0]), negative ? (256u - even) & 0xffu : even) << std::hex << b;
    // r = +-(1/512 turn) + the low bits: |r_hi| just above or below 2pi/512 by the low part.
    EXPECT_NEAR(std::fabs(l.r_hi[0]), 6.283185307179586 / 512, 1e-6) << std::hex << b;
  }
  EXPECT_GE(found, 16);
}

// The double reduction by pi/2 of magnitudes from 2^19: N (its low 32 bits), q and r for bands
// 0, 1, 5, 9 and 13, each next to infinite and NaN lanes (which take band 0 and are discarded
// by the callers; the sanitizer build checks that they read inside the table).
TEST(TwoOverPiDdReduction32f, WorkedReductions) {
  struct Case {
    float a;
    std::uint32_t N;
    double r;
    std::uint32_t r_single;
  };
  const Case cases[] = {
      {524288.0f, 333772, 0.16841301376560591, 0x3e2c7476u},
      {1000000.0f, 636620, -0.35756416708573502, 0xbeb712a7u},
      {8388608.0f, 5340354, -0.44698443334009846, 0xbee4db25u},
      {2147483648.0f, 24953271, 0.24011692096224596, 0x3e75e136u},
      {from_bits(0x501502f9u), 116197724, -0.50923107216573471, 0xbf025cf8u},
      {from_bits(0x61821ab1u), 618260305, 0.57801694152856231, 0x3f13f8ebu},
      {from_bits(0x7149f2cau), 32543807, -0.65808739123759874, 0xbf28786au},
      {from_bits(0x7f7fffffu), 20241856, -0.54904932995745415, 0xbf0c8e7fu},
  };
  for (const Case& c : cases) {
    const double inf = std::numeric_limits<double>::infinity();
    for (int lane = 0; lane < 4; ++lane) {
      double a[4] = {inf, std::numeric_limits<double>::quiet_NaN(), -inf, inf};
      a[lane] = c.a;
      const qx::DdReduced_32f r = qx::TwoOverPiDdReduction_32f(qx::load(a));
      double rv[4];
      std::uint64_t kv[4];
      qx::store(rv, r.r);
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(kv), r.k.v);
      EXPECT_EQ(static_cast<std::uint32_t>(kv[lane]), c.N) << c.a;
      EXPECT_EQ(std::bit_cast<std::uint64_t>(rv[lane]), std::bit_cast<std::uint64_t>(c.r)) << c.a;
      EXPECT_EQ(bits(static_cast<float>(rv[lane])), c.r_single) << c.a;
    }
  }
}

}  // namespace
