// Exp on Complex64fc at A53: what the table-driven suites do not show. The pi/32 table is the
// shared one with its listed zero signs; elements with a part of magnitude 512 or more go to
// ExpCore_64fc, which rounds to nearest in extended precision whatever the caller set, while
// the vector path follows the caller's MXCSR rounding and flush modes (and nothing of the x87
// state); subnormal imaginary parts are rounded once; signs follow cos y and sin y across the
// table's rows; overflows are reported once each in index order. Values against MPFR.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "common/sincos_core_64f.h"
#include "complex_func/complex_cores.h"
#include "complex_func/exp_full_64fc.h"
#include "qelfx.h"
#include "support/fpstate.h"
#include "support/recording_hook.h"

#if __has_include(<mpfr.h>) && !defined(_WIN32)
#include <mpfr.h>
#define QX_HAVE_MPFR 1
#endif

namespace {

std::uint64_t bits(double v) { return std::bit_cast<std::uint64_t>(v); }
constexpr double kBelow512 = 511.99999999999994;  // the largest double below 512

bool same(const Complex64fc& a, const Complex64fc& b) {
  return bits(a.re) == bits(b.re) && bits(a.im) == bits(b.im);
}

std::vector<Complex64fc> run(const std::vector<Complex64fc>& x) {
  std::vector<Complex64fc> y(x.size());
  EXPECT_GE(qelsExp_64fc_A53(x.data(), y.data(), static_cast<int>(x.size())), 0);
  return y;
}

// Uniform regular elements (both parts in (-512, 512)).
std::vector<Complex64fc> regular(int n, unsigned seed) {
  std::mt19937_64 g(seed);
  std::uniform_real_distribution<double> u(-kBelow512, kBelow512);
  std::vector<Complex64fc> v(n);
  for (auto& z : v) z = {u(g), u(g)};
  return v;
}

// Elements the lane test hands to ExpCore_64fc: a part of magnitude 512 or more, or not finite.
const std::vector<Complex64fc> kCoreElements = {
    {512.0, 0.0},    {0.0, 512.0},     {-512.0, 1.0},  {600.0, 0.5},     {-600.0, -2.5},
    {710.0, 0.5},    {3.0, 1e5},       {-1.0, -513.0}, {20000.0, 0.0},   {-745.0, 0.75},
    {NAN, 1.0},      {1.0, NAN},       {INFINITY, 0.0}, {0.0, -INFINITY}, {700.0, 600.0}};

// ---- the pi/32 table ------------------------------------------------------------------------

TEST(Exp64fcFull, TableIsTheSharedOneWithItsZeroSigns) {
  constexpr std::uint64_t kPlus0 = 0, kMinus0 = 0x8000000000000000ull;
  struct Entry {
    int row, field;
    std::uint64_t want;
  };
  // Fields: 0 = cos - c, 1 = sin hi, 2 = sin lo, 3 = c.
  const Entry changed[] = {{0, 1, kMinus0},  {0, 2, kMinus0},  {16, 2, kMinus0}, {32, 1, kMinus0},
                           {32, 2, kMinus0}, {48, 0, kPlus0},  {48, 2, kMinus0}};
  int found = 0;
  for (int j = 0; j < 64; ++j) {
    for (int f = 0; f < 4; ++f) {
      const std::uint64_t got = bits(qx::ExpSinCosPi32Table_64fc[j][f]);
      const std::uint64_t shared = bits(qx::SinCosPi32Table_64f[j][f]);
      const Entry* e = nullptr;
      for (const Entry& c : changed)
        if (c.row == j && c.field == f) e = &c;
      if (e == nullptr) {
        EXPECT_EQ(got, shared) << "row " << j << " field " << f;
      } else {
        ++found;
        EXPECT_EQ(got, e->want) << "row " << j << " field " << f;
        EXPECT_EQ(shared, e->want ^ kMinus0) << "row " << j << " field " << f << ": the shared zero has the other sign";
      }
    }
  }
  EXPECT_EQ(found, 7);
}

// ---- the lane test and the core ---------------------------------------------------------------

// Elements with a part of magnitude 512 or more get ExpCore_64fc's bits, under the default
// mode and under a caller's MXCSR rounding toward zero or upward (the core computes in x87
// extended precision at rounding to nearest; its few steps in double are exact products for
// these elements); ExpSpecialFull_64fc reports exactly the overflowed finite nonzero elements.
TEST(Exp64fcFull, LargePartsGoToTheCoreWhateverTheCallersMxcsr) {
  qxtest::FpStateRestorer restore;
  std::vector<Complex64fc> x = kCoreElements;
  for (int k = 1; k <= 40; ++k) {
    const double y = 0.37 * k - 7.0;
    x.push_back({512.0, y});
    x.push_back({-512.0, y});
    x.push_back({y, 512.0});
    x.push_back({y, -512.0});
  }
  for (const std::uint32_t m : {qxtest::kMxcsrDefault, qxtest::kMxcsrTowardZero, qxtest::kMxcsrUp}) {
    qxtest::set_mxcsr(m);
    const std::vector<Complex64fc> y = run(x);
    qxtest::set_mxcsr(qxtest::kMxcsrDefault);
    for (std::size_t i = 0; i < x.size(); ++i) {
      const Complex64fc core = qx::ExpCore_64fc(x[i]);
      EXPECT_TRUE(same(y[i], core)) << "(" << x[i].re << ", " << x[i].im << ") mxcsr " << std::hex << m;
    }
  }
  const struct {
    Complex64fc z;
    int code;
  } codes[] = {{{710.0, 0.5}, StatusOverflow}, {{700.0, 600.0}, 0},      {{1000.0, -3.0}, StatusOverflow},
               {{710.0, 0.0}, 0},               {{INFINITY, 1.0}, 0},     {{1e-310, 1e5}, 0},
               {{710.0, 1e-310}, StatusOverflow}, {{-800.0, 1.0}, 0},     {{NAN, 1.0}, 0}};
  for (const auto& c : codes) {
    Complex64fc r;
    EXPECT_EQ(qx::ExpSpecialFull_64fc(&c.z, &r), c.code) << "(" << c.z.re << ", " << c.z.im << ")";
    EXPECT_TRUE(same(r, qx::ExpCore_64fc(c.z)));
  }
}

// The vector path's elements below 512 follow the caller's MXCSR rounding: for some of them
// the bits under rounding toward zero differ from those under rounding to nearest, at both
// edges of the range too.
TEST(Exp64fcFull, RegularElementsFollowTheCallersRounding) {
  qxtest::FpStateRestorer restore;
  std::vector<Complex64fc> x = regular(256, 7);
  std::vector<Complex64fc> edge;
  for (int k = 1; k <= 64; ++k) {
    const double y = 0.37 * k - 11.0;
    edge.push_back({kBelow512, y});
    edge.push_back({-kBelow512, y});
    edge.push_back({y, kBelow512});
    edge.push_back({y, -kBelow512});
  }
  for (const auto* v : {&x, &edge}) {
    const std::vector<Complex64fc> nearest = run(*v);
    qxtest::set_mxcsr(qxtest::kMxcsrTowardZero);
    const std::vector<Complex64fc> zero = run(*v);
    qxtest::set_mxcsr(qxtest::kMxcsrDefault);
    int differ = 0;
    for (std::size_t i = 0; i < v->size(); ++i) differ += !same(nearest[i], zero[i]);
    EXPECT_GT(differ, static_cast<int>(v->size()) / 8) << (v == &x ? "inside" : "at the edges");
  }
}

// The x87 state of the caller changes nothing (the guard sets 64-bit precision and rounding to
// nearest for the core; the vector path does not use the x87 unit), nor do unmasked MXCSR
// exceptions (the guard masks them; rounding stays to nearest): every element gets the default
// bits, and the caller's control word is back afterwards.
TEST(Exp64fcFull, X87ModesAndUnmaskedExceptionsChangeNoBits) {
  qxtest::FpStateRestorer restore;
  std::vector<Complex64fc> x = regular(200, 11);
  x.insert(x.end(), kCoreElements.begin(), kCoreElements.end());
  x.push_back({-500.0, 1e-100});
  const std::vector<Complex64fc> ref = run(x);
  const struct {
    std::uint32_t mxcsr;
    std::uint16_t cw;
  } modes[] = {{qxtest::kMxcsrDefault, 0x0e7f},  // 53-bit precision, toward zero
               {qxtest::kMxcsrDefault, 0x0b7f},  // upward
               {qxtest::kMxcsrDefault, 0x027f},  // 53-bit precision, nearest
               {qxtest::kMxcsrUnmasked, 0x037f}};
  for (const auto& m : modes) {
    qxtest::clear_x87_exceptions();
    qxtest::set_x87_cw(m.cw);
    qxtest::set_mxcsr(m.mxcsr);
    const std::vector<Complex64fc> got = run(x);
    const std::uint32_t mx = qxtest::get_mxcsr();
    const std::uint16_t cw = qxtest::get_x87_cw();
    qxtest::set_mxcsr(qxtest::kMxcsrDefault);
    qxtest::set_x87_cw(0x037f);
    EXPECT_EQ(cw, m.cw);
    EXPECT_EQ(mx & ~0x20u, m.mxcsr);  // the inexact flag may be new
    for (std::size_t i = 0; i < x.size(); ++i)
      EXPECT_TRUE(same(got[i], ref[i])) << "(" << x[i].re << ", " << x[i].im << ") cw " << std::hex << m.cw;
  }
}

// Flush-to-zero and denormals-are-zero act on the vector path: a subnormal imaginary part is
// read as +0 under DAZ (imaginary part +0, real part e^x); under FTZ a subnormal result part is
// flushed to +0, and so is the reduced argument of a subnormal y (the imaginary part is a
// zero). With the default MXCSR these are e^x times the subnormal, and the subnormal result.
TEST(Exp64fcFull, FlushSettingsActOnTheVectorPath) {
  qxtest::FpStateRestorer restore;
  const double tiny = 1e-310;  // subnormal
  const std::vector<Complex64fc> x = {{100.0, tiny}, {100.0, 0.0}, {-500.0, 1e-100}, {2.0, 1.0}};
  const std::vector<Complex64fc> ref = run(x);
  EXPECT_GT(ref[0].im, 0.0);  // e^100 times the subnormal: normal
  EXPECT_NE(ref[2].im, 0.0);  // a subnormal result
  qxtest::set_mxcsr(qxtest::kMxcsrDefault | 0x0040);  // DAZ
  const std::vector<Complex64fc> daz = run(x);
  qxtest::set_mxcsr(qxtest::kMxcsrDefault | 0x8000);  // FTZ
  const std::vector<Complex64fc> ftz = run(x);
  qxtest::set_mxcsr(qxtest::kMxcsrDefault);
  EXPECT_EQ(bits(daz[0].im), 0u);
  EXPECT_EQ(bits(daz[0].re), bits(ref[1].re));
  EXPECT_TRUE(same(daz[3], ref[3]));
  EXPECT_EQ(bits(ftz[2].im), 0u);
  EXPECT_EQ(bits(ftz[2].re), bits(ref[2].re));
  EXPECT_EQ(ftz[0].im, 0.0);
  EXPECT_EQ(bits(ftz[0].re), bits(ref[0].re));
  EXPECT_TRUE(same(ftz[3], ref[3]));
}

// Overflowed elements are reported once each, in index order, in blocks and in the remainder;
// elements with a zero, infinite or NaN part are not.
TEST(Exp64fcFull, OverflowsReportedOnceEachInIndexOrder) {
  std::vector<Complex64fc> x(11, Complex64fc{0.5, 0.5});
  x[1] = {710.0, 0.5};
  x[2] = {710.0, 0.0};
  x[3] = {-800.0, 1.0};
  x[5] = {3000.0, -1.0};
  x[6] = {INFINITY, 1.0};
  x[7] = {NAN, 710.0};
  x[9] = {1000.0, 1.0};
  std::vector<Complex64fc> y(x.size());
  qxtest::clear_hook_calls();
  EXPECT_EQ(qelsExp_64fc_A53(x.data(), y.data(), static_cast<int>(x.size())), StatusOverflow);
  const auto& calls = qxtest::hook_calls();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].index, 1);
  EXPECT_EQ(calls[1].index, 5);
  EXPECT_EQ(calls[2].index, 9);
  for (const auto& c : calls) EXPECT_EQ(c.code, StatusOverflow);
  EXPECT_EQ(bits(y[1].re), 0x7ff0000000000000ull);
  EXPECT_EQ(bits(y[5].im), 0xfff0000000000000ull);
  EXPECT_EQ(bits(y[9].im), 0x7ff0000000000000ull);
}

#if QX_HAVE_MPFR

// e^x cos y and e^x sin y at 400 bits.
struct Exact {
  mpfr_t re, im;
  Exact(double x, double y) {
    mpfr_inits2(400, re, im, static_cast<mpfr_ptr>(nullptr));
    mpfr_t e, s, c, a;
    mpfr_inits2(400, e, s, c, a, static_cast<mpfr_ptr>(nullptr));
    mpfr_set_d(a, x, MPFR_RNDN);
    mpfr_exp(e, a, MPFR_RNDN);
    mpfr_set_d(a, y, MPFR_RNDN);
    mpfr_sin_cos(s, c, a, MPFR_RNDN);
    mpfr_mul(re, e, c, MPFR_RNDN);
    mpfr_mul(im, e, s, MPFR_RNDN);
    mpfr_clears(e, s, c, a, static_cast<mpfr_ptr>(nullptr));
  }
  ~Exact() { mpfr_clears(re, im, static_cast<mpfr_ptr>(nullptr)); }
  Exact(const Exact&) = delete;
  Exact& operator=(const Exact&) = delete;
};

// The ulp of v's double binade (2^-1074 below the normal range).
long ulp_exponent(const mpfr_t v) {
  const long e = mpfr_get_exp(v) - 53;  // v = m 2^exp, m in [1/2, 1)
  return e < -1074 ? -1074 : e;
}

// v rounded once to the nearest double, on the subnormal grid too (normal range assumed
// otherwise: the elements tested do not overflow).
double rounded(const mpfr_t v) {
  if (mpfr_zero_p(v)) return mpfr_signbit(v) ? -0.0 : 0.0;
  mpfr_t t;
  mpfr_init2(t, 400);
  const long e = ulp_exponent(v);
  mpfr_mul_2si(t, v, -e, MPFR_RNDN);
  mpfr_rint(t, t, MPFR_RNDN);
  const double r = std::ldexp(mpfr_get_d(t, MPFR_RNDN), static_cast<int>(e));
  mpfr_clear(t);
  return r;
}

// |got - v| in ulps of v's binade.
double ulps(double got, const mpfr_t v) {
  mpfr_t d;
  mpfr_init2(d, 400);
  mpfr_sub_d(d, v, got, MPFR_RNDN);
  mpfr_mul_2si(d, d, -ulp_exponent(v), MPFR_RNDN);
  const double r = std::fabs(mpfr_get_d(d, MPFR_RNDN));
  mpfr_clear(d);
  return r;
}

// An imaginary part in the subnormal range, down to 2^-1054 in magnitude, is rounded once:
// the leading product H G is exact there and the last addition is the only rounding.
TEST(Exp64fcFull, SubnormalImaginaryPartsAreRoundedOnce) {
  // y = m 2^(t - x log2 e), m in [1, 2), so that e^x sin y is about m 2^t, t in [-1054, -1023].
  std::mt19937_64 g(3);
  std::uniform_real_distribution<double> ux(-511.9, -400.0), um(1.0, 2.0), ut(-1054.0, -1022.0);
  std::vector<Complex64fc> x;
  while (x.size() < 4000) {
    const double a = ux(g);
    const int t = static_cast<int>(std::floor(ut(g))) - static_cast<int>(std::floor(a * 1.4426950408889634));
    x.push_back({a, std::ldexp(um(g), t) * (x.size() % 2 ? -1.0 : 1.0)});
  }
  x.push_back({-500.0, 1e-100});
  const std::vector<Complex64fc> y = run(x);
  int kept = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    const Exact e(x[i].re, x[i].im);
    const double mag = std::fabs(mpfr_get_d(e.im, MPFR_RNDN));
    if (!(mag >= 0x1p-1054 && mag < 0x1p-1022)) continue;
    ++kept;
    EXPECT_EQ(bits(y[i].im), bits(rounded(e.im))) << "(" << x[i].re << ", " << x[i].im << ")";
    EXPECT_LE(ulps(y[i].re, e.re), 0.6) << "(" << x[i].re << ", " << x[i].im << ")";
  }
  EXPECT_GT(kept, 3000);
}

// The core's worked elements against MPFR: (512, 0), (0, 512), (-512, 1), (600, 0.5) within
// half an ulp and a little, (710, 0.5) with an infinite real part.
TEST(Exp64fcFull, CoreElementsAgainstMpfr) {
  const std::vector<Complex64fc> x = {{512.0, 0.0}, {0.0, 512.0}, {-512.0, 1.0}, {600.0, 0.5},
                                      {710.0, 0.5}, {-700.0, 3.0}, {511.9, 511.9}, {-512.0, -511.9}};
  const std::vector<Complex64fc> y = run(x);
  for (std::size_t i = 0; i < x.size(); ++i) {
    const Exact e(x[i].re, x[i].im);
    if (x[i].re == 710.0) {
      EXPECT_EQ(bits(y[i].re), 0x7ff0000000000000ull);
    } else {
      EXPECT_LE(ulps(y[i].re, e.re), 0.51) << "(" << x[i].re << ", " << x[i].im << ")";
    }
    if (x[i].im == 0.0) {
      EXPECT_EQ(bits(y[i].im), bits(x[i].im));
    } else {
      EXPECT_LE(ulps(y[i].im, e.im), 0.51) << "(" << x[i].re << ", " << x[i].im << ")";
    }
  }
}

// |got - v| in ulps of the double binade of |e^x| (the modulus of e^z).
double modulus_ulps(double got, const mpfr_t v, double x) {
  mpfr_t d, m;
  mpfr_inits2(400, d, m, static_cast<mpfr_ptr>(nullptr));
  mpfr_set_d(m, x, MPFR_RNDN);
  mpfr_exp(m, m, MPFR_RNDN);
  mpfr_sub_d(d, v, got, MPFR_RNDN);
  mpfr_mul_2si(d, d, -ulp_exponent(m), MPFR_RNDN);
  const double r = std::fabs(mpfr_get_d(d, MPFR_RNDN));
  mpfr_clears(d, m, static_cast<mpfr_ptr>(nullptr));
  return r;
}

// Across the rows of the pi/32 table: y at the doubles nearest k pi/32 (|k| up to 5215, so
// |y| < 512) and their neighbours, the zeros of the sine and cosine rows included, and y =
// +-0. Under rounding to nearest both parts have the signs of cos y and sin y and lie within
// 0.6 ulp of e^x cos y and e^x sin y. Under the caller's rounding toward zero the reduction
// may take the neighbouring row (|r| up to pi/32, where the cosine's Taylor polynomial of
// degree 8 leaves about 2^-55 of |e^z|): the parts stay within 1.5 ulp of |e^z|, and within
// 1.5 ulp of themselves where they are not near a zero of cos y or sin y.
TEST(Exp64fcFull, SignsAndValuesAcrossTheTableRows) {
  qxtest::FpStateRestorer restore;
  std::vector<Complex64fc> x;
  mpfr_t t, pi32;
  mpfr_inits2(200, t, pi32, static_cast<mpfr_ptr>(nullptr));
  mpfr_const_pi(pi32, MPFR_RNDN);
  mpfr_div_ui(pi32, pi32, 32, MPFR_RNDN);
  const double xs[] = {-3.0, 0.0, 2.5};
  for (double a : xs) x.push_back({a, 0.0}), x.push_back({a, -0.0});
  for (int k = -5215; k <= 5215; ++k) {
    if (k == 0) continue;
    mpfr_mul_si(t, pi32, k, MPFR_RNDN);
    const double y = mpfr_get_d(t, MPFR_RNDN);
    const double x0 = xs[(k + 6000) % 3];
    x.push_back({x0, y});
    if (std::abs(k) % 16 == 0) {  // the zeros of the sine and cosine rows: their neighbours too
      x.push_back({x0, std::nextafter(y, 0.0)});
      x.push_back({x0, std::nextafter(y, 2.0 * y)});
    }
  }
  mpfr_clears(t, pi32, static_cast<mpfr_ptr>(nullptr));
  const std::vector<Complex64fc> y = run(x);
  qxtest::set_mxcsr(qxtest::kMxcsrTowardZero);
  const std::vector<Complex64fc> z = run(x);
  qxtest::set_mxcsr(qxtest::kMxcsrDefault);
  double worst_part = 0, worst_modulus = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    Exact e(x[i].re, x[i].im);
    const double got[2] = {y[i].re, y[i].im}, rz[2] = {z[i].re, z[i].im};
    const mpfr_ptr want[2] = {e.re, e.im};
    for (int p = 0; p < 2; ++p) {
      EXPECT_EQ(std::signbit(got[p]), mpfr_signbit(want[p]) != 0) << "(" << x[i].re << ", " << x[i].im << ") part " << p;
      if (mpfr_zero_p(want[p])) {
        EXPECT_EQ(bits(got[p]), bits(x[i].im)) << "(" << x[i].re << ", " << x[i].im << ")";
        EXPECT_EQ(bits(rz[p]), bits(x[i].im)) << "(" << x[i].re << ", " << x[i].im << ")";
        continue;
      }
      EXPECT_LE(ulps(got[p], want[p]), 0.6) << "(" << x[i].re << ", " << x[i].im << ") part " << p;
      const double m = modulus_ulps(rz[p], want[p], x[i].re);
      worst_modulus = std::max(worst_modulus, m);
      EXPECT_LE(m, 1.5) << "(" << x[i].re << ", " << x[i].im << ") part " << p << " toward zero";
      if (std::fabs(mpfr_get_d(want[p], MPFR_RNDN)) >= 0x1p-8 * std::exp(x[i].re)) {
        const double u = ulps(rz[p], want[p]);
        worst_part = std::max(worst_part, u);
        EXPECT_LE(u, 1.5) << "(" << x[i].re << ", " << x[i].im << ") part " << p << " toward zero";
      }
    }
  }
  std::printf("toward zero: %.3f ulp of |e^z|, %.3f ulp of the part away from zeros\n", worst_modulus, worst_part);
}

#endif  // QX_HAVE_MPFR

}  // namespace
