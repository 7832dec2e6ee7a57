// Properties of the tangent kernels over sweeps of every exponent that no single exact case
// shows: tan(-x) = -tan(x) bit for bit at every level and on every path, and an element's value
// does not depend on its neighbours (a block that holds an argument beyond the fast bound, an
// infinity or a NaN recomputes its other lanes by the same path as a block without one).
#include <gtest/gtest.h>

#include <bit>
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

// Finite values of every exponent, a third of them below the fast bounds.
std::vector<float> sweep32(unsigned seed) {
  std::mt19937 rng(seed);
  std::vector<float> x(kLen);
  for (float& v : x) {
    std::uint32_t b;
    do b = static_cast<std::uint32_t>(rng()) & 0x7fffffffu;
    while (b >= 0x7f800000u);
    if (rng() % 3 == 0) b = 0x3a000000u + static_cast<std::uint32_t>(rng() % (0x46010000u - 0x3a000000u));
    v = std::bit_cast<float>(b);
  }
  return x;
}
std::vector<double> sweep64(unsigned seed) {
  std::mt19937_64 rng(seed);
  std::vector<double> x(kLen);
  for (double& v : x) {
    v = std::bit_cast<double>(rng() & 0x7fefffffffffffffull);
    if (rng() % 3 == 0)  // 2^-20 .. 2^18
      v = std::bit_cast<double>((rng() % (1041 - 1003) + 1003) << 52 | (rng() & 0xfffffffffffffull));
  }
  return x;
}
template <class T>
std::vector<T> negated(const std::vector<T>& x) {
  std::vector<T> n(x.size());
  for (std::size_t i = 0; i < x.size(); ++i) n[i] = -x[i];
  return n;
}

using U32 = Status (*)(const float*, float*, int);
using U64 = Status (*)(const double*, double*, int);
const U32 kTan32[] = {qx::Tan_32f_A21, qx::Tan_32f_A24, qx::Tan_32f_A11};
const U64 kTan64[] = {qx::Tan_64f_A53, qx::Tan_64f_A50, qx::Tan_64f_A26};

TEST(TanProperties, OddInEveryPathBitForBit) {
  const auto x32 = sweep32(11), n32 = negated(x32);
  const auto x64 = sweep64(12), n64 = negated(x64);
  for (int k = 0; k < 3; ++k) {
    std::vector<float> a(kLen), b(kLen);
    kTan32[k](x32.data(), a.data(), kLen);
    kTan32[k](n32.data(), b.data(), kLen);
    for (int i = 0; i < kLen; ++i) ASSERT_EQ(bits(a[i]), bits(-b[i])) << "32f level " << k << " x " << x32[i];
    std::vector<double> c(kLen), d(kLen);
    kTan64[k](x64.data(), c.data(), kLen);
    kTan64[k](n64.data(), d.data(), kLen);
    for (int i = 0; i < kLen; ++i) ASSERT_EQ(bits(c[i]), bits(-d[i])) << "64f level " << k << " x " << x64[i];
  }
}

// Each ordinary argument alone (a call of one element, the tail) and in a block whose other
// lanes hold a huge argument, an infinity and a NaN: the same bits.
TEST(TanProperties, ValueIndependentOfNeighbours) {
  const float ord32[] = {0.75f, -1.0f, 1.57079637f, 252.898209f, 8256.0f, 1e-30f, 3.0e-39f, -4.71238899f};
  const float odd32[] = {8256.001f, 3.40282347e38f, std::bit_cast<float>(0x7f800000u), std::bit_cast<float>(0x7fc00000u)};
  const double ord64[] = {0.75, -1.0, 1.5707963267948966, 65536.0, 128000.0, 1e-300, 4.9e-324, -4.71238898038469};
  const double odd64[] = {65536.1, 1e300, std::bit_cast<double>(0x7ff0000000000000ull), std::bit_cast<double>(0x7ff8000000000000ull)};
  for (int k = 0; k < 3; ++k) {
    for (float v : ord32) {
      float alone;
      kTan32[k](&v, &alone, 1);
      for (float o : odd32) {
        std::vector<float> x(32, o), y(32);
        for (int lane : {0, 5, 13, 31}) x[lane] = v;
        kTan32[k](x.data(), y.data(), 32);
        for (int lane : {0, 5, 13, 31}) ASSERT_EQ(bits(y[lane]), bits(alone)) << k << " " << v << " next to " << o;
      }
    }
    for (double v : ord64) {
      double alone;
      kTan64[k](&v, &alone, 1);
      for (double o : odd64) {
        std::vector<double> x(16, o), y(16);
        for (int lane : {0, 3, 6, 15}) x[lane] = v;
        kTan64[k](x.data(), y.data(), 16);
        for (int lane : {0, 3, 6, 15}) ASSERT_EQ(bits(y[lane]), bits(alone)) << k << " " << v << " next to " << o;
      }
    }
  }
}

}  // namespace
