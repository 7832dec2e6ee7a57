// Floor, Ceil, Trunc, Rint, NearbyInt and Round on 32f and 64f: every result against an exact
// integer reference, the listed values bit for bit, signed zeros, subnormals and NaNs, the
// caller's modes, every length class, in-place calls, and the inexact flag with its filler rule.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "bit_samples.h"
#include "qelfx.h"
#include "support/fpstate.h"

namespace {

using samples::U;
using samples::bits;
using samples::value;

// Runs six rounding functions in single and double precision and compares their output, as bit
// patterns, with integer references or listed constants. A table pairs each operation with its two
// functions, its reference direction and its inexact behaviour, so the sweeps loop over the table
// and the listed cases look operations up by name. Tests that set MXCSR share that processor
// register with the test framework, so they read results or flags right after the call and compare
// them afterwards.
template <class T> using UnaryFn = Status (*)(const T*, T*, int);
template <class T> using Dir = typename exact::Ops<T>::Dir;

// The direction is held as an int because exact::Ops<float>::Dir and exact::Ops<double>::Dir are
// separate types. ref() casts it back, which relies on both enumerations giving a direction the
// same number.
struct RoundingOp {
  const char* name;
  UnaryFn<float> f32;
  UnaryFn<double> f64;
  int dir;            // exact::Ops<T>::Dir as int
  bool raises_inexact;
  // The two members have different pointer types, so the choice must be made at compile time: with
  // a plain if, the branch for the other precision would not convert to the return type.
  template <class T> UnaryFn<T> fn() const {
    if constexpr (sizeof(T) == 4) return f32; else return f64;
  }
  template <class T> U<T> ref(U<T> b) const {
    return exact::Ops<T>::integral(b, static_cast<Dir<T>>(dir));
  }
};

using D = exact::Ops<float>::Dir;
// Rint and NearbyInt share one reference direction and must agree bit for bit; the last column is
// what separates them. Round needs its own direction because 2.5 goes to 3 there and to 2 in Rint.
const RoundingOp kOps[] = {
    {"Floor", qelsFloor_32f, qelsFloor_64f, static_cast<int>(D::Floor), true},
    {"Ceil", qelsCeil_32f, qelsCeil_64f, static_cast<int>(D::Ceil), true},
    {"Trunc", qelsTrunc_32f, qelsTrunc_64f, static_cast<int>(D::Trunc), true},
    {"Rint", qelsRint_32f, qelsRint_64f, static_cast<int>(D::NearestEven), true},
    {"NearbyInt", qelsNearbyInt_32f, qelsNearbyInt_64f, static_cast<int>(D::NearestEven), false},
    {"Round", qelsRound_32f, qelsRound_64f, static_cast<int>(D::HalfAway), true},
};
// Returns a reference, so there is no value for an unknown name; a misspelt operation in a listed
// row aborts the run instead of being skipped.
const RoundingOp& op_named(const char* name) {
  for (const RoundingOp& op : kOps)
    if (std::string(op.name) == name) return op;
  std::abort();
}

template <class T> std::vector<T> as_values(const std::vector<U<T>>& b) {
  std::vector<T> v(b.size());
  for (std::size_t i = 0; i < b.size(); ++i) v[i] = value<T>(b[i]);
  return v;
}

// Results are compared as bits because == would accept +0 for -0 and would reject a NaN that
// equals its reference. The first mismatch ends the check for the remaining operations too.
template <class T> void check_against_reference(const std::vector<U<T>>& in) {
  const std::vector<T> x = as_values<T>(in);
  const int n = static_cast<int>(x.size());
  std::vector<T> y(n);
  for (const RoundingOp& op : kOps) {
    ASSERT_EQ(op.fn<T>()(x.data(), y.data(), n), StatusOk);
    for (int i = 0; i < n; ++i)
      ASSERT_EQ(bits(y[i]), op.ref<T>(in[i])) << op.name << " i " << i << std::hex << " x 0x" << in[i];
  }
}

TEST(Rounding, SingleMatchesExactReference) {
  std::vector<std::uint32_t> in = samples::sample<float>(41, 60000);
  // The counter is 64 bits wide since a 32-bit one would wrap before reaching 2^32 and never stop.
  // The step is 15 short of 65536, so the low half of the pattern changes along with the sign,
  // exponent and upper fraction; this adds 65552 patterns.
  for (std::uint64_t b = 0; b < (1ull << 32); b += 65521) in.push_back(static_cast<std::uint32_t>(b));
  // Every pattern of the fractional range's last binades and around 0.5 and 1.5.
  for (std::uint32_t b = 0x4afffff0u; b < 0x4b000010u; ++b) { in.push_back(b); in.push_back(b | 0x80000000u); }
  // 0x3f000000 is 0.5, with 16 patterns below it and 16 from it upwards. Just below lies
  // 0.49999997, where adding 0.5 in single precision already rounds to 1.0, so a Round built on
  // that sum would return 1 instead of 0.
  for (std::uint32_t b = 0x3efffff0u; b < 0x3f000010u; ++b) { in.push_back(b); in.push_back(b | 0x80000000u); }
  // 0x3fc00000 is 1.5, a tie whose even neighbour is 2, whereas the even neighbour of 0.5 is 0.
  for (std::uint32_t b = 0x3fbffff0u; b < 0x3fc00010u; ++b) { in.push_back(b); in.push_back(b | 0x80000000u); }
  check_against_reference<float>(in);
}

TEST(Rounding, DoubleMatchesExactReference) {
  std::vector<std::uint64_t> in = samples::sample<double>(42, 80000);
  // 0x4330000000000000 is 2^52. Doubles just below it are 0.5 apart, so 4503599627370495.5 is the
  // last one with a fraction; from 2^52 up every double is an integer and must come back
  // unchanged.
  for (std::uint64_t b = 0x432ffffffffffff0ull; b < 0x4330000000000010ull; ++b) {
    in.push_back(b);
    in.push_back(b | 0x8000000000000000ull);
  }
  check_against_reference<double>(in);
}

// Lengths through tails only, whole blocks (32, or 16 and 8 for Round), the odd single block
// and tails; nothing after dst[len - 1] is written; in place equals separate arrays.
template <class T> void check_lengths() {
  // The sample must hold at least as many elements as the longest length below, 129, because the
  // calls read straight from it.
  const std::vector<U<T>> in = samples::sample<T>(43, 140);
  const std::vector<T> x = as_values<T>(in);
  // For float the cast keeps the low half, 0x5a5a5a5a.
  const U<T> canary = static_cast<U<T>>(0x5a5a5a5a5a5a5a5aull);
  std::vector<int> lens;
  for (int len = 1; len <= 70; ++len) lens.push_back(len);
  for (int len : {95, 96, 97, 127, 128, 129}) lens.push_back(len);
  for (const RoundingOp& op : kOps)
    for (int len : lens) {
      // Eight spare elements follow the result, and the whole array starts as the canary, so an
      // overrun shows up as a changed pattern.
      std::vector<T> y(len + 8, value<T>(canary));
      ASSERT_EQ(op.fn<T>()(x.data(), y.data(), len), StatusOk);
      for (int i = 0; i < len; ++i) ASSERT_EQ(bits(y[i]), op.ref<T>(in[i])) << op.name << " len " << len << " i " << i;
      for (int i = len; i < len + 8; ++i) ASSERT_EQ(bits(y[i]), canary) << op.name << " len " << len;
      // The in-place call destroys its input, so it gets a fresh copy and x stays intact for the
      // next length and operation. y has already passed the reference check, so it serves as the
      // expected result.
      std::vector<T> z(x.begin(), x.begin() + len);
      ASSERT_EQ(op.fn<T>()(z.data(), z.data(), len), StatusOk);
      for (int i = 0; i < len; ++i) ASSERT_EQ(bits(z[i]), bits(y[i])) << op.name << " in place, len " << len;
    }
}

TEST(Rounding, SingleEveryLengthClass) { check_lengths<float>(); }
TEST(Rounding, DoubleEveryLengthClass) { check_lengths<double>(); }

// One value placed in a block and in a tail group; the result bits.
template <class T> U<T> at(UnaryFn<T> fn, U<T> x, int where) {
  // 45 elements are one run of 32 and 13 more, so index 0 and indices such as 33 or 40 are handled
  // at different stages. The other elements are 1, an integral value. where must be below 45.
  std::vector<T> a(45, T(1)), d(45);
  a[where] = value<T>(x);
  // EXPECT is required here: the ASSERT macros return without a value, which a function returning
  // bits cannot do.
  EXPECT_EQ(fn(a.data(), d.data(), 45), StatusOk);
  return bits(d[where]);
}

struct Listed32 { const char* op; float x; float want; };
struct Listed64 { const char* op; double x; double want; };

TEST(Rounding, ListedValues) {
  const float maxf = value<float>(0x7f7fffffu);
  // 8388607.5 is 2^23 - 0.5, the largest float with a fraction. Floor gives 8388607 and Ceil
  // 8388608; Rint sees a tie and picks 8388608 because 8388607 is odd. The largest finite float is
  // already integral, so Ceil must not push it to infinity.
  const Listed32 s[] = {
      {"Floor", 8388607.5f, 8388607.0f}, {"Ceil", 8388607.5f, 8388608.0f},
      {"Trunc", 8388607.5f, 8388607.0f}, {"Rint", 8388607.5f, 8388608.0f},
      {"NearbyInt", 8388607.5f, 8388608.0f},
      {"Floor", -8388607.5f, -8388608.0f}, {"Ceil", -8388607.5f, -8388607.0f},
      {"Trunc", -8388607.5f, -8388607.0f}, {"Rint", -8388607.5f, -8388608.0f},
      {"Floor", 8388609.0f, 8388609.0f}, {"Ceil", maxf, maxf}, {"Rint", maxf, maxf},
      {"Rint", 0.5f, 0.0f}, {"Rint", 1.5f, 2.0f}, {"Rint", 2.5f, 2.0f}, {"Rint", 3.5f, 4.0f},
      {"Rint", -2.5f, -2.0f}, {"NearbyInt", 0.5f, 0.0f}, {"NearbyInt", 2.5f, 2.0f},
      {"NearbyInt", -2.5f, -2.0f}, {"Rint", 0.49999997f, 0.0f}, {"NearbyInt", 0.49999997f, 0.0f},
      {"Ceil", -0.5f, -0.0f}, {"Floor", -0.0f, -0.0f}, {"Trunc", -0.99f, -0.0f},
      {"Rint", -0.4f, -0.0f}, {"Floor", 0.7f, 0.0f}, {"Floor", 0.3f, 0.0f},
      {"Trunc", -0.7f, -0.0f}, {"Rint", -0.5f, -0.0f},
      // Round: ties away from zero, just below a tie, the end of the fractional range.
      {"Round", 0.5f, 1.0f}, {"Round", 1.5f, 2.0f}, {"Round", 2.5f, 3.0f}, {"Round", 3.5f, 4.0f},
      {"Round", -0.5f, -1.0f}, {"Round", -1.5f, -2.0f}, {"Round", -2.5f, -3.0f},
      {"Round", 0.49999997f, 0.0f}, {"Round", -0.49999997f, -0.0f},
      {"Round", 1.49999988f, 1.0f}, {"Round", 2.49999976f, 2.0f},
      {"Round", 8388607.5f, 8388608.0f}, {"Round", 8388606.5f, 8388607.0f},
      {"Round", -8388607.5f, -8388608.0f}, {"Round", 8388609.0f, 8388609.0f}, {"Round", maxf, maxf},
      {"Round", -0.3f, -0.0f}, {"Round", -0.0f, -0.0f}, {"Round", 0.0f, 0.0f}, {"Round", 0.3f, 0.0f},
  };
  for (const Listed32& c : s)
    for (int where : {0, 40})
      EXPECT_EQ(at<float>(op_named(c.op).f32, bits(c.x), where), bits(c.want)) << c.op << "(" << c.x << ")";
  // 4503599627370494.5 tells the two tie rules apart: Round must go away from zero to ...495,
  // while ties to even would give ...494. 0.49999999999999994 is the double just below 0.5, and
  // its sum with 0.5 rounds to 1.0.
  const Listed64 d[] = {
      {"Floor", 4503599627370495.5, 4503599627370495.0}, {"Ceil", 4503599627370495.5, 4503599627370496.0},
      {"Trunc", 4503599627370495.5, 4503599627370495.0}, {"Rint", 4503599627370495.5, 4503599627370496.0},
      {"NearbyInt", 4503599627370495.5, 4503599627370496.0},
      {"Rint", 0.5, 0.0}, {"Rint", 1.5, 2.0}, {"Rint", 2.5, 2.0}, {"Rint", -2.5, -2.0},
      {"Rint", 0.49999999999999994, 0.0}, {"NearbyInt", 0.49999999999999994, 0.0},
      {"Ceil", -0.5, -0.0}, {"Trunc", -0.99, -0.0}, {"Floor", 0.7, 0.0},
      {"Round", 0.49999999999999994, 0.0}, {"Round", 2.4999999999999996, 2.0},
      {"Round", 4503599627370495.5, 4503599627370496.0}, {"Round", 4503599627370494.5, 4503599627370495.0},
      {"Round", -4503599627370495.5, -4503599627370496.0}, {"Round", 4503599627370497.0, 4503599627370497.0},
      {"Round", 2.5, 3.0}, {"Round", -0.5, -1.0}, {"Round", -0.3, -0.0},
  };
  for (const Listed64& c : d)
    for (int where : {0, 40})
      EXPECT_EQ(at<double>(op_named(c.op).f64, bits(c.x), where), bits(c.want)) << c.op << "(" << c.x << ")";
}

// Infinities, NaNs and subnormals through every operation; subnormals are seen even when the
// caller has denormals-are-zero set.
TEST(Rounding, SpecialValues) {
  struct Case { const char* op; std::uint32_t x, want; };
  // The smallest positive subnormal has ceiling 1.0 (0x3f800000); if it were read as zero the
  // answer would be 0. The signalling NaN 0xff800001 becomes 0xffc00001: the quiet bit is set
  // while sign and payload stay.
  const Case s[] = {
      {"Ceil", 0x00000001, 0x3f800000}, {"Floor", 0x00000001, 0x00000000},
      {"Floor", 0x80000001, 0xbf800000}, {"Ceil", 0x80000001, 0x80000000},
      {"Trunc", 0x80000001, 0x80000000}, {"Rint", 0x00000001, 0x00000000},
      {"NearbyInt", 0x807fffff, 0x80000000}, {"Round", 0x00000001, 0x00000000},
      {"Round", 0x80000001, 0x80000000},
      {"Round", 0xff800001, 0xffc00001}, {"Round", 0xffc00000, 0xffc00000},
      {"Round", 0x7f800000, 0x7f800000}, {"Round", 0xff800000, 0xff800000},
  };
  qxtest::FpStateRestorer restore;
  for (std::uint32_t mode : {qxtest::kMxcsrDefault, qxtest::kMxcsrFtzDaz})
    for (const Case& c : s) {
      qxtest::set_mxcsr(mode);
      const std::uint32_t got = at<float>(op_named(c.op).f32, c.x, 33);
      // Back to the default mode before the comparison, so that the framework's own code does not
      // run with flush-to-zero on; got is an integer and is not affected by the switch.
      qxtest::set_mxcsr(qxtest::kMxcsrDefault);
      EXPECT_EQ(got, c.want) << c.op << std::hex << " 0x" << c.x << " mode 0x" << mode;
    }
  for (const RoundingOp& op : kOps) {
    EXPECT_EQ(at<float>(op.f32, 0x7f800001u, 3), 0x7fc00001u) << op.name;
    EXPECT_EQ(at<float>(op.f32, 0xffc00123u, 3), 0xffc00123u) << op.name;
    EXPECT_EQ(at<float>(op.f32, 0xff800000u, 3), 0xff800000u) << op.name;
    EXPECT_EQ(at<float>(op.f32, 0x80000000u, 3), 0x80000000u) << op.name;
    EXPECT_EQ(at<double>(op.f64, 0x7ff0000000000001ull, 3), 0x7ff8000000000001ull) << op.name;
    EXPECT_EQ(at<double>(op.f64, 0xfff0000000000000ull, 3), 0xfff0000000000000ull) << op.name;
    EXPECT_EQ(at<double>(op.f64, 0x8000000000000000ull, 3), 0x8000000000000000ull) << op.name;
  }
}

// The guard rounds to nearest whatever the caller set: Rint and NearbyInt under a caller's
// upward mode, Round under toward zero.
TEST(Rounding, CallerRoundingModeHasNoEffect) {
  qxtest::FpStateRestorer restore;
  // Both values react to an upward mode: 0.4 would become 1 and 2.5 would become 3, where
  // nearest-even gives 0 and 2.
  const float x[2] = {0.4f, 2.5f};
  float r[2], n[2], q[2];
  qxtest::set_mxcsr(qxtest::kMxcsrUp);
  ASSERT_EQ(qelsRint_32f(x, r, 2), StatusOk);
  ASSERT_EQ(qelsNearbyInt_32f(x, n, 2), StatusOk);
  qxtest::set_mxcsr(qxtest::kMxcsrTowardZero);
  ASSERT_EQ(qelsRound_32f(x, q, 2), StatusOk);
  qxtest::set_mxcsr(qxtest::kMxcsrDefault);
  // Zero bits demand +0.0; a comparison with 0.0f would also let -0.0 through.
  EXPECT_EQ(bits(r[0]), 0u);
  EXPECT_EQ(bits(n[0]), 0u);
  EXPECT_EQ(r[1], 2.0f);
  EXPECT_EQ(n[1], 2.0f);
  EXPECT_EQ(q[1], 3.0f);
  const double xd[2] = {0.4, 2.5};
  double rd[2];
  qxtest::set_mxcsr(qxtest::kMxcsrDown);
  ASSERT_EQ(qelsRint_64f(xd, rd, 2), StatusOk);
  qxtest::set_mxcsr(qxtest::kMxcsrDefault);
  EXPECT_EQ(bits(rd[0]), 0u);
  EXPECT_EQ(rd[1], 2.0);
}

// Inexact as the caller in the computing mode sees it: set by a non-integral element, and by
// the 0.75 filler of a partial last tail group, for every operation but NearbyInt.
template <class T> void check_inexact_rule() {
  // Elements per group: 8 floats or 4 doubles, 32 bytes either way.
  constexpr int W = sizeof(T) == 4 ? 8 : 4;
  qxtest::FpStateRestorer restore;
  std::vector<T> ints(80), y(80);
  // Gives 0, -3, 10, -9, 20 and so on: mixed signs, and small enough to be exact in float, so the
  // elements themselves cannot raise inexact.
  for (int i = 0; i < 80; ++i) ints[i] = static_cast<T>(i % 2 ? -(i * 3) : i * 5);
  for (const RoundingOp& op : kOps)
    for (int len = 1; len <= 80; ++len) {
      // MXCSR flags are sticky, so they are cleared before every call; otherwise one partial
      // length would make all later ones look inexact.
      qxtest::set_mxcsr(qxtest::kMxcsrDefault);
      ASSERT_EQ(op.fn<T>()(ints.data(), y.data(), len), StatusOk);
      const std::uint32_t m = qxtest::get_mxcsr();
      // In floats, length 7 leaves a partial group and expects the flag, while length 8 does not.
      // In doubles, length 6 leaves two elements over and expects it.
      const bool want = op.raises_inexact && len % W != 0;
      // The whole register is compared, so a changed rounding mode or any other exception flag
      // fails as well. 0x20 is the inexact bit.
      EXPECT_EQ(m, qxtest::kMxcsrDefault | (want ? 0x20u : 0u)) << op.name << " len " << len;
    }
  // One non-integral element among integral ones, len a multiple of the group width.
  std::vector<T> one = ints;
  // Index 5 lies inside the 2 * W elements passed below for both precisions (16 and 8). That
  // length has no partial group, so the fraction is the sole source of the flag.
  one[5] = static_cast<T>(2.5);
  for (const RoundingOp& op : kOps) {
    qxtest::set_mxcsr(qxtest::kMxcsrDefault);
    ASSERT_EQ(op.fn<T>()(one.data(), y.data(), 2 * W), StatusOk);
    EXPECT_EQ(qxtest::get_mxcsr(), qxtest::kMxcsrDefault | (op.raises_inexact ? 0x20u : 0u)) << op.name;
    // A flag already set stays set.
    qxtest::set_mxcsr(qxtest::kMxcsrDefault | 0x20u);
    // Integral input in full groups raises nothing itself, so finding 0x20 afterwards shows that
    // the call kept the caller's flag.
    ASSERT_EQ(op.fn<T>()(ints.data(), y.data(), 2 * W), StatusOk);
    EXPECT_EQ(qxtest::get_mxcsr(), qxtest::kMxcsrDefault | 0x20u) << op.name;
  }
}

TEST(Rounding, SingleInexactFlagRule) { check_inexact_rule<float>(); }
TEST(Rounding, DoubleInexactFlagRule) { check_inexact_rule<double>(); }

TEST(Rounding, ListedFlagCases) {
  qxtest::FpStateRestorer restore;
  // Generic in function and pointers, so one lambda serves both precisions. Besides returning the
  // inexact state, it requires the five other exception bits (mask 0x1f) to be clear on each call.
  auto inexact_after = [](auto fn, const auto* x, auto* y, int len) {
    qxtest::set_mxcsr(qxtest::kMxcsrDefault);
    EXPECT_EQ(fn(x, y, len), StatusOk);
    const std::uint32_t m = qxtest::get_mxcsr();
    EXPECT_EQ(m & 0x1fu, 0u) << "a flag other than inexact";
    return (m & 0x20u) != 0;
  };
  const float f8[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  const float nonint[7] = {0.5f, 1.25f, -2.5f, 3.75f, 0.1f, -0.9f, 7.5f};
  float y[32];
  EXPECT_FALSE(inexact_after(qelsFloor_32f, f8, y, 8));
  EXPECT_TRUE(inexact_after(qelsFloor_32f, f8, y, 7));
  // Has both causes at once, fractions and a partial group, and NearbyInt must still leave the
  // flag clear.
  EXPECT_FALSE(inexact_after(qelsNearbyInt_32f, nonint, y, 7));
  const double d6[6] = {1, 2, 3, 4, 5, 6};
  // Four doubles fill a group, so in r1 the flag can come from 0.5 alone; r2 is the same length
  // without a fraction.
  const double r1[4] = {0.5, 1, 2, 3}, r2[4] = {1, 2, 3, 4};
  double yd[16];
  EXPECT_FALSE(inexact_after(qelsFloor_64f, d6, yd, 4));
  EXPECT_TRUE(inexact_after(qelsFloor_64f, d6, yd, 6));
  EXPECT_TRUE(inexact_after(qelsRint_64f, r1, yd, 4));
  EXPECT_FALSE(inexact_after(qelsRint_64f, r2, yd, 4));
  // Round: 8 or 24 integral values (4 or 12 in 64f) leave it clear, 7 (5) set it, 2.5 sets it,
  // and infinities (invalid inside, from inf - inf) leave invalid clear.
  float f24[24], inf8[8];
  for (int i = 0; i < 24; ++i) f24[i] = static_cast<float>(i - 7);
  for (float& v : inf8) v = value<float>(0x7f800000u);
  EXPECT_FALSE(inexact_after(qelsRound_32f, f24, y, 8));
  EXPECT_FALSE(inexact_after(qelsRound_32f, f24, y, 24));
  EXPECT_TRUE(inexact_after(qelsRound_32f, f24, y, 7));
  const float half[1] = {2.5f};
  const double halfd[1] = {2.5};
  EXPECT_TRUE(inexact_after(qelsRound_32f, half, y, 1));
  EXPECT_TRUE(inexact_after(qelsRound_64f, halfd, yd, 1));
  // The check that invalid stays clear happens inside the lambda; the value returned here covers
  // inexact alone.
  EXPECT_FALSE(inexact_after(qelsRound_32f, inf8, y, 8));
  double d12[12];
  for (int i = 0; i < 12; ++i) d12[i] = i * 3.0;
  EXPECT_FALSE(inexact_after(qelsRound_64f, d12, yd, 4));
  EXPECT_FALSE(inexact_after(qelsRound_64f, d12, yd, 12));
  EXPECT_TRUE(inexact_after(qelsRound_64f, d12, yd, 5));
}

// In any mode other than the computing one, MXCSR comes back exactly, flags included.
TEST(Rounding, OtherCallerModesComeBackExactly) {
  qxtest::FpStateRestorer restore;
  // Chosen to provoke flags: fractions, a signalling NaN, a subnormal and a length that leaves a
  // partial group. An unchanged register therefore means the flags were put back, not that none
  // arose.
  const float x[7] = {0.5f, value<float>(0x7f800001u), 1e-40f, -2.5f, 3, 4, 5};
  float y[7];
  // Two of the modes arrive with a flag already set, 0x1 for invalid and 0x20 for inexact, so
  // clearing flags on return would fail as surely as adding them.
  for (std::uint32_t mode : {qxtest::kMxcsrFtzDaz, qxtest::kMxcsrUp, qxtest::kMxcsrTowardZero | 0x1u,
                             qxtest::kMxcsrDown | 0x20u})
    for (const RoundingOp& op : kOps) {
      qxtest::set_mxcsr(mode);
      ASSERT_EQ(op.f32(x, y, 7), StatusOk);
      const std::uint32_t after = qxtest::get_mxcsr();
      qxtest::set_mxcsr(qxtest::kMxcsrDefault);
      EXPECT_EQ(after, mode) << op.name;
    }
}

TEST(Rounding, ArgumentErrorsTouchNothing) {
  float d[3] = {7, 7, 7};
  const float s[3] = {1.5f, 2.5f, 3.5f};
  for (const RoundingOp& op : kOps) {
    // The length is judged before the pointers: null pointers with length 0 or -3 report the size
    // error, and the null pointer status needs a positive length.
    EXPECT_EQ(op.f32(nullptr, nullptr, 0), StatusSizeError) << op.name;
    EXPECT_EQ(op.f64(nullptr, nullptr, -3), StatusSizeError) << op.name;
    EXPECT_EQ(op.f32(nullptr, d, 3), StatusNullPointer) << op.name;
    EXPECT_EQ(op.f32(s, nullptr, 3), StatusNullPointer) << op.name;
  }
  for (float v : d) EXPECT_EQ(v, 7.0f);
}

}  // namespace
