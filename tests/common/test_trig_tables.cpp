// The tables of the trigonometric kernels: the rows their definitions print, and (Linux, MPFR)
// every row regenerated from the rules of tools/trig_table_rules.h.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "common/sincos_core_64f.h"
#include "common/trig_tables.h"

#if __has_include(<mpfr.h>) && !defined(_WIN32)
#include "../../tools/trig_table_rules.h"
// Gates the last test only: where mpfr.h is absent, and on Windows, just the listed rows are
// compared, and the rule header is not pulled in.
#define QX_TABLE_RULES 1
#endif

namespace {

// Comparing bit patterns rather than values tells -0.0 from +0.0, which == treats as equal; the
// float overload below does the same for the single-precision tables.
std::uint64_t bits(double v) { return std::bit_cast<std::uint64_t>(v); }
std::uint32_t bits(float v) { return std::bit_cast<std::uint32_t>(v); }

TEST(TrigTables, PrintedRowsOfTwoOverPiTables) {
  struct Row64 {
    int e;
    std::uint64_t w[3];
  };
  // Row e holds the integer part of 2/pi * 2^(e - 885) modulo 2^192, most significant word first.
  // Row 886 is floor(1.27) = 1 and row 887 is floor(2.54) = 2. Row 1077 holds the first 192
  // fraction bits of 2/pi; later rows lose bits at the top and take in new ones at the bottom.
  const Row64 rows64[] = {
      {885, {0, 0, 0}},
      {886, {0, 0, 1}},
      {887, {0, 0, 2}},
      {1023, {0x000000000000028bull, 0xe60db9391054a7f0ull, 0x9d5f47d4d377036dull}},
      {1056, {0x00000517cc1b7272ull, 0x20a94fe13abe8fa9ull, 0xa6ee06db14acc9e2ull}},
      {1075, {0x28be60db9391054aull, 0x7f09d5f47d4d3770ull, 0x36d8a5664f10e410ull}},
      {1076, {0x517cc1b727220a94ull, 0xfe13abe8fa9a6ee0ull, 0x6db14acc9e21c820ull}},
      {1077, {0xa2f9836e4e441529ull, 0xfc2757d1f534ddc0ull, 0xdb6295993c439041ull}},
      {2046, {0x4f758fd7cbe2f67aull, 0x0e73ef14a525d4d7ull, 0xf6bf623f1aba10acull}},
      {2047, {0x9eeb1faf97c5ecf4ull, 0x1ce7de294a4ba9afull, 0xed7ec47e35742158ull}},
  };
  for (const Row64& r : rows64)
    for (int i = 0; i < 3; ++i) EXPECT_EQ(qx::TwoOverPiTable_64f[r.e][i], r.w[i]) << r.e << " " << i;
  // Up to e = 885 the scaled value is at most 0.6366, so its integer part is zero; row 886 is the
  // first with a bit set.
  for (int e = 0; e <= 885; ++e)
    for (int i = 0; i < 3; ++i) ASSERT_EQ(qx::TwoOverPiTable_64f[e][i], 0u) << e;

  struct Row32 {
    int e;
    std::uint32_t w[3];
  };
  // The same layout in three 32-bit words: the integer part of 2/pi * 2^(e - 56) modulo 2^96. Row
  // 57 is the first nonzero one, and row 152 starts at the first fraction bit of 2/pi.
  const Row32 rows32[] = {
      {56, {0, 0, 0}},
      {57, {0, 0, 1}},
      {58, {0, 0, 2}},
      {100, {0x00000000u, 0x00000a2fu, 0x9836e4e4u}},
      {127, {0x00000051u, 0x7cc1b727u, 0x220a94feu}},
      {140, {0x000a2f98u, 0x36e4e441u, 0x529fc275u}},
      {150, {0x28be60dbu, 0x9391054au, 0x7f09d5f4u}},
      {152, {0xa2f9836eu, 0x4e441529u, 0xfc2757d1u}},
      {200, {0x1529fc27u, 0x57d1f534u, 0xddc0db62u}},
      {254, {0x4d377036u, 0xd8a5664fu, 0x10e4107fu}},
      {255, {0x9a6ee06du, 0xb14acc9eu, 0x21c820ffu}},
  };
  for (const Row32& r : rows32)
    for (int i = 0; i < 3; ++i) EXPECT_EQ(qx::TwoOverPiTable_32f[r.e][i], r.w[i]) << r.e << " " << i;
}

TEST(TrigTables, PrintedRowsOfSinCosTable64f) {
  struct Row {
    int k;
    std::uint64_t c[4];
  };
  const std::uint64_t one = bits(1.0), half = bits(0.5), m1 = bits(-1.0);
  // Row k describes the angle k*pi/256. Columns 0 and 1 add up to the cosine, column 1 being a
  // signed power of two or zero; columns 2 and 3 are the high and low parts of the sine. Row 64:
  // 0.2071 + 0.5 = 0.7071. Rows 127 and 129 mirror each other about the quarter turn, so their
  // cosine columns differ in sign only.
  const Row rows[] = {
      {0, {0, one, 0, 0}},
      {1, {0xbf13bd2c8da49511ull, one, 0x3f8921d1fcdec784ull, 0x3c29878ea0000000ull}},
      {2, {0xbf33bcfbd9979a27ull, one, 0x3f992155f7a3667eull, 0xbbfb1d6300000000ull}},
      {64, {0x3fca827999fcef32ull, half, 0x3fe6a09e667f3bcdull, 0xbc8bdd3400000000ull}},
      {87, {0xbf923e6ad10872a7ull, half, 0x3fec08c426725549ull, 0x3c5b157fc0000000ull}},
      {127, {0xbf6b78b80c84e1eeull, bits(0.015625), 0x3fefff62169b92dbull, 0x3c85dda3c0000000ull}},
      {128, {0, 0, one, 0}},
      {129, {0x3f6b78b80c84e1eeull, bits(-0.015625), 0x3fefff62169b92dbull, 0x3c85dda3c0000000ull}},
      {255, {0x3f13bd2c8da49511ull, m1, 0x3f8921d1fcdec784ull, 0x3c29878ea0000000ull}},
      {256, {0, m1, 0, 0}},
      {384, {0, 0, m1, 0}},
      {511, {0xbf13bd2c8da49511ull, one, 0xbf8921d1fcdec784ull, 0xbc29878ea0000000ull}},
  };
  for (const Row& r : rows)
    for (int i = 0; i < 4; ++i) EXPECT_EQ(bits(qx::SinCosTable_64f[r.k][i]), r.c[i]) << r.k << " " << i;
}

TEST(TrigTables, PrintedRowsOfSinCosTable32f) {
  struct Row {
    int j;
    std::uint32_t c[4];
  };
  // Row j describes the angle j*pi/128, with another column order than the double table. Columns 1
  // and 2 are the cosine and its low part, while columns 0 and 3 add up to minus the sine. Row 1:
  // 0.00671 - 0.03125 = -0.02454, and sin(pi/128) = 0.02454.
  const Row rows[] = {
      {0, {0, 0x3f800000u, 0, 0}},
      {1, {0x3bdbd541u, 0x3f7fec43u, 0x3084cd0du, 0xbd000000u}},
      {2, {0x3c5c1342u, 0x3f7fb10fu, 0x31de5b5fu, 0xbd800000u}},
      {3, {0xbc354825u, 0x3f7f4e6du, 0x32d01884u, 0xbd800000u}},
      {16, {0x3df043abu, 0x3f6c835eu, 0x32f328d4u, 0xbf000000u}},
      {32, {0x3e95f61au, 0x3f3504f3u, 0x324fe77au, 0xbf800000u}},
      {64, {0, 0, 0, 0xbf800000u}},
      {128, {0, 0xbf800000u, 0, 0}},
      {192, {0, 0, 0, 0x3f800000u}},
      {255, {0xbbdbd541u, 0x3f7fec43u, 0x3084cd0du, 0x3d000000u}},
  };
  for (const Row& r : rows)
    for (int i = 0; i < 4; ++i) EXPECT_EQ(bits(qx::SinCosTable_32f[r.j][i]), r.c[i]) << r.j << " " << i;
}

TEST(TrigTables, TwoOverPiDdTable32fAsPrinted) {
  // Entry 0 is 2/pi rounded to double; later entries are what remains once more of its leading
  // bits are dropped. Entry 1 is about 0.0116, which is 0.6366 - 0.625.
  const std::uint64_t hi[16] = {
      0x3fe45f306dc9c883ull, 0x3f87cc1b727220a9ull, 0x3ef836e4e44152a0ull, 0x3e8b727220a94fe1ull,
      0x3e027220a94fe13bull, 0x3d8220a94fe13abfull, 0x3cb529fc2757d1f5ull, 0x3c729fc2757d1f53ull,
      0x3bffc2757d1f534eull, 0x3b43abe8fa9a6ee0ull, 0x3b0abe8fa9a6ee07ull, 0x3a8e8fa9a6ee06dbull,
      0x39ff534ddc0db629ull, 0x39734ddc0db6295aull, 0x38ebb81b6c52b328ull, 0x387c0db6295993c4ull};
  const std::uint64_t lo[16] = {
      0xbc86b01ec5417056ull, 0x3c23f84eafa3ea6aull, 0xbb8ec54170565912ull, 0x3b1d5f47d4d37703ull,
      0xbaa05c1596447e49ull, 0xba2c1596447e493bull, 0x394a6ee06db14acdull, 0x391377036d8a5665ull,
      0xb881f924eb53361eull, 0x37eb6c52b3278872ull, 0xb79275a99b0ef1bfull, 0x3704acc9e21c8210ull,
      0x369664f10e41080eull, 0xb61b0ef1bef7fac6ull, 0xb58de37defff0eceull, 0x350c820ff0d954bbull};
  for (int b = 0; b < 16; ++b) {
    EXPECT_EQ(bits(qx::TwoOverPiDdTable_32f[b]), hi[b]) << b;
    // The table keeps its high parts in 0 to 15 and the matching low parts in 16 to 31, so a pair
    // lies 16 entries apart.
    EXPECT_EQ(bits(qx::TwoOverPiDdTable_32f[16 + b]), lo[b]) << b;
  }
}

TEST(TrigTables, PrintedRowsOfSineCosineCoreTables) {
  EXPECT_EQ(bits(qx::FourOverPiChunkTable_64f[0]), 0u);
  EXPECT_EQ(bits(qx::FourOverPiChunkTable_64f[1]), 0x4c745f3060000000ull);
  EXPECT_EQ(bits(qx::FourOverPiChunkTable_64f[2]), 0x4aeb939100000000ull);
  // No chunk has more than four leading zero bits: each is at least 2^20 units of its last bit.
  for (int i = 1; i < 50; ++i) {
    // The chunks carry a scale of 2^200, and this is the weight of the last bit of chunk i. For i
    // = 1 it is 2^176, and the chunk, about 1.27 * 2^200, is over 2^24 such units. Entry 0 is zero
    // and would fail the bound, so the loop starts at 1.
    const double unit = std::ldexp(1.0, 200 - (25 * i - 1));
    EXPECT_GE(qx::FourOverPiChunkTable_64f[i], unit * 0x1p20) << i;
  }
  struct Row {
    int j;
    double c[4];
  };
  // Row j describes the angle j*pi/32: columns 0 and 3 add up to the cosine, columns 1 and 2 to
  // the sine. Row 15: -0.02698 + 0.125 = 0.09802. The negative zeros in rows 16 and 48 are part of
  // the expected bits.
  const Row rows[] = {
      {0, {0.0, 0.0, 0.0, 1.0}},
      {1, {-0.0048152733278031138, 0.098017140329560604, -1.6345824060817233e-18, 1.0}},
      {8, {0.20710678118654752, 0.70710678118654757, -4.8336467839381133e-17, 0.5}},
      {15, {-0.026982859670439396, 0.99518472667219693, -4.2486914553924588e-17, 0.125}},
      {16, {0.0, 1.0, 0.0, -0.0}},
      {48, {-0.0, -1.0, 0.0, -0.0}},
  };
  for (const Row& r : rows)
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(bits(qx::SinCosPi32Table_64f[r.j][i]), bits(r.c[i])) << r.j << " " << i;
}

#ifdef QX_TABLE_RULES
TEST(TrigTables, EveryRowFromItsRule) {
  for (int i = 0; i < 50; ++i)
    ASSERT_EQ(bits(qx::FourOverPiChunkTable_64f[i]), bits(trig_rules::four_over_pi_chunk(i))) << i;
  for (int j = 0; j < 64; ++j) {
    double row[4];
    trig_rules::sincos_pi32_row(j, row);
    // A bytewise comparison, so the sign of a zero has to match as well.
    ASSERT_EQ(std::memcmp(row, qx::SinCosPi32Table_64f[j], sizeof row), 0) << j;
  }
  for (int e = 0; e < 2048; ++e) {
    std::uint64_t w[3];
    trig_rules::two_over_pi_row_64f(e, w);
    ASSERT_EQ(std::memcmp(w, qx::TwoOverPiTable_64f[e], sizeof w), 0) << e;
  }
  for (int e = 0; e < 256; ++e) {
    std::uint32_t w[3];
    trig_rules::two_over_pi_row_32f(e, w);
    ASSERT_EQ(std::memcmp(w, qx::TwoOverPiTable_32f[e], sizeof w), 0) << e;
  }
  for (int k = 0; k < 512; ++k) {
    double row[4];
    trig_rules::sincos_row_64f(k, row);
    ASSERT_EQ(std::memcmp(row, qx::SinCosTable_64f[k], sizeof row), 0) << k;
  }
  for (int j = 0; j < 256; ++j) {
    float row[4];
    trig_rules::sincos_row_32f(j, row);
    ASSERT_EQ(std::memcmp(row, qx::SinCosTable_32f[j], sizeof row), 0) << j;
  }
  for (int b = 0; b < 16; ++b) {
    ASSERT_EQ(bits(qx::TwoOverPiDdTable_32f[b]), bits(trig_rules::two_over_pi_dd(b, false))) << b;
    // The flag picks the half: false gives the high part, true the low part stored 16 entries
    // further on.
    ASSERT_EQ(bits(qx::TwoOverPiDdTable_32f[16 + b]), bits(trig_rules::two_over_pi_dd(b, true))) << b;
  }
}
#endif

}  // namespace
