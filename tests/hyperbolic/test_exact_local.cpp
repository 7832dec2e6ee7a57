// Runs the exact cases of tests/exact/rows/hyperbolic.inc: each input at the first, a middle
// and the last position of arrays of several lengths (blocks and tail groups), among elements
// that never report (2.5 for Acosh, 0.75 elsewhere); the element's bits, the status and the
// hook calls are checked.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "support/function_table.h"
#include "support/recording_hook.h"

namespace {

struct ExactRow {
  const char* name;
  std::vector<std::uint64_t> in;
  std::vector<std::uint64_t> out;
  int code;
};

const ExactRow kRows[] = {
#include "exact/rows/hyperbolic.inc"
};

const qxtest::ExportedFunction* find(const std::string& name) {
  for (const auto& f : qxtest::exported_functions())
    if (f.name == name) return &f;
  return nullptr;
}

template <class T, class U>
void run_row(const qxtest::ExportedFunction& f, const ExactRow& row) {
  const T other = f.name.find("Acosh") != std::string::npos ? T(2.5) : T(0.75);
  for (int len : {1, 5, 8, 17, 31, 32, 33, 47, 64}) {
    for (int pos : {0, len / 2, len - 1}) {
      std::vector<T> src(len, other);
      std::vector<T> dst(len, T(0));
      U b = static_cast<U>(row.in[0]);
      std::memcpy(&src[pos], &b, sizeof b);
      qxtest::clear_hook_calls();
      const Status st = qxtest::call(f, src.data(), nullptr, dst.data(), nullptr, len);
      U got;
      std::memcpy(&got, &dst[pos], sizeof got);
      EXPECT_EQ(got, static_cast<U>(row.out[0]))
          << row.name << " input 0x" << std::hex << row.in[0] << " got 0x" << got << std::dec
          << " len " << len << " pos " << pos;
      EXPECT_EQ(st, row.code) << row.name << " input 0x" << std::hex << row.in[0] << std::dec
                              << " len " << len << " pos " << pos;
      const auto& calls = qxtest::hook_calls();
      if (row.code != 0) {
        ASSERT_EQ(calls.size(), 1u) << row.name;
        EXPECT_EQ(calls[0].code, row.code);
        EXPECT_EQ(calls[0].index, pos);
      } else {
        EXPECT_TRUE(calls.empty()) << row.name;
      }
    }
  }
}

TEST(HyperbolicExactCases, EveryRowAtEveryPlace) {
  for (const ExactRow& row : kRows) {
    const qxtest::ExportedFunction* f = find(row.name);
    ASSERT_NE(f, nullptr) << row.name;
    if (f->info().scalar == qxtest::Scalar::F32) run_row<float, std::uint32_t>(*f, row);
    else run_row<double, std::uint64_t>(*f, row);
  }
}

}  // namespace
