// The power tables: the rows their definitions print, and every row of the double blocks checked
// against its rule in MPFR (the low parts within the one ulp their definitions leave open).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#if __has_include(<mpfr.h>)
#include <mpfr.h>
// Without the MPFR header the macro stays undefined, and the rule test drops out together with its
// helper; the printed rows are still checked.
#define QX_POW_MPFR 1
#endif

#include "pow/pow_tables.h"

namespace {

using namespace qx;

// Printed values carry 13 to 17 digits: equal to within a relative 1e-15.
void near(double got, double printed) {
  // The tolerance scales with the printed value, so a tail near 1e-13 is held to about 1e-28. A
  // printed zero would leave no tolerance at all, which is why zeros go through EXPECT_EQ.
  EXPECT_NEAR(got, printed, std::fabs(printed) * 1e-15) << printed;
}

TEST(PowTables, PrintedRowsOfTheScalarBlock) {
  const auto& T = PowScalarTable_64f;
  near(T.r1[1], 0.969696044921875);
  near(T.l1[1][0], 0.0443954952202148);
  near(T.l1[1][1], 1.0160440490303414e-13);
  near(T.r1[16], 0.666656494140625);
  near(T.l1[16][0], -0.4150154853314234);
  near(T.l1[16][1], -1.564570207123908e-13);
  near(T.r2[1], 0.998046875);
  near(T.r2[15], 1.01690673828125);
  near(T.l2[15][0], -0.02418737399489146);
  near(T.l2[15][1], -1.824381976916085e-13);
  near(T.r2[31], 1.0009765625);
  near(T.r3[1], 1.4426507949829102);
  near(T.l3[1][0], 4.4108115616836585e-05);
  near(T.l3[1][1], 1.1367896310043682e-14);
  near(T.r3[61], 1.44417142868042);
  EXPECT_EQ(T.e[0][0], 1.0);
  EXPECT_EQ(T.e[0][1], 0.0);
  // The rows of e follow 2^(j/128) as head plus tail: row 127 is 2^(127/128), about 1.98920.
  near(T.e[1][0], 1.0054299011128027);
  near(T.e[1][1], 9.499186535455032e-17);
  near(T.e[127][0], 1.9891988469672663);
  near(T.e[127][1], 8.2051326383692e-18);
  EXPECT_EQ(T.r1[0], 1.0);
  EXPECT_EQ(T.r1[32], 0.5);
  // Both ends of r3 equal c, so log2(c / r3) vanishes there.
  EXPECT_EQ(T.r3[0], T.c);
  EXPECT_EQ(T.r3[128], T.c);
  EXPECT_EQ(T.c, 1.4426949024200439);
  EXPECT_EQ(T.saturation[0], 0x1p1023);
  EXPECT_EQ(T.saturation[1], 0x1p-1022);
}

TEST(PowTables, PrintedRowsOfTheVectorBlocks) {
  const auto& V = PowVecTable_64f;
  near(V.t0[1], 1.4412872791290283);
  near(V.t1[1][0], 0.0014083096757531166);
  near(V.t1[1][1], 8.995622848800516e-10);
  near(V.t0[511], 0.9624232053756714);
  near(V.t1[511][0], 0.5840225219726562);
  near(V.t1[511][1], 3.7905291879828794e-07);
  near(V.t0[512], 0.9617966413497925);
  // From row 512 on, 1 is subtracted from the logarithm: c / 0.9617966 is just under 1.5, its log2
  // is 0.58496, and -0.41504 is stored. Row 511 still keeps its 0.58402.
  near(V.t1[512][0], -0.4150373935699463);
  near(V.t1[512][1], -1.6531354679441252e-07);
  near(V.t0[1024], 0.721347451210022);
  // This is c / 2, so log2(c / t0) - 1 is exactly zero and both parts of the pair must be 0.
  EXPECT_EQ(V.t1[1024][0], 0.0);
  EXPECT_EQ(V.t1[1024][1], 0.0);
  // Only the heads are compared with the scalar block, not the tails.
  for (int j = 0; j < 128; ++j) EXPECT_EQ(V.t2[j][0], PowScalarTable_64f.e[j][0]) << j;
  const auto& N = PowVecNearFullTable_64f;
  EXPECT_EQ(N.v[0][0], -1022.0);
  EXPECT_EQ(N.v[0][1], 0.0);
  near(N.v[1][0], -1022.002815015607);
  near(N.v[1][1], -6.987673214832359e-14);
  near(N.v[511][0], -1022.9985904297453);
  near(N.v[511][1], -6.518275810408077e-14);
  EXPECT_EQ(N.v[512][0], -1023.0);
  near(N.e[1], 1.0027112750502025);
  near(N.e[255], 1.9945921121709402);
  EXPECT_EQ(PowExp2Table_64f[0], 1.0);
  near(PowExp2Table_64f[1], 1.000338500889739);
  near(PowExp2Table_64f[2048], 1.999999985678961);
}

TEST(PowTables, PrintedRowsOfTheSingleBlock) {
  const auto& T = PowScalarTable_32f;
  const float r1[9] = {1, 0.890625f, 0.796875f, 0.7265625f, 0.6640625f, 0.6171875f, 0.5703125f, 0.53125f, 0.5f};
  // The rows fall to 0.9375, jump to 1.078125 and fall back to 1, so the table is not monotonic;
  // r3 wraps around 1.44140625 in the same way.
  const float r2[9] = {1, 0.96875f, 0.9375f, 1.078125f, 1.0625f, 1.046875f, 1.03125f, 1.015625f, 1};
  const float r3[17] = {1.44140625f, 1.435546875f, 1.4296875f, 1.423828125f, 1.419921875f, 1.47265625f,
                        1.470703125f, 1.466796875f, 1.46484375f, 1.4609375f, 1.458984375f, 1.455078125f,
                        1.453125f, 1.44921875f, 1.447265625f, 1.443359375f, 1.44140625f};
  // The listed reciprocals are multiples of 1/512 or coarser, which a float holds exactly, so no
  // tolerance is needed.
  for (int i = 0; i < 9; ++i) EXPECT_EQ(T.r1[i], r1[i]) << i;
  for (int i = 0; i < 9; ++i) EXPECT_EQ(T.r2[i], r2[i]) << i;
  for (int i = 0; i < 17; ++i) EXPECT_EQ(T.r3[i], r3[i]) << i;
  EXPECT_EQ(T.l1[1][0], 0.167106628f);
  EXPECT_EQ(T.l1[1][1], 3.3574172e-06f);
  EXPECT_EQ(T.l1[4][0], -0.409385681f);
  EXPECT_EQ(T.l1[4][1], -5.25498535e-06f);
  EXPECT_EQ(T.l3[15][0], -0.001953125f);
  EXPECT_EQ(T.l3[15][1], -4.23085766e-07f);
  EXPECT_EQ(T.e[1][0], 1.00542998f);
  EXPECT_EQ(T.e[1][1], -8.20262329e-08f);
  // The head lies above sqrt(2) = 1.41421356, and the negative tail brings the sum back.
  EXPECT_EQ(T.e[64][0], 1.41421366f);
  EXPECT_EQ(T.e[64][1], -9.50060581e-08f);
  for (int i : {0, 8}) EXPECT_EQ(T.l1[i][0], 0.0f) << i;
  EXPECT_EQ(T.l3[0][0], 0.0f);
  EXPECT_EQ(T.l3[16][0], 0.0f);
}

#ifdef QX_POW_MPFR
// |hi + lo - v| measured in units of 2^-e, v = log2(num / den) + add.
double pair_error(double hi, double lo, double num, double den, long add, long e) {
  mpfr_t v, s;
  // The variadic list ends at a null pointer of type mpfr_ptr; a plain 0 could be passed as an
  // int.
  mpfr_inits2(256, v, s, static_cast<mpfr_ptr>(nullptr));
  mpfr_set_d(v, num, MPFR_RNDN);
  mpfr_div_d(v, v, den, MPFR_RNDN);
  mpfr_log2(v, v, MPFR_RNDN);
  mpfr_add_si(v, v, add, MPFR_RNDN);
  mpfr_set_d(s, hi, MPFR_RNDN);
  mpfr_add_d(s, s, lo, MPFR_RNDN);
  mpfr_sub(s, s, v, MPFR_RNDN);
  // Scaling by a power of two is exact, so a result of 1.0 means an error of 2^-e.
  mpfr_mul_2si(s, s, e, MPFR_RNDN);
  const double r = std::fabs(mpfr_get_d(s, MPFR_RNDN));
  mpfr_clears(v, s, static_cast<mpfr_ptr>(nullptr));
  return r;
}

TEST(PowTables, LogarithmPairsMeetTheirRules) {
  const auto& T = PowScalarTable_64f;
  for (int i = 0; i <= 32; ++i) {
    // The head is a multiple of 2^-42. Being below 1 in magnitude, it can be added to an integer
    // below 2^10 without rounding.
    EXPECT_EQ(std::fmod(T.l1[i][0] * 0x1p42, 1.0), 0.0) << i;
    EXPECT_LT(std::fabs(T.l1[i][1]), 0x1p-42) << i;
    // Rows 16 and up store the logarithm less 1: r1[32] = 0.5 gives log2(2) - 1 = 0.
    EXPECT_LE(pair_error(T.l1[i][0], T.l1[i][1], 1.0, T.r1[i], i >= 16 ? -1 : 0, 96), 1.0) << i;
    EXPECT_LE(pair_error(T.l2[i][0], T.l2[i][1], 1.0, T.r2[i], 0, 96), 1.0) << i;
  }
  for (int i = 0; i <= 128; ++i)
    EXPECT_LE(pair_error(T.l3[i][0], T.l3[i][1], T.c, T.r3[i], 0, 96), 1.0) << i;
  const auto& V = PowVecTable_64f;
  for (int j = 0; j <= 1024; ++j)
    EXPECT_LE(pair_error(V.t1[j][0], V.t1[j][1], T.c, V.t0[j], j >= 512 ? -1 : 0, 75), 1.0) << j;
  const auto& N = PowVecNearFullTable_64f;
  // Row k holds log2(1024 / (512 + k)) - 1023, from -1022 at k = 0 to -1023 at k = 512. Adding
  // 1023 back in double is exact for heads in that range, so it adds no error to the measurement.
  for (int k = 0; k <= 512; ++k)
    EXPECT_LE(pair_error(N.v[k][0] + 1023, N.v[k][1], 1024.0, 512.0 + k, 0, 96), 1.0) << k;
}
#endif

}  // namespace
