// The kernel frame on small test kernels: tail groups and filler, the special-element protocol
// (visiting order, true indices, the store before the hook and the read-back after it, hook
// arguments), the status rule, two destinations, and in-place calls.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "frame/kernel.h"
#include "support/recording_hook.h"

namespace {

using namespace qx;

// Each lane's result is the number of lanes of its vector that do not hold the filler, so the
// output shows how the frame cut the array into blocks and tail groups.
struct GroupProbe32f {
  using T = float;
  static constexpr int kBlock = 32;
  static F32x8 lanes(F32x8 x) {
    return f32x8(static_cast<float>(__builtin_popcount(bits_of(ne(x, f32x8(0.75f))))));
  }
};
struct GroupProbe64f {
  using T = double;
  static constexpr int kBlock = 32;
  static F64x4 lanes(F64x4 x) {
    return f64x4(static_cast<double>(__builtin_popcount(bits_of(ne(x, f64x4(0.75))))));
  }
};
struct GroupProbeFiller25 {
  using T = double;
  static constexpr int kBlock = 16;
  static constexpr double kFiller = 2.5;
  static F64x4 lanes(F64x4 x) {
    return f64x4(static_cast<double>(__builtin_popcount(bits_of(ne(x, f64x4(2.5))))));
  }
};

template <class K> std::vector<int> groups_of(int len, typename K::T input) {
  std::vector<typename K::T> x(len, input), y(len);
  EXPECT_EQ(run_unary<K>(x.data(), y.data(), len), StatusOk);
  std::vector<int> sizes;
  for (int i = 0; i < len;) {
    const int g = static_cast<int>(y[i]);
    sizes.push_back(g);
    if (g <= 0) break;
    i += g;
  }
  return sizes;
}

TEST(Frame, TailGroups) {
  using V = std::vector<int>;
  // 32f, block 32: blocks show as vectors of 8, then groups of at most 8 lanes.
  EXPECT_EQ(groups_of<GroupProbe32f>(1, 1.0f), V({1}));
  EXPECT_EQ(groups_of<GroupProbe32f>(31, 1.0f), V({8, 8, 8, 7}));
  EXPECT_EQ(groups_of<GroupProbe32f>(32, 1.0f), V({8, 8, 8, 8}));
  EXPECT_EQ(groups_of<GroupProbe32f>(33, 1.0f), V({8, 8, 8, 8, 1}));
  EXPECT_EQ(groups_of<GroupProbe32f>(100, 1.0f), V({8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 4}));
  // 64f, block 32: groups of at most 4 lanes.
  EXPECT_EQ(groups_of<GroupProbe64f>(31, 1.0), V({4, 4, 4, 4, 4, 4, 4, 3}));
  EXPECT_EQ(groups_of<GroupProbe64f>(10, 1.0), V({4, 4, 2}));
  EXPECT_EQ(groups_of<GroupProbe64f>(13, 1.0), V({4, 4, 4, 1}));
  // A kernel that names another filler gets it in its inactive lanes.
  EXPECT_EQ(groups_of<GroupProbeFiller25>(19, 1.0), V({4, 4, 4, 4, 3}));
}

// Division with a zero-divisor report, as the real Div kernels do it.
struct TestDiv32f {
  using T = float;
  static constexpr int kBlock = 32;
  static F32x8 lanes(F32x8 a, F32x8 b) { return a / b; }
  static F32x8 special(F32x8, F32x8 b) { return eq(b, f32x8(0.0f)); }
  static int element(const float* a, const float* b, float* y) {
    *y = *a / *b;
    return *b == 0.0f ? StatusSingularity : 0;
  }
};

// Codes chosen by the input: 1000 overflows (12), -740 underflows (17), 500 is special with
// code 0; the result of a special lane is -x, of an ordinary lane x.
struct TestCodes64f {
  using T = double;
  static constexpr int kBlock = 16;
  static F64x4 lanes(F64x4 x) { return x; }
  static F64x4 special(F64x4 x) {
    return ge(x & f64x4_bits(0x7fffffffffffffffull), f64x4(500.0));
  }
  static int element(const double* x, double* y) {
    *y = -*x;
    if (*x == 1000.0) return StatusOverflow;
    if (*x == -740.0) return StatusUnderflow;
    return 0;
  }
};

// Two destinations: y1 = x + 1, y2 = x * 2; a zero is reported with code 19 and results (7, 9).
struct TestDual32f {
  using T = float;
  static constexpr int kBlock = 16;
  static F32x8 lanes(F32x8 x, F32x8& y2) {
    y2 = x * f32x8(2.0f);
    return x + f32x8(1.0f);
  }
  static F32x8 special(F32x8 x) { return eq(x, f32x8(0.0f)); }
  static int element(const float* x, float* y1, float* y2) {
    *y1 = 7.0f;
    *y2 = 9.0f;
    return *x == 0.0f ? StatusDomain : 0;
  }
};

class Protocol : public ::testing::Test {
 protected:
  void SetUp() override { qxtest::clear_hook_calls(); }
  void TearDown() override {
    qxtest::hook_action() = nullptr;
    qxtest::clear_hook_calls();
  }
};

TEST_F(Protocol, ZeroDivisorsReportedInOrderWithTheirArrays) {
  const float a[3] = {1, 2, 3}, b[3] = {0, 1, 0};
  float y[3];
  ASSERT_EQ(run_binary<TestDiv32f>(a, b, y, 3), StatusSingularity);
  EXPECT_EQ(y[0], std::numeric_limits<float>::infinity());
  EXPECT_EQ(y[1], 2.0f);
  EXPECT_EQ(y[2], std::numeric_limits<float>::infinity());
  const auto& calls = qxtest::hook_calls();
  ASSERT_EQ(calls.size(), 2u);
  for (int k = 0; k < 2; ++k) {
    EXPECT_EQ(calls[k].code, StatusSingularity);
    EXPECT_EQ(calls[k].src1, a);
    EXPECT_EQ(calls[k].src2, b);
    EXPECT_EQ(calls[k].dst1, y);
    EXPECT_EQ(calls[k].dst2, y);
    EXPECT_EQ(calls[k].hook_word, &HookWord<TestDiv32f>);
  }
  EXPECT_EQ(calls[0].index, 0);
  EXPECT_EQ(calls[1].index, 2);
  EXPECT_EQ(HookWord<TestDiv32f>, 0u);
}

TEST_F(Protocol, StatusIsTheLastNonzeroCodeInIndexOrder) {
  std::vector<double> x(45, 1.0), y(45);
  x[3] = 1000.0;
  x[40] = -740.0;
  x[20] = 500.0;  // special, code 0: never resets the status
  EXPECT_EQ(run_unary<TestCodes64f>(x.data(), y.data(), 45), StatusUnderflow);
  ASSERT_EQ(qxtest::hook_calls().size(), 2u);
  EXPECT_EQ(qxtest::hook_calls()[0].index, 3);
  EXPECT_EQ(qxtest::hook_calls()[1].index, 40);
  EXPECT_EQ(qxtest::hook_calls()[0].src1, qxtest::hook_calls()[0].src2);
  EXPECT_EQ(y[3], -1000.0);
  EXPECT_EQ(y[20], -500.0);
  EXPECT_EQ(y[40], 740.0);
  EXPECT_EQ(y[0], 1.0);

  qxtest::clear_hook_calls();
  std::swap(x[3], x[40]);
  EXPECT_EQ(run_unary<TestCodes64f>(x.data(), y.data(), 45), StatusOverflow);

  // Special lanes with code 0 only: no report, no hook.
  qxtest::clear_hook_calls();
  std::vector<double> z(45, 500.0);
  EXPECT_EQ(run_unary<TestCodes64f>(z.data(), y.data(), 45), StatusOk);
  EXPECT_TRUE(qxtest::hook_calls().empty());
  EXPECT_EQ(y[44], -500.0);
}

TEST_F(Protocol, TailElementsReportTheirTrueIndex) {
  for (int len : {35, 17, 5}) {
    qxtest::clear_hook_calls();
    std::vector<float> a(len, 2.0f), b(len, 1.0f), y(len);
    b[len - 1] = -0.0f;
    EXPECT_EQ(run_binary<TestDiv32f>(a.data(), b.data(), y.data(), len), StatusSingularity);
    ASSERT_EQ(qxtest::hook_calls().size(), 1u);
    EXPECT_EQ(qxtest::hook_calls()[0].index, len - 1);
    EXPECT_EQ(y[len - 1], -std::numeric_limits<float>::infinity());
  }
}

// The element is stored before the hook runs, and what the destination holds when the hook
// returns is what stays.
TEST_F(Protocol, StoreBeforeHookReadBackAfter) {
  std::vector<double> x(37, 1.0), y(37, 0.0);
  x[5] = 1000.0;   // in the block
  x[34] = -740.0;  // in the tail
  std::vector<double> seen;
  qxtest::hook_action() = [&](const qxtest::HookCall& c) {
    double* d = static_cast<double*>(const_cast<void*>(c.dst1));
    seen.push_back(d[c.index]);
    d[c.index] = 42.0 + c.index;
  };
  EXPECT_EQ(run_unary<TestCodes64f>(x.data(), y.data(), 37), StatusUnderflow);
  EXPECT_EQ(seen, std::vector<double>({-1000.0, 740.0}));
  EXPECT_EQ(y[5], 47.0);
  EXPECT_EQ(y[34], 76.0);
  EXPECT_EQ(y[6], 1.0);
}

TEST_F(Protocol, TwoDestinations) {
  std::vector<float> x(21, 1.0f), y1(21), y2(21);
  x[19] = 0.0f;
  EXPECT_EQ(run_dual<TestDual32f>(x.data(), y1.data(), y2.data(), 21), StatusDomain);
  ASSERT_EQ(qxtest::hook_calls().size(), 1u);
  EXPECT_EQ(qxtest::hook_calls()[0].dst1, y1.data());
  EXPECT_EQ(qxtest::hook_calls()[0].dst2, y2.data());
  EXPECT_EQ(y1[19], 7.0f);
  EXPECT_EQ(y2[19], 9.0f);
  EXPECT_EQ(y1[0], 2.0f);
  EXPECT_EQ(y2[0], 2.0f * 1.0f);
  // One array for both destinations: the second results are stored last and stay.
  std::vector<float> xs(21), both(21);
  for (int i = 0; i < 21; ++i) xs[i] = 1.0f + i;
  EXPECT_EQ(run_dual<TestDual32f>(xs.data(), both.data(), both.data(), 21), StatusOk);
  for (int i = 0; i < 21; ++i) EXPECT_EQ(both[i], 2.0f * xs[i]) << i;
}

TEST_F(Protocol, InPlaceEqualsSeparateArrays) {
  std::vector<float> a(70), b(70), sep(70);
  for (int i = 0; i < 70; ++i) {
    a[i] = 1.0f + i;
    b[i] = (i % 9 == 4) ? 0.0f : 0.5f + i;
  }
  const Status s0 = run_binary<TestDiv32f>(a.data(), b.data(), sep.data(), 70);
  std::vector<float> inplace_a = a, inplace_b = b;
  EXPECT_EQ(run_binary<TestDiv32f>(inplace_a.data(), b.data(), inplace_a.data(), 70), s0);
  EXPECT_EQ(run_binary<TestDiv32f>(a.data(), inplace_b.data(), inplace_b.data(), 70), s0);
  for (int i = 0; i < 70; ++i) {
    EXPECT_EQ(std::bit_cast<std::uint32_t>(inplace_a[i]), std::bit_cast<std::uint32_t>(sep[i])) << i;
    EXPECT_EQ(std::bit_cast<std::uint32_t>(inplace_b[i]), std::bit_cast<std::uint32_t>(sep[i])) << i;
  }
}

}  // namespace

namespace {

using namespace qx;

// x * c with the constant broadcast; a zero element is reported with code 18 and result c.
struct TestScale64f {
  using T = double;
  static constexpr int kBlock = 8;
  static F64x4 lanes(F64x4 x, F64x4 c) { return x * c; }
  static F64x4 special(F64x4 x, F64x4) { return eq(x, f64x4(0.0)); }
  static int element(const double* x, double c, double* y) {
    *y = c;
    return *x == 0.0 ? StatusSingularity : 0;
  }
};

TEST_F(Protocol, OneConstant) {
  std::vector<double> x(11), y(11);
  for (int i = 0; i < 11; ++i) x[i] = i;  // x[0] = 0 is reported
  x[9] = 0.0;
  EXPECT_EQ(run_const<TestScale64f>(x.data(), 2.5, y.data(), 11), StatusSingularity);
  ASSERT_EQ(qxtest::hook_calls().size(), 2u);
  EXPECT_EQ(qxtest::hook_calls()[1].index, 9);
  EXPECT_EQ(qxtest::hook_calls()[1].src2, x.data());
  EXPECT_EQ(y[0], 2.5);
  EXPECT_EQ(y[9], 2.5);
  EXPECT_EQ(y[4], 10.0);
  EXPECT_EQ(run_const<TestScale64f>(x.data(), 2.5, nullptr, 11), StatusNullPointer);
  EXPECT_EQ(run_const<TestScale64f>(nullptr, 2.5, y.data(), 0), StatusSizeError);
}

// A complex-to-real kernel with a loop of its own: |z|^2, an infinite result from finite parts
// reported as an overflow.
struct TestNorm32fc {};
Status test_norm_32fc(const Complex32fc* src, float* dst, int len) {
  if (const Status s = check_arguments(len, src, dst); s != StatusOk) return s;
  FpEnvGuard guard;
  Status status = StatusOk;
  for (int i = 0; i < len; ++i) {
    const float re = src[i].re, im = src[i].im;
    dst[i] = re * re + im * im;
    const bool finite = re - re == 0.0f && im - im == 0.0f;
    if (finite && dst[i] - dst[i] != 0.0f)
      report_element<TestNorm32fc>(StatusOverflow, i, src, src, dst, dst, status);
  }
  return status;
}

TEST_F(Protocol, ComplexToRealWithItsOwnLoop) {
  const Complex32fc z[3] = {{3, 4}, {1e30f, 0}, {0, 1}};
  float r[3];
  EXPECT_EQ(test_norm_32fc(z, r, 3), StatusOverflow);
  EXPECT_EQ(r[0], 25.0f);
  EXPECT_EQ(r[2], 1.0f);
  ASSERT_EQ(qxtest::hook_calls().size(), 1u);
  EXPECT_EQ(qxtest::hook_calls()[0].index, 1);
  EXPECT_EQ(qxtest::hook_calls()[0].hook_word, &HookWord<TestNorm32fc>);
  EXPECT_EQ(test_norm_32fc(z, nullptr, 3), StatusNullPointer);
  EXPECT_EQ(test_norm_32fc(nullptr, nullptr, -1), StatusSizeError);
}

}  // namespace

namespace {

// A lane formula that reports its own special lanes: a product that overflows from finite
// factors is flagged on the way (no special() test); the element routine stores 5 and code 20.
struct TestFlaggedMul64f {
  using T = double;
  static constexpr int kBlock = 16;
  static constexpr bool kLanesFlag = true;
  static F64x4 lanes(F64x4 a, F64x4 b, F64x4& flag) {
    const F64x4 p = a * b;
    const F64x4 inf = f64x4(std::numeric_limits<double>::infinity());
    const F64x4 mag = f64x4_bits(0x7fffffffffffffffull);
    flag = eq(p & mag, inf) & lt(a & mag, inf) & lt(b & mag, inf);
    return p;
  }
  static int element(const double*, const double*, double* y) {
    *y = 5.0;
    return StatusOverflow;
  }
};

}  // namespace

TEST_F(Protocol, LaneFormulaFlagsItsOwnSpecialLanes) {
  const int n = 19;  // one block of 16, then a tail group of 3
  std::vector<double> a(n, 2.0), b(n, 3.0), y(n, 0.0);
  a[5] = 1e300, b[5] = 1e300;                                // flagged in the block
  a[9] = std::numeric_limits<double>::infinity();            // infinite factor: not flagged
  a[17] = -1e200, b[17] = 1e200;                             // flagged in the tail
  ASSERT_EQ(run_binary<TestFlaggedMul64f>(a.data(), b.data(), y.data(), n), StatusOverflow);
  for (int i = 0; i < n; ++i) {
    if (i == 5 || i == 17) EXPECT_EQ(y[i], 5.0) << i;
    else if (i == 9) EXPECT_EQ(y[i], std::numeric_limits<double>::infinity());
    else EXPECT_EQ(y[i], 6.0) << i;
  }
  const auto& calls = qxtest::hook_calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].index, 5);
  EXPECT_EQ(calls[1].index, 17);
}
