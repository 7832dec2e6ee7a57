// SqrtCore_32f on every positive finite float against MPFR's correctly rounded square root.
// Run by hand: ctest -L exhaustive.
#include <gtest/gtest.h>

#include <mpfr.h>

#include <atomic>
#include <bit>
#include <cstdint>
#include <thread>
#include <vector>

#include "common/sqrt_core_64f.h"

namespace {

TEST(ExhaustiveSqrtCore32f, CorrectlyRoundedOnEveryPositiveFloat) {
  std::atomic<std::uint64_t> wrong{0};
  std::atomic<std::uint32_t> first{0};
  const unsigned n = 3;
  // Each thread sets up its own a and r, so only the two atomics are shared; 24 bits of precision
  // make mpfr_sqrt round once, straight to a float's width.
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < n; ++t)
    pool.emplace_back([&, t] {
      mpfr_t a, r;
      mpfr_inits2(24, a, r, static_cast<mpfr_ptr>(nullptr));
      // Starting at 1 + t with step n deals out the patterns without overlap: t = 0 takes 1, 4, 7.
      // Zero and infinity stay outside.
      for (std::uint32_t b = 1 + t; b < 0x7f800000u; b += n) {
        const float x = std::bit_cast<float>(b);
        float y = 0;
        qx::SqrtCore_32f(&x, &y);
        mpfr_set_flt(a, x, MPFR_RNDN);  // exact
        mpfr_sqrt(r, a, MPFR_RNDN);     // never subnormal
        if (std::bit_cast<std::uint32_t>(y) != std::bit_cast<std::uint32_t>(mpfr_get_flt(r, MPFR_RNDN))) {
          // Only the increment that finds 0 stores its pattern, so first is the earliest mismatch
          // in time, not necessarily the smallest.
          if (wrong++ == 0) first = b;
        }
      }
      mpfr_clears(a, r, static_cast<mpfr_ptr>(nullptr));
    });
  for (auto& th : pool) th.join();
  EXPECT_EQ(wrong.load(), 0u) << "first at 0x" << std::hex << first.load();
}

}  // namespace
