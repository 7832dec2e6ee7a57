// Properties over sweeps of every exponent that no single exact case shows: cos(-x) = cos x and
// sin(-x) = -sin x bit for bit at every level; fast lanes unchanged beside huge ones; CIS 32fc gives the bits of SinCos 32f of its
// level; A21 and A11 of SinCos 32f agree; and the arguments where the pair step of CIS 64fc A53
// rounds the cosine one ulp away from Cos 64f A53.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "frame/dispatch.h"

namespace {

template <class T>
auto bits(T v) {
  if constexpr (sizeof(T) == 4) return std::bit_cast<std::uint32_t>(v);
  else return std::bit_cast<std::uint64_t>(v);
}

constexpr int kLen = 4099;  // blocks and a tail

std::vector<float> sweep32(unsigned seed) {
  std::mt19937 rng(seed);
  std::vector<float> x(kLen);
  for (float& v : x) {
    std::uint32_t b;
    do b = static_cast<std::uint32_t>(rng()) & 0x7fffffffu;
    while (b >= 0x7f800000u);  // every finite value
    v = std::bit_cast<float>(b);
  }
  return x;
}
std::vector<double> sweep64(unsigned seed) {
  std::mt19937_64 rng(seed);
  std::vector<double> x(kLen);
  for (double& v : x) {
    v = std::bit_cast<double>(rng() & 0x7fefffffffffffffull);
    if (rng() & 1) v = std::bit_cast<double>((rng() % (1075 - 900) + 900) << 52 | (rng() & 0xfffffffffffffull));
  }
  return x;
}
template <class T>
std::vector<T> negated(const std::vector<T>& x) {
  std::vector<T> n(x.size());
  for (std::size_t i = 0; i < x.size(); ++i) n[i] = -x[i];
  return n;
}

TEST(TrigProperties, EvenCosineOddSine) {
  const auto x32 = sweep32(1), n32 = negated(x32);
  const auto x64 = sweep64(2), n64 = negated(x64);
  using U32 = Status (*)(const float*, float*, int);
  using U64 = Status (*)(const double*, double*, int);
  for (U32 k : {U32(qx::Cos_32f_A21), U32(qx::Cos_32f_A24), U32(qx::Cos_32f_A11)}) {
    std::vector<float> a(kLen), b(kLen);
    k(x32.data(), a.data(), kLen);
    k(n32.data(), b.data(), kLen);
    for (int i = 0; i < kLen; ++i) ASSERT_EQ(bits(a[i]), bits(b[i])) << x32[i];
  }
  for (U64 k : {U64(qx::Cos_64f_A50), U64(qx::Cos_64f_A53), U64(qx::Cos_64f_A26)}) {
    std::vector<double> a(kLen), b(kLen);
    k(x64.data(), a.data(), kLen);
    k(n64.data(), b.data(), kLen);
    for (int i = 0; i < kLen; ++i) ASSERT_EQ(bits(a[i]), bits(b[i])) << x64[i];
  }
  for (U32 k : {U32(qx::Sin_32f_A21), U32(qx::Sin_32f_A24), U32(qx::Sin_32f_A11)}) {
    std::vector<float> a(kLen), b(kLen);
    k(x32.data(), a.data(), kLen);
    k(n32.data(), b.data(), kLen);
    for (int i = 0; i < kLen; ++i) ASSERT_EQ(bits(-a[i]), bits(b[i])) << x32[i];
  }
  for (U64 k : {U64(qx::Sin_64f_A50), U64(qx::Sin_64f_A53), U64(qx::Sin_64f_A26)}) {
    std::vector<double> a(kLen), b(kLen);
    k(x64.data(), a.data(), kLen);
    k(n64.data(), b.data(), kLen);
    for (int i = 0; i < kLen; ++i) ASSERT_EQ(bits(-a[i]), bits(b[i])) << x64[i];
  }
  using D32 = Status (*)(const float*, float*, float*, int);
  for (D32 k : {D32(qx::SinCos_32f_A21), D32(qx::SinCos_32f_A24), D32(qx::SinCos_32f_A11)}) {
    std::vector<float> s(kLen), c(kLen), ns(kLen), nc(kLen);
    k(x32.data(), s.data(), c.data(), kLen);
    k(n32.data(), ns.data(), nc.data(), kLen);
    for (int i = 0; i < kLen; ++i) {
      ASSERT_EQ(bits(-s[i]), bits(ns[i])) << x32[i];
      ASSERT_EQ(bits(c[i]), bits(nc[i])) << x32[i];
    }
  }
  using D64 = Status (*)(const double*, double*, double*, int);
  for (D64 k : {D64(qx::SinCos_64f_A50), D64(qx::SinCos_64f_A53), D64(qx::SinCos_64f_A26)}) {
    std::vector<double> s(kLen), c(kLen), ns(kLen), nc(kLen);
    k(x64.data(), s.data(), c.data(), kLen);
    k(n64.data(), ns.data(), nc.data(), kLen);
    for (int i = 0; i < kLen; ++i) {
      ASSERT_EQ(bits(-s[i]), bits(ns[i])) << x64[i];
      ASSERT_EQ(bits(c[i]), bits(nc[i])) << x64[i];
    }
  }
  using C32 = Status (*)(const float*, Complex32fc*, int);
  for (C32 k : {C32(qx::CIS_32fc_A21), C32(qx::CIS_32fc_A24), C32(qx::CIS_32fc_A11)}) {
    std::vector<Complex32fc> z(kLen), nz(kLen);
    k(x32.data(), z.data(), kLen);
    k(n32.data(), nz.data(), kLen);
    for (int i = 0; i < kLen; ++i) {
      ASSERT_EQ(bits(z[i].re), bits(nz[i].re)) << x32[i];
      ASSERT_EQ(bits(-z[i].im), bits(nz[i].im)) << x32[i];
    }
  }
  using C64 = Status (*)(const double*, Complex64fc*, int);
  for (C64 k : {C64(qx::CIS_64fc_A50), C64(qx::CIS_64fc_A53), C64(qx::CIS_64fc_A26)}) {
    std::vector<Complex64fc> z(kLen), nz(kLen);
    k(x64.data(), z.data(), kLen);
    k(n64.data(), nz.data(), kLen);
    for (int i = 0; i < kLen; ++i) {
      ASSERT_EQ(bits(z[i].re), bits(nz[i].re)) << x64[i];
      ASSERT_EQ(bits(-z[i].im), bits(nz[i].im)) << x64[i];
    }
  }
}

// A lane of the fast range keeps its fast-path bits when its block also holds huge arguments,
// infinities or NaNs (those send the whole vector through the large-argument path).
TEST(TrigProperties, FastLanesBesideHugeOnes32f) {
  std::mt19937 rng(7);
  std::vector<float> plain(kLen), mixed(kLen);
  for (int i = 0; i < kLen; ++i) {
    plain[i] = std::uniform_real_distribution<float>(-10000.0f, 10000.0f)(rng);
    mixed[i] = plain[i];
  }
  const float others[] = {10000.0009765625f, -1e30f, 3.4028234663852886e38f, INFINITY, NAN};
  for (int i = 3; i < kLen; i += 7) mixed[i] = others[(i / 7) % 5];
  using U32 = Status (*)(const float*, float*, int);
  for (U32 k : {U32(qx::Sin_32f_A21), U32(qx::Sin_32f_A24), U32(qx::Sin_32f_A11), U32(qx::Cos_32f_A21),
                U32(qx::Cos_32f_A24), U32(qx::Cos_32f_A11)}) {
    std::vector<float> a(kLen), b(kLen);
    k(plain.data(), a.data(), kLen);
    k(mixed.data(), b.data(), kLen);
    for (int i = 0; i < kLen; ++i) {
      if (i >= 3 && (i - 3) % 7 == 0) continue;
      ASSERT_EQ(bits(a[i]), bits(b[i])) << plain[i];
    }
  }
}

TEST(TrigProperties, CisIsSinCosOfItsLevel) {
  auto x = sweep32(3);
  x[7] = __builtin_inff();
  x[4096] = -__builtin_inff();
  x[11] = std::bit_cast<float>(0x7f800001u);
  using D32 = Status (*)(const float*, float*, float*, int);
  using C32 = Status (*)(const float*, Complex32fc*, int);
  const struct {
    D32 sincos;
    C32 cis;
  } pairs[] = {{qx::SinCos_32f_A21, qx::CIS_32fc_A21},
               {qx::SinCos_32f_A11, qx::CIS_32fc_A11},
               {qx::SinCos_32f_A24, qx::CIS_32fc_A24},
               {qx::SinCos_32f_A11, qx::CIS_32fc_A21}};  // A21 and A11 are one method
  for (const auto& p : pairs) {
    std::vector<float> s(kLen), c(kLen);
    std::vector<Complex32fc> z(kLen);
    EXPECT_EQ(p.sincos(x.data(), s.data(), c.data(), kLen), StatusDomain);
    EXPECT_EQ(p.cis(x.data(), z.data(), kLen), StatusOk);
    for (int i = 0; i < kLen; ++i) {
      ASSERT_EQ(bits(z[i].re), bits(c[i])) << x[i];
      ASSERT_EQ(bits(z[i].im), bits(s[i])) << x[i];
    }
  }
}

// The pair step adds its terms in another order than the table step of the cosine kernel: at
// these arguments (on both reductions) the real part of CIS A53 lies one ulp from Cos A53.
TEST(TrigProperties, PairStepOrderShowsInTheLastBit) {
  const struct {
    std::uint64_t x, cis_re, cos;
  } cases[] = {
      {0x409e64959a548fdbull, 0xbfec1432ae9178cbull, 0xbfec1432ae9178ccull},  // 1945.14609653595
      {0x4054d60e9677f04full, 0xbfb7a13347d36301ull, 0xbfb7a13347d36300ull},  // 83.34464036667599
      {0x42861c4cfd69db40ull, 0xbfd81c69a1472824ull, 0xbfd81c69a1472823ull},  // 3038850821435.4062
  };
  for (const auto& c : cases) {
    // in a block and in the tail
    std::vector<double> x(9, std::bit_cast<double>(c.x));
    std::vector<Complex64fc> z(9);
    std::vector<double> y(9);
    qx::CIS_64fc_A53(x.data(), z.data(), 9);
    qx::Cos_64f_A53(x.data(), y.data(), 9);
    for (int i : {0, 8}) {
      EXPECT_EQ(bits(z[i].re), c.cis_re) << std::hex << c.x;
      EXPECT_EQ(bits(y[i]), c.cos) << std::hex << c.x;
    }
  }
}

// Angles x = (k + f) pi/2 with f in [0.05, 0.95] lie inside quadrant k mod 4, so the signs of
// sin x and cos x are known without evaluating them: a wrong table row or a quadrant shift on
// either path (the table step on SinCosTable_64f, the pi-reduced polynomials, the large
// reductions) shows as a wrong sign. k runs over small values and past each fast-path bound.
TEST(TrigProperties, SineAndCosineSignsInEveryQuadrant64f) {
  std::vector<double> x;
  std::vector<int> quadrant;
  const double half_pi = 1.5707963267948966;
  for (long long base : {0ll, 1ll << 16, 1ll << 22, 1ll << 24, 1ll << 30, 1ll << 40}) {
    for (long long k = base - 40; k < base + 40; ++k) {
      for (double f : {0.05, 0.3, 0.5, 0.7, 0.95}) {
        x.push_back((static_cast<double>(k) + f) * half_pi);
        quadrant.push_back(static_cast<int>(((k % 4) + 4) % 4));
      }
    }
  }
  const int n = static_cast<int>(x.size());
  const auto sin_positive = [](int q) { return q == 0 || q == 1; };
  const auto cos_positive = [](int q) { return q == 0 || q == 3; };
  using U64 = Status (*)(const double*, double*, int);
  for (U64 k : {U64(qx::Sin_64f_A53), U64(qx::Sin_64f_A50), U64(qx::Sin_64f_A26)}) {
    std::vector<double> s(n);
    k(x.data(), s.data(), n);
    for (int i = 0; i < n; ++i) ASSERT_EQ(s[i] > 0, sin_positive(quadrant[i])) << x[i];
  }
  using D64 = Status (*)(const double*, double*, double*, int);
  for (D64 k : {D64(qx::SinCos_64f_A53), D64(qx::SinCos_64f_A50), D64(qx::SinCos_64f_A26)}) {
    std::vector<double> s(n), c(n);
    k(x.data(), s.data(), c.data(), n);
    for (int i = 0; i < n; ++i) {
      ASSERT_EQ(s[i] > 0, sin_positive(quadrant[i])) << x[i];
      ASSERT_EQ(c[i] > 0, cos_positive(quadrant[i])) << x[i];
    }
  }
}

}  // namespace
