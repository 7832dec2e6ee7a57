// The scalar complex hyperbolic and circular cores: the values their definitions name at the
// ends of their paths (the 2048 and 512 bounds, infinite parts, NaN signs through the rotations
// by i) and the caller's rounding in the tanh core's large-argument step. The C99 tables of
// every operation are rows of the exact-case table; the accuracy per part is the accuracy table's.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

#include "complex_func/complex_cores.h"
#include "complex_func/float80_test_util.h"
#include "support/fpstate.h"

namespace {

constexpr double kInf = INFINITY;
constexpr double kNaN = NAN;

std::uint64_t b64(double x) { return std::bit_cast<std::uint64_t>(x); }
bool same(double got, double want) {
  if (std::isnan(want)) return std::isnan(got);
  return b64(got) == b64(want);
}

struct Row {
  Complex64fc (*core)(Complex64fc);
  const char* name;
  double x, y, re, im;
};

TEST(TrigCores64fc, ValuesAtThePathEnds) {
  qxtest::X87Mode mode;
  const Row rows[] = {
      {qx::CoshCore_64fc, "cosh", 1000.0, 1.0, kInf, kInf},  // regular path, cosh 1000 finite in extended
      {qx::CoshCore_64fc, "cosh", 800.0, 0.0, kInf, 0.0},
      {qx::CoshCore_64fc, "cosh", -800.0, 0.0, kInf, -0.0},
      {qx::CoshCore_64fc, "cosh", 3000.0, 2.0, -kInf, kInf},  // |x| at least 2048
      {qx::SinhCore_64fc, "sinh", -3000.0, 2.0, kInf, kInf},
      {qx::CoshCore_64fc, "cosh", 0.0, kNaN, kNaN, -0.0},
      {qx::CoshCore_64fc, "cosh", -0.0, kNaN, kNaN, 0.0},
      {qx::CoshCore_64fc, "cosh", 0.0, -kInf, kNaN, -0.0},
      {qx::CoshCore_64fc, "cosh", kInf, 0.5, kInf, kInf},
      {qx::CoshCore_64fc, "cosh", -kInf, 0.5, kInf, -kInf},
      {qx::CoshCore_64fc, "cosh", kInf, 3.0, -kInf, kInf},
      {qx::TanhCore_64fc, "tanh", 600.0, 1.0, 1.0, 0.0},  // |x| at least 512
      {qx::TanhCore_64fc, "tanh", -600.0, -1.0, -1.0, -0.0},
      {qx::TanhCore_64fc, "tanh", 1.0, 0.0, 0.76159415595576485, 0.0},
      {qx::TanhCore_64fc, "tanh", 0.0, 1.5707963267948966, 0.0, 16331239353195370.0},
      {qx::TanhCore_64fc, "tanh", kInf, kNaN, 1.0, 0.0},
      {qx::TanhCore_64fc, "tanh", kNaN, -0.0, kNaN, -0.0},
      {qx::TanCore_64fc, "tan", 1.0, 600.0, 0.0, 1.0},
      {qx::TanCore_64fc, "tan", 1.0, -600.0, 0.0, -1.0},
      {qx::SinCore_64fc, "sin", 0.0, kNaN, 0.0, kNaN},
      {qx::CosCore_64fc, "cos", 1.0, 1000.0, kInf, -kInf},
      {qx::CosCore_64fc, "cos", 0.0, 1000.0, kInf, -0.0},
  };
  for (const Row& r : rows) {
    const Complex64fc w = r.core(Complex64fc{r.x, r.y});
    EXPECT_TRUE(same(w.re, r.re) && same(w.im, r.im))
        << r.name << "(" << r.x << ", " << r.y << ") = (" << w.re << ", " << w.im << ")";
  }
}

// The rotations by i: cos passes a NaN imaginary part on with its sign bit clear, tan passes
// it unchanged; the NaN comes out as the real part's partner in the rotated result.
TEST(TrigCores64fc, NegativeNaNThroughTheRotations) {
  qxtest::X87Mode mode;
  const double neg_nan = std::bit_cast<double>(0xfff8000000000001ull);
  const Complex64fc c = qx::CosCore_64fc(Complex64fc{1.0, neg_nan});
  const Complex64fc h = qx::CoshCore_64fc(Complex64fc{std::bit_cast<double>(0x7ff8000000000001ull), 1.0});
  EXPECT_EQ(b64(c.re), b64(h.re));
  EXPECT_EQ(b64(c.im), b64(h.im));
  const Complex64fc t = qx::TanCore_64fc(Complex64fc{1.0, neg_nan});
  const Complex64fc th = qx::TanhCore_64fc(Complex64fc{neg_nan, 1.0});
  EXPECT_EQ(b64(t.re), b64(th.im));
}

// Beyond |x| = 512 the tanh real part is (+-1) - 2^-1022 in the caller's MXCSR rounding.
TEST(TrigCores64fc, TanhLargeArgumentFollowsTheCallersRounding) {
  qxtest::X87Mode mode;
  qxtest::FpStateRestorer restore;
  qxtest::set_mxcsr(qxtest::kMxcsrTowardZero);
  EXPECT_EQ(qx::TanhCore_64fc(Complex64fc{600.0, 1.0}).re, 0.9999999999999999);
  qxtest::set_mxcsr(qxtest::kMxcsrDown);
  EXPECT_EQ(qx::TanhCore_64fc(Complex64fc{-600.0, 1.0}).re, -1.0000000000000002);
  qxtest::set_mxcsr(qxtest::kMxcsrDefault);
  EXPECT_EQ(qx::TanhCore_64fc(Complex64fc{600.0, 1.0}).re, 1.0);
  EXPECT_EQ(qx::TanhCore_64fc(Complex64fc{511.99999999999994, 1.0}).re, 1.0);
}

}  // namespace
