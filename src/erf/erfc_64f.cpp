// erfc x on 64f at A50, A53 and A26, blocks of 8.
//
// The vector path evaluates V ~ 2^128 erfc(|x|) by the node scheme from a table of
// 2^128 erfc(x_j) and 2^128 (2/sqrt(pi)) e^(-x_j^2) (every value and slope normal), then one
// fused step scales back and applies erfc(x) = 2 - erfc(|x|):
//   result = V g' + base,  g' = 2^-128 with the sign bit of x, base = 1 - (1 with that bit),
// so a positive x gets 2^-128 V rounded once (also where it is subnormal), a negative one
// 2 - 2^-128 V. d = max(m, 2^-128) - x_j: zeros and subnormals read entry 0 with d = 2^-128.
//
// Lane test: every lane but x < 27.226017111108366 (ordered) goes to ErfcCore_64f: the bound
// and above (+0, StatusUnderflow), +inf, NaNs. The doubles below the bound give 2^-1074 or more
// on the vector path; only negative elements reach the zero clamp entry (result 2).
//
// Largest errors against the exact erfc(x), over 6.8 million samples: A50 1.91 ulp (x = 24.32),
// A53 0.81 ulp (x = 26.55, a subnormal result), A26 a relative 2^-30.3 (x = 20.40).
#include "erf/erf_element.h"
#include "erf/node_scheme.h"
#include "erf/node_tables.h"
#include "frame/dispatch.h"
#include "frame/kernel.h"

namespace qx {
namespace {

QX_INLINE F64x4 erfc_special_64f(F64x4 x) { return not_less(x, f64x4(27.226017111108366)); }

QX_INLINE F64x4 erfc_combine_64f(F64x4 x, F64x4 v) {
  const F64x4 sign = sign_of(x);
  const F64x4 base = f64x4(1.0) - (f64x4(1.0) | sign);
  return fma(v, f64x4(0x1p-128) | sign, base);
}

struct ErfcNearFull64f {
  using T = double;
  static constexpr int kBlock = 8;
  QX_INLINE static F64x4 lanes(F64x4 x) {
    // h = 1/128, S = 2^45, C = 27.2421875 (node 3487, a zero entry)
    const NodeStep64f n = node_step(x, 27.2421875, 0x1p45);
    const PairLanes_64f e = LookupNodes_64f(ErfcNodeTable_64f_A50, n.s);
    const F64x4 d = max(n.m, f64x4(0x1p-128)) - n.xj;
    const F64x4 p = n.xj * d;
    const F64x4 t = d * d;
    // R = -p + p^2 b(p) + t (ct + p n1(p) + t n2(p))
    F64x4 b = fma(f64x4(-0.00014122675657683972), p, f64x4(0.0007061216651913071));
    b = fma(b, p, f64x4(-0.0031746016985401237));
    b = fma(b, p, f64x4(0.012698407137443355));
    b = fma(b, p, f64x4(-0.04444444445125151));
    b = fma(b, p, f64x4(0.13333333335083714));
    b = fma(b, p, f64x4(-0.33333333333332205));
    b = fma(b, p, f64x4(0.6666666666666518));
    F64x4 n1 = fma(f64x4(-0.009891268056894675), p, f64x4(0.033383725443234175));
    n1 = fma(n1, p, f64x4(-0.0952379747145426));
    n1 = fma(n1, p, f64x4(0.22222193667244533));
    n1 = fma(n1, p, f64x4(-0.40000000032830796));
    n1 = fma(n1, p, f64x4(0.5000000004044747));
    F64x4 n2 = fma(f64x4(-0.08356019279349083), p, f64x4(0.1432772753839577));
    n2 = fma(n2, p, f64x4(-0.16666580951997398));
    n2 = fma(n2, p, f64x4(0.09999940475169158));
    F64x4 a = fma(n2, t, f64x4(-0.33333333333318454));
    a = fma(p, n1, a);
    F64x4 r = fms(a, t, p);
    r = fma(p * p, b, r);
    const F64x4 q = e.w1 * d;
    const F64x4 w = fma(r, q, q);
    const F64x4 v = e.w0 - w;
    return erfc_combine_64f(x, v);
  }
  QX_INLINE static F64x4 special(F64x4 x) { return erfc_special_64f(x); }
  static int element(const double* x, double* y) { return ErfcCore_64f(x, y); }
};

struct ErfcFull64f {
  using T = double;
  static constexpr int kBlock = 8;
  QX_INLINE static F64x4 lanes(F64x4 x) {
    // h = 1/128, S = 2^45, C = 27.2421875 (node 3487, a zero entry)
    const NodeStep64f n = node_step(x, 27.2421875, 0x1p45);
    const PairLanes_64f e = LookupNodes_64f(ErfcNodeTable_64f_A53, n.s);
    const F64x4 d = max(n.m, f64x4(0x1p-128)) - n.xj;
    const F64x4 p = n.xj * d;
    const F64x4 t = d * d;
    // derivative-low decode: T1 from T0's exponent field and the stored offset and fraction,
    // L = k 2^-61 exactly (the node value is T0 + L T1)
    const F64x4 t0 = e.w0;
    const I64x4 w1 = as_i64(e.w1);
    const F64x4 t1 = as_f64((as_i64(t0) & i64x4(0x7ff0000000000000ll)) + (w1 & i64x4(0x007fffffffffffffll)));
    const F64x4 low = as_f64(shr<55>(w1) | u64x4(0x3f60000000000000ull)) - f64x4(0.001953125);
    // R = R0 + t A: R0 = -p + p^2 b(p), A = ct + p n1(p) + t n2(p) + t^2 n3(p)
    F64x4 n1 = fma(f64x4(0.002543015084349679), p, f64x4(-0.009889631094958537));
    n1 = fma(n1, p, f64x4(0.033333301231169614));
    n1 = fma(n1, p, f64x4(-0.09523800253623586));
    n1 = fma(n1, p, f64x4(0.22222222233991368));
    n1 = fma(n1, p, f64x4(-0.40000000021009396));
    n1 = fma(n1, p, f64x4(0.49999999999987876));
    F64x4 n2 = fma(f64x4(0.03711722516152693), p, f64x4(-0.08352235381293759));
    n2 = fma(n2, p, f64x4(0.14285672088530488));
    n2 = fma(n2, p, f64x4(-0.16666613107665604));
    n2 = fma(n2, p, f64x4(0.10000000036784655));
    const F64x4 n3 = fma(f64x4(0.04191893381011647), p, f64x4(-0.024019784703071118));
    F64x4 a = fma(t, n3, n2);
    a = fma(a, t, f64x4(-0.33333333333325893));
    a = fma(p, n1, a);
    const F64x4 g = fms(a, d * t, low);  // d t A - L
    F64x4 b = fma(f64x4(2.5675727386570868e-05), p, f64x4(-0.0001412146358348142));
    b = fma(b, p, f64x4(0.000705467092246341));
    b = fma(b, p, f64x4(-0.003174601973211448));
    b = fma(b, p, f64x4(0.01269841269996854));
    b = fma(b, p, f64x4(-0.044444444449306376));
    b = fma(b, p, f64x4(0.13333333333332972));
    b = fma(b, p, f64x4(-0.33333333333332643));
    b = fma(b, p, f64x4(0.6666666666666666));
    const F64x4 r0 = fms(p * p, b, p);
    const F64x4 c1 = fma(r0, d, g);
    // H = T0 - d T1 rounded, -err its rounding error: V = H - (C1 T1 + err)
    const F64x4 h = fnma(d, t1, t0);
    const F64x4 err = fms(d, t1, t0 - h);
    const F64x4 c = fma(c1, t1, err);
    const F64x4 v = h - c;
    return erfc_combine_64f(x, v);
  }
  QX_INLINE static F64x4 special(F64x4 x) { return erfc_special_64f(x); }
  static int element(const double* x, double* y) { return ErfcCore_64f(x, y); }
};

struct ErfcHalf64f {
  using T = double;
  static constexpr int kBlock = 8;
  QX_INLINE static F64x4 lanes(F64x4 x) {
    // h = 1/64, S = 2^46, C = 27.234375 (node 1743, a zero entry)
    const NodeStep64f n = node_step(x, 27.234375, 0x1p46);
    const PairLanes_64f e = LookupNodes_64f(ErfcNodeTable_64f_A26, n.s);
    const F64x4 d = max(n.m, f64x4(0x1p-128)) - n.xj;
    const F64x4 p = n.xj * d;
    const F64x4 t = d * d;
    F64x4 b = fma(f64x4(-0.003189022073604012), p, f64x4(0.012754484692017214));
    b = fma(b, p, f64x4(-0.044443972132526405));
    b = fma(b, p, f64x4(0.13333206178802837));
    b = fma(b, p, f64x4(-0.333333338480978));
    b = fma(b, p, f64x4(0.666666673872792));
    F64x4 a = fma(f64x4(0.22449785837592026), p, f64x4(-0.40433525657595937));
    a = fma(a, p, f64x4(0.4999655703218589));
    a = fma(a, p, f64x4(-0.33330874066796384));
    F64x4 r = t * a;
    r = fma(f64x4(-0.9999999999906657), p, r);
    r = fma(p * p, b, r);
    const F64x4 q = d * e.w1;
    const F64x4 w = fma(r, q, q);
    const F64x4 v = e.w0 - w;
    return erfc_combine_64f(x, v);
  }
  QX_INLINE static F64x4 special(F64x4 x) { return erfc_special_64f(x); }
  static int element(const double* x, double* y) { return ErfcCore_64f(x, y); }
};

}  // namespace

QX_KERNEL(Erfc, 64f, _A50, ErfcNearFull64f)
QX_KERNEL(Erfc, 64f, _A53, ErfcFull64f)
QX_KERNEL(Erfc, 64f, _A26, ErfcHalf64f)

}  // namespace qx
