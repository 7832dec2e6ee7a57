// The tables of the roots and fractional powers: the rows their definitions print, the counts of
// entries where rounding toward zero differs from rounding to nearest, and the routines' exact
// cases that a table alone decides.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#if __has_include(<mpfr.h>)
#include <mpfr.h>
#define QX_ROOTS_MPFR 1
#endif

#include "roots/pow2o3_core.h"
#include "roots/pow3o2_core.h"
#include "roots/roots_tables.h"

namespace {

using namespace qx;

// Rows are compared as bit patterns, which pins the last unit and the sign of zero.
std::uint32_t fb(float v) { return std::bit_cast<std::uint32_t>(v); }
std::uint64_t db(double v) { return std::bit_cast<std::uint64_t>(v); }

#ifdef QX_ROOTS_MPFR
// (2^k c_j)^(num/3) rounded to nearest in `prec` bits (24 or 53).
double centre_power_rn(int k, int j, int num, mpfr_prec_t prec) {
  mpfr_t v, r;
  mpfr_inits2(256, v, r, static_cast<mpfr_ptr>(nullptr));
  // With the scaling below, v = 2^k (65 + 2j) / 64, so c_j = 1 + (j + 1/2) / 32 is the middle of
  // the j-th of 32 equal steps of [1, 2). For j = 30 it is 125/64, whose cube root is exactly 5/4.
  mpfr_set_ui(v, 65 + 2 * j, MPFR_RNDN);
  mpfr_mul_2si(v, v, k - 6, MPFR_RNDN);
  if (num < 0) mpfr_ui_div(v, 1, v, MPFR_RNDN);
  mpfr_pow_ui(v, v, static_cast<unsigned long>(num < 0 ? -num : num), MPFR_RNDN);
  mpfr_cbrt(r, v, MPFR_RNDN);
  // The value is cut from 256 bits to prec in one step, after which mpfr_get_d is exact, as is the
  // caller's cast to float for prec 24. Going through 53 bits first would round a float entry
  // twice and could disturb the counts.
  mpfr_prec_round(r, prec, MPFR_RNDN);
  const double d = mpfr_get_d(r, MPFR_RNDN);
  mpfr_clears(v, r, static_cast<mpfr_ptr>(nullptr));
  return d;
}

// Rounding toward zero and to nearest differ in the number of entries the definitions state.
TEST(CubeRootTables, RoundedTowardZeroWhereTheRuleSays) {
  int c32 = 0, c64 = 0, i32 = 0, i64 = 0;
  for (int k = 0; k < 3; ++k)
    for (int j = 0; j < 32; ++j) {
      // The tables are laid out with 32 rows for each k, so e runs from 0 to 95.
      const int e = 32 * k + j;
      const float rn32 = static_cast<float>(centre_power_rn(k, j, 1, 24));
      const double rn64 = centre_power_rn(k, j, 1, 53);
      const float irn32 = static_cast<float>(centre_power_rn(k, j, -1, 24));
      const double irn64 = centre_power_rn(k, j, -1, 53);
      // A positive value rounded toward zero cannot exceed the same value rounded to nearest.
      ASSERT_LE(CbrtTable_32f.value[e], rn32);
      ASSERT_LE(CbrtTable_64f.value[e], rn64);
      // Each comparison adds 1 where the stored entry is not the nearest value; a table rounded to
      // nearest throughout would leave the count at 0.
      c32 += CbrtTable_32f.value[e] != rn32;
      c64 += CbrtTable_64f.value[e] != rn64;
      i32 += InvCbrtTable_32f.value[e] != irn32;
      i64 += InvCbrtTable_64f.value[e] != irn64;
      EXPECT_EQ(CbrtHiLoTable_32f.pair[e][0], CbrtTable_32f.value[e]);
      EXPECT_EQ(CbrtHiLoTable_64f.pair[e][0], CbrtTable_64f.value[e]);
      EXPECT_EQ(InvCbrtHiLoTable_32f.pair[e][0], InvCbrtTable_32f.value[e]);
      EXPECT_EQ(InvCbrtHiLoTable_64f.pair[e][0], InvCbrtTable_64f.value[e]);
      // The high part is rounded toward zero, so what it drops is never negative. It is 0 for the
      // exact root 5/4 at e = 30, whereas a reciprocal root is never exact: 1/c_j has an odd
      // denominator factor above 1, and row 30 gives 4/5. Hence the strict test on the next line.
      EXPECT_GE(CbrtHiLoTable_64f.pair[e][1], 0.0);
      EXPECT_GT(InvCbrtHiLoTable_64f.pair[e][1], 0.0);
    }
  EXPECT_EQ(c32, 48);
  EXPECT_EQ(c64, 47);
  EXPECT_EQ(i32, 48);
  EXPECT_EQ(i64, 57);
}
#endif

TEST(CubeRootTables, ListedRows) {
  // rcp holds -1/c_j with the sign included: row 0 is -64/65, row 1 is -64/67 and row 30 is
  // -64/125 = -0.512.
  EXPECT_EQ(fb(CbrtTable_32f.rcp[0]), 0xbf7c0fc1u);
  EXPECT_EQ(fb(CbrtTable_32f.rcp[31]), 0xbf010204u);
  const struct { int e; std::uint32_t hi, lo; } r32[] = {{0, 0x3f80a9c9u, 0x32075326u},
      {32, 0x3fa21b02u, 0x33334d9bu}, {30, 0x3fa00000u, 0u}, {95, 0x3fff54e3u, 0x31f23e6au}};
  for (auto r : r32) {
    EXPECT_EQ(fb(CbrtHiLoTable_32f.pair[r.e][0]), r.hi) << r.e;
    EXPECT_EQ(fb(CbrtHiLoTable_32f.pair[r.e][1]), r.lo) << r.e;
  }
  // The low part is zero at row 30 and nowhere else: 125 is the only cube among the odd numbers 65
  // to 127, and for k = 1 or 2 the power of two is not a cube.
  for (int e = 0; e < 96; ++e) EXPECT_EQ(CbrtHiLoTable_32f.pair[e][1] == 0.0f, e == 30) << e;
  EXPECT_EQ(db(CbrtTable_64f.rcp[0]), 0xbfef81f81f81f820ull);
  EXPECT_EQ(CbrtTable_64f.rcp[1], -0.95522388059701491);
  EXPECT_EQ(CbrtTable_64f.rcp[30], -0.51200000000000001);
  EXPECT_EQ(db(CbrtTable_64f.rcp[31]), 0xbfe0204081020408ull);
  const struct { int e; std::uint64_t hi, lo; } r64[] = {{0, 0x3ff01539221d4c97ull, 0x3c76ea1c3189cbd5ull},
      {32, 0x3ff443604b34d9b2ull, 0x3c89f0c106cb298full}, {95, 0x3fffea9c61e47cd3ull, 0x3c9f1c28650186e4ull}};
  for (auto r : r64) {
    EXPECT_EQ(db(CbrtHiLoTable_64f.pair[r.e][0]), r.hi) << r.e;
    EXPECT_EQ(db(CbrtHiLoTable_64f.pair[r.e][1]), r.lo) << r.e;
  }
  EXPECT_EQ(CbrtTable_64f.value[30], 1.25);
  for (int e = 0; e < 96; ++e) EXPECT_EQ(CbrtHiLoTable_64f.pair[e][1] == 0.0, e == 30) << e;
  // the double-double routine's table
  const int numerators[32] = {256, 253, 250, 248, 246, 243, 241, 239, 237, 235, 233, 231, 230, 228, 226, 225,
                              223, 222, 220, 219, 217, 216, 215, 213, 212, 211, 209, 208, 207, 206, 205, 204};
  // Multiplying by 256 only shifts the exponent, so the comparison with the integer numerators is
  // exact.
  for (int j = 0; j < 32; ++j) EXPECT_EQ(CbrtCoreTable_64f.seed[j] * 256, numerators[j]) << j;
  const std::uint64_t a[13] = {0x3fe5555555555555ull, 0x3c85555555555555ull, 0x3fe1c71c71c71c72ull,
      0x3fdf9add3c0ca458ull, 0x3fdcf8a021b64151ull, 0x3fdb0a2f0e65d690ull, 0x3fd9899e3843bc6cull,
      0x3fd8524d8aeb2d5aull, 0x3fd74edfa52160ccull, 0x3fd671e0d7e740c4ull, 0x3fd5b259593d6946ull,
      0x3fd50a0910b7abe7ull, 0x3fd4746c5e79ae3dull};
  for (int i = 0; i < 13; ++i) EXPECT_EQ(db(CbrtCoreTable_64f.a[i]), a[i]) << i;
  // The exponent field 0x52b is 1323 = 1023 + 300, with a zero fraction: exactly 2^300.
  EXPECT_EQ(db(CbrtCoreTable_64f.two300), 0x52b0000000000000ull);
  // The two constants are 2^27 + 1 and 2^43 + 1, integers below 2^53 and therefore exact as
  // doubles.
  EXPECT_EQ(CbrtCoreTable_64f.split27, 134217729.0);
  EXPECT_EQ(CbrtCoreTable_64f.split43, 8796093022209.0);
  // Each row is 2^(k/3) as a high and a low part. The high parts end in at least 27 zero bits, so
  // the low part carries far more than a rounding error and cannot be dropped.
  const std::uint64_t c[3][2] = {{0x3ff0000000000000ull, 0}, {0x3ff428a2f8000000ull, 0x3e38d728ae223ddbull},
                                 {0x3ff965fea0000000ull, 0x3e54f5b8f20ac166ull}};
  for (int k = 0; k < 3; ++k)
    for (int h = 0; h < 2; ++h) EXPECT_EQ(db(CbrtCoreTable_64f.cuberoot2[k][h]), c[k][h]) << k;
  EXPECT_EQ(CbrtCoreTable_64f.sign[0], 1.0);
  EXPECT_EQ(CbrtCoreTable_64f.sign[1], -1.0);
}

TEST(Pow3o2Tables, ListedRows) {
  // The float table stores -1/c_j while the double table below stores +1/c_j, so the two cannot
  // share a formula without a change of sign.
  EXPECT_EQ(Pow3o2Table_32f.R[0], -0.984615386f);
  EXPECT_EQ(Pow3o2Table_32f.R[31], -0.503937006f);
  // Row i = 32k + j holds (2^k c_j)^(3/2). Row 8 is (81/64)^(3/2) = (9/8)^3 = 729/512 =
  // 1.423828125, with nothing left for the low part. Low parts of either sign occur, as in row 63.
  const struct { int i; float hi, lo; } r32[] = {{0, 1.02352881f, 1.3861684e-09f}, {8, 1.42382812f, 0.0f},
      {31, 2.79534626f, 5.64082043e-08f}, {32, 2.89497662f, 4.93850187e-08f}, {63, 7.90643358f, -2.37717344e-07f}};
  for (auto r : r32) {
    EXPECT_EQ(Pow3o2Table_32f.T[r.i][0], r.hi) << r.i;
    EXPECT_EQ(Pow3o2Table_32f.T[r.i][1], r.lo) << r.i;
  }
  // Only a perfect square gives an exact power: among the odd numerators 65 to 127 these are 81
  // (row 8) and 121 (row 28). For k = 1 the factor 2 rules out a square.
  for (int i = 0; i < 64; ++i)
    EXPECT_EQ(Pow3o2Table_32f.T[i][1] == 0.0f, i == 8 || i == 28) << i;
  EXPECT_EQ(Pow3o2Table_64f.R[0], 0.98461538461538467);
  EXPECT_EQ(Pow3o2Table_64f.R[31], 0.50393700787401574);
  const struct { int i; double hi, lo; } r64[] = {{0, 1.0235288157019644, -1.004084241532299e-16},
      {8, 1.423828125, 0.0}, {28, 2.599609375, 0.0}, {32, 2.89497666529078, 9.4121874868962737e-18},
      {63, 7.906433344588562, 6.2787373928271937e-17}};
  for (auto r : r64) {
    EXPECT_EQ(Pow3o2Table_64f.T[r.i][0], r.hi) << r.i;
    EXPECT_EQ(Pow3o2Table_64f.T[r.i][1], r.lo) << r.i;
  }
  // the one low part kept one unit away from the nearest double
  EXPECT_EQ(Pow3o2Table_64f.T[32 + 24][1], -3.794169792839346e-16);
}

TEST(Pow3o2Core, PerfectPowersExact) {
  // Each x is the square of a power of two or of 3, so the result is exact in both precisions:
  // 9^(3/2) = 3^3 = 27. The casts to float lose nothing.
  for (auto [x, y] : {std::pair{1.0, 1.0}, {4.0, 8.0}, {9.0, 27.0}, {0.25, 0.125}, {16.0, 64.0}}) {
    double r = 0;
    EXPECT_EQ(Pow3o2Core_64f(&x, &r), 0);
    EXPECT_EQ(r, y) << x;
    const float xf = static_cast<float>(x);
    float rf = 0;
    EXPECT_EQ(Pow3o2Core_32f(&xf, &rf), 0);
    EXPECT_EQ(rf, static_cast<float>(y)) << x;
  }
}

TEST(Pow2o3Tables, ListedRows) {
  // The three rows are 2^(2k/3) for k = 0, 1, 2, which is 1, about 1.5874 and about 2.5198.
  EXPECT_EQ(fb(Pow2o3RemTable_32f[0]), 0x3f800000u);
  EXPECT_EQ(fb(Pow2o3RemTable_32f[1]), 0x3fcb2ff5u);
  EXPECT_EQ(fb(Pow2o3RemTable_32f[2]), 0x40214518u);
  EXPECT_EQ(fb(Pow2o3RcpTable_32f[0]), 0x3f7c0fc0u);
  EXPECT_EQ(fb(Pow2o3RcpTable_32f[31]), 0x3f010204u);
  EXPECT_EQ(fb(Pow2o3NegRcpTable_32f[0]), 0xbf7c0fc1u);
  EXPECT_EQ(fb(Pow2o3NegRcpTable_32f[31]), 0xbf010204u);
  int below = 0;  // RZ(1/c_j) one unit below -(-RN(1/c_j)) in 15 entries
  for (int j = 0; j < 32; ++j) {
    // Truncation can only lower a positive value: row 0 has 0x3f7c0fc0 here against 0x3f7c0fc1 in
    // the negated table, while row 31 agrees in both.
    EXPECT_LE(Pow2o3RcpTable_32f[j], -Pow2o3NegRcpTable_32f[j]);
    below += Pow2o3RcpTable_32f[j] != -Pow2o3NegRcpTable_32f[j];
  }
  EXPECT_EQ(below, 15);
  // Row 30 is (125/64)^(2/3) = 25/16 = 1.5625, hence its zero low part. Row 32 has a negative one,
  // so code using these pairs must not assume a sign.
  const struct { int e; std::uint32_t hi, lo; } r32[] = {{0, 0x3f815473u, 0x33300297u}, {30, 0x3fc80000u, 0u},
      {32, 0x3fcd4c64u, 0xb33427d4u}, {95, 0x407eaa38u, 0x33fbe9b2u}};
  for (auto r : r32) {
    EXPECT_EQ(fb(Pow2o3HiLoTable_32f[r.e][0]), r.hi) << r.e;
    EXPECT_EQ(fb(Pow2o3HiLoTable_32f[r.e][1]), r.lo) << r.e;
  }
  const struct { int k, j; std::uint64_t rcp, hi, lo; } r64[] = {
      {0, 0, 0xbfef81f81f81f820ull, 0x3ff02a8e6b002971ull, 0xbc91c7fd26caa230ull},
      {1, 0, 0xbfef81f81f81f820ull, 0x3ff9a98c74bd82b8ull, 0x3c9aaa0b64fbc6b9ull},
      {2, 0, 0xbfef81f81f81f820ull, 0x40045e4114d2e2baull, 0xbc7f940b33d8c80eull},
      {0, 16, 0xbfe51d07eae2f815ull, 0x3ff51c7c9a556c52ull, 0x3c8b4143a313d448ull},
      {2, 31, 0xbfe0204081020408ull, 0x400fd5470fbe9b1bull, 0xbcac51e8e73cd6d8ull}};
  for (auto r : r64) {
    EXPECT_EQ(db(Pow2o3NegRcpTable_64f[r.j]), r.rcp);
    // Clearing the sign bit gives the positive table's value: in the listed double rows the two
    // reciprocals have equal magnitude, unlike row 0 of the float tables.
    EXPECT_EQ(db(Pow2o3RcpTable_64f[r.j]), r.rcp & 0x7fffffffffffffffull);
    // The reciprocal depends on j alone, the power on both k and j: k = 2, j = 31 reads reciprocal
    // 31 but power row 95.
    EXPECT_EQ(db(Pow2o3Table_64f[32 * r.k + r.j]), r.hi);
    EXPECT_EQ(db(Pow2o3HiLoTable_64f[32 * r.k + r.j][0]), r.hi);
    EXPECT_EQ(db(Pow2o3HiLoTable_64f[32 * r.k + r.j][1]), r.lo);
  }
  EXPECT_EQ(Pow2o3HiLoTable_64f[30][0], 1.5625);
  EXPECT_EQ(Pow2o3HiLoTable_64f[30][1], 0.0);
}

// The two-thirds power of one double, with the edge values its description lists.
TEST(Pow2o3Core, EdgeValues) {
  // The exponents of the powers of two divide by 3: 2^-1074 gives 2^(-2 * 358) = 2^-716. The
  // largest subnormal and the smallest normal double stand side by side, and both zeros give +0.
  const struct { double x, y; } cases[] = {{8, 4}, {-8, 4}, {27, 9}, {1, 1}, {0.125, 0.25},
      {2, 1.5874010519681996}, {0x1p-1074, 0x1p-716}, {0x1p-1023, 0x1p-682},
      {2.2250738585072009e-308, 7.910967875272201e-206}, {2.2250738585072014e-308, 7.910967875272203e-206},
      {1.7976931348623157e308, 3.1852513365225147e+205}, {0.0, 0.0}, {-0.0, 0.0}};
  for (auto c : cases) {
    // No expected value is negative, so the starting -1 exposes a call that leaves y unwritten,
    // even where the answer is 0.
    double y = -1;
    Pow2o3Core_64f(&c.x, &y);
    EXPECT_EQ(db(y), db(c.y)) << std::hexfloat << c.x;
  }
  // The argument is minus infinity; the power is even, so plus infinity is expected.
  const double inf = -__builtin_inf();
  double y = 0;
  Pow2o3Core_64f(&inf, &y);
  EXPECT_EQ(y, __builtin_inf());
  // For 2^-149 the exponent splits as 3 * (-50) + 1, giving 2^-100 * 2^(2/3), about 1.2522e-30.
  for (auto [x, r] : {std::pair{8.0f, 4.0f}, {27.0f, 9.0f}, {1.0f, 1.0f}, {0x1p-149f, 1.25223862e-30f}}) {
    float yf = 0;
    Pow2o3Core_32f(x, &yf);
    EXPECT_EQ(yf, r) << x;
  }
}

}  // namespace
