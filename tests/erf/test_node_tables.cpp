// The node tables of the error functions: the rows and ranges their definitions print, checked
// against the committed tables (both builds), and (Linux, MPFR) every table rebuilt from the
// rules of tools/erf_tables_rules.h, a sample of entries compared bit for bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <utility>

#include "erf/node_tables.h"

#if __has_include(<mpfr.h>) && !defined(_WIN32)
#include "../../tools/erf_tables_rules.h"
// Checks the committed lookup tables of the error functions bit for bit, first against literal
// rows, then, where this macro is defined, against entries computed afresh by the qxgen rules.
// Some tables store a plain value and slope per row; others pack a small integer k above a
// floating-point number whose exponent is cut to three bits, and the tests undo that packing with
// shifts, masks and a power of two. The tables are only read, so the tests may run in any order.
#define QX_HAVE_MPFR 1
#endif

namespace {

using std::uint32_t;
using std::uint64_t;

// The tables hold raw words, so expected floats are turned into bits; the comparison then allows
// no rounding difference.
uint32_t fbits(float f) { return std::bit_cast<uint32_t>(f); }
uint64_t dbits(double d) { return std::bit_cast<uint64_t>(d); }
float f_of(uint32_t b) { return std::bit_cast<float>(b); }

TEST(ErfNodeTables, ErfRowsAsPrinted) {
  using qx::ErfNodeTable_32f_A21;
  EXPECT_EQ(ErfNodeTable_32f_A21[0][0], 0u);
  // The slope of erf at 0, 2/sqrt(pi). Row j stands for x = j/128, which the slope in row 503 (x =
  // 3.9297) bears out.
  EXPECT_EQ(ErfNodeTable_32f_A21[0][1], fbits(1.12837923f));
  // 0.99999994f is 1 - 2^-24, the largest float below 1. erf rounds to it from row 484 and to 1.0
  // from row 502, so these checks pin both changes.
  for (int j = 484; j <= 501; ++j) EXPECT_EQ(ErfNodeTable_32f_A21[j][0], fbits(0.99999994f)) << j;
  EXPECT_EQ(ErfNodeTable_32f_A21[483][0] < fbits(0.99999994f), true);
  EXPECT_EQ(ErfNodeTable_32f_A21[502][0], fbits(1.0f));
  EXPECT_EQ(ErfNodeTable_32f_A21[503][0], fbits(1.0f));
  EXPECT_EQ(ErfNodeTable_32f_A21[503][1], fbits(2.21761894e-07f));

  using qx::ErfNodeTable_32f_A24;
  // Rows 0 to 3 share one fixed pair with a zero first word, and the scan for the largest k starts
  // after them, at row 4.
  for (int j = 0; j < 4; ++j) {
    EXPECT_EQ(ErfNodeTable_32f_A24[j][0], 0u) << j;
    EXPECT_EQ(ErfNodeTable_32f_A24[j][1], fbits(64.0f)) << j;
  }
  const struct { int j; uint32_t w0; int k; float t0, w; } rows32[] = {
      {4, 0x38906bb8u, 14, 0.0176294893f, 63.984375f},
      {128, 0xd7053f7au, 53, 0.520499825f, 49.8432503f},
      {512, 0x537ecd70u, 20, 0.995322227f, 1.17220092f},
      {1006, 0x477fffffu, 17, 0.99999994f, 1.2578007e-05f},
  };
  for (const auto& r : rows32) {
    EXPECT_EQ(ErfNodeTable_32f_A24[r.j][0], r.w0) << r.j;
    // k is the top 6 bits: 0x38906bb8 >> 26 = 14.
    EXPECT_EQ(static_cast<int>(r.w0 >> 26), r.k);
    // The low 26 bits are a float with three exponent bits, and 2^120 restores its scale exactly.
    // In row 4, 0x00906bb8 has exponent field 1, so it is 1.1283 * 2^-126; times 2^120 this gives
    // 0.01763, close to erf(4/256).
    EXPECT_EQ(f_of(r.w0 & 0x03ffffffu) * 0x1p120f, r.t0) << r.j;
    EXPECT_EQ(ErfNodeTable_32f_A24[r.j][1], fbits(r.w)) << r.j;
  }
  uint32_t kmax = 0;
  for (int j = 4; j <= 1006; ++j) kmax = std::max(kmax, ErfNodeTable_32f_A24[j][0] >> 26);
  EXPECT_EQ(kmax, 58u);

  for (const auto* t : {qx::ErfNodeTable_64f_A50}) {
    EXPECT_EQ(t[0][0], 0u);
    EXPECT_EQ(t[0][1], dbits(1.1283791670955126));
    // The same plateau in double: 1 - 2^-53 from row 747 and 1.0 from row 758, again with x =
    // j/128.
    for (int j = 747; j <= 757; ++j) EXPECT_EQ(t[j][0], dbits(0.9999999999999999)) << j;
    for (int j = 758; j < 768; ++j) EXPECT_EQ(t[j][0], dbits(1.0)) << j;
    EXPECT_EQ(t[767][1], dbits(2.8743676159461303e-16));
  }

  using qx::ErfNodeTable_64f_A53;
  for (int j = 0; j < 4; ++j) {
    EXPECT_EQ(ErfNodeTable_64f_A53[j][0], 0u) << j;
    EXPECT_EQ(ErfNodeTable_64f_A53[j][1], dbits(0x1p32)) << j;
  }
  const struct { int j; uint64_t w0; int k; double t0, w; } rows64[] = {
      {4, 0xdca20c5645dd2537ull, 441, 0.03525037386732282, 4290775039.333496},
      {128, 0x75eaf767a741088aull, 235, 0.8427007929497148, 1580030168.7021008},
      {384, 0x3defffd1ac4135f9ull, 123, 0.9999779095030014, 530041.0725580559},
      {767, 0x64efffffffffffffull, 201, 0.9999999999999999, 1.0940750473927474e-06},
  };
  for (const auto& r : rows64) {
    EXPECT_EQ(ErfNodeTable_64f_A53[r.j][0], r.w0) << r.j;
    EXPECT_EQ(static_cast<int>(r.w0 >> 55), r.k);
    // The same packing with 9 bits for k and 55 for the value: row 4 has k = 441 and exponent
    // field 2, so 1.128 * 2^-1021 * 2^1016 = 0.03525.
    EXPECT_EQ(std::bit_cast<double>(r.w0 & 0x007fffffffffffffull) * 0x1p1016, r.t0) << r.j;
    EXPECT_EQ(ErfNodeTable_64f_A53[r.j][1], dbits(r.w)) << r.j;
  }
  uint64_t kmax64 = 0;
  for (int j = 4; j < 768; ++j) kmax64 = std::max(kmax64, ErfNodeTable_64f_A53[j][0] >> 55);
  EXPECT_EQ(kmax64, 441u);
}

// Each row is {index, first word, second word}. N comes from the array type, but the index is not
// checked against it.
template <class W, int N>
void expect_rows(const W (&t)[N][2], std::initializer_list<std::array<W, 3>> rows, const char* name) {
  for (const auto& r : rows) {
    EXPECT_EQ(t[r[0]][0], r[1]) << name << " " << r[0];
    EXPECT_EQ(t[r[0]][1], r[2]) << name << " " << r[0];
  }
}

// The largest k and stored exponent field of a derivative-low table, over entries 0 to last.
template <class W, int N>
std::pair<W, W> field_maxima(const W (&t)[N][2], int last, int kshift, int eshift) {
  // k sits at kshift and up, with the three-bit exponent field at eshift just below it. With
  // shifts 26 and 23, 0x1c9065b4 gives k = 7 and exponent 1.
  W kmax = 0, emax = 0;
  for (int j = 0; j <= last; ++j) {
    kmax = std::max<W>(kmax, t[j][1] >> kshift);
    emax = std::max<W>(emax, (t[j][1] >> eshift) & 7);
  }
  return {kmax, emax};
}

TEST(ErfNodeTables, ErfcAndCdfNormRowsAsPrinted) {
  // First words carry the function value times 2^64: row 0 is 0x5f800000 = 2^64 for erfc(0) = 1.
  // In the double tables the factor is 2^128.
  expect_rows<uint32_t>(qx::ErfcNodeTable_32f_A24,
                        {{0, 0x5f800000u, 0x00106ebbu}, {1, 0x5f7b7ca2u, 0x1c9065b4u},
                         {320, 0x4bd860d3u, 0x0e09d7a8u}, {642, 0x14cb653au, 0x0680259au},
                         {643, 0, 0}},
                        "ErfcNodeTable_32f_A24");
  expect_rows<uint32_t>(qx::ErfcNodeTable_32f_A21, {{644, 0, 0}}, "ErfcNodeTable_32f_A21");
  expect_rows<uint32_t>(qx::ErfcNodeTable_32f_A11, {{322, 0, 0}}, "ErfcNodeTable_32f_A11");
  EXPECT_EQ(field_maxima(qx::ErfcNodeTable_32f_A24, 642, 26, 23), std::make_pair(32u, 5u));

  expect_rows<uint64_t>(qx::ErfcNodeTable_64f_A53,
                        {{0, 0x47f0000000000000ull, 0x00020dd750429b6dull},
                         {1, 0x47efb7c9030853b2ull, 0x71120d8f1975c85dull},
                         {2923, dbits(2.8075390327040386e-190), 0x005c97c4837b573eull},
                         {3486, 0x04b44ae6c097e3b7ull, 0x036148391a9b5b70ull},
                         {3487, 0, 0}},
                        "ErfcNodeTable_64f_A53");
  expect_rows<uint64_t>(qx::ErfcNodeTable_64f_A50, {{3487, 0, 0}}, "ErfcNodeTable_64f_A50");
  // The pair type is spelled out because make_pair(270u, 6u) would hold unsigned int rather than
  // the uint64_t of the result.
  EXPECT_EQ(field_maxima(qx::ErfcNodeTable_64f_A53, 3486, 55, 52), (std::pair<uint64_t, uint64_t>(270, 6)));

  // The normal distribution at 0 is 0.5, which gives 2^63 at the same factor; row j stands for x =
  // -j/64. This table ends in the smallest normal float, the A21 and A11 ones in zero.
  expect_rows<uint32_t>(qx::CdfNormNodeTable_32f_A24,
                        {{0, 0x5f000000u, 0x004c422au}, {1, 0x5efcceffu, 0x8ccc3bc8u},
                         {320, 0x5499e517u, 0x19c78b4bu}, {906, 0x149c14c8u, 0x0a8ac715u},
                         {907, 0x00800000u, 0}},
                        "CdfNormNodeTable_32f_A24");
  expect_rows<uint32_t>(qx::CdfNormNodeTable_32f_A21, {{907, 0, 0}}, "CdfNormNodeTable_32f_A21");
  expect_rows<uint32_t>(qx::CdfNormNodeTable_32f_A11, {{454, 0, 0}}, "CdfNormNodeTable_32f_A11");
  EXPECT_EQ(field_maxima(qx::CdfNormNodeTable_32f_A24, 906, 26, 23), std::make_pair(48u, 5u));

  expect_rows<uint64_t>(qx::CdfNormNodeTable_64f_A53,
                        {{0, 0x47e0000000000000ull, 0x0009884533d43651ull},
                         {1, 0x47dfccef97a34a16ull, 0x1a998812237cdf10ull},
                         {640, 0x46933ca2f2133830ull, 0x2938f16964c8fd3full},
                         {4926, 0x04c0a64913e8d2b9ull, 0x0564096ff90bc5a0ull},
                         {4927, 0x0010000000000000ull, 0}},
                        "CdfNormNodeTable_64f_A53");
  expect_rows<uint64_t>(qx::CdfNormNodeTable_64f_A50, {{4927, 0, 0}}, "CdfNormNodeTable_64f_A50");
  expect_rows<uint64_t>(qx::CdfNormNodeTable_64f_A26, {{2464, 0, 0}}, "CdfNormNodeTable_64f_A26");
  EXPECT_EQ(field_maxima(qx::CdfNormNodeTable_64f_A53, 4926, 55, 52), (std::pair<uint64_t, uint64_t>(391, 7)));

  // the tables of the coarser node step hold every second node of the finer one
  for (int j = 0; j < 454; ++j)
    for (int w = 0; w < 2; ++w)
      EXPECT_EQ(qx::CdfNormNodeTable_32f_A11[j][w], qx::CdfNormNodeTable_32f_A21[2 * j][w]) << j;
  for (int j = 0; j < 1743; ++j)
    for (int w = 0; w < 2; ++w)
      EXPECT_EQ(qx::ErfcNodeTable_64f_A26[j][w], qx::ErfcNodeTable_64f_A50[2 * j][w]) << j;
  // Stops before the end row, since 2464 would pair with 4928, past the end row 4927 of the finer
  // table.
  for (int j = 0; j < 2464; ++j)
    for (int w = 0; w < 2; ++w)
      EXPECT_EQ(qx::CdfNormNodeTable_64f_A26[j][w], qx::CdfNormNodeTable_64f_A50[2 * j][w]) << j;
}

#ifdef QX_HAVE_MPFR

struct Committed {
  const char* name;
  // Untyped because the tables differ in word size; t.dbl in the test below decides the cast.
  const void* data;
};
const Committed kCommitted[] = {
    {"ErfNodeTable_32f_A21", qx::ErfNodeTable_32f_A21},
    {"ErfNodeTable_32f_A24", qx::ErfNodeTable_32f_A24},
    {"ErfcNodeTable_32f_A21", qx::ErfcNodeTable_32f_A21},
    {"ErfcNodeTable_32f_A24", qx::ErfcNodeTable_32f_A24},
    {"ErfcNodeTable_32f_A11", qx::ErfcNodeTable_32f_A11},
    {"CdfNormNodeTable_32f_A21", qx::CdfNormNodeTable_32f_A21},
    {"CdfNormNodeTable_32f_A24", qx::CdfNormNodeTable_32f_A24},
    {"CdfNormNodeTable_32f_A11", qx::CdfNormNodeTable_32f_A11},
    {"ErfNodeTable_64f_A50", qx::ErfNodeTable_64f_A50},
    {"ErfNodeTable_64f_A53", qx::ErfNodeTable_64f_A53},
    {"ErfcNodeTable_64f_A50", qx::ErfcNodeTable_64f_A50},
    {"ErfcNodeTable_64f_A53", qx::ErfcNodeTable_64f_A53},
    {"ErfcNodeTable_64f_A26", qx::ErfcNodeTable_64f_A26},
    {"CdfNormNodeTable_64f_A50", qx::CdfNormNodeTable_64f_A50},
    {"CdfNormNodeTable_64f_A53", qx::CdfNormNodeTable_64f_A53},
    {"CdfNormNodeTable_64f_A26", qx::CdfNormNodeTable_64f_A26},
};

// Every 11th entry (a stride that meets every residue of the node steps), the first and the
// last few of every table, rebuilt from its rule.
TEST(ErfNodeTablesMpfr, SampledEntriesRebuiltFromTheirRules) {
  for (const qxgen::TableSpec& t : qxgen::kTables) {
    const Committed* c = nullptr;
    for (const auto& k : kCommitted)
      if (std::string(k.name) == t.name) c = &k;
    // A generated table whose name is missing from kCommitted ends the test here, before c is
    // used.
    ASSERT_NE(c, nullptr) << t.name;
    for (int j = 0; j < t.entries; ++j) {
      // With 504 entries this keeps 0 to 5, then 11, 22 and so on to 495, and 500 to 503.
      if (!(j < 6 || j % 11 == 0 || j >= t.entries - 4)) continue;
      if (t.dbl) {
        const auto* w = static_cast<const uint64_t(*)[2]>(c->data);
        const qxgen::Entry64 e = qxgen::entry_64f(t, j);
        EXPECT_EQ(w[j][0], e.w0) << t.name << " " << j;
        EXPECT_EQ(w[j][1], e.w1) << t.name << " " << j;
      } else {
        const auto* w = static_cast<const uint32_t(*)[2]>(c->data);
        const qxgen::Entry32 e = qxgen::entry_32f(t, j);
        EXPECT_EQ(w[j][0], e.w0) << t.name << " " << j;
        EXPECT_EQ(w[j][1], e.w1) << t.name << " " << j;
      }
    }
  }
}

// The traps of the recipes: Erfc 64f A53 splits E rounded to 64 bits (the exact value gives
// other entries, j = 2923 among them), CdfNorm 64f A53 the exact E.
TEST(ErfNodeTablesMpfr, RoundingOfTheValueBeforeItIsSplit) {
  // Row 2923 is not sampled above (2923 % 11 = 8), so it is built here in both ways. The calls
  // differ only in the last flag: false must miss the committed first word, true must match both
  // words.
  const qxgen::Entry64 exact = qxgen::deriv_low_64f(qxgen::Fn::Erfc, 2923, 128, 128, 0, false);
  EXPECT_NE(exact.w0, qx::ErfcNodeTable_64f_A53[2923][0]);
  const qxgen::Entry64 rounded = qxgen::deriv_low_64f(qxgen::Fn::Erfc, 2923, 128, 128, 0, true);
  EXPECT_EQ(rounded.w0, qx::ErfcNodeTable_64f_A53[2923][0]);
  EXPECT_EQ(rounded.w1, qx::ErfcNodeTable_64f_A53[2923][1]);
}

#endif

}  // namespace
