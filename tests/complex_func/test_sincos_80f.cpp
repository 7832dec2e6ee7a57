// The extended-precision sine and cosine and the reduction modulo pi/4: the table of 4/pi bits
// (printed rows; on Linux every row regenerated with MPFR), special values, the reduction's
// worked value, and (Linux, MPFR) the accuracy of every routine over samples of every path, the
// hardest reductions included, under round to nearest and under the directed x87 modes.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "complex_func/sincos_80f.h"
#include "complex_func/float80_test_util.h"

#if __has_include(<mpfr.h>) && !defined(_WIN32)
#include <mpfr.h>

#include "complex_func/float80_mpfr_util.h"

#include "../../tools/float80_trig_table_rules.h"
#define QX_HAVE_MPFR 1
#endif

namespace {

using qx::Float80;
using qx::bits80;
using qx::make80;

using qxtest::same_bits;
std::string hex(Float80 v) { return qxtest::hex80(v); }

TEST(SinCos80f, PrintedRowsOfTable) {
  EXPECT_TRUE(same_bits(qx::FourOverPiTable_80f[0], 0.0L));
  const qx::Float80Bits e1 = bits80(qx::FourOverPiTable_80f[1]);
  EXPECT_EQ(e1.se, 0x40d8);
  EXPECT_EQ(e1.sig, 0xa2f9836e00000000ull);
  // Every entry has at most 31 significant bits (so a product with 32 bits is exact) and a
  // weight 31 bits below the one before it.
  for (int i = 1; i < 537; ++i) {
    const qx::Float80Bits b = bits80(qx::FourOverPiTable_80f[i]);
    ASSERT_NE(b.sig, 0u) << i;
    const int top = 63 - __builtin_clzll(b.sig);
    const int low = __builtin_ctzll(b.sig);
    EXPECT_LE(top - low, 30) << i;
    const long long lowest_weight = static_cast<long long>(b.se == 0 ? 1 : b.se) - 16383 - 63 + low;
    EXPECT_GE(lowest_weight, 218 - 31LL * i) << i;
    EXPECT_LT(static_cast<long long>(b.se) - 16383 + (top - 63), 218 - 31LL * i + 31) << i;
  }
}

#ifdef QX_HAVE_MPFR
TEST(SinCos80f, TableRegeneratedByItsRule) {
  for (int i = 0; i < float80_trig_rules::kEntries; ++i) {
    const float80_trig_rules::Entry e = float80_trig_rules::four_over_pi_entry_80f(i);
    const qx::Float80Bits b = bits80(qx::FourOverPiTable_80f[i]);
    ASSERT_EQ(b.se, e.se) << i;
    ASSERT_EQ(b.sig, e.sig) << i;
  }
}
#endif

TEST(SinCos80f, SpecialValues) {
  qxtest::X87Mode mode;
  const Float80 qnan = make80(0x7fff, 0xc000000000000000ull);
  const Float80 inf = make80(0x7fff, 0x8000000000000000ull);
  const Float80 snan_neg = make80(0xffff, 0xa000000000000123ull);  // signalling, payload kept
  const Float80 qnan_pay = make80(0x7fff, 0xc0000000deadbeefull);
  const Float80 denorm_min = make80(0x0000, 1);
  const Float80 denorm_big = make80(0x8000, 0x7fffffffffffffffull);
  struct Case {
    const char* what;
    Float80 x, sin, cos;
  };
  const Case cases[] = {
      {"+0", 0.0L, 0.0L, 1.0L},
      {"-0", -0.0L, -0.0L, 1.0L},
      {"+inf", inf, qnan, qnan},
      {"-inf", -inf, qnan, qnan},
      {"signalling NaN", snan_neg, snan_neg, snan_neg},
      {"quiet NaN with payload", qnan_pay, qnan_pay, qnan_pay},
      {"smallest denormal", denorm_min, denorm_min, 1.0L},
      {"-smallest denormal", -denorm_min, -denorm_min, 1.0L},
      {"largest negative denormal", denorm_big, denorm_big, 1.0L},
      {"2^-76", 0x1p-76L, 0x1p-76L, 1.0L},
      {"-(2^-75 - ulp)", -(0x1p-75L - 0x1p-139L), -(0x1p-75L - 0x1p-139L), 1.0L},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(same_bits(qx::SinCore_80f(c.x), c.sin)) << c.what << ": " << hex(qx::SinCore_80f(c.x));
    EXPECT_TRUE(same_bits(qx::CosCore_80f(c.x), c.cos)) << c.what << ": " << hex(qx::CosCore_80f(c.x));
    Float80 s = 7, co = 7;
    qx::SinCosCore_80f(&c.x, &s, &co);
    EXPECT_TRUE(same_bits(s, c.sin)) << c.what << ": " << hex(s);
    EXPECT_TRUE(same_bits(co, c.cos)) << c.what << ": " << hex(co);
  }
  // The outputs may alias the argument: it is read first.
  Float80 x = 0x1p-3L, other = 0;
  qx::SinCosCore_80f(&x, &x, &other);
  Float80 y = 0x1p-3L, s2 = 0, c2 = 0;
  qx::SinCosCore_80f(&y, &s2, &c2);
  EXPECT_TRUE(same_bits(x, s2));
  EXPECT_TRUE(same_bits(other, c2));
}

TEST(SinCos80f, ReductionOfTwoPow30) {
  qxtest::X87Mode mode;
  const Float80 ax = 0x1p30L;
  double out[2];
  // floor(2^30 * 4/pi) = 1367130551, odd: N = 1367130552, reduced argument in [-pi/4, 0).
  EXPECT_EQ(qx::ReducePiOver4_80f(&ax, 0, out), 1367130551);
  EXPECT_LT(out[0], 0.0);
  EXPECT_GT(out[0], -0.7853981633974483);
  // With flag 1, N is the odd neighbour 1367130551 and k = floor + 1.
  double out1[2];
  EXPECT_EQ(qx::ReducePiOver4_80f(&ax, 1, out1), 1367130552);
  EXPECT_GT(out1[0], 0.0);
  // Both reduced arguments differ by pi/4 (to double rounding).
  EXPECT_NEAR(out1[0] - out[0], 0.7853981633974483, 1e-15);
}

#ifdef QX_HAVE_MPFR

using qxtest::random_at;
using qxtest::ulp80;

// Arguments near multiples of pi/4, the hardest for the reduction: x = q * 2^t with q the
// largest denominator below 2^64 (and its largest multiple below 2^64) of a continued-fraction
// convergent of frac(2^t * 4/pi), so that x*4/pi is within 1/q' of an integer. Plus the
// extended values nearest to N*pi/4 for small N and their neighbours.
std::vector<Float80> hard_arguments() {
  std::vector<Float80> xs;
  mpfr_t fop, beta, one;
  mpfr_init2(fop, 17000);
  mpfr_init2(beta, 17000);
  mpfr_init2(one, 400);
  mpfr_const_pi(fop, MPFR_RNDN);
  mpfr_ui_div(fop, 4, fop, MPFR_RNDN);
  mpz_t p0, p1, q0, q1, a, t0, lim;
  mpz_inits(p0, p1, q0, q1, a, t0, lim, nullptr);
  mpz_ui_pow_ui(lim, 2, 64);
  std::vector<int> ts;
  for (int t = -62; t <= 200; ++t) ts.push_back(t);
  for (int t = 201; t <= 16383 - 64; t += 37) ts.push_back(t);
  ts.push_back(16383 - 64);
  ts.push_back(16383 - 63);
  for (int t : ts) {
    mpfr_mul_2si(beta, fop, t, MPFR_RNDN);
    mpfr_frac(one, beta, MPFR_RNDN);  // 400 bits of the fraction: ample for q < 2^64
    // Convergents of one: q_{-1} = 0, q_0 = 1.
    mpz_set_ui(q0, 0);
    mpz_set_ui(q1, 1);
    mpfr_t f;
    mpfr_init2(f, 400);
    mpfr_set(f, one, MPFR_RNDN);
    for (int it = 0; it < 200 && !mpfr_zero_p(f); ++it) {
      mpfr_ui_div(f, 1, f, MPFR_RNDN);
      mpfr_get_z(a, f, MPFR_RNDD);
      mpfr_sub_z(f, f, a, MPFR_RNDN);
      mpz_mul(t0, a, q1);
      mpz_add(t0, t0, q0);
      if (mpz_cmp(t0, lim) >= 0) break;
      mpz_set(q0, q1);
      mpz_set(q1, t0);
    }
    mpfr_clear(f);
    const unsigned long long q = mpz_get_ui(q1);
    const unsigned long long m = ~0ull / q;
    for (unsigned long long v : {q, q * m}) {
      const Float80 x = std::ldexp(static_cast<Float80>(v), t);
      if (std::isfinite(x) && x >= 0x1p-5L) xs.push_back(x);
    }
  }
  // Nearest values to N*pi/4 and their neighbours.
  mpfr_t pi4;
  mpfr_init2(pi4, 400);
  for (long N : {1L, 2L, 3L, 4L, 5L, 6L, 7L, 8L, 28L, 100L, 1000L, 65535L, 1L << 20, 1L << 40, (1L << 62) + 1}) {
    mpfr_const_pi(pi4, MPFR_RNDN);
    mpfr_mul_si(pi4, pi4, N, MPFR_RNDN);
    mpfr_div_2ui(pi4, pi4, 2, MPFR_RNDN);
    const Float80 x = mpfr_get_ld(pi4, MPFR_RNDN);
    xs.push_back(x);
    xs.push_back(std::nextafter(x, 0.0L));
    xs.push_back(std::nextafter(x, 1e4000L));
  }
  mpfr_clears(fop, beta, one, pi4, nullptr);
  mpz_clears(p0, p1, q0, q1, a, t0, lim, nullptr);
  return xs;
}

// The boundaries between paths, both sides.
std::vector<Float80> boundary_arguments() {
  std::vector<Float80> xs;
  for (Float80 b : {0x1p-75L, 0x1p-19L, 0x1p-11L, 0x1p-5L, 0x1p17L, 0x1p30L}) {
    xs.push_back(b);
    xs.push_back(std::nextafter(b, 0.0L));
  }
  const Float80 pi4 = 0.785398163397448309615660845819875721L;
  for (int d = -3; d <= 3; ++d) xs.push_back(pi4 + d * 0x1p-64L);
  xs.push_back(make80(0x7ffe, 0xffffffffffffffffull));  // the largest finite
  xs.push_back(22.0L);
  xs.push_back(355.0L);
  return xs;
}

struct Worst {
  double err = 0;
  Float80 at = 0;
  void see(double e, Float80 x) {
    if (e > err) {
      err = e;
      at = x;
    }
  }
};

struct Errors {
  Worst sin, cos, sc_sin, sc_cos;
};

// The routines run under the x87 rounding rc, the oracle under round to nearest.
void measure(const std::vector<Float80>& xs, Errors& w, qxtest::X87Rounding rc = qxtest::kX87Nearest) {
  mpfr_t x, s, c;
  mpfr_inits2(256, x, s, c, nullptr);
  for (Float80 v0 : xs) {
    for (Float80 v : {v0, -v0}) {
      Float80 sn, cs, ss, cc;
      {
        qxtest::X87Mode mode(rc);
        sn = qx::SinCore_80f(v);
        cs = qx::CosCore_80f(v);
        qx::SinCosCore_80f(&v, &ss, &cc);
      }
      mpfr_set_ld(x, v, MPFR_RNDN);
      mpfr_sin_cos(s, c, x, MPFR_RNDN);
      w.sin.see(ulp80(sn, s), v);
      w.cos.see(ulp80(cs, c), v);
      w.sc_sin.see(ulp80(ss, s), v);
      w.sc_cos.see(ulp80(cc, c), v);
    }
  }
  mpfr_clears(x, s, c, nullptr);
}

// The sampled arguments: every path by binade range, a few thousand each.
std::vector<Float80> sampled_arguments(int per_range) {
  std::mt19937_64 g(0x5eed80);
  struct Range {
    int elo, ehi;
  };
  const Range ranges[] = {{-16445, -76}, {-75, -20}, {-19, -12}, {-11, -6}, {-5, -1},
                          {0, 16},       {17, 29},   {30, 33},   {34, 100}, {101, 16383}};
  std::vector<Float80> xs;
  for (const Range& r : ranges)
    for (int n = 0; n < per_range; ++n) xs.push_back(random_at(g, r.elo + static_cast<int>(g() % (r.ehi - r.elo + 1))));
  return xs;
}

void print(const char* what, const Errors& e) {
  std::printf("%s: sin %.5f at %La, cos %.5f at %La, pair sin %.5f at %La, pair cos %.5f at %La\n", what,
              e.sin.err, e.sin.at, e.cos.err, e.cos.at, e.sc_sin.err, e.sc_sin.at, e.sc_cos.err, e.sc_cos.at);
}

// Round to nearest: every path within 0.501 ulp (measured worst 0.50072 over 200000 samples
// a range; 0.49931 at the hardest reductions).
TEST(SinCos80f, AccuracyAgainstMpfr) {
  qxtest::X87Mode mode;
  Errors e;
  measure(sampled_arguments(3000), e);
  measure(boundary_arguments(), e);
  print("sampled", e);
  Errors h;
  measure(hard_arguments(), h);
  print("hard", h);
  for (const Errors* p : {&e, &h}) {
    EXPECT_LE(p->sin.err, 0.501) << hex(p->sin.at);
    EXPECT_LE(p->cos.err, 0.501) << hex(p->cos.at);
    EXPECT_LE(p->sc_sin.err, 0.501) << hex(p->sc_sin.at);
    EXPECT_LE(p->sc_cos.err, 0.501) << hex(p->sc_cos.at);
  }
}

// Under the directed x87 modes (the complex exponential's special routine keeps the caller's)
// the routines stay accurate: every table index is the same function of the argument's bits.
TEST(SinCos80f, AccuracyUnderDirectedRounding) {
  std::vector<Float80> xs = sampled_arguments(300);
  for (Float80 v : boundary_arguments()) xs.push_back(v);
  for (Float80 v : hard_arguments()) xs.push_back(v);
  for (qxtest::X87Rounding rc : {qxtest::kX87Down, qxtest::kX87Up, qxtest::kX87TowardZero}) {
    Errors e;
    measure(xs, e, rc);
    print(qxtest::rounding_name(rc), e);
    // Measured worst 1.0 ulp in each mode (a directed final rounding).
    EXPECT_LE(e.sin.err, 1.01) << rc << " " << hex(e.sin.at);
    EXPECT_LE(e.cos.err, 1.01) << rc << " " << hex(e.cos.at);
    EXPECT_LE(e.sc_sin.err, 1.01) << rc << " " << hex(e.sc_sin.at);
    EXPECT_LE(e.sc_cos.err, 1.01) << rc << " " << hex(e.sc_cos.at);
  }
}

// ReducePiOver4_80f: k = floor(ax*4/pi) + flag mod 2^32 and hi + lo = ax - N*pi/4 with N of
// the flag's parity, hi a double of at most 52 bits; error relative to |ax - N*pi/4|.
TEST(SinCos80f, ReductionAgainstMpfr) {
  qxtest::X87Mode mode;
  std::vector<Float80> xs;
  std::mt19937_64 g(0x4ed0ce);
  for (int n = 0; n < 400; ++n) xs.push_back(random_at(g, 30 + static_cast<int>(g() % 16354)));
  for (int n = 0; n < 100; ++n) xs.push_back(random_at(g, static_cast<int>(g() % 30)));
  for (Float80 v : hard_arguments())
    if (v >= 1.0L) xs.push_back(v);
  xs.push_back(make80(0x7ffe, 0xffffffffffffffffull));
  mpfr_t pi4, x, t, n, r, d;
  mpfr_inits2(17000, pi4, x, t, n, r, d, nullptr);
  mpfr_const_pi(pi4, MPFR_RNDN);
  mpfr_div_2ui(pi4, pi4, 2, MPFR_RNDN);
  double worst = 0;
  Float80 worst_at = 0;
  for (Float80 ax : xs) {
    for (int flag : {0, 1}) {
      double out[2];
      const std::int32_t k = qx::ReducePiOver4_80f(&ax, flag, out);
      // F = floor(ax*4/pi) exactly. The routine takes the floor of a rounded product (Cody-
      // Waite) or of a partial sum of the chunk products (Payne-Hanek), which may fall on the
      // other side of an integer near one: delta = k - flag - F is 0, or +-1 there, and then
      // hi + lo must be the reduced argument of the N that k names (|hi| just above pi/4 at
      // most). Payne-Hanek drops whole multiples of 8 (of 2*pi), so from 2^51 on k is defined
      // modulo 8; below, modulo 2^32.
      mpfr_set_ld(x, ax, MPFR_RNDN);
      mpfr_div(t, x, pi4, MPFR_RNDN);
      mpfr_floor(n, t);
      mpfr_sub(d, t, n, MPFR_RNDN);  // the fraction, in [0, 1)
      const double frac = mpfr_get_d(d, MPFR_RNDN);
      const bool near_integer = frac < 0x1p-8 || frac > 1 - 0x1p-8;
      mpz_t z;
      mpz_init(z);
      mpfr_get_z(z, n, MPFR_RNDN);
      const bool full = ax < 0x1p51L;
      const unsigned long mod = full ? 0 : 8;
      const std::uint32_t kf = static_cast<std::uint32_t>(mpz_fdiv_ui(z, 1ul << 32));
      std::uint32_t delta = static_cast<std::uint32_t>(k) - static_cast<std::uint32_t>(flag) - kf;
      if (mod) delta &= 7u;
      const bool plausible = delta == 0 || (near_integer && (delta == 1 || delta == (mod ? 7u : ~0u)));
      EXPECT_TRUE(plausible) << hex(ax) << " flag " << flag << " k " << k << " floor mod 2^32 " << kf;
      if (delta == 1) mpz_add_ui(z, z, 1);
      if (delta == 7u || delta == ~0u) mpz_sub_ui(z, z, 1);
      // N = F0 + ((F0 + flag) mod 2), F0 the routine's floor.
      const unsigned long odd = mpz_tstbit(z, 0) ^ static_cast<unsigned long>(flag);
      mpz_add_ui(z, z, odd);
      mpfr_set_z(n, z, MPFR_RNDN);
      mpz_clear(z);
      mpfr_mul(r, n, pi4, MPFR_RNDN);
      mpfr_sub(r, x, r, MPFR_RNDN);
      mpfr_set_d(d, out[0], MPFR_RNDN);
      mpfr_add_d(d, d, out[1], MPFR_RNDN);
      mpfr_sub(d, d, r, MPFR_RNDN);
      mpfr_div(d, d, r, MPFR_RNDN);
      const double rel = std::fabs(mpfr_get_d(d, MPFR_RNDN)) * 0x1p64;
      if (rel > worst) {
        worst = rel;
        worst_at = ax;
      }
      // With flag 1 and a floor one below an even integer the odd N lies on the far side.
      EXPECT_LE(std::fabs(out[0]), 0.7853981633974483 * (1 + (flag ? 0x1p-8 : 0x1p-40))) << hex(ax);
      // hi has at most 52 significant bits.
      const std::uint64_t hb = std::bit_cast<std::uint64_t>(out[0]);
      if (out[0] != 0) {
        EXPECT_EQ(hb & 1u, 0u) << hex(ax);
      }
    }
  }
  std::printf("reduction: worst relative error %.4f * 2^-64 at %La\n", worst, worst_at);
  EXPECT_LE(worst, 1.0) << hex(worst_at);
  mpfr_clears(pi4, x, t, n, r, d, nullptr);
}

// TrigReduce_80f: rh with at most 12 significant bits (so rh^2 and rh^4 are exact), r the
// rounded rh + rl, and rh + rl = ax - N*pi/4 for the even N that k names (k mod 8 from 2^51
// on), within 2^-64 relatively, over every reduction path and the hardest cases.
TEST(SinCos80f, TrigReduceAgainstMpfr) {
  qxtest::X87Mode mode;
  std::vector<Float80> xs;
  for (Float80 v : sampled_arguments(300))
    if (v >= 0x1p-5L) xs.push_back(v);
  for (Float80 v : hard_arguments()) xs.push_back(v);
  for (Float80 v : boundary_arguments())
    if (v >= 0x1p-5L) xs.push_back(v);
  mpfr_t pi4, x, t, n, r, d;
  mpfr_inits2(17000, pi4, x, t, n, r, d, nullptr);
  mpfr_const_pi(pi4, MPFR_RNDN);
  mpfr_div_2ui(pi4, pi4, 2, MPFR_RNDN);
  int most_bits = 0;
  double worst = 0;
  Float80 worst_at = 0;
  for (Float80 ax : xs) {
    const qx::TrigReduced80 a = qx::TrigReduce_80f(ax);
    const std::uint64_t sig = bits80(a.rh).sig;
    const int nbits = sig == 0 ? 0 : 64 - __builtin_ctzll(sig);
    most_bits = std::max(most_bits, nbits);
    EXPECT_TRUE(same_bits(a.r, a.rh + a.rl)) << hex(ax);
    mpfr_set_ld(x, ax, MPFR_RNDN);
    mpfr_div(t, x, pi4, MPFR_RNDN);
    mpfr_floor(n, t);
    mpz_t z;
    mpz_init(z);
    mpfr_get_z(z, n, MPFR_RNDN);
    const std::uint32_t mask = ax < 0x1p51L ? ~0u : 7u;
    const std::uint32_t kf = static_cast<std::uint32_t>(mpz_fdiv_ui(z, 1ul << 32));
    const std::uint32_t delta = (a.k - kf) & mask;
    EXPECT_TRUE(delta == 0 || delta == 1 || delta == mask) << hex(ax) << " k " << a.k;
    if (delta == 1) mpz_add_ui(z, z, 1);
    if (delta == mask) mpz_sub_ui(z, z, 1);
    if (mpz_odd_p(z)) mpz_add_ui(z, z, 1);
    mpfr_set_z(n, z, MPFR_RNDN);
    mpz_clear(z);
    mpfr_mul(r, n, pi4, MPFR_RNDN);
    mpfr_sub(r, x, r, MPFR_RNDN);
    mpfr_set_ld(d, a.rh, MPFR_RNDN);
    mpfr_t rl;
    mpfr_init2(rl, 64);
    mpfr_set_ld(rl, a.rl, MPFR_RNDN);
    mpfr_add(d, d, rl, MPFR_RNDN);
    mpfr_clear(rl);
    mpfr_sub(d, d, r, MPFR_RNDN);
    mpfr_div(d, d, r, MPFR_RNDN);
    const double rel = std::fabs(mpfr_get_d(d, MPFR_RNDN)) * 0x1p64;
    if (rel > worst) {
      worst = rel;
      worst_at = ax;
    }
  }
  std::printf("TrigReduce_80f: rh at most %d bits, worst relative error %.4f * 2^-64 at %La\n", most_bits, worst,
              worst_at);
  EXPECT_LE(most_bits, 12);
  EXPECT_LE(worst, 1.0) << hex(worst_at);
  mpfr_clears(pi4, x, t, n, r, d, nullptr);
}

#endif  // QX_HAVE_MPFR

}  // namespace
