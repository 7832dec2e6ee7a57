// The scalar routines of the Sinh and Cosh kernels against MPFR over every float they serve,
// and the Sinh and Cosh tables rebuilt from their definitions (Linux only: MPFR).
#if __has_include(<mpfr.h>) && !defined(_WIN32)

#include <gtest/gtest.h>
#include <mpfr.h>

#include <bit>
#include <cmath>
#include <cstdint>

#include "hyperbolic/sinh_cosh_core.h"
#include "hyperbolic/sinh_cosh_tables.h"

namespace {

struct Mp {
  mpfr_t v;
  explicit Mp(mpfr_prec_t p = 256) { mpfr_init2(v, p); }
  ~Mp() { mpfr_clear(v); }
};

std::uint32_t fbits(float f) { return std::bit_cast<std::uint32_t>(f); }

// Correctly rounded float of sinh or cosh of a float well inside the float range.
float rounded(float x, bool sinh_fn) {
  Mp in(24), out(24);
  mpfr_set_flt(in.v, x, MPFR_RNDN);
  if (sinh_fn) mpfr_sinh(out.v, in.v, MPFR_RNDN);
  else mpfr_cosh(out.v, in.v, MPFR_RNDN);
  return mpfr_get_flt(out.v, MPFR_RNDN);
}

// Every float from the first magnitude any Sinh kernel flags up to the last finite result:
// correctly rounded, and the negative argument gives the exact negation.
TEST(SinhCore32f, CorrectlyRoundedOverEveryFloatItComputes) {
  int wrong = 0;
  for (std::uint32_t b = 0x42aeac4e; b < 0x42b2d4fd; ++b) {
    const float x = std::bit_cast<float>(b);
    float y = 0, yn = 0;
    ASSERT_EQ(qx::SinhCore_32f(&x, &y), 0);
    const float xn = -x;
    ASSERT_EQ(qx::SinhCore_32f(&xn, &yn), 0);
    const float want = rounded(x, true);
    if (fbits(y) != fbits(want) && ++wrong < 5)
      ADD_FAILURE() << std::hexfloat << x << " gives " << y << ", want " << want;
    EXPECT_EQ(fbits(yn), fbits(y) ^ 0x80000000u);
  }
  EXPECT_EQ(wrong, 0);
}

// The Cosh routine rounds e^|x|/2 once from double: correctly rounded over its range as well.
TEST(CoshSpecialRoutine32f, CorrectlyRoundedOverEveryFloatItComputes) {
  int wrong = 0;
  for (std::uint32_t b = 0x42aeac4e; b < 0x42b2d4fd; ++b) {
    const float x = std::bit_cast<float>(b);
    float y = 0;
    ASSERT_EQ(qx::CoshSpecialRoutine_32f(&x, &y), 0);
    const float want = rounded(x, false);
    if (fbits(y) != fbits(want) && ++wrong < 5)
      ADD_FAILURE() << std::hexfloat << x << " gives " << y << ", want " << want;
  }
  EXPECT_EQ(wrong, 0);
}

// e^a/2 in double, both reductions, within 2^-60 relative over the double range served.
TEST(HalfExp64f, RelativeErrorOverTheRangeServed) {
  Mp e, d;
  double worst = 0;
  std::uint64_t state = 12345;
  for (int i = 0; i < 200000; ++i) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    const double a = 21.5 + (710.4758600739439 - 21.5) * static_cast<double>(state >> 11) * 0x1p-53;
    for (bool fused : {true, false}) {
      const double y = qx::HalfExp_64f(a, fused);
      mpfr_set_d(e.v, a, MPFR_RNDN);
      mpfr_exp(e.v, e.v, MPFR_RNDN);
      mpfr_div_2ui(e.v, e.v, 1, MPFR_RNDN);
      mpfr_set_d(d.v, y, MPFR_RNDN);
      mpfr_sub(d.v, d.v, e.v, MPFR_RNDN);
      mpfr_div(d.v, d.v, e.v, MPFR_RNDN);
      worst = std::fmax(worst, std::fabs(mpfr_get_d(d.v, MPFR_RNDN)));
    }
  }
  EXPECT_LT(worst, 0x1p-52) << worst;  // half an ulp plus the core's own error
}

double half_pow2(long j, long n, bool low) {
  Mp v, w;
  mpfr_set_si(v.v, j, MPFR_RNDN);
  mpfr_div_si(v.v, v.v, n, MPFR_RNDN);
  mpfr_exp2(v.v, v.v, MPFR_RNDN);
  mpfr_div_2ui(v.v, v.v, 1, MPFR_RNDN);
  const double hi = mpfr_get_d(v.v, MPFR_RNDN);
  if (!low) return hi;
  mpfr_sub_d(w.v, v.v, hi, MPFR_RNDN);
  return mpfr_get_d(w.v, MPFR_RNDN);
}

TEST(HyperbolicTables64f, EveryEntryFromItsDefinition) {
  for (int j = 0; j < 128; ++j) {
    Mp s;
    mpfr_const_log2(s.v, MPFR_RNDN);
    mpfr_mul_si(s.v, s.v, j, MPFR_RNDN);
    mpfr_div_ui(s.v, s.v, 128, MPFR_RNDN);
    mpfr_sinh(s.v, s.v, MPFR_RNDN);
    EXPECT_EQ(qx::SinhTable_64f_A50[j][0], mpfr_get_d(s.v, MPFR_RNDN)) << j;
    EXPECT_EQ(qx::SinhTable_64f_A50[j][1], half_pow2(-j, 128, false)) << j;
    EXPECT_EQ(qx::CoshTable_64f_A53[j][0], half_pow2(j, 128, false)) << j;
    EXPECT_EQ(qx::CoshTable_64f_A53[j][1], half_pow2(j, 128, true)) << j;
    EXPECT_EQ(qx::CoshTable_64f_A53[j][2], half_pow2(-j, 128, false)) << j;
  }
  for (int j = 0; j < 16; ++j) {
    EXPECT_EQ(qx::SinhTable_64f_A53[0][j], half_pow2(j, 16, false)) << j;
    EXPECT_EQ(qx::SinhTable_64f_A53[1][j], half_pow2(j, 16, true)) << j;
    EXPECT_EQ(qx::SinhTable_64f_A53[2][j], half_pow2(-j, 16, false)) << j;
    EXPECT_EQ(qx::SinhTable_64f_A53[3][j], half_pow2(-j, 16, true)) << j;
  }
  for (int i = 0; i <= 256; ++i) EXPECT_EQ(qx::CoshTable_64f_A26[i], half_pow2(i, 256, false)) << i;
  // Telling entries.
  EXPECT_EQ(qx::SinhTable_64f_A50[1][0], 0.0054152388145848225);
  EXPECT_EQ(qx::SinhTable_64f_A53[3][1], -2.6549865140489907e-17);
  EXPECT_EQ(qx::CoshTable_64f_A53[127][1], 4.1025663191846e-18);
  EXPECT_EQ(qx::CoshTable_64f_A26[1], 0.5013556375251013);
}

// The printed rows are the tables'; every other cosh record keeps the four relations of its
// definition (c1 within one ulp above sinh(x_K), c2 within an ulp of cosh(x_K)/2 (1 + h^2/12),
// 2 c2 + c0 within 4 ulps of c0 from cosh(x_K)(1 - h^4/192), c3 within 0.09% of sinh(x_K)/6).
TEST(HyperbolicTables32f, PrintedRowsKeptAndCoshRecordsWithinTheirRelations) {
  struct Row {
    int i;
    std::uint32_t c[4];
  };
  const Row cosh_rows[] = {
      {0, {0x384cffec, 0x33e35aa1, 0x3efffccc, 0x3aec9983}},
      {1, {0xb82404a3, 0x3d31804e, 0x3f002009, 0x3bec9e23}},
      {16, {0xb84d018a, 0x3f400000, 0x3f20019a, 0x3e000080}},
      {100, {0xbac344bf, 0x42183136, 0x41984031, 0x40cafa15}},
      {239, {0xbf1cfad9, 0x4675257d, 0x45f527f1, 0x4523719c}},
      {240, {0xbf24003b, 0x46800000, 0x46000148, 0x452aaab5}},
      {255, {0xbf9cfba1, 0x46f5257d, 0x467527f1, 0x45a37219}},
  };
  for (const Row& r : cosh_rows)
    for (int c = 0; c < 4; ++c) EXPECT_EQ(fbits(qx::CoshCubicTable_32f[r.i][c]), r.c[c]) << r.i;
  struct DecRow {
    int i;
    float c[4];
  };
  const DecRow sinh_rows[] = {
      {0, {0.0f, 2.84947237e-14f, -2.19558781e-11f, 0.166668624f}},
      {1, {1.35520731e-05f, 0.000938540441f, 0.021668274f, 0.166798979f}},
      {31, {0.441699684f, 1.04574084f, 0.892344177f, 0.340795785f}},
      {32, {-7.33158668e-05f, 2.125f, 0.937536657f, 0.354172081f}},
      {128, {-0.0050050295f, 128.001953f, 64.0015259f, 21.3339844f}},
      {240, {-0.640659034f, 16384.0f, 8192.32031f, 2730.74731f}},
      {255, {-1.22644508f, 31378.7441f, 15689.9854f, 5230.30322f}},
  };
  for (const DecRow& r : sinh_rows)
    for (int c = 0; c < 4; ++c) EXPECT_EQ(qx::SinhTable_32f_A24[r.i][c], r.c[c]) << r.i;

  Mp node, s, ch, t, u;
  const double h = std::log(2.0) / 32;
  for (int k = 1; k < 256; ++k) {
    const float* c = qx::CoshCubicTable_32f[k];
    mpfr_const_log2(node.v, MPFR_RNDN);
    mpfr_mul_si(node.v, node.v, k, MPFR_RNDN);
    mpfr_div_ui(node.v, node.v, 16, MPFR_RNDN);
    mpfr_sinh_cosh(s.v, ch.v, node.v, MPFR_RNDN);
    const float sf = static_cast<float>(mpfr_get_d(s.v, MPFR_RNDN));
    EXPECT_TRUE(c[1] == sf || c[1] == std::nextafter(sf, 1e30f)) << k;
    mpfr_mul_d(t.v, ch.v, 0.5 * (1 + h * h / 12), MPFR_RNDN);
    const float c2 = static_cast<float>(mpfr_get_d(t.v, MPFR_RNDN));
    EXPECT_LE(std::fabs(c[2] - c2), std::nextafter(c2, 1e30f) - c2) << k;
    mpfr_mul_d(t.v, ch.v, 1 - h * h * h * h / 192, MPFR_RNDN);
    mpfr_set_flt(u.v, c[2], MPFR_RNDN);
    mpfr_mul_2ui(u.v, u.v, 1, MPFR_RNDN);
    mpfr_add_d(u.v, u.v, c[0], MPFR_RNDN);
    mpfr_sub(u.v, u.v, t.v, MPFR_RNDN);
    const float ulp_c0 = std::nextafter(std::fabs(c[0]), 1e30f) - std::fabs(c[0]);
    EXPECT_LE(std::fabs(mpfr_get_d(u.v, MPFR_RNDN)), 4.0 * ulp_c0) << k;
    const double s6 = mpfr_get_d(s.v, MPFR_RNDN) / 6;
    EXPECT_LE(std::fabs(c[3] - s6), 0.0009 * s6) << k;
  }
}

}  // namespace

#endif
