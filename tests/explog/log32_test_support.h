// Shared pieces of the single-precision logarithm suites: the nine kernels by operation and
// level, bit helpers, a check that runs one input through every lane of blocks and tail groups,
// and the test for inputs whose 24-bit result hangs on the processor's reciprocal estimate.
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "qelfx.h"
#include "support/recording_hook.h"

namespace qxtest::log32 {

using Kernel = Status (*)(const float*, float*, int);

enum Level { A21 = 0, A24 = 1, A11 = 2 };
inline const char* level_name(int l) { return l == A21 ? "A21" : l == A24 ? "A24" : "A11"; }

struct Operation {
  const char* name;
  Kernel kernel[3];  // A21, A24, A11
  float pole;        // the input whose result is -inf with StatusSingularity
  float outside;     // an input outside the domain
};

inline const Operation kLn{"Ln", {qelsLn_32f_A21, qelsLn_32f_A24, qelsLn_32f_A11}, 0.0f, -1.0f};
inline const Operation kLog10{"Log10", {qelsLog10_32f_A21, qelsLog10_32f_A24, qelsLog10_32f_A11}, 0.0f, -1.0f};
inline const Operation kLog1p{"Log1p", {qelsLog1p_32f_A21, qelsLog1p_32f_A24, qelsLog1p_32f_A11}, -1.0f, -2.0f};
inline const Operation* const kOperations[] = {&kLn, &kLog10, &kLog1p};

inline std::uint32_t bits(float v) { return std::bit_cast<std::uint32_t>(v); }
inline float from_bits(std::uint32_t b) { return std::bit_cast<float>(b); }

inline std::string describe(const Operation& op, int level, float x) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "%s_%s(%.9g = 0x%08x)", op.name, level_name(level),
                static_cast<double>(x), bits(x));
  return buf;
}

// Calls f on arrays that hold `in` in every element, for lengths that put it in every lane of
// the blocks (8, 16 and 32) and of the tail groups, and checks every result, the status and the
// hook calls: one per element with a nonzero code, in index order, with the kernel's arrays.
inline void expect_everywhere(Kernel f, const std::string& what, std::uint32_t in,
                              std::uint32_t out, int code) {
  for (int len : {1, 5, 8, 9, 16, 17, 23, 32, 39, 48}) {
    std::vector<float> x(len, from_bits(in)), y(len, 0.0f);
    clear_hook_calls();
    ASSERT_EQ(f(x.data(), y.data(), len), code) << what << " len " << len;
    for (int i = 0; i < len; ++i)
      ASSERT_EQ(bits(y[i]), out) << what << " len " << len << " at " << i << ": " << y[i];
    const std::vector<HookCall>& calls = hook_calls();
    ASSERT_EQ(calls.size(), code != 0 ? static_cast<std::size_t>(len) : 0u) << what << " len " << len;
    for (int i = 0; i < static_cast<int>(calls.size()); ++i) {
      EXPECT_EQ(calls[i].code, code) << what;
      EXPECT_EQ(calls[i].index, i) << what;
      EXPECT_EQ(calls[i].src1, x.data());
      EXPECT_EQ(calls[i].src2, x.data());
      EXPECT_EQ(calls[i].dst1, y.data());
      EXPECT_EQ(calls[i].dst2, y.data());
      EXPECT_NE(calls[i].hook_word, nullptr);
      EXPECT_EQ(calls[i].hook_word, calls[0].hook_word);
    }
  }
  clear_hook_calls();
}

// Results of the 24-bit Log10 and Log1p kernels take an integer c = round(v) where v is a
// reciprocal (scaled) from the processor's estimate, whose relative error may be up to
// 1.5 * 2^-12. Where the exact v lies closer than that to a half-integer, another processor may
// pick the neighbouring c and change the last bit: such inputs get no bit-exact expectation.
inline bool near_half_integer(double v) {
  const double d = std::fabs(v - std::floor(v) - 0.5);
  return d <= 1.5 * 0x1p-12 * v;
}

// Log10 A24: v = (111/256) / (m 2^-9) = 222/m for the significand m of x.
inline bool log10_full_depends_on_estimate(float x) {
  const double m = 1.0 + (bits(x) & 0x7fffffu) * 0x1p-23;
  return near_half_integer(222.0 / m);
}

// Log1p A24: v = 1/m', m' = 2^-8 times the significand of s = 1 + x rounded, cut to 16 bits
// unless |x| < 2^-12.
inline bool log1p_full_depends_on_estimate(float x) {
  const float s = 1.0f + x;
  std::uint32_t b = bits(s);
  if (!(std::fabs(x) < 0x1p-12f)) b &= 0xffffff00u;
  const double m = 1.0 + (b & 0x7fffffu) * 0x1p-23;
  return near_half_integer(256.0 / m);
}

// One listed value of an operation: the input and the result at each level; a NaN result
// means no value is listed at that level.
struct Listed {
  float x;
  float y[3];  // A21, A24, A11
};

// Error of y against the float `want` in ulps of want (want finite).
inline double ulps_from(float y, float want) {
  int e;
  std::frexp(want, &e);
  const double ulp = std::ldexp(1.0, std::max(e - 1, -126) - 23);
  return std::fabs(static_cast<double>(y) - static_cast<double>(want)) / ulp;
}

}  // namespace qxtest::log32
