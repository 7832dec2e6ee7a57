// The Tanh tables against MPFR: each record, evaluated exactly with its stored coefficients,
// stays within the relative error its kernel is built on, on its whole interval; and the
// records that the kernels' definitions print are stored as printed (Linux only: MPFR).
#if __has_include(<mpfr.h>) && !defined(_WIN32)

#include <gtest/gtest.h>
#include <mpfr.h>

#include <algorithm>
#include <bit>
#include <cstdint>

#include "hyperbolic/tanh_tables.h"

namespace {

// Largest relative error to tanh(x) of sum c[i] (x + shift)^i (c[0] + c0lo as the constant)
// for x in [lo, hi], on n + 1 evenly spaced points.
double record_error(const double* c, int degree, double c0lo, double shift, double lo, double hi,
                    int n = 2000) {
  mpfr_t x, t, p, f;
  mpfr_inits2(256, x, t, p, f, static_cast<mpfr_ptr>(nullptr));
  double worst = 0;
  for (int i = 0; i <= n; ++i) {
    mpfr_set_d(x, hi - lo, MPFR_RNDN);
    mpfr_mul_d(x, x, static_cast<double>(i) / n, MPFR_RNDN);
    mpfr_add_d(x, x, lo, MPFR_RNDN);
    if (mpfr_zero_p(x)) continue;
    mpfr_add_d(t, x, shift, MPFR_RNDN);
    mpfr_set_d(p, c[degree], MPFR_RNDN);
    for (int k = degree - 1; k >= 0; --k) {
      mpfr_mul(p, p, t, MPFR_RNDN);
      mpfr_add_d(p, p, c[k], MPFR_RNDN);
    }
    mpfr_add_d(p, p, c0lo, MPFR_RNDN);
    mpfr_tanh(f, x, MPFR_RNDN);
    mpfr_sub(p, p, f, MPFR_RNDN);
    mpfr_div(p, p, f, MPFR_RNDN);
    worst = std::max(worst, std::abs(mpfr_get_d(p, MPFR_RNDN)));
  }
  mpfr_clears(x, t, p, f, static_cast<mpfr_ptr>(nullptr));
  return worst;
}

float f32(std::uint32_t b) { return std::bit_cast<float>(b); }

TEST(TanhTables, SinglePrecisionRecordsWithinTheirBounds) {
  double worst21 = 0, worst24 = 0;
  for (int k = 0; k < 133; ++k) {
    const double lo = k == 0 ? 0.0 : f32(0x3cf80000u + k * 0x80000u);
    const double hi = k == 0 ? 0.03125 : f32(0x3cf80000u + (k + 1) * 0x80000u);
    worst21 = std::max(worst21, record_error(qx::TanhTable_32f_A21[k], 3, 0, 0, lo, hi, 400));
  }
  for (int k = 0; k < 26; ++k) {
    const double lo = k == 0 ? 0.0 : f32(0x3de00000u + k * 0x200000u);
    const double hi = k == 0 ? 0.125 : f32(0x3de00000u + (k + 1) * 0x200000u);
    worst24 = std::max(worst24, record_error(qx::TanhTable_32f_A24[k], 7, 0, 0, lo, hi, 400));
  }
  EXPECT_LE(worst21, 3.3e-8);
  EXPECT_LE(worst24, 7.9e-10);
  EXPECT_EQ(qx::TanhTable_32f_A21[0][0], 0.0);
  EXPECT_EQ(qx::TanhTable_32f_A21[80][1], 1.364963464031719);
  EXPECT_EQ(qx::TanhTable_32f_A21[132][3], 9.233192745401905e-09);
  EXPECT_EQ(qx::TanhTable_32f_A21[133][0], 1.0);
  EXPECT_EQ(qx::TanhTable_32f_A24[13][6], 0.01846610250339546);
  EXPECT_EQ(qx::TanhTable_32f_A24[26][0], 1.0);
  for (int i = 1; i < 8; ++i) EXPECT_EQ(qx::TanhTable_32f_A24[26][i], 0.0);
  for (int k = 0; k < 27; ++k) EXPECT_EQ(qx::TanhTable_32f_A24[k][7], 0.0);
}

TEST(TanhTables, DoublePrecisionRecordsWithinTheirBounds) {
  double worst = 0;
  for (int k = 1; k < 59; ++k) {
    const double* r = qx::TanhTable_64f[k];
    const double lo = std::bit_cast<double>(std::uint64_t{0x3fbe0000u + k * 0x20000u} << 32);
    const double hi = std::bit_cast<double>(std::uint64_t{0x3fbe0000u + (k + 1) * 0x20000u} << 32);
    worst = std::max(worst, record_error(r + 1, 10, r[0], r[12], lo, hi, 600));
    if (k <= 57) {
      EXPECT_EQ(-r[12], (lo + hi) / 2) << k;  // expanded about the midpoint
    }
  }
  EXPECT_LE(worst, 3.1e-18);
  const double* r0 = qx::TanhTable_64f[0];
  EXPECT_LE(record_error(r0 + 1, 10, r0[0], 0, 0, 0.125, 2000), 2.9e-17);
  EXPECT_EQ(r0[1], 0.0);
  EXPECT_EQ(r0[2], 1.0);
  EXPECT_EQ(qx::TanhTable_64f[58][12], -18.53077373269925);
  EXPECT_EQ(qx::TanhTable_64f[32][1], 0.9593352933146825);
  EXPECT_EQ(qx::TanhTable_64f[1][0], 1.2486633753371638e-18);
  EXPECT_EQ(qx::TanhTable_64f[59][1], 1.0);
}

}  // namespace

#endif
