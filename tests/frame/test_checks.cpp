// Argument checks of every exported function: a count of zero or less gives StatusSizeError
// (also with null pointers), a null pointer StatusNullPointer; on both returns nothing is
// written and neither MXCSR nor the x87 control word or flags change.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "support/fpstate.h"
#include "support/function_table.h"

namespace {

using qxtest::ExportedFunction;

struct Arrays {
  std::vector<unsigned char> s1, s2, d1, d2;
  explicit Arrays(const ExportedFunction& f, int n) {
    const auto fi = f.info();
    s1.assign(n * fi.src_size, 0x3c);
    s2.assign(n * fi.src_size, 0x3c);
    d1.assign(n * fi.dst_size, 0xa5);
    d2.assign(n * fi.dst_size, 0xa5);
  }
  bool untouched() const {
    for (unsigned char c : d1) if (c != 0xa5) return false;
    for (unsigned char c : d2) if (c != 0xa5) return false;
    return true;
  }
};

// An unusual caller state: rounding up, FTZ, all six MXCSR flags set (masks kept, so nothing
// traps), x87 at 53-bit precision with its precision flag pending.
struct OddCallerState {
  qxtest::FpStateRestorer restore;
  std::uint32_t mxcsr = qxtest::kMxcsrUp | 0x8000 | 0x3f;
  std::uint16_t cw = 0x027f;
  OddCallerState() {
    qxtest::set_x87_cw(cw);
    qxtest::raise_x87_flags(0x20);
    qxtest::set_mxcsr(mxcsr);
  }
  void expect_unchanged(const std::string& what) const {
    EXPECT_EQ(qxtest::get_mxcsr(), mxcsr) << what;
    EXPECT_EQ(qxtest::get_x87_cw(), cw) << what;
    EXPECT_EQ(qxtest::get_x87_sw() & 0x3f, 0x20) << what;
  }
};

TEST(ArgumentChecks, SizeErrorBeforePointers) {
  for (const auto& f : qxtest::exported_functions()) {
    Arrays a(f, 4);
    for (int len : {0, -5, -2147483647 - 1}) {
      {
        OddCallerState st;
        EXPECT_EQ(qxtest::call(f, nullptr, nullptr, nullptr, nullptr, len), StatusSizeError) << f.name;
        st.expect_unchanged(f.name);
      }
      {
        OddCallerState st;
        EXPECT_EQ(qxtest::call(f, a.s1.data(), a.s2.data(), a.d1.data(), a.d2.data(), len),
                  StatusSizeError)
            << f.name << " len " << len;
        st.expect_unchanged(f.name);
      }
      EXPECT_TRUE(a.untouched()) << f.name;
    }
  }
}

TEST(ArgumentChecks, EachNullPointer) {
  for (const auto& f : qxtest::exported_functions()) {
    const auto fi = f.info();
    const int n = 37;
    // Pointer positions in argument order: sources, then destinations.
    const int positions = fi.sources + fi.destinations;
    for (int p = 0; p < positions; ++p) {
      Arrays a(f, n);
      void* ptr[4] = {a.s1.data(), fi.sources == 2 ? a.s2.data() : nullptr, a.d1.data(),
                      fi.destinations == 2 ? a.d2.data() : nullptr};
      const int slot = p < fi.sources ? p : 2 + (p - fi.sources);
      ptr[slot] = nullptr;
      OddCallerState st;
      EXPECT_EQ(qxtest::call(f, ptr[0], ptr[1], ptr[2], ptr[3], n), StatusNullPointer)
          << f.name << " null pointer " << p;
      st.expect_unchanged(f.name);
      EXPECT_TRUE(a.untouched()) << f.name;
    }
    // A later null pointer with an earlier one also null: still nothing touched.
    Arrays a(f, n);
    OddCallerState st;
    EXPECT_EQ(qxtest::call(f, a.s1.data(), nullptr, nullptr, nullptr, n), StatusNullPointer) << f.name;
    st.expect_unchanged(f.name);
    EXPECT_TRUE(a.untouched()) << f.name;
  }
}

}  // namespace
