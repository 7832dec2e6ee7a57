// Accuracy of the nine single-precision logarithm kernels against MPFR on a strided sample of
// all bit patterns and on every input near the places where the results are smallest (x near 1
// for Ln and Log10, x near 0 for Log1p) and near the seams of the reductions. The exhaustive
// run over all 2^32 inputs is tests/explog/exhaustive_log_32f.cpp. Linux only.
#include <gtest/gtest.h>

#include "explog/log32_bounds.h"

#ifdef QX_HAVE_MPFR

namespace {

using namespace qxtest::log32;

void expect_within_bounds(Fn fn, std::uint32_t first, std::uint64_t count, std::uint32_t stride) {
  const std::vector<LevelCheck>& levels = levels_of(fn);
  const std::vector<LevelResult> results = measure(fn, levels, first, count, stride, 2);
  for (std::size_t l = 0; l < levels.size(); ++l) {
    EXPECT_EQ(results[l].failures, 0u) << levels[l].name << " from 0x" << std::hex << first;
    for (const std::string& s : results[l].examples) ADD_FAILURE() << s;
  }
}

// About 4.2 million inputs spread over all bit patterns, per operation.
TEST(Log32fAccuracy, StridedSampleOfAllInputs) {
  for (Fn fn : {Fn::Ln, Fn::Log10, Fn::Log1p}) expect_within_bounds(fn, 12345, (1ull << 32) / 1021, 1021);
}

// Every input in windows of 2^18 bit patterns around the interesting places.
TEST(Log32fAccuracy, EveryInputNearOneAndAtTheSeams) {
  const std::uint32_t w = 1u << 18;
  for (Fn fn : {Fn::Ln, Fn::Log10}) {
    for (std::uint32_t centre : {0x3f800000u,   // 1
                                 0x3f2aaaabu,   // 2/3, the seam of the bit reduction
                                 0x3faaaaabu,   // 4/3
                                 0x00800000u})  // the smallest normal, subnormals below
      expect_within_bounds(fn, centre - w / 2, w, 1);
  }
  for (std::uint32_t centre : {0x39800000u,   // 2^-12, the small bound of the 24-bit level
                               0xb9800000u,   // -2^-12
                               0x3f000000u,   // 0.5: 1 + x at the seam 2/3 ... 4/3 and beyond
                               0xbf7c0000u,   // near -1
                               0x7a800000u,   // 2^118
                               0x7f000000u})  // 2^127
    expect_within_bounds(Fn::Log1p, centre - w / 2, w, 1);
}

}  // namespace

#endif
