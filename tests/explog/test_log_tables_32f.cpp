// The tables of the single-precision Log1p and Log10 kernels: the rows their definitions single
// out, and (Linux, MPFR) every row regenerated from the rules of tools/log_tables_32f_rules.h.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "common/log1p_vec_core_32f.h"
#include "explog/log_tables_32f.h"

#if __has_include(<mpfr.h>) && !defined(_WIN32)
#include "../../tools/log_tables_32f_rules.h"
// The regeneration test needs the MPFR header and a platform other than Windows. Elsewhere this
// macro stays undefined and the tables are checked through the pinned rows below.
#define QX_TABLE_RULES 1
#endif

namespace {

// Comparing bit patterns makes a match exact to the last bit and tells +0 from -0, which == on
// floats does not.
std::uint32_t bits(float v) { return std::bit_cast<std::uint32_t>(v); }

// Column 0 is c and the other two columns split -ln(c) into a leading part and a small correction.
// For j = 64, c = 0.5 and hi + lo is about 0.6931458 + 0.0000014 = 0.6931472, which is ln 2. The
// correction can be negative, as in row 3.
TEST(LogTables32f, TellingRowsOfLog1pRcpTable) {
  struct Row {
    int j;
    float c;
    std::uint32_t hi, lo;
  };
  const Row rows[] = {
      {0, 1.0f, 0x00000000u, 0x00000000u},
      {1, 0.984375f, 0x3c810000u, 0x35acb127u},
      {2, 0.96875f, 0x3d020000u, 0x372ec4f4u},
      {3, 0.953125f, 0x3d44c000u, 0xb7d57ad8u},
      {32, 0.6640625f, 0x3ed19a00u, 0x3580449fu},
      {63, 0.5078125f, 0x3f2d7a00u, 0x34386c94u},
      {64, 0.5f, 0x3f317200u, 0x35bfbe8eu},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(qx::Log1pRcpTable_32f[r.j][0], r.c) << r.j;
    EXPECT_EQ(bits(qx::Log1pRcpTable_32f[r.j][1]), r.hi) << r.j;
    EXPECT_EQ(bits(qx::Log1pRcpTable_32f[r.j][2]), r.lo) << r.j;
  }
  // rows with the same n_j are equal
  const int pairs[][2] = {{33, 34}, {38, 39}, {42, 43}, {46, 47}, {49, 50}, {51, 52},
                          {54, 55}, {56, 57}, {58, 59}, {60, 61}, {62, 63}};
  // Row 63 is pinned above to c = 0.5078125, so the pair {62, 63} fixes row 62 to the same three
  // values.
  for (const auto& p : pairs)
    for (int k = 0; k < 3; ++k)
      EXPECT_EQ(bits(qx::Log1pRcpTable_32f[p[0]][k]), bits(qx::Log1pRcpTable_32f[p[1]][k])) << p[0];
}

// Here column 0 carries a scale: row 0 holds 111.17969 and row 64 half of it, 55.589844, matching
// c = 1 and c = 0.5. Columns 1 and 2 add up to -log10(c), so row 64 gives about 0.30103.
TEST(LogTables32f, TellingRowsOfLog10RcpTable) {
  struct Row {
    int j;
    float rcp, hi, lo;
  };
  const Row rows[] = {
      {0, 111.17969f, 0.0f, 0.0f},
      {1, 109.442505f, 0.0068359375f, 3.4870302e-06f},
      {2, 107.70532f, 0.013793945f, -5.660827e-06f},
      {32, 73.83026f, 0.17778778f, 3.263172e-06f},
      {63, 56.458435f, 0.29429626f, 3.4835656e-07f},
      {64, 55.589844f, 0.3010292f, 7.903417e-07f},
  };
  // The decimal literals are rounded to float before the comparison, so changing one of their
  // digits can select a neighbouring float and fail the test.
  for (const Row& r : rows) {
    EXPECT_EQ(bits(qx::Log10RcpTable_32f[r.j][0]), bits(r.rcp)) << r.j;
    EXPECT_EQ(bits(qx::Log10RcpTable_32f[r.j][1]), bits(r.hi)) << r.j;
    EXPECT_EQ(bits(qx::Log10RcpTable_32f[r.j][2]), bits(r.lo)) << r.j;
  }
}

TEST(LogTables32f, TellingRowsOfPairTables) {
  struct Row {
    int s;
    std::uint32_t a, b;
  };
  const Row log1p_rows[] = {
      {0, 0xc2aeac38u, 0xb93cbf08u},   {1, 0xc2aeb034u, 0xb93ce972u},
      {2, 0xc2aeb424u, 0xb95e1069u},   {64, 0xc2af7bd4u, 0xb925ba37u},
      {127, 0xc2b00d1cu, 0xb936392bu}, {128, 0xc2b00f1cu, 0xb93e3e84u},
  };
  for (const Row& r : log1p_rows) {
    EXPECT_EQ(bits(qx::Log1pVecTable_32f[r.s][0]), r.a) << r.s;
    EXPECT_EQ(bits(qx::Log1pVecTable_32f[r.s][1]), r.b) << r.s;
  }
  struct RowF {
    int s;
    float a, b;
  };
  const RowF log10_rows[] = {
      {0, -37.93016f, 0.00038106856f},  {1, -37.93212f, 0.00038993434f},
      {34, -37.992058f, 0.00039135554f}, {127, -38.22924f, 0.00039166867f},
      {128, -38.231194f, 0.0003840929f},
  };
  for (const RowF& r : log10_rows) {
    EXPECT_EQ(bits(qx::Log10VecTable_32f[r.s][0]), bits(r.a)) << r.s;
    EXPECT_EQ(bits(qx::Log10VecTable_32f[r.s][1]), bits(r.b)) << r.s;
  }
}

#ifdef QX_TABLE_RULES
TEST(LogTables32f, RowsRegeneratedWithMpfr) {
  // Both ends are included: j runs over 65 rows here and s over 129 rows below.
  for (int j = 0; j <= 64; ++j) {
    const qxgen::Row3 a = qxgen::log1p_rcp_row(j);
    EXPECT_EQ(bits(qx::Log1pRcpTable_32f[j][0]), bits(a.a)) << j;
    EXPECT_EQ(bits(qx::Log1pRcpTable_32f[j][1]), bits(a.b)) << j;
    EXPECT_EQ(bits(qx::Log1pRcpTable_32f[j][2]), bits(a.c)) << j;
    const qxgen::Row3 b = qxgen::log10_rcp_row(j);
    EXPECT_EQ(bits(qx::Log10RcpTable_32f[j][0]), bits(b.a)) << j;
    EXPECT_EQ(bits(qx::Log10RcpTable_32f[j][1]), bits(b.b)) << j;
    EXPECT_EQ(bits(qx::Log10RcpTable_32f[j][2]), bits(b.c)) << j;
  }
  for (int s = 0; s <= 128; ++s) {
    const qxgen::Row2 a = qxgen::log1p_vec_row(s);
    EXPECT_EQ(bits(qx::Log1pVecTable_32f[s][0]), bits(a.a)) << s;
    EXPECT_EQ(bits(qx::Log1pVecTable_32f[s][1]), bits(a.b)) << s;
    const qxgen::Row2 b = qxgen::log10_vec_row(s);
    EXPECT_EQ(bits(qx::Log10VecTable_32f[s][0]), bits(b.a)) << s;
    EXPECT_EQ(bits(qx::Log10VecTable_32f[s][1]), bits(b.b)) << s;
  }
}
#endif

}  // namespace
