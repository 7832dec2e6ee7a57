// Extended-precision tangent of one Float80.
//
// Tiny arguments take short odd polynomials by binade range. From 2^-10 on the argument is
// reduced modulo pi/4 to a signed r = rh + rl (rh with 15 significant bits) and an octant k:
// tan x = tan r when (k + 1) AND 2 is zero, else -cot r. Below pi/64 tan r and -cot r come from
// polynomials, with the leading terms r and -1/r carried apart; above, r = j*pi/64 + r' with
// the tables at a = j*pi/64 and
//   tan(a + r') = tan a + (tan a + cot a) t / (cot a - t),
//   -cot(a + r') = -cot a + (tan a + cot a) t / (tan a + t),    t = tan r',
// each quotient by a reciprocal refined by one Newton step on its split head.
//
// Every step is plain x87 arithmetic at 64-bit precision in the written order (-ffp-contract=off,
// no fast-math), so the splits (v + C*v) - C*v and the compensated sums stay as written. The
// few products marked double are formed on the vector unit: exact, or a small correction term.
// Measured against MPFR (round to nearest): within 0.5012 extended ulp (worst 0.50111, on the
// tangent polynomial below pi/64) over 3000000 samples of every path, both signs, and within
// 0.4991 at the arguments nearest to multiples of pi/4 and pi/64 (poles and zeros included).
#include <bit>
#include <cstdint>

#include "complex_func/float80.h"
#include "complex_func/sincos_80f.h"
#include "complex_func/tan_80f.h"

namespace qx {

namespace {

constexpr double d64(std::uint64_t b) { return std::bit_cast<double>(b); }
constexpr float f32(std::uint32_t b) { return std::bit_cast<float>(b); }

int exp_field(Float80 x) { return bits80(x).se & 0x7fff; }

constexpr std::uint64_t kInfSig = 0x8000000000000000ull;
constexpr float kTwo75 = f32(0x65000000u);
constexpr float kTwoMinus75 = f32(0x1a000000u);
constexpr double kSign[2] = {1.0, -1.0};

constexpr double kFourOverPi = d64(0x3ff45f306dc9c883ull);
constexpr Float80 kSixtyFourOverPi = x80(0x4003, 0xa2f9836e4e44152aull);
// -pi/64 as a 31-bit head (j times it is exact) and the double of the rest.
constexpr double kNegPi64Hi = d64(0xbfa921fb54400000ull);
constexpr double kNegPi64Lo = d64(0xbd80b4611a626331ull);
// 1.5*2^48: (v + Cs*v) - Cs*v keeps the leading 15 bits of v; (v + Cs) - Cs rounds v to a
// multiple of 2^-15.
constexpr float kCs = f32(0x57c00000u);
constexpr double kCsD = 422212465065984.0;

// Short polynomials below 2^-10.
constexpr Float80 kTinyC = x80(0x3ffd, 0xaaaaaaaaab333444ull);   // [2^-75, 2^-19)
constexpr Float80 kSmallC1 = x80(0x3ffc, 0x888888bfcc6b5d1aull);  // [2^-19, 2^-12)
constexpr Float80 kSmallC2 = x80(0x3ffd, 0xaaaaaaaaaaaaa736ull);
constexpr Float80 kMidA = x80(0x3ff9, 0xb327ad54e4ae415dull);  // [2^-12, 2^-10)
constexpr Float80 kMidB = x80(0x3ffc, 0x8888888888888889ull);
constexpr Float80 kMidC = x80(0x3ffa, 0xdd0dd0dd0da37ad5ull);
constexpr Float80 kMidD = x80(0x3ffd, 0xaaaaaaaaaaaaaaabull);

// Tangent tail T(r) = tan r / r - 1 on |r| < pi/64: a5 r^2 + a4 r^4 + a3 r^6 + a1 r^8 + a2 r^10
// + a0 r^12.
constexpr Float80 kA0 = x80(0x3ff6, 0xec1acdfa377c81f7ull);
constexpr Float80 kA1 = x80(0x3ff9, 0xb327a4464a5bed85ull);
constexpr Float80 kA2 = x80(0x3ff8, 0x9136fbf9450380c3ull);
constexpr Float80 kA3 = x80(0x3ffa, 0xdd0dd0dd0d75e827ull);
constexpr Float80 kA4 = x80(0x3ffc, 0x88888888888889bcull);
constexpr Float80 kA5 = x80(0x3ffd, 0xaaaaaaaaaaaaaaabull);
// Cotangent tail K(r) = 1/r - cot r = r (1/3 + c4 r^2 + c3 r^4 + c1 r^6 + c2 r^8 + c0 r^10).
constexpr Float80 kC0 = x80(0x3fec, 0x915b6ceadec1e375ull);
constexpr Float80 kC1 = x80(0x3ff2, 0xddebbc99bfaa9234ull);
constexpr Float80 kC2 = x80(0x3fef, 0xb35477029ef47093ull);
constexpr Float80 kC3 = x80(0x3ff6, 0x8ab355e008aafd63ull);
constexpr Float80 kC4 = x80(0x3ff9, 0xb60b60b60b60b60cull);

// The leading 15 bits of v.
inline Float80 head15(Float80 v) {
  const Float80 C = kCs * v;
  return (v + C) - C;
}

inline Float80 tan_tail(Float80 s2, Float80 s4) {
  return s2 * (kA5 + (kA3 + kA2 * s4) * s4) + s4 * (kA4 + (kA1 + kA0 * s4) * s4);
}

// The reduced argument: r = rh + rl (sign of x included), rh with 15 significant bits, octant k.
struct Reduced {
  Float80 rh, rl;
  std::uint32_t k;
};

Reduced reduce(Float80 x, int negative) {
  const double s = kSign[negative];
  const Float80 ax = s * x;
  Reduced a;
  if (exp_field(ax * kFourOverPi) <= 0x3ffe) {
    // |x| < pi/4: no reduction.
    a.rh = head15(x);
    a.rl = x - a.rh;
    a.k = 0;
  } else if (exp_field(ax) <= 0x401c) {
    Float80 c, lo;
    a.k = static_cast<std::uint32_t>(CodyWaitePiOver4_80f(ax, 0, &c, &lo));
    const Float80 ch = head15(c);
    a.rh = s * ch;
    a.rl = s * (lo + (c - ch));
  } else {
    double o[2];
    a.k = static_cast<std::uint32_t>(ReducePiOver4_80f(&ax, 0, o));
    const double Ch = kCsD * o[0];
    const Float80 hi = o[0];
    const Float80 rh0 = (hi + Ch) - Ch;
    const Float80 rl0 = (hi - rh0) + o[1];
    a.rh = s * rh0;
    a.rl = s * rl0;
  }
  return a;
}

// |r| < pi/64.
Float80 tan_small(Float80 rh, Float80 rl, Float80 r) {
  const Float80 r2 = r * r;
  const Float80 r4 = r2 * r2;
  const Float80 T = tan_tail(r2, r4);
  const Float80 Th = head15(T);
  const Float80 Tl = T - Th;
  const Float80 Z = rh + Th * rh;
  return Z + (((r * Tl + Th * rl) + rl) + ((rh - Z) + Th * rh));
}

Float80 negcot_small(Float80 rh, Float80 rl, Float80 r) {
  const Float80 q = -1.0L / r;
  const Float80 qh = head15(q);
  const Float80 ql = q - qh;
  // e = 1 + r*q, the residual of the rounded reciprocal: -1/r = q (1 + e + ...).
  const Float80 e = (1.0L + rh * qh) + (rl * q + rh * ql);
  const Float80 s2 = rh * rh + (rl * r + rh * rl);
  const Float80 s4 = s2 * s2;
  const Float80 K = r * ((kA5 + (kC3 + kC2 * s4) * s4) + s2 * (kC4 + (kC1 + kC0 * s4) * s4));
  return qh + (K + (ql + q * e));
}

// |r| in [pi/64, pi/4]: j = trunc(r*64/pi), r' = r - j*pi/64.
Float80 tan_table(Float80 rh, Float80 rl, Float80 u, bool cot) {
  const Float80Bits ub = bits80(u);
  const int ue = (ub.se & 0x7fff) - 16383;  // 0 to 4
  int j = static_cast<int>(ub.sig >> (63 - ue));
  if (ub.se & 0x8000) j = -j;
  const double jd = j;
  const Float80 rh1 = rh + jd * kNegPi64Hi;  // double product, exact
  const Float80 rl1 = rl + jd * kNegPi64Lo;  // double product
  const Float80 r1 = rh1 + rl1;
  const double* G = TanCotPi64Table_80f[j + 17];
  const double* Tj = TanPi64Table_80f[j + 17];
  const double* Mj = NegCotPi64Table_80f[j + 17];

  if (!cot) {
    // t = tan r' = th + tl, th with 15 bits.
    const Float80 s2 = r1 * r1;
    const Float80 T = tan_tail(s2, s2 * s2);
    const Float80 Th = head15(T);
    const Float80 Tl = T - Th;
    const Float80 Y = (r1 * Tl + Th * rl1) + rl1;
    const Float80 tH = rh1 + Th * rh1;
    const Float80 t = tH + Y;
    const Float80 th = head15(t);
    const Float80 tl = (tH - th) + Y;
    // N = G t, D = -cot a + t, q = -1/D = qh + qL.
    const Float80 Nh = G[0] * th;
    const Float80 Nl = G[1] * (th + tl) + G[0] * tl;
    const Float80 Dh = Mj[0] + th;
    const Float80 Dl = tl + Mj[1];
    const Float80 q = -1.0L / (Dh + Dl);
    const Float80 qh = head15(q);
    const Float80 e = (1.0L + Dh * qh) + (Dl * q + Dh * (q - qh));
    const Float80 qL = (q - qh) + q * e;
    const Float80 S = Tj[0] + Nh * qh;
    return S + ((Nh * qh - (S - Tj[0])) + (((Nh + Nl) * qL + Nl * qh) + Tj[1]));
  }
  // t = tan r' = rh' + tl.
  const Float80 s2 = rh1 * rh1 + (rl1 * r1 + rh1 * rl1);
  const Float80 T = tan_tail(s2, s2 * s2);
  const Float80 tl = rl1 + r1 * T;
  const Float80 t = rh1 + tl;
  // N = G t = Nr + Nrl, Nr on multiples of 2^-15; D = tan a + t, q = 1/D = qh + qL.
  const Float80 NL = G[1] * t + G[0] * tl;
  const Float80 N = G[0] * rh1 + NL;
  const Float80 Nr = (N + kCs) - kCs;
  const Float80 Nrl = NL + (G[0] * rh1 - Nr);
  const Float80 Dh = Tj[0] + rh1;
  const Float80 Dl = tl + Tj[1];
  const Float80 q = 1.0L / (Dh + Dl);
  const Float80 qh = (kCs + q) - kCs;
  const Float80 e = (Dl * q + Dh * (q - qh)) + (Dh * qh - 1.0L);
  const Float80 qL = (q - qh) - q * e;
  return (Mj[0] + Nr * qh) + (((Nr + Nrl) * qL + Nrl * qh) + Mj[1]);
}

}  // namespace

Float80 TanCore_80f(Float80 x) {
  const Float80Bits b = bits80(x);
  const int e = b.se & 0x7fff;
  if (e == 0x7fff) return b.sig == kInfSig ? QuietNaN80() : x;
  if (e == 0 && b.sig == 0) return x;
  // tan x = x + x^3/3 + ...: x moved away from zero under directed rounding, x itself under
  // round to nearest.
  if (e <= 0x3fb3) return (x * kTwo75 + x) * kTwoMinus75;
  const Float80 x2 = x * x;
  if (e <= 0x3feb) return x + kTinyC * x2 * x;
  if (e <= 0x3ff2) return x + (kSmallC2 + kSmallC1 * x2) * x2 * x;
  if (e <= 0x3ff4) {
    const Float80 x4 = x2 * x2;
    return x + x * (x2 * (kMidD + kMidC * x4) + x4 * (kMidB + kMidA * x4));
  }
  const Reduced a = reduce(x, b.se >> 15);
  const Float80 r = a.rh + a.rl;
  const Float80 u = r * kSixtyFourOverPi;
  const bool cot = ((a.k + 1u) & 2u) != 0;
  if (exp_field(u) <= 0x3ffe) return cot ? negcot_small(a.rh, a.rl, r) : tan_small(a.rh, a.rl, r);
  return tan_table(a.rh, a.rl, u, cot);
}

}  // namespace qx
