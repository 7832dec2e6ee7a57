// The function table against the library's interface: every exported name is one of the 393,
// each suffix selects the entry the mapping rule names, the records are in byte order, and each
// exported entry reaches its row's kernel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "frame/dispatch.h"
#include "qelfx.h"
#include "support/function_table.h"
#include "support/guarded.h"

namespace {

// The list is built on the first call and then shared. It has to be in ascending order, because
// EveryRowIsAnInterfaceNameOnce searches it by bisection and RecordsSpellTheInterface compares it
// position by position.
const std::vector<std::string>& all_names() {
  static const std::vector<std::string> names = {
#include "data/exported_names.inc"
  };
  return names;
}

struct RecordRow {
  const char* key;
  const char* levels;
};

// The macro turns a record's arguments into text, so op Pow with ty 32f gives the key "Pow_32f".
// The rows keep the order of records.inc, which RecordsAreInByteOrder relies on.
const std::vector<RecordRow>& record_rows() {
  static const std::vector<RecordRow> rows = {
#define QX_RECORD(op, ty, levels) {#op "_" #ty, #levels},
#include "frame/records.inc"
#undef QX_RECORD
  };
  return rows;
}

TEST(FunctionTable, NameListIsTheLibrarysInterface) {
  const auto& names = all_names();
  ASSERT_EQ(names.size(), 393u);
  // is_sorted accepts equal neighbours, so the set on the next line is what rules out duplicates.
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 393u);
}

TEST(FunctionTable, EveryRowIsAnInterfaceNameOnce) {
  const auto& names = all_names();
  std::set<std::string> seen;
  for (const auto& f : qxtest::exported_functions()) {
    EXPECT_TRUE(std::binary_search(names.begin(), names.end(), f.name)) << f.name;
    // insert reports false in second when the name was already there.
    EXPECT_TRUE(seen.insert(f.name).second) << "duplicate row " << f.name;
  }
}

// A21/A50 -> nearFull, A24/A53 or no suffix -> full, A11/A26 -> half.
TEST(FunctionTable, SuffixSelectsItsEntry) {
  for (const auto& f : qxtest::exported_functions()) {
    // -1 stands for a suffix outside the rule and matches none of the three slots. The numbers 0,
    // 1 and 2 follow the order of the slots array below.
    int expected = -1;
    if (f.suffix == "_A21" || f.suffix == "_A50") expected = 0;
    if (f.suffix == "_A24" || f.suffix == "_A53" || f.suffix.empty()) expected = 1;
    if (f.suffix == "_A11" || f.suffix == "_A26") expected = 2;
    EXPECT_EQ(f.slot, expected) << f.name;
    // The search also matches "_32fc", so single-precision complex records count as single.
    const bool single = f.record.find("_32f") != std::string::npos;
    if (!f.suffix.empty()) {
      const std::string& s = f.suffix;
      EXPECT_TRUE(single ? (s == "_A11" || s == "_A21" || s == "_A24")
                         : (s == "_A26" || s == "_A50" || s == "_A53"))
          << f.name;
    }
    // entry_pointer brings the entries to the common type AnyFn, so that kernels with different
    // signatures can be compared by address.
    const qx::DispatchRecord& r = qx::DispatchTable[f.record_index];
    const qxtest::AnyFn slots[3] = {qxtest::entry_pointer(r.nearFull), qxtest::entry_pointer(r.full),
                                    qxtest::entry_pointer(r.half)};
    EXPECT_EQ(slots[f.slot], f.kernel) << f.name << ": table entry is not the row's kernel";
  }
}

TEST(FunctionTable, RecordsAreInByteOrder) {
  const auto& rows = record_rows();
  ASSERT_EQ(rows.size(), 152u);
  // The strict comparison of neighbours rejects a repeated key as well as a wrong order.
  for (std::size_t i = 1; i < rows.size(); ++i)
    EXPECT_LT(std::strcmp(rows[i - 1].key, rows[i].key), 0) << rows[i - 1].key << " / " << rows[i].key;
  // Spot checks of the byte order: a digit or capital sorts before the underscore.
  auto pos = [&](const char* key) {
    for (std::size_t i = 0; i < rows.size(); ++i)
      if (std::strcmp(rows[i].key, key) == 0) return static_cast<int>(i);
    return -1;
  };
  // The first difference is '2' (0x32) against '_' (0x5f), so the longer name comes first.
  // Lower-case letters lie above the underscore, which is why Pow_32f precedes Powx_32f below.
  EXPECT_LT(pos("Atan2_32f"), pos("Atan_32f"));
  EXPECT_LT(pos("CIS_32fc"), pos("Cbrt_32f"));
  EXPECT_LT(pos("CdfNormInv_32f"), pos("CdfNorm_32f"));
  EXPECT_LT(pos("InvSqrt_32f"), pos("Inv_32f"));
  EXPECT_LT(pos("MulByConj_32fc"), pos("Mul_32f"));
  EXPECT_LT(pos("Pow_32f"), pos("Powx_32f"));
  EXPECT_LT(pos("SinCos_32f"), pos("Sin_32f"));
  EXPECT_EQ(pos("Abs_32f"), 0);
}

// The records and their levels give exactly the 392 array-function names of the interface.
TEST(FunctionTable, RecordsSpellTheInterface) {
  // The version function has no record, so it is entered by hand and brings the 392 array
  // functions to 393 names.
  std::vector<std::string> spelled = {"qelfxGetLibVersion"};
  for (const auto& r : record_rows()) {
    const std::string key = r.key;
    const bool single = key.find("_32f") != std::string::npos;
    const std::string levels = r.levels;
    // L3 yields three names and the other two cases one each. With 152 records and 392 names, 120
    // records must be L3 and 32 must give a single name: 3 * 120 + 32 = 392.
    if (levels == "L3") {
      for (const char* s : single ? std::vector<const char*>{"_A11", "_A21", "_A24"}
                                  : std::vector<const char*>{"_A26", "_A50", "_A53"})
        spelled.push_back("qels" + key + s);
    } else if (levels == "L1") {
      spelled.push_back("qels" + key + (single ? "_A24" : "_A53"));
    } else {
      spelled.push_back("qels" + key);
    }
  }
  // Vector equality goes by position and length, so after sorting, a missing, extra or repeated
  // name makes the comparison fail.
  std::sort(spelled.begin(), spelled.end());
  EXPECT_EQ(spelled, all_names());
}

// Calling the exported entry and calling the row's kernel directly give the same bits and status.
TEST(FunctionTable, EntryPassesArgumentsUnchanged) {
  for (const auto& f : qxtest::exported_functions()) {
    const auto fi = f.info();
    // 45 is a multiple of neither 4 nor 8, so a kernel working in blocks of those sizes has a
    // remainder to handle too.
    const int n = 45;
    std::vector<unsigned char> s1(n * fi.src_size), s2(n * fi.src_size);
    // Both pairs of destinations start as zeros. Bytes that neither call writes, such as a second
    // destination the function does not have, therefore compare equal.
    std::vector<unsigned char> a1(n * fi.dst_size, 0), a2(n * fi.dst_size, 0);
    std::vector<unsigned char> b1(n * fi.dst_size, 0), b2(n * fi.dst_size, 0);
    qxtest::fill_source(f, s1.data(), n, 0);
    qxtest::fill_source(f, s2.data(), n, 1);
    const Status sa = qxtest::call(f, s1.data(), s2.data(), a1.data(), a2.data(), n);
    const Status sb = qxtest::call_kernel(f, s1.data(), s2.data(), b1.data(), b2.data(), n);
    EXPECT_EQ(sa, sb) << f.name;
    // Comparing bytes instead of numbers lets equal NaN patterns match and tells the two zeros
    // apart.
    EXPECT_EQ(a1, b1) << f.name;
    EXPECT_EQ(a2, b2) << f.name;
  }
}

TEST(Version, Record) {
  const LibVersion* v = qelfxGetLibVersion();
  ASSERT_NE(v, nullptr);
  // A second call has to return the same address, not a fresh record.
  EXPECT_EQ(v, qelfxGetLibVersion());
  EXPECT_EQ(v->versionMajor, 2022);
  EXPECT_EQ(v->versionMinor, 0);
  EXPECT_EQ(v->versionPatch, 0);
  // This is the number that versionText spells in hexadecimal: 0x131e93b0 = 320770992. The two
  // have to change together.
  EXPECT_EQ(v->buildNumber, 320770992);
  const char target[4] = {'r', '5', 0, 0};
  // The four bytes are compared as an array, including the two trailing zeros.
  EXPECT_EQ(std::memcmp(v->targetCode, target, 4), 0);
  EXPECT_STREQ(v->libraryName, "qelFX AVX2 (r5)");
  EXPECT_STREQ(v->versionText, "2022.0.0 (r0x131e93b0)");
  EXPECT_STREQ(v->buildDate, "Sep  4 2024");
  // The length is that of the standard __DATE__ form, where a one-digit day is padded with a
  // space.
  EXPECT_EQ(std::strlen(v->buildDate), 11u);
}

}  // namespace
