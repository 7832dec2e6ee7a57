// Accuracy of Div and Inv against exact references: the full-accuracy kernels are correctly
// rounded; the reduced ones stay within their error bounds. The reduced kernels follow the
// processor's reciprocal estimate, whose bits differ between processor models, so only their
// bounds and the results that no admissible estimate can change are checked.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <vector>

#include <immintrin.h>

#include "arith/div_kernels.h"
#include "qelfx.h"

namespace {

using namespace divtest;

// Random finite nonzero floats with biased exponents in [elo, ehi] (0 = subnormal), either sign.
float random_f32(std::mt19937& g, unsigned elo, unsigned ehi) {
  const unsigned e = elo + g() % (ehi - elo + 1);
  std::uint32_t m = g() & 0x007fffffu;
  if (e == 0 && m == 0) m = 1;
  return f32((g() & 0x80000000u) | (e << 23) | m);
}
double random_f64(std::mt19937_64& g, unsigned elo, unsigned ehi) {
  const std::uint64_t e = elo + g() % (ehi - elo + 1);
  std::uint64_t m = g() & 0x000fffffffffffffull;
  if (e == 0 && m == 0) m = 1;
  return f64((g() & 0x8000000000000000ull) | (e << 52) | m);
}

struct Worst {
  double err = 0;
  double a = 0, b = 0;
  void note(double e, double x, double y) {
    if (e > err) { err = e; a = x; b = y; }
  }
};

void report(const char* name, const char* unit, const Worst& w) {
  std::printf("[  worst   ] %s: %.4g %s at a = %.17g (%a), b = %.17g (%a)\n", name, w.err, unit, w.a,
              w.a, w.b, w.b);
}

template <class T> const Kernel<T>& find(const char* name) {
  for (const Kernel<T>& k : kernels<T>())
    if (std::string(k.name) == name) return k;
  std::abort();
}

// ---- full accuracy: every result is the correctly rounded quotient ---------------------------

TEST(DivAccuracy, FullIsCorrectlyRounded32f) {
  std::mt19937 g(1);
  const int n = 1 << 20;
  std::vector<float> a(n), b(n), y(n);
  for (int i = 0; i < n; ++i) {
    // Every exponent, subnormals included; a third of the pairs near each other so the
    // quotients are ordinary, the rest spread to reach overflow and subnormal quotients.
    a[i] = random_f32(g, 0, 254);
    b[i] = i % 3 ? random_f32(g, 0, 254) : f32((bits(a[i]) & 0xff800000u) ^ (g() & 0x807fffffu));
  }
  for (const char* name : {"qelsDiv_32f_A24", "qelsInv_32f_A24"}) {
    const Kernel<float>& k = find<float>(name);
    ASSERT_EQ(k(a.data(), b.data(), y.data(), n), StatusOk);
    for (int i = 0; i < n; ++i) {
      const float q = cr_div32(k.is_inv() ? 1.0f : a[i], b[i]);
      ASSERT_EQ(bits(y[i]), bits(q)) << name << std::hex << " a 0x" << bits(a[i]) << " b 0x" << bits(b[i]);
    }
  }
}

TEST(DivAccuracy, FullIsCorrectlyRounded64f) {
  std::mt19937_64 g(2);
  const int n = 1 << 19;
  std::vector<double> a(n), b(n), y(n);
  for (int i = 0; i < n; ++i) {
    // Quotients in the normal range: exponents within +-500 of 1, divisors subnormal for some.
    b[i] = i % 17 == 0 ? random_f64(g, 0, 0) : random_f64(g, 1023 - 500, 1023 + 500);
    a[i] = i % 17 == 0 ? random_f64(g, 1023 - 1000, 1023 - 100) : random_f64(g, 1023 - 500, 1023 + 500);
    if (i % 5 == 1) a[i] = f64((bits(b[i]) & 0xfff0000000000000ull) | (g() & 0x000fffffffffffffull));
  }
  for (const char* name : {"qelsDiv_64f_A53", "qelsInv_64f_A53"}) {
    const Kernel<double>& k = find<double>(name);
    ASSERT_EQ(k(a.data(), b.data(), y.data(), n), StatusOk);
    for (int i = 0; i < n; ++i) {
      const double aa = k.is_inv() ? 1.0 : a[i];
      if (k.is_inv() && i % 17 == 0) continue;  // 1 / subnormal: overflow, in the special table
      ASSERT_EQ(bits(y[i]), bits(cr_div64(aa, b[i]))) << name << std::hex << " a 0x" << bits(aa)
                                                      << " b 0x" << bits(b[i]);
    }
  }
}

// ---- reduced accuracy, single precision -------------------------------------------------------

// Stated bounds, relative to the exact quotient, for quotients in the normal range.
constexpr double kInv21 = 3.3 * 0x1p-24, kDiv21 = 4.3 * 0x1p-24;
constexpr double kInv11 = 1.5 * 0x1p-12, kDiv11 = 1.5 * 0x1p-12 + 0x1p-24 * (1 + 0x1p-10);

// Every divisor significand in [1, 2), every seventh in [2^125, 2^126) (up to the largest
// divisor left to the estimate, 0x7e7fe800), in [2^-126, 2^-125) and in [-2, -1), plus random
// normal divisors; one random dividend per divisor for Div. (The estimate depends on the
// significand and sign only, apart from its flush of tiny results.)
void inv_and_div_sample_32f(std::vector<float>& a, std::vector<float>& b) {
  std::mt19937 g(3);
  for (std::uint32_t m = 0; m < 0x00800000u; ++m) b.push_back(f32(0x3f800000u | m));
  for (std::uint32_t base : {0x7e000000u, 0x00800000u, 0xbf800000u}) {
    const std::uint32_t last = base == 0x7e000000u ? 0x7fe800u : 0x7fffffu;
    for (std::uint32_t m = 0; m <= last; m += 7) b.push_back(f32(base | m));
    b.push_back(f32(base | last));
  }
  for (int i = 0; i < (1 << 20); ++i) b.push_back(random_f32(g, 1, 252));
  a.resize(b.size());
  for (std::size_t i = 0; i < b.size(); ++i) {
    // Dividend with a quotient in the normal range: exponent of a near that of b's reciprocal
    // times 2^[-60, 60], clamped to the finite range.
    int eb = static_cast<int>((bits(b[i]) >> 23) & 0xff);
    int ea = eb + static_cast<int>(g() % 121) - 60;
    if (ea < 1) ea = 1;
    if (ea > 254) ea = 254;
    a[i] = f32((g() & 0x807fffffu) | static_cast<std::uint32_t>(ea) << 23);
  }
}

TEST(DivAccuracy, ReducedWithinBounds32f) {
  std::vector<float> a, b;
  inv_and_div_sample_32f(a, b);
  const int n = static_cast<int>(b.size());
  std::vector<float> y(n);
  struct Row { const char* name; double bound; double unit; const char* unit_name; };
  for (const Row& r : {Row{"qelsInv_32f_A21", kInv21, 0x1p-24, "x 2^-24 relative"},
                       Row{"qelsInv_32f_A11", kInv11, 0x1p-12, "x 2^-12 relative"},
                       Row{"qelsDiv_32f_A21", kDiv21, 0x1p-24, "x 2^-24 relative"},
                       Row{"qelsDiv_32f_A11", kDiv11, 0x1p-12, "x 2^-12 relative"}}) {
    const Kernel<float>& k = find<float>(r.name);
    ASSERT_EQ(k(a.data(), b.data(), y.data(), n), StatusOk);
    Worst w;
    for (int i = 0; i < n; ++i) {
      const float aa = k.is_inv() ? 1.0f : a[i];
      const double q = static_cast<double>(aa) / b[i];
      if (!(std::fabs(q) >= 0x1p-126 && std::fabs(q) < 0x1p128)) continue;  // normal quotients
      w.note(std::fabs(rel_error32(y[i], aa, b[i])), aa, b[i]);
    }
    report(r.name, r.unit_name, Worst{w.err / r.unit, w.a, w.b});
    EXPECT_LE(w.err, r.bound) << r.name;
  }
}

// ---- reduced accuracy, double precision -------------------------------------------------------

// Every combination of the 20 leading fraction bits (all the seed sees) with two random low
// words, at exponents 0 and near both ends of the estimate's range, plus random divisors; one
// random dividend per divisor for Div.
void inv_and_div_sample_64f(std::vector<double>& a, std::vector<double>& b) {
  std::mt19937_64 g(4);
  for (std::uint64_t e : {1023ull, 2ull, 2044ull})
    for (std::uint64_t f = 0; f < (1u << 20); ++f)
      for (int rep = 0; rep < (e == 1023 ? 2 : 1); ++rep)
        b.push_back(f64((e << 52) | (f << 32) | (rep ? g() & 0xffffffffull : (f & 1) * 0xffffffffull)));
  for (int i = 0; i < (1 << 20); ++i) b.push_back(random_f64(g, 2, 2044));
  a.resize(b.size());
  for (std::size_t i = 0; i < b.size(); ++i) {
    int eb = static_cast<int>((bits(b[i]) >> 52) & 0x7ff);
    int ea = eb + static_cast<int>(g() % 401) - 200;
    if (ea < 1) ea = 1;
    if (ea > 2046) ea = 2046;
    a[i] = f64((g() & 0x800fffffffffffffull) | static_cast<std::uint64_t>(ea) << 52);
  }
}

TEST(DivAccuracy, ReducedWithinBounds64f) {
  std::vector<double> a, b;
  inv_and_div_sample_64f(a, b);
  const int n = static_cast<int>(b.size());
  std::vector<double> y(n);
  struct Row { const char* name; bool ulps; double bound; };
  for (const Row& r : {Row{"qelsInv_64f_A50", true, 0.57}, Row{"qelsDiv_64f_A50", true, 1.7},
                       Row{"qelsInv_64f_A26", false, 0x1p-34}, Row{"qelsDiv_64f_A26", false, 0x1p-34}}) {
    const Kernel<double>& k = find<double>(r.name);
    ASSERT_EQ(k(a.data(), b.data(), y.data(), n), StatusOk);
    Worst w;
    for (int i = 0; i < n; ++i) {
      const double aa = k.is_inv() ? 1.0 : a[i];
      const double q = aa / b[i];  // only to keep the quotients of the normal range
      if (!(std::fabs(q) >= 0x1p-1021 && std::fabs(q) < 0x1p1023)) continue;
      w.note(r.ulps ? ulp_error64(y[i], aa, b[i]) : std::fabs(rel_error64(y[i], aa, b[i])), aa, b[i]);
    }
    if (r.ulps) report(r.name, "ulp", w);
    else report(r.name, "x 2^-34 relative", Worst{w.err * 0x1p34, w.a, w.b});
    EXPECT_LE(w.err, r.bound) << r.name;
  }
}

// ---- examples that no admissible estimate changes --------------------------------------------

// At A50 the truncated series leaves a relative error below 2^-57, so reciprocals and quotients
// that are representable come out exact: 1/1, 1/2, 3/1, and 1/2^k.
TEST(DivAccuracy, NearFull64fExactExamples) {
  double a[5] = {1, 1, 3, 1, -5}, b[5] = {1, 2, 1, 0x1p-1000, 4}, y[5];
  ASSERT_EQ(qelsDiv_64f_A50(a, b, y, 5), StatusOk);
  EXPECT_EQ(y[0], 1.0);
  EXPECT_EQ(y[1], 0.5);
  EXPECT_EQ(y[2], 3.0);
  EXPECT_EQ(y[3], 0x1p1000);
  EXPECT_EQ(y[4], -1.25);
  ASSERT_EQ(qelsInv_64f_A50(b, y, 5), StatusOk);
  EXPECT_EQ(y[0], 1.0);
  EXPECT_EQ(y[1], 0.5);
  EXPECT_EQ(y[2], 1.0);
  EXPECT_EQ(y[3], 0x1p1000);
  EXPECT_EQ(y[4], 0.25);
}

// Where the processor's estimate of 1 is 1 - 2^-12 (as on many models), the refinements give
// 1 - 2^-24 (A21) and 1 - 2^-36 (A26) for 1/1, and three times that for 3/1.
TEST(DivAccuracy, ExamplesWhereEstimateOfOneIsKnown) {
  const float est1 = _mm_cvtss_f32(_mm_rcp_ss(_mm_set_ss(1.0f)));
  if (est1 != 1.0f - 0x1p-12f) GTEST_SKIP() << "this processor's estimate of 1 is " << est1;
  float fa[2] = {1, 3}, fb[2] = {1, 1}, fy[2];
  ASSERT_EQ(qelsInv_32f_A21(fb, fy, 1), StatusOk);
  EXPECT_EQ(bits(fy[0]), 0x3f7fffffu);  // 1 - 2^-24
  ASSERT_EQ(qelsDiv_32f_A21(fa, fb, fy, 2), StatusOk);
  EXPECT_EQ(bits(fy[1]), 0x403fffffu);  // 3 - 2^-22
  ASSERT_EQ(qelsInv_32f_A11(fb, fy, 1), StatusOk);
  EXPECT_EQ(fy[0], 1.0f - 0x1p-12f);
  double a[3] = {1, 1, 3}, b[3] = {1, 2, 1}, y[3];
  ASSERT_EQ(qelsInv_64f_A26(b, y, 2), StatusOk);
  EXPECT_EQ(y[0], 1 - 0x1p-36);
  EXPECT_EQ(y[1], (1 - 0x1p-36) / 2);
  ASSERT_EQ(qelsDiv_64f_A26(a, b, y, 3), StatusOk);
  EXPECT_EQ(y[2], 3 * (1 - 0x1p-36));
}

}  // namespace
