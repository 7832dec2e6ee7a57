// Atanh reports two codes: the status is the code of the last reporting element in index
// order, each reporting element calls the hook once with its own index and code, and a NaN
// (no report) after them leaves the status as it was.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "qelfx.h"
#include "support/recording_hook.h"

namespace {

template <class T>
void expect_order(Status (*f)(const T*, T*, int), const char* name) {
  const T nan = std::numeric_limits<T>::quiet_NaN();
  struct Case {
    std::vector<T> x;
    Status status;
    std::vector<int> codes;  // hook codes in call order, one per reporting element
  };
  const Case cases[] = {
      {{T(1), T(2)}, StatusDomain, {StatusSingularity, StatusDomain}},
      {{T(2), T(1)}, StatusSingularity, {StatusDomain, StatusSingularity}},
      {{T(2), T(-1), nan, T(0.5)}, StatusSingularity, {StatusDomain, StatusSingularity}},
  };
  for (const Case& c : cases) {
    std::vector<T> y(c.x.size());
    qxtest::clear_hook_calls();
    EXPECT_EQ(f(c.x.data(), y.data(), static_cast<int>(c.x.size())), c.status) << name;
    const auto& calls = qxtest::hook_calls();
    ASSERT_EQ(calls.size(), c.codes.size()) << name;
    for (size_t k = 0; k < calls.size(); ++k) {
      EXPECT_EQ(calls[k].code, c.codes[k]) << name;
      EXPECT_EQ(calls[k].index, static_cast<int>(k)) << name;
    }
  }
}

TEST(AtanhStatus, LastReportWins) {
  expect_order<float>(qelsAtanh_32f_A24, "Atanh_32f_A24");
  expect_order<float>(qelsAtanh_32f_A21, "Atanh_32f_A21");
  expect_order<double>(qelsAtanh_64f_A53, "Atanh_64f_A53");
  expect_order<double>(qelsAtanh_64f_A26, "Atanh_64f_A26");
}

}  // namespace
