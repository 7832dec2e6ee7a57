// The special-element routine of the double-precision complex product. Four paths:
//  - direct: every part in [2^-459, 2^510), the vector path's double-double arithmetic;
//  - special values (an infinite or NaN part): the recovery of C99 Annex G as the
//    single-precision routine has it, in double precision;
//  - zero parts: each result part the one product that is not trivially zero, rounded once;
//  - scaled: the parts split into mantissas in [1, 2) and exponents, the mantissa products
//    combined in double-double arithmetic (a pair whose exponent sum lies more than 79 below the
//    other's is dropped), normalised, and the result placed by exponent arithmetic: an
//    infinity (code 12), a normal number built exactly, a subnormal rounded from two terms or
//    from one, or a signed zero. Measured against MPC on products that overflow or underflow:
//    at most 0.5 ulp for normal results, one unit of the last subnormal place below.
#include <bit>
#include <cmath>
#include <cstdint>

#include "complex_arith/mul_64fc.h"

namespace qx {
namespace {

using cmul64::dot2;

std::uint64_t bits(double x) { return std::bit_cast<std::uint64_t>(x); }
double from_bits(std::uint64_t b) { return std::bit_cast<double>(b); }
int field(double x) { return static_cast<int>((bits(x) >> 52) & 0x7ff); }
bool infinite(double x) { return (bits(x) & 0x7fffffffffffffffull) == 0x7ff0000000000000ull; }
bool nan(double x) { return (bits(x) & 0x7fffffffffffffffull) > 0x7ff0000000000000ull; }
double with_field(double x, int k) {
  return from_bits((bits(x) & 0x800fffffffffffffull) | (static_cast<std::uint64_t>(k) << 52));
}
// 2^(1023 - e(x)), the power of two that brings a normal x to [1, 2).
double normaliser(double x) {
  return from_bits((0x7fe0000000000000ull - (bits(x) & 0x7ff0000000000000ull)) & 0x7ff0000000000000ull);
}

struct Split {
  double m;
  int e;
};
Split split(double x) {
  if (field(x) == 0) {
    const double y = x * 0x1p53;
    return {with_field(y, 1023), field(y) - 1076};
  }
  return {with_field(x, 1023), field(x) - 1023};
}

// One result part from the mantissa pairs (x1, y1) * 2^e1 and (x2, y2) * 2^e2.
double scaled_part(double x1, double y1, int e1, double x2, double y2, int e2, bool& overflow) {
  int base = e1;
  if (e1 > e2 + 79) {
    x2 = 0.0, y2 = 0.0;
  } else if (e2 > e1 + 79) {
    x1 = 0.0, y1 = 0.0;
    base = e2;
  } else {
    x2 *= from_bits(static_cast<std::uint64_t>(1023 + e2 - e1) << 52);  // 2^(e2 - e1), exact here
  }
  const cmul64::DD<double> d = dot2(x1, y1, x2, y2);
  double h = d.h, l = d.l;
  if (h == 0.0) return h;
  const double fh = normaliser(h);
  const int eh = field(h);
  h *= fh;
  l *= fh;
  const int big_e = base + eh - 1023;
  // Final rounding: h cut to its upper 26 bits, the rest gathered into L, S = hh + L.
  const double c = h * 134217729.0;
  const double hh = c - (c - h);
  const double big_l = l + (h - hh);
  const double s = hh + big_l;
  const int k = field(s) + big_e;
  const double fs = normaliser(s);
  const double s1 = s * fs;
  if (k >= 2047) {
    overflow = true;
    return (s1 * 0x1p1023) * 0x1p1023;
  }
  if (k >= 1) return with_field(s1, k);
  if (k >= -12) {
    const double dk = from_bits(static_cast<std::uint64_t>(k + 53) << 52);  // 2^(k + 53 - 1023)
    return ((hh * fs) * dk) * 0x1p-53 + ((big_l * fs) * dk) * 0x1p-53;
  }
  if (k >= -52) return with_field(s1, k + 53) * 0x1p-53;
  return (s1 * 0x1p-1022) * 0x1p-1022;
}

// (fma(p, u, -(q v)), fma(q, u, p v)).
void plain(double p, double q, double u, double v, Complex64fc* r) {
  const double qv = q * v, pv = p * v;
  r->re = std::fma(p, u, -qv);
  r->im = std::fma(q, u, pv);
}

}  // namespace

int mul_element_64fc(double ar, double ai, double br, double bi, Complex64fc* r) {
  const int far = field(ar), fai = field(ai), fbr = field(br), fbi = field(bi);
  auto in_window = [](int f) { return f >= 564 && f <= 1532; };
  if (in_window(far) && in_window(fai) && in_window(fbr) && in_window(fbi)) {
    const cmul64::DD<double> re = dot2(ar, br, ai, -bi), im = dot2(ai, br, ar, bi);
    r->re = re.h + re.l;
    r->im = im.h + im.l;
    return StatusOk;
  }
  if (far == 2047 || fai == 2047 || fbr == 2047 || fbi == 2047) {
    const bool a_zero = ar == 0.0 && ai == 0.0, b_zero = br == 0.0 && bi == 0.0;
    const bool a_inf = infinite(ar) || infinite(ai), b_inf = infinite(br) || infinite(bi);
    const bool a_nan_only = !a_inf && (nan(ar) || nan(ai));
    const bool b_nan_only = !b_inf && (nan(br) || nan(bi));
    if (!a_zero && !b_zero && ((a_inf && !b_nan_only) || (b_inf && !a_nan_only))) {
      auto box = [](double x) { return std::copysign(infinite(x) ? 1.0 : 0.0, x); };
      Complex64fc p;
      plain(a_inf ? box(ar) : ar, a_inf ? box(ai) : ai, b_inf ? box(br) : br,
            b_inf ? box(bi) : bi, &p);
      const double inf = from_bits(0x7ff0000000000000ull);
      r->re = inf * p.re;
      r->im = inf * p.im;
      return StatusOk;
    }
    // Zero and NaN cases: (NaN, NaN), the input NaNs propagated, or zero times infinity.
    const bool any_nan = nan(ar) || nan(ai) || nan(br) || nan(bi);
    auto fix = [any_nan](double x) {
      if (any_nan) return nan(x) ? x : 1.0;
      return std::isfinite(x) && x != 0.0 ? std::copysign(1.0, x) : x;
    };
    plain(fix(ar), fix(ai), fix(br), fix(bi), r);
    return StatusOk;
  }
  if (ar == 0.0 || ai == 0.0 || br == 0.0 || bi == 0.0) {
    if (ar != 0.0 && br != 0.0) r->re = ar * br;
    else if (ai != 0.0 && bi != 0.0) r->re = (-ai) * bi;
    else r->re = std::fma(ar, br, -(ai * bi));
    if (ai != 0.0 && br != 0.0) r->im = ai * br;
    else if (ar != 0.0 && bi != 0.0) r->im = ar * bi;
    else r->im = std::fma(ai, br, ar * bi);
    return infinite(r->re) || infinite(r->im) ? StatusOverflow : StatusOk;
  }
  const Split sar = split(ar), sai = split(ai), sbr = split(br), sbi = split(bi);
  bool overflow = false;
  r->re = scaled_part(sbr.m, sar.m, sar.e + sbr.e, -sbi.m, sai.m, sai.e + sbi.e, overflow);
  r->im = scaled_part(sbr.m, sai.m, sai.e + sbr.e, sbi.m, sar.m, sar.e + sbi.e, overflow);
  return overflow ? StatusOverflow : StatusOk;
}

}  // namespace qx
