// The statuses the function reference lists (doc/functions.md, written from
// tools/function_docs.h) against the exact-case table: every code a row pins for a function must
// be among those its description lists at that function's level, so a kernel that starts to
// report something new, or a description that drops a status, fails here.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "../../tools/function_docs.h"
#include "exact/exact_case.h"
#include "support/function_table.h"

namespace {

TEST(DocumentedStatuses, ListEveryCodeOfTheExactCases) {
  std::map<std::string, const qxtest::ExportedFunction*> by_name;
  for (const auto& f : qxtest::exported_functions()) by_name[f.name] = &f;

  std::set<std::pair<std::string, int>> checked;  // one report per function and code
  for (const qxexact::ExactCase& c : qxexact::exact_cases()) {
    const auto it = by_name.find(c.function);
    if (it == by_name.end()) continue;  // a row ahead of its kernel: the exact suite says so
    const qxtest::ExportedFunction& f = *it->second;
    if (!checked.insert({f.name, c.status}).second) continue;
    const std::string op = f.record.substr(0, f.record.rfind('_'));
    const std::string type = f.record.substr(f.record.rfind('_') + 1);
    const qxdoc::OperationDoc* doc = qxdoc::find(op, type);
    ASSERT_NE(doc, nullptr) << "tools/function_docs.h describes no " << op << " on " << type;
    const unsigned set = doc->statuses_at(f.half_level());
    EXPECT_TRUE(qxdoc::lists(set, c.status))
        << f.name << " returns " << c.status << " in an exact case; its description lists " << qxdoc::status_list(set);
  }
  // Not vacuous: the exact table pins every positive status for some function.
  for (const qxdoc::StatusName& s : qxdoc::kStatusNames) {
    bool seen = false;
    for (const auto& [name, code] : checked) seen = seen || code == s.code;
    EXPECT_TRUE(seen) << "no exact case returns " << s.name;
  }
}

}  // namespace
