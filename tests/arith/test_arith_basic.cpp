// Add, Sub, Mul and Sqr on 32f and 64f: every result against an exact integer reference, the
// signed-zero and NaN rules bit for bit (payloads in both operand positions), the caller's
// modes having no effect, the flags the caller sees, lengths across blocks and tails, and
// in-place calls.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "bit_samples.h"
#include "qelfx.h"
#include "support/fpstate.h"

namespace {

using samples::U;
using samples::bits;
using samples::value;

template <class T> using BinaryFn = Status (*)(const T*, const T*, T*, int);
template <class T> using UnaryFn = Status (*)(const T*, T*, int);
// The reference takes and returns bit patterns rather than floating values, because a floating
// comparison treats -0 and +0 as equal and never finds a NaN equal to itself. Working on bits lets
// the tests tell signed zeros and NaN payloads apart.
template <class T> using Ref2 = U<T> (*)(U<T>, U<T>);

// Pairs a kernel with the reference for the same operation and operand order, which matters for
// Sub and for choosing between two NaNs. The name serves failure messages only.
template <class T> struct BinaryOp { const char* name; BinaryFn<T> fn; Ref2<T> ref; };

// The general template is declared without a body, so the checks below can be instantiated for
// float and double alone, through the two specializations. An operation added to these lists is
// picked up by the reference, length, in-place and exact-flag checks.
template <class T> std::vector<BinaryOp<T>> binary_ops();
template <> std::vector<BinaryOp<float>> binary_ops<float>() {
  using O = exact::Ops<float>;
  return {{"Add_32f", qelsAdd_32f_A24, O::add}, {"Sub_32f", qelsSub_32f_A24, O::sub},
          {"Mul_32f", qelsMul_32f_A24, O::mul}};
}
template <> std::vector<BinaryOp<double>> binary_ops<double>() {
  using O = exact::Ops<double>;
  return {{"Add_64f", qelsAdd_64f_A53, O::add}, {"Sub_64f", qelsSub_64f_A53, O::sub},
          {"Mul_64f", qelsMul_64f_A53, O::mul}};
}
// Sqr takes one source and so cannot sit in the binary table. Each check calls it separately and
// takes mul(x, x) as its reference.
template <class T> UnaryFn<T> sqr_fn();
template <> UnaryFn<float> sqr_fn<float>() { return qelsSqr_32f_A24; }
template <> UnaryFn<double> sqr_fn<double>() { return qelsSqr_64f_A53; }

template <class T> std::vector<T> values(const std::vector<U<T>>& b) {
  std::vector<T> v(b.size());
  for (std::size_t i = 0; i < b.size(); ++i) v[i] = value<T>(b[i]);
  return v;
}

// Operand pairs: the sample mix, each second operand chosen against its first.
template <class T> void make_pairs(std::uint64_t seed, int n, std::vector<T>& a, std::vector<T>& b) {
  // The seed is fixed by the caller, so a failing index names the same pair of operands on every
  // run.
  samples::Generator<T> g(seed);
  a.resize(n);
  b.resize(n);
  for (int i = 0; i < n; ++i) {
    const U<T> x = g.one();
    a[i] = value<T>(x);
    b[i] = value<T>(g.partner(x));
  }
}

// Runs each kernel once over the whole array, then compares element by element. The sources are
// never the destination here, so the bits read back from a and b afterwards are still the operands
// the kernel was given.
template <class T> void check_against_reference(std::uint64_t seed) {
  constexpr int n = 60000;
  std::vector<T> a, b;
  make_pairs<T>(seed, n, a, b);
  std::vector<T> y(n);
  for (const auto& op : binary_ops<T>()) {
    ASSERT_EQ(op.fn(a.data(), b.data(), y.data(), n), StatusOk);
    for (int i = 0; i < n; ++i) {
      const U<T> want = op.ref(bits(a[i]), bits(b[i]));
      ASSERT_EQ(bits(y[i]), want) << op.name << " i " << i << std::hex << " a 0x" << bits(a[i])
                                  << " b 0x" << bits(b[i]);
    }
  }
  ASSERT_EQ(sqr_fn<T>()(a.data(), y.data(), n), StatusOk);
  for (int i = 0; i < n; ++i)
    ASSERT_EQ(bits(y[i]), exact::Ops<T>::mul(bits(a[i]), bits(a[i])))
        << "Sqr i " << i << std::hex << " x 0x" << bits(a[i]);
}

TEST(ArithBasic, SingleMatchesExactReference) { check_against_reference<float>(11); }
TEST(ArithBasic, DoubleMatchesExactReference) { check_against_reference<double>(12); }

// Each length class (tail only; whole blocks, the odd single block and a tail) gives the
// reference results, and nothing after dst[len - 1] is written.
template <class T> void check_lengths() {
  std::vector<T> a, b;
  // 140 pairs exceed the longest length tried below, 129, so every call stays inside both source
  // arrays.
  make_pairs<T>(21, 140, a, b);
  // For float the cast keeps the low half, 0x5a5a5a5a. In both formats the pattern is an ordinary
  // finite number, so passing it through a T variable keeps its bits, which a signalling NaN
  // pattern might not survive.
  const U<T> canary = static_cast<U<T>>(0x5a5a5a5a5a5a5a5aull);
  std::vector<int> lens;
  for (int len = 1; len <= 40; ++len) lens.push_back(len);
  // Brackets 64, 96 and 128 with one element fewer and one more, so that a whole multiple of 32 is
  // tried with nothing left over, with one element left over, and just short of complete.
  for (int len : {63, 64, 65, 95, 96, 97, 127, 128, 129}) lens.push_back(len);
  for (int len : lens) {
    for (const auto& op : binary_ops<T>()) {
      // A fresh array for every call keeps results of a previous kernel from standing in for
      // missing ones. The eight extra elements catch a store that runs past the end by up to 32
      // bytes for float and 64 for double.
      std::vector<T> y(len + 8, value<T>(canary));
      ASSERT_EQ(op.fn(a.data(), b.data(), y.data(), len), StatusOk);
      for (int i = 0; i < len; ++i)
        ASSERT_EQ(bits(y[i]), op.ref(bits(a[i]), bits(b[i]))) << op.name << " len " << len << " i " << i;
      for (int i = len; i < len + 8; ++i) ASSERT_EQ(bits(y[i]), canary) << op.name << " len " << len;
    }
    std::vector<T> y(len + 8, value<T>(canary));
    ASSERT_EQ(sqr_fn<T>()(a.data(), y.data(), len), StatusOk);
    for (int i = 0; i < len; ++i) ASSERT_EQ(bits(y[i]), exact::Ops<T>::mul(bits(a[i]), bits(a[i])));
    for (int i = len; i < len + 8; ++i) ASSERT_EQ(bits(y[i]), canary) << "Sqr len " << len;
  }
}

TEST(ArithBasic, SingleEveryLengthClass) { check_lengths<float>(); }
TEST(ArithBasic, DoubleEveryLengthClass) { check_lengths<double>(); }

// Calls op on one pair placed at index `at` of a 45-element array of ones (so it passes through
// a block or a tail group) and returns the result bits.
template <class T> U<T> one_binary(BinaryFn<T> fn, U<T> x, U<T> y, int at) {
  // Ones are harmless neighbours: 1 + 1, 1 - 1 and 1 * 1 are all exact and finite, so the pair
  // under test is the only special input.
  std::vector<T> a(45, T(1)), b(45, T(1)), d(45);
  a[at] = value<T>(x);
  b[at] = value<T>(y);
  // EXPECT is used because ASSERT returns without a value on failure, which does not compile in a
  // function that returns a result. After a failed status the caller still gets whatever d[at]
  // holds, so a second failure may follow.
  EXPECT_EQ(fn(a.data(), b.data(), d.data(), 45), StatusOk);
  return bits(d[at]);
}
template <class T> U<T> one_unary(UnaryFn<T> fn, U<T> x, int at) {
  std::vector<T> a(45, T(1)), d(45);
  a[at] = value<T>(x);
  EXPECT_EQ(fn(a.data(), d.data(), 45), StatusOk);
  return bits(d[at]);
}

enum class Op { Add, Sub, Mul };
// The operands and the wanted result are bit patterns, so a row can state a particular NaN or zero
// sign. The text is printed when the row fails.
struct Case32 { Op op; std::uint32_t a, b, want; const char* what; };
struct Case64 { Op op; std::uint64_t a, b, want; const char* what; };

// Anything other than Add or Sub falls through to Mul, so a new enumerator needs its own branch
// here and in fn64.
BinaryFn<float> fn32(Op op) {
  return op == Op::Add ? qelsAdd_32f_A24 : op == Op::Sub ? qelsSub_32f_A24 : qelsMul_32f_A24;
}
BinaryFn<double> fn64(Op op) {
  return op == Op::Add ? qelsAdd_64f_A53 : op == Op::Sub ? qelsSub_64f_A53 : qelsMul_64f_A53;
}

// Signed zeros, infinities, invalid operations and NaN payloads in both operand positions.
TEST(ArithBasic, SingleSpecialValues) {
  // The NaN rule behind these rows: a NaN in src1 wins even when it is quiet and src2 is
  // signalling; src2's NaN is used only when src1 is a number. Quieting sets bit 22 and keeps the
  // rest, so 0xff800003 becomes 0xffc00003. The NaN made by an invalid operation has its sign set,
  // 0xffc00000. Sub must not flip the sign of src2's NaN: adding a negated src2 would turn
  // 0x7f800007 into 0xffc00007 instead of 0x7fc00007.
  const Case32 cases[] = {
      {Op::Add, 0x00000000, 0x80000000, 0x00000000, "(+0) + (-0) = +0"},
      {Op::Add, 0x80000000, 0x80000000, 0x80000000, "(-0) + (-0) = -0"},
      {Op::Add, 0x40400000, 0xc0400000, 0x00000000, "3 + (-3) = +0"},
      {Op::Add, 0x7f800000, 0xff800000, 0xffc00000, "inf + (-inf): default NaN"},
      {Op::Add, 0x7f800000, 0x7f800000, 0x7f800000, "inf + inf"},
      {Op::Add, 0x7f7fffff, 0x7f7fffff, 0x7f800000, "overflow to inf"},
      {Op::Add, 0x7fc00001, 0x7fc00002, 0x7fc00001, "two quiet NaNs: src1's"},
      {Op::Add, 0x7fc00002, 0x7fc00001, 0x7fc00002, "two quiet NaNs, swapped: src1's"},
      {Op::Add, 0xff800003, 0x7fc00004, 0xffc00003, "signalling src1 against quiet src2"},
      {Op::Add, 0x7fc00004, 0xff800003, 0x7fc00004, "quiet src1 against signalling src2"},
      {Op::Add, 0x3f800000, 0xff800005, 0xffc00005, "number + signalling NaN: src2's quieted"},
      {Op::Add, 0xff800005, 0x3f800000, 0xffc00005, "signalling NaN + number"},
      {Op::Add, 0x7fc00006, 0xff800000, 0x7fc00006, "NaN + inf"},
      {Op::Sub, 0x80000000, 0x00000000, 0x80000000, "(-0) - (+0) = -0"},
      {Op::Sub, 0x00000000, 0x80000000, 0x00000000, "(+0) - (-0) = +0"},
      {Op::Sub, 0x00000000, 0x00000000, 0x00000000, "(+0) - (+0) = +0"},
      {Op::Sub, 0xc0a00000, 0xc0a00000, 0x00000000, "x - x = +0"},
      {Op::Sub, 0x7f800000, 0x7f800000, 0xffc00000, "inf - inf: default NaN"},
      {Op::Sub, 0xff800000, 0x7f800000, 0xff800000, "-inf - inf"},
      {Op::Sub, 0x7fc00011, 0xffc00022, 0x7fc00011, "two NaNs: src1's, sign kept"},
      {Op::Sub, 0xffc00022, 0x7fc00011, 0xffc00022, "two NaNs swapped"},
      {Op::Sub, 0x3f800000, 0x7f800007, 0x7fc00007, "number - signalling NaN: NaN's sign kept"},
      {Op::Mul, 0x80000000, 0x40a00000, 0x80000000, "(-0) * 5 = -0"},
      {Op::Mul, 0x80000000, 0x80000000, 0x00000000, "(-0) * (-0) = +0"},
      {Op::Mul, 0x00000000, 0x7f800000, 0xffc00000, "0 * inf: default NaN"},
      {Op::Mul, 0xff800000, 0x80000000, 0xffc00000, "-inf * -0: default NaN"},
      {Op::Mul, 0x7e967699, 0x41200000, 0x7f800000, "1e38 * 10 = inf"},
      {Op::Mul, 0x00000001, 0x3f000000, 0x00000000, "2^-149 * 0.5: tie to even zero"},
      {Op::Mul, 0x00000003, 0x3f000000, 0x00000002, "3 * 2^-150: tie to even subnormal"},
      {Op::Mul, 0x7fc00031, 0x7fc00032, 0x7fc00031, "two NaNs: src1's"},
      {Op::Mul, 0x7fc00032, 0x7fc00031, 0x7fc00032, "two NaNs swapped"},
      {Op::Mul, 0x00000000, 0x7f800033, 0x7fc00033, "0 * signalling NaN: the NaN"},
  };
  // Positions 31 and 32 lie on either side of a multiple of 32, and 44 is the last element of the
  // 45, so the same row must give the same bits wherever it falls.
  for (const Case32& c : cases)
    for (int at : {0, 31, 32, 44}) {
      EXPECT_EQ(one_binary<float>(fn32(c.op), c.a, c.b, at), c.want) << c.what << " at " << at;
    }
}

TEST(ArithBasic, DoubleSpecialValues) {
  // The same rules in double precision, where the quiet bit is bit 51: 0xfff0000000000003 becomes
  // 0xfff8000000000003.
  const Case64 cases[] = {
      {Op::Add, 0x7ff0000000000000, 0xfff0000000000000, 0xfff8000000000000, "inf + (-inf)"},
      {Op::Add, 0x0000000000000000, 0x8000000000000000, 0x0000000000000000, "(+0) + (-0)"},
      {Op::Add, 0x8000000000000000, 0x8000000000000000, 0x8000000000000000, "(-0) + (-0)"},
      {Op::Add, 0x7ff8000000000001, 0x7ff8000000000002, 0x7ff8000000000001, "two NaNs: src1's"},
      {Op::Add, 0x7ff8000000000002, 0x7ff8000000000001, 0x7ff8000000000002, "swapped"},
      {Op::Add, 0xfff0000000000003, 0x7ff8000000000004, 0xfff8000000000003, "sNaN src1, qNaN src2"},
      {Op::Add, 0x3ff0000000000000, 0x7ff0000000000005, 0x7ff8000000000005, "1 + sNaN"},
      {Op::Sub, 0x8000000000000000, 0x0000000000000000, 0x8000000000000000, "(-0) - (+0)"},
      {Op::Sub, 0xfff0000000000000, 0xfff0000000000000, 0xfff8000000000000, "-inf - (-inf)"},
      {Op::Sub, 0x7ff8000000000011, 0xfff8000000000022, 0x7ff8000000000011, "two NaNs"},
      {Op::Sub, 0xfff8000000000022, 0x7ff8000000000011, 0xfff8000000000022, "swapped"},
      {Op::Mul, 0x0000000000000000, 0xfff0000000000000, 0xfff8000000000000, "0 * -inf"},
      {Op::Mul, 0x8000000000000000, 0x4014000000000000, 0x8000000000000000, "(-0) * 5"},
      {Op::Mul, 0x7ff8000000000031, 0x7ff8000000000032, 0x7ff8000000000031, "two NaNs"},
      {Op::Mul, 0x7ff8000000000032, 0x7ff8000000000031, 0x7ff8000000000032, "swapped"},
      {Op::Mul, 0x7fefffffffffffff, 0x4000000000000000, 0x7ff0000000000000, "overflow"},
  };
  for (const Case64& c : cases)
    for (int at : {0, 31, 32, 44}) {
      EXPECT_EQ(one_binary<double>(fn64(c.op), c.a, c.b, at), c.want) << c.what << " at " << at;
    }
}

TEST(ArithBasic, SqrSpecialValues) {
  // Each row is the input followed by the wanted result. A negative NaN keeps its sign although
  // the square of a number is never negative, so the result's sign cannot simply be cleared.
  const std::uint32_t s[][2] = {
      {0x80000000, 0x00000000},  // -0 -> +0
      {0xff800000, 0x7f800000},  // -inf -> +inf
      {0x5f800000, 0x7f800000},  // 2^64 -> inf
      {0xff800001, 0xffc00001},  // signalling NaN quieted, sign and payload kept
      {0x00000001, 0x00000000},  // 2^-298 rounds to +0
      {0x1f800000, 0x00200000},  // 2^-64 squared: the subnormal 2^-128
  };
  for (const auto& c : s)
    for (int at : {0, 40}) EXPECT_EQ(one_unary<float>(qelsSqr_32f_A24, c[0], at), c[1]) << std::hex << c[0];
  const std::uint64_t d[][2] = {
      {0x8000000000000000, 0x0000000000000000},
      {0xfff0000000000000, 0x7ff0000000000000},
      {0x7ff0000000000001, 0x7ff8000000000001},
      {0x5ff0000000000000, 0x7ff0000000000000},  // 2^512 -> inf
  };
  for (const auto& c : d)
    for (int at : {0, 40}) EXPECT_EQ(one_unary<double>(qelsSqr_64f_A53, c[0], at), c[1]) << std::hex << c[0];
}

// The guard computes in round to nearest without flushing, whatever the caller set, and gives
// the caller's MXCSR back exactly.
TEST(ArithBasic, CallerModesHaveNoEffect) {
  // An ASSERT that fails returns from the test while a special mode is still set, so the restorer
  // is created before the first change to MXCSR.
  qxtest::FpStateRestorer restore;
  {
    // Floats just above 1 are 2^-23 apart and the addend is three quarters of that step. Rounding
    // to nearest therefore goes up to 1 + 2^-23, while the caller's rounding toward zero would
    // give 1.
    const float a[1] = {1.0f}, b[1] = {value<float>(0x33c00000u)};  // 3 * 2^-25
    float y[1];
    const std::uint32_t mode = qxtest::kMxcsrTowardZero;
    qxtest::set_mxcsr(mode);
    ASSERT_EQ(qelsAdd_32f_A24(a, b, y, 1), StatusOk);
    // MXCSR is read straight after the call and the default is put back before the checks, so that
    // the test framework does not run in the special mode.
    const std::uint32_t after = qxtest::get_mxcsr();
    qxtest::set_mxcsr(qxtest::kMxcsrDefault);
    EXPECT_EQ(bits(y[0]), 0x3f800001u);  // 1 + 2^-23, not 1
    EXPECT_EQ(after, mode);
  }
  {
    // The first pair tests DAZ, under which the operand 2^-149 would be read as zero. The second
    // tests FTZ: both operands are normal, but their difference, 1.5 * 2^-126 - 2^-126 = 2^-127,
    // is subnormal and would be flushed. The product m[1] is not checked.
    const float a[2] = {value<float>(0x00000001u), value<float>(0x00c00000u)};  // 2^-149, 1.5*2^-126
    const float b[2] = {1.0f, value<float>(0x00800000u)};                       // 1, 2^-126
    float m[2], s[2];
    qxtest::set_mxcsr(qxtest::kMxcsrFtzDaz);
    ASSERT_EQ(qelsMul_32f_A24(a, b, m, 2), StatusOk);
    ASSERT_EQ(qelsSub_32f_A24(a + 1, b + 1, s, 1), StatusOk);
    const std::uint32_t after = qxtest::get_mxcsr();
    qxtest::set_mxcsr(qxtest::kMxcsrDefault);
    EXPECT_EQ(bits(m[0]), 0x00000001u);  // the subnormal itself
    EXPECT_EQ(bits(s[0]), 0x00400000u);  // 2^-127, not 0
    EXPECT_EQ(after, qxtest::kMxcsrFtzDaz);
  }
  {
    // The addend is one and a half steps of 2^-52, a tie between the last digits 1 and 2. Nearest
    // picks the even one, 2, whereas rounding down would give 1.
    const double a[1] = {1.0}, b[1] = {value<double>(0x3cb8000000000000ull)};  // 1.5 * 2^-52
    double y[1];
    qxtest::set_mxcsr(qxtest::kMxcsrDown);
    ASSERT_EQ(qelsAdd_64f_A53(a, b, y, 1), StatusOk);
    qxtest::set_mxcsr(qxtest::kMxcsrDefault);
    EXPECT_EQ(bits(y[0]), 0x3ff0000000000002ull);  // 1 + 2^-51 (nearest), not 1 + 2^-52
  }
}

// Flags seen by a caller in the computing mode: the filler lanes (1.5, +0, 0.5625) raise
// nothing, so exact results leave inexact clear; an inexact element sets it; invalid and
// overflow raised inside are cleared on the way out. In any other mode MXCSR comes back as it
// was, flags included.
TEST(ArithBasic, FlagsSeenByTheCaller) {
  qxtest::FpStateRestorer restore;
  // Every sum, difference and product of these pairs fits a float exactly, for example 2 + 0.25 =
  // 2.25 and 4 * 8 = 32. A flag seen afterwards can therefore come only from the filler lanes or
  // from the kernel's own steps.
  const float a7[7] = {1, 2, 3, 4, 5, 6, 7}, b7[7] = {0.5f, 0.25f, 2, 8, -1, 3, 1};
  float y7[7];
  for (const auto& op : binary_ops<float>()) {
    // MXCSR flags are sticky, so they are cleared before each kernel; otherwise one raised by Add
    // would be blamed on Sub or Mul.
    qxtest::set_mxcsr(qxtest::kMxcsrDefault);
    ASSERT_EQ(op.fn(a7, b7, y7, 7), StatusOk);
    EXPECT_EQ(qxtest::get_mxcsr(), qxtest::kMxcsrDefault) << op.name << ": flags raised";
  }
  qxtest::set_mxcsr(qxtest::kMxcsrDefault);
  ASSERT_EQ(qelsSqr_32f_A24(a7, y7, 7), StatusOk);
  EXPECT_EQ(qxtest::get_mxcsr(), qxtest::kMxcsrDefault);
  const double a6[6] = {1, 2, 3, 4, 5, 6}, b6[6] = {0.5, 0.25, 2, 8, -1, 3};
  double y6[6];
  for (const auto& op : binary_ops<double>()) {
    qxtest::set_mxcsr(qxtest::kMxcsrDefault);
    ASSERT_EQ(op.fn(a6, b6, y6, 6), StatusOk);
    EXPECT_EQ(qxtest::get_mxcsr(), qxtest::kMxcsrDefault) << op.name << ": flags raised";
  }
  qxtest::set_mxcsr(qxtest::kMxcsrDefault);
  ASSERT_EQ(qelsSqr_64f_A53(a6, y6, 6), StatusOk);
  EXPECT_EQ(qxtest::get_mxcsr(), qxtest::kMxcsrDefault);

  // One rounded result sets inexact; inf - inf and an overflow leave no other flag.
  const float a3[3] = {1.0f, value<float>(0x7f800000u), value<float>(0x7f7fffffu)};
  // Each index is a separate scenario, selected below by pointer offset with length 1: 0 is an
  // inexact sum, 1 is infinity against infinity, and 2 is the largest finite value added to
  // itself.
  const float b3[3] = {value<float>(0x33c00000u), value<float>(0x7f800000u), value<float>(0x7f7fffffu)};
  float y3[3];
  qxtest::set_mxcsr(qxtest::kMxcsrDefault);
  ASSERT_EQ(qelsAdd_32f_A24(a3, b3, y3, 1), StatusOk);
  // Bit 0x20 is the inexact flag. Comparing the whole register also proves that the mode bits are
  // unchanged and that no other flag was added.
  EXPECT_EQ(qxtest::get_mxcsr(), qxtest::kMxcsrDefault | 0x20u);
  qxtest::set_mxcsr(qxtest::kMxcsrDefault);
  ASSERT_EQ(qelsSub_32f_A24(a3 + 1, b3 + 1, y3, 1), StatusOk);  // invalid inside
  EXPECT_EQ(qxtest::get_mxcsr(), qxtest::kMxcsrDefault);
  qxtest::set_mxcsr(qxtest::kMxcsrDefault);
  ASSERT_EQ(qelsAdd_32f_A24(a3 + 2, b3 + 2, y3, 1), StatusOk);  // overflow inside
  // The mask covers the five flags other than inexact. That one is left out because an overflowing
  // sum is also inexact, so it may be set here.
  EXPECT_EQ(qxtest::get_mxcsr() & 0x1fu, 0u);

  const std::uint32_t other = qxtest::kMxcsrFtzDaz | 0x01u;  // FTZ/DAZ with invalid pending
  qxtest::set_mxcsr(other);
  // All three elements run at once, raising inexact and overflow inside the call. Neither may
  // reach the caller, and the invalid flag that was already pending must not be lost.
  ASSERT_EQ(qelsAdd_32f_A24(a3, b3, y3, 3), StatusOk);
  EXPECT_EQ(qxtest::get_mxcsr(), other);
}

// dst may be src1, src2 or both (and src for Sqr): the results are those of separate arrays.
template <class T> void check_in_place() {
  std::vector<T> a, b;
  make_pairs<T>(31, 77, a, b);
  for (const auto& op : binary_ops<T>()) {
    // The separate-array result is the yardstick for the two aliased calls. Each call writes to
    // its own copy, so a and b stay intact for the next operation.
    std::vector<T> sep(77);
    ASSERT_EQ(op.fn(a.data(), b.data(), sep.data(), 77), StatusOk);
    std::vector<T> x = a;
    ASSERT_EQ(op.fn(x.data(), b.data(), x.data(), 77), StatusOk);
    std::vector<T> y = b;
    ASSERT_EQ(op.fn(a.data(), y.data(), y.data(), 77), StatusOk);
    std::vector<T> z = a;
    ASSERT_EQ(op.fn(z.data(), z.data(), z.data(), 77), StatusOk);
    for (int i = 0; i < 77; ++i) {
      ASSERT_EQ(bits(x[i]), bits(sep[i])) << op.name << " dst = src1, i " << i;
      ASSERT_EQ(bits(y[i]), bits(sep[i])) << op.name << " dst = src2, i " << i;
      // With all three pointers equal the operation is op(a, a), so the result is compared with
      // the reference and not with sep, which holds op(a, b).
      ASSERT_EQ(bits(z[i]), op.ref(bits(a[i]), bits(a[i]))) << op.name << " all one array, i " << i;
    }
  }
  std::vector<T> x = a, sep(77);
  ASSERT_EQ(sqr_fn<T>()(a.data(), sep.data(), 77), StatusOk);
  ASSERT_EQ(sqr_fn<T>()(x.data(), x.data(), 77), StatusOk);
  for (int i = 0; i < 77; ++i) ASSERT_EQ(bits(x[i]), bits(sep[i])) << "Sqr in place, i " << i;
}

TEST(ArithBasic, SingleInPlace) { check_in_place<float>(); }
TEST(ArithBasic, DoubleInPlace) { check_in_place<double>(); }

TEST(ArithBasic, AddOfOneArrayToItselfDoubles) {
  // dst, src1 and src2 one array: every x becomes 2x, infinity where 2x overflows.
  float x[3] = {1.5f, -value<float>(0x7f000000u), value<float>(0x00000001u)};
  // Both sources must be read before an element is stored, or the second read would see the sum.
  // The middle element, -2^127, doubles to -2^128 and becomes -infinity; the last goes from one
  // subnormal unit to two.
  ASSERT_EQ(qelsAdd_32f_A24(x, x, x, 3), StatusOk);
  EXPECT_EQ(bits(x[0]), bits(3.0f));
  EXPECT_EQ(bits(x[1]), 0xff800000u);
  EXPECT_EQ(bits(x[2]), 0x00000002u);
}

TEST(ArithBasic, ArgumentErrorsTouchNothing) {
  qxtest::FpStateRestorer restore;
  const float a[5] = {1, 2, 3, 4, 5};
  float d[5] = {9, 9, 9, 9, 9};
  // A non-default rounding mode with the inexact flag already pending makes a change to either the
  // mode bits or the flags visible in the final comparison.
  qxtest::set_mxcsr(qxtest::kMxcsrTowardZero | 0x20u);
  EXPECT_EQ(qelsAdd_32f_A24(a, nullptr, nullptr, 5), StatusNullPointer);
  EXPECT_EQ(qelsMul_32f_A24(a, a, nullptr, 5), StatusNullPointer);
  EXPECT_EQ(qelsSub_32f_A24(nullptr, a, d, 5), StatusNullPointer);
  // With bad pointers and a bad length together the size error is reported, so the length is
  // judged before the pointers.
  EXPECT_EQ(qelsAdd_32f_A24(nullptr, nullptr, nullptr, 0), StatusSizeError);
  EXPECT_EQ(qelsSqr_64f_A53(nullptr, nullptr, -1), StatusSizeError);
  EXPECT_EQ(qelsSub_32f_A24(a, a, d, -1), StatusSizeError);
  EXPECT_EQ(qxtest::get_mxcsr(), qxtest::kMxcsrTowardZero | 0x20u);
  // The destination is passed only to the two Sub calls, one with a null source and one with a
  // negative length. None of the inputs is 9, so a copied element would show.
  for (float v : d) EXPECT_EQ(v, 9.0f);
}

}  // namespace
