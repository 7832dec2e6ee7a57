// The tables of the inverse error functions: the reduction tables of the tails regenerated
// from their rules with MPFR, the derived piece tables against their ErfInv tables, and the
// reference rows, as given.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "erfinv/erfinv_pieces.h"
#include "erfinv/erfinv_tail_tables_64f.h"

#if __has_include(<mpfr.h>)
#include <mpfr.h>
#define QX_HAVE_MPFR 1
#endif

namespace qx {
extern const double InvErfRcpTable_32f[32];
extern const double InvErfLnTable_32f[16];
extern const double InvErfSqrtTable_32f[32];
}  // namespace qx

namespace {

std::uint32_t fb(float f) { return std::bit_cast<std::uint32_t>(f); }

#ifdef QX_HAVE_MPFR
// f(x) rounded to `bits` significant bits; which: 0 = 1/x, 1 = -ln x, 2 = 1/sqrt x.
double rounded(double x, int which, int bits, double* rest = nullptr) {
  mpfr_t a, r;
  mpfr_init2(a, 256);
  mpfr_init2(r, bits);
  mpfr_set_d(a, x, MPFR_RNDN);
  if (which == 0) mpfr_ui_div(a, 1, a, MPFR_RNDN);
  else if (which == 1) {
    mpfr_log(a, a, MPFR_RNDN);
    mpfr_neg(a, a, MPFR_RNDN);
  } else mpfr_rec_sqrt(a, a, MPFR_RNDN);
  mpfr_set(r, a, MPFR_RNDN);
  const double v = mpfr_get_d(r, MPFR_RNDN);
  if (rest) {
    mpfr_sub_d(a, a, v, MPFR_RNDN);
    *rest = mpfr_get_d(a, MPFR_RNDN);
  }
  mpfr_clear(a);
  mpfr_clear(r);
  return v;
}

TEST(ErfInvTables, SinglePrecisionTailReductionFollowsItsRule) {
  const int bumped[] = {1, 17, 22, 23, 24, 26, 29, 30};
  for (int k = 0; k < 32; ++k) {
    // midpoint of the slice: (33 + 2k)/32 for k < 16, (33 + 2(k - 16))/16 above
    const double mid = k < 16 ? (33 + 2 * k) / 32.0 : (33 + 2 * (k - 16)) / 16.0;
    double want = rounded(mid, 0, 53);
    for (int b : bumped)
      if (b == k) want = std::nextafter(want, 2.0);
    EXPECT_EQ(qx::InvErfRcpTable_32f[k], want) << k;
    EXPECT_EQ(qx::InvErfSqrtTable_32f[k], rounded(qx::InvErfRcpTable_32f[k], 2, 53)) << k;
    if (k < 16) {
      EXPECT_EQ(qx::InvErfLnTable_32f[k], rounded(qx::InvErfRcpTable_32f[k], 1, 53)) << k;
    }
  }
}

TEST(ErfInvTables, DoublePrecisionTailReductionFollowsItsRule) {
  for (int j = 0; j < 512; ++j) {
    const double r = j < 256 ? rounded(1 + (j + 0.5) / 256, 0, 21) : qx::InvErfRcpTable_64f[j - 256] / 2;
    EXPECT_EQ(qx::InvErfRcpTable_64f[j], r) << j;
    double lo;
    const double hi = rounded(qx::InvErfRcpTable_64f[j], 2, 21, &lo);
    EXPECT_EQ(qx::InvErfSqrtTable_64f[j][0], hi) << j;
    EXPECT_EQ(qx::InvErfSqrtTable_64f[j][1], lo) << j;
    if (j < 256) {
      const double lh = rounded(qx::InvErfRcpTable_64f[j], 1, 21, &lo);
      EXPECT_EQ(qx::InvErfLnTable_64f[j][0], lh) << j;
      EXPECT_EQ(qx::InvErfLnTable_64f[j][1], lo) << j;
    }
  }
  // reference rows
  EXPECT_EQ(qx::InvErfRcpTable_64f[0], 0.9980506896972656);
  EXPECT_EQ(qx::InvErfRcpTable_64f[511], 0.2502443790435791);
  EXPECT_EQ(qx::InvErfLnTable_64f[255][1], -1.2840001345695766e-09);
  EXPECT_EQ(qx::InvErfSqrtTable_64f[256][0], 1.4155941009521484);
}
#endif

// The ErfcInv tables: zero rows for the binade [1, 2), then the ErfInv rows negated.
template <class T, std::size_t R, std::size_t C, std::size_t R2>
void expect_negated(const T (&erfc)[R][C], const T (&erf)[R2][C], std::size_t zeros) {
  ASSERT_EQ(R, R2 + zeros);
  for (std::size_t r = 0; r < zeros; ++r)
    for (std::size_t c = 0; c < C; ++c) {
      T zero = 0;
      EXPECT_EQ(std::memcmp(&erfc[r][c], &zero, sizeof(T)), 0) << r;  // +0 bits
    }
  for (std::size_t r = 0; r < R2; ++r)
    for (std::size_t c = 0; c < C; ++c) EXPECT_EQ(erfc[r + zeros][c], -erf[r][c]) << r << " " << c;
}

TEST(ErfInvTables, ErfcInvTablesAreTheNegatedErfInvTables) {
  expect_negated(qx::ErfcInvPieces_32f_A21, qx::ErfInvPieces_32f_A21, 8);
  expect_negated(qx::ErfcInvPieces_32f_A24, qx::ErfInvPieces_32f_A24, 8);
  expect_negated(qx::ErfcInvPieces_64f_A50, qx::ErfInvPieces_64f_A50, 4);
}

TEST(ErfInvTables, HalfAccuracyErfcInvTableIsTheErfInvTableRescaled) {
  // row {A0 cubic .. A3 constant} of piece (E, m) -> {-A3, -A2 2^e, -A1 2^2e, -A0 2^3e}
  for (int E = 970; E <= 1022; ++E)
    for (int m = 0; m < 16; ++m) {
      const double* a = qx::ErfInvPieces_64f_A26[16 * (E - 970) + m];
      const double* b = qx::ErfcInvPieces_64f_A26[16 * (1023 - E) + 15 - m];
      const int e = E - 1023;
      EXPECT_EQ(b[0], -a[3]);
      EXPECT_EQ(b[1], -std::ldexp(a[2], e));
      EXPECT_EQ(b[2], -std::ldexp(a[1], 2 * e));
      EXPECT_EQ(b[3], -std::ldexp(a[0], 3 * e));
    }
  for (int r = 0; r < 16; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_EQ(qx::ErfcInvPieces_64f_A26[r][c], 0.0);
  EXPECT_EQ(qx::ErfInvPieces_64f_A26[848][3], 0.886226925452758);
  EXPECT_EQ(qx::ErfInvPieces_64f_A26[848][0], 0.0);
}

TEST(ErfInvTables, ReferenceRowsAreKept) {
  // 21-bit rows by their bit patterns
  const std::uint32_t e0[4] = {0x3f62eea0, 0xbbedd656, 0x3d6e7a3e, 0xbb033d31};
  const std::uint32_t e191[4] = {0x4074ca1d, 0xbdf41f6f, 0x3d5efaf1, 0xbd0a0cc2};
  const std::uint32_t c183[4] = {0x40a9135f, 0xbe3078db, 0x3da0f606, 0xbd472f5d};
  for (int c = 0; c < 4; ++c) {
    EXPECT_EQ(fb(qx::ErfInvPieces_32f_A21[0][c]), e0[c]);
    EXPECT_EQ(fb(qx::ErfInvPieces_32f_A21[191][c]), e191[c]);
    EXPECT_EQ(fb(qx::CdfNormInvPieces_32f_A21[183][c]), c183[c]);
  }
  // 24-bit: c7 of rows 0 and 191 by bit pattern, c6 by value
  EXPECT_EQ(fb(qx::ErfInvPieces_32f_A24[0][7]), 0xbbede000u);
  EXPECT_EQ(fb(qx::ErfInvPieces_32f_A24[191][7]), 0xbdf42000u);
  EXPECT_EQ(qx::CdfNormInvPieces_32f_A24[183][6], 5.28361464f);
  // 11-bit rows
  EXPECT_EQ(fb(qx::ErfcInvPieces_32f_A11[399][0]), 0xc075087fu);
  EXPECT_EQ(fb(qx::ErfcInvPieces_32f_A11[399][1]), 0x3dfb5bd4u);
  EXPECT_EQ(fb(qx::CdfNormInvPieces_32f_A11[367][0]), 0x40a94077u);
  // 64-bit rows
  EXPECT_EQ(qx::ErfInvPieces_64f_A50[211][0], 5.8536731060396479);
  EXPECT_EQ(qx::ErfInvPieces_64f_A50[3][11], -0.0064644143785544195);
  EXPECT_EQ(qx::CdfNormInvPieces_64f_A50[207][1], -0.10691455433607856);
  EXPECT_EQ(qx::ErfInvPieces_64f_A26[0][0], -1.8312137186349692e+46);
  EXPECT_EQ(qx::CdfNormInvPieces_64f_A26[847][3], -0.035439266167731215);
}

}  // namespace
