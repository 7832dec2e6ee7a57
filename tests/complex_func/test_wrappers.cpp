// The per-element complex wrappers: the overflow report rule and its hook calls, the single
// precision conversions under the caller's MXCSR, the x87 precision they establish, and the
// three levels of every wrapper giving the same bits. The mechanics are shown on wrappers
// instantiated here over the complex exponential core (a core with overflowing and subnormal
// results on both types); the exported wrappers are checked through the function table.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "complex_func/complex_cores.h"
#include "complex_func/wrappers.h"
#include "frame/kernel.h"
#include "support/fpstate.h"
#include "support/recording_hook.h"

namespace {

using namespace qx;
using qxtest::FpStateRestorer;

constexpr double kInf = INFINITY;
constexpr float kInfF = INFINITY;

using Exp64 = UnaryWrapper<Complex64fc, ExpCore_64fc, true>;
using Exp32 = UnaryWrapper<Complex32fc, ExpCore_64fc, true>;
using Exp64Quiet = UnaryWrapper<Complex64fc, ExpCore_64fc, false>;

// A two-argument core for the shapes of Pow and Powx: e^(x + e).
Complex64fc exp_of_sum(Complex64fc x, Complex64fc e) {
  return ExpCore_64fc(Complex64fc{x.re + e.re, x.im + e.im});
}
using Pow64 = PowWrapper<Complex64fc, exp_of_sum>;
using Powx64 = PowxWrapper<Complex64fc, exp_of_sum>;
using Powx32 = PowxWrapper<Complex32fc, exp_of_sum>;

std::uint32_t b32(float x) { return std::bit_cast<std::uint32_t>(x); }

class Wrappers : public ::testing::Test {
 protected:
  void SetUp() override { qxtest::clear_hook_calls(); }
  void TearDown() override { qxtest::clear_hook_calls(); }
};

// An element is reported when a stored part is infinite and no input part is a zero, an
// infinity or a NaN; subnormal parts count as ordinary. Reports come in index order.
TEST_F(Wrappers, ReportRule) {
  struct Case {
    Complex64fc z;
    bool reported;
  };
  const Case cases[] = {
      {{800.0, 1.0}, true},       // (+inf, +inf)
      {{800.0, 0.0}, false},      // (+inf, +0): a zero part
      {{kInf, 1.0}, false},       // (+inf, +inf): an infinite part
      {{NAN, 1.0}, false},        // NaN result
      {{800.0, 1e-310}, true},    // (+inf, finite): a subnormal part does not disqualify
      {{1.0, 1.0}, false},        // finite
      {{-800.0, 1.0}, false},     // (+0, +0)
      {{3000.0, -2.0}, true},     // (-inf, -inf)
      {{800.0, NAN}, false},      // (NaN, NaN)
  };
  const int n = sizeof cases / sizeof cases[0];
  std::vector<Complex64fc> src(n), dst(n);
  for (int i = 0; i < n; ++i) src[i] = cases[i].z;
  EXPECT_EQ(run_each<Exp64>(src.data(), dst.data(), n), StatusOverflow);
  std::vector<int> want;
  for (int i = 0; i < n; ++i)
    if (cases[i].reported) want.push_back(i);
  const auto& calls = qxtest::hook_calls();
  ASSERT_EQ(calls.size(), want.size());
  for (std::size_t k = 0; k < want.size(); ++k) {
    EXPECT_EQ(calls[k].index, want[k]);
    EXPECT_EQ(calls[k].code, StatusOverflow);
    EXPECT_EQ(calls[k].src1, src.data());
    EXPECT_EQ(calls[k].src2, src.data());
    EXPECT_EQ(calls[k].dst1, dst.data());
    EXPECT_EQ(calls[k].dst2, dst.data());
    EXPECT_EQ(calls[k].hook_word, &HookWord<Exp64>);
  }
  EXPECT_EQ(dst[0].re, kInf);
  EXPECT_EQ(dst[2].im, kInf);
  // The same elements through a wrapper without the report: every element written, no call.
  qxtest::clear_hook_calls();
  std::vector<Complex64fc> quiet(n);
  EXPECT_EQ(run_each<Exp64Quiet>(src.data(), quiet.data(), n), StatusOk);
  EXPECT_TRUE(qxtest::hook_calls().empty());
  EXPECT_EQ(std::memcmp(quiet.data(), dst.data(), n * sizeof(Complex64fc)), 0);
}

// Pow passes its second source to the hook and is disqualified by a part of either source;
// Powx passes the source twice and is disqualified by a part of the constant.
TEST_F(Wrappers, TwoArgumentShapes) {
  const Complex64fc a[] = {{400.0, 0.5}, {400.0, 0.5}, {1.0, 1.0}, {400.0, 0.5}};
  const Complex64fc b[] = {{400.0, 0.5}, {400.0, 0.0}, {1.0, 1.0}, {400.0, 1e-310}};
  Complex64fc y[4];
  EXPECT_EQ(run_each2<Pow64>(a, b, y, 4), StatusOverflow);
  ASSERT_EQ(qxtest::hook_calls().size(), 2u);
  EXPECT_EQ(qxtest::hook_calls()[0].index, 0);
  EXPECT_EQ(qxtest::hook_calls()[1].index, 3);
  EXPECT_EQ(qxtest::hook_calls()[0].src2, b);
  EXPECT_EQ(qxtest::hook_calls()[0].hook_word, &HookWord<Pow64>);
  EXPECT_EQ(y[1].re, kInf);  // overflowed but not reported: a zero part in the exponent

  qxtest::clear_hook_calls();
  EXPECT_EQ(run_each_const<Powx64>(a, Complex64fc{400.0, 0.5}, y, 3), StatusOverflow);
  ASSERT_EQ(qxtest::hook_calls().size(), 2u);
  EXPECT_EQ(qxtest::hook_calls()[1].index, 1);
  EXPECT_EQ(qxtest::hook_calls()[1].src1, a);
  EXPECT_EQ(qxtest::hook_calls()[1].src2, a);
  qxtest::clear_hook_calls();
  EXPECT_EQ(run_each_const<Powx64>(a, Complex64fc{400.0, -0.0}, y, 3), StatusOk);
  EXPECT_EQ(y[0].re, kInf);
  const Complex32fc a32[] = {{40.0f, 0.5f}, {1.0f, 1.0f}};
  Complex32fc y32[2];
  EXPECT_EQ(run_each_const<Powx32>(a32, Complex32fc{60.0f, 0.5f}, y32, 2), StatusOverflow);
  EXPECT_EQ(run_each_const<Powx32>(a32, Complex32fc{kInfF, 0.5f}, y32, 2), StatusOk);
  EXPECT_TRUE(std::isnan(y32[1].im) || std::isinf(y32[1].im));
}

// e^100 cos 0.5 is finite in double and beyond the single range: the single-precision result
// follows the caller's rounding mode, and so does the report.
TEST_F(Wrappers, SingleResultsFollowTheCallersRounding) {
  FpStateRestorer restore;
  const Complex32fc src[] = {{100.0f, 0.5f}};
  Complex32fc dst[1];
  qxtest::set_mxcsr(qxtest::kMxcsrDefault);
  EXPECT_EQ(run_each<Exp32>(src, dst, 1), StatusOverflow);
  EXPECT_EQ(dst[0].re, kInfF);
  EXPECT_EQ(dst[0].im, kInfF);
  qxtest::clear_hook_calls();
  qxtest::set_mxcsr(qxtest::kMxcsrTowardZero);
  EXPECT_EQ(run_each<Exp32>(src, dst, 1), StatusOk);
  EXPECT_EQ(b32(dst[0].re), 0x7f7fffffu);
  EXPECT_EQ(b32(dst[0].im), 0x7f7fffffu);
  EXPECT_TRUE(qxtest::hook_calls().empty());
  qxtest::set_mxcsr(qxtest::kMxcsrDefault);
  const Complex64fc src64[] = {{100.0, 0.5}};
  Complex64fc dst64[1];
  EXPECT_EQ(run_each<Exp64>(src64, dst64, 1), StatusOk);
  EXPECT_TRUE(std::isfinite(dst64[0].re) && std::isfinite(dst64[0].im));
}

// A subnormal single result part is stored as such, or as a zero of its sign under the
// caller's flush-to-zero; a subnormal input part reaches the core as a zero under DAZ.
TEST_F(Wrappers, SubnormalPartsUnderFlushSettings) {
  FpStateRestorer restore;
  const Complex32fc src[] = {{-100.0f, 0.5f}, {0.0f, -1e-40f}};
  Complex32fc dst[2];
  qxtest::set_mxcsr(qxtest::kMxcsrDefault);
  run_each<Exp32>(src, dst, 2);
  EXPECT_EQ(b32(dst[0].re) & 0x7f800000u, 0u);
  EXPECT_NE(b32(dst[0].re), 0u);           // e^-100 cos 0.5, about 3.3e-44
  EXPECT_EQ(b32(dst[1].im), b32(-1e-40f));  // sin of the subnormal is itself
  qxtest::set_mxcsr(qxtest::kMxcsrDefault | 0x8000);  // FTZ
  run_each<Exp32>(src, dst, 2);
  EXPECT_EQ(b32(dst[0].re), 0u);
  EXPECT_EQ(b32(dst[1].im), 0x80000000u);
  qxtest::set_mxcsr(qxtest::kMxcsrDefault | 0x0040);  // DAZ
  run_each<Exp32>(src, dst, 2);
  EXPECT_EQ(b32(dst[1].re), b32(1.0f));
  EXPECT_EQ(b32(dst[1].im), 0x80000000u);
}

// The cores need 64-bit x87 precision: a caller at 53 bits (the Windows default) gets the same
// results as one at 64 bits, and its own control word back.
TEST_F(Wrappers, X87PrecisionIsEstablished) {
  FpStateRestorer restore;
  const int n = 64;
  std::vector<Complex64fc> src(n), a(n), b(n);
  for (int i = 0; i < n; ++i) src[i] = {0.37 * i - 11.0, 1.3 * i + 0.1};
  qxtest::set_x87_cw(0x037f);
  run_each<Exp64>(src.data(), a.data(), n);
  qxtest::set_x87_cw(0x027f);
  run_each<Exp64>(src.data(), b.data(), n);
  EXPECT_EQ(qxtest::get_x87_cw(), 0x027f);
  EXPECT_EQ(std::memcmp(a.data(), b.data(), n * sizeof(Complex64fc)), 0);
}

}  // namespace

namespace {

// One computation serves the three levels of a wrapper: the three exported entries give the
// same bits, on arguments of every path (huge, tiny, special parts).
template <class C, class F>
void expect_same_levels(const char* name, F a, F b, F c) {
  std::vector<C> src;
  const double v[] = {0.0, -0.0, 1e-310, 0.7, -2.5, 30.0, 700.0, -3000.0, 1e300, INFINITY, NAN};
  for (double x : v)
    for (double y : v) src.push_back(C{static_cast<decltype(C{}.re)>(x), static_cast<decltype(C{}.re)>(y)});
  const int n = static_cast<int>(src.size());
  std::vector<C> ya(n), yb(n), yc(n);
  EXPECT_EQ(a(src.data(), ya.data(), n), b(src.data(), yb.data(), n)) << name;
  EXPECT_EQ(a(src.data(), ya.data(), n), c(src.data(), yc.data(), n)) << name;
  EXPECT_EQ(std::memcmp(ya.data(), yb.data(), n * sizeof(C)), 0) << name;
  EXPECT_EQ(std::memcmp(ya.data(), yc.data(), n * sizeof(C)), 0) << name;
}

#define QX_SAME_LEVELS(op)                                                                  \
  expect_same_levels<Complex32fc>(#op " 32fc", qels##op##_32fc_A11, qels##op##_32fc_A21,   \
                                  qels##op##_32fc_A24);                                     \
  expect_same_levels<Complex64fc>(#op " 64fc", qels##op##_64fc_A26, qels##op##_64fc_A50,   \
                                  qels##op##_64fc_A53)

TEST(WrapperLevels, ThreeEntriesGiveTheSameBits) {
  QX_SAME_LEVELS(Cos);
  QX_SAME_LEVELS(Cosh);
  QX_SAME_LEVELS(Sin);
  QX_SAME_LEVELS(Sinh);
  QX_SAME_LEVELS(Log10);
  QX_SAME_LEVELS(Tan);
  QX_SAME_LEVELS(Tanh);
  QX_SAME_LEVELS(Acos);
  QX_SAME_LEVELS(Acosh);
  QX_SAME_LEVELS(Asin);
  QX_SAME_LEVELS(Asinh);
  QX_SAME_LEVELS(Atan);
  QX_SAME_LEVELS(Atanh);
}

// Pow and Powx: the same with an exponent array and a constant.
TEST(WrapperLevels, PowersGiveTheSameBits) {
  const Complex64fc x[] = {{2.0, 1.0}, {0.0, 0.0}, {-1.5, 0.25}, {1e-300, 3.0}, {700.0, 1.0}};
  const Complex64fc e[] = {{0.5, 1.0}, {2.0, 0.0}, {-3.0, 0.5}, {1.5, -0.25}, {2.0, 0.5}};
  Complex64fc a[5], b[5], c[5];
  qelsPow_64fc_A26(x, e, a, 5), qelsPow_64fc_A50(x, e, b, 5), qelsPow_64fc_A53(x, e, c, 5);
  EXPECT_EQ(std::memcmp(a, b, sizeof a), 0);
  EXPECT_EQ(std::memcmp(a, c, sizeof a), 0);
  qelsPowx_64fc_A26(x, e[0], a, 5), qelsPowx_64fc_A50(x, e[0], b, 5), qelsPowx_64fc_A53(x, e[0], c, 5);
  EXPECT_EQ(std::memcmp(a, b, sizeof a), 0);
  EXPECT_EQ(std::memcmp(a, c, sizeof a), 0);
  const Complex32fc xs[] = {{2.0f, 1.0f}, {0.0f, 0.0f}, {-1.5f, 0.25f}, {40.0f, 3.0f}};
  const Complex32fc es[] = {{0.5f, 1.0f}, {2.0f, 0.0f}, {-3.0f, 0.5f}, {30.0f, 0.5f}};
  Complex32fc p[4], q[4], r[4];
  qelsPow_32fc_A11(xs, es, p, 4), qelsPow_32fc_A21(xs, es, q, 4), qelsPow_32fc_A24(xs, es, r, 4);
  EXPECT_EQ(std::memcmp(p, q, sizeof p), 0);
  EXPECT_EQ(std::memcmp(p, r, sizeof p), 0);
  qelsPowx_32fc_A11(xs, es[3], p, 4), qelsPowx_32fc_A21(xs, es[3], q, 4), qelsPowx_32fc_A24(xs, es[3], r, 4);
  EXPECT_EQ(std::memcmp(p, q, sizeof p), 0);
  EXPECT_EQ(std::memcmp(p, r, sizeof p), 0);
}

}  // namespace
