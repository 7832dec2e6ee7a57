// Extended-precision inverse hyperbolic sine, cosine and tangent.
//
// Near its point of expansion (0 for asinh and atanh, 1 for acosh) each function is a
// polynomial whose leading terms are formed exactly from a short head of the argument and short
// single-precision heads of the leading coefficients. Elsewhere it is one logarithm,
//   asinh a = ln(a + sqrt(1 + a^2)),  acosh x = ln(x + sqrt(x^2 - 1)),
//   atanh a = ln((1 + a)/(1 - a))/2,
// whose argument is built as an exact pair yh + yl (square roots refined by one Newton step,
// the quotient by one Newton step of the reciprocal) and handed to the logarithm's table step.
// The arithmetic is x87 extended at 64-bit precision, rounding to nearest.
#include "complex_func/inv_hyp_80f.h"

#include <cstdint>

#include "complex_func/float80.h"
#include "complex_func/ln_exp_80f.h"

namespace qx {

namespace {

constexpr Float80 kC32 = 0x1.8p32f;  // split by it: about 31 leading bits
constexpr Float80 kC48 = 0x1.8p48f;  // (v + C) - C: multiples of 2^-15; split: about 15 bits
constexpr Float80 kC52 = 0x1.8p52f;  // (v + C) - C: multiples of 2^-11; split: about 11 bits
constexpr Float80 kC53 = 0x1.8p53f;  // split: about 10 leading bits
constexpr Float80 k2p75 = 0x1p75f;
constexpr Float80 k2m75 = 0x1p-75f;

constexpr double kSign[2] = {1.0, -1.0};
constexpr double kHalfSign[2] = {0.5, -0.5};

// vh = (v + C v) - C v keeps the leading bits of v; v - vh is exact.
inline Float80 split_head(Float80 v, Float80 C) { return (v + C * v) - C * v; }

// The signed 2^-10000 of the denormal nudges; its square is far below the least denormal.
inline Float80 tiny80(unsigned sign) {
  return make80(static_cast<std::uint16_t>(0x18ef | (sign << 15)), 0x8000000000000000ull);
}

template <int N>
inline Float80 horner(const Float80 (&c)[N], Float80 s) {
  Float80 p = c[N - 1];
  for (int k = N - 2; k >= 0; --k) p = c[k] + s * p;
  return p;
}

// ln y of y = yh + yl: exponent and index from the rounded sum, scale 2^-E.
inline Float80 log_of_pair(Float80 yh, Float80 yl, const double (*pairs)[2]) {
  const Float80Bits b = bits80(yh + yl);
  const std::uint32_t field = b.se & 0x7fffu;
  const std::int32_t E = static_cast<std::int32_t>(field) - 0x3fff;
  const std::uint32_t j = static_cast<std::uint32_t>(b.sig >> 55) & 0xffu;
  return LnTableStep_80f(yh, yl, E, j, pow2_80(0x7ffeu - field), pairs);
}

// ln(2v) of a large v (exponent field e): 2v = 2^(e - 0x3ffe) m with m in [1, 2), m split at
// 2^-11, no scaling.
inline Float80 log_of_twice_large(Float80Bits b, std::uint32_t e, const double (*pairs)[2]) {
  const Float80 m = make80(0x3fff, b.sig);
  const Float80 mh = (m + kC52) - kC52;
  const Float80 ml = m - mh;
  const std::uint32_t j = static_cast<std::uint32_t>(b.sig >> 55) & 0xffu;
  return LnTableStep_80f(mh, ml, static_cast<std::int32_t>(e) - 0x3ffe, j, 1, pairs);
}

// The odd polynomial x + x (t3 x^2 + t5 x^4 + x^2 P2(x^4) + x^4 P1(x^4)) of asinh and atanh on
// [2^-7, 0.5) and [2^-7, 0.25): x = xh + xl with xh short, so that xh^2, t3 xh^2 and t5 xh^4
// are exact and the leading terms x + t3 x^3 + t5 x^5 keep their rounding errors.
template <int N>
inline Float80 odd_split_polynomial(Float80 x, Float80 C, Float80 t3, Float80 t5,
                                    const Float80 (&P1)[N], const Float80 (&P2)[N]) {
  const Float80 xh = split_head(x, C);
  const Float80 xl = x - xh;
  const Float80 L = xl * x + xl * xh;  // x^2 = H2 + L
  const Float80 H2 = xh * xh;
  const Float80 s2 = H2 + L;
  const Float80 L4 = s2 * L + H2 * L;  // x^4 = H4 + L4
  const Float80 H4 = H2 * H2;
  const Float80 s4 = H4 + L4;
  const Float80 p1 = horner(P1, s4);
  const Float80 p2 = horner(P2, s4);
  const Float80 U0 = t3 * H2 + t5 * H4;
  const Float80 Uh = (U0 + kC48) - kC48;  // a multiple of 2^-15: Uh xh is exact
  const Float80 W = (((s2 * p2 + s4 * p1) + t5 * L4) + t3 * L) + (U0 - Uh);
  return (xh + Uh * xh) + ((x * W + Uh * xl) + xl);
}

// sqrt(v) for v = D + L near ah^2 + 1 or xh^2 - 1, as wh + d: the root from SqrtCore_80f, its
// head on multiples of 2^-11 (wh^2 exact) and one Newton step for the rest.
struct Root {
  Float80 wh, d;
};
inline Root refined_root(Float80 D, Float80 L) {
  const Float80 w = SqrtCore_80f(D + L);
  const Float80 wh = (w + kC52) - kC52;
  const Float80 wl = w - wh;
  return {wh, 0.5L * ((((D - wh * wh) - wh * wl) + L) / (wh + wl) + wl)};
}

// asinh on [2^-7, 0.5): odd, degree 41; P2[0] is the tail of -1/6 after t3, P1[0] the tail of
// 3/40 after t5.
constexpr Float80 kAsinhP1[10] = {
    x80(0xbfee, 0xccccccccccda1199ull), x80(0x3ff9, 0xf8e38e38e37a660cull),
    x80(0x3ff9, 0x8e276275f0d8b153ull), x80(0x3ff8, 0xbd43c3590b394cc2ull),
    x80(0x3ff8, 0x89777282fb20a5dcull), x80(0x3ff7, 0xd332bf3bf70c20a7ull),
    x80(0x3ff7, 0xa776d37fa072b97full), x80(0x3ff6, 0xfa949a9ee7d10b83ull),
    x80(0x3ff5, 0xf35a46e95bc481a0ull), x80(0x3ff2, 0xc9fd6fafca065956ull)};
constexpr Float80 kAsinhP2[10] = {
    x80(0xbff0, 0xaaaaaaaaaaaaa4f4ull), x80(0xbffa, 0xb6db6db6db6d7cdfull),
    x80(0xbff9, 0xb745d1745ab65679ull), x80(0xbff8, 0xe4ccccc53b2b6dadull),
    x80(0xbff8, 0x9fef23adfcd5b9b2ull), x80(0xbff7, 0xef9b4cac46a5d68cull),
    x80(0xbff7, 0xbbc27127575f33f5ull), x80(0xbff7, 0x93d963226e9d4700ull),
    x80(0xbff6, 0xc050eac5b7611b9full), x80(0xbff4, 0xda3c78a1ee10aeebull)};
constexpr Float80 kAsinhT3 = -0.1666259765625f;  // 0xbe2aa000
constexpr Float80 kAsinhT5 = 0.07501220703125f;  // 0x3d99a000
constexpr Float80 kAsinhG3 = x80(0xbffc, 0xaaaaaaaaaaaaaaa2ull);
constexpr Float80 kAsinhG5 = x80(0x3ffb, 0x9999999999873740ull);
constexpr Float80 kAsinhG7 = x80(0xbffa, 0xb6db6da49d1129beull);
constexpr Float80 kAsinhG9 = x80(0x3ff9, 0xf8db343a637318e8ull);
constexpr Float80 kAsinhH3 = x80(0xbffc, 0xaaaaaaaaaaaa81f4ull);
constexpr Float80 kAsinhH5 = x80(0x3ffb, 0x999998f9999a2624ull);
constexpr Float80 kAsinhK3 = x80(0xbffc, 0xaaaaaaaaa4e81b4full);

// acosh(1 + t) = sqrt(2t) (1 + Q(t)).
// Below 1 + 2^-9: Q = c1 t + ... + c6 t^6.
constexpr Float80 kAcoshC1 = x80(0xbffb, 0xaaaaaaaaaaaaaaabull);
constexpr Float80 kAcoshC2 = x80(0x3ff9, 0x99999999999991fcull);
constexpr Float80 kAcoshC3 = x80(0xbff7, 0xb6db6db6daa3489aull);
constexpr Float80 kAcoshC4 = x80(0x3ff5, 0xf8e38e2ce9bd3dc5ull);
constexpr Float80 kAcoshC5 = x80(0xbff4, 0xb7459d8ab016d1dfull);
constexpr Float80 kAcoshC6 = x80(0x3ff3, 0x8daf81641fdbbd0cull);
// On [1 + 2^-9, 1.25): Q = t1 t + t2 t^2 + t P2(t^2) + t^2 P1(t^2), degree 14; P2[0] is the
// tail of -1/12 after t1, P1[0] the tail of 3/160 after t2.
constexpr Float80 kAcoshP1[7] = {
    x80(0xbfec, 0xccccccccccee51bbull), x80(0x3ff5, 0xf8e38e38e2ccb7caull),
    x80(0x3ff3, 0x8e27626f5b60166aull), x80(0x3ff0, 0xbd43a3967b917d2dull),
    x80(0x3fee, 0x896152b0b2798ecdull), x80(0x3feb, 0xca8f37d942ddc7f5ull),
    x80(0x3fe8, 0x91554e2c4d5a887bull)};
constexpr Float80 kAcoshP2[7] = {
    x80(0x3fee, 0xaaaaaaaaaaaabbe2ull), x80(0xbff7, 0xb6db6db6db6c967full),
    x80(0xbff4, 0xb745d17431b06dd9ull), x80(0xbff1, 0xe4cccb455ff1265eull),
    x80(0xbfef, 0x9fed354b60b23f86ull), x80(0xbfec, 0xee295c159ca77461ull),
    x80(0xbfea, 0x982dd8ff30af193dull)};
constexpr Float80 kAcoshT1 = -0.083343505859375f;   // 0xbdaab000
constexpr Float80 kAcoshT2 = 0.0187530517578125f;   // 0x3c99a000

// atanh on [2^-7, 0.25): odd, degree 25; P2[0] is the tail of 1/3 after t3, P1[0] the tail of
// 1/5 after t5.
constexpr Float80 kAtanhP1[6] = {
    x80(0x3ff0, 0xccccccccccd91231ull), x80(0x3ffb, 0xe38e38e38f6f2bd7ull),
    x80(0x3ffb, 0x9d89d8be20131b39ull), x80(0x3ffa, 0xf0f2559e1c27ac5cull),
    x80(0x3ffa, 0xc4b4d8b7d8ac035bull), x80(0x3ffa, 0xf19fc1302505c9a7ull)};
constexpr Float80 kAtanhP2[6] = {
    x80(0x3ff1, 0xaaaaaaaaaaaaa85dull), x80(0x3ffc, 0x924924924923a689ull),
    x80(0x3ffb, 0xba2e8ba26c10fbd1ull), x80(0x3ffb, 0x888882c89f673ca2ull),
    x80(0x3ffa, 0xd7768b6ef27933b4ull), x80(0x3ffa, 0xa2f3033683474af2ull)};
constexpr Float80 kAtanhT3 = 0.333251953125f;  // 0x3eaaa000
constexpr Float80 kAtanhT5 = 0.199951171875f;  // 0x3e4cc000
constexpr Float80 kAtanhG3 = x80(0x3ffd, 0xaaaaaaaaaaaaaaa6ull);
constexpr Float80 kAtanhG5 = x80(0x3ffc, 0xccccccccccdf148aull);
constexpr Float80 kAtanhG7 = x80(0x3ffc, 0x92492485866528c7ull);
constexpr Float80 kAtanhG9 = x80(0x3ffb, 0xe39580afc2e762a5ull);
constexpr Float80 kAtanhH3 = x80(0x3ffd, 0xaaaaaaaaaaaa8164ull);
constexpr Float80 kAtanhH5 = x80(0x3ffc, 0xcccccda8715fe46eull);
constexpr Float80 kAtanhK3 = x80(0x3ffd, 0xaaaaaaaab112aaabull);

}  // namespace

Float80 AsinhCore_80f(Float80 x) {
  const Float80Bits b = bits80(x);
  const std::uint32_t e = b.se & 0x7fffu;
  const std::uint32_t sign = b.se >> 15;
  if (e == 0x7fff) return x;  // infinities keep their sign, NaNs pass unchanged
  if (e >= 0x3ffe) {          // |x| >= 0.5: ln(a + sqrt(1 + a^2)), a = |x|
    const Float80 s = kSign[sign];
    const Float80 a = s * x;
    Float80 yh, yl;
    if (e <= 0x4003) {  // a < 32: a = ah + al, a^2 = ah^2 + L with 1 + ah^2 exact
      const Float80 ah = (a + kC52) - kC52;
      const Float80 al = a - ah;
      const Float80 L = a * al + al * ah;
      const Float80 D = 1 + ah * ah;
      const Root w = refined_root(D, L);
      yh = ah + w.wh;
      yl = al + w.d;
    } else if (e <= 0x4024) {  // a < 2^38: y = 2a + 1/(a + sqrt(1 + a^2))
      const Float80 t = 2 * a;
      yh = split_head(t, kC32);
      const Float80 tl = t - yh;
      if (e <= 0x4009) yl = tl + 1 / (a + SqrtCore_80f(a * a + 1));
      else if (e <= 0x4010) yl = tl + 1 / (t + 1 / t);
      else yl = tl + 1 / t;
    } else {  // y = 2a to within 2^-76 relative
      return s * log_of_twice_large(b, e, AsinhLogTable_80f);
    }
    return s * log_of_pair(yh, yl, AsinhLogTable_80f);
  }
  if (e >= 0x3ff8)  // [2^-7, 0.5)
    return odd_split_polynomial(x, kC53, kAsinhT3, kAsinhT5, kAsinhP1, kAsinhP2);
  const Float80 x2 = x * x;
  if (e >= 0x3ff3) {  // [2^-12, 2^-7)
    const Float80 x4 = x2 * x2;
    return x + x * ((kAsinhG5 + kAsinhG9 * x4) * x4 + (kAsinhG3 + kAsinhG7 * x4) * x2);
  }
  if (e >= 0x3fed) return x + (kAsinhH3 + kAsinhH5 * x2) * x2 * x;  // [2^-18, 2^-12)
  if (e >= 0x3fb4) return x + kAsinhK3 * x2 * x;                    // [2^-75, 2^-18)
  if (e == 0) {
    if (b.sig == 0) return x;
    // x itself: the square of 2^-10000 rounds to zero at nearest.
    return x - tiny80(sign) * opaque80(tiny80(0));
  }
  // Tiny normals: x at nearest, one step toward zero under directed rounding.
  return (x * k2p75 - x) * k2m75;
}

Float80 AcoshCore_80f(Float80 x) {
  const Float80Bits b = bits80(x);
  const std::uint32_t k = key80(x) - 0x3fff8000u;  // 0 at x = 1
  if (k > 0x3fffffffu) {  // below 1, negative (-0 too), an infinity or a NaN
    if (b.se == 0x7fff && b.sig == 0x8000000000000000ull) return x;  // +infinity
    if (is_nan80(x)) return x;
    return QuietNaN80();
  }
  if (k <= 0x1fff) {  // [1, 1.25): sqrt(2t) (1 + Q(t)), t = x - 1 exact
    if (k <= 0x3f && b.se == 0x3fff && b.sig == 0x8000000000000000ull) return 0;
    const Float80 t = x - 1;
    const Float80 th = split_head(t, kC52);
    const Float80 tl = t - th;
    // sqrt(2t) = wh + d with wh short (wh^2 exact) and one Newton step.
    const Float80 w = SqrtCore_80f(2 * th + 2 * tl);
    const Float80 wh = split_head(w, kC52);
    const Float80 wl = w - wh;
    const Float80 d = 0.5L * ((((2 * th - wh * wh) - wh * wl) + 2 * tl) / w + wl);
    if (k <= 0x3f) {  // below 1 + 2^-9
      const Float80 t2 = t * t;
      const Float80 Q = (kAcoshC1 + t2 * (kAcoshC3 + t2 * kAcoshC5)) * t +
                        t2 * (kAcoshC2 + t2 * (kAcoshC4 + t2 * kAcoshC6));
      return wh + (d + Q * (wh + d));
    }
    const Float80 L = t * tl + th * tl;  // t^2 = H + L
    const Float80 H = th * th;
    const Float80 s = H + L;
    const Float80 p1 = horner(kAcoshP1, s);
    const Float80 p2 = horner(kAcoshP2, s);
    const Float80 U0 = kAcoshT1 * th + kAcoshT2 * H;
    const Float80 Uh = (U0 + kC52) - kC52;  // a multiple of 2^-11: Uh wh is exact
    const Float80 W = (((t * p2 + s * p1) + kAcoshT2 * L) + kAcoshT1 * tl) + (U0 - Uh);
    return (wh + Uh * wh) + (d + (W * (wh + d) + Uh * d));
  }
  // x >= 1.25: ln(x + sqrt(x^2 - 1)).
  const std::uint32_t e = b.se;
  Float80 yh, yl;
  if (e <= 0x4003) {  // x < 32: x = xh + xl, x^2 = xh^2 + L with xh^2 - 1 exact
    const Float80 xh = (x + kC52) - kC52;
    const Float80 xl = x - xh;
    const Float80 L = x * xl + xl * xh;
    const Float80 D = xh * xh - 1;
    const Root w = refined_root(D, L);
    yh = xh + w.wh;
    yl = xl + w.d;
  } else if (e <= 0x4020) {  // x < 2^34: y = 2x - 1/(x + sqrt(x^2 - 1))
    const Float80 t = 2 * x;
    yh = split_head(t, kC32);
    const Float80 tl = t - yh;
    if (e <= 0x4009) yl = tl - 1 / (x + SqrtCore_80f((1 + x) * (x - 1)));
    else if (e <= 0x4010) yl = tl - 1 / (t - 1 / t);
    else yl = tl - 1 / t;
  } else {  // y = 2x to within 2^-68 relative
    return log_of_twice_large(b, e, LogHiLoTable_80f);
  }
  return log_of_pair(yh, yl, LogHiLoTable_80f);
}

Float80 AtanhCore_80f(Float80 x) {
  const Float80Bits b = bits80(x);
  const std::uint32_t e = b.se & 0x7fffu;
  const std::uint32_t sign = b.se >> 15;
  if (e >= 0x3fff) {
    if (e == 0x3fff && b.sig == 0x8000000000000000ull)  // +-1: the pole, +-1.0/+0.0
      return make80(static_cast<std::uint16_t>(0x7fff | (sign << 15)), 0x8000000000000000ull);
    if (e == 0x7fff && b.sig != 0x8000000000000000ull) return x;  // NaN
    return QuietNaN80();
  }
  if (e >= 0x3ffd) {  // [0.25, 1): ln y / 2, y = (1 + a)/(1 - a) = Yh + Yl, a = |x|
    const Float80 a = kSign[sign] * x;
    const Float80 n = 1 + a;
    const Float80 nh = split_head(n, kC48);
    const Float80 nl = (1 - nh) + a;  // nh + nl = 1 + a exactly
    const Float80 dd = 1 - a;
    const Float80 dh = split_head(dd, kC48);
    const Float80 dl = (1 - dh) - a;  // dh + dl = 1 - a exactly
    const Float80 D = dh + dl;
    const Float80 q = 1 / D;
    const Float80 qh = split_head(q, kC48);
    const Float80 ql = q - qh;
    const Float80 r = (1 - dh * qh) - (D * ql + dl * qh);
    const Float80 ql2 = ql + r * q;  // qh + ql2 = 1/(1 - a), one Newton step
    const Float80 Yh = nh * qh;      // exact: 15 bits by 15
    const Float80 Yl = (nh + nl) * ql2 + nl * qh;
    return kHalfSign[sign] * log_of_pair(Yh, Yl, LogHiLoTable_80f);
  }
  if (e >= 0x3ff8)  // [2^-7, 0.25)
    return odd_split_polynomial(x, kC52, kAtanhT3, kAtanhT5, kAtanhP1, kAtanhP2);
  const Float80 x2 = x * x;
  if (e >= 0x3ff3) {  // [2^-12, 2^-7)
    const Float80 x4 = x2 * x2;
    return x + x * ((kAtanhG5 + kAtanhG9 * x4) * x4 + (kAtanhG3 + kAtanhG7 * x4) * x2);
  }
  if (e >= 0x3fed) return x + (kAtanhH3 + kAtanhH5 * x2) * x2 * x;  // [2^-18, 2^-12)
  if (e >= 0x3fb4) return x + kAtanhK3 * x2 * x;                    // [2^-75, 2^-18)
  if (e == 0) {
    if (b.sig == 0) return x;
    // x itself at nearest; one step away from zero when rounding up (x > 0) or down (x < 0).
    return x + tiny80(sign) * opaque80(tiny80(0));
  }
  // Tiny normals: x at nearest, one step away from zero when rounding away from zero.
  return (x * k2p75 + x) * k2m75;
}

}  // namespace qx
