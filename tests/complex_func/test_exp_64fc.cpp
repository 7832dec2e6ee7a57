// Exp on Complex64fc at A50 and A26: what the table-driven suites do not show. The remainder
// gets the bits of the block path; reports come once per overflowing element in index order;
// the special routine follows the caller's x87 rounding control (and only it: the vector path
// follows no caller setting), raises the x87 precision to 64 bits for itself and hands the
// caller's control word back.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <vector>

#include "complex_func/exp_element_64fc.h"
#include "qelfx.h"
#include "support/fpstate.h"
#include "support/recording_hook.h"

namespace {

using Kernel = Status (*)(const Complex64fc*, Complex64fc*, int);
struct Level {
  const char* name;
  Kernel fn;
};
const Level kLevels[] = {{"A50", qelsExp_64fc_A50}, {"A26", qelsExp_64fc_A26}};

// x87 control words: all exceptions masked, precision 64 (0x300) or 53 (0x200) bits, rounding
// to nearest (0x000), down (0x400), up (0x800) or toward zero (0xc00).
constexpr std::uint16_t kNearest64 = 0x037f, kNearest53 = 0x027f, kDown64 = 0x077f, kUp64 = 0x0b7f,
                        kTowardZero64 = 0x0f7f, kTowardZero53 = 0x0e7f;

std::uint64_t bits(double v) { return std::bit_cast<std::uint64_t>(v); }

const Complex64fc kOdd[] = {{710.0, 0.5},     {-800.0, 1.0},    {0.0, 1e6},         {1.0, 1e300},
                            {INFINITY, 2.0},  {-INFINITY, 3.0}, {NAN, 1.0},         {1.0, INFINITY},
                            {0.0, -0.0},      {709.0, 0.5},     {-740.0, 1.0},      {3000.0, -1.0},
                            {1e-310, 3.0},    {2.0, -NAN},      {708.3955078125, 1.0}, {-708.39599609375, 1.0},
                            {5.0, 65536.00349206588}, {5.0, 65536.0034920659}};

// Regular elements with, every few positions, one of the odd ones.
std::vector<Complex64fc> mixed(int n) {
  std::vector<Complex64fc> v(n);
  std::uint64_t s = 88172645463325252ull;
  for (int i = 0; i < n; ++i) {
    s ^= s << 13, s ^= s >> 7, s ^= s << 17;
    if (i % 3 == 1) {
      v[i] = kOdd[(s >> 20) % (sizeof kOdd / sizeof kOdd[0])];
    } else {
      const double u = static_cast<double>(s >> 11) * 0x1p-53, w = static_cast<double>((s * 0x9e3779b97f4a7c15ull) >> 11) * 0x1p-53;
      v[i] = {1400.0 * u - 700.0, 2e4 * w - 1e4};
    }
  }
  return v;
}

bool same_bits(const std::vector<Complex64fc>& a, const std::vector<Complex64fc>& b) {
  for (std::size_t i = 0; i < a.size(); ++i)
    if (bits(a[i].re) != bits(b[i].re) || bits(a[i].im) != bits(b[i].im)) return false;
  return true;
}

TEST(Exp64fc, EveryElementGetsItsOwnBitsAtAnyLength) {
  for (const Level& l : kLevels) {
    for (int len = 1; len <= 17; ++len) {
      const std::vector<Complex64fc> x = mixed(len);
      std::vector<Complex64fc> y(len);
      l.fn(x.data(), y.data(), len);
      for (int i = 0; i < len; ++i) {
        Complex64fc one;
        l.fn(&x[i], &one, 1);
        ASSERT_EQ(bits(y[i].re), bits(one.re)) << l.name << " len " << len << " index " << i;
        ASSERT_EQ(bits(y[i].im), bits(one.im)) << l.name << " len " << len << " index " << i;
      }
    }
  }
}

TEST(Exp64fc, OverflowsReportedOnceEachInIndexOrder) {
  for (const Level& l : kLevels) {
    std::vector<Complex64fc> x(9, Complex64fc{0.5, 0.5});
    x[1] = {710.0, 0.5};    // (+inf, about 1.071e308)
    x[3] = {710.0, 0.0};    // a zero part: not reported
    x[4] = {-800.0, 1.0};   // zeros: not reported
    x[6] = {3000.0, -1.0};  // |x| >= 2048
    x[8] = {1000.0, 1.0};   // the remainder
    std::vector<Complex64fc> y(9);
    qxtest::clear_hook_calls();
    EXPECT_EQ(l.fn(x.data(), y.data(), 9), StatusOverflow) << l.name;
    const auto& calls = qxtest::hook_calls();
    ASSERT_EQ(calls.size(), 3u) << l.name;
    EXPECT_EQ(calls[0].index, 1);
    EXPECT_EQ(calls[1].index, 6);
    EXPECT_EQ(calls[2].index, 8);
    EXPECT_EQ(bits(y[1].re), 0x7ff0000000000000ull);
    EXPECT_NEAR(y[1].im, 1.0710341440060488e308, 1e293);
    EXPECT_EQ(bits(y[6].im), 0xfff0000000000000ull);
    EXPECT_EQ(bits(y[8].re), 0x7ff0000000000000ull);
    EXPECT_EQ(bits(y[8].im), 0x7ff0000000000000ull);
  }
}

struct Case {
  Complex64fc z;
  std::uint16_t cw;
  Complex64fc want;
  Status status;
};

TEST(Exp64fc, SpecialRoutineRoundsInTheCallersX87Mode) {
  qxtest::FpStateRestorer restore;
  const double tiny = std::bit_cast<double>(1ull);  // the smallest subnormal
  const Case cases[] = {
      // e^20000: (2^10000)^2 in extended, then to double, each rounded in the caller's mode.
      {{20000.0, 0.0}, kNearest64, {INFINITY, 0.0}, StatusOk},
      {{20000.0, 0.0}, kTowardZero64, {DBL_MAX, 0.0}, StatusOk},
      {{20000.0, 0.0}, kTowardZero53, {DBL_MAX, 0.0}, StatusOk},
      {{20000.0, 0.0}, kDown64, {DBL_MAX, 0.0}, StatusOk},
      {{20000.0, -0.0}, kUp64, {INFINITY, -0.0}, StatusOk},
      {{-20000.0, 0.0}, kUp64, {tiny, 0.0}, StatusOk},
      {{-20000.0, 0.0}, kNearest64, {0.0, 0.0}, StatusOk},
      // |x| >= 2048: (2^16383)^2 is the largest extended value toward zero, so no overflow.
      {{3000.0, -1.0}, kNearest64, {INFINITY, -INFINITY}, StatusOverflow},
      {{3000.0, -1.0}, kTowardZero64, {DBL_MAX, -DBL_MAX}, StatusOk},
      {{3000.0, -1.0}, kTowardZero53, {DBL_MAX, -DBL_MAX}, StatusOk},
      {{-3000.0, 2.0}, kNearest64, {-0.0, 0.0}, StatusOk},
      {{-3000.0, 2.0}, kUp64, {-0.0, tiny}, StatusOk},
  };
  for (const Level& l : kLevels) {
    for (const Case& c : cases) {
      Complex64fc y;
      qxtest::clear_x87_exceptions();
      qxtest::set_x87_cw(c.cw);
      const Status st = l.fn(&c.z, &y, 1);
      const std::uint16_t after = qxtest::get_x87_cw();
      qxtest::set_x87_cw(kNearest64);
      EXPECT_EQ(after, c.cw) << l.name;
      EXPECT_EQ(st, c.status) << l.name << " (" << c.z.re << ", " << c.z.im << ") cw " << std::hex << c.cw;
      EXPECT_EQ(bits(y.re), bits(c.want.re)) << l.name << " (" << c.z.re << ", " << c.z.im << ") cw " << std::hex << c.cw;
      EXPECT_EQ(bits(y.im), bits(c.want.im)) << l.name << " (" << c.z.re << ", " << c.z.im << ") cw " << std::hex << c.cw;
    }
  }
}

// A caller at 53-bit x87 precision gets the bits of one at 64 bits, and its control word back.
TEST(Exp64fc, Precision53CallerGetsTheSameBits) {
  qxtest::FpStateRestorer restore;
  const std::vector<Complex64fc> x = mixed(40);
  for (const Level& l : kLevels) {
    std::vector<Complex64fc> ref(x.size()), got(x.size());
    qxtest::set_x87_cw(kNearest64);
    l.fn(x.data(), ref.data(), static_cast<int>(x.size()));
    qxtest::set_x87_cw(kNearest53);
    l.fn(x.data(), got.data(), static_cast<int>(x.size()));
    const std::uint16_t after = qxtest::get_x87_cw();
    qxtest::set_x87_cw(kNearest64);
    EXPECT_EQ(after, kNearest53) << l.name;
    EXPECT_TRUE(same_bits(ref, got)) << l.name;
  }
}

// The vector path depends on no caller setting: elements it keeps give the default bits under
// every MXCSR and x87 mode.
TEST(Exp64fc, VectorPathIgnoresCallerModes) {
  qxtest::FpStateRestorer restore;
  std::vector<Complex64fc> x = mixed(64);
  for (auto& z : x)
    if (!(std::fabs(z.re) < 708.3955078125) || !std::isfinite(z.im)) z = {1.25, -0.75};
  x[5] = {1e-310, -2.5};  // subnormal parts through FTZ/DAZ callers
  x[6] = {-708.3955078125, 1e-300};
  const struct {
    std::uint32_t mxcsr;
    std::uint16_t cw;
  } modes[] = {{qxtest::kMxcsrFtzDaz, kNearest64}, {qxtest::kMxcsrTowardZero, kTowardZero53},
               {qxtest::kMxcsrUp, kUp64},          {qxtest::kMxcsrDown, kDown64}};
  for (const Level& l : kLevels) {
    std::vector<Complex64fc> ref(x.size()), got(x.size());
    l.fn(x.data(), ref.data(), static_cast<int>(x.size()));
    for (const auto& m : modes) {
      qxtest::set_mxcsr(m.mxcsr);
      qxtest::set_x87_cw(m.cw);
      l.fn(x.data(), got.data(), static_cast<int>(x.size()));
      qxtest::set_mxcsr(qxtest::kMxcsrDefault);
      qxtest::set_x87_cw(kNearest64);
      EXPECT_TRUE(same_bits(ref, got)) << l.name << " mxcsr " << std::hex << m.mxcsr << " cw " << m.cw;
    }
  }
}

// The two extended variants at their points of difference, in directed modes.
TEST(Exp64fc, ExtendedVariantsRoundAsTheModeGives) {
  qxtest::FpStateRestorer restore;
  const long double tiny80 = std::bit_cast<long double>(__int128{1});  // smallest denormal
  qxtest::set_x87_cw(kNearest64);
  EXPECT_EQ(qx::ExpSpecialExp_80f(12000.0L), INFINITY);
  EXPECT_EQ(qx::ExpSpecialExp_80f(-12000.0L), 0.0L);
  qxtest::set_x87_cw(kTowardZero64);
  const long double big = qx::ExpSpecialExp_80f(12000.0L);
  qxtest::set_x87_cw(kUp64);
  const long double small = qx::ExpSpecialExp_80f(-12000.0L);
  qxtest::set_x87_cw(kNearest64);
  EXPECT_EQ(big, LDBL_MAX);
  EXPECT_EQ(small, tiny80);

  const long double a = 1e-30L;
  long double s, c_near, c_zero;
  qx::ExpSpecialSinCos_80f(&a, &s, &c_near);
  qxtest::set_x87_cw(kTowardZero64);
  qx::ExpSpecialSinCos_80f(&a, &s, &c_zero);
  qxtest::set_x87_cw(kNearest64);
  EXPECT_EQ(c_near, 1.0L);
  EXPECT_EQ(c_zero, std::nextafter(1.0L, 0.0L));
}

}  // namespace

namespace {

// The lane test's edge: |x| = 708.39599609375 gets the special routine's bits for every y,
// 708.3955078125 (upper word 0x4086232a) is on the vector path, whose bits differ from the
// routine's for some y.
TEST(Exp64fc, LaneTestEdge) {
  for (const Level& l : kLevels) {
    for (double sign : {1.0, -1.0}) {
      int inside_differs = 0;
      for (int k = 1; k <= 64; ++k) {
        const double y = 0.37 * k;
        for (double mag : {708.3955078125, 708.39599609375}) {
          const Complex64fc z{sign * mag, y};
          Complex64fc got, routine;
          l.fn(&z, &got, 1);
          qx::ExpSpecial_64fc(&z, &routine);
          const bool same = bits(got.re) == bits(routine.re) && bits(got.im) == bits(routine.im);
          if (mag > 708.3956) EXPECT_TRUE(same) << l.name << " x " << z.re << " y " << y;
          else inside_differs += !same;
        }
      }
      EXPECT_GT(inside_differs, 0) << l.name << " x " << sign * 708.3955078125;
    }
  }
}

}  // namespace
