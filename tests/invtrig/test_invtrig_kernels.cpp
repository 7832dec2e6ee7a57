// What the exact-case rows cannot state: NaNs that the vector paths of the arc sine and of some
// arc tangent levels keep (a quiet NaN of unspecified payload, no report), and the oddness of
// the arc sine, bit for bit, on [-1, 1].
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "support/function_table.h"
#include "support/recording_hook.h"

namespace {

// Returns a reference, so an unknown name cannot yield null: the failure is recorded and the first
// function stands in, which lets the caller run on in a test that has already failed.
const qxtest::ExportedFunction& find(const std::string& name) {
  for (const auto& f : qxtest::exported_functions())
    if (f.name == name) return f;
  ADD_FAILURE() << "no function " << name;
  return qxtest::exported_functions().front();
}

// Puts the NaNs among elements of 0.25 and checks both sides: NaN inputs stay NaN with no report,
// and no other lane turns into NaN. nans must not be empty, since its size is the divisor of the
// index.
template <class T, class B> void check_nans(const std::string& name, std::vector<B> nans) {
  const auto& f = find(name);
  const int len = 37;
  std::vector<T> src(len, T(0.25)), dst(len);
  // The last index, 36, is the final element of the 37, so it lies in the tail group for blocks of
  // 4, 8, 16 or 32.
  const int at[] = {0, 5, 17, 36};
  for (int i = 0; i < 4; ++i) std::memcpy(&src[at[i]], &nans[i % nans.size()], sizeof(B));
  qxtest::clear_hook_calls();
  EXPECT_EQ(qxtest::call(f, src.data(), nullptr, dst.data(), nullptr, len), StatusOk) << name;
  EXPECT_TRUE(qxtest::hook_calls().empty()) << name;
  for (int i : at) EXPECT_TRUE(std::isnan(dst[i])) << name << " at " << i;
  for (int i = 0; i < len; ++i) {
    if (!std::isnan(src[i])) {
      EXPECT_FALSE(std::isnan(dst[i])) << name << " at " << i;
    }
  }
}

TEST(InvTrigKernels, VectorPathNaNs) {
  // Two quiet and two signalling NaNs, with both signs in each kind; four patterns for four
  // positions, so each is used once.
  const std::vector<std::uint32_t> f = {0x7fc00000u, 0xffc00001u, 0x7f800001u, 0xffa00000u};
  const std::vector<std::uint64_t> d = {0x7ff8000000000000ull, 0xfff8000000000001ull,
                                        0x7ff0000000000001ull, 0xfff4000000000000ull};
  for (const char* n : {"qelsAsin_32f_A21", "qelsAsin_32f_A24", "qelsAsin_32f_A11",
                        "qelsAtan_32f_A21", "qelsAtan_32f_A11"})
    check_nans<float, std::uint32_t>(n, f);
  for (const char* n : {"qelsAsin_64f_A50", "qelsAsin_64f_A53", "qelsAsin_64f_A26",
                        "qelsAtan_64f_A50", "qelsAtan_64f_A26"})
    check_nans<double, std::uint64_t>(n, d);
}

// The second half of x mirrors the first, with -x[i] at n + i. As n is 4096, both members of a
// pair fall in the same lane for any power-of-two block up to that size.
template <class T, class B> void check_odd(const std::string& name) {
  const auto& f = find(name);
  std::mt19937_64 g(7);
  const int n = 4096;
  std::vector<T> x(2 * n), y(2 * n);
  for (int i = 0; i < n; ++i) {
    // Uniform in [0, 1] and log-uniform down to the subnormals.
    const double u = std::uniform_real_distribution<double>(0, 1)(g);
    // Odd i takes u itself, even i a power of two: for float, u = 0.5 gives 74 after truncation,
    // hence 2^-74. Such powers convert to T exactly, subnormals included.
    const double v = i % 2 ? u : std::ldexp(1.0, -static_cast<int>(u * (sizeof(T) == 4 ? 149 : 1074)));
    x[i] = static_cast<T>(v);
    x[n + i] = -x[i];
  }
  // The end points and 0.5 overwrite the first two pairs; both halves must be set together or the
  // comparison by index breaks.
  x[0] = T(1);
  x[n] = T(-1);
  x[1] = T(0.5);
  x[n + 1] = T(-0.5);
  // All inputs lie in [-1, 1], so any report is an error and ends the check before the bits are
  // compared.
  ASSERT_EQ(qxtest::call(f, x.data(), nullptr, y.data(), nullptr, 2 * n), StatusOk);
  const B sign = B(1) << (8 * sizeof(B) - 1);
  for (int i = 0; i < n; ++i)
    EXPECT_EQ(std::bit_cast<B>(y[n + i]), std::bit_cast<B>(y[i]) ^ sign) << name << " " << x[i];
}

TEST(InvTrigKernels, ArcSineIsOdd) {
  for (const char* n : {"qelsAsin_32f_A21", "qelsAsin_32f_A24", "qelsAsin_32f_A11"})
    check_odd<float, std::uint32_t>(n);
  for (const char* n : {"qelsAsin_64f_A50", "qelsAsin_64f_A53", "qelsAsin_64f_A26"})
    check_odd<double, std::uint64_t>(n);
}

}  // namespace
