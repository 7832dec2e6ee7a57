// Runs the accuracy table: one test per row whose function is in the function table. Each row
// prints one line (the worst error and its input, the special-value mismatches) and fails when
// it exceeds its bound. With --exhaustive, every 32f input of each one-source single-precision
// row is checked (the other single-precision rows get 64 times their samples).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>

#include "accuracy/harness.h"
#include "support/function_table.h"

namespace qxacc {
namespace {

Options g_options;

std::vector<const Row*> present_rows() {
  std::set<std::string> names;
  for (const auto& f : qxtest::exported_functions()) names.insert(f.name);
  std::vector<const Row*> v;
  for (const Row& r : table())
    if (names.count(r.function)) v.push_back(&r);
  return v;
}

class AccuracyRow : public testing::TestWithParam<const Row*> {};

TEST_P(AccuracyRow, WithinBound) {
  const Row& row = *GetParam();
  const Target t = target_for(row.function);
  ASSERT_TRUE(t.call) << row.function;
  const Result r = run_row(row, t, g_options);
  std::printf("%s\n", format_result(r, row.allowed_mismatches).c_str());
  // The worst error in full, for tools/refresh_measured.py, and a note where the figure the row
  // records as measured (the reference's Measured column) is below it. Only a note: rows whose
  // results follow the processor's reciprocal estimates find other worst errors on other models.
  std::printf("    measured %s%s%s %.17g\n", row.function.c_str(), row.part ? " " : "", row.part ? row.part : "", r.worst);
  if (r.worst > row.bound.measured.value)
    std::printf("    note: the recorded measured figure %.6g is below this run's worst\n", row.bound.measured.value);
  std::fflush(stdout);
  EXPECT_LE(r.worst, row.bound.value) << row.function << " exceeds its bound";
  EXPECT_LE(r.mismatches(), row.allowed_mismatches) << row.function << ": special values differ from the oracle";
}

GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(AccuracyRow);
INSTANTIATE_TEST_SUITE_P(Table, AccuracyRow, testing::ValuesIn(present_rows()),
                         [](const testing::TestParamInfo<const Row*>& i) {
                           return i.param->part ? i.param->function + "_" + i.param->part
                                                : i.param->function;
                         });

// Every row names a function of the complete library, once: a misspelt row would otherwise be
// skipped forever.
TEST(AccuracyTable, RowsNameExportedFunctions) {
  static const char* const kNames[] = {
#include "data/exported_names.inc"
  };
  std::set<std::string> all(std::begin(kNames), std::end(kNames));
  std::set<std::string> seen;
  for (const Row& r : table()) {
    EXPECT_TRUE(all.count(r.function)) << r.function << " is not an exported function";
    const std::string key = r.part ? r.function + "_" + r.part : r.function;
    EXPECT_TRUE(seen.insert(key).second) << key << " has two rows";
  }
}

// Every row fits the argument form of its record, so that rows written ahead of their kernels
// run when the kernels land.
TEST(AccuracyTable, RowsFitTheirRecordsForms) {
  std::map<std::string, qx::Form> forms;
#define QX_RECORD_I(op, ty, form) forms[#op "_" #ty] = qx::Form::form;
#define QX_RECORD_J(op, ty, form) QX_RECORD_I(op, ty, form)
#define QX_RECORD(op, ty, levels) QX_RECORD_J(op, ty, QX_FORM(op, ty))
#include "frame/records.inc"
#undef QX_RECORD
  for (const Row& r : table()) {
    const std::string rec = r.function.substr(4, r.function.find('_', r.function.find('_') + 1) - 4);
    ASSERT_TRUE(forms.count(rec)) << r.function;
    EXPECT_EQ(check_row(r, forms[rec]), "") << r.function;
  }
}

// Every exported function has its row: a function without one is measured by nothing, and
// fails here.
TEST(AccuracyTable, EveryFunctionHasARow) {
  std::set<std::string> rows;
  for (const Row& r : table()) rows.insert(r.function);
  for (const auto& f : qxtest::exported_functions())
    EXPECT_TRUE(rows.count(f.name)) << "no accuracy row: " << f.name;
}

}  // namespace
}  // namespace qxacc

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--exhaustive") == 0) qxacc::g_options.exhaustive = true;
    else if (std::strncmp(argv[i], "--scale=", 8) == 0) qxacc::g_options.scale = std::atof(argv[i] + 8);
    else if (std::strncmp(argv[i], "--threads=", 10) == 0) qxacc::g_options.threads = std::atoi(argv[i] + 10);
  }
  return RUN_ALL_TESTS();
}
