// The scalar arc tangents and their tables: the tables regenerated from their rule with MPFR and
// their printed rows; worked values of the routines that the kernels cannot reach (the kernels'
// own cases are exact-case rows); the routines' errors over wide random samples against MPFR.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "common/atan2_interval_table_64f.h"
#include "common/atan_core.h"
#include "invtrig/atan_quarter_table_64f.h"

#if __has_include(<mpfr.h>)
#include <mpfr.h>

#include "support/mpfr_ulp.h"
#define QX_HAVE_MPFR 1
#endif

namespace {

std::uint64_t bits(double v) { return std::bit_cast<std::uint64_t>(v); }
std::uint32_t bits(float v) { return std::bit_cast<std::uint32_t>(v); }
double d_of(std::uint64_t b) { return std::bit_cast<double>(b); }
float f_of(std::uint32_t b) { return std::bit_cast<float>(b); }

TEST(AtanTables, PrintedRows) {
  struct Row {
    int i;
    std::uint64_t hi;
    double lo;
  };
  for (const Row& r : {Row{0, 0x3fc3d6eee8000000, 3.6085924097070654e-10},
                       Row{1, 0x3fcb90d750000000, 1.197581645436569e-09},
                       Row{6, 0x3fecac7c58000000, -8.99046363649418e-10},
                       Row{7, 0x3ff0d38f30000000, -1.3567806752462007e-08},
                       Row{112, 0x3ff921fb58000000, -1.3909067702984958e-08},
                       Row{113, 0x3ff921fb58000000, -1.3909067677608432e-08}}) {
    EXPECT_EQ(bits(qx::AtanTable_64f[2 * r.i]), r.hi) << r.i;
    EXPECT_EQ(bits(qx::AtanTable_64f[2 * r.i + 1]), bits(r.lo)) << r.i;
  }
  // Intervals n = 0..4 at rows 4 - n: (c, Thi bits, Tlo bits, mask).
  struct IRow {
    double c;
    std::uint64_t thi, tlo, m;
  };
  const IRow rows[5] = {{0.0, 0, 0, ~0ull},
                        {0.5, 0x3fddac670561bb4f, 0x3c7a2b7f222f65e2, ~0ull},
                        {1.0, 0x3fe921fb54442d18, 0x3c81a62633145c07, ~0ull},
                        {1.5, 0x3fef730bd281f69b, 0x3c7007887af0cbbd, ~0ull},
                        {1.0, 0x3ff921fb54442d18, 0x3c91a62633145c07, 0}};
  for (int n = 0; n < 5; ++n) {
    const qx::AtanIntervalRow& t = qx::Atan2IntervalTable_64f[4 - n];
    EXPECT_EQ(bits(t.c), bits(rows[n].c)) << n;
    EXPECT_EQ(bits(t.thi), rows[n].thi) << n;
    EXPECT_EQ(bits(t.tlo), rows[n].tlo) << n;
    EXPECT_EQ(t.m, rows[n].m) << n;
  }
  struct QRow {
    int k;
    std::uint64_t b;
  };
  for (const QRow& r : {QRow{0, 0}, QRow{1, 0x3fcf5b75f92c80dd}, QRow{2, 0x3fddac670561bb4f},
                        QRow{4, 0x3fe921fb54442d18}, QRow{8, 0x3ff1b6e192ebbe44},
                        QRow{16, 0x3ff5368c951e9cfd}, QRow{31, 0x3ff7145eac2088a4}})
    EXPECT_EQ(bits(qx::AtanQuarterTable_64f[r.k]), r.b) << r.k;
}

// Exact results of the scalar routines themselves: atan(1/8) from table row 0, pi/2 from 2^53
// up, x itself below 2^-53, signalling NaNs quieted with their payload, atan2 on the
// diagonals and at signed zeros, pi/2 at the infinities and subnormal floats unchanged.
TEST(AtanCores, WorkedValues) {
  const double pio2 = d_of(0x3ff921fb54442d18);
  double r;
  for (double x : {0.125, -0.125}) {
    qx::AtanCore_64f(&x, &r);
    EXPECT_EQ(r, std::copysign(0.12435499454676144, x));  // table row 0
  }
  for (double x : {0x1p54, -0x1p54, 0x1.fffffffffffffp53}) {
    qx::AtanCore_64f(&x, &r);
    EXPECT_EQ(bits(r), bits(std::copysign(pio2, x))) << x;
  }
  for (double x : {0x1p-1074, -0x1p-1074, 0x1.fffffffffffffp-54, 0x1p-1022, -1e-300, -0.0}) {
    qx::AtanCore_64f(&x, &r);
    EXPECT_EQ(bits(r), bits(x)) << x;  // atan(x) = x below 2^-53
  }
  const double snan = d_of(0x7ff0000000000001);
  qx::AtanCore_64f(&snan, &r);
  EXPECT_EQ(bits(r), 0x7ff8000000000001u);
  qx::Atan2Core_64f(1.0, 1.0, &r);
  EXPECT_EQ(bits(r), 0x3fe921fb54442d18u);
  qx::Atan2Core_64f(-1.0, -1.0, &r);
  EXPECT_EQ(bits(r), 0xc002d97c7f3321d2u);
  qx::Atan2Core_64f(1.0, -1.0, &r);
  EXPECT_EQ(bits(r), 0x4002d97c7f3321d2u);

  float f;
  qx::Atan2Core_32f(0.0f, -0.0f, &f);
  EXPECT_EQ(bits(f), 0x40490fdbu);
  qx::Atan2Core_32f(-0.0f, -0.0f, &f);
  EXPECT_EQ(bits(f), 0xc0490fdbu);
  for (std::uint32_t b : {0x7f800000u, 0xff800000u}) {
    const float x = f_of(b);
    qx::AtanCore_32f(&x, &f);
    EXPECT_EQ(bits(f), 0x3fc90fdbu | (b & 0x80000000u));
  }
  const float fnan = f_of(0xffa12345);
  qx::AtanCore_32f(&fnan, &f);
  EXPECT_EQ(bits(f), 0xffe12345u);
  // Subnormal floats: a + (x x in single), which is a.
  for (std::uint32_t b : {0x00000001u, 0x807fffffu}) {
    const float x = f_of(b);
    qx::AtanCore_32f(&x, &f);
    EXPECT_EQ(bits(f), b);
  }
}

#ifdef QX_HAVE_MPFR
// Worst errors over random pairs and arguments, log-uniform magnitudes over the whole range and
// dense sampling of [1/16, 16] where the table branch runs.
struct Mp {
  mpfr_t v;
  explicit Mp(long prec) { mpfr_init2(v, prec); }
  ~Mp() { mpfr_clear(v); }
};

double random_double(std::mt19937_64& g, bool wide) {
  std::uniform_real_distribution<double> u(0, 1);
  const double e = wide ? -1074 + u(g) * 2097 : -4 + u(g) * 8;
  double v = std::ldexp(1.0 + u(g), static_cast<int>(std::floor(e)));
  if (!std::isfinite(v)) v = 1e308;
  return (g() & 1) ? -v : v;
}

TEST(AtanCores, ErrorAgainstMpfr) {
  std::mt19937_64 g(20261226);
  Mp y(200), x(200), e(200), s(300);
  double worst2 = 0, worst_clamped = 0, worst1 = 0, worst2f = 0, worst1f = 0;
  for (int i = 0; i < 200000; ++i) {
    const bool wide = i % 2 == 0;
    const double yv = random_double(g, wide), xv = random_double(g, i % 4 < 2);
    double r;
    qx::Atan2Core_64f(yv, xv, &r);
    mpfr_set_d(y.v, yv, MPFR_RNDN);
    mpfr_set_d(x.v, xv, MPFR_RNDN);
    mpfr_atan2(e.v, y.v, x.v, MPFR_RNDN);
    {
      // A subnormal x whose quotient exceeds 2^54 reads the clamped last table row: there the
      // result is only within one ulp of +-pi/2.
      const bool clamped = std::fabs(xv) < 0x1p-1022 && std::fabs(yv) / std::fabs(xv) >= 0x1p54;
      double& w = clamped ? worst_clamped : worst2;
      w = std::max(w, qxtest::mpfr_ulp_error(r, e.v, 53, -1074, s.v));
    }
    qx::AtanCore_64f(&yv, &r);
    mpfr_atan(e.v, y.v, MPFR_RNDN);
    worst1 = std::max(worst1, qxtest::mpfr_ulp_error(r, e.v, 53, -1074, s.v));
    const float yf = static_cast<float>(yv * 0x1p-900), xf = static_cast<float>(xv * 0x1p-900);
    const float yw = wide ? yf : static_cast<float>(yv), xw = i % 4 < 2 ? xf : static_cast<float>(xv);
    if (!std::isfinite(yw) || !std::isfinite(xw) || yw == 0 || xw == 0) continue;
    float rf;
    qx::Atan2Core_32f(yw, xw, &rf);
    mpfr_set_flt(y.v, yw, MPFR_RNDN);
    mpfr_set_flt(x.v, xw, MPFR_RNDN);
    mpfr_atan2(e.v, y.v, x.v, MPFR_RNDN);
    worst2f = std::max(worst2f, qxtest::mpfr_ulp_error(rf, e.v, 24, -149, s.v));
    qx::AtanCore_32f(&yw, &rf);
    mpfr_atan(e.v, y.v, MPFR_RNDN);
    worst1f = std::max(worst1f, qxtest::mpfr_ulp_error(rf, e.v, 24, -149, s.v));
  }
  std::printf("Atan2Core_64f %.4f (clamped row %.4f)  AtanCore_64f %.4f  Atan2Core_32f %.4f  AtanCore_32f %.4f ulp\n",
              worst2, worst_clamped, worst1, worst2f, worst1f);
  EXPECT_LE(worst2, 0.52);
  EXPECT_LE(worst_clamped, 1.0);
  EXPECT_LE(worst1, 0.52);
  EXPECT_LE(worst2f, 0.5001);
  EXPECT_LE(worst1f, 0.5001);
}

// AtanTable_64f rebuilt from its rule: hi = atan(b_i) to 26 significant bits, lo the rest.
TEST(AtanTables, RegeneratedWithMpfr) {
  Mp b(300), t(300), h(26), r(300);
  for (int i = 0; i < 114; ++i) {
    mpfr_set_d(b.v, i % 2 == 0 ? 1.25 : 1.75, MPFR_RNDN);
    mpfr_mul_2si(b.v, b.v, i / 2 - 3, MPFR_RNDN);
    mpfr_atan(t.v, b.v, MPFR_RNDN);
    mpfr_set(h.v, t.v, MPFR_RNDN);
    mpfr_sub(r.v, t.v, h.v, MPFR_RNDN);
    EXPECT_EQ(bits(qx::AtanTable_64f[2 * i]), bits(mpfr_get_d(h.v, MPFR_RNDN))) << i;
    EXPECT_EQ(bits(qx::AtanTable_64f[2 * i + 1]), bits(mpfr_get_d(r.v, MPFR_RNDN))) << i;
  }
  for (int k = 0; k < 32; ++k) {
    mpfr_set_d(b.v, k / 4.0, MPFR_RNDN);
    mpfr_atan(t.v, b.v, MPFR_RNDN);
    EXPECT_EQ(bits(qx::AtanQuarterTable_64f[k]), bits(mpfr_get_d(t.v, MPFR_RNDN))) << k;
  }
  const double c[5] = {0.0, 0.5, 1.0, 1.5, std::numeric_limits<double>::infinity()};
  for (int n = 0; n < 5; ++n) {
    mpfr_set_d(b.v, c[n], MPFR_RNDN);
    mpfr_atan(t.v, b.v, MPFR_RNDN);
    const double hi = mpfr_get_d(t.v, MPFR_RNDN);
    mpfr_sub_d(r.v, t.v, hi, MPFR_RNDN);
    EXPECT_EQ(bits(qx::Atan2IntervalTable_64f[4 - n].thi), bits(hi)) << n;
    EXPECT_EQ(bits(qx::Atan2IntervalTable_64f[4 - n].tlo), bits(mpfr_get_d(r.v, MPFR_RNDN))) << n;
  }
}
#endif

}  // namespace
