// In-place calls: for every record that allows a source to be the destination, the in-place
// result (values, status, hook codes and indices) equals that of separate arrays, for every
// length from 1 to past three blocks. The in-place array is placed against an inaccessible
// page, so a read or write past its end faults.
#include <gtest/gtest.h>

#include "suites/suite_util.h"
#include "support/guarded.h"

namespace qxsuite {
namespace {

// Calls f with the sources copied into guarded arrays and `alias` naming which one doubles as
// a destination: 1 = src1 is dst1, 2 = src2 is dst1 (two sources), 3 = src is dst2 (Modf).
Outcome call_in_place(const qxtest::ExportedFunction& f, const Inputs& in, int n, int alias,
                      double constant) {
  const qxtest::FormInfo fi = f.info();
  qxtest::GuardedBytes a(fi.src_size * n, qxtest::Place::AgainstEnd);
  std::memcpy(a.data(), (alias == 2 ? in.src2 : in.src1).data(), fi.src_size * n);
  std::vector<unsigned char> other = alias == 2 ? in.src1 : in.src2;
  std::vector<unsigned char> d(fi.dst_size * n, 0x5a);
  Outcome o;
  qxtest::clear_hook_calls();
  void* s1 = alias == 2 ? other.data() : a.data();
  void* s2 = alias == 2 ? a.data() : other.data();
  void* d1 = alias == 3 ? d.data() : a.data();
  void* d2 = fi.destinations > 1 ? (alias == 3 ? a.data() : d.data()) : d1;
  o.status = qxtest::call(f, s1, s2, d1, d2, n, constant);
  for (const auto& h : qxtest::hook_calls()) o.hooks.push_back({h.code, h.index});
  const unsigned char* r1 = static_cast<const unsigned char*>(d1);
  o.dst1.assign(r1, r1 + fi.dst_size * n);
  if (fi.destinations > 1) {
    const unsigned char* r2 = static_cast<const unsigned char*>(d2);
    o.dst2.assign(r2, r2 + fi.dst_size * n);
  }
  EXPECT_TRUE(a.slack_intact()) << f.name << " wrote outside the in-place array, len " << n;
  return o;
}

TEST(InPlace, EqualsSeparateArrays) {
  int tested = 0;
  for (const qxtest::ExportedFunction& f : qxtest::exported_functions()) {
    if (!allows_in_place(f)) continue;
    const qxtest::FormInfo fi = f.info();
    ++tested;
    std::vector<int> aliases = {1};
    if (fi.sources == 2) aliases.push_back(2);
    if (fi.destinations == 2) aliases.push_back(3);
    for (double c : constants_for(f)) {
      for (int n = 1; n <= 100; n += (n < 70 ? 1 : 9)) {
        const Inputs in(f, n);
        const Outcome ref = call_separate(f, in, n, c);
        for (int alias : aliases) {
          const Outcome got = call_in_place(f, in, n, alias, c);
          ASSERT_EQ(got.status, ref.status) << f.name << " len " << n << " alias " << alias;
          ASSERT_TRUE(got.dst1 == ref.dst1) << f.name << " len " << n << " alias " << alias;
          ASSERT_TRUE(got.dst2 == ref.dst2) << f.name << " len " << n << " alias " << alias;
          ASSERT_EQ(got.hooks, ref.hooks) << f.name << " len " << n << " alias " << alias;
        }
      }
    }
  }
  std::printf("in-place: %d exported functions checked\n", tested);
}


}  // namespace
}  // namespace qxsuite
