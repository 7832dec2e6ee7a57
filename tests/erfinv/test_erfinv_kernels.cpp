// What the inverse error function kernels promise beyond their values: exact symmetries, the
// one kernel behind ErfInv 32f A21 and A11, the order of the reports, and round trips with
// the values of erfc and the normal distribution at their ends.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "qelfx.h"
#include "support/recording_hook.h"

namespace {

// Runs the exported inverse kernels on whole arrays and compares their results, nearly everywhere
// by exact equality and not by a tolerance. Fn is the signature the kernels share, which lets one
// loop cover several accuracy levels, and run allocates the output and passes the status on. The
// hook log is state shared between calls, so it is cleared before each call whose reports are
// counted.
template <class T> using Fn = Status (*)(const T*, T*, int);

template <class T> std::vector<T> run(Fn<T> f, const std::vector<T>& x, Status* st = nullptr) {
  std::vector<T> y(x.size());
  const Status s = f(x.data(), y.data(), static_cast<int>(x.size()));
  if (st) *st = s;
  return y;
}

TEST(ErfInvKernels, OddAndReflectionSymmetriesAreExact) {
  std::mt19937 gen(7);
  // Were 2 - q or 1 - p rounded, the two calls would get arguments that are not mirror images and
  // equality could fail for a correct kernel. For example q = 1.25 pairs with 0.75, and p = 0.625
  // with 0.375.
  std::uniform_real_distribution<double> u(1.0, 1.5), v(0.5, 0.75), w(-1, 1);  // 2 - q, 1 - p exact
  std::vector<float> xf, qf, q2f, pf, p2f;
  std::vector<double> xd, qd, q2d, pd, p2d;
  for (int i = 0; i < 3000; ++i) {
    const float xs = static_cast<float>(w(gen)), q = static_cast<float>(u(gen)), p = static_cast<float>(v(gen));
    xf.push_back(xs);
    qf.push_back(q);
    q2f.push_back(2.0f - q);  // exact on [0.5, 1.5]
    pf.push_back(p);
    p2f.push_back(1.0f - p);  // exact on [0.25, 0.75]
    const double xs2 = w(gen), qq = u(gen), pp = v(gen);
    xd.push_back(xs2);
    qd.push_back(qq);
    q2d.push_back(2.0 - qq);
    pd.push_back(pp);
    p2d.push_back(1.0 - pp);
  }
  std::vector<float> nxf;
  for (float x : xf) nxf.push_back(-x);
  std::vector<double> nxd;
  for (double x : xd) nxd.push_back(-x);
  // A11 is left out here because ErfInv32fHalfIsTheNearFullKernel compares its bits with those of
  // A21.
  for (Fn<float> f : {qelsErfInv_32f_A21, qelsErfInv_32f_A24}) {
    const auto a = run(f, xf), b = run(f, nxf);
    // Equality treats +0 and -0 as the same, so the sign of a zero result is not pinned, while a
    // NaN would fail. ASSERT ends the test at the first mismatch.
    for (size_t i = 0; i < a.size(); ++i) ASSERT_EQ(a[i], -b[i]) << xf[i];
  }
  for (Fn<double> f : {qelsErfInv_64f_A50, qelsErfInv_64f_A53, qelsErfInv_64f_A26}) {
    const auto a = run(f, xd), b = run(f, nxd);
    for (size_t i = 0; i < a.size(); ++i) ASSERT_EQ(a[i], -b[i]) << xd[i];
  }
  for (Fn<float> f : {qelsErfcInv_32f_A21, qelsErfcInv_32f_A24, qelsErfcInv_32f_A11}) {
    const auto a = run(f, qf), b = run(f, q2f);
    for (size_t i = 0; i < a.size(); ++i) ASSERT_EQ(a[i], -b[i]) << qf[i];
  }
  for (Fn<float> f : {qelsCdfNormInv_32f_A21, qelsCdfNormInv_32f_A24, qelsCdfNormInv_32f_A11}) {
    const auto a = run(f, pf), b = run(f, p2f);
    for (size_t i = 0; i < a.size(); ++i) ASSERT_EQ(a[i], -b[i]) << pf[i];
  }
  for (Fn<double> f : {qelsErfcInv_64f_A50, qelsErfcInv_64f_A53, qelsErfcInv_64f_A26}) {
    const auto a = run(f, qd), b = run(f, q2d);
    for (size_t i = 0; i < a.size(); ++i) ASSERT_EQ(a[i], -b[i]) << qd[i];
  }
  for (Fn<double> f : {qelsCdfNormInv_64f_A50, qelsCdfNormInv_64f_A53, qelsCdfNormInv_64f_A26}) {
    const auto a = run(f, pd), b = run(f, p2d);
    for (size_t i = 0; i < a.size(); ++i) ASSERT_EQ(a[i], -b[i]) << pd[i];
  }
}

TEST(ErfInvKernels, ErfcInvOfOneMinusXIsErfInvOfX) {
  // y = 1 - x is exact for x in [1/2, 1) and both kernels use the same rows (negated)
  std::vector<float> x, q;
  // Walks bit patterns from 0.5 up to but not including 1.0, in steps of 97 * 2^-24, so q never
  // becomes 0.
  for (std::uint32_t b = 0x3f000000; b < 0x3f800000; b += 97) {
    float f;
    std::memcpy(&f, &b, 4);
    x.push_back(f);
    q.push_back(1.0f - f);
  }
  const auto a = run<float>(qelsErfInv_32f_A21, x), c = run<float>(qelsErfcInv_32f_A21, q);
  for (size_t i = 0; i < a.size(); ++i) ASSERT_EQ(a[i], c[i]) << x[i];
}

TEST(ErfInvKernels, ErfInv32fHalfIsTheNearFullKernel) {
  std::vector<float> x;
  std::mt19937 gen(3);
  std::uniform_int_distribution<std::uint32_t> bits;
  // Random bit patterns also bring in NaNs, subnormals and arguments beyond 1. As 4099 = 4096 + 3,
  // a power-of-two block of 4 to 4096 elements leaves a remainder of 3.
  for (int i = 0; i < 4099; ++i) {
    const std::uint32_t b = bits(gen);
    float f;
    std::memcpy(&f, &b, 4);
    x.push_back(f);
  }
  Status s1, s2;
  const auto a = run<float>(qelsErfInv_32f_A21, x, &s1), b = run<float>(qelsErfInv_32f_A11, x, &s2);
  EXPECT_EQ(s1, s2);
  // Bytes are compared because NaN results would never be equal as floats; this also tells +0 from
  // -0.
  EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * 4), 0);
}

TEST(ErfInvKernels, LastNonzeroCodeWinsAndEveryReportIsHooked) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Only indices 1, 2 and 6 report. The domain error at 2 is followed by the singularity at 6, so
  // the returned status is the later code.
  const std::vector<float> x = {0.5f, 1.0f, -2.0f, nan, 0.0f, 0x1p-24f, -1.0f, 0.25f};
  qxtest::clear_hook_calls();
  Status st;
  const auto y = run<float>(qelsErfInv_32f_A24, x, &st);
  EXPECT_EQ(st, StatusSingularity);
  ASSERT_EQ(qxtest::hook_calls().size(), 3u);
  EXPECT_EQ(qxtest::hook_calls()[0].index, 1);
  EXPECT_EQ(qxtest::hook_calls()[1].index, 2);
  EXPECT_EQ(qxtest::hook_calls()[1].code, StatusDomain);
  EXPECT_EQ(qxtest::hook_calls()[2].index, 6);
  EXPECT_EQ(y[0], 0.476936281f);
  EXPECT_TRUE(std::isnan(y[3]));
  // Near zero erfinv(x) is about x * sqrt(pi) / 2: 2^-24 = 5.9605e-08 times 0.886227 gives
  // 5.28232e-08.
  EXPECT_EQ(y[5], 5.28232427e-08f);
  // ErfcInv 64f: a tiny element after a domain error does not reset the status
  const std::vector<double> q = {3.0, 1e-310};
  qxtest::clear_hook_calls();
  run<double>(qelsErfcInv_64f_A50, q, &st);
  EXPECT_EQ(st, StatusDomain);
  EXPECT_EQ(qxtest::hook_calls().size(), 1u);
}

TEST(ErfInvKernels, RoundTripsWithTheEndsOfErfcAndCdfNorm) {
  // erfc and Phi at their subnormal and 2^-53 thresholds
  const double q[] = {0x1p-1022, 0x1p-53};
  const double eq[] = {26.54325845425098, 5.8635847487551676};
  const double p[] = {0x1p-1022, 0x1p-54};
  // Phi(x) = erfc(-x / sqrt 2) / 2, so the inverse at p is -sqrt(2) times erfcinv(2p). For p =
  // 2^-54 that is -1.414214 * 5.863585 = -8.292361, matching the second entry of eq.
  const double ep[] = {-37.5193793471445, -8.292361075813595};
  for (Fn<double> f : {qelsErfcInv_64f_A50, qelsErfcInv_64f_A53, qelsErfcInv_64f_A26})
    for (int i = 0; i < 2; ++i) {
      double y;
      f(&q[i], &y, 1);
      EXPECT_EQ(y, eq[i]);
    }
  for (Fn<double> f : {qelsCdfNormInv_64f_A50, qelsCdfNormInv_64f_A53, qelsCdfNormInv_64f_A26})
    for (int i = 0; i < 2; ++i) {
      double y;
      f(&p[i], &y, 1);
      EXPECT_EQ(y, ep[i]);
    }
  const float p25 = 0x1p-25f;
  float y;
  qelsCdfNormInv_32f_A21(&p25, &y, 1);
  // Floats between 4 and 8 are 2^-21, about 4.8e-07, apart, so this accepts a result up to two
  // floats away.
  EXPECT_NEAR(y, -5.41998339f, 1e-6f);
}

}  // namespace
