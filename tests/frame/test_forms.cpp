// The frame's forms for elements other than one real type: blocks of complex elements with an
// element-by-element remainder and a special pass over a stack copy of the block (two sources,
// complex to real, real to complex), kernels without a special pass writing straight to the
// destination, and the per-element form with a complex constant. Each runs a small test
// kernel and compares with element-by-element arithmetic written out here.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "frame/kernel.h"
#include "support/recording_hook.h"

namespace {

using namespace qx;
constexpr double kInf = std::numeric_limits<double>::infinity();

// Complex product on blocks of 8 Complex32fc; an element with an infinite part from finite
// parts is flagged, and its routine stores (a.re, b.im) with StatusOverflow, so a test sees which
// inputs it received.
struct TestMul32fc {
  using Src = Complex32fc;
  using Dst = Complex32fc;
  static constexpr int kBlock = 8;
  static C32x8 product(C32x8 a, C32x8 b) {
    return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
  }
  static F32x8 overflowed(C32x8 a, C32x8 b, C32x8 p) {
    const F32x8 mag = f32x8_bits(0x7fffffffu), inf = f32x8_bits(0x7f800000u);
    const F32x8 finite = lt(a.re & mag, inf) & lt(a.im & mag, inf) & lt(b.re & mag, inf) &
                         lt(b.im & mag, inf);
    return finite & (eq(p.re & mag, inf) | eq(p.im & mag, inf));
  }
  static unsigned block(const Complex32fc* a, const Complex32fc* b, Complex32fc* y) {
    const C32x8 za = load_parts(&a->re), zb = load_parts(&b->re);
    const C32x8 p = product(za, zb);
    store_parts(&y->re, p);
    return bits_of(overflowed(za, zb, p));
  }
  static bool one(const Complex32fc* a, const Complex32fc* b, Complex32fc* y) {
    y->re = a->re * b->re - a->im * b->im;
    y->im = a->re * b->im + a->im * b->re;
    const bool finite = std::isfinite(a->re) && std::isfinite(a->im) && std::isfinite(b->re) &&
                        std::isfinite(b->im);
    return finite && (std::isinf(y->re) || std::isinf(y->im));
  }
  static int element(const Complex32fc* a, const Complex32fc* b, Complex32fc* y) {
    *y = {a->re, b->im};
    return StatusOverflow;
  }
};

// |z|^2 of Complex64fc into doubles, blocks of 4; NaN parts are flagged and give -1, no code.
struct TestNorm64fc {
  using Src = Complex64fc;
  using Dst = double;
  static constexpr int kBlock = 4;
  static unsigned block(const Complex64fc* z, double* y) {
    const C64x4 p = load_parts(&z->re);
    store(y, fma(p.re, p.re, p.im * p.im));
    return bits_of(unord(p.re, p.im));
  }
  static bool one(const Complex64fc* z, double* y) {
    *y = std::fma(z->re, z->re, z->im * z->im);
    return std::isnan(z->re) || std::isnan(z->im);
  }
  static void element(const Complex64fc*, double* y) { *y = -1.0; }
};

// x -> (x, -2x) from floats to Complex32fc, blocks of 8, no special pass.
struct TestSpread32f {
  using Src = float;
  using Dst = Complex32fc;
  static constexpr int kBlock = 8;
  static void block(const float* x, Complex32fc* y) {
    const F32x8 v = load(x);
    store_parts(&y->re, {v, v * f32x8(-2.0f)});
  }
  static void one(const float* x, Complex32fc* y) { *y = {*x, *x * -2.0f}; }
};

// z * c one element at a time with a complex constant; an infinite part gives StatusOverflow.
struct TestScale64fc {
  using Src = Complex64fc;
  using Dst = Complex64fc;
  static int element(const Complex64fc* z, Complex64fc c, Complex64fc* y) {
    y->re = z->re * c.re - z->im * c.im;
    y->im = z->re * c.im + z->im * c.re;
    return std::isinf(y->re) || std::isinf(y->im) ? StatusOverflow : 0;
  }
};

class Forms : public ::testing::Test {
 protected:
  void SetUp() override { qxtest::clear_hook_calls(); }
  void TearDown() override {
    qxtest::hook_action() = nullptr;
    qxtest::clear_hook_calls();
  }
};

std::vector<Complex32fc> ramp32fc(int n, float scale) {
  std::vector<Complex32fc> v(n);
  for (int i = 0; i < n; ++i) v[i] = {scale * (i + 1), scale * (0.5f - i)};
  return v;
}

TEST_F(Forms, ComplexBlocksRemainderAndSpecialPass) {
  // 11 elements: one block of 8, a remainder of 3; overflows at 0 (block) and 9 (remainder).
  const int n = 11;
  std::vector<Complex32fc> a = ramp32fc(n, 1.0f), b = ramp32fc(n, 0.25f), y(n);
  a[0] = {3e38f, 0.0f}, b[0] = {2.0f, 1.0f};
  a[9] = {1e30f, 1e30f}, b[9] = {1e30f, -1e30f};
  ASSERT_EQ(run_each2<TestMul32fc>(a.data(), b.data(), y.data(), n), StatusOverflow);
  for (int i = 0; i < n; ++i) {
    if (i == 0 || i == 9) {
      EXPECT_EQ(y[i].re, a[i].re) << i;
      EXPECT_EQ(y[i].im, b[i].im) << i;
      continue;
    }
    EXPECT_EQ(y[i].re, a[i].re * b[i].re - a[i].im * b[i].im) << i;
    EXPECT_EQ(y[i].im, a[i].re * b[i].im + a[i].im * b[i].re) << i;
  }
  const auto& calls = qxtest::hook_calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].index, 0);
  EXPECT_EQ(calls[1].index, 9);
  for (const auto& c : calls) {
    EXPECT_EQ(c.code, StatusOverflow);
    EXPECT_EQ(c.src1, a.data());
    EXPECT_EQ(c.src2, b.data());
    EXPECT_EQ(c.dst1, y.data());
    EXPECT_EQ(c.dst2, y.data());
    EXPECT_EQ(c.hook_word, &HookWord<TestMul32fc>);
  }
}

TEST_F(Forms, SpecialPassReadsTheBlockAsLoaded) {
  // In place (dst = src1), two flagged elements of one block; the hook of the first changes
  // the caller's src1 at the second, and the second's routine still receives the loaded value.
  std::vector<Complex32fc> a = ramp32fc(8, 1.0f), b = ramp32fc(8, 1.0f);
  a[2] = {3e38f, 1.0f}, b[2] = {3.0f, 0.0f};
  a[5] = {-3e38f, 1.0f}, b[5] = {3.0f, 0.0f};
  Complex32fc* arr = a.data();
  qxtest::hook_action() = [arr](const qxtest::HookCall& c) {
    if (c.index == 2) arr[5].re = 123.0f;
  };
  ASSERT_EQ(run_each2<TestMul32fc>(a.data(), b.data(), a.data(), 8), StatusOverflow);
  EXPECT_EQ(a[2].re, 3e38f);
  EXPECT_EQ(a[5].re, -3e38f);
  EXPECT_EQ(a[0].re, 1.0f * 1.0f - 0.5f * 0.5f);
}

TEST_F(Forms, ComplexToRealInPlaceAndSilentSpecials) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (int n : {1, 3, 4, 5, 9}) {
    std::vector<Complex64fc> z(n);
    for (int i = 0; i < n; ++i) z[i] = {0.5 * i - 1.0, 0.25 * i};
    z[n / 2].im = nan;
    const std::vector<Complex64fc> in = z;
    // The real results over the complex source's storage.
    double* y = &z[0].re;
    ASSERT_EQ(run_each<TestNorm64fc>(z.data(), y, n), StatusOk);
    for (int i = 0; i < n; ++i) {
      const double want = i == n / 2 ? -1.0 : std::fma(in[i].re, in[i].re, in[i].im * in[i].im);
      EXPECT_EQ(y[i], want) << "len " << n << " at " << i;
    }
    EXPECT_TRUE(qxtest::hook_calls().empty());
  }
}

TEST_F(Forms, RealToComplexWithoutSpecialPass) {
  for (int n : {1, 7, 8, 9, 20}) {
    std::vector<float> x(n);
    for (int i = 0; i < n; ++i) x[i] = 1.5f * i - 4.0f;
    std::vector<Complex32fc> y(n + 1, Complex32fc{9.0f, 9.0f});
    ASSERT_EQ(run_each<TestSpread32f>(x.data(), y.data(), n), StatusOk);
    for (int i = 0; i < n; ++i) {
      EXPECT_EQ(y[i].re, x[i]) << i;
      EXPECT_EQ(y[i].im, -2.0f * x[i]) << i;
    }
    EXPECT_EQ(y[n].re, 9.0f) << "written past len " << n;
  }
  EXPECT_EQ(run_each<TestSpread32f>(nullptr, nullptr, 0), StatusSizeError);
}

TEST_F(Forms, ElementByElementWithAComplexConstant) {
  std::vector<Complex64fc> z = {{1, 2}, {1e308, 1e308}, {-3, 0.5}, {-1e308, 0}};
  std::vector<Complex64fc> y(4);
  const Complex64fc c = {2.0, -1.0};
  ASSERT_EQ(run_each_const<TestScale64fc>(z.data(), c, y.data(), 4), StatusOverflow);
  EXPECT_EQ(y[0].re, 4.0);
  EXPECT_EQ(y[0].im, 3.0);
  EXPECT_EQ(y[2].re, -5.5);
  EXPECT_EQ(y[2].im, 4.0);
  EXPECT_EQ(y[1].re, kInf);
  EXPECT_EQ(y[3].re, -kInf);
  const auto& calls = qxtest::hook_calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].index, 1);
  EXPECT_EQ(calls[1].index, 3);
  EXPECT_EQ(calls[0].src1, z.data());
  EXPECT_EQ(calls[0].src2, z.data());
  // The checks come first: the count, then the pointers; the constant is not checked.
  EXPECT_EQ(run_each_const<TestScale64fc>(z.data(), c, nullptr, 0), StatusSizeError);
  EXPECT_EQ(run_each_const<TestScale64fc>(z.data(), c, nullptr, 1), StatusNullPointer);
}

TEST(FormsParts, InterleavedPartsRoundTrip) {
  float f[16];
  double d[8];
  for (int i = 0; i < 16; ++i) f[i] = static_cast<float>(i);
  for (int i = 0; i < 8; ++i) d[i] = i;
  const C32x8 zf = load_parts(f);
  const C64x4 zd = load_parts(d);
  float re[8], im[8];
  store(re, zf.re);
  store(im, zf.im);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(re[i], 2.0f * i);
    EXPECT_EQ(im[i], 2.0f * i + 1);
  }
  double dre[4], dim[4];
  store(dre, zd.re);
  store(dim, zd.im);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(dre[i], 2.0 * i);
    EXPECT_EQ(dim[i], 2.0 * i + 1);
  }
  float f2[16];
  double d2[8];
  store_parts(f2, zf);
  store_parts(d2, zd);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(f2[i], f[i]);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(d2[i], d[i]);
}

}  // namespace
