// Phi(x), the standard normal distribution function, on 64f at A50, A53 and A26, blocks of 8.
//
// The vector path evaluates V ~ 2^128 Phi(-|x|) by the node scheme from a table of
// 2^128 Phi(-x_j) and 2^128 phi(x_j) = 2^128 e^(-x_j^2/2)/sqrt(2 pi), then one fused step
// scales back and applies Phi(x) = 1 - Phi(-x) where the sign bit of x is clear:
//   g = -0 and not x, base = 0.5 - (g | 0.5), result = V (g | 2^-128) + base,
// so a negative x (and -0) gets 2^-128 V rounded once (also where it is subnormal), any other
// x 1 - 2^-128 V. d = max(m, 2^-128) - x_j: zeros and subnormals read entry 0 (0.5).
//
// Lane test: every lane but -38.485408335567335 < x (ordered) goes to CdfNormCore_64f: the
// bound (2^-1074) and below (+0, StatusUnderflow), -inf, NaNs. Only non-negative elements
// reach the clamp entry (result 1). Just above the bound A26 rounds some results to +0 (the
// next double above it among them), without a report; A50 and A53 give 2^-1074 there.
//
// Largest errors against the exact Phi(x), over 0.6 million samples: A50 1.66 ulp (x = -33.67),
// A53 0.77 ulp (x = -37.52, a subnormal result), A26 a relative 2^-31.5 (x = -37.49).
#include "erf/erf_element.h"
#include "erf/node_scheme.h"
#include "erf/node_tables.h"
#include "frame/dispatch.h"
#include "frame/kernel.h"

namespace qx {
namespace {

QX_INLINE F64x4 cdfnorm_special_64f(F64x4 x) { return not_less(f64x4(-38.485408335567335), x); }

QX_INLINE F64x4 cdfnorm_combine_64f(F64x4 x, F64x4 v) {
  const F64x4 g = andnot(x, f64x4(-0.0));
  const F64x4 base = f64x4(0.5) - (g | f64x4(0.5));
  return fma(v, g | f64x4(0x1p-128), base);
}

struct CdfNormNearFull64f {
  using T = double;
  static constexpr int kBlock = 8;
  QX_INLINE static F64x4 lanes(F64x4 x) {
    // h = 1/128, S = 2^45, C = 38.4921875 (node 4927, a zero entry)
    const NodeStep64f n = node_step(x, 38.4921875, 0x1p45);
    const PairLanes_64f e = LookupNodes_64f(CdfNormNodeTable_64f_A50, n.s);
    const F64x4 d = max(n.m, f64x4(0x1p-128)) - n.xj;
    const F64x4 p = n.xj * d;
    const F64x4 t = d * d;
    // R = -p/2 + p^2 b(p) + t (ct + p n1(p) + t n2(p))
    F64x4 b = fma(f64x4(-2.7583350893914007e-07), p, f64x4(2.7582877546535433e-06));
    b = fma(b, p, f64x4(-2.4801575769844717e-05));
    b = fma(b, p, f64x4(0.00019841261152255243));
    b = fma(b, p, f64x4(-0.0013888888891016096));
    b = fma(b, p, f64x4(0.008333333334427321));
    b = fma(b, p, f64x4(-0.041666666666665256));
    b = fma(b, p, f64x4(0.16666666666666294));
    F64x4 n1 = fma(f64x4(-7.727553169448965e-05), p, f64x4(0.000521620710050534));
    n1 = fma(n1, p, f64x4(-0.002976186709829456));
    n1 = fma(n1, p, f64x4(0.013888871042027833));
    n1 = fma(n1, p, f64x4(-0.050000000041038495));
    n1 = fma(n1, p, f64x4(0.12500000010111867));
    F64x4 n2 = fma(f64x4(-0.0026112560247965886), p, f64x4(0.008954829711497357));
    n2 = fma(n2, p, f64x4(-0.020833226189996747));
    n2 = fma(n2, p, f64x4(0.024999851187922896));
    F64x4 a = fma(n2, t, f64x4(-0.16666666666659227));
    a = fma(p, n1, a);
    F64x4 r = p * f64x4(-0.5);  // exact
    r = fma(t, a, r);
    r = fma(p * p, b, r);
    const F64x4 q = e.w1 * d;
    const F64x4 w = fma(r, q, q);
    const F64x4 v = e.w0 - w;
    return cdfnorm_combine_64f(x, v);
  }
  QX_INLINE static F64x4 special(F64x4 x) { return cdfnorm_special_64f(x); }
  static int element(const double* x, double* y) { return CdfNormCore_64f(x, y); }
};

struct CdfNormFull64f {
  using T = double;
  static constexpr int kBlock = 8;
  QX_INLINE static F64x4 lanes(F64x4 x) {
    // h = 1/128, S = 2^45, C = 38.4921875 (node 4927: T0 = 2^-1022, T1 = 0)
    const NodeStep64f n = node_step(x, 38.4921875, 0x1p45);
    const PairLanes_64f e = LookupNodes_64f(CdfNormNodeTable_64f_A53, n.s);
    const F64x4 d = max(n.m, f64x4(0x1p-128)) - n.xj;
    const F64x4 p = n.xj * d;
    const F64x4 t = d * d;
    // derivative-low decode: T1 from T0's exponent field - 1 and the stored offset (plus 1)
    // and fraction, L = k 2^-61 exactly (the node value is T0 + L T1)
    const F64x4 t0 = e.w0;
    const I64x4 w1 = as_i64(e.w1);
    const F64x4 t1 = as_f64((as_i64(t0) & i64x4(0x7ff0000000000000ll)) + (w1 & i64x4(0x007fffffffffffffll)) -
                            i64x4(0x0010000000000000ll));
    const F64x4 low = as_f64(shr<55>(w1) | u64x4(0x3f60000000000000ull)) - f64x4(0.001953125);
    // R = R0 + t A: R0 = -p/2 + p^2 b(p), A = ct + p n1(p) + t n2(p) + t^2 n3(p)
    F64x4 n1 = fma(f64x4(9.933652673240934e-06), p, f64x4(-7.726274292936357e-05));
    n1 = fma(n1, p, f64x4(0.0005208328317370252));
    n1 = fma(n1, p, f64x4(-0.0029761875792573707));
    n1 = fma(n1, p, f64x4(0.013888888896244605));
    n1 = fma(n1, p, f64x4(-0.050000000026261746));
    n1 = fma(n1, p, f64x4(0.12499999999996969));
    F64x4 n2 = fma(f64x4(0.0005799566431488582), p, f64x4(-0.0026100735566542996));
    n2 = fma(n2, p, f64x4(0.008928545055331555));
    n2 = fma(n2, p, f64x4(-0.020833266384582005));
    n2 = fma(n2, p, f64x4(0.025000000091961638));
    const F64x4 n3 = fma(f64x4(0.0026199333631322795), p, f64x4(-0.0030024730878838897));
    F64x4 a = fma(t, n3, n2);
    a = fma(a, t, f64x4(-0.16666666666662946));
    a = fma(p, n1, a);
    const F64x4 g = fms(a, d * t, low);  // d t A - L
    F64x4 b = fma(f64x4(2.5073952525948113e-08), p, f64x4(-2.758098356148715e-07));
    b = fma(b, p, f64x4(2.7557308290872694e-06));
    b = fma(b, p, f64x4(-2.4801577915714438e-05));
    b = fma(b, p, f64x4(0.00019841269843700845));
    b = fma(b, p, f64x4(-0.0013888888890408243));
    b = fma(b, p, f64x4(0.008333333333333108));
    b = fma(b, p, f64x4(-0.041666666666665804));
    b = fma(b, p, f64x4(0.16666666666666666));
    const F64x4 r0 = fma(p * p, b, p * f64x4(-0.5));  // p (-1/2) exact
    const F64x4 c1 = fma(r0, d, g);
    // H = T0 - d T1 rounded, -err its rounding error: V = H - (C1 T1 + err)
    const F64x4 h = fnma(d, t1, t0);
    const F64x4 err = fms(d, t1, t0 - h);
    const F64x4 c = fma(c1, t1, err);
    const F64x4 v = h - c;
    return cdfnorm_combine_64f(x, v);
  }
  QX_INLINE static F64x4 special(F64x4 x) { return cdfnorm_special_64f(x); }
  static int element(const double* x, double* y) { return CdfNormCore_64f(x, y); }
};

struct CdfNormHalf64f {
  using T = double;
  static constexpr int kBlock = 8;
  QX_INLINE static F64x4 lanes(F64x4 x) {
    // h = 1/64, S = 2^46, C = 38.5 (node 2464, a zero entry)
    const NodeStep64f n = node_step(x, 38.5, 0x1p46);
    const PairLanes_64f e = LookupNodes_64f(CdfNormNodeTable_64f_A26, n.s);
    const F64x4 d = max(n.m, f64x4(0x1p-128)) - n.xj;
    const F64x4 p = n.xj * d;
    const F64x4 t = d * d;
    F64x4 b = fma(f64x4(-2.4914234950031343e-05), p, f64x4(0.00019928882331276897));
    b = fma(b, p, f64x4(-0.0013888741291414501));
    b = fma(b, p, f64x4(0.008333253861751773));
    b = fma(b, p, f64x4(-0.04166666731012225));
    b = fma(b, p, f64x4(0.166666668468198));
    F64x4 a = fma(f64x4(0.014031116148495016), p, f64x4(-0.05054190707199492));
    a = fma(a, p, f64x4(0.12499139258046472));
    a = fma(a, p, f64x4(-0.16665437033398192));
    F64x4 r = t * a;
    r = fma(f64x4(-0.49999999999533284), p, r);
    r = fma(p * p, b, r);
    const F64x4 q = d * e.w1;
    const F64x4 w = fma(r, q, q);
    const F64x4 v = e.w0 - w;
    return cdfnorm_combine_64f(x, v);
  }
  QX_INLINE static F64x4 special(F64x4 x) { return cdfnorm_special_64f(x); }
  static int element(const double* x, double* y) { return CdfNormCore_64f(x, y); }
};

}  // namespace

QX_KERNEL(CdfNorm, 64f, _A50, CdfNormNearFull64f)
QX_KERNEL(CdfNorm, 64f, _A53, CdfNormFull64f)
QX_KERNEL(CdfNorm, 64f, _A26, CdfNormHalf64f)

}  // namespace qx
