// The tangent tables against MPFR: the columns defined by a rule hold their rule's rounded
// values, the fitted polynomials of every row stay within the bound their kernels are built on
// (evaluated exactly, relative to |tan(a_j + r)|), mirrored rows are exact mirrors, and the rows
// the definitions print are stored as printed (Linux only: MPFR).
#if __has_include(<mpfr.h>) && !defined(_WIN32)

#include <gtest/gtest.h>
#include <mpfr.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "common/tan_tables.h"

namespace {

struct M {
  mpfr_t v;
  M() { mpfr_init2(v, 256); mpfr_set_zero(v, 1); }
  ~M() { mpfr_clear(v); }
  M(const M&) = delete;
  M& operator=(const M&) = delete;
};

// angle = pi num / den
void angle(mpfr_ptr out, long num, long den) {
  mpfr_const_pi(out, MPFR_RNDN);
  mpfr_mul_si(out, out, num, MPFR_RNDN);
  mpfr_div_si(out, out, den, MPFR_RNDN);
}

// v minus its rounding to `prec` bits, rounded to `prec` bits (0 when below 2^-200).
double rest(mpfr_srcptr v, double head, bool single) {
  M d;
  mpfr_sub_d(d.v, v, head, MPFR_RNDN);
  if (mpfr_zero_p(d.v) || mpfr_get_exp(d.v) < -200) return 0.0;
  return single ? static_cast<double>(mpfr_get_flt(d.v, MPFR_RNDN)) : mpfr_get_d(d.v, MPFR_RNDN);
}

double nearest_power_of_two(double v) {
  int e;
  const double m = std::frexp(v, &e);
  return std::copysign(std::ldexp(1.0, std::fabs(m) >= 0.75 ? e : e - 1), v);
}

// Largest |p(r) + pole/(dist - r) - tan(a + r)| / |tan(a + r)| over n + 1 points of |r| <= h,
// p given by its coefficients c[0..deg] (exact), dist = pi/2 - a exactly.
double row_error(const double* c, int deg, bool pole, long num, long den, long hden, int n) {
  M a, h, r, t, p, d, s;
  angle(a.v, num, den);
  angle(h.v, 1, hden);
  double worst = 0;
  for (int i = 0; i <= n; ++i) {
    mpfr_mul_d(r.v, h.v, 2.0 * (i + 0.5) / (n + 1) - 1.0, MPFR_RNDN);  // never 0
    mpfr_add(t.v, a.v, r.v, MPFR_RNDN);
    mpfr_tan(t.v, t.v, MPFR_RNDN);
    mpfr_set_d(p.v, c[deg], MPFR_RNDN);
    for (int k = deg - 1; k >= 0; --k) {
      mpfr_mul(p.v, p.v, r.v, MPFR_RNDN);
      mpfr_add_d(p.v, p.v, c[k], MPFR_RNDN);
    }
    if (pole) {
      mpfr_const_pi(d.v, MPFR_RNDN);
      mpfr_div_2ui(d.v, d.v, 1, MPFR_RNDN);
      mpfr_sub(d.v, d.v, a.v, MPFR_RNDN);
      mpfr_sub(d.v, d.v, r.v, MPFR_RNDN);
      mpfr_ui_div(d.v, 1, d.v, MPFR_RNDN);
      mpfr_add(p.v, p.v, d.v, MPFR_RNDN);
    }
    mpfr_sub(s.v, p.v, t.v, MPFR_RNDN);
    mpfr_div(s.v, s.v, t.v, MPFR_RNDN);
    worst = std::max(worst, std::fabs(mpfr_get_d(s.v, MPFR_RNDN)));
  }
  return worst;
}

TEST(TanTables, AdditionTablesByRule) {
  M t;
  for (int k = 1; k < 32; ++k) {
    if (k == 16) continue;
    angle(t.v, k, 32);
    mpfr_tan(t.v, t.v, MPFR_RNDN);
    const float hi = mpfr_get_flt(t.v, MPFR_RNDN);
    EXPECT_EQ(qx::TanPi32Table_32f[k], hi) << k;
    EXPECT_EQ(qx::TanPi32Table_32f[32 + k], static_cast<float>(rest(t.v, hi, true))) << k;
    EXPECT_EQ(qx::TanPi32Table_32f[k], -qx::TanPi32Table_32f[32 - k]) << k;
  }
  for (int k = 1; k < 16; ++k) {
    if (k == 8) continue;
    angle(t.v, k, 16);
    mpfr_tan(t.v, t.v, MPFR_RNDN);
    const double hi = mpfr_get_d(t.v, MPFR_RNDN);
    EXPECT_EQ(qx::TanPi16Table_64f[k], hi) << k;
    EXPECT_EQ(qx::TanPi16Table_64f[16 + k], rest(t.v, hi, false)) << k;
  }
  // Row 0: -0 in both parts; the pole rows: a finite -2^128 and -2^1024.
  EXPECT_EQ(std::bit_cast<std::uint32_t>(qx::TanPi32Table_32f[0]), 0x80000000u);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(qx::TanPi32Table_32f[32]), 0x80000000u);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(qx::TanPi32Table_32f[16]), 0xff7fffffu);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(qx::TanPi32Table_32f[48]), 0xf3800000u);
  EXPECT_EQ(std::bit_cast<std::uint64_t>(qx::TanPi16Table_64f[0]), 0x8000000000000000ull);
  EXPECT_EQ(std::bit_cast<std::uint64_t>(qx::TanPi16Table_64f[16]), 0x8000000000000000ull);
  EXPECT_EQ(std::bit_cast<std::uint64_t>(qx::TanPi16Table_64f[8]), 0xffefffffffffffffull);
  EXPECT_EQ(std::bit_cast<std::uint64_t>(qx::TanPi16Table_64f[24]), 0xfca0000000000000ull);
}

TEST(TanTables, Pi128RowsByRuleAndWithinTheirBound) {
  double worst = 0;
  M d, g;
  for (int j = 0; j < 128; ++j) {
    const float* c = qx::TanPi128Table_32f[j];
    const bool pole = j >= 32 && j <= 95;
    const long num = j >= 96 ? j - 128 : j;
    // pole_hi + pole_lo = (64 - j) pi/128; pole_coef; base_hi = S_j(a_j); slope_head.
    angle(d.v, 64 - j, 128);
    EXPECT_EQ(c[0], mpfr_get_flt(d.v, MPFR_RNDN)) << j;
    EXPECT_EQ(c[1], static_cast<float>(rest(d.v, c[0], true))) << j;
    EXPECT_EQ(c[2], pole ? 1.0f : 0.0f) << j;
    if (j != 64) {
      M a, t, s;
      angle(a.v, num, 128);
      mpfr_tan(t.v, a.v, MPFR_RNDN);
      mpfr_sqr(s.v, t.v, MPFR_RNDN);
      mpfr_add_ui(s.v, s.v, 1, MPFR_RNDN);  // the slope 1 + tan^2
      if (pole) {
        mpfr_ui_div(g.v, 1, d.v, MPFR_RNDN);
        mpfr_sub(t.v, t.v, g.v, MPFR_RNDN);
        mpfr_sqr(g.v, g.v, MPFR_RNDN);
        mpfr_sub(s.v, s.v, g.v, MPFR_RNDN);
      }
      EXPECT_EQ(c[3], mpfr_get_flt(t.v, MPFR_RNDN)) << j;
      EXPECT_EQ(c[5], static_cast<float>(nearest_power_of_two(mpfr_get_d(s.v, MPFR_RNDN)))) << j;
    } else {
      EXPECT_EQ(c[3], 0.0f);
      EXPECT_EQ(c[5], 0.25f);  // the slope 1/3 of -cot r + 1/r
    }
    const double poly[5] = {static_cast<double>(c[3]) + c[4], static_cast<double>(c[5]) + c[6], c[7], c[8], c[9]};
    worst = std::max(worst, row_error(poly, 4, pole, num, 128, 256, 255));
    if ((j >= 1 && j <= 31) || (j >= 33 && j <= 63)) {
      const float* m = qx::TanPi128Table_32f[128 - j];
      for (int k : {0, 1, 3, 4, 7, 9}) EXPECT_EQ(c[k], -m[k]) << j << " column " << k;
      for (int k : {2, 5, 6, 8}) EXPECT_EQ(c[k], m[k]) << j << " column " << k;
    }
  }
  EXPECT_LE(worst, 5.3e-10);
  // Printed rows, as printed.
  EXPECT_EQ(qx::TanPi128Table_32f[0][8], 0.333350092f);
  EXPECT_EQ(qx::TanPi128Table_32f[1][4], 2.59299082e-10f);
  EXPECT_EQ(qx::TanPi128Table_32f[31][9], 2.85583687f);
  EXPECT_EQ(qx::TanPi128Table_32f[32][6], -0.121138938f);
  EXPECT_EQ(qx::TanPi128Table_32f[63][8], 0.0222533438f);
  EXPECT_EQ(qx::TanPi128Table_32f[64][6], 0.0833333358f);
  EXPECT_EQ(qx::TanPi128Table_32f[96][4], 6.8567374e-13f);
  EXPECT_EQ(qx::TanPi128Table_32f[96][9], -3.33409762f);
  EXPECT_EQ(qx::TanPi128Table_32f[127][7], -0.0245633963f);
}

TEST(TanTables, Pi256RowsByRuleAndWithinTheirBound) {
  double worst = 0;
  M d;
  for (int j = 0; j < 256; ++j) {
    const double* c = qx::TanPi256Table_64f[j];
    const bool pole = j >= 64 && j <= 191;
    angle(d.v, 128 - j, 256);
    EXPECT_EQ(c[0], mpfr_get_d(d.v, MPFR_RNDN)) << j;
    EXPECT_EQ(c[1], rest(d.v, c[0], false)) << j;
    EXPECT_EQ(c[2], pole ? 1.0 : 0.0) << j;
    // The kernels evaluate c0_hi + (c1_head + c1_tail) r + c2 r^2 + ... + c7 r^7.
    const double poly[8] = {c[3], c[5] + c[6], c[7], c[8], c[9], c[10], c[11], c[12]};
    worst = std::max(worst, row_error(poly, 7, pole, j, 256, 512, 127));
    if ((j >= 1 && j <= 63) || (j >= 65 && j <= 127)) {
      const double* m = qx::TanPi256Table_64f[256 - j];
      for (int k : {0, 1, 3, 7, 9, 11}) EXPECT_EQ(c[k], -m[k]) << j << " column " << k;
      for (int k : {2, 5, 6, 8, 10, 12}) EXPECT_EQ(c[k], m[k]) << j << " column " << k;
    }
  }
  EXPECT_LE(worst, 1.05e-16);
  EXPECT_EQ(qx::TanPi256Table_64f[0][12], 0.053969822841774005);
  EXPECT_EQ(qx::TanPi256Table_64f[1][4], -3.5440691863268951e-19);
  EXPECT_EQ(qx::TanPi256Table_64f[64][6], -0.12113893827740434);
  EXPECT_EQ(qx::TanPi256Table_64f[128][8], 0.022222222222957992);
  EXPECT_EQ(qx::TanPi256Table_64f[192][11], -5.4228858287701867);
}

}  // namespace

#endif
