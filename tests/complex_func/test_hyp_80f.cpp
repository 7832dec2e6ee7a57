// The extended hyperbolic cosine, sine, both at once, and tangent: special values, overflow
// bounds and the nudges near zero with exact bits (every x87 rounding where the definition
// fixes the result), and (Linux, MPFR) the worst error in ulps of the 64-bit result over sampled
// arguments of every path, both sides of each boundary, the arguments whose reduction falls on
// the row 2^(1/2) of the minus side among them.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "complex_func/float80.h"
#include "complex_func/float80_test_util.h"

#if __has_include(<mpfr.h>) && !defined(_WIN32)
#include <mpfr.h>

#include "complex_func/float80_mpfr_util.h"
#define QX_HAVE_MPFR 1
#endif

namespace {

using qx::Float80;
using qx::make80;
using namespace qxtest;

constexpr std::uint64_t kInt = 0x8000000000000000ull;

enum class Fn { Cosh, Sinh, Tanh, SinhCoshS, SinhCoshC };

const char* fn_name(Fn f) {
  static const char* names[] = {"CoshCore_80f", "SinhCore_80f", "TanhCore_80f",
                                "SinhCoshCore_80f sinh", "SinhCoshCore_80f cosh"};
  return names[static_cast<int>(f)];
}

Float80 call(Fn f, Float80 x) {
  Float80 s = 0, c = 0;
  switch (f) {
    case Fn::Cosh: return qx::CoshCore_80f(x);
    case Fn::Sinh: return qx::SinhCore_80f(x);
    case Fn::Tanh: return qx::TanhCore_80f(x);
    case Fn::SinhCoshS: qx::SinhCoshCore_80f(&x, &s, &c); return s;
    case Fn::SinhCoshC: qx::SinhCoshCore_80f(&x, &s, &c); return c;
  }
  return 0;
}

Float80 call_in(Fn f, Float80 x, X87Rounding rc) {
  X87Mode mode(rc);
  return call(f, x);
}

const Float80 kInf = make80(0x7fff, kInt);
const Float80 kLeast = make80(0, 1);                              // 2^-16445
const Float80 kBound = make80(0x400c, 0xb174ddc031aec0e9ull);     // 11357.216553474703894
const Float80 kBeyond = make80(0x400c, 0xb174ddc031aec0eaull);

// Values the definitions fix exactly, at rounding to nearest unless a rounding is named: for each
// argument the expected cosh, sinh and tanh bits (the pair routine must give the same sinh and
// cosh).
struct Fixed {
  const char* what;
  Float80 x;
  Float80 cosh, sinh, tanh;
  X87Rounding rc = kX87Nearest;
};

TEST(Hyperbolic80f, FixedValues) {
  const Float80 snan = make80(0xffff, 0xa000000000000123ull);       // signalling, sign set
  const Float80 snan_quieted = make80(0xffff, 0xe000000000000123ull);
  const Float80 qnan = make80(0x7fff, 0xc0000000deadbeefull);
  const Float80 big_den = make80(0x8000, 0x7fffffffffffffffull);   // largest negative denormal
  const Float80 one_minus = make80(0x3ffe, ~0ull);                  // 1 - 2^-64
  const Float80 one_plus = make80(0x3fff, kInt | 1);                // 1 + 2^-63
  const Float80 tiny = 0x1p-76L;
  const Fixed cases[] = {
      {"+0", 0.0L, 1.0L, 0.0L, 0.0L},
      {"-0", -0.0L, 1.0L, -0.0L, -0.0L},
      {"+inf", kInf, kInf, kInf, 1.0L},
      {"-inf", -kInf, kInf, -kInf, -1.0L},
      // NaNs: sinh and tanh give them back untouched, cosh after a multiplication by +-1.
      {"signalling NaN", snan, snan_quieted, snan, snan},
      {"quiet NaN", qnan, qnan, qnan, qnan},
      {"least denormal", kLeast, 1.0L, kLeast, kLeast},
      {"-least denormal", -kLeast, 1.0L, -kLeast, -kLeast},
      {"largest negative denormal", big_den, 1.0L, big_den, big_den},
      {"2^-76", tiny, 1.0L, tiny, tiny},
      {"32", 32.0L, 0, 0, 1.0L},
      {"-1e4", -1e4L, 0, 0, -1.0L},
      {"largest finite", make80(0x7ffe, ~0ull), kInf, kInf, 1.0L},
      {"-largest finite", make80(0xfffe, ~0ull), kInf, -kInf, -1.0L},
      {"just beyond the bound", kBeyond, kInf, kInf, 1.0L},
      {"-just beyond the bound", -kBeyond, kInf, -kInf, -1.0L},
      {"16384", 16384.0L, kInf, kInf, 1.0L},
      // Directed roundings: the nudges round the way the next term points, the overflow is a
      // product that rounds, tanh's 1 - 2^-10000 rounds.
      {"2^-76 up", tiny, one_plus, tiny + 0x1p-139L, tiny, kX87Up},
      {"2^-76 down", tiny, 1.0L, tiny, tiny - 0x1p-140L, kX87Down},
      {"2^-76 toward zero", tiny, 1.0L, tiny, tiny - 0x1p-140L, kX87TowardZero},
      {"-2^-76 toward zero", -tiny, 1.0L, -tiny, -tiny + 0x1p-140L, kX87TowardZero},
      {"-2^-76 down", -tiny, 1.0L, -tiny - 0x1p-139L, -tiny, kX87Down},
      {"least denormal up", kLeast, one_plus, make80(0, 2), kLeast, kX87Up},
      {"least denormal toward zero", kLeast, 1.0L, kLeast, 0.0L, kX87TowardZero},
      {"40 toward zero", 40.0L, 0, 0, one_minus, kX87TowardZero},
      {"-40 up", -40.0L, 0, 0, -one_minus, kX87Up},
      {"-40 down", -40.0L, 0, 0, -1.0L, kX87Down},
      {"beyond the bound toward zero", kBeyond, kInf, LDBL_MAX, one_minus, kX87TowardZero},
      {"-beyond the bound toward zero", -kBeyond, kInf, -LDBL_MAX, -one_minus, kX87TowardZero},
  };
  for (const Fixed& c : cases) {
    const std::string where = std::string(c.what) + " (rounding " + rounding_name(c.rc) + ")";
    if (!(c.cosh == 0 && c.sinh == 0)) {
      EXPECT_EQ(hex80(call_in(Fn::Cosh, c.x, c.rc)), hex80(c.cosh)) << "cosh of " << where;
      EXPECT_EQ(hex80(call_in(Fn::Sinh, c.x, c.rc)), hex80(c.sinh)) << "sinh of " << where;
      EXPECT_EQ(hex80(call_in(Fn::SinhCoshC, c.x, c.rc)), hex80(c.cosh)) << "pair cosh of " << where;
      EXPECT_EQ(hex80(call_in(Fn::SinhCoshS, c.x, c.rc)), hex80(c.sinh)) << "pair sinh of " << where;
    }
    EXPECT_EQ(hex80(call_in(Fn::Tanh, c.x, c.rc)), hex80(c.tanh)) << "tanh of " << where;
  }
}

// Arguments on every path with their cosh, sinh and tanh correctly rounded to 64 bits (MPFR),
// which the routines reach bit for bit; the negated arguments by the functions' symmetry. Run
// on both builds (the Windows one has no MPFR). 1.0397207708399179641 = 384 ln 2/256 reduces
// to j = -128, whose minus side is the row 2^(1/2).
TEST(Hyperbolic80f, CorrectlyRoundedValues) {
  struct Row {
    std::uint16_t x_se;
    std::uint64_t x_sig;
    std::uint16_t c_se;
    std::uint64_t c_sig;
    std::uint16_t s_se;
    std::uint64_t s_sig;
    std::uint16_t t_se;
    std::uint64_t t_sig;
  };
  const Row rows[] = {
      {0x3faf, 0x8000000000000000ull, 0x3fff, 0x8000000000000000ull, 0x3faf, 0x8000000000000000ull, 0x3faf, 0x8000000000000000ull},  // 8.27181e-25
      {0x3fe9, 0xa10fafa06c1bb20dull, 0x3fff, 0x800000000006554cull, 0x3fe9, 0xa10fafa06c1e5a12ull, 0x3fe9, 0xa10fafa06c166202ull},  // 3e-07
      {0x3fed, 0xa7c5ac471b478423ull, 0x3fff, 0x8000000006df37f6ull, 0x3fed, 0xa7c5ac471e482168ull, 0x3fed, 0xa7c5ac4715464999ull},  // 5e-06
      {0x3ff2, 0xd1b71758e219652cull, 0x3fff, 0x8000002af31dc6c8ull, 0x3ff2, 0xd1b7177056e61233ull, 0x3ff2, 0xd1b71729f8801949ull},  // 0.0002
      {0x3ff4, 0xb780346dc5d63886ull, 0x3fff, 0x8000020e222e0e16ull, 0x3ff4, 0xb780356931c8760eull, 0x3ff4, 0xb7803276edf901aaull},  // 0.0007
      {0x3ff7, 0x83126e978d4fdf3bull, 0x3fff, 0x8000431be4600b16ull, 0x3ff7, 0x8312857f9e638527ull, 0x3ff7, 0x831240c780c6913cull},  // 0.004
      {0x3ff9, 0xf5c28f5c28f5c28full, 0x3fff, 0x800ebf281f10a0ebull, 0x3ff9, 0xf5cbff6348590762ull, 0x3ff9, 0xf5afb142b8037bcfull},  // 0.03
      {0x3ffc, 0xcccccccccccccccdull, 0x3fff, 0x82918c258f74e64eull, 0x3ffc, 0xce2b0669af7c0795ull, 0x3ffc, 0xca1cc1859d2c7ec0ull},  // 0.2
      {0x3ffd, 0xfae147ae147ae148ull, 0x3fff, 0x8fad23c94823807eull, 0x3ffe, 0x8285323ae0075416ull, 0x3ffd, 0xe88f0e675a283d05ull},  // 0.49
      {0x3ffe, 0x8000000000000000ull, 0x3fff, 0x90560c3157468323ull, 0x3ffe, 0x8566807f31dcb652ull, 0x3ffd, 0xec9a9ebab4579b29ull},  // 0.5
      {0x3ffe, 0xc000000000000000ull, 0x3fff, 0xa5b82e8f2eb53c3dull, 0x3ffe, 0xd283596e9e347f2full, 0x3ffe, 0xa2991f2a9791413aull},  // 0.75
      {0x3fff, 0x851591f9dd5b9b41ull, 0x3fff, 0xcba5919a791a3115ull, 0x3fff, 0x9e6454cd7aa297f4ull, 0x3ffe, 0xc71c71c71c71c71dull},  // 1.03972
      {0x4000, 0xa000000000000000ull, 0x4001, 0xc43bb72598551b35ull, 0x4001, 0xc19b466d85b696a0ull, 0x3ffe, 0xfc92c130538e0e3cull},  // 2.5
      {0x4001, 0x9333333333333333ull, 0x4004, 0xc6fd1dbbe9ab7a99ull, 0x4004, 0xc6f2d2b4a2849a4aull, 0x3ffe, 0xfff2c205d51b6d35ull},  // 4.6
      {0x4001, 0x9666666666666666ull, 0x4004, 0xdbe99bec7e7c1b24ull, 0x4004, 0xdbe04ba6c7af77f8ull, 0x3ffe, 0xfff528787750839cull},  // 4.7
      {0x4002, 0xa000000000000000ull, 0x400c, 0xac14ee829b896a51ull, 0x400c, 0xac14ee76b4cc8f9full, 0x3ffe, 0xffffffee4b79aaa9ull},  // 10
      {0x4003, 0xa000000000000000ull, 0x401a, 0xe758445b47402058ull, 0x401a, 0xe758445b47401fcaull, 0x3ffe, 0xffffffffffffff63ull},  // 20
      {0x4003, 0xd000000000000000ull, 0x4023, 0xb649934b535ae505ull, 0x4023, 0xb649934b535ae505ull, 0x3fff, 0x8000000000000000ull},  // 26
      {0x4003, 0xd19999999999999aull, 0x4023, 0xdea5766427fc5d8dull, 0x4023, 0xdea5766427fc5d8dull, 0x3fff, 0x8000000000000000ull},  // 26.2
      {0x4005, 0xc800000000000000ull, 0x408e, 0x9a4a54d8b8dfa566ull, 0x408e, 0x9a4a54d8b8dfa566ull, 0x3fff, 0x8000000000000000ull},  // 100
      {0x4008, 0xfa20000000000000ull, 0x45a1, 0xaad398ccb2c1d747ull, 0x45a1, 0xaad398ccb2c1d747ull, 0x3fff, 0x8000000000000000ull},  // 1000.5
      {0x400c, 0xabe0000000000000ull, 0x7dfb, 0xc838961a26b2addaull, 0x7dfb, 0xc838961a26b2addaull, 0x3fff, 0x8000000000000000ull},  // 11000
  };
  X87Mode mode;
  for (const Row& r : rows)
    for (std::uint16_t neg : {0, 0x8000}) {
      const Float80 x = make80(static_cast<std::uint16_t>(r.x_se ^ neg), r.x_sig);
      const Float80 c = make80(r.c_se, r.c_sig);
      const Float80 s = make80(static_cast<std::uint16_t>(r.s_se ^ neg), r.s_sig);
      const Float80 t = make80(static_cast<std::uint16_t>(r.t_se ^ neg), r.t_sig);
      EXPECT_EQ(hex80(qx::CoshCore_80f(x)), hex80(c)) << "cosh of " << hex80(x);
      EXPECT_EQ(hex80(qx::SinhCore_80f(x)), hex80(s)) << "sinh of " << hex80(x);
      EXPECT_EQ(hex80(qx::TanhCore_80f(x)), hex80(t)) << "tanh of " << hex80(x);
      Float80 ps = 0, pc = 0;
      qx::SinhCoshCore_80f(&x, &ps, &pc);
      EXPECT_EQ(hex80(ps), hex80(s)) << "pair sinh of " << hex80(x);
      EXPECT_EQ(hex80(pc), hex80(c)) << "pair cosh of " << hex80(x);
    }
}

// The pair routine reads its argument before it writes: both outputs may be the argument.
TEST(Hyperbolic80f, PairOutputsMayAliasTheArgument) {
  X87Mode mode;
  for (Float80 v : {0.75L, -3.0L, 0.01L, 100.0L}) {
    Float80 s = 0, c = 0;
    qx::SinhCoshCore_80f(&v, &s, &c);
    Float80 x1 = v, other1 = 0;
    qx::SinhCoshCore_80f(&x1, &x1, &other1);
    Float80 x2 = v, other2 = 0;
    qx::SinhCoshCore_80f(&x2, &other2, &x2);
    EXPECT_EQ(hex80(x1), hex80(s)) << hex80(v);
    EXPECT_EQ(hex80(other1), hex80(c)) << hex80(v);
    EXPECT_EQ(hex80(x2), hex80(c)) << hex80(v);
    EXPECT_EQ(hex80(other2), hex80(s)) << hex80(v);
  }
}

// The pair routine is defined as cosh and sinh except on the intervals below 2^-5 where it uses
// other polynomials: on every other interval it must give their bits.
TEST(Hyperbolic80f, PairEqualsTheSingleRoutinesFromTwoPowMinus5) {
  X87Mode mode;
  Args80 args(3);
  for (int i = 0; i < 4000; ++i) {
    Float80 x;
    switch (i % 4) {
      case 0: x = args.uniform(0x1p-5L, 0.5L); break;
      case 1: x = args.uniform(0.5L, 26.166015625L); break;
      case 2: x = args.uniform(26.166015625L, 11357.2L); break;
      default: x = args.binade(false, 0x3ffa, 0x400c); break;
    }
    if (i & 8) x = -x;
    Float80 s = 0, c = 0;
    qx::SinhCoshCore_80f(&x, &s, &c);
    ASSERT_EQ(hex80(s), hex80(qx::SinhCore_80f(x))) << hex80(x);
    ASSERT_EQ(hex80(c), hex80(qx::CoshCore_80f(x))) << hex80(x);
  }
}

// Finite at the overflow bound (e^a/2 just below the largest extended number).
TEST(Hyperbolic80f, OverflowBoundIsFinite) {
  X87Mode mode;
  const Float80 c = qx::CoshCore_80f(kBound);
  EXPECT_TRUE(std::isfinite(c));
  EXPECT_GT(c, 0x1.fp16383L);
  EXPECT_EQ(hex80(qx::SinhCore_80f(kBound)), hex80(c));
  EXPECT_EQ(hex80(qx::SinhCore_80f(-kBound)), hex80(-c));
}

#ifdef QX_HAVE_MPFR

// The exact value with 256 bits, and the distance of a result from it in ulps of the exact
// value's binade in the 64-bit format.
class Oracle {
 public:
  Oracle() { mpfr_inits2(256, x_, y_, d_, static_cast<mpfr_ptr>(nullptr)); }
  ~Oracle() { mpfr_clears(x_, y_, d_, static_cast<mpfr_ptr>(nullptr)); }
  Oracle(const Oracle&) = delete;
  Oracle& operator=(const Oracle&) = delete;

  mpfr_srcptr exact(Fn f, Float80 x) {
    mpfr_set_ld(x_, x, MPFR_RNDN);
    switch (f) {
      case Fn::Cosh: case Fn::SinhCoshC: mpfr_cosh(y_, x_, MPFR_RNDN); break;
      case Fn::Sinh: case Fn::SinhCoshS: mpfr_sinh(y_, x_, MPFR_RNDN); break;
      case Fn::Tanh: mpfr_tanh(y_, x_, MPFR_RNDN); break;
    }
    return y_;
  }

  double ulps(Float80 y, Fn f, Float80 x) {
    mpfr_srcptr ex = exact(f, x);
    return ulp80(y, ex, d_);
  }

 private:
  mpfr_t x_, y_, d_;
};

struct Range {
  std::string name;
  std::function<Float80(Args80&)> draw;
};

// Arguments whose reduction n = round(a 256/ln 2) is 128 modulo 256, so that j = -128 and the
// minus side's row is 2^(1/2): a = (256 m + 128 + u) ln 2/256, |u| < 1/2, m = 1..36.
Float80 minus_row_edge(Args80& a) {
  const long m = 1 + static_cast<long>(a.uniform(0, 36));
  const Float80 u = a.uniform(-0.49L, 0.49L);
  return (256 * m + 128 + u) * 0.693147180559945309417232121458176568L / 256;
}

std::vector<Range> ranges(Fn f) {
  using A = Args80;
  std::vector<Range> r;
  struct Band { const char* name; unsigned lo, hi; };
  std::vector<Band> bands;
  std::vector<Range> extra;
  if (f == Fn::Tanh) {
    bands = {{"[2^-16382, 2^-75)", 1, 0x3fb3}, {"[2^-75, 2^-18)", 0x3fb4, 0x3fec},
             {"[2^-18, 2^-12)", 0x3fed, 0x3ff2}, {"[2^-12, 2^-7)", 0x3ff3, 0x3ff7},
             {"[2^-7, 0.5)", 0x3ff8, 0x3ffd}, {"[32, max]", 0x4004, 0x7ffe}};
    extra = {
        {"[0.5, 4.7)", [](A& a) { return a.uniform(0.5L, 4.699951171875L); }},
        {"[4.7, 32)", [](A& a) { return a.uniform(4.699951171875L, 32); }},
        {"4.7 +- 0.01", [](A& a) { return a.uniform(4.69L, 4.71L); }},
        {"0.5 +- 2^-10", [](A& a) { return a.uniform(0.5L - 0x1p-10L, 0.5L + 0x1p-10L); }},
        {"2^-7 +- 2^-17", [](A& a) { return a.uniform(0x1p-7L - 0x1p-17L, 0x1p-7L + 0x1p-17L); }},
    };
  } else {
    bands = {{"[2^-16382, 2^-75)", 1, 0x3fb3}, {"[2^-75, 2^-18)", 0x3fb4, 0x3fec},
             {"[2^-18, 2^-17)", 0x3fed, 0x3fed}, {"[2^-17, 2^-11)", 0x3fee, 0x3ff3},
             {"[2^-11, 2^-10)", 0x3ff4, 0x3ff4}, {"[2^-10, 2^-5)", 0x3ff5, 0x3ff9},
             {"[2^-5, 0.5)", 0x3ffa, 0x3ffd}};
    extra = {
        {"[0.5, 26.17)", [](A& a) { return a.uniform(0.5L, 26.166015625L); }},
        {"[26.17, bound]", [](A& a) { return a.uniform(26.166015625L, kBound); }},
        {"26.17 +- 0.01", [](A& a) { return a.uniform(26.156L, 26.176L); }},
        {"0.5 +- 2^-10", [](A& a) { return a.uniform(0.5L - 0x1p-10L, 0.5L + 0x1p-10L); }},
        {"2^-5 +- 2^-15", [](A& a) { return a.uniform(0x1p-5L - 0x1p-15L, 0x1p-5L + 0x1p-15L); }},
        {"below the bound", [](A& a) { return a.uniform(11350, kBound); }},
        {"minus row 2^(1/2)", minus_row_edge},
    };
  }
  for (const Band& b : bands) {
    const unsigned lo = b.lo, hi = b.hi;
    r.push_back({b.name, [lo, hi](A& a) { return a.binade(a.uniform(0, 1) < 0.5L, lo, hi); }});
  }
  r.push_back({"denormals", [](A& a) { return a.denormal(a.uniform(0, 1) < 0.5L); }});
  for (Range& e : extra) {
    auto draw = e.draw;
    r.push_back({e.name, [draw](A& a) { const Float80 x = draw(a); return a.uniform(0, 1) < 0.5L ? -x : x; }});
  }
  return r;
}

struct Worst {
  double ulps = 0;
  Float80 x = 0;
};

Worst measure(Fn f, const Range& range, int samples, std::uint64_t seed, X87Rounding rc) {
  Oracle oracle;
  Args80 args(seed);
  Worst w;
  for (int i = 0; i < samples; ++i) {
    const Float80 x = range.draw(args);
    const double u = oracle.ulps(call_in(f, x, rc), f, x);
    if (!(u <= w.ulps)) {
      w.ulps = u;
      w.x = x;
    }
  }
  return w;
}

// Samples a range; QELFX_F80_SAMPLES overrides for a longer measurement.
int samples(int fallback) {
  const char* s = std::getenv("QELFX_F80_SAMPLES");
  return s ? std::atoi(s) : fallback;
}

// Worst errors at rounding to nearest over 200000 samples of each range (seed 1): CoshCore_80f,
// SinhCore_80f and both outputs of SinhCoshCore_80f 0.5009, TanhCore_80f 0.5021; this test
// draws 20000 a range: 0.5004 and 0.5018.
double nearest_bound(Fn f) { return f == Fn::Tanh ? 0.505 : 0.503; }

std::string param_name(const ::testing::TestParamInfo<Fn>& info) {
  static const char* n[] = {"Cosh", "Sinh", "Tanh", "PairSinh", "PairCosh"};
  return n[static_cast<int>(info.param)];
}

class Hyperbolic80fAccuracy : public ::testing::TestWithParam<Fn> {};

TEST_P(Hyperbolic80fAccuracy, NearlyCorrectlyRoundedAtNearest) {
  const Fn f = GetParam();
  double worst = 0;
  for (const Range& r : ranges(f)) {
    const Worst w = measure(f, r, samples(20000), 1, kX87Nearest);
    std::printf("  %s %-22s worst %.4f ulp at %s (%.21Lg)\n", fn_name(f), r.name.c_str(), w.ulps,
                hex80(w.x).c_str(), w.x);
    EXPECT_LE(w.ulps, nearest_bound(f)) << r.name << " at " << hex80(w.x);
    worst = std::max(worst, w.ulps);
  }
  std::printf("  %s worst at nearest: %.4f ulp\n", fn_name(f), worst);
}

INSTANTIATE_TEST_SUITE_P(Routines, Hyperbolic80fAccuracy,
                         ::testing::Values(Fn::Cosh, Fn::Sinh, Fn::Tanh, Fn::SinhCoshS,
                                           Fn::SinhCoshC),
                         param_name);

// The path boundaries the definitions name, each side, within the bound of the sampled test.
TEST(Hyperbolic80fNamed, PathBoundaries) {
  Oracle oracle;
  X87Mode mode;
  const Float80 xs[] = {
      0.5L, next_down80(0.5L), 26.166015625L, next_down80(26.166015625L), 0x1p-5L,
      next_down80(0x1p-5L), 0x1p-10L, 0x1p-11L, 0x1p-17L, 0x1p-18L, 0x1p-75L, next_down80(0x1p-75L),
      0x1p-7L, next_down80(0x1p-7L), 0x1p-12L, 4.699951171875L, next_down80(4.699951171875L),
      next_down80(32.0L), kBound, next_down80(kBound), 384 * 0.6931471805599453094L / 256,
      9344 * 0.6931471805599453094L / 256};
  for (Float80 x : xs)
    for (Float80 v : {x, -x})
      for (Fn f : {Fn::Cosh, Fn::Sinh, Fn::Tanh, Fn::SinhCoshS, Fn::SinhCoshC}) {
        const double u = oracle.ulps(call(f, v), f, v);
        EXPECT_LE(u, nearest_bound(f)) << fn_name(f) << " of " << hex80(v);
      }
}

// Under directed x87 rounding (not the routines' design: the complex cores call them at
// nearest) the devices still hold: the results stay within about an ulp and the table rows in
// range. Measured over 20000 samples a range (seed 2): at most 1.0039 ulp (tanh rounding up).
TEST(Hyperbolic80fDirected, CloseUnderDirectedRounding) {
  for (Fn f : {Fn::Cosh, Fn::Sinh, Fn::Tanh, Fn::SinhCoshS, Fn::SinhCoshC})
    for (X87Rounding rc : {kX87Down, kX87Up, kX87TowardZero}) {
      double worst = 0;
      for (const Range& r : ranges(f)) {
        const Worst w = measure(f, r, samples(20000) / 10, 2, rc);
        EXPECT_LE(w.ulps, 1.01) << fn_name(f) << ", " << rounding_name(rc) << ", " << r.name
                               << " at " << hex80(w.x);
        worst = std::max(worst, w.ulps);
      }
      std::printf("  %s worst rounding %s: %.4f ulp\n", fn_name(f), rounding_name(rc), worst);
    }
}

#endif  // QX_HAVE_MPFR

}  // namespace
