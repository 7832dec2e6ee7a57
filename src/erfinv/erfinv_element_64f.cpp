// Special-element routines of the double-precision inverse error function kernels.
//
// ErfInvSpecial_64f: x sqrt(pi)/2 for 0 < |x| < 2^-35 with the product carried to about 70
// bits and rounded once (subnormal results rounded directly to the subnormal grid), the poles,
// |x| > 1, infinities and NaNs. ErfcInvSpecial_64f and CdfNormInvSpecial_64f: the deep lower
// tail through InvErfcTail_64f, all in double-double: r = sqrt(-ln u) from a 256-slice table
// logarithm and a 512-slice table square root, then r P(r)/Q(r) with degree-11 double-double
// coefficients (set A for 2^-53 <= u <= 1/8, set B below, each within 2^-74 when evaluated
// exactly), one double-double division and, for CdfNormInv, a double-double product with
// sqrt(2); the value before the single final rounding is within 2^-71 of the exact one.
//
// Every product error below uses Veltkamp splitting and Dekker's product, every sum error the
// two-sum; a fused multiply-add appears only where written (std::fma). The file is compiled
// with -ffp-contract=off: these steps are exact only as written.
#include <bit>
#include <cmath>
#include <cstdint>

#include "erfinv/erfinv_element.h"
#include "erfinv/erfinv_tail_tables_64f.h"
#include "qelfx.h"

namespace qx {

namespace {

constexpr std::uint64_t kPlusNaN_64f = 0x7ff8000000000000ull;     // ErfInv's domain NaN
constexpr std::uint64_t kDefaultNaN_64f = 0xfff8000000000000ull;  // 0/0: ErfcInv, CdfNormInv
constexpr double kInf = __builtin_inf();

struct Split {
  double h, l;
};
// Veltkamp: head of at most 26 (C = 2^27 + 1) or 21 (C = 2^32 + 1) significant bits.
inline Split split27(double a) {
  const double t = a * 134217729.0;
  const double h = t - (t - a);
  return {h, a - h};
}
inline double head32(double a) {
  const double t = a * 4294967297.0;
  return t - (t - a);
}
// Dekker: the error of p = RN(a b), p + err = a b exactly.
inline double err_with(double a, Split as, Split bs, double p) {
  (void)a;
  return as.l * bs.l + (as.l * bs.h + (as.h * bs.l + (as.h * bs.h - p)));
}
inline double err(double a, double b, double p) { return err_with(a, split27(a), split27(b), p); }
// Two-sum error of s = RN(a + b), any order of magnitude.
inline double serr(double a, double b, double s) {
  const double t = b - s;
  return (a + t) + (b - (s + t));
}

struct DD {
  double hi, lo;
};

// InvErfcTailCoeffs_64f: P and Q of erfcinv(u) = r P(r)/Q(r), degree 11, (hi, lo) pairs.
struct TailSet {
  DD P[12];
  DD Q[12];
};
const TailSet InvErfcTailCoeffs_64f[2] = {
  // set A
  {{{-5.839739322128422e-05, 1.742804033463758e-21}, {0.8868050437275852, -3.694685982377649e-17}, {2.9302479116560387, 5.597114239809448e-17}, {6.448787792216457, 6.154710740049124e-17}, {9.362325911338496, 6.626190074225319e-16}, {9.896178023349787, -2.316651880983526e-17}, {7.429911601212078, -1.5523513709134236e-16}, {3.4911342406316543, 1.2823146548987466e-16}, {0.9483218379467928, 4.900165629463605e-17}, {0.12465558125517977, -2.1462203544044758e-18}, {0.0064485781568118265, 1.0549260827794658e-19}, {9.29017776505533e-05, 6.184199479243381e-21}},
   {{1.0, 0.0}, {3.3091104205939383, 3.7272692415195797e-17}, {7.771848808721214, -2.0512457427569886e-16}, {12.216113748734934, 2.09525688547992e-16}, {14.66095946056114, -6.009139003047892e-16}, {12.977153206341134, 5.195217817689384e-16}, {8.508105499677786, 1.24065211335145e-16}, {3.6809551072391598, 1.6713486165818718e-16}, {0.9615028782392243, -3.0341770430280365e-17}, {0.1249206124642317, 5.690545408340104e-18}, {0.006448918454877269, -3.1930026498809e-19}, {9.290079926455094e-05, -6.7560603192621534e-21}}},
  // set B
  {{{0.04491236418585928, 3.627845891140854e-19}, {0.654271843421605, -1.9366717565653495e-17}, {2.064599545056116, -2.037800395510143e-16}, {1.7644506095680803, -3.654295629320021e-17}, {2.2215687640840924, 1.608682021954641e-16}, {1.182341617417255, 1.0573929837243894e-16}, {0.2497465156003653, 9.59642275588532e-19}, {0.023520568338860057, 8.3916391366322635e-19}, {0.0010310180511501827, 8.022969512843284e-20}, {2.050890780883156e-05, 4.692911195479425e-22}, {1.6547394284765373e-07, -7.855812383390245e-24}, {3.938557206417735e-10, 1.3026535314511455e-26}},
   {{1.0, -1e-120}, {1.717988654125873, -5.443121264970869e-17}, {3.2870076168388858, 1.7131758902394635e-16}, {2.8408522102451514, 1.5489699287891103e-16}, {2.544636340503929, 3.443353269296628e-17}, {1.2215294232401996, 5.0023888558165125e-17}, {0.2518540962946422, -2.2817317583266946e-17}, {0.023570948721111748, -1.1268159178277772e-18}, {0.001031507653087143, -3.1383850713037555e-20}, {2.0510380210273295e-05, -1.3899165049874828e-21}, {1.65474195079671e-07, -1.5496755375475885e-24}, {3.938555875763264e-10, -4.7200135937544375e-27}}},
};

// ln(1 + z) - z = z^2 (A2 + A3 z + ... + A6 z^4) on |z| < 2^-9
constexpr double kA2 = -0.5, kA3 = 0.3333333333324441, kA4 = -0.24999999999898867,
                 kA5 = 0.20000075610333154, kA6 = -0.16666739744959813;
// sqrt(1 + d) - 1 - d/2 = d^2 (B2 + B3 d + ... + B6 d^4) on |d| < 2^-9
constexpr double kB2 = -0.125, kB3 = 0.0624999999998801, kB4 = -0.03906249999966747,
                 kB5 = 0.02734384119507581, kB6 = -0.020507932801727545;
constexpr double kLn2H = 0.6931471824645996, kLn2L = -1.904654299957768e-09;
constexpr double kS2H = 1.4142135623730951, kS2L = -9.667293313452913e-17;
constexpr Split kS2HSplit = {1.4142135679721832, -5.599088082064441e-09};
constexpr double kCH = 0.88623046875, kCL = -3.543297241986351e-06;  // sqrt(pi)/2 = CH + CL

inline double pow2(int k) { return std::bit_cast<double>(static_cast<std::uint64_t>(1023 + k) << 52); }

// Double-double Horner: (hi, lo) at (xh, xl), from the pair of degree 11 down.
DD horner_dd(const DD* c, double xh, double xl) {
  double hi = c[11].hi, lo = c[11].lo;
  const Split xs = split27(xh);
  for (int k = 10; k >= 0; --k) {
    const double p = hi * xh;
    const double lo1 = err_with(hi, split27(hi), xs, p) + (hi * xl + xh * lo);
    const double s = p + c[k].hi;
    lo = serr(p, c[k].hi, s) + (lo1 + c[k].lo);
    hi = s;
  }
  return {hi, lo};
}

// (Nh + Nl)/(Qh + Ql) as a double-double pair.
DD quotient_dd(double nh, double nl, double qh, double ql) {
  const double y = 1.0 / qh;
  const double m = qh * y;
  const double c = ((err(qh, y, m) + y * ql) + (-1.0 + m)) * (-y);
  const double q = nh * y;
  return {q, err(nh, y, q) + (nl * y + nh * c)};
}

}  // namespace

InvErfcTail InvErfcTail_64f(double u) {
  // 1. u' = u 2^1022 for a subnormal u; m = mantissa of u' in [1, 2), j its top 8 bits
  std::uint64_t ub = std::bit_cast<std::uint64_t>(u);
  int E;
  if ((ub >> 52) == 0) {
    const double up = std::bit_cast<double>(ub | 0x3ff0000000000000ull) - 1.0;
    ub = std::bit_cast<std::uint64_t>(up);
    E = static_cast<int>(ub >> 52) - 1023 - 1022;
  } else {
    E = static_cast<int>(ub >> 52) - 1023;
  }
  const double m = std::bit_cast<double>((ub & 0x000fffffffffffffull) | 0x3ff0000000000000ull);
  const int j = static_cast<int>((ub >> 44) & 0xff);
  // 2. z = g m - 1, exactly as a + b
  const double mh = head32(m);
  const double g = InvErfRcpTable_64f[j];
  const double a = g * (m - mh);
  const double b = std::fma(g, mh, -1.0);
  const double z = a + b;
  const double zh = head32(z);
  // 3. E ln2 - ln R[j]
  const double Lh = std::fma(static_cast<double>(E), kLn2H, InvErfLnTable_64f[j][0]);
  const double Ll = std::fma(static_cast<double>(E), kLn2L, InvErfLnTable_64f[j][1]);
  // 4. ln u = s + sl
  const double s = zh + Lh;
  const double z2 = z * z;
  const double w = std::fma(z2, std::fma(z2, std::fma(z, std::fma(z, kA6, kA5), kA4), std::fma(z, kA3, kA2)),
                            (z - zh) + (a + (b - z)));
  const double sl = (zh + (Lh - s)) + (w + Ll);
  // 5. X = -ln u 2^-2k in [1, 4)
  const double ns = -s;
  const std::uint64_t nsb = std::bit_cast<std::uint64_t>(ns);
  const int e2 = static_cast<int>(nsb >> 52) - 1023;
  const int k = e2 >> 1;  // floor(e2/2)
  const double F = pow2(-2 * k), T = pow2(k), T2 = pow2(k - 1);
  const double Xh = ns * F;
  const double Xl = -sl * F;
  // 6.
  const double X1 = head32(Xh + Xl);
  const double X2 = Xl + (Xh - X1);
  const double X2h = head32(X2);
  // 7. g ~ 1/X
  const int idx = 256 * (e2 & 1) + static_cast<int>((nsb >> 44) & 0xff);
  const double gs = InvErfRcpTable_64f[idx];
  // 8. g X - 1 = dAh + dl
  const double d0 = std::fma(gs, X1, -1.0);
  const double d1 = gs * X2h;
  const double d2 = gs * (X2 - X2h);
  const double dA = d0 + d1;
  const double d = dA + d2;
  const double dAh = head32(dA);
  const double dl = (((d0 - dA) + d1) + d2) + (dA - dAh);
  // 9. 2^k sqrt(1 + d) = h4 + h4l
  const double qd = (d * std::fma(d * d, std::fma(d, std::fma(d, kB6, kB5), kB4), std::fma(d, kB3, kB2))) * T;
  const double qdh = head32(qd);
  const double h1 = T2 * dAh;
  const double h2 = h1 + T;
  const double h3 = dAh * qdh;
  const double h4 = h3 + h2;
  const double h4l = (h3 + (h2 - h4)) + ((T2 * dl + (h1 + (T - h2))) + std::fma(qdh, dl, d * (qd - qdh)));
  // 10. r = sqrt(g X)/sqrt(g) 2^k
  const double Sh = InvErfSqrtTable_64f[idx][0], Sl = InvErfSqrtTable_64f[idx][1];
  const double h4h = head32(h4);
  const double t1 = Sh * h4h;
  const double t2 = std::fma(Sh, h4l + (h4 - h4h), (h4 + h4l) * Sl);
  const double rh = t1 + t2;
  const double rl = t2 + (t1 - rh);
  // 11. - 13. the rational function, set A from u = 2^-53 (exponent field 970) up
  const TailSet& cs = InvErfcTailCoeffs_64f[(std::bit_cast<std::uint64_t>(u) >> 52) >= 970 ? 0 : 1];
  const DD P = horner_dd(cs.P, rh, rl);
  const DD Q = horner_dd(cs.Q, rh, rl);
  const double nh = P.hi * rh;
  const double nl = err(P.hi, rh, nh) + (P.hi * rl + P.lo * rh);
  return {nh, nl, Q.hi, Q.lo};
}

[[gnu::cold]] int ErfInvSpecial_64f(const double* px, double* out) {
  const double x = *px * 1.0;  // quiets a signalling NaN
  const std::uint64_t xb = std::bit_cast<std::uint64_t>(x);
  if ((xb & 0x7ff0000000000000ull) == 0x7ff0000000000000ull) {
    if ((xb & 0x000fffffffffffffull) != 0) {
      *out = x + x;
      return 0;
    }
    *out = std::bit_cast<double>(kPlusNaN_64f);
    return StatusDomain;
  }
  const double a = std::fabs(x);
  if (a == 1.0) {
    *out = std::copysign(kInf, x);
    return StatusSingularity;
  }
  if (a > 1.0) {
    *out = std::bit_cast<double>(kPlusNaN_64f);
    return StatusDomain;
  }
  if (x == 0.0) {
    *out = x;
    return 0;
  }
  if (a >= 0x1p-35) {
    // Never handed over by the kernels (their vector paths serve 2^-53 (1 + 2^-20) <= |x| < 1):
    // a defined value, the series x sqrt(pi)/2 (1 + pi x^2/12 + 7 pi^2 x^4/480), accurate to
    // double precision for |x| < 2^-9 and only an approximation beyond.
    const double x2 = x * x;
    *out = x * 0.886226925452758 * (1.0 + x2 * (0.2617993877991494 + x2 * 0.14393173084921979));
    return 0;
  }
  // tiny path: x (CH + CL) with a 17-bit head of x 2^256, rounded once
  const double v = x * 0x1p256;
  const double h = v * 103079215105.0 + v * (-103079215104.0);
  const double l = v - h;
  const double Ph = h * kCH;
  const double Pl = l * kCH + v * kCL;
  const double s = Ph + Pl;
  if (std::fabs(s) >= 0x1p-766) {
    *out = s * 0x1p-256;
    return 0;
  }
  // subnormal result: round b + Ph + Pl at the spacing 2^-818 of [2^-766, 2^-765), which is
  // the subnormal spacing scaled by 2^256, and keep the fraction field
  const double bsub = std::copysign(0x1p-766, x);
  const double s2 = s + bsub;
  const double h2 = s2 * 103079215105.0 + s2 * (-103079215104.0);
  const double t = h2 + (Pl + (Ph - (h2 - bsub)));
  *out = std::bit_cast<double>(std::bit_cast<std::uint64_t>(t) & 0x800fffffffffffffull);
  return 0;
}

namespace {

// The value of the lower tail at u = min(v, 2 - v) for the arguments the kernels hand over
// (0 < v < 2^-53 (1 + 2^-20)); larger arguments of the open domain, which no kernel hands
// over, get the same evaluation reflected about 1 (a defined value, accurate while u <= 1/8).
template <bool Cdf>
int TailSpecial_64f(const double* px, double* out) {
  const double x = *px;
  const std::uint64_t xb = std::bit_cast<std::uint64_t>(x);
  constexpr double hi = Cdf ? 1.0 : 2.0;
  if ((xb & 0x7ff0000000000000ull) == 0x7ff0000000000000ull) {
    if ((xb & 0x000fffffffffffffull) != 0) {
      *out = x * x;
      return 0;
    }
    *out = std::bit_cast<double>(kDefaultNaN_64f);
    return StatusDomain;
  }
  if (x > 0.0 && x < hi) {
    const double v = Cdf ? x + x : x;
    if (v == 1.0) {
      *out = 0.0;
      return 0;
    }
    const bool upper = v > 1.0;
    const double u = upper ? 2.0 - v : v;
    InvErfcTail n = InvErfcTail_64f(u);
    if (Cdf != upper) {
      n.nh = -n.nh;
      n.nl = -n.nl;
    }
    const DD q = quotient_dd(n.nh, n.nl, n.qh, n.ql);
    if (!Cdf) {
      *out = q.hi + q.lo;
      return 0;
    }
    const double p = q.hi * kS2H;
    const double e = err_with(q.hi, split27(q.hi), kS2HSplit, p);
    *out = p + (e + (q.lo * kS2H + q.hi * kS2L));
    return 0;
  }
  if (x == 0.0) {
    *out = Cdf ? -kInf : kInf;
    return StatusSingularity;
  }
  if (x == hi) {
    *out = Cdf ? kInf : -kInf;
    return StatusSingularity;
  }
  *out = std::bit_cast<double>(kDefaultNaN_64f);
  return StatusDomain;
}

}  // namespace

[[gnu::cold]] int ErfcInvSpecial_64f(const double* q, double* out) { return TailSpecial_64f<false>(q, out); }
[[gnu::cold]] int CdfNormInvSpecial_64f(const double* p, double* out) { return TailSpecial_64f<true>(p, out); }

}  // namespace qx
