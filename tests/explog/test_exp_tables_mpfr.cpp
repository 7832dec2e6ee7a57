// Every entry of the exponential tables rebuilt from its definition with MPFR and compared bit
// for bit with the committed tables (Linux only: the Windows build has no MPFR).
#if __has_include(<mpfr.h>) && !defined(_WIN32)

#include <gtest/gtest.h>
#include <mpfr.h>

#include <bit>
#include <cstdint>

#include "common/exp_core_64f.h"
#include "explog/exp_pow2_tables.h"

namespace {

// 2^(j/n) with 300 bits.
struct Pow2 {
  mpfr_t v;
  Pow2(long j, long n) {
    mpfr_init2(v, 300);
    mpfr_set_si(v, j, MPFR_RNDN);
    mpfr_div_si(v, v, n, MPFR_RNDN);
    mpfr_exp2(v, v, MPFR_RNDN);
  }
  ~Pow2() { mpfr_clear(v); }
  // Rounded to nearest with `prec` significant bits.
  double rounded(mpfr_prec_t prec) const {
    mpfr_t r;
    mpfr_init2(r, prec);
    mpfr_set(r, v, MPFR_RNDN);
    const double d = mpfr_get_d(r, MPFR_RNDN);
    mpfr_clear(r);
    return d;
  }
  // (2^(j/n) - hi) / hi (relative) or 2^(j/n) - hi, rounded to nearest with `prec` bits.
  double remainder(double hi, bool relative, mpfr_prec_t prec) const {
    mpfr_t t, r;
    mpfr_init2(t, 300);
    mpfr_init2(r, prec);
    mpfr_sub_d(t, v, hi, MPFR_RNDN);
    if (relative) mpfr_div_d(r, t, hi, MPFR_RNDN);
    else mpfr_set(r, t, MPFR_RNDN);
    const double d = mpfr_get_d(r, MPFR_RNDN);
    mpfr_clear(t);
    mpfr_clear(r);
    return d;
  }
};

std::uint64_t bits(double d) { return std::bit_cast<std::uint64_t>(d); }
std::uint64_t fraction(double d) { return bits(d) & 0x000fffffffffffffull; }

TEST(ExpTablesMpfr, SixtyFourthsWithRelativeAndAbsoluteLowParts) {
  for (int j = 0; j < 64; ++j) {
    const Pow2 p(j, 64);
    const double hi = p.rounded(53);
    EXPECT_EQ(bits(qx::ExpTable_64f[2 * j]), bits(hi)) << j;
    EXPECT_EQ(bits(qx::ExpTable_64f[2 * j + 1]), bits(p.remainder(hi, true, 53))) << j;
    EXPECT_EQ(bits(qx::ExpHiLoTable_64f[j][0]), bits(hi)) << j;
    EXPECT_EQ(bits(qx::ExpHiLoTable_64f[j][1]), bits(p.remainder(hi, false, 53))) << j;
  }
}

TEST(ExpTablesMpfr, ReducedAccuracyTables) {
  for (int j = 0; j < 1024; ++j) EXPECT_EQ(bits(qx::ExpTable1024_64f[j]), bits(Pow2(j, 1024).rounded(53))) << j;
  for (int j = 0; j < 128; ++j) EXPECT_EQ(bits(qx::ExpTable128_64f[j]), bits(Pow2(j, 128).rounded(53))) << j;
}

TEST(ExpTablesMpfr, Expm1Tables) {
  for (int j = 0; j < 128; ++j) {
    const Pow2 p(j, 128);
    const double hi = p.rounded(26);  // 25 fraction bits
    EXPECT_EQ(qx::Expm1HiLoTable_64f[j].hi_fraction, fraction(hi)) << j;
    EXPECT_EQ(bits(qx::Expm1HiLoTable_64f[j].lo), bits(p.remainder(hi, false, 53))) << j;
    EXPECT_EQ(qx::Expm1FracTable_64f[j], fraction(p.rounded(53))) << j;
  }
}

TEST(ExpTablesMpfr, QuarterTable) {
  for (int j = 0; j < 4; ++j) {
    const Pow2 p(j, 4);
    const double hi = p.rounded(24);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(qx::ExpQuarterTable_32f.hi[j]),
              std::bit_cast<std::uint32_t>(static_cast<float>(hi))) << j;
    EXPECT_EQ(std::bit_cast<std::uint32_t>(qx::ExpQuarterTable_32f.lo[j]),
              std::bit_cast<std::uint32_t>(static_cast<float>(p.remainder(hi, true, 24)))) << j;
  }
}

}  // namespace

#endif
