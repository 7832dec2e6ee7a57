// Memory safety of every exported function: for every len from 1 to 100, each array is placed
// against an inaccessible page, once at its end and once at its start. Reading or writing one
// element outside [0, len) faults; a stray write inside the accessible pages breaks the canary.
// Sources must come back unchanged.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "support/function_table.h"
#include "support/guarded.h"

namespace {

using qxtest::GuardedBytes;
using qxtest::Place;

void check_one(const qxtest::ExportedFunction& f, int len, Place place) {
  const auto fi = f.info();
  GuardedBytes s1(len * fi.src_size, place), s2(len * fi.src_size, place);
  GuardedBytes d1(len * fi.dst_size, place), d2(len * fi.dst_size, place);
  qxtest::fill_source(f, s1.data(), len, 0);
  qxtest::fill_source(f, s2.data(), len, 1);
  std::vector<unsigned char> c1(static_cast<unsigned char*>(s1.data()),
                                static_cast<unsigned char*>(s1.data()) + s1.bytes());
  std::vector<unsigned char> c2(static_cast<unsigned char*>(s2.data()),
                                static_cast<unsigned char*>(s2.data()) + s2.bytes());
  const Status st = qxtest::call(f, s1.data(), s2.data(), d1.data(), d2.data(), len);
  const char* where = place == Place::AgainstEnd ? "end" : "start";
  EXPECT_GE(st, 0) << f.name << " len " << len;
  EXPECT_TRUE(d1.slack_intact()) << f.name << " wrote outside dst, len " << len << " " << where;
  EXPECT_TRUE(d2.slack_intact()) << f.name << " wrote outside dst2, len " << len << " " << where;
  EXPECT_TRUE(s1.slack_intact() && s2.slack_intact()) << f.name << " wrote near a source";
  EXPECT_EQ(std::memcmp(c1.data(), s1.data(), c1.size()), 0) << f.name << " changed its source";
  EXPECT_EQ(std::memcmp(c2.data(), s2.data(), c2.size()), 0) << f.name << " changed its source";
}

TEST(Bounds, EveryFunctionEveryLenUpTo100) {
  for (const auto& f : qxtest::exported_functions()) {
    for (int len = 1; len <= 100; ++len) {
      check_one(f, len, Place::AgainstEnd);
      check_one(f, len, Place::AgainstStart);
      if (HasFailure()) return;
    }
  }
}

}  // namespace
