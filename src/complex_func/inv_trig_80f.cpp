// Extended-precision asin, acos, atan and atan2 of Float80 arguments.
//
// Every step is plain x87 arithmetic at 64-bit precision in the order written (no contraction,
// no reassociation), so the splits (v + C*v) - C*v, the rounding of 128 a to an integer by
// adding and removing 1.5*2^63 and the compensated sums stay as written. A split by
// C = 1.5*2^k keeps about 63 - k leading bits of v in the high part and leaves the low part
// exact; heads t3, t5 of single precision times squares of an 11-bit high part are exact.
#include "complex_func/inv_trig_80f.h"

#include <bit>
#include <cstdint>

namespace qx {

namespace {

constexpr double d64(std::uint64_t b) { return std::bit_cast<double>(b); }
constexpr float f32(std::uint32_t b) { return std::bit_cast<float>(b); }

int exp_field(Float80 x) { return bits80(x).se & 0x7fff; }
bool sign_bit(Float80 x) { return (bits80(x).se & 0x8000) != 0; }

constexpr double kSplit52 = 6755399441055744.0;  // 1.5 * 2^52: keeps about 11 bits
constexpr double kSplit48 = 422212465065984.0;   // 1.5 * 2^48: keeps about 15 bits
constexpr double kSplit32 = 6442450944.0;        // 1.5 * 2^32: keeps about 31 bits
constexpr float kShifter = f32(0x5f400000u);     // 1.5 * 2^63: adding it rounds to an integer
constexpr float kTwo75 = f32(0x65000000u);       // 2^75
constexpr float kTwoM75 = f32(0x1a000000u);      // 2^-75

Float80 split(Float80 v, double c) {
  const Float80 cv = c * v;
  return opaque80(v + cv) - cv;
}

// pi/2 and pi in two parts: the double high parts (31 significant bits), the extended and the
// double low parts.
constexpr double kPio2Hi = d64(0x3ff921fb54400000ull);
constexpr Float80 kPio2Lo = x80(0x3fdd, 0x85a308d313198a2eull);
constexpr double kPio2LoD = d64(0x3dd0b4611a626331ull);
constexpr double kPiHi = d64(0x400921fb54400000ull);
constexpr Float80 kPiLo = x80(0x3fde, 0x85a308d313198a2eull);

// Correctly rounded extended constants in sign pairs (value, -value), and 2^-10000 likewise:
// c - s*2^-10000 rounds to c under round to nearest and one step toward zero under directed
// rounding toward zero.
alignas(16) constexpr Float80 kPio2[2] = {x80(0x3fff, 0xc90fdaa22168c235ull),
                                          x80(0xbfff, 0xc90fdaa22168c235ull)};
alignas(16) constexpr Float80 kPi[2] = {x80(0x4000, 0xc90fdaa22168c235ull),
                                        x80(0xc000, 0xc90fdaa22168c235ull)};
alignas(16) constexpr Float80 kPio4[2] = {x80(0x3ffe, 0xc90fdaa22168c235ull),
                                          x80(0xbffe, 0xc90fdaa22168c235ull)};
alignas(16) constexpr Float80 k3Pio4[2] = {x80(0x4000, 0x96cbe3f9990e91a8ull),
                                           x80(0xc000, 0x96cbe3f9990e91a8ull)};
alignas(16) constexpr Float80 kTiny[2] = {x80(0x18ef, 0x8000000000000000ull),
                                          x80(0x98ef, 0x8000000000000000ull)};
constexpr double kSign[2] = {1.0, -1.0};
constexpr double kZero[2] = {0.0, -0.0};

Float80 tiny(int s) { return opaque80(kTiny[s]); }

// ---- asin polynomial family ----------------------------------------------------------------

constexpr float kT3 = f32(0x3e2aa000u);  // 0.1666259765625, the head of 1/6
constexpr float kT5 = f32(0x3d99a000u);  // 0.07501220703125, the head of 3/40

// |u| < 0.25: asin u = u + u (t3 u^2 + u^2 Q2(u^4) + u^4 Q1(u^4)), degree 25.
constexpr Float80 kQ2[6] = {
    x80(0x3ff0, 0xaaaaaaaaaaaaaa45ull), x80(0x3ffa, 0xb6db6db6db6d44c2ull),
    x80(0x3ff9, 0xb745d17419b769c6ull), x80(0x3ff8, 0xe4ccc63d185bb5e8ull),
    x80(0x3ff8, 0x9fddab5a1ed5d6f2ull), x80(0x3ff7, 0xdd5a2bebe7917f3cull)};
constexpr Float80 kQ1[6] = {
    x80(0x3ffb, 0x99999999999999c4ull), x80(0x3ff9, 0xf8e38e38e42eb98dull),
    x80(0x3ff9, 0x8e276288523d9b65ull), x80(0x3ff8, 0xbd4492fcc966a166ull),
    x80(0x3ff8, 0x8a750b5f4defa97bull), x80(0x3ff8, 0x9910a6d3c4a1c288ull)};
// 0.25 <= |u| <= 0.5 (and a little beyond): u + u (t3 u^2 + t5 u^4 + u^2 P2(u^4) + u^4 P1(u^4)),
// degree 37.
constexpr Float80 kP2[9] = {
    x80(0x3ff0, 0xaaaaaaaaaaaaa6c3ull), x80(0x3ffa, 0xb6db6db6db6c665eull),
    x80(0x3ff9, 0xb745d1741fb15458ull), x80(0x3ff8, 0xe4cccab15f6c53fbull),
    x80(0x3ff8, 0x9fec9b2505d12803ull), x80(0x3ff7, 0xed9a644b9976ebf2ull),
    x80(0x3ff6, 0xeda04d0965eb32d5ull), x80(0xbff9, 0x95c394cb1b7e3a64ull),
    x80(0xbffa, 0xda62fbbb5a2c344aull)};
constexpr Float80 kP1[9] = {
    x80(0xbfee, 0xccccccccccb010ddull), x80(0x3ff9, 0xf8e38e38e4928d22ull),
    x80(0x3ff9, 0x8e27627fc31e0c15ull), x80(0x3ff8, 0xbd43eec0a130d62cull),
    x80(0x3ff8, 0x8994f84cb3d7c8e9ull), x80(0x3ff7, 0xe0cbaf278fe185abull),
    x80(0x3ff8, 0xd9b7d893a2485751ull), x80(0x3ffa, 0xcad73e22f028f11full),
    x80(0x3ffa, 0xa709abab5c15445bull)};

// Short odd polynomials below 2^-7.
constexpr Float80 kG3 = x80(0x3ffc, 0xaaaaaaaaaaaaaaa8ull);
constexpr Float80 kG5 = x80(0x3ffb, 0x9999999999a35123ull);
constexpr Float80 kG7 = x80(0x3ffa, 0xb6db6da9d2265cffull);
constexpr Float80 kG9 = x80(0x3ff9, 0xf8ead3bc1d5c897eull);
constexpr Float80 kH3 = x80(0x3ffc, 0xaaaaaaaaaaaa8f9bull);
constexpr Float80 kH5 = x80(0x3ffb, 0x99999a24e2be9f00ull);
constexpr Float80 kK3 = x80(0x3ffc, 0xaaaaaaaaaf8aaaabull);

template <int n>
Float80 horner(const Float80 (&c)[n], Float80 s) {
  Float80 r = c[n - 1];
  for (int k = n - 2; k >= 0; --k) r = c[k] + s * r;
  return r;
}

struct AsinParts {
  Float80 hi;  // A_hi = uh + Uh uh, exact
  Float80 lo;  // A_lo
  Float80 Uh;  // the head of (asin u - u)/u, at most about 22 + 12 significant bits
};

// AsinPoly_80f: asin u for |u| <= 0.5 (plus rounding), u = uh + ul with uh of at most 11
// significant bits, so that uh^2, uh^4 and Uh uh are exact.
AsinParts AsinPoly_80f(Float80 uh, Float80 ul, bool big) {
  const Float80 u = uh + ul;
  const Float80 L = ul * uh + ul * u;  // u^2 - uh^2
  const Float80 H2 = uh * uh;
  const Float80 s2 = H2 + L;
  const Float80 L4 = H2 * L + s2 * L;  // u^4 - uh^4
  const Float80 H4 = H2 * H2;
  const Float80 s4 = H4 + L4;
  Float80 Uh, W;
  if (!big) {
    const Float80 q1 = horner(kQ1, s4);
    const Float80 q2 = horner(kQ2, s4);
    Uh = kT3 * H2;
    W = kT3 * L + s2 * q2 + q1 * s4;
  } else {
    const Float80 p1 = horner(kP1, s4);
    const Float80 p2 = horner(kP2, s4);
    const Float80 U0 = kT5 * H4 + kT3 * H2;
    Uh = split(U0, kSplit52);
    W = (U0 - Uh) + kT3 * L + kT5 * L4 + s2 * p2 + p1 * s4;
  }
  return {uh + Uh * uh, ul + Uh * ul + W * u, Uh};
}

struct NearOne {
  AsinParts a;
  Float80 wh;
};

// AsinNearOne_80f: for ax = |x| in [0.5, 1), asin of u = sqrt(z), z = (1 - ax)/2 (exact), with
// u = wh + d from the square root refined by one Newton step.
NearOne AsinNearOne_80f(Float80 ax) {
  const Float80 z = 0.5 * (1.0 - ax);
  const Float80 zh = split(z, kSplit32);
  const Float80 zl = z - zh;
  const Float80 w = SqrtCore_80f(zh + zl);
  const Float80 wh = split(w, kSplit52);
  const Float80 wl = w - wh;
  const Float80 d = 0.5 * ((zl + ((zh - wh * wh) - wh * wl)) / (wh + wl) + wl);
  const bool big = wh + d >= f32(0x3e800000u);
  return {AsinPoly_80f(wh, d, big), wh};
}

// ---- atan polynomial and reduction ---------------------------------------------------------

constexpr Float80 kB3 = x80(0xbffd, 0xaaaaaaaaaaaaaa90ull);
constexpr Float80 kB5 = x80(0x3ffc, 0xcccccccccc9ba8e3ull);
constexpr Float80 kB7 = x80(0xbffc, 0x9249247c9586e873ull);
constexpr Float80 kB9 = x80(0x3ffb, 0xe38521d9d93223acull);
constexpr Float80 kM3 = x80(0xbffd, 0xaaaaaaaaaaaa5cabull);
constexpr Float80 kM5 = x80(0x3ffc, 0xcccccbba83a9592eull);
constexpr Float80 kN3 = x80(0xbffd, 0xaaaaaaaaa2aaaaabull);

// P on t2 = t^2: atan t = t + t P, |t| <= 1/256 (and |t| < 2^-7 on its own).
Float80 atan_poly(Float80 t2) {
  const Float80 t4 = t2 * t2;
  return t2 * (kB3 + kB7 * t4) + t4 * (kB5 + kB9 * t4);
}

struct Pair80 {
  Float80 hi, lo;
};

// AtanReduce_80f: t = (numh + numl)/(denh + denl) as t_hi + t_lo. q = 1/den; qh its 15-bit
// head, so numh qh and denh qh are exact; the Newton correction q (1 - den q) is formed from
// denh qh - 1, exact, first: adding the small terms to -1 before denh qh would round them at
// 2^-64 absolute, which t carries into the result (atan2 measured at 1.4 ulp that way, 0.5001
// this way).
Pair80 AtanReduce_80f(Float80 numh, Float80 numl, Float80 denh, Float80 denl) {
  const Float80 q = 1.0L / (denh + denl);
  const Float80 qh = split(q, kSplit48);
  const Float80 ql = q - qh;
  const Float80 e = ((denh * qh - 1.0L) + denh * ql) + denl * q;  // den q - 1
  return {numh * qh, numl * qh + (numh + numl) * (ql - q * e)};
}

Pair80 table(int j) { return {AtanAngleTable_80f[j][0], AtanAngleTable_80f[j][1]}; }

// The table method of atan2 on the magnitudes: t = (n - c m)/(m + c n) with c = N/128 the
// nearest 1/128 to n/m <= 1 (plus rounding), and t2, p with atan t = t_hi + p.
struct TableReduced {
  int N;
  Float80 t_hi, p;
};

TableReduced table_reduce(Float80 n, Float80 m) {
  const Float80 N = opaque80(128.0L * (n / m) + kShifter) - kShifter;
  const Float80 c = N * 0.0078125;
  const Float80 mh = split(m, kSplit48), nh = split(n, kSplit48);
  const Float80 ml = m - mh, nl = n - nh;
  const Pair80 t = AtanReduce_80f(nh - mh * c, nl - ml * c, nh * c + mh, nl * c + ml);
  const Float80 t2 = t.hi * t.hi + t.hi * t.lo + t.lo * (t.hi + t.lo);
  return {static_cast<int>(N), t.hi, t.lo + (t.hi + t.lo) * atan_poly(t2)};
}

// T + t and T - t for a table pair T and t = t_hi + p.
Float80 table_plus(Pair80 T, Float80 th, Float80 p) {
  const Float80 s = th + T.hi;
  return s + (((th + (T.hi - s)) + p) + T.lo);
}
Float80 table_minus(Pair80 T, Float80 th, Float80 p) {
  const Float80 s = T.hi - th;
  return s + ((T.lo - p) + ((T.hi - s) - th));
}

}  // namespace

Float80 AsinCore_80f(Float80 x) {
  const int e = exp_field(x);
  const int s = sign_bit(x);
  if (e >= 0x3fff) {
    if (e == 0x3fff && bits80(x).sig == 0x8000000000000000ull) return kPio2[s] - tiny(s);
    if (e == 0x7fff && is_nan80(x)) return x;
    return QuietNaN80();
  }
  if (e == 0x3ffe) {
    const NearOne r = AsinNearOne_80f(AbsCore_80f(x));
    const Float80 V = -2.0L * r.a.hi;
    const Float80 X = V + kPio2Hi;
    return kSign[s] * (((kPio2Lo - (r.a.lo + r.a.lo)) + (V - (X - kPio2Hi))) + X);
  }
  if (e >= 0x3ff8) {
    const Float80 uh = split(x, kSplit52);
    const AsinParts a = AsinPoly_80f(uh, x - uh, e == 0x3ffd);
    return a.hi + a.lo;
  }
  if (e >= 0x3ff3) {
    const Float80 x2 = x * x, x4 = x2 * x2;
    return x + x * ((kG5 + kG9 * x4) * x4 + (kG3 + kG7 * x4) * x2);
  }
  if (e >= 0x3fed) {
    const Float80 x2 = x * x;
    return x + (kH3 + kH5 * x2) * x2 * x;
  }
  if (e >= 0x3fb4) return x + kK3 * (x * x) * x;
  if (bits80(x).sig == 0) return x;
  if (e == 0) return x + kSign[s] * (tiny(0) * tiny(0));
  return opaque80(x * kTwo75 + x) * kTwoM75;
}

Float80 AcosCore_80f(Float80 x) {
  const int e = exp_field(x);
  const int s = sign_bit(x);
  if (e >= 0x3fff) {
    if (e == 0x3fff && bits80(x).sig == 0x8000000000000000ull) return s ? kPi[0] : 0.0L;
    if (e == 0x7fff && is_nan80(x)) return x;
    return QuietNaN80();
  }
  if (e == 0x3ffe) {
    const NearOne r = AsinNearOne_80f(AbsCore_80f(x));
    if (!s) return 2.0L * (r.a.hi + (r.a.lo + (r.a.Uh * r.wh - (r.a.hi - r.wh))));
    const Float80 V = -2.0L * r.a.hi;
    const Float80 X = V + kPiHi;
    return ((kPiLo - (r.a.lo + r.a.lo)) + (V - (X - kPiHi))) + X;
  }
  // Below 0.5 the low part of pi/2 is the extended one throughout: pi/2_hi + pi/2_lo is then
  // pi/2 to 2^-64 of its low part, far below the result's ulp.
  if (e >= 0x3ff8) {
    const Float80 uh = split(x, kSplit52);
    const AsinParts a = AsinPoly_80f(uh, x - uh, e == 0x3ffd);
    const Float80 X = kPio2Hi - a.hi;
    return ((kPio2Lo - a.lo) - ((X - kPio2Hi) + a.hi)) + X;
  }
  if (e >= 0x3ff3) {
    const Float80 xh = split(x, kSplit32);
    const Float80 xl = x - xh;
    const Float80 x2 = x * x, x4 = x2 * x2;
    return (kPio2Hi - xh) + (kPio2Lo - (xl + x * ((kG5 + kG9 * x4) * x4 + (kG3 + kG7 * x4) * x2)));
  }
  if (e >= 0x3fed) {
    const Float80 x2 = x * x;
    return (kPio2Lo - (x + (kH3 + kH5 * x2) * x2 * x)) + kPio2Hi;
  }
  if (e >= 0x3fb4) return (kPio2Lo - (x + kK3 * (x * x) * x)) + kPio2Hi;
  return (kPio2Lo - x) + kPio2Hi;
}

Float80 AtanCore_80f(Float80 x) {
  const int e = exp_field(x);
  const int s = sign_bit(x);
  if (e >= 0x400a) {
    if (is_nan80(x)) return x;
    if (e >= 0x4040) return kPio2[s] - tiny(s);  // infinities included
    const Float80 y = -kSign[s] / x;             // -1/|x|
    Float80 p = y;
    if (e <= 0x400d) {
      const Float80 y2 = y * y;
      p = y + (kM3 + kM5 * y2) * y2 * y;
    } else if (e <= 0x4017) {
      p = y + kN3 * (y * y) * y;
    }
    return kSign[s] * (kPio2Hi + (kPio2LoD + p));
  }
  if (e >= 0x3ff8) {
    const Float80 a = AbsCore_80f(x);
    const Float80 ah = split(a, kSplit48);
    const Float80 al = a - ah;
    Pair80 t;
    int index;
    if (a < 1.0L) {
      const Float80 N = opaque80(128.0L * a + kShifter) - kShifter;
      const Float80 c = N * 0.0078125;
      index = static_cast<int>(N);
      const Float80 num = a - c;  // exact: |a - c| <= 1/256 and c is on a's grid
      const Float80 numh = split(num, kSplit48);
      t = AtanReduce_80f(numh, num - numh, c * ah + 1.0L, c * al);
    } else {
      const Float80 N = opaque80(128.0L * (1.0L / a) + kShifter) - kShifter;
      const Float80 c = N * 0.0078125;
      index = 256 - static_cast<int>(N);
      const Float80 denh = split(ah + c, kSplit48);
      t = AtanReduce_80f(c * ah - 1.0L, c * al, denh, (c - (denh - ah)) + al);
    }
    const Float80 tt = t.hi + t.lo;
    const Float80 p = tt * atan_poly(tt * tt);
    const Pair80 T = table(index);
    const Float80 Gh = split(t.hi + T.hi, kSplit32);
    return kSign[s] * ((((t.hi + (T.hi - Gh)) + p) + t.lo + T.lo) + Gh);
  }
  if (e >= 0x3ff3) {
    const Float80 x2 = x * x, x4 = x2 * x2;
    return x + x * ((kB5 + kB9 * x4) * x4 + (kB3 + kB7 * x4) * x2);
  }
  if (e >= 0x3fed) {
    const Float80 x2 = x * x;
    return x + (kM3 + kM5 * x2) * x2 * x;
  }
  if (e >= 0x3fb4) return x + kN3 * (x * x) * x;
  if (bits80(x).sig == 0) return x;
  if (e == 0) return x - kSign[s] * (tiny(0) * tiny(0));
  return opaque80(x * kTwo75 - x) * kTwoM75;
}

Float80 Atan2Core_80f(Float80 y, Float80 x) {
  const int sy = sign_bit(y);
  if (is_nan80(y) || is_nan80(x)) return y * x;
  const bool xinf = exp_field(x) == 0x7fff, yinf = exp_field(y) == 0x7fff;
  if (xinf) {
    if (!yinf) return sign_bit(x) ? kPi[sy] - tiny(sy) : static_cast<Float80>(kZero[sy]);
    return (sign_bit(x) ? k3Pio4[sy] : kPio4[sy]) - tiny(sy);
  }
  if (yinf) return kPio2[sy] - tiny(sy);
  const bool y0 = exp_field(y) == 0 && bits80(y).sig == 0;
  const bool x0 = exp_field(x) == 0 && bits80(x).sig == 0;
  if (y0) return sign_bit(x) ? kPi[sy] - tiny(sy) : static_cast<Float80>(kZero[sy]);
  if (x0) return kPio2[sy] - tiny(sy);

  // Both tiny (fields below 0x2000) or both huge (at least 0x5fff): bring them to the middle so
  // that the quotients, splits and products below neither underflow nor overflow.
  if (((bits80(y).se | bits80(x).se) & 0x6000) == 0) {
    const Float80 up = pow2_80(0x5fff);  // 2^8192
    y *= up;
    x *= up;
  }
  if (exp_field(y) >= 0x5fff && exp_field(x) >= 0x5fff) {
    const Float80 down = pow2_80(0x1fff);  // 2^-8192
    y *= down;
    x *= down;
  }
  const int ex = exp_field(x), ey = exp_field(y);
  const Float80 ax = AbsCore_80f(x), ay = AbsCore_80f(y);
  const bool xneg = sign_bit(x);
  const double sgn = kSign[sy];

  if (ay < ax) {
    if (ex > ey + 75) return xneg ? kPi[sy] - tiny(sy) : y / x;
    if (ex > ey + 12) {
      const Float80 q = ay / ax;
      const Float80 qp = q * atan_poly(q * q);
      if (xneg) return sgn * ((AtanAngleTable_80f[512][1] - (qp + q)) + AtanAngleTable_80f[512][0]);
      // q = ay/ax carried as rh ayh + the corrections: rh ayh is exact, the rest is the
      // quotient's error from one Newton step on r = 1/ax.
      const Float80 axh = split(ax, kSplit32), ayh = split(ay, kSplit32);
      const Float80 r = 1.0L / ax;
      const Float80 rh = split(r, kSplit32);
      const Float80 corr = (r - rh) - r * (((-1.0L + axh * rh) + (ax - axh) * r) + axh * (r - rh));
      return sgn * (rh * ayh + ((qp + (ay - ayh) * rh) + ay * corr));
    }
    const TableReduced t = table_reduce(ay, ax);
    if (!xneg) return sgn * table_plus(table(t.N), t.t_hi, t.p);
    return sgn * table_minus(table(512 - t.N), t.t_hi, t.p);
  }
  if (ey <= ex + 12) {
    const TableReduced t = table_reduce(ax, ay);
    if (!xneg) return sgn * table_minus(table(256 - t.N), t.t_hi, t.p);
    return sgn * table_plus(table(256 + t.N), t.t_hi, t.p);
  }
  if (ey > ex + 75) return kPio2[sy] - tiny(sy);
  const Float80 q = ax / ay;
  Float80 p = q + q * atan_poly(q * q);
  if (!xneg) p = -p;
  return sgn * ((p + AtanAngleTable_80f[256][1]) + AtanAngleTable_80f[256][0]);
}

}  // namespace qx
