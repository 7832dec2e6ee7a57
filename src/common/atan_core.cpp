// The scalar arc tangents in double-double arithmetic (see atan_core.h). Every operation is one
// IEEE operation in the order written; products and sums are never contracted (the build uses
// -ffp-contract=off) and fused multiply-adds are written as std::fma.
#include "common/atan_core.h"

#include "frame/simd.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace qx {
namespace {

constexpr double kPiHi = f64_from_bits(0x400921fb54442d18);
constexpr double kPiLo = f64_from_bits(0x3ca1a62633145c07);
constexpr double kPio2Hi = f64_from_bits(0x3ff921fb54442d18);
constexpr double kPio2Lo = f64_from_bits(0x3c91a62633145c07);
constexpr double kPio4 = f64_from_bits(0x3fe921fb54442d18);
constexpr double k3Pio4 = f64_from_bits(0x4002d97c7f3321d2);
constexpr double kSplitter = 134217729.0;           // 2^27 + 1
constexpr double k2p1022 = 0x1p+1022;
constexpr double k2m1022 = 0x1p-1022;
constexpr double kAtanSaturation = 0x1p+54;
constexpr double kAtanTiny = 0x1p-53;

// PolyAtan: atan(u) ~ u + u z P(z), z = u^2, for |u| < 0.125.
constexpr double kC1 = f64_from_bits(0xbfd5555555555555);
constexpr double kC2 = f64_from_bits(0x3fc99999999991bb);
constexpr double kC3 = f64_from_bits(0xbfc2492492382a27);
constexpr double kC4 = f64_from_bits(0x3fbc71c6f9b157d3);
constexpr double kC5 = f64_from_bits(0xbfb745be69cca475);
constexpr double kC6 = f64_from_bits(0x3fb3ab7c1048afd1);
constexpr double kC7 = f64_from_bits(0xbfb029bd34239994);

std::uint64_t bits(double v) { return std::bit_cast<std::uint64_t>(v); }
double from_bits(std::uint64_t b) { return std::bit_cast<double>(b); }
int exponent_field(double v) { return static_cast<int>((bits(v) >> 52) & 0x7ff); }
std::uint32_t hi32(double v) { return static_cast<std::uint32_t>(bits(v) >> 32); }
// v with its sign bit replaced by that of s.
double with_sign_of(double v, double s) {
  return from_bits((bits(v) & 0x7fffffffffffffffull) | (bits(s) & 0x8000000000000000ull));
}
bool is_nan(double v) { return (bits(v) & 0x7fffffffffffffffull) > 0x7ff0000000000000ull; }
bool is_inf(double v) { return (bits(v) & 0x7fffffffffffffffull) == 0x7ff0000000000000ull; }
bool sign_bit(double v) { return (bits(v) >> 63) != 0; }

// The NaN that y + x gives on this processor, chosen explicitly: the first NaN operand, quiet.
double first_nan(double y, double x) {
  return from_bits((is_nan(y) ? bits(y) : bits(x)) | 0x0008000000000000ull);
}
float first_nan(float y, float x) {
  const std::uint32_t by = std::bit_cast<std::uint32_t>(y), bx = std::bit_cast<std::uint32_t>(x);
  const bool y_nan = (by & 0x7fffffffu) > 0x7f800000u;
  return std::bit_cast<float>((y_nan ? by : bx) | 0x00400000u);
}

struct DD {
  double hi, lo;
};

// Dekker: h has at most 26 significant bits, h + l = a.
DD split(double a) {
  const double v = a * kSplitter;
  const double h = v - (v - a);
  return {h, a - h};
}
DD fast_two_sum(double a, double b) {
  const double s = a + b;
  return {s, b + (a - s)};
}
DD two_sum(double a, double b) {
  const double s = a + b;
  const double t = b - s;
  return {s, (a + t) + (b - (s + t))};
}
// 1/(dh + dl) ~ rh + t, dh from a split.
DD dd_reciprocal(double dh, double dl) {
  const double r = 1.0 / dh;
  const double rh = split(r).hi;
  const double e = (1.0 - dh * rh) - dl * rh;
  return {rh, ((1.0 + e) * e) * rh};
}
DD dd_divide(double nh, double nl, DD r) {
  const double hi = nh * r.hi;
  const double lo = std::fma(nl, r.hi, std::fma(nh, r.lo, nl * r.lo));
  return fast_two_sum(hi, lo);
}
double poly_atan(double z) {
  double p = kC7;
  p = std::fma(p, z, kC6);
  p = std::fma(p, z, kC5);
  p = std::fma(p, z, kC4);
  p = std::fma(p, z, kC3);
  p = std::fma(p, z, kC2);
  p = std::fma(p, z, kC1);
  return p;
}
// atan(Qh + Ql) with w = z P(z): the sum S and its low part.
DD atan_series(double qh, double ql, double w) {
  const DD qs = split(qh);
  const double qlo = ql + qs.lo;
  const DD ws = split(w);
  const double ph = qs.hi * ws.hi;  // exact
  const double mlo = std::fma(qs.hi, ws.lo, std::fma(qlo, ws.hi, qlo * ws.lo));
  const DD s = two_sum(qs.hi, ph);
  return {s.hi, mlo + (qlo + s.lo)};
}
// Table row and anchor of a value v >= 0.125 (k clamped to 113, b taken from v regardless).
int table_index(double v) {
  int k = (static_cast<std::int32_t>(hi32(v) & 0x7ff80000u) - 0x3fc00000) >> 19;
  return k < 113 ? k : 113;
}
double anchor(double v, std::uint64_t sign_mask) {
  return from_bits((bits(v) & sign_mask) | 0x0004000000000000ull);
}

// The general steps of atan2 for finite nonzero y and x. `single` selects the float variant of
// the tiny-quotient step (its exponent test on the quotient rounded to single precision).
double atan2_general(double y, double x, bool single) {
  const double ay = std::fabs(y), ax = std::fabs(x);
  const int ey = exponent_field(y), ex = exponent_field(x);
  const int d = ey - ex;
  const bool x_neg = sign_bit(x);
  double mag;
  if (d < -53) {
    if (x_neg) return with_sign_of(kPiHi, y);
    const double q = ay / ax;
    if (single) {
      const float qf = static_cast<float>(q);
      const bool sub = (std::bit_cast<std::uint32_t>(qf) & 0x7f800000u) == 0;
      mag = sub ? q + static_cast<double>(qf * qf) : q * (q + 1.0);
    } else {
      mag = exponent_field(q) != 0 ? q * (q + 1.0) : q + q * q;
    }
    return with_sign_of(mag, y);
  }
  if (d > 53) {
    if (d > 73) return with_sign_of(kPio2Hi, y);
    mag = (kPio2Lo - x / ay) + kPio2Hi;
    return with_sign_of(mag, y);
  }
  const double p_hi = x_neg ? kPiHi : 0.0, p_lo = x_neg ? kPiLo : 0.0;
  const double q = ay / ax;
  // Y in [1, 2) and X scaled alike (exact products).
  double Y, X;
  if (ey >= 1 && ey <= 2045) {
    Y = from_bits((bits(ay) & 0x000fffffffffffffull) | 0x3ff0000000000000ull);
    X = from_bits(static_cast<std::uint64_t>(2046 - ey) << 52) * ax;
  } else if (ey == 0) {
    Y = ay * k2p1022;
    X = k2p1022 * ax;
  } else {
    Y = ay * k2m1022;
    X = k2m1022 * ax;
  }
  double A, low;
  if (q < 0.125) {
    const DD ys = split(Y), xs = split(X);
    const DD r = dd_reciprocal(xs.hi, xs.lo);
    const DD Q = dd_divide(ys.hi, ys.lo, r);
    const double z = q * q;
    const double w = z * poly_atan(z);
    const DD s = atan_series(Q.hi, Q.lo, w);
    A = s.hi;
    low = s.lo;
  } else {
    const int k = table_index(q);
    const double b = anchor(q, 0xfff8000000000000ull);
    // numerator Y - b X
    const DD xs = split(X);
    const double p1 = b * -xs.hi, p2 = b * -xs.lo;
    const DD s1 = fast_two_sum(p1, p2);
    const DD s2 = two_sum(s1.hi, Y);
    const DD ns = split(s2.hi);
    const double nh = ns.hi, nl = (s1.lo + s2.lo) + ns.lo;
    // denominator X + b Y
    const DD ys = split(Y);
    const double d1 = b * ys.hi, d2 = b * ys.lo;
    const DD s3 = fast_two_sum(d1, d2);
    const DD s4 = two_sum(s3.hi, X);
    const DD ds = split(s4.hi);
    const double dh = ds.hi, dl = (s3.lo + s4.lo) + ds.lo;
    const DD r = dd_reciprocal(dh, dl);
    const DD Q = dd_divide(nh, nl, r);
    const double z = Q.hi * Q.hi;
    const double w = z * poly_atan(z);
    const DD s = atan_series(Q.hi, Q.lo, w);
    const DD t = two_sum(AtanTable_64f[2 * k], s.hi);
    A = t.hi;
    low = (s.lo + t.lo) + AtanTable_64f[2 * k + 1];
  }
  const double H = x_neg ? -A : A, L = x_neg ? -low : low;
  const DD t = two_sum(p_hi, H);
  mag = t.hi + (p_lo + (L + t.lo));
  return with_sign_of(mag, y);
}

// atan2 of y and x, any values; `single` as above. NaN results are left to the callers.
double atan2_any(double y, double x, bool single) {
  if (is_inf(y)) {
    if (!is_inf(x)) return with_sign_of(kPio2Hi, y);  // x finite (NaN screened by the caller)
    return with_sign_of(sign_bit(x) ? k3Pio4 : kPio4, y);
  }
  if (is_inf(x)) return with_sign_of(sign_bit(x) ? kPiHi : 0.0, y);
  if (y == 0.0) return with_sign_of(sign_bit(x) ? kPiHi : 0.0, y);
  if (x == 0.0) return with_sign_of(kPio2Hi, y);
  return atan2_general(y, x, single);
}

// atan(|x|) for a finite |x| in [0.125, 2^54): the table step.
double atan_table_step(double a, double x) {
  const int k = table_index(a);
  const double b = anchor(x, 0x7ff8000000000000ull);
  const DD ds = split(a - b);  // a - b is exact
  // denominator 1 + a b
  const DD as = split(a);
  const double m1 = b * as.hi, m2 = b * as.lo;
  const DD s = fast_two_sum(m1, m2);
  const DD S = two_sum(s.hi, 1.0);
  const DD Ds = split(S.hi);
  const DD r = dd_reciprocal(Ds.hi, (s.lo + S.lo) + Ds.lo);
  const double hi = ds.hi * r.hi;
  const double lo = std::fma(r.lo, ds.hi, std::fma(r.hi, ds.lo, ds.lo * r.lo));
  const DD Q = fast_two_sum(hi, lo);
  const double z = Q.hi * Q.hi;
  const double w = Q.hi * (z * poly_atan(z)) + Q.lo;
  const DD A = fast_two_sum(AtanTable_64f[2 * k], Q.hi);
  return A.hi + ((w + AtanTable_64f[2 * k + 1]) + A.lo);
}

}  // namespace

void Atan2Core_64f(double y, double x, double* result) {
  if (is_nan(y) || is_nan(x)) {
    *result = first_nan(y, x);
    return;
  }
  *result = atan2_any(y, x, false);
}

void Atan2Core_32f(float y, float x, float* result) {
  if (std::isnan(y) || std::isnan(x)) {
    *result = first_nan(y, x);
    return;
  }
  *result = static_cast<float>(atan2_any(y, x, true));
}

void AtanCore_64f(const double* xp, double* result) {
  const double x = *xp;
  if (is_nan(x)) {
    *result = x + x;
    return;
  }
  const double a = std::fabs(x);
  double mag;
  if (a >= 0.125) {
    mag = a < kAtanSaturation ? atan_table_step(a, x) : kPio2Hi;  // infinities included
  } else if (a >= kAtanTiny) {
    const double z = a * a;
    mag = (z * poly_atan(z)) * a + a;
  } else {
    mag = exponent_field(x) != 0 ? a * (a + 1.0) : a + a * a;
  }
  *result = with_sign_of(mag, x);
}

void AtanCore_32f(const float* xp, float* result) {
  const float xf = *xp;
  if (std::isnan(xf)) {
    *result = xf + xf;
    return;
  }
  const double x = xf;
  const double a = std::fabs(x);
  double mag;
  if (a >= 0.125) {
    mag = a < kAtanSaturation ? atan_table_step(a, x) : kPio2Hi;
  } else if (a >= kAtanTiny) {
    const double z = a * a;
    mag = (z * poly_atan(z)) * a + a;
  } else {
    const bool sub = (std::bit_cast<std::uint32_t>(xf) & 0x7f800000u) == 0;
    mag = sub ? a + static_cast<double>(xf * xf) : a * (a + 1.0);
  }
  *result = static_cast<float>(with_sign_of(mag, x));
}

}  // namespace qx
