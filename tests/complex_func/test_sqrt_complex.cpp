// Complex square roots: what the exact-case and accuracy tables cannot say.
// - Each kernel's blocks and its remainder (element by element, or the padded last group of
//   the double-precision full kernel) give an element the same bits, on inputs that mix every
//   path: ordinary, exponent gaps, zeros, subnormals, infinities and NaNs.
// - The double-precision full kernel follows the processor's estimates: its worked values are
//   checked within one unit in the last place (a zero exactly), not bit for bit.
// - That kernel keeps the caller's MXCSR rounding (its results change under round toward zero)
//   and hands the caller's state back by its guard's rule.
// - The A50/A26 kernel's element routine computes at 64-bit x87 precision whatever the caller's
//   precision, in the caller's x87 rounding mode, and the vector path ignores both.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "qelfx.h"
#include "support/fpstate.h"

namespace {

template <class C> struct PartOf;
template <> struct PartOf<Complex32fc> { using T = float; using U = std::uint32_t; };
template <> struct PartOf<Complex64fc> { using T = double; using U = std::uint64_t; };

template <class C> using Fn = Status (*)(const C*, C*, int);

// Parts that reach every path: ordinary magnitudes, pairs far apart in exponent, zeros of both
// signs, subnormals, the extremes, infinities and NaNs (quiet and signalling, both signs).
template <class C> std::vector<C> mixed_inputs(int n, unsigned seed) {
  using T = typename PartOf<C>::T;
  using U = typename PartOf<C>::U;
  using L = std::numeric_limits<T>;
  std::mt19937_64 rng(seed);
  const T fixed[] = {T(0), -T(0), L::denorm_min(), -L::min(), L::min() / 3, L::max(), -L::max(),
                     L::infinity(), -L::infinity(), L::quiet_NaN(), -L::quiet_NaN(),
                     L::signaling_NaN(), T(1), T(-4), T(7.996)};
  auto part = [&](T other) -> T {
    switch (rng() % 6) {
      case 0: return fixed[rng() % (sizeof fixed / sizeof fixed[0])];
      case 1: return std::ldexp(other == 0 ? T(1) : other, -static_cast<int>(rng() % 90));
      case 2: {  // any pattern
        U b = static_cast<U>(rng());
        T v;
        std::memcpy(&v, &b, sizeof v);
        return v;
      }
      default: return std::ldexp(T(rng() % 100000) / T(25000) - T(2), static_cast<int>(rng() % 40) - 20);
    }
  };
  std::vector<C> z(n);
  for (C& c : z) {
    c.re = part(T(1));
    c.im = part(c.re);
    if (rng() & 1) std::swap(c.re, c.im);
  }
  return z;
}

template <class C> bool same_bits(const C& a, const C& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Every length up to two blocks of 16 and one: each element as in a call of length one.
template <class C> void expect_paths_agree(const char* name, Fn<C> fn) {
  const std::vector<C> z = mixed_inputs<C>(33 * 40, 12345);
  for (int rep = 0; rep < 40; ++rep) {
    for (int len = 1; len <= 33; ++len) {
      const C* in = z.data() + rep * 33;
      std::vector<C> y(len);
      ASSERT_EQ(fn(in, y.data(), len), StatusOk) << name;
      for (int i = 0; i < len; ++i) {
        C alone;
        ASSERT_EQ(fn(in + i, &alone, 1), StatusOk);
        EXPECT_TRUE(same_bits(y[i], alone))
            << name << " len " << len << " element " << i << ": (" << in[i].re << ", " << in[i].im
            << ") gives (" << y[i].re << ", " << y[i].im << ") in the call, (" << alone.re << ", "
            << alone.im << ") alone";
      }
    }
  }
}

TEST(ComplexSqrt, BlocksAndRemainderGiveTheSameBits) {
  expect_paths_agree<Complex32fc>("qelsSqrt_32fc_A21", qelsSqrt_32fc_A21);
  expect_paths_agree<Complex32fc>("qelsSqrt_32fc_A24", qelsSqrt_32fc_A24);
  expect_paths_agree<Complex64fc>("qelsSqrt_64fc_A50", qelsSqrt_64fc_A50);
  expect_paths_agree<Complex64fc>("qelsSqrt_64fc_A53", qelsSqrt_64fc_A53);
}

// Units in the last place between two doubles of one sign (0 for equal values).
std::int64_t ulps_apart(double a, double b) {
  if (std::signbit(a) != std::signbit(b)) return a == b ? 0 : std::numeric_limits<std::int64_t>::max();
  return std::llabs(std::bit_cast<std::int64_t>(a) - std::bit_cast<std::int64_t>(b));
}

TEST(ComplexSqrtFull64fc, WorkedValuesWithinAnUlp) {
  const double z = 0.0;
  struct Case {
    double x, y, re, im;
  } const cases[] = {
      {4, 0, 2, 0}, {-4, 0, 0, 2}, {-4, -z, 0, -2}, {0, 2, 1, 1}, {-z, 2, 1, 1}, {3, 4, 2, 1},
      {1, 1, 1.09868411346781, 0.45508986056222733},
      {2, -3, 1.6741492280355401, -0.8959774761298381},
      {1e300, 1e300, 1.09868411346781e150, 4.550898605622274e149},
      {1e308, 1e308, 1.09868411346781e154, 4.5508986056222734e153},
      {5e-324, 0, 2.2227587494850775e-162, 0},
      {0, 5e-324, 1.5717277847026288e-162, 1.5717277847026288e-162},
      {-5e-324, -z, 0, -2.2227587494850775e-162},
      // u in the subnormal range (rounded once) and below half the smallest subnormal
      {1e300, 1e-160, 1e150, 5e-311}, {-1e300, 1e-160, 5e-311, 1e150},
      {1e300, 1e-300, 1e150, 0}, {-1e308, 1e-308, 0, 1e154},
      // u about half the smallest subnormal: 0.75 2^-1075 gives +0, just above 2^-1075 2^-1074
      {0x1p600, 0x1.8p-775, 0x1p300, 0}, {0x1p600, 0x1.0000000001p-774, 0x1p300, 0x1p-1074},
      {-0x1p600, -0x1.8p-775, 0, -0x1p300},
      // exponent gaps about the limit 70
      {1, 0x1p-60, 1, 0x1p-61}, {1, 0x1p-70, 1, 0x1p-71}, {1, 0x1p-72, 1, 0x1p-73},
      {0x1p-60, 1, 0.7071067811865476, 0.7071067811865476}, {-1, -0x1p-80, 0x1p-81, -1},
      // the root of 3.998 (mantissa near 2, odd exponent) in the modulus and in t
      {0, 7.996, 1.9994999374843703, 1.9994999374843703},
  };
  for (const Case& c : cases) {
    const Complex64fc in{c.x, c.y};
    Complex64fc out;
    ASSERT_EQ(qelsSqrt_64fc_A53(&in, &out, 1), StatusOk);
    EXPECT_LE(ulps_apart(out.re, c.re), 1) << "(" << c.x << ", " << c.y << ") re " << out.re;
    EXPECT_LE(ulps_apart(out.im, c.im), 1) << "(" << c.x << ", " << c.y << ") im " << out.im;
    // A zero part exactly: +0 for the real part, the sign of y for the imaginary part.
    if (c.re == 0) {
      EXPECT_EQ(std::bit_cast<std::uint64_t>(out.re), 0u) << c.x << ", " << c.y;
    }
    if (c.im == 0) {
      EXPECT_EQ(out.im, 0.0) << c.x << ", " << c.y;
      EXPECT_EQ(std::signbit(out.im), std::signbit(c.y)) << c.x << ", " << c.y;
    }
  }
}

// The guard keeps the caller's rounding: under round toward zero some results change, each
// by at most a few units in the last place and never upward in magnitude by more than that.
TEST(ComplexSqrtFull64fc, FollowsTheCallersRoundingMode) {
  qxtest::FpStateRestorer restore;
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<double> u(-8.0, 8.0);
  std::vector<Complex64fc> z(1000), nearest(1000), toward(1000);
  for (Complex64fc& c : z) c = {u(rng), u(rng)};
  qxtest::set_mxcsr(qxtest::kMxcsrDefault);
  ASSERT_EQ(qelsSqrt_64fc_A53(z.data(), nearest.data(), 1000), StatusOk);
  qxtest::set_mxcsr(qxtest::kMxcsrTowardZero);
  ASSERT_EQ(qelsSqrt_64fc_A53(z.data(), toward.data(), 1000), StatusOk);
  qxtest::set_mxcsr(qxtest::kMxcsrDefault);
  int changed = 0;
  for (int i = 0; i < 1000; ++i) {
    changed += !same_bits(nearest[i], toward[i]);
    EXPECT_LE(ulps_apart(nearest[i].re, toward[i].re), 4) << i;
    EXPECT_LE(ulps_apart(nearest[i].im, toward[i].im), 4) << i;
  }
  EXPECT_GT(changed, 100);
}

// The caller's MXCSR comes back exactly when the guard changed it (an exception mask was
// clear), else with the invalid to underflow flags cleared (the computation may add the
// inexact flag, which is never cleared); the x87 control word exactly.
TEST(ComplexSqrtFull64fc, CallerStateComesBack) {
  qxtest::FpStateRestorer restore;
  struct Case {
    std::uint32_t in, out;
    std::uint16_t cw;
  } const cases[] = {{0x1f81, 0x1f80, 0x037f}, {0x1f3f, 0x1f3f, 0x037f},
                     {0x7fa1, 0x7fa0, 0x027f}, {0x1f80, 0x1f80, 0x0e7f}};
  const Complex64fc in[2] = {{1, 1}, {0, 0}};
  Complex64fc out[2];
  for (const Case& c : cases) {
    qxtest::set_x87_cw(c.cw);
    qxtest::set_mxcsr(c.in);
    const Status s = qelsSqrt_64fc_A53(in, out, 2);
    const std::uint32_t m = qxtest::get_mxcsr();
    const std::uint16_t cw = qxtest::get_x87_cw();
    qxtest::set_mxcsr(qxtest::kMxcsrDefault);
    qxtest::set_x87_cw(0x037f);
    EXPECT_EQ(s, StatusOk);
    if ((c.in & 0x1f80) != 0x1f80) {
      EXPECT_EQ(m, c.out) << std::hex << c.in;  // reloaded exactly
    } else {
      EXPECT_EQ(m & ~0x20u, c.out & ~0x20u) << std::hex << c.in;
    }
    EXPECT_EQ(cw, c.cw) << std::hex << c.cw;
  }
}

TEST(ComplexSqrtNearFull64fc, ElementRoutineOwnPrecisionCallersRounding) {
  qxtest::FpStateRestorer restore;
  // A block of 4 and a remainder of 2; (2, 0), (-2, -0), (0, 3) and the subnormals take the
  // element routine, (1, 1) and (3, -7) the vector path.
  const Complex64fc in[6] = {{2, 0}, {1, 1}, {0, 3}, {5e-324, 0}, {-2, -0.0}, {3, -7}};
  auto run = [&](std::uint16_t cw, std::uint32_t m, Complex64fc* out) {
    qxtest::set_x87_cw(cw);
    qxtest::set_mxcsr(m);
    const Status s = qelsSqrt_64fc_A50(in, out, 6);
    const std::uint16_t back = qxtest::get_x87_cw();
    qxtest::set_mxcsr(qxtest::kMxcsrDefault);
    qxtest::set_x87_cw(0x037f);
    EXPECT_EQ(s, StatusOk);
    EXPECT_EQ(back, cw) << std::hex << cw;
  };
  Complex64fc ref[6], got[6];
  run(0x037f, qxtest::kMxcsrDefault, ref);
  EXPECT_EQ(std::bit_cast<std::uint64_t>(ref[0].re), 0x3ff6a09e667f3bcdull);  // sqrt 2, nearest
  // 53-bit caller precision (the Windows default): the same bits.
  run(0x027f, qxtest::kMxcsrDefault, got);
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(same_bits(got[i], ref[i])) << i;
  // The caller's MXCSR modes change nothing: the vector path runs in the computing mode.
  for (std::uint32_t m : {qxtest::kMxcsrTowardZero, qxtest::kMxcsrFtzDaz, qxtest::kMxcsrUp}) {
    run(0x037f, m, got);
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(same_bits(got[i], ref[i])) << std::hex << m << " " << i;
  }
  // x87 rounding toward zero: the element routine's roots round down, the vector path is as it was.
  run(0x0f7f, qxtest::kMxcsrDefault, got);
  EXPECT_EQ(std::bit_cast<std::uint64_t>(got[0].re), 0x3ff6a09e667f3bccull);
  EXPECT_EQ(std::bit_cast<std::uint64_t>(got[4].im), 0xbff6a09e667f3bccull);
  EXPECT_EQ(std::bit_cast<std::uint64_t>(got[4].re), 0u);
  EXPECT_TRUE(same_bits(got[1], ref[1]));
  EXPECT_TRUE(same_bits(got[5], ref[5]));
  // In the computing mode the exit clears every MXCSR flag but inexact, the caller's included.
  qxtest::set_mxcsr(qxtest::kMxcsrDefault | 0x3f);
  ASSERT_EQ(qelsSqrt_64fc_A50(in, got, 6), StatusOk);
  const std::uint32_t m = qxtest::get_mxcsr();
  qxtest::set_mxcsr(qxtest::kMxcsrDefault);
  EXPECT_EQ(m, qxtest::kMxcsrDefault | 0x20u);
}

}  // namespace
