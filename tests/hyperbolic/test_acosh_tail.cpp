// The Acosh kernels compute the inactive lanes of a tail group on a filler that their lane
// test never flags (it flags everything up to 1): a call on elements inside the domain reports
// nothing and calls no hook, for every tail length, and leaves what lies past len untouched.
#include <gtest/gtest.h>

#include <vector>

#include "qelfx.h"
#include "support/recording_hook.h"

namespace {

template <class T>
void expect_no_report(Status (*f)(const T*, T*, int), const char* name) {
  for (int len = 1; len <= 70; ++len) {
    std::vector<T> src(len + 8, T(1.5)), dst(len + 8, T(-7));
    qxtest::clear_hook_calls();
    EXPECT_EQ(f(src.data(), dst.data(), len), StatusOk) << name << " len " << len;
    EXPECT_TRUE(qxtest::hook_calls().empty()) << name << " len " << len;
    for (int i = len; i < len + 8; ++i) EXPECT_EQ(dst[i], T(-7)) << name << " len " << len;
  }
}

TEST(AcoshTail, InactiveLanesNeverReport) {
  expect_no_report<float>(qelsAcosh_32f_A21, "Acosh_32f_A21");
  expect_no_report<float>(qelsAcosh_32f_A24, "Acosh_32f_A24");
  expect_no_report<float>(qelsAcosh_32f_A11, "Acosh_32f_A11");
  expect_no_report<double>(qelsAcosh_64f_A50, "Acosh_64f_A50");
  expect_no_report<double>(qelsAcosh_64f_A53, "Acosh_64f_A53");
  expect_no_report<double>(qelsAcosh_64f_A26, "Acosh_64f_A26");
}

}  // namespace
