// The memory check itself: a kernel that reads one element past len dies on the guarded
// arrays, and the same kernel reading only [0, len) does not.
#include <gtest/gtest.h>

#include "support/guarded.h"

#if !defined(_WIN32)

namespace {

// y[i] = x[i] + x[i + 1] over [0, len): reads x[len] when `faulty`.
void neighbour_sum(const float* x, float* y, int len, bool faulty) {
  const int last = faulty ? len : len - 1;
  for (int i = 0; i < len; ++i) {
    const volatile float next = i + 1 <= last ? x[i + 1] : 0.0f;
    y[i] = x[i] + next;
  }
}

TEST(GuardedArraysDeathTest, ReadOnePastLenFaults) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (int len : {1, 7, 8, 33}) {
    qxtest::GuardedArray<float> x(len, qxtest::Place::AgainstEnd), y(len, qxtest::Place::AgainstEnd);
    for (int i = 0; i < len; ++i) x[i] = 1.0f;
    EXPECT_DEATH(neighbour_sum(x.data(), y.data(), len, true), "") << "len " << len;
    neighbour_sum(x.data(), y.data(), len, false);
    EXPECT_EQ(y[0], len > 1 ? 2.0f : 1.0f);
    EXPECT_TRUE(y.slack_intact());
  }
}

}  // namespace

#endif
