// The entries of the Add and Sub records that no exported function reaches: the plain half
// kernels (no test, no report) and the second instance of the double-precision Add kernel
// behind the near-full entry (reports with a hook word of its own). Values: an overflow of the
// largest finite value with itself, at a block position and in the remainder.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "frame/dispatch.h"
#include "support/recording_hook.h"

namespace {

using qx::DispatchTable;
using qx::Rec;

template <class C> struct Part;
template <> struct Part<Complex32fc> { using T = float; };
template <> struct Part<Complex64fc> { using T = double; };

// 12 elements of (1, 2) op (3, -5) with (max, 0) op (+-max, 0) at indices 3 and 10: every
// element ordinary but those two, which are (+inf, 0).
template <class C>
void run_overflow(Status (*fn)(const C*, const C*, C*, int), bool sub, int expect_status,
                  const std::uint32_t* expect_word) {
  using T = typename Part<C>::T;
  const T mx = std::numeric_limits<T>::max();
  std::vector<C> a(12, C{1, 2}), b(12, C{3, -5}), y(12);
  for (int i : {3, 10}) a[i] = {mx, 0}, b[i] = {sub ? -mx : mx, 0};
  qxtest::clear_hook_calls();
  EXPECT_EQ(fn(a.data(), b.data(), y.data(), 12), expect_status);
  for (int i = 0; i < 12; ++i) {
    if (i == 3 || i == 10) {
      EXPECT_EQ(y[i].re, std::numeric_limits<T>::infinity()) << i;
    } else {
      EXPECT_EQ(y[i].re, sub ? T(-2) : T(4)) << i;
      EXPECT_EQ(y[i].im, sub ? T(7) : T(-3)) << i;
    }
  }
  const auto& calls = qxtest::hook_calls();
  if (expect_word == nullptr) {
    EXPECT_TRUE(calls.empty());
  } else {
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].index, 3);
    EXPECT_EQ(calls[1].index, 10);
    EXPECT_EQ(calls[0].hook_word, expect_word);
  }
  qxtest::clear_hook_calls();
}

const qx::DispatchRecord& rec(Rec r) { return DispatchTable[static_cast<int>(r)]; }

TEST(ComplexAddSub, PlainHalfEntriesNeverReport) {
  run_overflow(rec(Rec::Add_32fc).half.fn_Binary_32fc, false, StatusOk, nullptr);
  run_overflow(rec(Rec::Sub_32fc).half.fn_Binary_32fc, true, StatusOk, nullptr);
  run_overflow(rec(Rec::Add_64fc).half.fn_Binary_64fc, false, StatusOk, nullptr);
  run_overflow(rec(Rec::Sub_64fc).half.fn_Binary_64fc, true, StatusOk, nullptr);
  EXPECT_NE(rec(Rec::Add_32fc).half.fn_Binary_32fc, rec(Rec::Add_32fc).full.fn_Binary_32fc);
}

TEST(ComplexAddSub, NearFullEntries) {
  // 32fc: the full kernel itself; 64fc Add: a second instance with its own hook word.
  EXPECT_EQ(rec(Rec::Add_32fc).nearFull.fn_Binary_32fc, rec(Rec::Add_32fc).full.fn_Binary_32fc);
  EXPECT_EQ(rec(Rec::Sub_64fc).nearFull.fn_Binary_64fc, rec(Rec::Sub_64fc).full.fn_Binary_64fc);
  auto* add64 = rec(Rec::Add_64fc).nearFull.fn_Binary_64fc;
  ASSERT_NE(add64, rec(Rec::Add_64fc).full.fn_Binary_64fc);
  run_overflow(add64, false, StatusOverflow, static_cast<const std::uint32_t*>(qx::info_Add_64fc_A50.hook_word));
  EXPECT_NE(qx::info_Add_64fc_A50.hook_word, qx::info_Add_64fc_A53.hook_word);
}

}  // namespace
