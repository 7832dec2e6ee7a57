// The tables of the Complex32fc exponential rebuilt from their definitions with MPFR and
// compared bit for bit (Linux only: the Windows build has no MPFR).
#if __has_include(<mpfr.h>) && !defined(_WIN32)

#include <gtest/gtest.h>
#include <mpfr.h>

#include <bit>
#include <cstdint>

#include "complex_func/exp_tables_32fc.h"

namespace {

struct Wide {
  mpfr_t v;
  Wide() { mpfr_init2(v, 300); }
  ~Wide() { mpfr_clear(v); }
};

// 2^(j/n) into w (300 bits).
void pow2(Wide& w, long j, long n) {
  mpfr_set_si(w.v, j, MPFR_RNDN);
  mpfr_div_si(w.v, w.v, n, MPFR_RNDN);
  mpfr_exp2(w.v, w.v, MPFR_RNDN);
}

TEST(ExpTables32fcMpfr, HiLoPairsOfOneHundredTwentyEighths) {
  for (int j = 0; j < 128; ++j) {
    Wide w;
    pow2(w, j, 128);
    const float hi = mpfr_get_flt(w.v, MPFR_RNDN);
    mpfr_sub_d(w.v, w.v, hi, MPFR_RNDN);  // exact at 300 bits
    const float lo = mpfr_get_flt(w.v, MPFR_RNDN);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(qx::ExpHiLoTable_32f[j][0]), std::bit_cast<std::uint32_t>(hi)) << j;
    EXPECT_EQ(std::bit_cast<std::uint32_t>(qx::ExpHiLoTable_32f[j][1]), std::bit_cast<std::uint32_t>(lo)) << j;
  }
  // The rows the definition prints.
  EXPECT_EQ(qx::ExpHiLoTable_32f[1][0], 1.0054298639297485f);
  EXPECT_EQ(qx::ExpHiLoTable_32f[1][1], 3.7183053080980244e-08f);
  EXPECT_EQ(qx::ExpHiLoTable_32f[127][0], 1.9891988039016724f);
  EXPECT_EQ(qx::ExpHiLoTable_32f[127][1], 4.306559375777397e-08f);
}

TEST(ExpTables32fcMpfr, ScaledThousandTwentyFourths) {
  const double c = std::bit_cast<double>(0x3fc5555556e68764ull);
  for (int j = 0; j < 1024; ++j) {
    Wide w;
    pow2(w, j, 1024);
    mpfr_mul_d(w.v, w.v, c, MPFR_RNDN);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(qx::ExpScaledTable_64f[j]),
              std::bit_cast<std::uint64_t>(mpfr_get_d(w.v, MPFR_RNDN))) << j;
  }
  EXPECT_EQ(qx::ExpScaledTable_64f[0], 0.1666666673964371);
  EXPECT_EQ(qx::ExpScaledTable_64f[1], 0.1667795225124423);
}

}  // namespace

#endif
