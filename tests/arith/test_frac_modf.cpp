// Frac and Modf on 32f and 64f: every result against an exact integer reference, the listed
// values, infinities and NaNs in blocks and tail groups (the special-lane path), subnormals
// under a caller's flush settings, in-place and dst1 == dst2 calls, the argument checks, and
// the inexact flag with its filler rule.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "bit_samples.h"
#include "qelfx.h"
#include "support/fpstate.h"
#include "support/recording_hook.h"

namespace {

using samples::U;
using samples::bits;
using samples::value;

template <class T> using FracFn = Status (*)(const T*, T*, int);
template <class T> using ModfFn = Status (*)(const T*, T*, T*, int);

template <class T> FracFn<T> frac_fn() {
  if constexpr (sizeof(T) == 4) return qelsFrac_32f; else return qelsFrac_64f;
}
template <class T> ModfFn<T> modf_fn() {
  if constexpr (sizeof(T) == 4) return qelsModf_32f; else return qelsModf_64f;
}

template <class T> std::vector<T> as_values(const std::vector<U<T>>& b) {
  std::vector<T> v(b.size());
  for (std::size_t i = 0; i < b.size(); ++i) v[i] = value<T>(b[i]);
  return v;
}

// Inputs rich in special lanes: the sample mix with every fifth element an infinity or a NaN.
template <class T> std::vector<U<T>> inputs(std::uint64_t seed, int n) {
  using O = exact::Ops<T>;
  std::vector<U<T>> in = samples::sample<T>(seed, n);
  const U<T> specials[] = {O::kInf, O::kInf | O::kSign, O::kInf | 1, O::kInf | O::kSign | 5,
                           O::kInf | O::kQuiet | 0x77, O::kDefaultNaN};
  for (int i = 4; i < n; i += 5) in[i] = specials[(i / 5) % 6];
  return in;
}

template <class T> void check_against_reference(const std::vector<U<T>>& in) {
  using O = exact::Ops<T>;
  const std::vector<T> x = as_values<T>(in);
  const int n = static_cast<int>(x.size());
  std::vector<T> f(n), ip(n), fp(n);
  qxtest::clear_hook_calls();
  ASSERT_EQ(frac_fn<T>()(x.data(), f.data(), n), StatusOk);
  ASSERT_EQ(modf_fn<T>()(x.data(), ip.data(), fp.data(), n), StatusOk);
  EXPECT_TRUE(qxtest::hook_calls().empty());
  for (int i = 0; i < n; ++i) {
    ASSERT_EQ(bits(f[i]), O::frac(in[i])) << "Frac i " << i << std::hex << " x 0x" << in[i];
    ASSERT_EQ(bits(ip[i]), O::int_part(in[i])) << "Modf int i " << i << std::hex << " x 0x" << in[i];
    ASSERT_EQ(bits(fp[i]), O::frac(in[i])) << "Modf frac i " << i << std::hex << " x 0x" << in[i];
  }
}

TEST(FracModf, SingleMatchesExactReference) {
  std::vector<std::uint32_t> in = inputs<float>(51, 60000);
  for (std::uint64_t b = 0; b < (1ull << 32); b += 65521) in.push_back(static_cast<std::uint32_t>(b));
  for (std::uint32_t b = 0x4afffff0u; b < 0x4b000010u; ++b) { in.push_back(b); in.push_back(b | 0x80000000u); }
  check_against_reference<float>(in);
}

TEST(FracModf, DoubleMatchesExactReference) {
  std::vector<std::uint64_t> in = inputs<double>(52, 80000);
  for (std::uint64_t b = 0x432ffffffffffff0ull; b < 0x4330000000000010ull; ++b) {
    in.push_back(b);
    in.push_back(b | 0x8000000000000000ull);
  }
  check_against_reference<double>(in);
}

// Every length class (Frac: blocks of 16; Modf: 32 in 32f, 16 in 64f; tails of up to 2, 4
// groups), with special lanes at every position of blocks and partial tail groups: the
// results of one long call, nothing after element len - 1 written, and in-place calls equal.
template <class T> void check_lengths() {
  using O = exact::Ops<T>;
  const U<T> canary = static_cast<U<T>>(0x5a5a5a5a5a5a5a5aull);
  for (int stride : {3, 7}) {
    std::vector<U<T>> in = samples::sample<T>(53 + stride, 140);
    for (int i = stride - 1; i < 140; i += stride) in[i] = (i % 2) ? O::kInf | O::kSign : O::kInf | 3;
    const std::vector<T> x = as_values<T>(in);
    for (int len = 1; len <= 100; ++len) {
      std::vector<T> f(len + 8, value<T>(canary)), ip(len + 8, value<T>(canary)), fp(len + 8, value<T>(canary));
      ASSERT_EQ(frac_fn<T>()(x.data(), f.data(), len), StatusOk);
      ASSERT_EQ(modf_fn<T>()(x.data(), ip.data(), fp.data(), len), StatusOk);
      for (int i = 0; i < len; ++i) {
        ASSERT_EQ(bits(f[i]), O::frac(in[i])) << "Frac len " << len << " i " << i;
        ASSERT_EQ(bits(ip[i]), O::int_part(in[i])) << "Modf int, len " << len << " i " << i;
        ASSERT_EQ(bits(fp[i]), O::frac(in[i])) << "Modf frac, len " << len << " i " << i;
      }
      for (int i = len; i < len + 8; ++i) {
        ASSERT_EQ(bits(f[i]), canary) << "Frac len " << len;
        ASSERT_EQ(bits(ip[i]), canary) << "Modf dst1 len " << len;
        ASSERT_EQ(bits(fp[i]), canary) << "Modf dst2 len " << len;
      }
      // In place: src = dst (Frac), src = dst1 and src = dst2 (Modf), dst1 = dst2 (fractions).
      std::vector<T> a(x.begin(), x.begin() + len), b = a, c = a, o(len), d(len);
      ASSERT_EQ(frac_fn<T>()(a.data(), a.data(), len), StatusOk);
      ASSERT_EQ(modf_fn<T>()(b.data(), b.data(), o.data(), len), StatusOk);
      ASSERT_EQ(modf_fn<T>()(c.data(), d.data(), c.data(), len), StatusOk);
      std::vector<T> same(len);
      ASSERT_EQ(modf_fn<T>()(x.data(), same.data(), same.data(), len), StatusOk);
      for (int i = 0; i < len; ++i) {
        ASSERT_EQ(bits(a[i]), bits(f[i])) << "Frac in place, len " << len << " i " << i;
        ASSERT_EQ(bits(b[i]), bits(ip[i])) << "Modf src = dst1, len " << len << " i " << i;
        ASSERT_EQ(bits(o[i]), bits(fp[i])) << "Modf src = dst1, len " << len << " i " << i;
        ASSERT_EQ(bits(d[i]), bits(ip[i])) << "Modf src = dst2, len " << len << " i " << i;
        ASSERT_EQ(bits(c[i]), bits(fp[i])) << "Modf src = dst2, len " << len << " i " << i;
        ASSERT_EQ(bits(same[i]), bits(fp[i])) << "Modf dst1 = dst2, len " << len << " i " << i;
      }
    }
  }
}

TEST(FracModf, SingleEveryLengthClass) { check_lengths<float>(); }
TEST(FracModf, DoubleEveryLengthClass) { check_lengths<double>(); }

// The listed values, each placed in a block and in the tail.
TEST(FracModf, ListedValues) {
  struct F32 { float x, ip, fp; };
  const F32 s[] = {
      {2.75f, 2.0f, 0.75f}, {-2.75f, -2.0f, -0.75f}, {-0.5f, -0.0f, -0.5f}, {3.0f, 3.0f, 0.0f},
      {-3.0f, -3.0f, -0.0f}, {0.0f, 0.0f, 0.0f}, {-0.0f, -0.0f, -0.0f},
      {8388607.5f, 8388607.0f, 0.5f}, {16777216.0f, 16777216.0f, 0.0f}, {-1.0e30f, -1.0e30f, -0.0f},
      {value<float>(0x3e99999au), 0.0f, value<float>(0x3e99999au)},  // 0.3 comes back as it is
  };
  for (const F32& c : s)
    for (int where : {0, 31, 40}) {
      std::vector<float> x(45, 1.0f), f(45), ip(45), fp(45);
      x[where] = c.x;
      ASSERT_EQ(qelsFrac_32f(x.data(), f.data(), 45), StatusOk);
      ASSERT_EQ(qelsModf_32f(x.data(), ip.data(), fp.data(), 45), StatusOk);
      EXPECT_EQ(bits(f[where]), bits(c.fp)) << "Frac(" << c.x << ")";
      EXPECT_EQ(bits(ip[where]), bits(c.ip)) << "Modf(" << c.x << ") int";
      EXPECT_EQ(bits(fp[where]), bits(c.fp)) << "Modf(" << c.x << ") frac";
    }
  struct F64 { double x, ip, fp; };
  const F64 d[] = {
      {4503599627370495.5, 4503599627370495.0, 0.5}, {4503599627370496.0, 4503599627370496.0, 0.0},
      {-4503599627370496.0, -4503599627370496.0, -0.0}, {-4503599627370495.5, -4503599627370495.0, -0.5},
      {-2.75, -2.0, -0.75}, {-0.0, -0.0, -0.0},
  };
  for (const F64& c : d)
    for (int where : {0, 15, 40}) {
      std::vector<double> x(45, 1.0), f(45), ip(45), fp(45);
      x[where] = c.x;
      ASSERT_EQ(qelsFrac_64f(x.data(), f.data(), 45), StatusOk);
      ASSERT_EQ(qelsModf_64f(x.data(), ip.data(), fp.data(), 45), StatusOk);
      EXPECT_EQ(bits(f[where]), bits(c.fp)) << "Frac(" << c.x << ")";
      EXPECT_EQ(bits(ip[where]), bits(c.ip)) << "Modf(" << c.x << ") int";
      EXPECT_EQ(bits(fp[where]), bits(c.fp)) << "Modf(" << c.x << ") frac";
    }
}

// Infinities and NaNs: arrays made only of them return StatusOk with no hook call; the results
// are the listed bits, also at the last index of a block and in a partial tail group.
TEST(FracModf, InfinitiesAndNaNs) {
  struct S32 { std::uint32_t x, ip, fp; };
  const S32 s[] = {
      {0x7f800000, 0x7f800000, 0x00000000}, {0xff800000, 0xff800000, 0x80000000},
      {0x7f800001, 0x7fc00001, 0x7fc00001}, {0xff800001, 0xffc00001, 0xffc00001},
      {0x7fc00000, 0x7fc00000, 0x7fc00000}, {0xffc12345, 0xffc12345, 0xffc12345},
  };
  for (int len : {6, 16, 19, 31, 32, 33}) {
    std::vector<float> x(len), f(len), ip(len), fp(len);
    for (int i = 0; i < len; ++i) x[i] = value<float>(s[i % 6].x);
    qxtest::clear_hook_calls();
    ASSERT_EQ(qelsFrac_32f(x.data(), f.data(), len), StatusOk);
    ASSERT_EQ(qelsModf_32f(x.data(), ip.data(), fp.data(), len), StatusOk);
    EXPECT_TRUE(qxtest::hook_calls().empty());
    for (int i = 0; i < len; ++i) {
      EXPECT_EQ(bits(f[i]), s[i % 6].fp) << "Frac len " << len << " i " << i;
      EXPECT_EQ(bits(ip[i]), s[i % 6].ip) << "Modf int len " << len << " i " << i;
      EXPECT_EQ(bits(fp[i]), s[i % 6].fp) << "Modf frac len " << len << " i " << i;
    }
  }
  struct S64 { std::uint64_t x, ip, fp; };
  const S64 d[] = {
      {0x7ff0000000000000, 0x7ff0000000000000, 0x0000000000000000},
      {0xfff0000000000000, 0xfff0000000000000, 0x8000000000000000},
      {0x7ff0000000000001, 0x7ff8000000000001, 0x7ff8000000000001},
      {0xfff8000000000abc, 0xfff8000000000abc, 0xfff8000000000abc},
  };
  for (int len : {4, 15, 16, 17, 19}) {
    std::vector<double> x(len), f(len), ip(len), fp(len);
    for (int i = 0; i < len; ++i) x[i] = value<double>(d[i % 4].x);
    qxtest::clear_hook_calls();
    ASSERT_EQ(qelsFrac_64f(x.data(), f.data(), len), StatusOk);
    ASSERT_EQ(qelsModf_64f(x.data(), ip.data(), fp.data(), len), StatusOk);
    EXPECT_TRUE(qxtest::hook_calls().empty());
    for (int i = 0; i < len; ++i) {
      EXPECT_EQ(bits(f[i]), d[i % 4].fp) << "Frac len " << len << " i " << i;
      EXPECT_EQ(bits(ip[i]), d[i % 4].ip) << "Modf int len " << len << " i " << i;
      EXPECT_EQ(bits(fp[i]), d[i % 4].fp) << "Modf frac len " << len << " i " << i;
    }
  }
  // len 19 in 32f with an infinity at index 18, the last lane of the partial tail group.
  std::vector<float> x(19, 2.25f), f(19);
  x[18] = value<float>(0xff800000u);
  ASSERT_EQ(qelsFrac_32f(x.data(), f.data(), 19), StatusOk);
  EXPECT_EQ(bits(f[18]), 0x80000000u);
  EXPECT_EQ(f[17], 0.25f);
}

// Subnormals come back unchanged (Modf: a zero of their sign and themselves), also when the
// caller has flush-to-zero and denormals-are-zero set.
TEST(FracModf, SubnormalsUnderCallerFlushSettings) {
  qxtest::FpStateRestorer restore;
  const float xs[4] = {value<float>(0x00000001u), value<float>(0x807fffffu), value<float>(0x00400000u),
                       value<float>(0x80000003u)};
  const double xd[2] = {value<double>(0x0000000000000001ull), value<double>(0x800fffffffffffffull)};
  float f[4], ip[4], fp[4];
  double fd[2], ipd[2], fpd[2];
  qxtest::set_mxcsr(qxtest::kMxcsrFtzDaz);
  ASSERT_EQ(qelsFrac_32f(xs, f, 4), StatusOk);
  ASSERT_EQ(qelsModf_32f(xs, ip, fp, 4), StatusOk);
  ASSERT_EQ(qelsFrac_64f(xd, fd, 2), StatusOk);
  ASSERT_EQ(qelsModf_64f(xd, ipd, fpd, 2), StatusOk);
  const std::uint32_t after = qxtest::get_mxcsr();
  qxtest::set_mxcsr(qxtest::kMxcsrDefault);
  EXPECT_EQ(after, qxtest::kMxcsrFtzDaz);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(bits(f[i]), bits(xs[i]));
    EXPECT_EQ(bits(fp[i]), bits(xs[i]));
    EXPECT_EQ(bits(ip[i]), bits(xs[i]) & 0x80000000u);
  }
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(bits(fd[i]), bits(xd[i]));
    EXPECT_EQ(bits(fpd[i]), bits(xd[i]));
    EXPECT_EQ(bits(ipd[i]), bits(xd[i]) & 0x8000000000000000ull);
  }
}

// Inexact for a caller in the computing mode: set by the filler when len is not a multiple of
// the group width, and by a non-integral element; infinities raise invalid inside, which the
// guard clears, and nothing else.
template <class T> void check_flags() {
  constexpr int W = sizeof(T) == 4 ? 8 : 4;
  qxtest::FpStateRestorer restore;
  std::vector<T> ints(70), infs(70), y(70), y2(70);
  for (int i = 0; i < 70; ++i) {
    ints[i] = static_cast<T>(i % 3 ? i * 7 : -i);
    infs[i] = value<T>(i % 2 ? exact::Ops<T>::kInf : exact::Ops<T>::kInf | exact::Ops<T>::kSign);
  }
  for (int len = 1; len <= 70; ++len) {
    const std::uint32_t want = qxtest::kMxcsrDefault | (len % W ? 0x20u : 0u);
    qxtest::set_mxcsr(qxtest::kMxcsrDefault);
    ASSERT_EQ(frac_fn<T>()(ints.data(), y.data(), len), StatusOk);
    EXPECT_EQ(qxtest::get_mxcsr(), want) << "Frac integral values, len " << len;
    qxtest::set_mxcsr(qxtest::kMxcsrDefault);
    ASSERT_EQ(modf_fn<T>()(ints.data(), y.data(), y2.data(), len), StatusOk);
    EXPECT_EQ(qxtest::get_mxcsr(), want) << "Modf integral values, len " << len;
    qxtest::set_mxcsr(qxtest::kMxcsrDefault);
    ASSERT_EQ(frac_fn<T>()(infs.data(), y.data(), len), StatusOk);
    EXPECT_EQ(qxtest::get_mxcsr(), want) << "Frac infinities, len " << len;
    qxtest::set_mxcsr(qxtest::kMxcsrDefault);
    ASSERT_EQ(modf_fn<T>()(infs.data(), y.data(), y2.data(), len), StatusOk);
    EXPECT_EQ(qxtest::get_mxcsr(), want) << "Modf infinities, len " << len;
  }
  std::vector<T> one = ints;
  one[W - 1] = static_cast<T>(sizeof(T) == 4 ? 2.5 : -0.5);
  qxtest::set_mxcsr(qxtest::kMxcsrDefault);
  ASSERT_EQ(frac_fn<T>()(one.data(), y.data(), W), StatusOk);
  EXPECT_EQ(qxtest::get_mxcsr(), qxtest::kMxcsrDefault | 0x20u);
  qxtest::set_mxcsr(qxtest::kMxcsrDefault);
  ASSERT_EQ(modf_fn<T>()(one.data(), y.data(), y2.data(), W), StatusOk);
  EXPECT_EQ(qxtest::get_mxcsr(), qxtest::kMxcsrDefault | 0x20u);
  // Another caller mode comes back exactly, pending flags included.
  const std::uint32_t other = qxtest::kMxcsrUp | 0x21u;
  qxtest::set_mxcsr(other);
  ASSERT_EQ(modf_fn<T>()(one.data(), y.data(), y2.data(), 7), StatusOk);
  ASSERT_EQ(frac_fn<T>()(infs.data(), y.data(), 7), StatusOk);
  const std::uint32_t after = qxtest::get_mxcsr();
  qxtest::set_mxcsr(qxtest::kMxcsrDefault);
  EXPECT_EQ(after, other);
}

TEST(FracModf, SingleFlags) { check_flags<float>(); }
TEST(FracModf, DoubleFlags) { check_flags<double>(); }

// Checks: len, then src, then dst1, then dst2; nothing is written on an error.
TEST(FracModf, ArgumentChecksInOrder) {
  const float x[3] = {1.5f, 2.5f, 3.5f};
  float a[3] = {9, 9, 9}, b[3] = {9, 9, 9};
  EXPECT_EQ(qelsModf_32f(nullptr, nullptr, nullptr, 0), StatusSizeError);
  EXPECT_EQ(qelsModf_64f(nullptr, nullptr, nullptr, -1), StatusSizeError);
  EXPECT_EQ(qelsModf_32f(nullptr, a, b, 3), StatusNullPointer);
  EXPECT_EQ(qelsModf_32f(x, nullptr, b, 3), StatusNullPointer);
  EXPECT_EQ(qelsModf_32f(x, a, nullptr, 3), StatusNullPointer);
  EXPECT_EQ(qelsFrac_32f(x, nullptr, 3), StatusNullPointer);
  EXPECT_EQ(qelsFrac_64f(nullptr, nullptr, 0), StatusSizeError);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(a[i], 9.0f);
    EXPECT_EQ(b[i], 9.0f);
  }
}

}  // namespace
