// Memory safety of the arithmetic and rounding kernels: for every len from 1 to past three
// blocks, each array placed against an inaccessible page on either side; a read or write outside
// [0, len) faults or changes the canary around the array. In-place calls likewise.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "support/function_table.h"
#include "support/guarded.h"

namespace {

using qxtest::ExportedFunction;
using qxtest::GuardedBytes;
using qxtest::Place;

const std::set<std::string> kRecords = {
    "Add_32f",  "Add_64f",  "Sub_32f",   "Sub_64f",   "Mul_32f",       "Mul_64f",
    "Sqr_32f",  "Sqr_64f",  "Floor_32f", "Floor_64f", "Ceil_32f",      "Ceil_64f",
    "Trunc_32f", "Trunc_64f", "Rint_32f", "Rint_64f", "NearbyInt_32f", "NearbyInt_64f",
    "Round_32f", "Round_64f", "Frac_32f", "Frac_64f", "Modf_32f",      "Modf_64f"};

std::vector<const ExportedFunction*> ours() {
  std::vector<const ExportedFunction*> v;
  for (const ExportedFunction& f : qxtest::exported_functions())
    if (kRecords.count(f.record)) v.push_back(&f);
  return v;
}

TEST(ArithBounds, EveryFunctionIsInTheTable) { EXPECT_EQ(ours().size(), kRecords.size()); }

TEST(ArithBounds, NothingOutsideTheArrays) {
  for (const ExportedFunction* f : ours()) {
    const qxtest::FormInfo fi = f->info();
    for (int len = 1; len <= 100; ++len)
      for (Place place : {Place::AgainstEnd, Place::AgainstStart}) {
        GuardedBytes s1(len * fi.src_size, place), s2(len * fi.src_size, place);
        GuardedBytes d1(len * fi.dst_size, place), d2(len * fi.dst_size, place);
        qxtest::fill_source(*f, s1.data(), len, 0);
        qxtest::fill_source(*f, s2.data(), len, 1);
        ASSERT_EQ(qxtest::call(*f, s1.data(), s2.data(), d1.data(), d2.data(), len), StatusOk)
            << f->name << " len " << len;
        EXPECT_TRUE(s1.slack_intact() && s2.slack_intact() && d1.slack_intact() && d2.slack_intact())
            << f->name << " len " << len;
        // In place: the first destination is the first source (and for Modf also dst1 = dst2).
        ASSERT_EQ(qxtest::call(*f, s1.data(), s2.data(), s1.data(), d2.data(), len), StatusOk);
        if (fi.destinations == 2) {
          ASSERT_EQ(qxtest::call(*f, s2.data(), s2.data(), d1.data(), d1.data(), len), StatusOk);
        }
        EXPECT_TRUE(s1.slack_intact() && s2.slack_intact() && d1.slack_intact() && d2.slack_intact())
            << f->name << " in place, len " << len;
      }
  }
}

}  // namespace
