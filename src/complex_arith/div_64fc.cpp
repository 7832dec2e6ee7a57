// Complex division on Complex64fc, (ar + i ai) / (br + i bi).
//
// Full kernel (A50 and A53): blocks of 4; the squared modulus s + e of the divisor and both
// numerators as double-doubles, one correctly rounded reciprocal r = 1/s with its correction
// d = (1 - r s) - r e, and each part fma(Nh, r, fma(r, Nl, Nh r d)). The lane test keeps the
// elements whose four parts lie in [2^-459, 7.250791931118321e141), where nothing overflows or
// underflows; measured 0.5 ulp per part against MPC (worst 0.500). Flagged elements go to the
// special routine: zero divisors (infinities, NaN for a zero part), infinite divisors (signed
// zeros; a huge dividend over a divisor with two infinite parts is scaled first, so that
// (1.7e308, -1.7e308) / (inf, -inf) gives zeros), infinite dividends (the boxed recovery), NaNs,
// divisors with one zero part (true divisions), and a scaled double-double evaluation of the
// rest with the result placed by exponent arithmetic: an overflow (code 12), a normal number,
// a subnormal from two terms or from one rounding, or a signed zero.
//
// Half kernel (A26): s = fma(br, br, bi bi), v = 1/s, re = fma(ar, br, ai bi) v,
// im = fma(ai, br, -(ar bi)) v for every element alike, no test and no report. Per part
// within a few ulps where the numerator does not cancel; by design a zero divisor gives
// (NaN, NaN) and (1e200, 0) / (1e200, 0) gives (NaN, +0) (the squared modulus overflows).
#include <bit>
#include <cmath>
#include <cstdint>

#include "complex_arith/mul_64fc.h"
#include "complex_arith/buffer_store.h"
#include "frame/kernel.h"

namespace qx {
namespace {

using cmul64::dot2;

std::uint64_t bits(double x) { return std::bit_cast<std::uint64_t>(x); }
double from_bits(std::uint64_t b) { return std::bit_cast<double>(b); }
int field(double x) { return static_cast<int>((bits(x) >> 52) & 0x7ff); }
bool infinite(double x) { return (bits(x) & 0x7fffffffffffffffull) == 0x7ff0000000000000ull; }
bool nan(double x) { return (bits(x) & 0x7fffffffffffffffull) > 0x7ff0000000000000ull; }
bool finite(double x) { return field(x) != 2047; }
double with_field(double x, int k) {
  return from_bits((bits(x) & 0x800fffffffffffffull) | (static_cast<std::uint64_t>(k) << 52));
}
double pow2(int k) { return from_bits(static_cast<std::uint64_t>(k + 1023) << 52); }  // normal k

struct Split {
  double m;
  int k;
};
Split split(double x) {
  if (x == 0.0) return {x, 0};
  if (field(x) == 0) {
    const double y = x * 0x1p53;
    return {with_field(y, 1023), field(y) - 1076};
  }
  return {with_field(x, 1023), field(x) - 1023};
}

// One result part from its numerator (h, l) at exponent kn, the normalised reciprocal w' and
// w'd, the reciprocal's field ew and the divisor's scale t.
double place(double h, double l, int kn, double w1, double wd1, int ew, int t, bool& overflow) {
  if (h == 0.0) return w1 * h;
  const double x = w1 * h;
  const double g = x * 134217729.0;
  const double xh = g + (x - g);
  const double wdh = wd1 * h;
  const double tail = std::fma(l, w1, wdh) + std::fma(h, w1, -xh);
  const double q = xh + tail;
  const int eq = field(q);
  const double nq = from_bits((0x7fe0000000000000ull - (bits(q) & 0x7ff0000000000000ull)) & 0x7ff0000000000000ull);
  const double q1 = q * nq;
  const int e = eq + kn + ew - t - 2046;
  if (e >= 1024) {
    overflow = true;
    return (q1 * 0x1p1023) * 0x1p1023;
  }
  if (e >= -1022) return with_field(q1, e + 1023);
  if (e >= -1035) {
    const double de = pow2(e + 53);
    return ((xh * nq) * de) * 0x1p-53 + ((tail * nq) * de) * 0x1p-53;
  }
  if (e >= -1075) return with_field(q1, e + 1076) * 0x1p-53;
  return (q1 * 0x1p-1022) * 0x1p-1022;
}

// The numerator u0 v0 + u1 v1 at exponent p as (h, l) normalised to [1, 2), with its exponent.
struct Num {
  double h, l;
  int k;
};
Num numerator(double u0, double v0, double u1, double v1, int p) {
  const cmul64::DD<double> d = dot2(u0, v0, u1, v1);
  if (d.h == 0.0) return {d.h, d.l, p};
  const int eh = field(d.h);
  const double f = pow2(1023 - eh);
  return {d.h * f, d.l * f, p + eh - 1023};
}

int div_special_64fc(double ar, double ai, double br, double bi, Complex64fc* r) {
  const double inf = from_bits(0x7ff0000000000000ull);
  const bool a_inf = infinite(ar) || infinite(ai), b_inf = infinite(br) || infinite(bi);
  const bool a_nan = nan(ar) || nan(ai), b_nan = nan(br) || nan(bi);
  auto box = [](double x) { return std::copysign(infinite(x) ? 1.0 : 0.0, x); };
  // The NaN of a case that gives (NaN, NaN): an input NaN when there is one.
  auto nan_pair = [&] {
    const double n = nan(ar) ? ar + ar : nan(ai) ? ai + ai : nan(br) ? br + br : nan(bi) ? bi + bi
                                                                                   : inf - inf;
    r->re = n;
    r->im = n;
  };
  if (br == 0.0 && bi == 0.0) {
    const double c = std::copysign(inf, br);
    if (a_inf || !a_nan) {
      r->re = c * ar;
      r->im = c * ai;
    } else {
      r->re = ar * ai;
      r->im = r->re;
    }
    return StatusOk;
  }
  if (b_inf) {
    if (finite(ar) && finite(ai)) {
      const double cr = box(br), ci = box(bi);
      double xr = ar, xi = ai;
      if (std::fabs(cr) == 1.0 && std::fabs(ci) == 1.0 && field(ar) >= 1942 && field(ai) >= 1942) {
        xr *= 0x1p-106;  // exact: the exponent drops by 106
        xi *= 0x1p-106;
      }
      r->re = std::fma(cr, xr, xi * ci) * 0.0;
      r->im = std::fma(cr, xi, (-xr) * ci) * 0.0;
    } else {
      nan_pair();
    }
    return StatusOk;
  }
  if (b_nan) {
    nan_pair();
    return StatusOk;
  }
  if (a_inf) {
    const double xr = box(ar), xi = box(ai);
    r->re = std::fma(xr, br, xi * bi) * inf;
    r->im = std::fma(xi, br, -(bi * xr)) * inf;
    return StatusOk;
  }
  if (a_nan) {
    nan_pair();
    return StatusOk;
  }
  if (br == 0.0 || bi == 0.0) {
    if (br == 0.0) {
      r->re = ai != 0.0 ? ai / bi : std::fma(ar, br, ai * bi);
      r->im = ar != 0.0 ? ar / (-bi) : std::fma(ai, br, -(ar * bi));
    } else {
      r->re = ar != 0.0 ? ar / br : std::fma(ar, br, ai * bi);
      r->im = ai != 0.0 ? ai / br : std::fma(ai, br, -(ar * bi));
    }
    return infinite(r->re) || infinite(r->im) ? StatusOverflow : StatusOk;
  }
  if (ar == 0.0 && ai == 0.0) {
    r->re = std::fma(ar, br, ai * bi);
    r->im = std::fma(ai, br, -(ar * bi));
    return StatusOk;
  }
  const Split sar = split(ar), sai = split(ai), sbr = split(br), sbi = split(bi);
  // The divisor scaled to (dr, di) * 2^(t/2), its squared modulus s + e and reciprocal.
  double dr = sbr.m, di = sbi.m;
  int t = 2 * sbr.k;
  if (2 * sbr.k > 2 * sbi.k + 79) {
    di = 0.0;
  } else if (2 * sbi.k > 2 * sbr.k + 79) {
    dr = 0.0;
    t = 2 * sbi.k;
  } else {
    di *= pow2(sbi.k - sbr.k);
  }
  const double p = dr * dr, q = di * di;
  const double ep = std::fma(dr, dr, -p), eq = std::fma(di, di, -q);
  const double s = q + p, v = p - s, es = (q + v) + (p - (s + v));
  const double e = es + (eq + ep);
  const double w = 1.0 / s;
  const double d = std::fma(-w, e, std::fma(-w, s, 1.0));
  const int ew = field(w);
  const double fw = pow2(1023 - ew);
  const double w1 = w * fw, wd1 = (d * w) * fw;
  // Numerators: a term whose exponent lies more than 79 below the other's is dropped.
  const int p1 = sar.k + sbr.k, p2 = sai.k + sbi.k;
  Num nre;
  if (ai == 0.0 || (ar != 0.0 && p1 > p2 + 79)) nre = numerator(sar.m, sbr.m, 0.0, 0.0, p1);
  else if (ar == 0.0 || p2 > p1 + 79) nre = numerator(sai.m, sbi.m, 0.0, 0.0, p2);
  else nre = numerator(sar.m, sbr.m, sai.m, sbi.m * pow2(p2 - p1), p1);
  const int p3 = sai.k + sbr.k, p4 = sar.k + sbi.k;
  Num nim;
  if (ar == 0.0 || (ai != 0.0 && p3 > p4 + 79)) nim = numerator(sai.m, sbr.m, 0.0, 0.0, p3);
  else if (ai == 0.0 || p4 > p3 + 79) nim = numerator(0.0, 0.0, -sar.m, sbi.m, p4);
  else nim = numerator(sai.m, sbr.m, -sar.m, sbi.m * pow2(p4 - p3), p3);
  bool overflow = false;
  r->re = place(nre.h, nre.l, nre.k, w1, wd1, ew, t, overflow);
  r->im = place(nim.h, nim.l, nim.k, w1, wd1, ew, t, overflow);
  return overflow ? StatusOverflow : StatusOk;
}

// Parts outside [2^-459, 7.250791931118321e141): |x| bits outside
// [0x2340000000000000, 0x5d6306fdffffffff] (upper words 0x23400000 to 0x5d6306fd).
QX_INLINE F64x4 outside(F64x4 x) {
  const I64x4 m = as_i64(x) & u64x4(0x7fffffffffffffffull);
  return as_f64(gt(u64x4(0x2340000000000000ull), m) | gt(m, u64x4(0x5d6306fdffffffffull)));
}
QX_INLINE bool outside(double x) {
  const std::uint64_t m = bits(x) & 0x7fffffffffffffffull;
  return m < 0x2340000000000000ull || m > 0x5d6306fdffffffffull;
}

QX_INLINE F64x4 fnmadd(F64x4 a, F64x4 b, F64x4 c) { return fnma(a, b, c); }  // c - a b
QX_INLINE double fnmadd(double a, double b, double c) { return std::fma(-a, b, c); }
QX_INLINE F64x4 fmadd(F64x4 a, F64x4 b, F64x4 c) { return fma(a, b, c); }
QX_INLINE double fmadd(double a, double b, double c) { return std::fma(a, b, c); }

// The quotient of the full kernel's vector path, the same for vectors and scalars.
template <class V> QX_INLINE void quotient(V ar, V ai, V br, V bi, V nbi, V one, V& re, V& im) {
  const V p = br * br, q = bi * bi;
  const V ep = cmul64::fmsub(br, br, p), eq = cmul64::fmsub(bi, bi, q);
  const V s = q + p, t = p - s, es = (q + t) + (p - (s + t));
  const V e = (ep + eq) + es;
  const V r = one / s;
  const V d = fnmadd(r, e, fnmadd(r, s, one));
  const V rd = r * d;
  const cmul64::DD<V> n = dot2(ar, br, ai, bi), m = dot2(ai, br, ar, nbi);
  re = fmadd(n.h, r, fmadd(r, n.l, n.h * rd));
  im = fmadd(m.h, r, fmadd(r, m.l, m.h * rd));
}

template <int Instance>
struct DivFull64fc {
  using Src = Complex64fc;
  using Dst = Complex64fc;
  static constexpr int kBlock = 4;
  QX_INLINE static unsigned block(const Complex64fc* a, const Complex64fc* b, Complex64fc* y) {
    const C64x4 za = load_parts(&a->re), zb = load_parts(&b->re);
    F64x4 re, im;
    quotient(za.re, za.im, zb.re, zb.im, zb.im ^ f64x4_bits(0x8000000000000000ull), f64x4(1.0),
             re, im);
    store_parts16(&y->re, {re, im});
    return bits_of(outside(za.re) | outside(za.im) | outside(zb.re) | outside(zb.im));
  }
  QX_INLINE static bool one(const Complex64fc* a, const Complex64fc* b, Complex64fc* y) {
    const double ar = a->re, ai = a->im, br = b->re, bi = b->im;
    double re, im;
    quotient(ar, ai, br, bi, -bi, 1.0, re, im);
    y->re = re;
    y->im = im;
    return outside(ar) || outside(ai) || outside(br) || outside(bi);
  }
  static int element(const Complex64fc* a, const Complex64fc* b, Complex64fc* y) {
    return div_special_64fc(a->re, a->im, b->re, b->im, y);
  }
};

struct DivHalf64fc {
  using Src = Complex64fc;
  using Dst = Complex64fc;
  static constexpr int kBlock = 8;
  QX_INLINE static C64x4 quotient(C64x4 a, C64x4 b) {
    const F64x4 s = fma(b.re, b.re, b.im * b.im);
    const F64x4 v = f64x4(1.0) / s;
    return {fma(a.re, b.re, a.im * b.im) * v, fms(a.im, b.re, a.re * b.im) * v};
  }
  QX_INLINE static void block(const Complex64fc* a, const Complex64fc* b, Complex64fc* y) {
    const C64x4 a0 = load_parts(&a[0].re), b0 = load_parts(&b[0].re);
    const C64x4 a1 = load_parts(&a[4].re), b1 = load_parts(&b[4].re);
    const C64x4 q0 = quotient(a0, b0), q1 = quotient(a1, b1);
    store_parts(&y[0].re, q0);
    store_parts(&y[4].re, q1);
  }
  QX_INLINE static void one(const Complex64fc* a, const Complex64fc* b, Complex64fc* y) {
    const double ar = a->re, ai = a->im, br = b->re, bi = b->im;
    const double s = std::fma(br, br, bi * bi);
    const double v = 1.0 / s;
    const double re = std::fma(ar, br, ai * bi) * v, im = std::fma(ai, br, -(ar * bi)) * v;
    y->re = re;
    y->im = im;
  }
};

}  // namespace

QX_KERNEL(Div, 64fc, _A50, DivFull64fc<0>)
QX_KERNEL(Div, 64fc, _A53, DivFull64fc<0>)  // the near-full kernel, one HookWord
QX_KERNEL(Div, 64fc, _A26, DivHalf64fc)

}  // namespace qx
