// Complex logarithm on Complex64fc: what only these kernels have. A block lane and the
// element-by-element rest give the same bits; the worked real parts to the bit at
// the levels whose argument follows the reciprocal estimate (their imaginary parts are held to
// bounds); the caller's modes: MXCSR modes change nothing, the x87 rounding mode reaches the
// flagged elements' extended computation and nothing else, a 53-bit caller precision changes
// nothing; the error relative to |ln z| near the unit circle, against MPFR; the table of A26.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "complex_func/ln_tables.h"
#include "support/fpstate.h"
#include "qelfx.h"

#if __has_include(<mpfr.h>) && !defined(_WIN32)
#include <mpfr.h>
#include "../../tools/ln_tables_complex_rules.h"
#define QX_HAVE_MPFR 1
#endif

namespace {

using Fn = Status (*)(const Complex64fc*, Complex64fc*, int);

std::uint64_t bits(double v) { return std::bit_cast<std::uint64_t>(v); }
double from_bits(std::uint64_t b) { return std::bit_cast<double>(b); }

struct Level {
  Fn fn;
  int block;
  const char* name;
};
const Level kLevels[] = {{qelsLn_64fc_A50, 8, "A50"}, {qelsLn_64fc_A26, 16, "A26"},
                         {qelsLn_64fc_A53, 16, "A53"}};

// Elements of every kind: both real-part paths (the near path's band and its edges), every
// interval of the argument, both signs, and flagged ones (a zero part, 2^-501, 2^500,
// infinity, NaN).
std::vector<Complex64fc> mixed_elements(int n) {
  std::mt19937_64 rng(2024);
  std::uniform_real_distribution<double> u(-3.0, 3.0), ang(-3.14159, 3.14159), rad(0.95, 1.05);
  std::vector<Complex64fc> v(n);
  for (int i = 0; i < n; ++i) {
    switch (i % 4) {
      case 0: v[i] = {u(rng), u(rng)}; break;
      case 1: {
        const double a = ang(rng), r = rad(rng);
        v[i] = {r * std::cos(a), r * std::sin(a)};
        break;
      }
      case 2: v[i] = {u(rng) * 1e-100, u(rng) * 1e100}; break;
      default: v[i] = {u(rng), u(rng) * 0.4}; break;
    }
  }
  const double inf = from_bits(0x7ff0000000000000ull), nan = from_bits(0x7ff8000000000000ull);
  const Complex64fc flagged[] = {{1.0, 0.0}, {0x1p-501, 1.0}, {0x1p500, -2.0}, {inf, 1.0},
                                 {1.0, nan}};
  for (int k = 0; k < 5; ++k) v[(7 * k + 3) % n] = flagged[k];
  return v;
}

TEST(Ln64fc, BlockLanesAndTheRestGiveTheSameBits) {
  for (const Level& L : kLevels) {
    const int n = 2 * L.block + 1;
    const std::vector<Complex64fc> src = mixed_elements(n);
    std::vector<Complex64fc> alone(n);
    for (int i = 0; i < n; ++i) ASSERT_EQ(L.fn(&src[i], &alone[i], 1), StatusOk);
    for (int len = 1; len <= n; ++len) {
      std::vector<Complex64fc> dst(len);
      ASSERT_EQ(L.fn(src.data(), dst.data(), len), StatusOk);
      for (int i = 0; i < len; ++i) {
        EXPECT_EQ(bits(dst[i].re), bits(alone[i].re)) << L.name << " len " << len << " at " << i;
        EXPECT_EQ(bits(dst[i].im), bits(alone[i].im)) << L.name << " len " << len << " at " << i;
      }
    }
  }
}

// Worked values of the full-accuracy kernel: the real part to the bit, the imaginary part
// within one ulp of the value given (it follows the reciprocal estimate). The near path keeps
// x^2 + y^2 - 1 where one rounding loses it ((0.6, 0.8), (0.96, 0.28), (1, 1e-8)), and by
// design resolves it only to about 2^-110: (0.9999999999999996, 2.980232238769531e-08) gives +0
// (exactly about 5.47e-48).
TEST(Ln64fc, WorkedValuesAtFullAccuracy) {
  struct Case {
    double x, y, re, im;
  };
  const Case cases[] = {
      {3, 4, 1.6094379124341003, 0.9272952180016122},
      {-3, -4, 1.6094379124341003, -2.214297435588181},
      {-2, 2, 1.0397207708399179, 2.356194490192345},
      {1, 1, 0.34657359027997264, 0.7853981633974483},
      {0.5, 0.5, -0.34657359027997264, 0.7853981633974483},
      {1.5, 2, 0.9162907318741551, 0.9272952180016122},
      {0.6, 0.8, 2.2204460492503132e-17, 0.9272952180016123},
      {0.96, 0.28, -2.6645352591003756e-17, 0.28379410920832787},
      {1, 1e-8, 5e-17, 1e-8},
      {0.9999999999999996, 2.980232238769531e-08, 0.0, 2.9802322387695312e-08},
      {-1, 0x1p-500, 0x1p-1001, 3.141592653589793},
      {-1, -0x1p-500, 0x1p-1001, -3.141592653589793},
      {0x1p-500, 1, 0x1p-1001, 1.5707963267948966},
      {1, 0x1p-500, 0x1p-1001, 0x1p-500},
      {3.2733906078961415e+150, 1, 346.5735902799727, 3.054936363499605e-151},
      {0x1p-500, 0x1p-500, -346.2270166896927, 0.7853981633974483},
      {0x1p499, 0x1p499, 346.2270166896927, 0.7853981633974483},
      // The edge of the near band: M = sqrt(17/16) is in the band but d exceeds 1/16, so both
      // take the general path.
      {1.0307764064044151, 0.001, 0.030312781496231272, 0.0009701421957870723},
      {std::nextafter(1.0307764064044151, 2.0), 0.001, 0.030312781496231487, 0.0009701421957870721},
  };
  for (const Case& c : cases) {
    const Complex64fc z{c.x, c.y};
    Complex64fc r;
    ASSERT_EQ(qelsLn_64fc_A53(&z, &r, 1), StatusOk);
    EXPECT_EQ(bits(r.re), bits(c.re)) << c.x << " " << c.y;
    EXPECT_LE(std::fabs(r.im - c.im), std::fabs(std::nextafter(c.im, 0.0) - c.im)) << c.x << " " << c.y;
  }
}

// The half level: the near path and the window's ends give their real parts to the
// bit; the imaginary parts within its 26 bits.
TEST(Ln64fc, WorkedValuesAtHalfAccuracy) {
  struct Case {
    double x, y, re, im;
  };
  const Case cases[] = {
      {1, 0x1p-500, 0x1p-1001, 0x1p-500},
      {0.6, 0.8, 2.2204460492503132e-17, 0.9272952180016123},
      {-1, 0x1p-500, 0x1p-1001, 3.141592653589793},
  };
  for (const Case& c : cases) {
    const Complex64fc z{c.x, c.y};
    Complex64fc r;
    ASSERT_EQ(qelsLn_64fc_A26(&z, &r, 1), StatusOk);
    EXPECT_EQ(bits(r.re), bits(c.re)) << c.x << " " << c.y;
    EXPECT_LE(std::fabs(r.im - c.im), 0x1p-26 * std::fabs(c.im)) << c.x << " " << c.y;
  }
}

// Caller modes. Elements: flagged ones whose extended result lies well inside a double's ulp
// (ln 17 = 2.833213344056216..., at 0.81 of an ulp above 0x1.6aa6bc1fa7f79p+1, so it rounds up
// to nearest and down toward zero), zero-part and infinite ones, and vector-path ones.
TEST(Ln64fc, CallerModes) {
  qxtest::FpStateRestorer restore;
  const double inf = from_bits(0x7ff0000000000000ull);
  const std::vector<Complex64fc> src = {{0, 17},      {3, 4},   {-1, 0},  {0.6, 0.8}, {0x1p-600, -17},
                                        {inf, -2},    {1, 1e-8}, {2, 0x1p-530}, {1e200, 1e-200},
                                        {-5e-300, 7}, {0.25, -3}, {1.5, 2}, {-0.0, 0.0}, {8, 1},
                                        {0.5, 0.5},   {1, 1},   {-3, -4}};
  const int n = static_cast<int>(src.size());
  const double ln17_nearest = 0x1.6aa6bc1fa7f7ap+1, ln17_toward_zero = 0x1.6aa6bc1fa7f79p+1;
  for (const Level& L : kLevels) {
    std::vector<Complex64fc> ref(n), got(n);
    qxtest::set_mxcsr(qxtest::kMxcsrDefault);
    qxtest::set_x87_cw(0x037f);
    ASSERT_EQ(L.fn(src.data(), ref.data(), n), StatusOk);
    EXPECT_EQ(ref[0].re, ln17_nearest) << L.name;
    EXPECT_EQ(ref[4].re, ln17_nearest) << L.name;
    auto same = [&](const char* what) {
      for (int i = 0; i < n; ++i) {
        EXPECT_EQ(bits(got[i].re), bits(ref[i].re)) << L.name << " " << what << " at " << i;
        EXPECT_EQ(bits(got[i].im), bits(ref[i].im)) << L.name << " " << what << " at " << i;
      }
    };
    // MXCSR: every rounding mode, flush-to-zero and denormals-are-zero: the same bits.
    for (std::uint32_t m : {qxtest::kMxcsrTowardZero, qxtest::kMxcsrUp, qxtest::kMxcsrDown,
                            qxtest::kMxcsrFtzDaz}) {
      qxtest::set_mxcsr(m);
      ASSERT_EQ(L.fn(src.data(), got.data(), n), StatusOk);
      EXPECT_EQ(qxtest::get_mxcsr(), m) << L.name;
      qxtest::set_mxcsr(qxtest::kMxcsrDefault);
      same("MXCSR mode");
    }
    // x87 precision 53 bits (the Windows default): raised for the extended steps, restored.
    qxtest::set_x87_cw(0x027f);
    ASSERT_EQ(L.fn(src.data(), got.data(), n), StatusOk);
    EXPECT_EQ(qxtest::get_x87_cw(), 0x027f) << L.name;
    qxtest::set_x87_cw(0x037f);
    same("x87 precision 53");
    // x87 rounding toward zero: ln 17 rounds down; every other element keeps its bits.
    for (std::uint16_t cw : {std::uint16_t{0x0f7f}, std::uint16_t{0x0e7f}}) {
      qxtest::set_x87_cw(cw);
      ASSERT_EQ(L.fn(src.data(), got.data(), n), StatusOk);
      EXPECT_EQ(qxtest::get_x87_cw(), cw) << L.name;
      qxtest::set_x87_cw(0x037f);
      EXPECT_EQ(got[0].re, ln17_toward_zero) << L.name;
      EXPECT_EQ(got[4].re, ln17_toward_zero) << L.name;
      for (int i : {1, 2, 3, 5, 6, 10, 11, 12, 13, 14, 15, 16}) {
        EXPECT_EQ(bits(got[i].re), bits(ref[i].re)) << L.name << " x87 toward zero at " << i;
        EXPECT_EQ(bits(got[i].im), bits(ref[i].im)) << L.name << " x87 toward zero at " << i;
      }
    }
    // The guard's exit in the computing mode clears every flag but inexact.
    qxtest::set_mxcsr(qxtest::kMxcsrDefault | 0x3f);
    L.fn(src.data(), got.data(), n);
    EXPECT_EQ(qxtest::get_mxcsr(), qxtest::kMxcsrDefault | 0x20u) << L.name;
    qxtest::set_mxcsr(qxtest::kMxcsrDefault);
  }
}

TEST(Ln64fc, TableOfTheHalfLevel) {
  const double(*T)[2] = qx::Log256Table_64f;
  EXPECT_EQ(T[0][0], 0.0);
  EXPECT_EQ(T[0][1], 1.0);
  EXPECT_EQ(T[1][0], 0.003898640415657323);
  EXPECT_EQ(T[1][1], 0.9961089494163424);
  EXPECT_EQ(T[128][0], 0.4054651081081644);
  EXPECT_EQ(T[128][1], 0.6666666666666666);
  EXPECT_EQ(T[255][0], 0.691192145724142);
  EXPECT_EQ(T[255][1], 0.5009784735812133);
  EXPECT_EQ(T[256][0], 0.6931471805599453);
  EXPECT_EQ(T[256][1], 0.5);
#ifdef QX_HAVE_MPFR
  for (int j = 0; j <= 256; ++j) {
    const qxgen_ln::Row256 r = qxgen_ln::log256_row_64f(j);
    EXPECT_EQ(bits(T[j][0]), bits(r.ln)) << j;
    EXPECT_EQ(bits(T[j][1]), bits(r.rcp)) << j;
  }
#endif
}

#ifdef QX_HAVE_MPFR
// Near |z| = 1 the real part cancels: it is accurate to about 2^-110 absolute, not relative.
// Measured here per part relative to |ln z| against MPFR (ln z = ln(x^2 + y^2)/2 +
// i atan2(y, x), x^2 + y^2 exact at 400 bits), on points of the unit circle rounded
// to doubles, their neighbours a few ulps out, and constructed points (1 - k 2^-53, y) with
// y^2 close to k 2^-52, where x^2 + y^2 - 1 falls far below the double grid.
TEST(Ln64fc, ErrorRelativeToTheResultNearTheUnitCircle) {
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<double> ang(-3.14159, 3.14159);
  std::vector<Complex64fc> z;
  for (int i = 0; i < 20000; ++i) {
    const double a = ang(rng);
    double x = std::cos(a), y = std::sin(a);
    const int k = static_cast<int>(rng() % 9) - 4;
    x *= 1 + k * 0x1p-52;
    z.push_back({x, y});
  }
  for (int k = 1; k < 4000; ++k) {
    const double x = 1 - k * 0x1p-53;
    const double y = std::sqrt(k * 0x1p-52);
    for (double yy : {y, std::nextafter(y, 0.0), std::nextafter(y, 1.0)})
      z.push_back({(k & 1) ? x : -x, (k & 2) ? yy : -yy});
  }
  const int n = static_cast<int>(z.size());
  // The exact parts and |ln z| of every point, once.
  mpfr_t x, y, sq, re, im, m, e;
  mpfr_inits2(400, x, y, sq, re, im, m, e, static_cast<mpfr_ptr>(nullptr));
  auto exact = [&](const Complex64fc& c) {
    mpfr_set_d(x, c.re, MPFR_RNDN);
    mpfr_set_d(y, c.im, MPFR_RNDN);
    mpfr_sqr(sq, x, MPFR_RNDN);
    mpfr_fma(sq, y, y, sq, MPFR_RNDN);  // exact: the sum spans fewer than 400 bits here
    mpfr_log(re, sq, MPFR_RNDN);
    mpfr_div_2ui(re, re, 1, MPFR_RNDN);
    mpfr_atan2(im, y, x, MPFR_RNDN);
    mpfr_hypot(m, re, im, MPFR_RNDN);
  };
  const struct {
    Fn fn;
    double bound;
    const char* name;
  } rows[] = {{qelsLn_64fc_A53, 0x1p-52, "A53"}, {qelsLn_64fc_A50, 0x1p-49, "A50"},
              {qelsLn_64fc_A26, 0x1p-25, "A26"}};
  std::vector<Complex64fc> got[3];
  for (int k = 0; k < 3; ++k) {
    got[k].resize(n);
    ASSERT_EQ(rows[k].fn(z.data(), got[k].data(), n), StatusOk);
  }
  double worst[3] = {0, 0, 0};
  for (int i = 0; i < n; ++i) {
    exact(z[i]);
    for (int k = 0; k < 3; ++k) {
      for (int part = 0; part < 2; ++part) {
        mpfr_set_d(e, part == 0 ? got[k][i].re : got[k][i].im, MPFR_RNDN);
        mpfr_sub(e, e, part == 0 ? re : im, MPFR_RNDN);
        mpfr_div(e, e, m, MPFR_RNDN);
        worst[k] = std::max(worst[k], std::fabs(mpfr_get_d(e, MPFR_RNDN)));
      }
    }
  }
  for (int k = 0; k < 3; ++k) {
    EXPECT_LE(worst[k], rows[k].bound) << rows[k].name;
    std::printf("Ln_64fc_%s near |z| = 1: worst error relative to |ln z| 2^%.2f over %d points\n",
                rows[k].name, std::log2(worst[k]), n);
  }
  mpfr_clears(x, y, sq, re, im, m, e, static_cast<mpfr_ptr>(nullptr));
}
#endif

}  // namespace
