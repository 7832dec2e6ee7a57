// Extended-precision sine and cosine of one Float80 and the reduction modulo pi/4.
//
// Every step is plain x87 arithmetic at 64-bit precision, written in the order the error
// analysis needs: the compiler neither contracts nor reassociates it (-ffp-contract=off, no
// fast-math), so the splits (v + C*v) - C*v and the compensated sums stay as written.
#include "complex_func/sincos_80f.h"

#include <bit>
#include <cstdint>

namespace qx {

namespace {

constexpr double d64(std::uint64_t b) { return std::bit_cast<double>(b); }
constexpr float f32(std::uint32_t b) { return std::bit_cast<float>(b); }

int exp_field(Float80 x) { return bits80(x).se & 0x7fff; }

// 4/pi, and pi/4 in three parts (P1 with 45 significant bits: N*P1 is exact for N < 2^19; P2
// with 46 bits) and in five parts (Q1 31 bits, Q2 33, Q3 and Q4 28: N*Qj is exact for
// N < 2^31), and the low part of pi/4 after Q1 as one double.
constexpr double kFourOverPi = d64(0x3ff45f306dc9c883ull);
constexpr double kP1 = d64(0x3fe921fb54442d00ull);
constexpr double kP2 = d64(0x3ce8469898cc5180ull);
constexpr double kP3 = d64(0xb9dfc8f8cbb5bf6cull);
constexpr double kQ1 = d64(0x3fe921fb54400000ull);
constexpr double kQ2 = d64(0x3dc0b4611a600000ull);
constexpr double kQ3 = d64(0x3b93198a2e000000ull);
constexpr double kQ4 = d64(0x396b839a25200000ull);
constexpr double kQ5 = d64(0x37027044533e63a0ull);
constexpr double kQl = d64(0x3dc0b4611a626331ull);

constexpr double kTwoPowMinus217 = d64(0x3260000000000000ull);
constexpr double kSplit32 = 6442450944.0;            // 1.5 * 2^32
constexpr double kSplit52 = 6755399441055744.0;      // 1.5 * 2^52
constexpr float kSplit53 = f32(0x5a400000u);         // 1.5 * 2^53
constexpr double kSplit12 = 6144.0;                  // 1.5 * 2^12

constexpr double kSign[2] = {1.0, -1.0};
constexpr double kOddShift[2] = {0.0, -1.0};

// Kernel coefficients: cos r = 1 + (c - 1/2) r^2 + (t4 + b3) r^4 + a3 r^6 + b2 r^8 + a2 r^10
// + b1 r^12 + a1 r^14 + b0 r^16 + a0 r^18, sin r = r (1 + (t3 + g) r^2 + (t5 + f3) r^4 + e3 r^6
// + f2 r^8 + e2 r^10 + f1 r^12 + e1 r^14 + f0 r^16 + e0 r^18); the single heads t3, t4, t5 times
// the exact rh^2, rh^4 are exact, the tails g, f3, b3 complete them to -1/6, 1/120, 1/24.
constexpr float kT3 = f32(0xbe2aa000u);  // -0.1666259765625
constexpr float kT4 = f32(0x3d280000u);  // 0.041015625
constexpr float kT5 = f32(0x3c080000u);  // 0.00830078125
constexpr Float80 kC = x80(0x3fb2, 0xabec40714050c9afull);
constexpr Float80 kB3 = x80(0x3ff4, 0xaaaaaaaaaaaaaaa5ull);
constexpr Float80 kA3 = x80(0xbff5, 0xb60b60b60b60b5ddull);
constexpr Float80 kB2 = x80(0x3fef, 0xd00d00d00d006edcull);
constexpr Float80 kA2 = x80(0xbfe9, 0x93f27dbbc47e5d08ull);
constexpr Float80 kB1 = x80(0x3fe2, 0x8f76c77efc0fc2caull);
constexpr Float80 kA1 = x80(0xbfda, 0xc9cba3a10e36fe20ull);
constexpr Float80 kB0 = x80(0x3fd2, 0xd73d83472c35360aull);
constexpr Float80 kA0 = x80(0xbfca, 0xb28dfb9ba5869f05ull);
constexpr Float80 kG = x80(0xbff0, 0xaaaaaaaaaaaaaaabull);
constexpr Float80 kF3 = x80(0x3ff0, 0x8888888888888884ull);
constexpr Float80 kE3 = x80(0xbff2, 0xd00d00d00d00cffbull);
constexpr Float80 kF2 = x80(0x3fec, 0xb8ef1d2ab6397771ull);
constexpr Float80 kE2 = x80(0xbfe5, 0xd7322b3fa9c82df0ull);
constexpr Float80 kF1 = x80(0x3fde, 0xb092309ca8e0b798ull);
constexpr Float80 kE1 = x80(0xbfd6, 0xd73f9df8b7a1cef7ull);
constexpr Float80 kF0 = x80(0x3fce, 0xca949fed3a4f8a69ull);
constexpr Float80 kE0 = x80(0xbfc6, 0x967bc63b3fe9053cull);

// Short polynomials below 2^-5, by binade range.
constexpr double kCosD = d64(0xbfdffffffffff540ull);  // [2^-75, 2^-19): 1 + x*(x*d)
constexpr Float80 kCd1 = x80(0x3ffa, 0xaaaaaa884444473eull);
constexpr Float80 kCd2 = x80(0xbffd, 0xfffffffffffff96full);
constexpr Float80 kCs1 = x80(0x3fef, 0xd00b8c0f465d9116ull);
constexpr Float80 kCs2 = x80(0x3ffa, 0xaaaaaaaaaaa9b9adull);
constexpr Float80 kCs3 = x80(0xbff5, 0xb60b60b4c13a3733ull);
constexpr Float80 kCs4 = x80(0xbffd, 0xffffffffffffffffull);
constexpr Float80 kSc = x80(0xbffc, 0xaaaaaaaaaa884444ull);
constexpr Float80 kSd1 = x80(0x3ff8, 0x88888874e04e0633ull);
constexpr Float80 kSd2 = x80(0xbffc, 0xaaaaaaaaaaaaa8caull);
constexpr Float80 kSs0 = x80(0x3fec, 0xb8ee0e12bdeada13ull);
constexpr Float80 kSs1 = x80(0x3ff8, 0x88888888888830e6ull);
constexpr Float80 kSs2 = x80(0xbff2, 0xd00d00cf1ce4a850ull);
constexpr Float80 kSs3 = x80(0xbffc, 0xaaaaaaaaaaaaaaaaull);
constexpr float kTwo75 = f32(0x65000000u);
constexpr float kTwoMinus75 = f32(0x1a000000u);

constexpr std::uint64_t kInfSig = 0x8000000000000000ull;

// x moved one step toward zero under directed rounding, x itself under round to nearest.
Float80 nudge_toward_zero(Float80 x) { return (x * kTwo75 - x) * kTwoMinus75; }

// Adds p to the compensated pair (v, w): v takes the rounded sum, w its rounding error.
inline void add_compensated(Float80& v, Float80& w, Float80 p) {
  const Float80 old = v;
  v = v + p;
  w = w + ((old - v) + p);
}

struct Terms {
  Float80 L, H2, s2, L4, H4, s4;
};

// r^2 = H2 + L and r^4 = H4 + L4 with the exact heads rh^2, rh^4.
inline Terms common_terms(const TrigReduced80& a) {
  Terms t;
  t.L = a.rl * a.r + a.rl * a.rh;
  t.H2 = a.rh * a.rh;
  t.s2 = t.H2 + t.L;
  t.L4 = t.L * t.s2 + t.H2 * t.L;
  t.H4 = t.H2 * t.H2;
  t.s4 = t.H4 + t.L4;
  return t;
}

// cos r = 1 + V, V = U + P'' split so that 1 + Vh is exact up to the final compensation.
inline Float80Pair cos_finish(const Terms& t, Float80 P) {
  const Float80 Pp = (P + kT4 * t.L4) - 0.5 * t.L;
  const Float80 U = kT4 * t.H4 - 0.5 * t.H2;
  const Float80 V = U + Pp;
  const Float80 CV = kSplit53 * V;
  const Float80 Vh = (V + CV) - CV;
  const Float80 Vl = (U - Vh) + Pp;
  const Float80 W = 1.0L + Vh;
  return {W, Vl + ((1.0L - W) + Vh)};
}

// sin r = r + r*V; Vh has about 10 bits, so Vh*rh is exact.
inline Float80Pair sin_finish(const TrigReduced80& a, const Terms& t, Float80 P) {
  const Float80 Pp = (P + kT5 * t.L4) + kT3 * t.L;
  const Float80 U = kT3 * t.H2 + kT5 * t.H4;
  const Float80 V = U + Pp;
  const Float80 CV = kSplit53 * V;
  const Float80 Vh = (V + CV) - CV;
  const Float80 Vl = (U - Vh) + Pp;
  const Float80 Z = a.rh + Vh * a.rh;
  return {Z, ((a.r * Vl + Vh * a.rl) + a.rl) + ((a.rh - Z) + Vh * a.rh)};
}

}  // namespace

std::int32_t CodyWaitePiOver4_80f(Float80 ax, std::int32_t flag, Float80* c_out, Float80* lo_out) {
  // F0 = floor(ax*4/pi) from the significand of t; t < 2^31 here. Below 1 (only a direct
  // caller can pass such an ax) F0 is 0, and no shift reaches 32.
  const Float80 t = ax * kFourOverPi;
  const Float80Bits tb = bits80(t);
  const int te = (tb.se & 0x7fff) - 16383;
  std::uint32_t f0 = 0;
  if (te >= 0 && te <= 31) f0 = static_cast<std::uint32_t>(tb.sig >> 32) >> (31 - te);
  const std::uint32_t uflag = static_cast<std::uint32_t>(flag);
  const std::uint32_t k = f0 + uflag;
  const Float80 N = static_cast<Float80>(f0 + ((f0 + uflag) & 1u));

  Float80 c, lo;
  if (exp_field(ax) <= 0x400f) {
    // ax < 2^17: N < 2^18, so N*P1 and N*P2 are exact and a = ax - N*P1 is exact.
    const Float80 a = ax - N * kP1;
    const Float80 Ca = kSplit32 * a;
    const Float80 ah = (a + Ca) - Ca;
    Float80 al = a - ah;
    const Float80 b = ah - N * kP2;
    al = al + ((ah - b) - N * kP2);
    c = b - N * kP3;
    lo = al + ((b - c) - N * kP3);
  } else {
    const Float80 a = ax - N * kQ1;
    const Float80 Ca = kSplit32 * a;
    const Float80 ah = (a + Ca) - Ca;
    Float80 al = a - ah;
    const Float80 b = ah - N * kQ2;
    al = al + ((ah - b) - N * kQ2);
    const Float80 b3 = b - N * kQ3;
    al = al + ((b - b3) - N * kQ3);
    const Float80 b4 = b3 - N * kQ4;
    al = al + ((b3 - b4) - N * kQ4);
    c = b4 - N * kQ5;
    lo = al + ((b4 - c) - N * kQ5);
  }
  *c_out = c;
  *lo_out = lo;
  return static_cast<std::int32_t>(k);
}

std::int32_t ReducePiOver4_80f(const Float80* axp, std::int32_t flag, double out[2]) {
  const Float80 ax = *axp;
  const int field = exp_field(ax);
  Float80 c, lo;
  std::uint32_t k;
  if (field <= 0x401c) {
    k = static_cast<std::uint32_t>(CodyWaitePiOver4_80f(ax, flag, &c, &lo));
  } else {
    // Payne-Hanek. ax*2^-217 = xh + xl with 32-bit halves, so every chunk product T[j]*xh and
    // T[j]*xl is exact, and T[j]*x is ax*4/pi's part from chunk j. T[q]*xh is a multiple of
    // 2^(rem + 4), a multiple of 8 (of 2*pi): it and every earlier chunk drop out.
    const Float80 xp = ax * kTwoPowMinus217;
    const Float80Bits xb = bits80(xp);
    const Float80 xh = make80(xb.se, xb.sig & 0xffffffff00000000ull);
    const Float80 xl = xp - xh;
    const int E = field - 16383;
    const int q = (E - 34) / 31;
    const int rem = (E - 34) - 31 * q;
    const Float80* T = FourOverPiTable_80f;

    Float80 v = 0.0L, w = 0.0L;
    int i = q;
    if (rem >= 17) {
      // The leading pair (T[q]*xl, T[q+1]*xh), of weight 2^(rem - 28), reaches 2^(rem + 36):
      // remove its part above 2^(rem - 3) (its top 40 bits, a multiple of 8) before anything
      // is added to it. T[q]*xl must be in this pair: with T[q]*xh (a multiple of 8) in its
      // place the chunk T[q]*xl would be lost and the result wrong from 2^82 on.
      const Float80 a = T[q] * xl;
      const Float80 b = T[q + 1] * xh;
      const Float80 s = a + b;
      const Float80 e1 = (a - s) + b;
      const Float80Bits ub = bits80(s + e1);
      const Float80 u0 = make80(ub.se, ub.sig & ~0xffffffull);
      v = s - u0;
      w = e1;
      i = q + 1;
    }
    add_compensated(v, w, T[i] * xl);
    add_compensated(v, w, T[i + 1] * xh);
    const Float80 u = ((v + w) + T[i + 1] * xl) + T[i + 2] * xh;

    // I = floor(u) from u's significand (u is 0 or positive up to rounding; |u| < 2^53).
    const Float80Bits b = bits80(u);
    const int ue = (b.se & 0x7fff) - 16383;
    Float80 I = 0.0L;
    std::uint32_t kI = 0;
    if (ue >= 0) {
      std::uint64_t sig = b.sig;
      if (ue <= 63) {  // below 2^32 this clears the high word's fraction bits and the low word
        sig &= ~0ull << (63 - ue);
        kI = static_cast<std::uint32_t>(sig >> (63 - ue));
      } else if (ue < 95) {
        kI = static_cast<std::uint32_t>(sig << (ue - 63));
      }
      if (b.se & 0x8000) kI = 0u - kI;
      I = make80(b.se, sig);
    }

    const Float80 d = v - I;
    Float80 p = w + d;
    Float80 low = (d - p) + w;
    k = kI + static_cast<std::uint32_t>(flag);
    p = p + kOddShift[k & 1u];

    Float80 h = p;
    add_compensated(h, low, T[i + 1] * xl);
    add_compensated(h, low, T[i + 2] * xh);
    add_compensated(h, low, T[i + 2] * xl);
    add_compensated(h, low, T[i + 3] * xh);
    add_compensated(h, low, T[i + 3] * xl);
    add_compensated(h, low, T[i + 4] * xh);
    add_compensated(h, low, T[i + 5] * xh + T[i + 4] * xl);
    add_compensated(h, low, T[i + 6] * xh + T[i + 5] * xl);
    const Float80 m = T[i + 7] * xh + T[i + 6] * xl;
    const Float80 F = m + h;

    // F in units of pi/4, |F| <= 1: times pi/4 as Q1 + Ql, with Fh*Q1 exact.
    const Float80 CF = kSplit32 * F;
    const Float80 Fh = (F + CF) - CF;
    const Float80 Fl = low + ((h - Fh) + m);
    c = Fh * kQ1;
    lo = Fl * kQ1 + (Fh + Fl) * kQl;
  }
  // hi keeps at most 52 bits of c + lo, so it is a double exactly.
  const Float80 y = c + lo;
  const Float80 Cy = kSplit12 * y;
  const Float80 hi = (y + Cy) - Cy;
  out[0] = static_cast<double>(hi);
  out[1] = static_cast<double>(lo + (c - hi));
  return static_cast<std::int32_t>(k);
}

TrigReduced80 TrigReduce_80f(Float80 ax) {
  TrigReduced80 a;
  const Float80 t = ax * kFourOverPi;
  if (exp_field(t) <= 0x3ffe) {
    // ax < pi/4: no reduction.
    const Float80 C = kSplit52 * ax;
    a.rh = (ax + C) - C;
    a.rl = ax - a.rh;
    a.k = 0;
  } else if (exp_field(ax) <= 0x401c) {
    Float80 c, lo;
    a.k = static_cast<std::uint32_t>(CodyWaitePiOver4_80f(ax, 0, &c, &lo));
    const Float80 C = kSplit52 * c;
    a.rh = (c + C) - C;
    a.rl = lo + (c - a.rh);
  } else {
    double o[2];
    a.k = static_cast<std::uint32_t>(ReducePiOver4_80f(&ax, 0, o));
    const double Ch = kSplit52 * o[0];  // exact in double: hi has at most 52 bits
    const Float80 hi = o[0];
    a.rh = (hi + Ch) - Ch;
    a.rl = (hi - a.rh) + o[1];
  }
  a.r = a.rh + a.rl;
  return a;
}

Float80Pair CosKernel_80f(const TrigReduced80& a) {
  const Terms t = common_terms(a);
  const Float80 s2 = t.s2, s4 = t.s4;
  const Float80 P = s2 * ((kA3 + (kA2 + (kA1 + kA0 * s4) * s4) * s4) * s4 + kC) +
                    (kB3 + (kB2 + (kB1 + kB0 * s4) * s4) * s4) * s4;
  return cos_finish(t, P);
}

Float80Pair SinKernel_80f(const TrigReduced80& a) {
  const Terms t = common_terms(a);
  const Float80 s2 = t.s2, s4 = t.s4;
  const Float80 P = s2 * ((kE3 + (kE2 + (kE1 + kE0 * s4) * s4) * s4) * s4 + kG) +
                    (kF3 + (kF2 + (kF1 + kF0 * s4) * s4) * s4) * s4;
  return sin_finish(a, t, P);
}

Float80Pair CosKernelHorner_80f(const TrigReduced80& a) {
  const Terms t = common_terms(a);
  const Float80 s2 = t.s2;
  const Float80 P =
      s2 * (kC + s2 * (kB3 + s2 * (kA3 + s2 * (kB2 + s2 * (kA2 + s2 * (kB1 + s2 * (kA1 + s2 * (kB0 + s2 * kA0))))))));
  return cos_finish(t, P);
}

Float80Pair SinKernelHorner_80f(const TrigReduced80& a) {
  const Terms t = common_terms(a);
  const Float80 s2 = t.s2;
  const Float80 P =
      s2 * (kG + s2 * (kF3 + s2 * (kE3 + s2 * (kF2 + s2 * (kE2 + s2 * (kF1 + s2 * (kE1 + s2 * (kF0 + s2 * kE0))))))));
  return sin_finish(a, t, P);
}

Float80 CosCore_80f(Float80 x) {
  const Float80Bits b = bits80(x);
  const int e = b.se & 0x7fff;
  if (e == 0x7fff) return b.sig == kInfSig ? QuietNaN80() : x;
  if (e <= 0x3fb3) return 1.0L;  // |x| < 2^-75
  if (e <= 0x3feb) return 1.0L + x * (x * kCosD);
  const Float80 x2 = x * x;
  if (e <= 0x3ff3) return 1.0L + x2 * (kCd2 + kCd1 * x2);
  if (e <= 0x3ff9) {
    const Float80 x4 = x2 * x2;
    return 1.0L + (x2 * (kCs4 + kCs3 * x4) + x4 * (kCs2 + kCs1 * x4));
  }
  const TrigReduced80 a = TrigReduce_80f(__builtin_fabsl(x));
  const Float80Pair p = ((a.k + 1u) & 2u) ? SinKernel_80f(a) : CosKernel_80f(a);
  const double s = kSign[((a.k + 3u) >> 2) & 1u];
  return s * p.hi + s * p.lo;
}

Float80 SinCore_80f(Float80 x) {
  const Float80Bits b = bits80(x);
  const int e = b.se & 0x7fff;
  if (e == 0x7fff) return b.sig == kInfSig ? QuietNaN80() : x;
  if (e == 0 && b.sig == 0) return x;
  if (e <= 0x3fb3) return nudge_toward_zero(x);
  if (e <= 0x3feb) return x + kSc * x * x * x;
  const Float80 x2 = x * x;
  if (e <= 0x3ff3) return x + (x2 * x) * (kSd2 + kSd1 * x2);
  if (e <= 0x3ff9) {
    const Float80 x4 = x2 * x2;
    return x + x * (x2 * (kSs3 + kSs2 * x4) + x4 * (kSs1 + kSs0 * x4));
  }
  const TrigReduced80 a = TrigReduce_80f(__builtin_fabsl(x));
  const Float80Pair p = ((a.k + 1u) & 2u) ? CosKernel_80f(a) : SinKernel_80f(a);
  const double s = kSign[(((a.k + 1u) >> 2) ^ (b.se >> 15)) & 1u];
  return s * p.hi + s * p.lo;
}

void SinCosFinite_80f(const Float80* xp, Float80* sine, Float80* cosine, Float80 tiny_cos) {
  const Float80 x = *xp;
  const Float80Bits b = bits80(x);
  const int e = b.se & 0x7fff;
  Float80 s, c;
  if (e <= 0x3fb3) {
    s = (e == 0 && b.sig == 0) ? x : nudge_toward_zero(x);
    c = tiny_cos;
  } else if (e <= 0x3feb) {
    s = x + kSc * x * x * x;
    c = 1.0L + x * (x * kCosD);
  } else if (e <= 0x3ff3) {
    const Float80 x2 = x * x;
    s = x + (x2 * x) * (kSd2 + kSd1 * x2);
    c = 1.0L + x2 * (kCd2 + kCd1 * x2);
  } else if (e <= 0x3ff9) {
    const Float80 x2 = x * x;
    s = x + (x2 * x) * (kSs3 + x2 * (kSs1 + x2 * (kSs2 + x2 * kSs0)));
    c = 1.0L + x2 * (kCs4 + x2 * (kCs2 + x2 * (kCs3 + x2 * kCs1)));
  } else {
    const TrigReduced80 a = TrigReduce_80f(__builtin_fabsl(x));
    Float80Pair ps = SinKernelHorner_80f(a);
    Float80Pair pc = CosKernelHorner_80f(a);
    if ((a.k + 1u) & 2u) {
      const Float80Pair tmp = ps;
      ps = pc;
      pc = tmp;
    }
    const double ss = kSign[(((a.k + 1u) >> 2) ^ (b.se >> 15)) & 1u];
    const double sc = kSign[((a.k + 3u) >> 2) & 1u];
    s = ss * ps.hi + ss * ps.lo;
    c = sc * pc.hi + sc * pc.lo;
  }
  *sine = s;
  *cosine = c;
}

void SinCosCore_80f(const Float80* xp, Float80* sine, Float80* cosine) {
  const Float80 x = *xp;
  const Float80Bits b = bits80(x);
  if ((b.se & 0x7fff) == 0x7fff) {
    const Float80 r = b.sig == kInfSig ? QuietNaN80() : x;
    *sine = r;
    *cosine = r;
    return;
  }
  SinCosFinite_80f(&x, sine, cosine, 1.0L);
}

}  // namespace qx
