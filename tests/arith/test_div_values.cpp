// Div and Inv on 32f and 64f at every level: special operands, the zero-divisor report through
// the error hook, the status rule, tails and in-place calls.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <set>
#include <vector>

#include "arith/div_kernels.h"
#include "qelfx.h"
#include "support/fpstate.h"
#include "support/guarded.h"
#include "support/recording_hook.h"

namespace {

using namespace divtest;

// A special operand pair and its IEEE quotient. These results do not depend on the processor's
// reciprocal estimate: either the divisor is one the reduced kernels recompute exactly, or the
// dividend is zero, infinite or NaN, whose product with any finite reciprocal is fixed.
template <class T> struct Case {
  Bits<T> a, b, q;
  bool reported;  // divisor is +0 or -0
};

constexpr std::uint32_t kOne32 = 0x3f800000, kInf32 = 0x7f800000, kNegInf32 = 0xff800000;
constexpr std::uint32_t kDefaultNaN32 = 0xffc00000;
const Case<float> kCases32[] = {
    {kOne32, 0x00000000, kInf32, true},       // 1 / +0 = +inf
    {0xbf800000, 0x00000000, kNegInf32, true},// -1 / +0 = -inf
    {kOne32, 0x80000000, kNegInf32, true},    // 1 / -0 = -inf
    {0xbf800000, 0x80000000, kInf32, true},   // -1 / -0 = +inf
    {0x00000000, 0x00000000, kDefaultNaN32, true},  // 0 / 0
    {0x80000000, 0x00000000, kDefaultNaN32, true},  // -0 / +0
    {0x7fc12345, 0x00000000, 0x7fc12345, true},     // NaN / 0: the NaN, reported all the same
    {0x7f812345, 0x80000000, 0x7fc12345, true},     // signalling NaN / 0: made quiet
    {kInf32, 0x00000000, kInf32, true},             // inf / +0
    {kNegInf32, 0x00000000, kNegInf32, true},       // -inf / +0
    {kInf32, 0x80000000, kNegInf32, true},          // inf / -0
    {0x40400000, kInf32, 0x00000000, false},        // 3 / inf = +0
    {0x40400000, kNegInf32, 0x80000000, false},     // 3 / -inf = -0
    {0xc0400000, kInf32, 0x80000000, false},        // -3 / inf = -0
    {kOne32, kInf32, 0x00000000, false},            // 1 / inf
    {kOne32, kNegInf32, 0x80000000, false},         // 1 / -inf
    {kInf32, kInf32, kDefaultNaN32, false},         // inf / inf
    {kInf32, kNegInf32, kDefaultNaN32, false},
    {0x7fc00042, 0x40000000, 0x7fc00042, false},    // NaN / 2
    {0xff800042, 0x40000000, 0xffc00042, false},    // signalling NaN / 2, made quiet
    {0x7fc00011, 0xffc00022, 0x7fc00011, false},    // two NaNs: the dividend's
    {0x40000000, 0xffc00007, 0xffc00007, false},    // 2 / NaN
    {0x40000000, 0xff800007, 0xffc00007, false},    // 2 / signalling NaN, made quiet
    {kOne32, 0x7fc00003, 0x7fc00003, false},        // 1 / NaN
    {kOne32, 0x00000001, kInf32, false},            // 1 / 2^-149 overflows, unreported
    {kOne32, 0x80000001, kNegInf32, false},
    {0x31400000, 0x00000600, 0x76800000, false},    // 3 * 2^-30 / (3 * 2^-140) = 2^110
    {0x00000000, 0x00000001, 0x00000000, false},    // 0 / 2^-149
    {0x80000000, 0x00000001, 0x80000000, false},
    {kOne32, 0x7e800000, 0x00800000, false},        // 1 / 2^126 = 2^-126
    {kOne32, 0x7f000000, 0x00400000, false},        // 1 / 2^127 = 2^-127, subnormal
    {kOne32, 0xff000000, 0x80400000, false},
    {kOne32, 0x7f7fffff, 0x00200000, false},        // 1 / FLT_MAX = 2^-128 (1 + 2^-24) -> 2^-128
    {0x40400000, 0x7e800000, 0x01400000, false},    // 3 / 2^126
    {0x3f000000, 0x7e800000, 0x00400000, false},    // 0.5 / 2^126, subnormal
    {kInf32, 0x40400000, kInf32, false},            // inf / 3
    {kNegInf32, 0x40400000, kNegInf32, false},
    {kInf32, 0xc0400000, kNegInf32, false},
    {0x00000000, 0x40400000, 0x00000000, false},    // 0 / 3
    {0x80000000, 0x40400000, 0x80000000, false},
    {0x00000000, 0xc0400000, 0x80000000, false},
    {0x71800000, 0x30800000, kInf32, false},        // 2^100 / 2^-30 overflows, unreported
    {0x0d800000, 0x5d800000, 0x00000000, false},    // 2^-100 / 2^60 underflows to +0
};

constexpr std::uint64_t kOne64 = 0x3ff0000000000000, kInf64 = 0x7ff0000000000000;
constexpr std::uint64_t kNegInf64 = 0xfff0000000000000, kDefaultNaN64 = 0xfff8000000000000;
const Case<double> kCases64[] = {
    {kOne64, 0, kInf64, true},
    {0xbff0000000000000, 0, kNegInf64, true},
    {kOne64, 0x8000000000000000, kNegInf64, true},
    {0xbff0000000000000, 0x8000000000000000, kInf64, true},
    {0, 0, kDefaultNaN64, true},
    {0x8000000000000000, 0x8000000000000000, kDefaultNaN64, true},
    {0x7ff8000000012345, 0, 0x7ff8000000012345, true},
    {0x7ff0000000012345, 0, 0x7ff8000000012345, true},
    {kInf64, 0, kInf64, true},
    {kInf64, 0x8000000000000000, kNegInf64, true},
    {0x4008000000000000, kInf64, 0, false},               // 3 / inf
    {0x4008000000000000, kNegInf64, 0x8000000000000000, false},
    {kOne64, kInf64, 0, false},
    {kOne64, kNegInf64, 0x8000000000000000, false},
    {kInf64, kInf64, kDefaultNaN64, false},
    {kNegInf64, kInf64, kDefaultNaN64, false},
    {0x7ff8000000000042, 0x4000000000000000, 0x7ff8000000000042, false},
    {0xfff0000000000042, 0x4000000000000000, 0xfff8000000000042, false},
    {0x7ff8000000000011, 0xfff8000000000022, 0x7ff8000000000011, false},
    {0x4000000000000000, 0xfff0000000000007, 0xfff8000000000007, false},
    {kOne64, 0x7ff8000000000003, 0x7ff8000000000003, false},
    {kOne64, 0x0000000000000001, kInf64, false},          // 1 / 2^-1074, unreported
    {kOne64, 0x8000000000000001, kNegInf64, false},
    {kOne64, 0x0004000000000000, kInf64, false},          // 1 / 2^-1024
    {kOne64, 0x0010000000000000, 0x7fd0000000000000, false},  // 1 / 2^-1022 = 2^1022 (E = 1)
    {kOne64, 0x0018000000000000, 0x7fc5555555555555, false},  // 1 / (1.5 * 2^-1022)
    {0x0000000000000000, 0x0000000000000001, 0, false},
    {kOne64, 0x7fd0000000000000, 0x0010000000000000, false},  // 1 / 2^1022 = 2^-1022
    {kOne64, 0x7fe0000000000000, 0x0008000000000000, false},  // 1 / 2^1023, subnormal
    {kOne64, 0xffe0000000000000, 0x8008000000000000, false},
    {kOne64, 0x7fefffffffffffff, 0x0004000000000000, false},  // 1 / DBL_MAX -> 2^-1024
    {0x4008000000000000, 0x7fd0000000000000, 0x0028000000000000, false},  // 3 / 2^1022
    {kInf64, 0x4008000000000000, kInf64, false},
    {kNegInf64, 0x4008000000000000, kNegInf64, false},
    {0, 0x4008000000000000, 0, false},
    {0x8000000000000000, 0x4008000000000000, 0x8000000000000000, false},
    {0, 0xc008000000000000, 0x8000000000000000, false},
    {0x7e70000000000000, 0x39b0000000000000, kInf64, false},  // 2^1000 / 2^-100 overflows
    {0x0170000000000000, 0x4630000000000000, 0, false},       // 2^-1000 / 2^100 underflows
};

template <class T> const auto& cases() {
  if constexpr (std::is_same_v<T, float>) return kCases32;
  else return kCases64;
}

// Benign operands around the case: normal divisors in [0.5, 2), dividends in [-2, 2).
template <class T> void fill_normal(std::vector<T>& a, std::vector<T>& b, unsigned seed) {
  std::mt19937 g(seed);
  std::uniform_real_distribution<double> da(-2.0, 2.0), db(0.5, 2.0);
  for (auto& v : a) v = static_cast<T>(da(g));
  for (auto& v : b) v = static_cast<T>(db(g));
}

template <class T> void check_case_table() {
  for (const Kernel<T>& k : kernels<T>()) {
    for (const Case<T>& c : cases<T>()) {
      const T one = 1;
      if (k.is_inv() && c.a != bits(one)) continue;
      for (int len : {1, 7, 35, 70}) {
        for (int at : {0, len / 2, len - 1}) {
          std::vector<T> a(len), b(len), y(len);
          fill_normal(a, b, static_cast<unsigned>(len * 131 + at));
          a[at] = std::bit_cast<T>(c.a);
          b[at] = std::bit_cast<T>(c.b);
          qxtest::clear_hook_calls();
          const Status st = k(a.data(), b.data(), y.data(), len);
          const auto& calls = qxtest::hook_calls();
          SCOPED_TRACE(testing::Message() << k.name << " a=0x" << std::hex << c.a << " b=0x" << c.b
                                          << std::dec << " len " << len << " at " << at);
          EXPECT_EQ(bits(y[at]), c.q) << std::hex << "got 0x" << bits(y[at]);
          EXPECT_EQ(st, c.reported ? StatusSingularity : StatusOk);
          ASSERT_EQ(calls.size(), c.reported ? 1u : 0u);
          if (c.reported) {
            EXPECT_EQ(calls[0].code, StatusSingularity);
            EXPECT_EQ(calls[0].index, at);
          }
        }
      }
    }
  }
}

TEST(Div, SpecialOperands32f) { check_case_table<float>(); }
TEST(Div, SpecialOperands64f) { check_case_table<double>(); }

// The reduced kernels recompute the divisors their vector path cannot serve by one correct
// division, so those lanes are correctly rounded with no report: single precision above
// 8.50394379e37 (0x7e7fe800), zeros and subnormals; double precision for exponent fields 0, 1,
// 2045, 2046 and 2047.
TEST(Div, RecomputedDivisorsAreCorrectlyRounded32f) {
  std::mt19937 g(7);
  std::vector<float> a(4096), b(4096), y(4096);
  for (int i = 0; i < 4096; ++i) {
    // Divisors: the band 0x7e7fe801..0x7e7fffff, E = 253/254 and subnormals, either sign.
    std::uint32_t bb;
    switch (i % 3) {
      case 0: bb = 0x7e7fe801u + g() % 0x17ffu; break;
      case 1: bb = 0x7e800000u + g() % 0x00ffffffu; break;
      default: bb = 1u + g() % 0x007fffffu; break;
    }
    bb |= (g() & 1u) << 31;
    b[i] = f32(bb);
    // Dividends: quotient in the normal range for the huge divisors, anything finite otherwise.
    const std::uint32_t ea = i % 3 == 2 ? 1 + g() % 120 : 130 + g() % 124;
    a[i] = f32((ea << 23) | (g() & 0x807fffffu));
  }
  for (const Kernel<float>& k : kKernels32) {
    qxtest::clear_hook_calls();
    ASSERT_EQ(k(a.data(), b.data(), y.data(), 4096), StatusOk) << k.name;
    EXPECT_TRUE(qxtest::hook_calls().empty());
    for (int i = 0; i < 4096; ++i) {
      const float q = cr_div32(k.is_inv() ? 1.0f : a[i], b[i]);
      ASSERT_EQ(bits(y[i]), bits(q)) << k.name << " i " << i << std::hex << " a 0x" << bits(a[i])
                                     << " b 0x" << bits(b[i]);
    }
  }
}

// The divisors just above 8.50394379e37 and below 2^126 are recomputed in the reduced Div
// kernels as in the Inv kernels: the estimate of their reciprocal may be flushed to zero, which
// would turn 1e38 / 8.505e37 into 0.
TEST(Div, DivisorBelowTwoTo126IsNotFlushed32f) {
  for (const Kernel<float>& k : kKernels32) {
    if (k.is_inv()) continue;
    for (float d : {8.505e37f, 8.5039443e37f, -8.507e37f}) {
      float a[3] = {1e38f, -3e38f, std::numeric_limits<float>::infinity()}, b[3] = {d, d, d}, y[3];
      qxtest::clear_hook_calls();
      ASSERT_EQ(k(a, b, y, 3), StatusOk) << k.name;
      EXPECT_TRUE(qxtest::hook_calls().empty());
      for (int i = 0; i < 3; ++i)
        EXPECT_EQ(bits(y[i]), bits(cr_div32(a[i], b[i]))) << k.name << " " << a[i] << " / " << d;
    }
  }
}

TEST(Div, RecomputedDivisorsAreCorrectlyRounded64f) {
  std::mt19937_64 g(11);
  std::vector<double> a(4096), b(4096), y(4096);
  for (int i = 0; i < 4096; ++i) {
    std::uint64_t eb, ea;
    switch (i % 4) {
      case 0: eb = 2045 + g() % 2; ea = 1023 + 100 + g() % 900; break;  // |b| >= 2^1022
      case 1: eb = 1; ea = 1023 - 900 + g() % 800; break;               // |b| < 2^-1021
      case 2: eb = 0; ea = 1023 - 1000 + g() % 900; break;              // subnormal
      default: eb = 2 + g() % 2043; ea = 1023 - 20 + g() % 40; break;   // ordinary, for company
    }
    std::uint64_t fb = g() & 0x000fffffffffffffull;
    if (eb == 0 && fb == 0) fb = 1;
    b[i] = f64((eb << 52) | fb | (g() & 1) << 63);
    a[i] = f64((ea << 52) | (g() & 0x800fffffffffffffull));
  }
  for (const Kernel<double>& k : kKernels64) {
    qxtest::clear_hook_calls();
    ASSERT_EQ(k(a.data(), b.data(), y.data(), 4096), StatusOk) << k.name;
    EXPECT_TRUE(qxtest::hook_calls().empty());
    for (int i = 0; i < 4096; ++i) {
      if (i % 4 == 3 && k.level != Level::Full) continue;  // estimate path: see the accuracy suite
      const double aa = k.is_inv() ? 1.0 : a[i];
      if (k.is_inv() && (i % 4 == 0)) continue;  // 1 / |b| >= 2^1022 is subnormal: in the table
      ASSERT_EQ(bits(y[i]), bits(cr_div64(aa, b[i]))) << k.name << " i " << i << std::hex
                                                      << " a 0x" << bits(aa) << " b 0x" << bits(b[i]);
    }
  }
}

// Zero divisors at given indices among divisors that are special with code 0 (infinite, NaN,
// subnormal, huge) and ordinary ones: one hook call per zero divisor, in increasing index order,
// with the kernel's arrays and hook word, and the status 18 kept to the end.
template <class T> void check_reports(const Kernel<T>& k, int len, std::vector<int> zeros,
                                      std::vector<int> quiet_specials,
                                      const std::uint32_t*& hook_word) {
  std::vector<T> a(len), b(len), y(len);
  fill_normal(a, b, static_cast<unsigned>(len));
  const T inf = std::numeric_limits<T>::infinity();
  const T quiet[] = {inf, -inf, std::numeric_limits<T>::quiet_NaN(), std::numeric_limits<T>::denorm_min(),
                     std::numeric_limits<T>::max()};
  for (std::size_t j = 0; j < quiet_specials.size(); ++j) b[quiet_specials[j]] = quiet[j % 5];
  for (std::size_t j = 0; j < zeros.size(); ++j) {
    b[zeros[j]] = j % 2 ? T(-0.0) : T(0.0);
    a[zeros[j]] = T(2);
  }
  qxtest::clear_hook_calls();
  const Status st = k(a.data(), b.data(), y.data(), len);
  const auto& calls = qxtest::hook_calls();
  SCOPED_TRACE(testing::Message() << k.name << " len " << len);
  EXPECT_EQ(st, zeros.empty() ? StatusOk : StatusSingularity);
  ASSERT_EQ(calls.size(), zeros.size());
  const void* src1 = k.is_inv() ? static_cast<const void*>(b.data()) : a.data();
  for (std::size_t j = 0; j < zeros.size(); ++j) {
    EXPECT_EQ(calls[j].code, StatusSingularity);
    EXPECT_EQ(calls[j].index, zeros[j]);
    EXPECT_EQ(calls[j].src1, src1);
    EXPECT_EQ(calls[j].src2, static_cast<const void*>(b.data()));
    EXPECT_EQ(calls[j].dst1, static_cast<const void*>(y.data()));
    EXPECT_EQ(calls[j].dst2, static_cast<const void*>(y.data()));
    ASSERT_NE(calls[j].hook_word, nullptr);
    EXPECT_EQ(*calls[j].hook_word, 0u);
    if (hook_word == nullptr) hook_word = calls[j].hook_word;
    EXPECT_EQ(calls[j].hook_word, hook_word) << "one hook word per kernel";
    EXPECT_EQ(bits(y[zeros[j]]), bits(j % 2 ? -inf : inf));  // 2 / +-0 and 1 / +-0
  }
}

template <class T> void check_report_protocol() {
  std::set<const std::uint32_t*> words;
  for (const Kernel<T>& k : kernels<T>()) {
    const std::uint32_t* word = nullptr;
    check_reports(k, 3, {0, 2}, {}, word);                 // the example {1,2,3} / {0,1,0}
    check_reports(k, 32, {5}, {}, word);                   // one block, one zero
    check_reports(k, 35, {33}, {}, word);                  // zero in the tail
    check_reports(k, 35, {34}, {3, 20, 33}, word);         // last element of the tail
    check_reports(k, 35, {1, 7}, {4, 5, 6}, word);         // two in one block, code-0 lanes between
    check_reports(k, 100, {3}, {40, 70, 99}, word);        // early report, later blocks quiet
    check_reports(k, 100, {}, {0, 17, 31, 32, 64, 98}, word);  // specials with code 0 only
    check_reports(k, 67, {15, 16, 31, 32, 63, 64, 66}, {}, word);  // block and vector edges
    words.insert(word);
  }
  EXPECT_EQ(words.size(), std::size(kernels<T>())) << "every kernel has its own hook word";
}

TEST(Div, ZeroDivisorReports32f) { check_report_protocol<float>(); }
TEST(Div, ZeroDivisorReports64f) { check_report_protocol<double>(); }

// In place: dst == src1, dst == src2, or all three the same array (Inv: src == dst) give the
// bits, status and reported indices of separate arrays, zero divisors included.
template <class T> void check_in_place() {
  const T inf = std::numeric_limits<T>::infinity();
  const T specials[] = {T(0.0), T(-0.0), inf, -inf, std::numeric_limits<T>::quiet_NaN(),
                        std::numeric_limits<T>::denorm_min(), std::numeric_limits<T>::max(), T(3)};
  for (const Kernel<T>& k : kernels<T>()) {
    for (int len : {1, 3, 8, 15, 16, 17, 31, 32, 33, 47, 64, 100}) {
      std::vector<T> a(len), b(len), ref(len);
      fill_normal(a, b, static_cast<unsigned>(len + 1000));
      for (int i = 3; i < len; i += 7) b[i] = specials[(i / 7) % 8];
      for (int i = 5; i < len; i += 11) a[i] = specials[(i / 11 + 3) % 8];
      qxtest::clear_hook_calls();
      const Status st_ref = k(a.data(), b.data(), ref.data(), len);
      std::vector<int> idx_ref;
      for (const auto& c : qxtest::hook_calls()) idx_ref.push_back(c.index);

      enum { IntoA, IntoB, AllSame };
      for (int mode : {IntoA, IntoB, AllSame}) {
        if (k.is_inv() && mode != IntoB) continue;
        std::vector<T> x = mode == IntoA ? a : b;
        std::vector<T> a2 = a;
        const T* pa = mode == IntoA ? x.data() : a2.data();
        const T* pb = mode == IntoA ? b.data() : x.data();
        std::vector<T> ref2 = ref;
        Status st2 = st_ref;
        std::vector<int> idx2 = idx_ref;
        if (mode == AllSame) {  // x / x: compare with separate arrays holding b twice
          qxtest::clear_hook_calls();
          st2 = k(b.data(), b.data(), ref2.data(), len);
          idx2.clear();
          for (const auto& c : qxtest::hook_calls()) idx2.push_back(c.index);
          pa = x.data();
        }
        qxtest::clear_hook_calls();
        const Status st = k(pa, pb, x.data(), len);
        SCOPED_TRACE(testing::Message() << k.name << " len " << len << " mode " << mode);
        EXPECT_EQ(st, st2);
        std::vector<int> idx;
        for (const auto& c : qxtest::hook_calls()) idx.push_back(c.index);
        EXPECT_EQ(idx, idx2);
        for (int i = 0; i < len; ++i) ASSERT_EQ(bits(x[i]), bits(ref2[i])) << "i " << i;
      }
    }
  }
}

TEST(Div, InPlaceEqualsSeparateArrays32f) { check_in_place<float>(); }
TEST(Div, InPlaceEqualsSeparateArrays64f) { check_in_place<double>(); }

// In place against an inaccessible page (Powx runs the Inv kernels on its destination): for
// every len up to three blocks, nothing outside [0, len) is read or written, and the results
// are those of separate arrays.
template <class T> void check_in_place_bounds() {
  for (const Kernel<T>& k : kernels<T>()) {
    for (int len = 1; len <= 3 * k.block + 4; ++len) {
      std::vector<T> a(len), b(len), ref(len);
      fill_normal(a, b, static_cast<unsigned>(len));
      for (int i = 2; i < len; i += 9) b[i] = T(0);
      const Status st_ref = k(a.data(), b.data(), ref.data(), len);
      for (qxtest::Place place : {qxtest::Place::AgainstEnd, qxtest::Place::AgainstStart}) {
        for (bool into_a : {false, true}) {
          if (into_a && k.is_inv()) continue;
          qxtest::GuardedArray<T> x(len, place);
          std::memcpy(x.data(), into_a ? a.data() : b.data(), len * sizeof(T));
          const Status st = into_a ? k(x.data(), b.data(), x.data(), len) : k(a.data(), x.data(), x.data(), len);
          SCOPED_TRACE(testing::Message() << k.name << " len " << len << (into_a ? " dst = src1" : " dst = src2"));
          EXPECT_EQ(st, st_ref);
          EXPECT_TRUE(x.slack_intact());
          for (int i = 0; i < len; ++i) ASSERT_EQ(bits(x[i]), bits(ref[i])) << "i " << i;
        }
      }
    }
  }
}

TEST(Div, InPlaceStaysWithinArrays32f) { check_in_place_bounds<float>(); }
TEST(Div, InPlaceStaysWithinArrays64f) { check_in_place_bounds<double>(); }

// The full-accuracy kernels round to nearest whatever the caller's mode and flush settings:
// 1/3 = 0x3eaaaaab; a subnormal divisor and a subnormal quotient keep their values.
TEST(Div, FullAccuracyIgnoresCallerMode) {
  for (std::uint32_t mode : {qxtest::kMxcsrDefault, qxtest::kMxcsrTowardZero, qxtest::kMxcsrUp,
                             qxtest::kMxcsrDown, qxtest::kMxcsrFtzDaz}) {
    qxtest::FpStateRestorer restore;
    float a[4] = {1.0f, f32(0x38800000), 1.0f, -1.0f}, b[4] = {3.0f, f32(0x00600000), f32(0x7f000000), 3.0f};
    float y[4], z[4];
    double A[3] = {1.0, 0x1p-60, 1.0}, B[3] = {3.0, f64(0x0000000000000003), 0x1p1023}, Y[3], Z[3];
    qxtest::set_mxcsr(mode);
    const Status s1 = qelsDiv_32f_A24(a, b, y, 4);
    const Status s2 = qelsInv_32f_A24(b, z, 4);
    const Status s3 = qelsDiv_64f_A53(A, B, Y, 3);
    const Status s4 = qelsInv_64f_A53(B, Z, 3);
    const std::uint32_t after = qxtest::get_mxcsr();
    qxtest::set_mxcsr(qxtest::kMxcsrDefault);
    SCOPED_TRACE(testing::Message() << "mxcsr 0x" << std::hex << mode);
    EXPECT_EQ(after & 0xffc0u, mode & 0xffc0u);
    EXPECT_EQ(s1 | s2 | s3 | s4, StatusOk);
    EXPECT_EQ(bits(y[0]), 0x3eaaaaabu);                       // 1/3
    EXPECT_EQ(bits(y[1]), 0x77aaaaabu);                       // 2^-14 / (0.75 * 2^-126), subnormal divisor
    EXPECT_EQ(bits(y[2]), 0x00400000u);                       // 1 / 2^127 = 2^-127
    EXPECT_EQ(bits(y[3]), 0xbeaaaaabu);
    EXPECT_EQ(bits(z[0]), 0x3eaaaaabu);
    EXPECT_EQ(bits(z[1]), 0x7eaaaaabu);                       // 1 / (0.75 * 2^-126)
    EXPECT_EQ(bits(z[2]), 0x00400000u);
    EXPECT_EQ(bits(Y[0]), 0x3fd5555555555555ull);
    EXPECT_EQ(bits(Y[1]), 0x7f35555555555555ull);             // 2^-60 / (3 * 2^-1074)
    EXPECT_EQ(bits(Z[0]), 0x3fd5555555555555ull);
    EXPECT_EQ(bits(Z[2]), 0x0008000000000000ull);             // 2^-1023
  }
}

}  // namespace
