// The exponential kernels compute in the guard's fixed mode: the caller's rounding direction
// and flush-to-zero / denormals-are-zero settings change no result bit (subnormal results and
// arguments included), and the caller's MXCSR comes back unchanged.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "exp_test_util.h"
#include "qelfx.h"
#include "support/fpstate.h"

namespace {

using namespace qxtest;

// Runs one kernel over an argument list under the default MXCSR to get reference outputs and a
// status, then repeats the call under five other settings and requires the same bits and status
// each time. Comparing bits also tells -0 from +0. The test below builds a list of doubles and a
// list of floats, both with subnormal arguments and results, and passes them through this helper
// for seven kernels.
template <class T, class K>
void expect_mode_independent(const char* name, K kernel, const std::vector<T>& x) {
  const int len = static_cast<int>(x.size());
  std::vector<T> ref(len);
  Status ref_status;
  {
    FpStateRestorer restore;
    set_mxcsr(kMxcsrDefault);
    ref_status = kernel(x.data(), ref.data(), len);
  }
  for (std::uint32_t mode : {kMxcsrFtzDaz, kMxcsrTowardZero, kMxcsrUp, kMxcsrDown,
                             kMxcsrDown | kMxcsrFtzDaz}) {
    FpStateRestorer restore;
    set_mxcsr(mode);
    std::vector<T> y(len);
    const Status st = kernel(x.data(), y.data(), len);
    // Read before the reset on the next line overwrites it; the reset precedes the checks so that
    // they run in the default mode.
    const std::uint32_t after = get_mxcsr();
    set_mxcsr(kMxcsrDefault);
    EXPECT_EQ(st, ref_status) << name << " mode " << std::hex << mode;
    // The mask drops the sticky exception flags in bits 0 to 5, which arithmetic may set, and
    // keeps the control bits.
    EXPECT_EQ(after & 0xffc0u, mode & 0xffc0u) << name << " mode " << std::hex << mode;
    for (int i = 0; i < len; ++i)
      EXPECT_EQ(bits(y[i]), bits(ref[i])) << name << " mode " << std::hex << mode << std::dec << " i " << i;
  }
}

TEST(ExpFpEnv, CallerModesDoNotChangeResults) {
  std::vector<double> xd = {1.0, -1.0, 0.3, 700.0, -700.0, 709.5, -710.0, -740.0, 1e-310, -3e-320,
                            0.0, -0.0, 1e-5, -2.5, 707.0, 708.5, -708.39641853226412, 33.3, -0.7};
  // -745 to -712.7, all below -708.396, so e^x is subnormal throughout.
  for (int i = 0; i < 20; ++i) xd.push_back(-745.0 + 1.7 * i);
  std::vector<float> xf = {1.0f, -1.0f, 0.3f, 87.0f, -87.0f, 88.5f, -88.0f, -95.0f, -103.9f,
                           1e-40f, -1e-42f, 0.0f, -0.0f, 1e-5f, -2.5f, 60.0f, -60.0f};
  for (int i = 0; i < 20; ++i) xf.push_back(-104.0f + 0.9f * i);
  expect_mode_independent("Exp_64f_A53", qelsExp_64f_A53, xd);
  expect_mode_independent("Exp_64f_A50", qelsExp_64f_A50, xd);
  expect_mode_independent("Exp_64f_A26", qelsExp_64f_A26, xd);
  expect_mode_independent("Expm1_64f_A53", qelsExpm1_64f_A53, xd);
  expect_mode_independent("Expm1_64f_A50", qelsExpm1_64f_A50, xd);
  expect_mode_independent("Expm1_64f_A26", qelsExpm1_64f_A26, xd);
  expect_mode_independent("Exp_32f_A24", qelsExp_32f_A24, xf);
}

}  // namespace
