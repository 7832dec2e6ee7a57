// Pow and Powx on 32f at full accuracy: the 2^(j/2048) table against its rule, the results the
// vector step gives on every reciprocal estimate (powers of two, x^1, x^0, 1^y), the A24 column
// of the exponent switch, the inactive tail lanes of the general path, and the report protocol
// over many flagged elements.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <vector>

#if __has_include(<mpfr.h>)
#include <mpfr.h>
#define QX_POW_FULL_MPFR 1
#endif

#include "pow/pow_exp2_table_32f.h"
#include "qelfx.h"
#include "support/recording_hook.h"

namespace {

std::uint32_t bits(float f) { return std::bit_cast<std::uint32_t>(f); }
std::uint64_t bits(double d) { return std::bit_cast<std::uint64_t>(d); }
float from_bits(std::uint32_t b) { return std::bit_cast<float>(b); }

// ---- PowExp2Table_32f ----------------------------------------------------------------------

TEST(PowExp2Table32f, PrintedRows) {
  EXPECT_EQ(bits(qx::PowExp2Table_32f[0]), 0x3feffffffc27dd9eull);  // the scale s itself
  EXPECT_EQ(bits(qx::PowExp2Table_32f[1]), 0x3ff00162f1a4047dull);
  EXPECT_EQ(bits(qx::PowExp2Table_32f[1024]), 0x3ff6a09e63c75876ull);
  EXPECT_EQ(bits(qx::PowExp2Table_32f[1242]), 0x3ff85c2c5c967fb5ull);
  EXPECT_EQ(bits(qx::PowExp2Table_32f[2047]), 0x3ffffd3a52872e44ull);
  EXPECT_EQ(bits(qx::PowExp2Table_32f[2048]), 0x3ffffffffc27dd9eull);  // 2s
}

#ifdef QX_POW_FULL_MPFR
// Every row: 2^(j/2048) rounded to the nearest double, times s, rounded to nearest; row 1242
// one unit in the last place above.
TEST(PowExp2Table32f, EveryRowFollowsItsRule) {
  const double s = std::bit_cast<double>(0x3feffffffc27dd9eull);
  mpfr_t v;
  mpfr_init2(v, 200);
  for (int j = 0; j <= 2048; ++j) {
    mpfr_set_ui(v, static_cast<unsigned long>(j), MPFR_RNDN);
    mpfr_div_ui(v, v, 2048, MPFR_RNDN);
    mpfr_exp2(v, v, MPFR_RNDN);
    mpfr_set_d(v, mpfr_get_d(v, MPFR_RNDN), MPFR_RNDN);
    mpfr_mul_d(v, v, s, MPFR_RNDN);
    std::uint64_t want = bits(mpfr_get_d(v, MPFR_RNDN));
    if (j == 1242) want += 1;
    EXPECT_EQ(bits(qx::PowExp2Table_32f[j]), want) << j;
  }
  mpfr_clear(v);
}
#endif

// ---- vector-step values that hold on every estimate ------------------------------------------

// 2^n rounded to float: exact down to 2^-149, 2^-150 (a tie) and below to +0, above 2^127 +inf.
float power_of_two(long n) {
  if (n > 127) return INFINITY;
  if (n < -149) return 0.0f;
  return std::ldexp(1.0f, static_cast<int>(n));
}

// For x = 2^k the mantissa is 1: every estimate gives the same row, and x^y for an integer
// (or half-integer with an even k) y is an exact power of two, also as a subnormal.
TEST(PowFull32f, PowersOfTwoAreExact) {
  std::vector<float> x, y;
  std::vector<std::uint32_t> want;
  for (int k = -126; k <= 127; ++k) {
    for (int n = -300; n <= 300; ++n) {
      if (k == 0 || n == 0) continue;
      const long p = static_cast<long>(k) * n;
      if (p < -160 || p > 140) continue;
      x.push_back(std::ldexp(1.0f, k));
      y.push_back(static_cast<float>(n));
      want.push_back(bits(power_of_two(p)));
      if (k % 2 == 0) {  // (2^k)^(n + 1/2) = 2^(kn + k/2)
        x.push_back(std::ldexp(1.0f, k));
        y.push_back(static_cast<float>(n) + 0.5f);
        want.push_back(bits(power_of_two(p + k / 2)));
      }
    }
  }
  const int len = static_cast<int>(x.size());
  std::vector<float> out(len);
  ASSERT_EQ(qelsPow_32f_A24(x.data(), y.data(), out.data(), len), 0);
  for (int i = 0; i < len; ++i)
    EXPECT_EQ(bits(out[i]), want[i]) << "Pow " << x[i] << "^" << y[i];
  // The general path of Powx (the switch takes 1, 2, 0.5, -0.5, 1.5 and -1; the other integers
  // are the general path's at A24).
  for (float b : {3.0f, 5.0f, 9.0f, 100.0f, 126.0f, 127.0f, 128.0f, -2.0f, -3.0f, -126.0f, -149.0f, -150.0f, 2.5f,
                  -74.5f}) {
    std::vector<float> xs, o;
    std::vector<std::uint32_t> w;
    for (int k = -126; k <= 127; ++k) {
      const double p = k * static_cast<double>(b);
      if (p != std::floor(p) || p < -160 || p > 140) continue;
      xs.push_back(std::ldexp(1.0f, k));
      w.push_back(bits(power_of_two(static_cast<long>(p))));
    }
    o.resize(xs.size());
    ASSERT_EQ(qelsPowx_32f_A24(xs.data(), b, o.data(), static_cast<int>(xs.size())), 0);
    for (std::size_t i = 0; i < xs.size(); ++i) EXPECT_EQ(bits(o[i]), w[i]) << "Powx " << xs[i] << "^" << b;
  }
}

// The vector step's double lies within about 7.3e-9 of x^y when |y| is small, far nearer than
// half an ulp of a representable result: x^1 = x for every positive normal x below the largest
// float, x^0 = x^-0 = 1 and 1^y = 1 for finite y.
TEST(PowFull32f, IdentitiesOfTheVectorStep) {
  std::vector<float> x, one, zero, mzero;
  for (std::uint32_t b = 0x00800000u; b < 0x7f7fffffu; b += 4099) x.push_back(from_bits(b));
  x.push_back(from_bits(0x7f7ffffeu));
  const int len = static_cast<int>(x.size());
  one.assign(len, 1.0f);
  zero.assign(len, 0.0f);
  mzero.assign(len, -0.0f);
  std::vector<float> out(len);
  // The number of differences and the first input that differs.
  auto check = [&](const std::vector<float>& in, const char* what, auto want) {
    int bad = 0;
    for (int i = 0; i < len; ++i)
      if (bits(out[i]) != bits(want(i)) && bad++ == 0)
        ADD_FAILURE() << what << " at " << std::hexfloat << in[i] << ": " << out[i];
    EXPECT_EQ(bad, 0) << what;
  };
  ASSERT_EQ(qelsPow_32f_A24(x.data(), one.data(), out.data(), len), 0);
  check(x, "x^1", [&](int i) { return x[i]; });
  ASSERT_EQ(qelsPow_32f_A24(x.data(), zero.data(), out.data(), len), 0);
  check(x, "x^0", [](int) { return 1.0f; });
  ASSERT_EQ(qelsPow_32f_A24(x.data(), mzero.data(), out.data(), len), 0);
  check(x, "x^-0", [](int) { return 1.0f; });
  // 1^y: the finite exponents of both signs.
  std::vector<float> ones(len, 1.0f), ys(len);
  for (int i = 0; i < len; ++i) ys[i] = i % 2 ? x[i] : -x[i];
  ASSERT_EQ(qelsPow_32f_A24(ones.data(), ys.data(), out.data(), len), 0);
  check(ys, "1^y", [](int) { return 1.0f; });
  for (float b : {3.0f, -1e30f, 1e30f, 0x1p-149f}) {
    ASSERT_EQ(qelsPowx_32f_A24(ones.data(), b, out.data(), len), 0);
    check(ones, "Powx 1^b", [](int) { return 1.0f; });
  }
}

// ---- the A24 column of the exponent switch -------------------------------------------------

using Fn = int (*)(const float*, float*, int);

std::vector<float> bases() {
  std::vector<float> v = {-8.0f, -0.0f, 0.0f, 1e-30f, 0.7f, 2.0f, 3.5f, 1e20f, INFINITY, -INFINITY, NAN, -1.5e-40f,
                          1.5e-40f};
  for (int i = 0; i < 40; ++i) v.push_back(std::ldexp(1.0f + i / 41.0f, 3 * i - 60) * (i % 3 ? 1.0f : -1.0f));
  return v;
}

// A hand-off returns the called kernel's bits and status, its len check included.
TEST(PowxFull32fSwitch, HandOffsReachTheirKernels) {
  const struct {
    std::uint32_t b;
    Fn kernel;
  } cases[] = {{0x3f000000u, qelsSqrt_32f_A24},
               {0xbf000000u, qelsInvSqrt_32f_A24},
               {0x3fc00000u, qelsPow3o2_32f_A24},
               {0xbf800000u, qelsInv_32f_A24}};
  const std::vector<float> x = bases();
  const int n = static_cast<int>(x.size());
  for (const auto& c : cases) {
    std::vector<float> a(n), r(n);
    EXPECT_EQ(qelsPowx_32f_A24(x.data(), from_bits(c.b), a.data(), n), c.kernel(x.data(), r.data(), n))
        << std::hex << c.b;
    for (int i = 0; i < n; ++i) EXPECT_EQ(bits(a[i]), bits(r[i])) << std::hex << c.b << " " << x[i];
    EXPECT_EQ(qelsPowx_32f_A24(x.data(), from_bits(c.b), a.data(), 0), -6);
    EXPECT_EQ(qelsPowx_32f_A24(nullptr, from_bits(c.b), a.data(), 1), -8);
  }
}

// The reports of the hand-offs are the called kernels' (StatusSingularity for a zero base where
// the general path says StatusDomain), with the C99 value beside each.
TEST(PowxFull32fSwitch, HandOffReports) {
  const struct {
    std::uint32_t x, b, r;
    int code;
  } cases[] = {
      {0x80000000u, 0xbf000000u, 0xff800000u, 18},  // C99: +inf with a pole error
      {0x00000000u, 0xbf000000u, 0x7f800000u, 18},  // C99: +inf with a pole error
      {0xff800000u, 0x3fc00000u, 0x7fc00000u, 19},  // C99: +inf
      {0xbf800000u, 0x3f000000u, 0x7fc00000u, 19},  // C99: NaN, domain (the general path: 0xffc00000)
      {0x80000000u, 0xbf800000u, 0xff800000u, 18},  // C99: -inf, pole
      {0x00000000u, 0xbf800000u, 0x7f800000u, 18},  // C99: +inf, pole
  };
  for (const auto& c : cases) {
    for (int len : {1, 9, 33}) {
      std::vector<float> x(len, 2.0f), y(len, 0.0f);
      x[len - 1] = from_bits(c.x);
      qxtest::clear_hook_calls();
      EXPECT_EQ(qelsPowx_32f_A24(x.data(), from_bits(c.b), y.data(), len), c.code) << std::hex << c.x << " " << c.b;
      EXPECT_EQ(bits(y[len - 1]), c.r) << std::hex << c.x << " " << c.b;
      ASSERT_EQ(qxtest::hook_calls().size(), 1u);
      EXPECT_EQ(qxtest::hook_calls()[0].index, len - 1);
    }
  }
  qxtest::clear_hook_calls();
}

// +0 and -0 fill 1 (a NaN element too, src checked though never read), 1 copies bit for bit,
// 2 squares; each checks len, src and dst first.
TEST(PowxFull32fSwitch, FillCopySquare) {
  const float x[3] = {from_bits(0x7f800001u), -3.0f, 1e20f};
  float y[3];
  for (float b : {0.0f, -0.0f}) {
    ASSERT_EQ(qelsPowx_32f_A24(x, b, y, 3), 0);
    for (float v : y) EXPECT_EQ(bits(v), 0x3f800000u);
    EXPECT_EQ(qelsPowx_32f_A24(nullptr, b, y, 3), -8);
    EXPECT_EQ(qelsPowx_32f_A24(x, b, nullptr, 3), -8);
    EXPECT_EQ(qelsPowx_32f_A24(x, b, y, -1), -6);
  }
  ASSERT_EQ(qelsPowx_32f_A24(x, 1.0f, y, 3), 0);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(bits(y[i]), bits(x[i]));
  ASSERT_EQ(qelsPowx_32f_A24(x, 2.0f, y, 3), 0);
  EXPECT_EQ(bits(y[0]), 0x7fc00001u);
  EXPECT_EQ(y[1], 9.0f);
  EXPECT_EQ(bits(y[2]), 0x7f800000u);
}

// Patterns outside the A24 column take the general path: the neighbours of listed patterns and
// the A21/A11 patterns (chains 3..9 and -2..-4, the cube-root exponents). With x = -8 and a
// non-integer b it gives the default NaN with StatusDomain (the square-root hand-off: 0x7fc00000).
TEST(PowxFull32fSwitch, OtherPatternsTakeTheGeneralPath) {
  const float x[1] = {-8.0f};
  float y[1];
  for (std::uint32_t b : {0x3f000001u, 0x3effffffu, 0xbf000001u, 0x3fc00001u, 0xbf800001u, 0xbf7fffffu,
                          0x3f800001u, 0x3f7fffffu, 0x40000001u, 0x3fffffffu, 0x00000001u, 0x80000001u,
                          0x3eaaaaabu, 0xbeaaaaabu, 0x3f2aaaabu}) {
    EXPECT_EQ(qelsPowx_32f_A24(x, from_bits(b), y, 1), 19) << std::hex << b;
    EXPECT_EQ(bits(y[0]), 0xffc00000u) << std::hex << b;
  }
  // -2, -3, -4: a zero base reports StatusDomain (the reciprocal chains of A21 and A11 report
  // StatusSingularity through the reciprocal kernel).
  for (float b : {-2.0f, -3.0f, -4.0f}) {
    const float z[2] = {0.0f, -0.0f};
    float r[2];
    EXPECT_EQ(qelsPowx_32f_A24(z, b, r, 2), 19) << b;
    EXPECT_EQ(bits(r[0]), 0x7f800000u);
    EXPECT_EQ(bits(r[1]), b == -3.0f ? 0xff800000u : 0x7f800000u);
  }
  // 3..9: a negative base goes to the double scalar power and comes back correctly rounded,
  // where a chain of single products often is not.
  for (int n = 3; n <= 9; ++n) {
    std::vector<float> xs;
    for (int k = 1; k <= 300; ++k) xs.push_back(-(1.0f + k / 307.0f));
    std::vector<float> out(xs.size());
    ASSERT_EQ(qelsPowx_32f_A24(xs.data(), static_cast<float>(n), out.data(), static_cast<int>(xs.size())), 0);
    int chain_differs = 0;
    for (std::size_t i = 0; i < xs.size(); ++i) {
      const long double exact = std::pow(static_cast<long double>(xs[i]), n);
      const float rounded = static_cast<float>(exact);
      EXPECT_EQ(bits(out[i]), bits(rounded)) << xs[i] << "^" << n;
      volatile float p = xs[i] * xs[i];
      for (int j = 2; j < n; ++j) p = xs[i] * p;
      chain_differs += bits(p) != bits(rounded);
    }
    EXPECT_GT(chain_differs, 0) << n;
  }
}

// ---- general path: inactive tail lanes and the report protocol -----------------------------

// The codes an element reports on the general path: a zero base with a negative exponent, a
// negative finite base with a finite non-integer exponent.
int expected_code(float x, float b) {
  if (std::isnan(x) || std::isnan(b) || b == 0) return 0;
  if (x == 0) return b < 0 ? 19 : 0;
  if (x < 0 && std::isfinite(x) && std::isfinite(b) && b != std::floor(b)) return 19;
  return 0;
}

// Inactive lanes of a tail group hold the base 0.75 and keep b, which flags them for b infinite,
// NaN or |b| above about 361.4: nothing past len is written, and only elements below len report.
TEST(PowxFull32f, InactiveTailLanesStayUntouched) {
  const float pattern[] = {0.0f, 2.0f, -0.0f, -3.0f, 0.5f, 1.0f, -1.5f, 0.75f, 7.0f};
  for (float b : {INFINITY, -INFINITY, NAN, 400.0f, -400.0f, 1e30f, -2.5f}) {
    for (int len = 1; len <= 40; ++len) {
      std::vector<float> x(64), y(64, from_bits(0x7fa5a5a5u));
      for (int i = 0; i < 64; ++i) x[i] = pattern[i % 9];
      int want_status = 0;
      std::vector<int> want_hooks;
      for (int i = 0; i < len; ++i) {
        const int c = expected_code(x[i], b);
        if (c != 0) {
          want_status = c;
          want_hooks.push_back(i);
        }
      }
      qxtest::clear_hook_calls();
      EXPECT_EQ(qelsPowx_32f_A24(x.data(), b, y.data(), len), want_status) << b << " " << len;
      const auto calls = qxtest::hook_calls();
      qxtest::clear_hook_calls();
      ASSERT_EQ(calls.size(), want_hooks.size()) << b << " " << len;
      for (std::size_t k = 0; k < calls.size(); ++k) {
        EXPECT_EQ(calls[k].index, want_hooks[k]);
        EXPECT_EQ(calls[k].src1, x.data());
        EXPECT_EQ(calls[k].src2, x.data());
        EXPECT_EQ(calls[k].dst1, y.data());
      }
      for (int i = len; i < 64; ++i) ASSERT_EQ(bits(y[i]), 0x7fa5a5a5u) << b << " " << len << " " << i;
      for (int i = 0; i < len; ++i) ASSERT_NE(bits(y[i]), 0x7fa5a5a5u) << b << " " << len << " " << i;
    }
  }
}

// Pow over many flagged elements: one hook per reporting element in index order with the two
// source arrays, the status the last code; flagged elements with code 0 call nothing.
TEST(PowFull32f, ReportsInIndexOrder) {
  const int len = 53;
  std::vector<float> x(len, 1.25f), y(len, 0.5f), r(len);
  const int domain[] = {3, 16, 17, 40, 50};
  for (int i : domain) {
    x[i] = i % 2 ? -2.0f : 0.0f;
    y[i] = i % 2 ? 0.5f : -1.0f;
  }
  for (int i : {5, 20, 51, 52}) x[i] = -2.0f, y[i] = 3.0f;  // flagged, code 0
  x[30] = NAN;
  qxtest::clear_hook_calls();
  EXPECT_EQ(qelsPow_32f_A24(x.data(), y.data(), r.data(), len), 19);
  const auto calls = qxtest::hook_calls();
  qxtest::clear_hook_calls();
  ASSERT_EQ(calls.size(), std::size(domain));
  for (std::size_t k = 0; k < calls.size(); ++k) {
    EXPECT_EQ(calls[k].code, 19);
    EXPECT_EQ(calls[k].index, domain[k]);
    EXPECT_EQ(calls[k].src1, x.data());
    EXPECT_EQ(calls[k].src2, y.data());
    EXPECT_EQ(calls[k].dst1, r.data());
    EXPECT_EQ(calls[k].dst2, r.data());
  }
  EXPECT_EQ(r[5], -8.0f);
  EXPECT_EQ(bits(r[16]), 0x7f800000u);
  EXPECT_EQ(bits(r[17]), 0xffc00000u);
}

}  // namespace
