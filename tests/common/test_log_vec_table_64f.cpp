// LogVecTable_64f: layout, the listed rows, the exact-zero rows the log1p kernels rely on, and
// sample rows regenerated from their definition with MPFR.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "common/log_oracle_64f.h"
#include "common/log_vec_core_64f.h"

namespace {

using qx::LogVecTable_64f;

std::uint64_t bits(double v) { return std::bit_cast<std::uint64_t>(v); }
const double kLhi = std::bit_cast<double>(0x3fe62e42fefa0000ull);
const double kLlo = std::bit_cast<double>(0x3d7cf79abc9e0000ull);

TEST(LogVecTable64f, LayoutAndListedRows) {
  EXPECT_EQ(offsetof(qx::LogVecTable64f, zero), 8208u);
  EXPECT_EQ(offsetof(qx::LogVecTable64f, value), 8256u);
  for (double z : LogVecTable_64f.zero) EXPECT_EQ(bits(z), 0u);
  struct Row {
    int c;
    double hi, lo, d;
  };
  const Row rows[] = {
      {512, -708.3964185305813, -1.6828200473689525e-09, -0.0},
      {513, -708.398369750711, -1.684341546977394e-09, -0.0019512201312617493},
      {724, -708.7428852979256, -1.684746794202871e-09, -0.34646676734620857},
      {725, -708.7442655603945, -1.6847491432752188e-09, 0.3453001507447783},
      {1023, -709.0885886714914, -1.6848454206726125e-09, 0.0009770396478266127},
      {1024, -709.0895657111396, -1.6844666423272392e-09, 0.0},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(bits(LogVecTable_64f.pair[r.c - 512][0]), bits(r.hi)) << r.c;
    EXPECT_EQ(bits(LogVecTable_64f.pair[r.c - 512][1]), bits(r.lo)) << r.c;
    EXPECT_EQ(bits(LogVecTable_64f.value[r.c - 512]), bits(r.d)) << r.c;
  }
  for (int i = 0; i <= 512; ++i) {
    EXPECT_LE(std::fabs(LogVecTable_64f.value[i]), 0.34646676734620857) << i + 512;
    EXPECT_GE(LogVecTable_64f.pair[i][0], -709.0895657111396);
    EXPECT_LE(LogVecTable_64f.pair[i][0], -708.3964185305813);
    EXPECT_GT(LogVecTable_64f.pair[i][1], -1.6850e-9);
    EXPECT_LT(LogVecTable_64f.pair[i][1], -1.6828e-9);
  }
}

// E L_hi + P_hi and E L_lo + P_lo vanish exactly for (c, E) = (512, 1022) and (1024, 1023): the
// reason Ln and Log1p come out exact next to 1. This holds only with L_lo cut to 36 bits.
TEST(LogVecTable64f, ExactZeroRows) {
  for (auto [c, E] : {std::pair{512, 1022.0}, {1024, 1023.0}}) {
    EXPECT_EQ(E * kLhi + LogVecTable_64f.pair[c - 512][0], 0.0) << c;
    EXPECT_EQ(std::fma(E, kLhi, LogVecTable_64f.pair[c - 512][0]), 0.0) << c;
    EXPECT_EQ(E * kLlo + LogVecTable_64f.pair[c - 512][1], 0.0) << c;
    EXPECT_EQ(std::fma(E, kLlo, LogVecTable_64f.pair[c - 512][1]), 0.0) << c;
  }
}

#ifdef QX_HAVE_MPFR
TEST(LogVecTable64f, RowsFromTheirDefinition) {
  mpfr_t tau, hi, lo, t;
  mpfr_inits2(300, tau, hi, lo, t, static_cast<mpfr_ptr>(nullptr));
  for (int c : {513, 514, 600, 700, 723, 724, 725, 726, 800, 901, 1000, 1022, 1023, 1024}) {
    // tau = ln(1024/c); P_hi = tau rounded to 2^-40, less 1023 L_hi; P_lo = the rest, less
    // 1023 L_lo, rounded once.
    mpfr_set_si(tau, 1024, MPFR_RNDN);
    mpfr_div_si(tau, tau, c, MPFR_RNDN);
    mpfr_log(tau, tau, MPFR_RNDN);
    mpfr_mul_2si(hi, tau, 40, MPFR_RNDN);
    mpfr_rint(hi, hi, MPFR_RNDN);
    mpfr_mul_2si(hi, hi, -40, MPFR_RNDN);
    mpfr_sub(lo, tau, hi, MPFR_RNDN);
    mpfr_set_d(t, kLlo, MPFR_RNDN);
    mpfr_mul_si(t, t, 1023, MPFR_RNDN);
    mpfr_sub(lo, lo, t, MPFR_RNDN);
    mpfr_set_d(t, kLhi, MPFR_RNDN);
    mpfr_mul_si(t, t, 1023, MPFR_RNDN);
    mpfr_sub(hi, hi, t, MPFR_RNDN);
    EXPECT_EQ(mpfr_cmp_d(hi, LogVecTable_64f.pair[c - 512][0]), 0) << c;  // exact
    EXPECT_EQ(bits(LogVecTable_64f.pair[c - 512][1]), bits(mpfr_get_d(lo, MPFR_RNDN))) << c;
    // D_c = -ln(c/512) up to 724, ln(1024/c) above.
    if (c < 1024) {
      mpfr_set_si(t, c, MPFR_RNDN);
      mpfr_div_si(t, t, c <= 724 ? 512 : 1024, MPFR_RNDN);
      mpfr_log(t, t, MPFR_RNDN);
      mpfr_neg(t, t, MPFR_RNDN);
      EXPECT_EQ(bits(LogVecTable_64f.value[c - 512]), bits(mpfr_get_d(t, MPFR_RNDN))) << c;
    }
  }
  mpfr_clears(tau, hi, lo, t, static_cast<mpfr_ptr>(nullptr));
}
#endif

}  // namespace
