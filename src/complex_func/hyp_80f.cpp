// Extended-precision hyperbolic cosine, sine, both at once, and tangent of one Float80.
//
// From |x| = 0.5 up the routines build on the exponential's reduction: a = (256 k + j) ln 2/256
// + r with |r| up to ln 2/512, r split into a 32-bit head rh and a tail, and e^r = 1 + rh + (E + O),
// e^-r = 1 - rh + (E - O) from one even part E and one odd part O, so both exponentials come
// from one reduction. 2^(+-j/256) is a head-and-tail pair of Exp2Table256_80f; the head times rh
// is exact, and the sums keep their rounding errors until the end. From 26.166015625 on, e^-a no
// longer shows in 64 bits and cosh, sinh are e^a/2, scaled in two factors so that overflow
// happens only in the last product. Tanh is 1 - 2/(1 + e^2a): below 4.699951171875 the quotient
// gets one Newton step, above it one division is enough.
//
// Below 0.5 odd and even polynomials in x, whose leading terms (x^2/2 and x^4/24, x^3/6, x^3/3
// and 2x^5/15) are formed exactly from a short head of x times single-precision heads of the
// coefficients; closer to zero shorter polynomials, and below 2^-75 the nudges that round
// correctly in every rounding mode.
//
// Measured against MPFR (tests/complex_func/test_hyp_80f.cpp), worst errors in ulps of the
// 64-bit result at rounding to nearest over 200000 sampled arguments of each path: CoshCore_80f,
// SinhCore_80f and both outputs of SinhCoshCore_80f 0.5009, TanhCore_80f 0.5021 (all near 0.5);
// under directed x87 rounding at most 1.0039.
//
// Every step is plain x87 arithmetic at 64-bit precision in the order written: the compiler
// neither contracts nor reassociates it (-ffp-contract=off, no fast-math).
#include <bit>
#include <cstdint>
#include <cstring>

#include "complex_func/float80.h"
#include "complex_func/ln_exp_80f.h"

namespace qx {

namespace {

constexpr double d64(std::uint64_t b) { return std::bit_cast<double>(b); }
constexpr float f32(std::uint32_t b) { return std::bit_cast<float>(b); }

constexpr double kSign[2] = {1.0, -1.0};
constexpr double kSign2[2] = {2.0, -2.0};

// 2^10000 and its signed table: their product overflows to a signed infinity. 2^-10000 with its
// sign, taken from +-1, gives +-1 under rounding to nearest and the neighbour toward zero under
// directed rounding toward zero.
constexpr Float80 kHuge = x80(0x670f, 0x8000000000000000ull);
constexpr Float80 kHugeSigned[2] = {x80(0x670f, 0x8000000000000000ull),
                                    x80(0xe70f, 0x8000000000000000ull)};
constexpr Float80 kTinySigned[2] = {x80(0x18ef, 0x8000000000000000ull),
                                    x80(0x98ef, 0x8000000000000000ull)};

// (x 2^75 +- x) 2^-75: x itself under rounding to nearest, one step away from it under the
// directed mode that the function's next term points to.
constexpr float kTwo75 = f32(0x65000000u);
constexpr float kTwoM75 = f32(0x1a000000u);

constexpr float kTwo32 = f32(0x4f800000u);     // 2^32
constexpr double kSplitHi = d64(0x41f0000000100000ull);  // 2^32 + 1
constexpr float kSplitLo = f32(0xcf800000u);   // -2^32
constexpr float kShift48 = 0x1.8p48f;          // 1.5 2^48: multiples of 2^-15 below 2^48
constexpr float kShift32 = 0x1.8p32f;          // 1.5 2^32: multiples of 2^-31
constexpr float kShift52 = 0x1.8p52f;          // 1.5 2^52: (v + C v) - C v keeps 11 bits of v

// The largest argument of cosh and sinh with a finite result: ln(2 (largest extended)),
// rounded down (400c b174ddc031aec0e9).
constexpr std::uint64_t kOverflowSig = 0xb174ddc031aec0e9ull;

// Cosh below 0.5.
constexpr Float80 kCc = x80(0x3ffe, 0x8000000000d55555ull);
constexpr Float80 kCd1 = x80(0x3ffa, 0xaaaaaad55555596eull);
constexpr Float80 kCd2 = x80(0x3ffd, 0xfffffffffffff3deull);
constexpr Float80 kCc1 = x80(0x3fef, 0xd00ecf278bd8e035ull);
constexpr Float80 kCc2 = x80(0x3ffa, 0xaaaaaaaaaaad1b8eull);
constexpr Float80 kCc3 = x80(0x3ff5, 0xb60b60b3e37461b8ull);
constexpr Float80 kCc4 = x80(0x3ffd, 0xfffffffffffffffbull);
constexpr Float80 kCk6 = x80(0x3fea, 0xaaaaaaaaaaab3faeull);
constexpr Float80 kCk5 = x80(0x3ff5, 0xb60b60b60b60b42dull);
constexpr Float80 kCk4 = x80(0x3fef, 0xd00d00d00d07750dull);
constexpr Float80 kCk3 = x80(0x3fe9, 0x93f27dbbb69fd6a6ull);
constexpr Float80 kCk2 = x80(0x3fe2, 0x8f76c7a664af780dull);
constexpr Float80 kCk1 = x80(0x3fda, 0xc9cb26c901c2c2baull);
constexpr Float80 kCk0 = x80(0x3fd2, 0xd8269151b0870ad8ull);
constexpr float kT4h = f32(0x3d2aaa00u);  // 0.0416660308837890625, the head of 1/24; k6 its tail

// Sinh below 0.5.
constexpr Float80 kSc = x80(0x3ffc, 0xaaaaaaaaad555555ull);
constexpr Float80 kSc0 = x80(0x3ff8, 0x888888ea0ea1072eull);
constexpr Float80 kSc1 = x80(0x3ffc, 0xaaaaaaaaaaaa7333ull);
constexpr Float80 kSa = x80(0x3ff8, 0x888888888888dc98ull);
constexpr Float80 kSb = x80(0x3ff2, 0xd00d00cf21a11946ull);
constexpr Float80 kSd = x80(0x3fec, 0xb8f02a2a23c7c93bull);
constexpr Float80 kSixth = x80(0x3ffc, 0xaaaaaaaaaaaaaaabull);
constexpr Float80 kSk7 = x80(0x3fec, 0xaaaaaaaaaaaaaa64ull);
constexpr Float80 kSk6 = x80(0x3ff8, 0x8888888888888889ull);
constexpr Float80 kSk5 = x80(0x3ff2, 0xd00d00d00d00cc9eull);
constexpr Float80 kSk4 = x80(0x3fec, 0xb8ef1d2ab642ae79ull);
constexpr Float80 kSk3 = x80(0x3fe5, 0xd7322b3f8c663d3eull);
constexpr Float80 kSk2 = x80(0x3fde, 0xb09230db5a5128acull);
constexpr Float80 kSk1 = x80(0x3fd6, 0xd73efe3ca397915dull);
constexpr Float80 kSk0 = x80(0x3fce, 0xcb834b6da4a406b9ull);
constexpr float kT3h = f32(0x3e2aaa00u);  // 0.16666412353515625, the head of 1/6; k7 its tail

// Tanh below 0.5: tanh a = a (1 + (t3 + Y0) a^2 + (t5 + X0) a^4 + Y1 a^6 + X1 a^8 + ...
// + Y7 a^30 + X7 a^32).
constexpr Float80 kTY[8] = {
    x80(0xbff1, 0xaaaaaaaaaaaaa9f1ull), x80(0xbffa, 0xdd0dd0dd0dd0d1d3ull),
    x80(0xbff8, 0x91371aaf356dc816ull), x80(0xbff5, 0xbed1b22444291754ull),
    x80(0xbff2, 0xfabeadb1084039c2ull), x80(0xbff0, 0xa4b7c8ec7e0eb97dull),
    x80(0xbfed, 0xd5fdcff2d4b661a4ull), x80(0xbfea, 0xd863baf96ddf1719ull)};
constexpr Float80 kTX[8] = {
    x80(0x3ff0, 0x888888888887ca38ull), x80(0x3ff9, 0xb327a4416084919aull),
    x80(0x3ff6, 0xeb69e8707cc9b389ull), x80(0x3ff4, 0x9aac11d40b828030ull),
    x80(0x3ff1, 0xcb3e598441cc0bd7ull), x80(0x3fef, 0x855375e938080bffull),
    x80(0x3fec, 0xa493946060059919ull), x80(0x3fe8, 0xaf03544ed6a66560ull)};
constexpr Float80 kTu3 = x80(0xbffd, 0xaaaaaaaaaaaaaaa8ull);
constexpr Float80 kTu5 = x80(0x3ffc, 0x888888888883bdf3ull);
constexpr Float80 kTu7 = x80(0xbffa, 0xdd0dd0d497125d40ull);
constexpr Float80 kTu9 = x80(0x3ff9, 0xb32418b434548180ull);
constexpr Float80 kTv3 = x80(0xbffd, 0xaaaaaaaaaaaa8d33ull);
constexpr Float80 kTv5 = x80(0x3ffc, 0x88888820ea0ed956ull);
constexpr Float80 kTw3 = x80(0xbffd, 0xaaaaaaaaa5555555ull);
constexpr float kTt3h = f32(0xbeaaa000u);  // -0.333251953125, the head of -1/3
constexpr float kTt5h = f32(0x3e088000u);  // 0.13330078125, the head of 2/15

struct Arg {
  std::uint32_t e;     // biased exponent
  std::uint32_t sign;  // 0 or 1
  std::uint32_t key;   // sign/exponent word and top 16 significand bits
  std::uint64_t sig;
};

Arg classify(Float80 x) {
  const Float80Bits b = bits80(x);
  return {b.se & 0x7fffu, static_cast<std::uint32_t>(b.se >> 15),
          (static_cast<std::uint32_t>(b.se) << 16) | static_cast<std::uint32_t>(b.sig >> 48), b.sig};
}

// |x| from 26.166015625 on (sign and the two lowest key bits ignored).
bool beyond_both(const Arg& g) { return (g.key & 0x7ffffffcu) > 0x4003d153u; }
bool overflows(const Arg& g) { return g.e >= 0x400d || (g.e == 0x400c && g.sig > kOverflowSig); }

// Step HypExp_80f, steps 1 to 3: a = (n - j) ln 2/256 + j ln 2/256 + r, r = rh + rl with rh of
// about 32 bits, e^r = 1 + rh + (E + O) and e^-r = 1 - rh + (E - O).
struct HypReduced {
  std::int32_t n;
  std::int32_t j;
  Float80 rh;
  Float80 E;  // even part: r^2/2 + ...
  Float80 O;  // odd part: rl + r^3/6 + ...
};

HypReduced hyp_reduce(Float80 a) {
  using namespace exp80;
  const Reduction red = reduce(a);
  const Float80 N = red.N;
  const Float80 r0 = a + N * static_cast<Float80>(kA);
  Float80 r = r0 - N * static_cast<Float80>(kB);
  HypReduced h;
  h.n = red.n;
  h.j = red.j;
  h.rh = r * static_cast<Float80>(kSplitHi) + r * static_cast<Float80>(kSplitLo);
  const Float80 rl = (r0 - h.rh) - N * static_cast<Float80>(kB);
  r = h.rh + rl;
  const Float80 r2 = r * r;
  h.E = r2 * (0.5f + r2 * (kP2 + kP0 * r2));
  h.O = rl + (r2 * r) * (kP3 + kP1 * r2);
  return h;
}

// S + R with S the rounded leading sum and R the rest.
struct Side {
  Float80 S;
  Float80 R;
};

// Step 5, plus side: 2^(j/256) e^r.
Side plus_side(const HypReduced& h) {
  const double* pair = Exp2Table256_80f[h.j + 128];
  const Float80 hi = pair[0];
  const Float80 lo = pair[1];
  const Float80 rhi = h.rh * hi;  // exact: 32 bits times 32 bits
  Side s;
  s.S = hi + rhi;
  s.R = (lo + ((hi - s.S) + rhi)) + ((h.E + h.O) * (hi + lo) + h.rh * lo);
  return s;
}

// Step 5, minus side: 2^(-j/256) e^-r. The row of 2^(-j/256) is 128 - j, which for j = -128
// would be a 257th row, 2^(1/2): that one is twice row 0, 2^(-1/2), both halves doubled
// exactly (the head keeps its 32 bits, so rh times it stays exact).
Side minus_side(const HypReduced& h) {
  const int row = 128 - h.j;
  Float80 hi, lo;
  if (row < 256) {
    hi = Exp2Table256_80f[row][0];
    lo = Exp2Table256_80f[row][1];
  } else {
    hi = 2 * static_cast<Float80>(Exp2Table256_80f[0][0]);
    lo = 2 * static_cast<Float80>(Exp2Table256_80f[0][1]);
  }
  const Float80 rhi = h.rh * hi;
  Side s;
  s.S = hi - rhi;
  s.R = ((h.E - h.O) * (hi + lo) - lo * h.rh) + (((hi - s.S) - rhi) + lo);
  return s;
}

// Step 6: c+ = 2^(k - 1) and c- = 2^(-k - 1) as singles, from D = k in the exponent field.
struct Scales {
  Float80 plus;
  Float80 minus;
};

Scales half_scales(const HypReduced& h) {
  const std::uint32_t D = (static_cast<std::uint32_t>(h.n - h.j) << 15) & 0xff800000u;
  return {static_cast<Float80>(std::bit_cast<float>(0x3f000000u + D)),
          static_cast<Float80>(std::bit_cast<float>(0x3f000000u - D))};
}

// +-e^a/2 for a from 26.166015625 to the overflow bound: (S+ + R+) 2^(k - 1) with 2^(k - 1)
// applied as 2^(k - 33) (representable up to the largest k) and 2^32, so that an overflow
// happens only in the last products. sign_bit 0x8000 makes the scale negative.
Float80 half_exp_large(Float80 a, std::uint32_t sign_bit) {
  const HypReduced h = hyp_reduce(a);
  const Side p = plus_side(h);
  const std::uint32_t k = static_cast<std::uint32_t>(h.n - h.j) >> 8;
  const Float80 s1 = make80(static_cast<std::uint16_t>(((k + 0x3fdeu) & 0x7fffu) | sign_bit),
                            0x8000000000000000ull);
  return (p.S * s1) * kTwo32 + (p.R * s1) * kTwo32;
}

// +-infinity (or +-largest under rounding toward zero) from 2^10000 squared, at run time.
Float80 overflow_signed(std::uint32_t sign) { return opaque80(kHuge) * kHugeSigned[sign]; }

// a in [0.5, 26.166015625): both exponentials of one reduction.
struct BothSides {
  Float80 cpS, cpR;  // c+ S+, c+ R+
  Float80 cmS, cmR;  // c- S-, c- R-
};

BothSides both_sides(Float80 a, Float80 s) {
  const HypReduced h = hyp_reduce(a);
  const Side p = plus_side(h);
  const Side m = minus_side(h);
  Scales c = half_scales(h);
  c.plus = c.plus * s;
  c.minus = c.minus * s;
  return {c.plus * p.S, c.plus * p.R, c.minus * m.S, c.minus * m.R};
}

Float80 cosh_mid(Float80 a) {
  const BothSides b = both_sides(a, 1);
  const Float80 Z = b.cpS + b.cmS;
  const Float80 eZ = (b.cpS - Z) + b.cmS;
  return Z + ((b.cpR + b.cmR) + eZ);
}

Float80 sinh_mid(Float80 a, Float80 s) {
  const BothSides b = both_sides(a, s);
  const Float80 Z = b.cpS - b.cmS;
  return Z + (((b.cpS - Z) - b.cmS) + (b.cpR - b.cmR));
}

// Cosh on [2^-5, 0.5): 1 + a^2/2 + a^4/24 + ..., the first two terms from the exact a^2 = H + L
// (ah a multiple of 2^-15) and the head of 1/24, rounded to a multiple of 2^-15 so that 1 + Sh
// is exact.
Float80 cosh_poly(Float80 a) {
  const Float80 ah = (a + kShift48) - kShift48;
  const Float80 al = a - ah;
  const Float80 L = al * (a + ah);
  const Float80 H = ah * ah;
  const Float80 a2 = a * a;
  const Float80 a4 = a2 * a2;
  const Float80 T = a4 * (kCk5 + a4 * (kCk3 + a4 * kCk1)) +
                    a2 * (kCk6 + a4 * (kCk4 + a4 * (kCk2 + a4 * kCk0)));
  const Float80 t4h = kT4h;
  const Float80 hh = 0.5f * H;
  const Float80 H2 = t4h * (H * H);
  const Float80 Sh = (kShift48 + (hh + H2)) - kShift48;
  const Float80 Sl = (a2 * (T + t4h * L) + (t4h * H) * L + 0.5f * L) + ((hh - Sh) + H2);
  return (1 + Sh) + Sl;
}

// Sinh on [2^-5, 0.5), of a = |x|, times s: a + a^3/6 + ..., a + t3h ah^3 exact.
Float80 sinh_poly(Float80 a, Float80 s) {
  const Float80 ah = (a + kShift48) - kShift48;
  const Float80 al = a - ah;
  const Float80 L = a * al + ah * al;
  const Float80 a2 = a * a;
  const Float80 a4 = a2 * a2;
  const Float80 P = a2 * (kSk7 + a4 * (kSk5 + a4 * (kSk3 + a4 * kSk1))) +
                    a4 * (kSk6 + a4 * (kSk4 + a4 * (kSk2 + a4 * kSk0)));
  const Float80 t3h = kT3h;
  const Float80 ah2 = ah * ah;
  const Float80 t3ah3 = t3h * (ah2 * ah);  // exact: 15 bits times 42 bits
  const Float80 Z = ah + t3ah3;
  return s * Z + s * (((a * (P + t3h * L) + (t3h * ah2) * al) + al) + ((ah - Z) + t3ah3));
}

// Sinh on [2^-10, 2^-5), the form of SinhCore_80f.
Float80 sinh_small(Float80 x) {
  const Float80 x2 = x * x;
  const Float80 x4 = x2 * x2;
  return x + x * (x2 * (kSixth + kSb * x4) + x4 * (kSa + kSd * x4));
}

// x + (c1 + c0 x^2) x^3 and x + c x^3, the sinh of the two intervals below.
Float80 sinh_c1c0(Float80 x) {
  const Float80 x2 = x * x;
  return x + ((kSc1 + kSc0 * x2) * x2) * x;
}
Float80 sinh_c(Float80 x) { return x + (kSc * (x * x)) * x; }

// Cosh on [2^-11, 2^-5) and [2^-18, 2^-11) and [2^-75, 2^-18), the forms of CoshCore_80f.
Float80 cosh_c4(Float80 x) {
  const Float80 x2 = x * x;
  const Float80 x4 = x2 * x2;
  return 1 + (x2 * (kCc4 + kCc3 * x4) + x4 * (kCc2 + kCc1 * x4));
}
Float80 cosh_d(Float80 x) {
  const Float80 x2 = x * x;
  return 1 + (kCd2 + kCd1 * x2) * x2;
}
Float80 cosh_c(Float80 x) { return 1 + (kCc * x) * x; }

Float80 sinh_tiny(Float80 x) { return (x * kTwo75 + x) * kTwoM75; }

}  // namespace

Float80 CoshCore_80f(Float80 x) {
  const Arg g = classify(x);
  const Float80 a = x * static_cast<Float80>(kSign[g.sign]);
  if (beyond_both(g)) {
    if (g.e == 0x7fff) return a;  // +inf for both infinities, the NaN (quieted) for a NaN
    if (overflows(g)) return make80(0x7fff, 0x8000000000000000ull);
    return half_exp_large(a, 0);
  }
  if (g.e >= 0x3ffe) return cosh_mid(a);
  if (g.e >= 0x3ffa) return cosh_poly(a);
  if (g.e >= 0x3ff4) return cosh_c4(x);
  if (g.e >= 0x3fed) return cosh_d(x);
  if (g.e >= 0x3fb4) return cosh_c(x);
  return 1 + a;  // below 2^-75, zeros and denormals included
}

Float80 SinhCore_80f(Float80 x) {
  const Arg g = classify(x);
  const Float80 s = kSign[g.sign];
  if (beyond_both(g)) {
    if (g.e == 0x7fff) return x;
    if (overflows(g)) return overflow_signed(g.sign);
    return half_exp_large(x * s, g.sign << 15);
  }
  if (g.e >= 0x3ffe) return sinh_mid(x * s, s);
  if (g.e >= 0x3ffa) return sinh_poly(x * s, s);
  if (g.e >= 0x3ff5) return sinh_small(x);
  if (g.e >= 0x3fee) return sinh_c1c0(x);
  if (g.e >= 0x3fb4) return sinh_c(x);
  if ((g.sig | g.e) == 0) return x;  // +-0
  return sinh_tiny(x);
}

void SinhCoshCore_80f(const Float80* px, Float80* psinh, Float80* pcosh) {
  const Float80 x = *px;  // read before either output is written: they may alias it
  const Arg g = classify(x);
  const Float80 s = kSign[g.sign];
  const Float80 a = x * s;
  Float80 sh, ch;
  if (beyond_both(g)) {
    if (g.e == 0x7fff) {
      sh = x;
      ch = a;
    } else if (overflows(g)) {
      sh = overflow_signed(g.sign);
      ch = make80(0x7fff, 0x8000000000000000ull);
    } else {
      sh = half_exp_large(a, g.sign << 15);
      ch = half_exp_large(a, 0);
    }
  } else if (g.e >= 0x3ffe) {
    const BothSides b = both_sides(a, 1);
    Float80 Z = b.cpS + b.cmS;
    const Float80 eZ = (b.cpS - Z) + b.cmS;
    ch = Z + ((b.cpR + b.cmR) + eZ);
    // sinh with c+ and c- times s, as SinhCore_80f: exact sign changes of the same products.
    const Float80 cpS = s * b.cpS, cmS = s * b.cmS, cpR = s * b.cpR, cmR = s * b.cmR;
    Z = cpS - cmS;
    sh = Z + (((cpS - Z) - cmS) + (cpR - cmR));
  } else if (g.e >= 0x3ffa) {
    sh = sinh_poly(a, s);
    ch = cosh_poly(a);
  } else if (g.e >= 0x3ff4) {  // [2^-11, 2^-5), both by Horner's rule in x^2
    const Float80 x2 = x * x;
    sh = x + (x2 * x) * (kSixth + x2 * (kSa + x2 * (kSb + x2 * kSd)));
    ch = 1 + x2 * (kCc4 + x2 * (kCc2 + x2 * (kCc3 + x2 * kCc1)));
  } else if (g.e >= 0x3fed) {  // [2^-18, 2^-11)
    sh = sinh_c1c0(x);
    ch = cosh_d(x);
  } else if (g.e >= 0x3fb4) {  // [2^-75, 2^-18)
    sh = sinh_c(x);
    ch = cosh_c(x);
  } else {
    sh = (g.sig | g.e) == 0 ? x : sinh_tiny(x);
    ch = 1 + a;
  }
  *psinh = sh;
  *pcosh = ch;
}

Float80 TanhCore_80f(Float80 x) {
  const Arg g = classify(x);
  if (g.e >= 0x4004) {  // |x| >= 32
    if (g.e == 0x7fff) {
      if (g.sig != 0x8000000000000000ull) return x;  // a NaN, unchanged
      return kSign[g.sign];
    }
    return static_cast<Float80>(kSign[g.sign]) - opaque80(kTinySigned[g.sign]);
  }
  const Float80 s = kSign[g.sign];
  if (g.e >= 0x3ffe) {  // [0.5, 32): 1 - 2/(1 + e^2a)
    const Float80 s2 = kSign2[g.sign];
    const HypReduced h = hyp_reduce(x * s2);
    const double* pair = Exp2Table256_80f[h.j + 128];
    const Float80 hi = pair[0];
    const Float80 lo = pair[1];
    const Float80 EO = h.E + h.O;
    const Float80 P = h.rh * hi;  // exact
    const Float80 G = EO * hi + (h.rh + EO) * lo;
    const std::uint32_t D = (static_cast<std::uint32_t>(h.n - h.j) << 15) & 0xff800000u;
    const Float80 scale = std::bit_cast<float>(D + 0x3f800000u);  // 2^k
    if ((g.key & 0x7ffffffeu) < 0x40019666u) {  // |x| < 4.699951171875: one Newton step
      const Float80 V = ((P + hi) + kTwo32) - kTwo32;  // multiple of 2^-31
      const Float80 Dh = V * scale + 1;                // exact, 33 bits
      const Float80 Dl = scale * (((P + (hi - V)) + lo) + G);
      const Float80 q = 1 / (Dh + Dl);
      const Float80 qh = (q + kShift32) - kShift32;  // multiple of 2^-31, Dh qh exact
      const Float80 ql = q - qh;
      const Float80 rho = ((Dh * qh - 1) + Dh * ql) + Dl * q;  // D q - 1, Dh qh - 1 exact
      return (s - qh * s2) - s2 * (ql - q * rho);
    }
    return s - s2 / (1 + (((P + G) + lo) + hi) * scale);
  }
  if (g.e >= 0x3ff8) {  // [2^-7, 0.5)
    const Float80 a = x * s;
    const Float80 Ca = kShift52 * a;
    const Float80 ah = (a + Ca) - Ca;  // 11 bits
    const Float80 al = a - ah;
    const Float80 a2 = a * a;
    const Float80 y = a2 * a2;
    Float80 X = kTX[7], Y = kTY[7];
    for (int i = 6; i >= 0; --i) {
      X = kTX[i] + X * y;
      Y = kTY[i] + Y * y;
    }
    const Float80 Pt = a2 * Y + y * X;
    const Float80 L = a * al + ah * al;
    const Float80 ah2 = ah * ah;
    const Float80 L4 = a2 * L + ah2 * L;
    const Float80 t3h = kTt3h, t5h = kTt5h;
    const Float80 U = t3h * ah2 + t5h * (ah2 * ah2);
    const Float80 Ur = (U + kShift48) - kShift48;
    const Float80 V = ((Pt + t5h * L4) + t3h * L) + (U - Ur);
    return s * (ah + Ur * ah) + s * (al + (a * V + Ur * al));
  }
  if (g.e >= 0x3ff3) {  // [2^-12, 2^-7)
    const Float80 x2 = x * x;
    const Float80 x4 = x2 * x2;
    return x + x * (x2 * (kTu3 + kTu7 * x4) + x4 * (kTu5 + kTu9 * x4));
  }
  if (g.e >= 0x3fed) {  // [2^-18, 2^-12)
    const Float80 x2 = x * x;
    return x + ((kTv3 + kTv5 * x2) * x2) * x;
  }
  if (g.e >= 0x3fb4) return x + (kTw3 * (x * x)) * x;  // [2^-75, 2^-18)
  if ((g.sig | g.e) == 0) return x;                      // +-0
  return (x * kTwo75 - x) * kTwoM75;
}

}  // namespace qx
