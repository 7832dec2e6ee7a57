// Runs the exact cases of tests/exact/rows/invtrig.inc: each row's inputs at several positions
// of an array of ordinary values (block lanes and tail lanes of every block size), checking the
// result bits, the status and the hook calls.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "support/function_table.h"
#include "support/recording_hook.h"

namespace {

// One case: in holds a bit pattern for each source array, out the expected result bits, and code
// the expected status, where 0 also means that no hook call may happen. Patterns are stored in 64
// bits; for float functions the low 32 are used.
struct ExactRow {
  const char* function;
  std::vector<std::uint64_t> in;
  std::vector<std::uint64_t> out;
  int code;
};

const ExactRow kRows[] = {
#include "exact/rows/invtrig.inc"
};

// The caller keeps the returned pointer after the loop, so it relies on exported_functions()
// handing out a table that outlives this call.
const qxtest::ExportedFunction* find(const std::string& name) {
  for (const auto& f : qxtest::exported_functions())
    if (f.name == name) return &f;
  return nullptr;
}

template <class T, class B> void check_row(const qxtest::ExportedFunction& f, const ExactRow& r) {
  // 41 leaves a tail for blocks of 4, 8, 16 and 32 elements (41 = 2 * 16 + 9), and position 40,
  // the last, falls into each of those tails.
  constexpr int kLen = 41;
  const int sources = f.info().sources;
  // Must come before the loop that reads r.in[s], which would otherwise run past a row with too
  // few inputs.
  ASSERT_EQ(static_cast<int>(r.in.size()), sources) << r.function;
  for (int pos : {0, 3, 7, 12, 16, 31, 33, 40}) {
    std::vector<T> src[2] = {std::vector<T>(kLen, T(0.75)), std::vector<T>(kLen, T(0.75))};
    for (int s = 0; s < sources; ++s) {
      const B b = static_cast<B>(r.in[s]);
      std::memcpy(&src[s][pos], &b, sizeof b);
    }
    // -7 marks elements not yet written; the last loop fails if a neighbour of pos still holds it.
    std::vector<T> dst(kLen, T(-7));
    qxtest::clear_hook_calls();
    const Status st = qxtest::call(f, src[0].data(), src[1].data(), dst.data(), nullptr, kLen);
    B got;
    std::memcpy(&got, &dst[pos], sizeof got);
    EXPECT_EQ(got, static_cast<B>(r.out[0])) << r.function << " at " << pos << std::hex
                                             << " input 0x" << r.in[0];
    EXPECT_EQ(st, r.code) << r.function << " at " << pos;
    const auto& calls = qxtest::hook_calls();
    if (r.code == 0) {
      EXPECT_TRUE(calls.empty()) << r.function;
    } else {
      // ASSERT leaves only check_row, before calls[0] is read from an empty list; Rows then goes
      // on with the next row.
      ASSERT_EQ(calls.size(), 1u) << r.function;
      EXPECT_EQ(calls[0].code, r.code);
      EXPECT_EQ(calls[0].index, pos);
    }
    for (int i = 0; i < kLen; ++i)
      if (i != pos) EXPECT_FALSE(dst[i] == T(-7)) << r.function << " element " << i;
  }
}

TEST(InvTrigExact, Rows) {
  for (const ExactRow& r : kRows) {
    const auto* f = find(r.function);
    ASSERT_NE(f, nullptr) << r.function;
    if (f->info().scalar == qxtest::Scalar::F32) check_row<float, std::uint32_t>(*f, r);
    else check_row<double, std::uint64_t>(*f, r);
  }
}

}  // namespace
