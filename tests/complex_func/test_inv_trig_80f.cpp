// The extended-precision asin, acos, atan and atan2: the angle table (printed rows; on Linux
// every pair regenerated with MPFR), the special values and the C99 atan2 table, the scaled and
// exponent-gap cases, and (Linux, MPFR) the accuracy of every path over sampled arguments.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "complex_func/float80_test_util.h"
#include "complex_func/inv_trig_80f.h"

#if __has_include(<mpfr.h>) && !defined(_WIN32)
#include <mpfr.h>

#include "complex_func/float80_mpfr_util.h"
#define QX_HAVE_MPFR 1
#endif

namespace {

using qx::Float80;
using qx::make80;
using qxtest::same_bits;
std::string hex(Float80 v) { return qxtest::hex80(v); }

constexpr std::uint64_t kInt = 0x8000000000000000ull;

TEST(InvTrig80f, PrintedRowsOfTable) {
  struct Row {
    int j;
    double hi, lo;
  };
  const Row rows[] = {{0, 0.0, 0.0},
                      {1, 0.007812341060343897, -2.427856736894631e-13},
                      {256, 1.5707963267341256, 6.077100506506192e-11},
                      {512, 3.1415926534682512, 1.2154201013012384e-10}};
  for (const Row& r : rows) {
    EXPECT_EQ(qx::AtanAngleTable_80f[r.j][0], r.hi) << r.j;
    EXPECT_EQ(qx::AtanAngleTable_80f[r.j][1], r.lo) << r.j;
  }
  // At most 32 significant bits in every hi, so hi times a 32-bit factor is exact.
  for (int j = 1; j <= 512; ++j) {
    int e;
    const double m = std::frexp(qx::AtanAngleTable_80f[j][0], &e);
    EXPECT_EQ(std::ldexp(m, 32), std::floor(std::ldexp(m, 32))) << j;
  }
}

#ifdef QX_HAVE_MPFR
// Every pair from its rule: hi the angle rounded to 32 bits, lo the rest rounded to double,
// and hi + lo within 1e-25 of the angle.
TEST(InvTrig80f, TableRegeneratedByItsRule) {
  mpfr_t pi, t, v, h, d;
  mpfr_inits2(400, pi, t, v, d, nullptr);
  mpfr_init2(h, 32);
  mpfr_const_pi(pi, MPFR_RNDN);
  for (int j = 0; j <= 512; ++j) {
    const int k = j <= 128 ? j : j <= 256 ? 256 - j : j <= 384 ? j - 256 : 512 - j;
    mpfr_set_si(t, k, MPFR_RNDN);
    mpfr_div_ui(t, t, 128, MPFR_RNDN);
    mpfr_atan(t, t, MPFR_RNDN);
    if (j <= 128) {
      mpfr_set(v, t, MPFR_RNDN);
    } else {
      mpfr_div_2ui(v, pi, j <= 384 ? 1 : 0, MPFR_RNDN);
      if (j <= 256 || j > 384) mpfr_sub(v, v, t, MPFR_RNDN); else mpfr_add(v, v, t, MPFR_RNDN);
    }
    mpfr_set(h, v, MPFR_RNDN);
    mpfr_sub(d, v, h, MPFR_RNDN);
    ASSERT_EQ(qx::AtanAngleTable_80f[j][0], mpfr_get_d(h, MPFR_RNDN)) << j;
    ASSERT_EQ(qx::AtanAngleTable_80f[j][1], mpfr_get_d(d, MPFR_RNDN)) << j;
    mpfr_sub_d(d, v, qx::AtanAngleTable_80f[j][0], MPFR_RNDN);
    mpfr_sub_d(d, d, qx::AtanAngleTable_80f[j][1], MPFR_RNDN);
    EXPECT_LT(std::fabs(mpfr_get_d(d, MPFR_RNDN)), 1e-25) << j;
  }
  mpfr_clears(pi, t, v, h, d, nullptr);
}
#endif

// Correctly rounded constants (bits of pi, pi/2, pi/4, 3pi/4 to 64 bits).
const Float80 kPi = make80(0x4000, 0xc90fdaa22168c235ull);
const Float80 kPio2 = make80(0x3fff, 0xc90fdaa22168c235ull);
const Float80 kPio4 = make80(0x3ffe, 0xc90fdaa22168c235ull);
const Float80 k3Pio4 = make80(0x4000, 0x96cbe3f9990e91a8ull);
const Float80 kInf = make80(0x7fff, kInt);
Float80 neg(Float80 v) { return -v; }

TEST(InvTrig80f, SpecialValuesOfOneArgument) {
  qxtest::X87Mode mode;
  const Float80 qnan = qx::QuietNaN80();
  const Float80 nan_pay = make80(0xffff, 0xc0000000deadbeefull);
  const Float80 one_up = make80(0x3fff, kInt + 1);
  const Float80 dmin = make80(0, 1), dneg = make80(0x8000, 0x7fffffffffffffffull);
  struct Case {
    const char* what;
    Float80 (*f)(Float80);
    Float80 x, want;
  };
  const Case cases[] = {
      {"asin +1", qx::AsinCore_80f, 1.0L, kPio2},
      {"asin -1", qx::AsinCore_80f, -1.0L, neg(kPio2)},
      {"asin 1+ulp", qx::AsinCore_80f, one_up, qnan},
      {"asin -2", qx::AsinCore_80f, -2.0L, qnan},
      {"asin 2^20000", qx::AsinCore_80f, make80(0x4e1f, kInt), qnan},
      {"asin +inf", qx::AsinCore_80f, kInf, qnan},
      {"asin -inf", qx::AsinCore_80f, neg(kInf), qnan},
      {"asin nan", qx::AsinCore_80f, nan_pay, nan_pay},
      {"asin +0", qx::AsinCore_80f, 0.0L, 0.0L},
      {"asin -0", qx::AsinCore_80f, -0.0L, -0.0L},
      {"asin denormal", qx::AsinCore_80f, dmin, dmin},
      {"asin -denormal", qx::AsinCore_80f, dneg, dneg},
      {"acos +1", qx::AcosCore_80f, 1.0L, 0.0L},
      {"acos -1", qx::AcosCore_80f, -1.0L, kPi},
      {"acos +0", qx::AcosCore_80f, 0.0L, kPio2},
      {"acos -0", qx::AcosCore_80f, -0.0L, kPio2},
      {"acos denormal", qx::AcosCore_80f, dneg, kPio2},
      {"acos -1-ulp", qx::AcosCore_80f, neg(one_up), qnan},
      {"acos +inf", qx::AcosCore_80f, kInf, qnan},
      {"acos nan", qx::AcosCore_80f, nan_pay, nan_pay},
      {"atan +inf", qx::AtanCore_80f, kInf, kPio2},
      {"atan -inf", qx::AtanCore_80f, neg(kInf), neg(kPio2)},
      {"atan 2^65", qx::AtanCore_80f, 0x1p65L, kPio2},
      {"atan -2^16000", qx::AtanCore_80f, -0x1p16000L, neg(kPio2)},
      {"atan 1", qx::AtanCore_80f, 1.0L, kPio4},
      {"atan -1", qx::AtanCore_80f, -1.0L, neg(kPio4)},
      {"atan nan", qx::AtanCore_80f, nan_pay, nan_pay},
      {"atan +0", qx::AtanCore_80f, 0.0L, 0.0L},
      {"atan -0", qx::AtanCore_80f, -0.0L, -0.0L},
      {"atan denormal", qx::AtanCore_80f, dneg, dneg},
      {"atan 2^-100", qx::AtanCore_80f, 0x1p-100L, 0x1p-100L},
  };
  for (const Case& c : cases) {
    const Float80 got = c.f(c.x);
    EXPECT_TRUE(same_bits(got, c.want)) << c.what << ": got " << hex(got) << " want " << hex(c.want);
  }
}

// Tiny arguments move one step toward zero under rounding toward zero (the nudges), and asin
// away from zero under rounding away (upward for positive x).
TEST(InvTrig80f, TinyArgumentsUnderDirectedRounding) {
  const Float80 x = 0x1.23456789abcdef02p-100L;
  {
    qxtest::X87Mode mode(qxtest::kX87TowardZero);
    EXPECT_TRUE(same_bits(qx::AtanCore_80f(x), qxtest::next_down80(x)));
    EXPECT_TRUE(same_bits(qx::AsinCore_80f(x), x));
  }
  {
    qxtest::X87Mode mode(qxtest::kX87Up);
    EXPECT_TRUE(same_bits(qx::AsinCore_80f(x), qxtest::next_up80(x)));
    EXPECT_TRUE(same_bits(qx::AtanCore_80f(x), x));
  }
}

TEST(InvTrig80f, Atan2SpecialValues) {
  qxtest::X87Mode mode;
  const Float80 nan_pay = make80(0x7fff, 0xc0000000deadbeefull);
  struct Case {
    Float80 y, x, want;
  };
  const Case cases[] = {
      {0.0L, 0.0L, 0.0L},           {-0.0L, 0.0L, -0.0L},         {0.0L, -0.0L, kPi},
      {-0.0L, -0.0L, neg(kPi)},     {0.0L, -1.0L, kPi},           {-0.0L, -1.0L, neg(kPi)},
      {0.0L, 3.0L, 0.0L},           {-0.0L, kInf, -0.0L},         {1.0L, 0.0L, kPio2},
      {1.0L, -0.0L, kPio2},         {-5.0L, 0.0L, neg(kPio2)},    {kInf, neg(kInf), k3Pio4},
      {neg(kInf), kInf, neg(kPio4)}, {kInf, kInf, kPio4},         {neg(kInf), neg(kInf), neg(k3Pio4)},
      {1.0L, kInf, 0.0L},           {-1.0L, kInf, -0.0L},         {1.0L, neg(kInf), kPi},
      {-1.0L, neg(kInf), neg(kPi)}, {kInf, 1.0L, kPio2},          {neg(kInf), -0.0L, neg(kPio2)},
      {1.0L, 0x1p80L, 0x1p-80L},    {-1.0L, 0x1p80L, -0x1p-80L},  {1.0L, -0x1p80L, kPi},
      {0x1p80L, 1.0L, kPio2},       {0x1p80L, -1.0L, kPio2},      {1.0L, 1.0L, kPio4},
      {-1.0L, -1.0L, neg(k3Pio4)},
  };
  for (const Case& c : cases) {
    const Float80 got = qx::Atan2Core_80f(c.y, c.x);
    EXPECT_TRUE(same_bits(got, c.want)) << hex(c.y) << ", " << hex(c.x) << ": got " << hex(got)
                                        << " want " << hex(c.want);
  }
  EXPECT_TRUE(qx::is_nan80(qx::Atan2Core_80f(nan_pay, 1.0L)));
  EXPECT_TRUE(qx::is_nan80(qx::Atan2Core_80f(1.0L, nan_pay)));
  EXPECT_TRUE(qx::is_nan80(qx::Atan2Core_80f(kInf, nan_pay)));
}

// Arguments at the far ends of the exponent range are scaled together by 2^+-8192: their
// quotient, and so the angle, is that of the unscaled pair.
TEST(InvTrig80f, Atan2OfExtremeExponents) {
  qxtest::X87Mode mode;
  const Float80 a2 = qx::Atan2Core_80f(2.0L, 1.0L);
  EXPECT_TRUE(same_bits(qx::Atan2Core_80f(0x1p-16000L, 0x1p-16001L), a2));
  EXPECT_TRUE(same_bits(qx::Atan2Core_80f(0x1p16000L, 0x1p16001L), qx::Atan2Core_80f(1.0L, 2.0L)));
  EXPECT_TRUE(same_bits(qx::Atan2Core_80f(-0x1p-16000L, -0x1p-16001L), -qx::Atan2Core_80f(2.0L, -1.0L)));
  // A denormal over a number far above it: y/x, rounded once to the denormal result.
  EXPECT_TRUE(same_bits(qx::Atan2Core_80f(make80(0, 1), 1.0L), make80(0, 1)));
  EXPECT_TRUE(same_bits(qx::Atan2Core_80f(make80(0x8000, 1 << 20), 0x1p20L), make80(0x8000, 1)));
  EXPECT_TRUE(same_bits(qx::Atan2Core_80f(make80(0, 3), 0x1p1L), make80(0, 2)));  // 1.5 ties to even
  EXPECT_TRUE(same_bits(qx::Atan2Core_80f(1.0L, make80(0, 1)), kPio2));
  EXPECT_TRUE(same_bits(qx::Atan2Core_80f(make80(0, 3), make80(0, 3)), kPio4));
}

#ifdef QX_HAVE_MPFR

using qxtest::ulp80;

struct Worst {
  double err = 0;
  Float80 y = 0, x = 0;
  void see(double e, Float80 a, Float80 b = 0) {
    if (e > err) err = e, y = a, x = b;
  }
};

// A random value with biased exponent in [elo, ehi] (0 = denormal), random sign when asked.
Float80 random_binade(std::mt19937_64& g, int elo, int ehi, bool any_sign) {
  const int e = elo + static_cast<int>(g() % static_cast<unsigned>(ehi - elo + 1));
  std::uint64_t sig = g();
  if (e == 0) sig >>= 1 + g() % 63; else sig |= kInt;
  const std::uint16_t s = any_sign && (g() & 1) ? 0x8000 : 0;
  return make80(static_cast<std::uint16_t>(s | e), sig);
}

using OneFn = Float80 (*)(Float80);
using MpfrFn = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);

Worst measure_one(OneFn f, MpfrFn ref, const std::vector<Float80>& xs) {
  mpfr_t x, r;
  mpfr_inits2(256, x, r, nullptr);
  Worst w;
  for (Float80 v : xs) {
    const Float80 got = f(v);
    mpfr_set_ld(x, v, MPFR_RNDN);
    ref(r, x, MPFR_RNDN);
    w.see(ulp80(got, r), v);
  }
  mpfr_clears(x, r, nullptr);
  return w;
}

// Every path: the binades of each range test, both signs, and the boundaries between them.
std::vector<Float80> asin_arguments(int per) {
  std::mt19937_64 g(0xa514);
  const int ranges[][2] = {{0, 0},           {1, 0x3fb3},      {0x3fb4, 0x3fec}, {0x3fed, 0x3ff2},
                           {0x3ff3, 0x3ff7}, {0x3ff8, 0x3ffc}, {0x3ffd, 0x3ffd}, {0x3ffe, 0x3ffe}};
  std::vector<Float80> xs;
  for (const auto& r : ranges)
    for (int n = 0; n < per; ++n) xs.push_back(random_binade(g, r[0], r[1], true));
  // Near 1 (z tiny: the square root's Newton step matters), and where the near-one path
  // switches between its two polynomial sets (sqrt(z) = 0.25 at |x| = 0.875).
  for (int n = 0; n < per; ++n) {
    const Float80 u = static_cast<Float80>(g() >> 11) * 0x1p-53L;
    xs.push_back(1.0L - std::ldexp(u, -static_cast<int>(g() % 60)));
    xs.push_back(-(0.875L + (u - 0.5L) * 0x1p-20L));
  }
  for (Float80 b : {0.5L, 0.25L, 0x1p-7L, 0x1p-12L, 0x1p-18L, 0x1p-75L, 0.875L, 1.0L})
    for (Float80 v : {qxtest::next_down80(b), b, qxtest::next_up80(b)})
      if (v < 1.0L || v == 1.0L) xs.push_back(v), xs.push_back(-v);
  xs.push_back(0.4999999999L);
  return xs;
}

std::vector<Float80> atan_arguments(int per) {
  std::mt19937_64 g(0xa7a9);
  const int ranges[][2] = {{0, 0},           {1, 0x3fb3},      {0x3fb4, 0x3fec}, {0x3fed, 0x3ff2},
                           {0x3ff3, 0x3ff7}, {0x3ff8, 0x3ffe}, {0x3fff, 0x4009}, {0x400a, 0x400d},
                           {0x400e, 0x4017}, {0x4018, 0x403f}, {0x4040, 0x7ffe}};
  std::vector<Float80> xs;
  for (const auto& r : ranges)
    for (int n = 0; n < per; ++n) xs.push_back(random_binade(g, r[0], r[1], true));
  // Table points c = N/128 and their neighbours, below and above 1 (c and 1/c).
  for (int N = 1; N <= 128; ++N) {
    const Float80 c = N / 128.0L, ic = 128.0L / N;
    for (Float80 v : {c, ic, c + 0x1p-9L, c - 0x1p-9L + 0x1p-40L, ic * (1 + 0x1p-20L)}) xs.push_back(v);
  }
  for (Float80 b : {1024.0L, 2048.0L, 4096.0L, 0x1p15L, 0x1p20L, 0x1p25L, 0x1p30L, 0x1p-7L, 0x1p-12L,
                    0x1p-18L, 0x1p-75L})
    for (Float80 v : {qxtest::next_down80(b), b, qxtest::next_up80(b)}) xs.push_back(v), xs.push_back(-v);
  return xs;
}

// Measured worst on these samples: asin 0.50195, acos 0.50129, atan 0.50000 extended ulp.
TEST(InvTrig80f, AsinAcosAtanAgainstMpfr) {
  qxtest::X87Mode mode;
  const std::vector<Float80> as = asin_arguments(20000), at = atan_arguments(20000);
  const Worst ws = measure_one(qx::AsinCore_80f, mpfr_asin, as);
  const Worst wc = measure_one(qx::AcosCore_80f, mpfr_acos, as);
  const Worst wt = measure_one(qx::AtanCore_80f, mpfr_atan, at);
  std::printf("asin %.5f at %s, acos %.5f at %s, atan %.5f at %s\n", ws.err, hex(ws.y).c_str(), wc.err,
              hex(wc.y).c_str(), wt.err, hex(wt.y).c_str());
  EXPECT_LE(ws.err, 0.51) << hex(ws.y);
  EXPECT_LE(wc.err, 0.51) << hex(wc.y);
  EXPECT_LE(wt.err, 0.51) << hex(wt.y);
}

// atan2 over every exponent gap (the table method within 12, the quotient paths to 75, y/x and
// the constants beyond), all four quadrants, and pairs scaled by 2^+-8192 or not at all.
// Measured worst 0.49999 extended ulp.
TEST(InvTrig80f, Atan2AgainstMpfr) {
  qxtest::X87Mode mode;
  std::mt19937_64 g(0xa7a2);
  mpfr_t y, x, r;
  mpfr_inits2(256, y, x, r, nullptr);
  Worst w;
  const int bases[] = {0x3fff, 0x0100, 0x1f00, 0x2000, 0x5fff, 0x7e00, 0x0040};
  for (int n = 0; n < 200000; ++n) {
    const int base = bases[n % 7];
    const int gap = static_cast<int>(g() % 181) - 90;
    Float80 a = random_binade(g, base, base, true);
    const int eb = std::max(0, std::min(0x7ffe, base + gap));
    Float80 b = random_binade(g, eb, eb, true);
    if (n & 1) std::swap(a, b);
    if (n % 17 == 0) b = (a < 0 ? -1 : 1) * std::fabs(a) * (1 + 0x1p-30L * static_cast<Float80>(g() % 9));
    const Float80 got = qx::Atan2Core_80f(a, b);
    mpfr_set_ld(y, a, MPFR_RNDN);
    mpfr_set_ld(x, b, MPFR_RNDN);
    mpfr_atan2(r, y, x, MPFR_RNDN);
    w.see(ulp80(got, r), a, b);
  }
  std::printf("atan2 %.5f at (%s, %s)\n", w.err, hex(w.y).c_str(), hex(w.x).c_str());
  EXPECT_LE(w.err, 0.51) << hex(w.y) << ", " << hex(w.x);
  mpfr_clears(y, x, r, nullptr);
}

#endif

}  // namespace
