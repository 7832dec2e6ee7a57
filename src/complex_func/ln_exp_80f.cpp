// ln x, ln(1 + x) and e^x of one extended value.
//
// Logarithms: away from 1 the mantissa m is split into a 32-bit head and a tail, multiplied by a
// reciprocal R[j] of 11 bits (so the head's product minus 1 is exact) and ln m = -ln R[j] +
// ln(1 + z) with |z| below 2^-9 (LnTableStep_80f). Near 1 (and for log1p between 2^-14 and 2^-4)
// a polynomial of degree 15 in f = x - 1 whose leading terms f - f^2/2 + f^3/3 are formed
// exactly from an 11-bit head of f; closer still, short polynomials. log1p forms 1 + x exactly
// as a pair before the table step.
//
// Exponential: x = (256 k + j) ln 2/256 + r, |r| up to ln 2/512, with the reduction constant in
// two parts; e^x = 2^k 2^(j/256) e^r, 2^(j/256) as a head and a tail, e^r - 1 from a polynomial
// with r split at 2^-31 so that the leading product is exact. Beyond |x| = 64 the scale is applied
// in two factors so that overflow and underflow happen only in the last product, and results deep
// in the denormal range are rounded once from a split of the unscaled value.
//
// Measured against MPFR over 300000 sampled arguments of every path (tests/complex_func/
// test_float80_mpfr.cpp), worst errors in ulps of the 64-bit result at rounding to nearest:
// LnCore_80f 0.5003, Log1pCore_80f 0.5002, ExpCore_80f 0.5004; under directed x87 rounding
// at most 1.0008 for each.
//
// The table indices come from significand bits (the logarithms) or from the low byte of the
// rounded multiple of ln 2/256 (the exponential): in range under every x87 rounding mode.
#include "complex_func/ln_exp_80f.h"

#include <cstdint>

namespace qx {

namespace {

// Coefficients of the split polynomial: f - f^2/2 + f^3 (t3 + P(f^2)) + f^2 Q(f^2).
struct SplitSet {
  Float80 a[7];
  Float80 b[7];
};

constexpr SplitSet kLnSet = {
    {x80(0x3ff1, 0xaaaaaaaaaaaaadc6ull), x80(0x3ffc, 0xccccccccccccc236ull),
     x80(0x3ffc, 0x9249249249a4a0c4ull), x80(0x3ffb, 0xe38e38ddbc1754f0ull),
     x80(0x3ffb, 0xba2e9a1ce811d305ull), x80(0x3ffb, 0x9d86222d7a648ac4ull),
     x80(0x3ffa, 0xda3eb73f2509bdb7ull)},
    {x80(0xbfb4, 0x9f28ea2d2df7e646ull), x80(0xbffc, 0xffffffffffffffeaull),
     x80(0xbffc, 0xaaaaaaaaaaab8f55ull), x80(0xbffb, 0xffffffffff0a3715ull),
     x80(0xbffb, 0xcccccc8103d7e06eull), x80(0xbffb, 0xaaac2bce12338b18ull),
     x80(0xbffb, 0x9033450a5189d630ull)}};

constexpr SplitSet kLog1pSet = {
    {x80(0x3ff1, 0xaaaaaaaaaaaaae0bull), x80(0x3ffc, 0xccccccccccccc4dbull),
     x80(0x3ffc, 0x92492492495e3d85ull), x80(0x3ffb, 0xe38e38e1eef728d6ull),
     x80(0x3ffb, 0xba2e8ed53dd41b7cull), x80(0x3ffb, 0x9d8655962e9bf835ull),
     x80(0x3ffb, 0x8a8d17883eebffaeull)},
    {x80(0xbfb8, 0xf3556bedf347381bull), x80(0xbffc, 0xfffffffffffffdc8ull),
     x80(0xbffc, 0xaaaaaaaaaac29aa6ull), x80(0xbffb, 0xffffffff1c24ee70ull),
     x80(0xbffb, 0xcccccef9579ee1abull), x80(0xbffb, 0xaaa7d30eb78f432aull),
     x80(0xbffb, 0x942cf1c706a18e69ull)}};

// ln(1 + f) for f in about [-2^-5, 2^-4]: fh = f rounded to 11 bits, f^2 = H + L with H = fh^2
// exact, and the sum arranged so that every rounding error is below f^3 2^-64.
Float80 split_polynomial(Float80 f, const SplitSet& c) {
  constexpr Float80 kSplit = 0x1.8p52f;  // 1.5 2^52: fh keeps 11 bits
  const Float80 fh = (f + kSplit * f) - kSplit * f;
  const Float80 fl = f - fh;
  const Float80 H = fh * fh;
  const Float80 L = fl * f + fh * fl;
  const Float80 s = H + L;
  const Float80 P = c.a[0] + s * (c.a[1] + s * (c.a[2] + s * (c.a[3] + s * (c.a[4] +
                    s * (c.a[5] + s * c.a[6])))));
  const Float80 Q = c.b[0] + s * (c.b[1] + s * (c.b[2] + s * (c.b[3] + s * (c.b[4] +
                    s * (c.b[5] + s * c.b[6])))));
  constexpr Float80 kT3 = 0.333251953125f;  // head of 1/3; a0 holds 1/3 - t3
  const Float80 U = kT3 * H - 0.5f * fh;
  const Float80 R = ((f * Q + s * P) + kT3 * L) - 0.5f * fl;
  const Float80 Z = fh + U * fh;
  return Z + ((((U + R) * fl + R * fh) + fl) + ((fh - Z) + U * fh));
}

// ln y of a positive finite y, not 1 - small: the mantissa split at 2^-31 and the table step.
// A denormal is scaled by 2^75 first; +0 gives -infinity.
Float80 ln_positive(Float80 y) {
  std::uint32_t ex = bits80(y).se & 0x7fffu;
  std::int32_t offset = -16383;
  if (ex == 0) {
    y = y * static_cast<Float80>(0x1p75f);
    if (y == 0) return static_cast<Float80>(-__builtin_inff());
    offset = -16458;
    ex = bits80(y).se & 0x7fffu;
  }
  const std::uint64_t sig = bits80(y).sig;
  const std::int32_t E = static_cast<std::int32_t>(ex) + offset;
  const Float80 m = make80(0x3fff, sig);
  const std::uint32_t j = static_cast<std::uint32_t>(sig >> 55) & 0xff;
  constexpr Float80 kHead = 0x1.8p32f;  // 1.5 2^32: multiples of 2^-31 in [1, 2)
  const Float80 mh = (m + kHead) - kHead;
  const Float80 ml = m - mh;
  return LnTableStep_80f(mh, ml, E, j, 1.0L);
}

// The logarithms' special values: entry 0 for outside the domain, entry 1 for the pole.
Float80 log_special(int k) {
  return k == 0 ? QuietNaN80() : make80(0xffff, 0x8000000000000000ull);
}

}  // namespace

Float80 LnCore_80f(Float80 x) {
  const std::uint32_t key = key80(x);
  if (key > 0x7fff7fffu) {  // sign set, +infinity or a NaN
    const Float80Bits b = bits80(x);
    if (!(b.se & 0x8000)) return x;
    if (is_nan80(x)) return x;
    if ((b.se & 0x7fff) == 0 && b.sig == 0) return log_special(1);  // -0
    return log_special(0);
  }
  if (key - 0x3ffef800u <= 0x9000u) {  // [0.96875, 1.062530517578125)
    if (key - 0x3ffeffffu <= 0x8001u) {  // [1 - 2^-16, 1 + 2^-15)
      if (x == 1) return 0.0L;
      constexpr Float80 c0 = x80(0x3ffc, 0xcccaccd25f7ef9aaull);
      constexpr Float80 c1 = x80(0x3ffd, 0xaaaaaaaaaaac1552ull);
      constexpr Float80 c2 = x80(0xbffc, 0xffffffffc004ae8aull);
      const Float80 f = x - 1;
      const Float80 f2 = f * f;
      return f + ((-0.5f + c2 * f2) * f2 + (c1 + c0 * f2) * f2 * f);
    }
    return split_polynomial(x - 1, kLnSet);
  }
  return ln_positive(x);
}

Float80 Log1pCore_80f(Float80 x) {
  const Float80Bits b = bits80(x);
  const std::uint32_t e = b.se & 0x7fffu;
  if (e == 0x7fff) {
    if (b.sig == 0x8000000000000000ull) return (b.se & 0x8000) ? QuietNaN80() : x;
    return x;  // a NaN, unchanged
  }
  const std::uint32_t key = key80(x);
  if (key > 0xbfff7fffu) return x == -1 ? log_special(1) : log_special(0);  // x <= -1

  if (e >= 0x3ffb) {  // |x| >= 2^-4
    const bool negative = (b.se & 0x8000) != 0;
    if (key >= (negative ? 0xbffe8000u : 0x40498000u)) {  // x >= 2^74, or -1 < x <= -0.5
      // Beyond 2^74 the missing 1 changes ln(1 + x) by less than 2^-74 relative.
      return ln_positive(negative ? 1 + x : x);
    }
    // 1 + x = yh + yl exactly: x split so that its head plus 1 is exact.
    const bool small = e < 0x401f;  // |x| < 2^32
    const Float80 C = small ? 0x1.8p48 : 0x1.8p24;
    const Float80 xh = (C * x + x) - C * x;
    const Float80 xl = x - xh;
    const Float80 yh = small ? xh + 1 : xh;
    const Float80 yl = small ? xl : xl + 1;
    const Float80Bits y = bits80(yh + yl);
    const std::uint32_t ey = y.se & 0x7fffu;
    const std::int32_t E = static_cast<std::int32_t>(ey) - 16383;
    const std::uint32_t j = static_cast<std::uint32_t>(y.sig >> 55) & 0xff;
    return LnTableStep_80f(yh, yl, E, j, pow2_80(0x7ffe - ey));
  }
  if (e >= 0x3ff1) return split_polynomial(x, kLog1pSet);  // [2^-14, 2^-4)
  if (e >= 0x3fe6) {  // [2^-25, 2^-14)
    constexpr Float80 d0 = x80(0x3ffc, 0xccccccdccd38edd5ull);
    constexpr Float80 d1 = x80(0x3ffd, 0xaaaaaaaaaaaaaa6full);
    constexpr Float80 d2 = x80(0xbffd, 0x80000006aaaaaaa0ull);
    constexpr Float80 d3 = x80(0xbffd, 0xffffffffffffffe5ull);
    const Float80 x2 = x * x;
    return x + ((d3 + d2 * x2) * x + (d1 + d0 * x2) * x2) * x;
  }
  if (e >= 0x3fd9) {  // [2^-38, 2^-25)
    constexpr Float80 c = x80(0x3ffd, 0xaaaaaaaaaaaad111ull);
    constexpr double bb = -0x1.0000000000002p-1;  // 0xbfe0000000000002
    return x + ((c * x + bb) * x) * x;
  }
  if (e >= 0x3fb4) return x + (-0.5f * x) * x;  // [2^-75, 2^-38)
  if (e == 0 && b.sig == 0) return x;           // +-0
  // x itself under rounding to nearest, x moved toward minus infinity under directed rounding.
  const Float80 ax = AbsCore_80f(x);
  return (x * static_cast<Float80>(0x1p75f) - ax) * static_cast<Float80>(0x1p-75f);
}

namespace {

// 2^(j/256) e^r for x reduced by `red`: returns the rounded value and leaves S2 and the
// correction term (whose rounded sum it is) for the careful denormal path.
struct ExpCore {
  Float80 y;
  Float80 S2;
  Float80 corr;
};

ExpCore exp_table(Float80 x, const exp80::Reduction& red) {
  using namespace exp80;
  const Float80 N = red.N;
  const Float80 r0 = x + N * static_cast<Float80>(kA);
  Float80 r = r0 - N * static_cast<Float80>(kB);
  constexpr Float80 kHead = 0x1.8p32f;  // multiples of 2^-31
  const Float80 rr = (r + kHead) - kHead;
  const Float80 rl = (r0 - rr) - N * static_cast<Float80>(kB);
  r = rr + rl;
  const Float80 r2 = r * r;
  const Float80 q = rl + (0.5f * r2 + (r2 * r * (kP3 + kP1 * r2) + r2 * r2 * (kP2 + kP0 * r2)));
  const double* pair = Exp2Table256_80f[red.j + 128];
  const Float80 hi = pair[0];
  const Float80 lo = pair[1];
  const Float80 W = (rr + q) * lo + q * hi;
  ExpCore out;
  out.S2 = hi + rr * hi;
  out.corr = (((hi - out.S2) + rr * hi) + lo) + W;
  out.y = out.S2 + out.corr;
  return out;
}

}  // namespace

Float80 ExpCore_80f(Float80 x) {
  const Float80Bits b = bits80(x);
  const std::uint32_t e = b.se & 0x7fffu;
  if (e <= 0x3fbb) return 1 + x;  // |x| < 2^-67, zeros and denormals included
  if (e <= 0x3fe4) {              // [2^-67, 2^-26)
    constexpr Float80 c = x80(0x3ffe, 0x8000000000000001ull);
    return 1 + (x + (c * x) * x);
  }
  if (e <= 0x3fec) {  // [2^-26, 2^-18)
    constexpr Float80 c2 = x80(0x3ffe, 0x8000000000555555ull);
    constexpr Float80 c3 = x80(0x3ffc, 0xaaaaaaaaab333333ull);
    return 1 + (x + ((c2 + c3 * x) * x) * x);
  }
  if (e <= 0x3ff9) {  // [2^-18, 2^-5): 1 + x summed with its rounding error
    const Float80 x2 = x * x;
    Float80 p;
    if (e <= 0x3ff3) {  // [2^-18, 2^-11)
      constexpr Float80 d0 = x80(0x3ff8, 0x8888889c09c09c28ull);
      constexpr Float80 d1 = x80(0x3ffa, 0xaaaaaac16c16c2eeull);
      constexpr Float80 d2 = x80(0x3ffc, 0xaaaaaaaaaaaaa90bull);
      constexpr Float80 d3 = x80(0x3ffd, 0xfffffffffffffe94ull);
      p = x * ((d3 + d1 * x2) * x + (d2 + d0 * x2) * x2);
    } else {  // [2^-11, 2^-5)
      constexpr Float80 e0 = x80(0x3fec, 0xb8f02a2a5cbbd47aull);
      constexpr Float80 e1 = x80(0x3fef, 0xd00e28b5d143466bull);
      constexpr Float80 e2 = x80(0x3ff2, 0xd00d00cf285a5521ull);
      constexpr Float80 e3 = x80(0x3ff5, 0xb60b60b55270f231ull);
      constexpr Float80 e4 = x80(0x3ff8, 0x888888888888d282ull);
      constexpr Float80 e5 = x80(0x3ffa, 0xaaaaaaaaaaaaf4a4ull);
      constexpr Float80 e6 = x80(0x3ffc, 0xaaaaaaaaaaaaaaabull);
      const Float80 x4 = x2 * x2;
      p = x2 * (0.5f + ((e5 + e3 * x2) + e1 * x4) * x2) +
          (x2 * x) * (e6 + ((e4 + e2 * x2) + e0 * x4) * x2);
    }
    const Float80 s1 = x + 1;
    return s1 + ((x - (s1 - 1)) + p);
  }
  if (e <= 0x4004) {  // [2^-5, 64): the scale 2^k is a single
    const exp80::Reduction red = exp80::reduce(x);
    const ExpCore c = exp_table(x, red);
    const std::uint32_t d = static_cast<std::uint32_t>(red.n - red.j);  // 256 k
    const std::uint32_t sbits = ((d << 15) & 0xff800000u) + 0x3f800000u;
    float scale;
    std::memcpy(&scale, &sbits, 4);
    return c.y * static_cast<Float80>(scale);
  }

  // |x| >= 64
  const bool negative = (b.se & 0x8000) != 0;
  if (e == 0x7fff) {
    if (b.sig != 0x8000000000000000ull) return x;  // a NaN, unchanged
    static constexpr double kInfinite[2] = {__builtin_inf(), 0.0};
    return kInfinite[negative];
  }
  const Float80 kOver = make80(0x7fff, 0x8000000000000000ull);
  if (e >= 0x400d) return negative ? 0.0L : kOver;  // |x| >= 16384
  if (e == 0x400c) {
    // T0 = 11356.52..: ln of the largest extended number, rounded up; T1 = 11400.19.. = 16447 ln 2.
    const std::uint64_t bound = negative ? 0xb220c44769c201e8ull : 0xb17217f7d1cf79acull;
    if (b.sig >= bound) return negative ? 0.0L : kOver;
  }
  const exp80::Reduction red = exp80::reduce(x);
  const ExpCore c = exp_table(x, red);
  const std::uint32_t k = static_cast<std::uint32_t>(red.n - red.j) >> 8;
  const Float80 s1 = pow2_80(k + (negative ? 0x5fffu : 0x1fffu));  // 2^(k +- 8192)
  const Float80 s2 = negative ? make80(0x1fff, 0x8000000000000000ull)   // 2^-8192
                              : make80(0x5fff, 0x8000000000000000ull);  // 2^8192
  constexpr Float80 kSubnormalFrom = x80(0xc00c, 0xb16c8c671210eb2full);  // ln of the least normal
  if (static_cast<std::uint32_t>(red.n + 0x40097f) <= 0xbfeu && x < kSubnormalFrom) {
    // Deep denormal results: y split so that its head times the scales is exact, and the sum
    // rounded once.
    constexpr Float80 kSplit = 6144.0f;  // 1.5 2^12
    const Float80 yh = (c.y + kSplit * c.y) - kSplit * c.y;
    const Float80 yl = (c.S2 - yh) + c.corr;
    return (yh * s1) * s2 + (yl * s1) * s2;
  }
  return (c.y * s1) * s2;
}

}  // namespace qx
