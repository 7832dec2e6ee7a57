// Runs the exact-case rows of the inverse error functions (tests/exact/rows/erfinv.inc) at a
// few positions of a block and of a tail among 0.75 fillers: bits, status and hook calls.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "support/function_table.h"
#include "support/recording_hook.h"

namespace {

// Checks single-input rows: find turns a row's name into an exported function, whose scalar type
// decides whether the float or the double arrays are used. Values are held as 64-bit patterns,
// with a 32-bit one in the low half. Each run clears the shared hook log first, then compares the
// result, the status and the log.
struct ExactRow {
  const char* name;
  std::vector<std::uint64_t> in;
  std::vector<std::uint64_t> out;
  int code;
};

const std::vector<ExactRow>& rows() {
  static const std::vector<ExactRow> r = {
#include "exact/rows/erfinv.inc"
  };
  return r;
}

const qxtest::ExportedFunction* find(const std::string& name) {
  for (const auto& f : qxtest::exported_functions())
    if (f.name == name) return &f;
  return nullptr;
}

TEST(ErfInvExact, RowsAtBlockAndTailPositions) {
  int checked = 0;
  for (const ExactRow& row : rows()) {
    const auto* f = find(row.name);
    if (f == nullptr) continue;  // a level not built yet
    const bool dbl = f->info().scalar == qxtest::Scalar::F64;
    for (int len : {1, 7, 37, 70}) {
      // Positions outside the array are skipped: length 7 runs 0, 5 and 6, while length 1 runs
      // position 0 twice.
      for (int pos : {0, 5, 17, 33, len - 1}) {
        if (pos < 0 || pos >= len) continue;
        // 0.75 lies inside the domains of erfinv, erfcinv and the normal inverse, so a report
        // should come from the row's element alone.
        std::vector<float> sf(len, 0.75f), df(len, 0.0f);
        std::vector<double> sd(len, 0.75), dd(len, 0.0);
        if (dbl) std::memcpy(&sd[pos], &row.in[0], 8);
        else {
          // Narrowing before the copy picks the low 32 bits whatever the byte order.
          const std::uint32_t b = static_cast<std::uint32_t>(row.in[0]);
          std::memcpy(&sf[pos], &b, 4);
        }
        qxtest::clear_hook_calls();
        const Status st = dbl ? qxtest::call(*f, sd.data(), nullptr, dd.data(), nullptr, len)
                              : qxtest::call(*f, sf.data(), nullptr, df.data(), nullptr, len);
        std::uint64_t got = 0;
        if (dbl) std::memcpy(&got, &dd[pos], 8);
        else {
          std::uint32_t b;
          std::memcpy(&b, &df[pos], 4);
          got = b;
        }
        EXPECT_EQ(got, row.out[0]) << row.name << " input 0x" << std::hex << row.in[0]
                                   << " at " << std::dec << pos << " of " << len;
        EXPECT_EQ(st, row.code) << row.name << " input 0x" << std::hex << row.in[0];
        const auto& calls = qxtest::hook_calls();
        if (row.code != 0) {
          // ASSERT, since calls[0] is read next.
          ASSERT_EQ(calls.size(), 1u) << row.name;
          EXPECT_EQ(calls[0].index, pos);
          EXPECT_EQ(calls[0].code, row.code);
        } else {
          EXPECT_TRUE(calls.empty()) << row.name;
        }
        ++checked;
      }
    }
  }
  // Rows without a function are skipped, so this keeps the test from passing with nothing run.
  EXPECT_GT(checked, 0);
}

}  // namespace
