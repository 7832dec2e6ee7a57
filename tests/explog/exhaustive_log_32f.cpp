// Accuracy of the nine single-precision logarithm kernels against MPFR over all 2^32 inputs,
// four threads. Run by hand: ctest -L exhaustive (a few minutes).
#include <gtest/gtest.h>

#include <cstdio>

#include "explog/log32_bounds.h"

#ifdef QX_HAVE_MPFR

namespace {

using namespace qxtest::log32;

// Measures the kernels of one operation in a single pass, so they share each input's double
// reference; results[l] belongs to levels[l].
void run_all_inputs(Fn fn) {
  const std::vector<LevelCheck>& levels = levels_of(fn);
  // Start 0 and stride 1 visit each bit pattern once; the count 2^32 needs the 64-bit type, since
  // it does not fit in 32 bits.
  const std::vector<LevelResult> results = measure(fn, levels, 0, std::uint64_t{1} << 32, 1, 4);
  for (std::size_t l = 0; l < levels.size(); ++l) {
    const LevelResult& r = results[l];
    // Set once some result went to MPFR, which screening skips for errors clearly below half an
    // ulp.
    if (r.have_worst) {
      std::printf("%-18s worst %.4f ulp at x = %.9g (0x%08x), %llu finite results, bound %g\n",
                  levels[l].name, r.worst, static_cast<double>(from_bits(r.worst_x)), r.worst_x,
                  static_cast<unsigned long long>(r.measured), levels[l].bound);
    } else {
      std::printf("%-18s worst below 0.5 ulp, %llu finite results\n", levels[l].name,
                  static_cast<unsigned long long>(r.measured));
    }
    // Counts wrong special results too, while the examples stop at eight per kernel.
    EXPECT_EQ(r.failures, 0u) << levels[l].name;
    for (const std::string& s : r.examples) ADD_FAILURE() << s;
  }
}

TEST(ExhaustiveLog32f, Ln) { run_all_inputs(Fn::Ln); }
TEST(ExhaustiveLog32f, Log10) { run_all_inputs(Fn::Log10); }
TEST(ExhaustiveLog32f, Log1p) { run_all_inputs(Fn::Log1p); }

}  // namespace

#endif
