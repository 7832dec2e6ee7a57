// The reports of the reporting trigonometric kernels (Sin 32f, Cos 32f and 64f, SinCos 32f): several
// infinities among NaNs, huge and ordinary arguments, in blocks and tails, on guarded arrays
// (the infinite and NaN lanes run the large-argument reductions of their whole vector): one
// hook call per infinity in index order, the sticky status, the default NaN. And SinCos with
// one array for sines and cosines: the cosines remain.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "frame/dispatch.h"
#include "support/guarded.h"
#include "support/recording_hook.h"

namespace {

using qxtest::GuardedArray;
using qxtest::Place;

template <class T>
std::vector<T> mixed_inputs(int len, const std::vector<int>& infs) {
  const T inf = std::numeric_limits<T>::infinity();
  std::vector<T> x(len);
  for (int i = 0; i < len; ++i) x[i] = static_cast<T>(0.5 + i);
  for (int i = 2; i < len; i += 9) x[i] = static_cast<T>(1e30);  // huge: the reductions
  for (int i = 5; i < len; i += 11) x[i] = std::numeric_limits<T>::quiet_NaN();
  for (std::size_t k = 0; k < infs.size(); ++k) x[infs[k]] = (k & 1) ? -inf : inf;
  return x;
}

template <class T, class F>
void check_reports(const char* name, F kernel, int len, const std::vector<int>& infs, bool dual) {
  SCOPED_TRACE(name);
  const std::vector<T> in = mixed_inputs<T>(len, infs);
  for (Place place : {Place::AgainstEnd, Place::AgainstStart}) {
    GuardedArray<T> src(len, place), d1(len, place), d2(len, place);
    for (int i = 0; i < len; ++i) src[i] = in[i];
    qxtest::clear_hook_calls();
    Status st;
    if constexpr (std::is_invocable_v<F, const T*, T*, T*, int>) st = kernel(src.data(), d1.data(), d2.data(), len);
    else st = kernel(src.data(), d1.data(), len);
    EXPECT_EQ(st, StatusDomain);
    const auto& calls = qxtest::hook_calls();
    ASSERT_EQ(calls.size(), infs.size());
    for (std::size_t k = 0; k < infs.size(); ++k) {
      EXPECT_EQ(calls[k].code, StatusDomain);
      EXPECT_EQ(calls[k].index, infs[k]);
      EXPECT_EQ(calls[k].src1, src.data());
      EXPECT_EQ(calls[k].dst1, d1.data());
      EXPECT_EQ(calls[k].dst2, dual ? d2.data() : d1.data());
    }
    for (int i = 0; i < len; ++i) {
      const bool is_inf = std::isinf(in[i]), is_nan = std::isnan(in[i]);
      for (T* d : {d1.data(), dual ? d2.data() : d1.data()}) {
        if (is_inf) {
          EXPECT_TRUE(std::isnan(d[i]) && std::signbit(d[i])) << i;  // the default NaN
        } else if (is_nan) {
          EXPECT_TRUE(std::isnan(d[i])) << i;
        } else {
          EXPECT_TRUE(std::fabs(d[i]) <= 1) << i;
        }
      }
    }
    EXPECT_TRUE(src.slack_intact() && d1.slack_intact() && d2.slack_intact());
  }
}

TEST(TrigReports, SeveralInfinitiesInBlocksAndTails) {
  // 45 floats: blocks of 16 or 32 and a tail; 40 and 12 doubles likewise.
  const std::vector<int> f = {1, 4, 9, 31, 33, 40, 44};
  check_reports<float>("Cos_32f_A21", qx::Cos_32f_A21, 45, f, false);
  check_reports<float>("Cos_32f_A24", qx::Cos_32f_A24, 45, f, false);
  check_reports<float>("Cos_32f_A11", qx::Cos_32f_A11, 45, f, false);
  check_reports<float>("Sin_32f_A21", qx::Sin_32f_A21, 45, f, false);
  check_reports<float>("Sin_32f_A24", qx::Sin_32f_A24, 45, f, false);
  check_reports<float>("Sin_32f_A11", qx::Sin_32f_A11, 45, f, false);
  check_reports<float>("SinCos_32f_A21", qx::SinCos_32f_A21, 45, f, true);
  check_reports<float>("SinCos_32f_A24", qx::SinCos_32f_A24, 45, f, true);
  check_reports<float>("SinCos_32f_A11", qx::SinCos_32f_A11, 45, f, true);
  const std::vector<int> d = {3, 33, 38};
  check_reports<double>("Cos_64f_A50", qx::Cos_64f_A50, 40, d, false);
  check_reports<double>("Cos_64f_A53", qx::Cos_64f_A53, 40, d, false);
  check_reports<double>("Cos_64f_A26", qx::Cos_64f_A26, 40, d, false);
  const std::vector<int> e = {1, 4, 9, 11};
  check_reports<double>("Cos_64f_A53", qx::Cos_64f_A53, 12, e, false);
  check_reports<double>("Cos_64f_A50", qx::Cos_64f_A50, 12, e, false);
  check_reports<double>("Cos_64f_A26", qx::Cos_64f_A26, 12, e, false);
}

// With pSin == pCos the sines are stored first and the cosines remain, infinite elements (whose
// results go through the hook and are read back) included.
TEST(TrigReports, SinCosIntoOneArrayKeepsTheCosines) {
  using K = Status (*)(const float*, float*, float*, int);
  const K kernels[] = {qx::SinCos_32f_A21, qx::SinCos_32f_A24, qx::SinCos_32f_A11};
  const std::vector<float> in = mixed_inputs<float>(45, {3, 38});
  for (K k : kernels) {
    std::vector<float> s(45), c(45), one(45);
    EXPECT_EQ(k(in.data(), s.data(), c.data(), 45), StatusDomain);
    EXPECT_EQ(k(in.data(), one.data(), one.data(), 45), StatusDomain);
    for (int i = 0; i < 45; ++i)
      EXPECT_EQ(std::bit_cast<std::uint32_t>(one[i]), std::bit_cast<std::uint32_t>(c[i])) << i;
  }
}

TEST(TrigReports, SinCos64fIntoOneArrayKeepsTheCosines) {
  using K = Status (*)(const double*, double*, double*, int);
  const K kernels[] = {qx::SinCos_64f_A53, qx::SinCos_64f_A50, qx::SinCos_64f_A26};
  const std::vector<double> in = mixed_inputs<double>(45, {3, 38});
  for (K k : kernels) {
    std::vector<double> s(45), c(45), one(45);
    EXPECT_EQ(k(in.data(), s.data(), c.data(), 45), StatusDomain);
    EXPECT_EQ(k(in.data(), one.data(), one.data(), 45), StatusDomain);
    for (int i = 0; i < 45; ++i)
      EXPECT_EQ(std::bit_cast<std::uint64_t>(one[i]), std::bit_cast<std::uint64_t>(c[i])) << i;
  }
}

}  // namespace
