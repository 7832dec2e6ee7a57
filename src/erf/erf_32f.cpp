// erf x on 32f at A21, A24 and A11. No element is special: zeros, subnormals, infinities and
// NaNs all take the vector path, the kernels never report and have no scalar routine. The
// result is computed from |x| and takes the sign of x, so erf(-x) = -erf(x) bit for bit.
//
// A21: node scheme, h = 1/128, plain pairs (erf(x_j), (2/sqrt(pi)) e^(-x_j^2)), one fitted
//      coefficient: erf(x_j + d) = T0 + T1 d (1 - x_j d + c d^2). Blocks of 16.
// A24: node scheme, h = 1/256, value-low entries (erf(x_j) to 30 bits, 64 e^(-x_j^2)), four
//      coefficients, the Maclaurin series below 3.5/256. Blocks of 32.
// A11: x P(x^2)^2 with P of degree 5, 1 from x^2 >= 6.72832012 on. Blocks of 32.
//
// Largest errors over all float inputs, against the exact erf(x): A21 1.93 ulp (x = -0.00344),
// A24 0.78 ulp (x = 0.0137), A11 a relative 2^-12.0 where it saturates (|x| = 2.5939, erf
// 1 - 2.4e-4).
#include "erf/node_scheme.h"
#include "erf/node_tables.h"
#include "frame/dispatch.h"
#include "frame/kernel.h"

namespace qx {
namespace {

struct ErfNearFull32f {
  using T = float;
  static constexpr int kBlock = 16;
  QX_INLINE static F32x8 lanes(F32x8 x) {
    // h = 1/128, S = 2^16, C = 3.9296875 (node 503, whose value rounds to 1)
    const NodeStep32f n = node_step(x, 3.9296875f, 65536.0f, 0x3c000000u);
    const PairLanes_32f e = LookupNodes_32f(ErfNodeTable_32f_A21, n.offset);
    const F32x8 d = n.m - n.xj;
    // t = d^2, or 0 where m <= 2^-32 (keeps d^3 from underflowing)
    const F32x8 t = (d * d) & lt(f32x8(0x1p-32f), n.m);
    // e = d, or the NaN of a NaN element, which carries it to the result
    const F32x8 ed = min(d, n.a);
    // Q = d (1 - x_j d + c d^2) = t (c e - x_j) + e
    const F32x8 u = fms(ed, f32x8(-0.333334863f), n.xj);
    const F32x8 q = fma(t, u, ed);
    const F32x8 y = fma(e.lo, q, e.hi);
    return y | sign_of(x);
  }
};

struct ErfFull32f {
  using T = float;
  static constexpr int kBlock = 32;
  QX_INLINE static F32x8 lanes(F32x8 x) {
    // h = 1/256, S = 2^15, C = 3.9296875 (node 1006)
    const NodeStep32f n = node_step(x, 3.9296875f, 32768.0f, 0x38000000u);
    const PairLanes_32f e = LookupNodes_32f(ErfNodeTable_32f_A24, n.offset);
    // below B = 3.5/256 the node is taken as 0 (its entry, 0 to 3, is neutral)
    const F32x8 xj = n.xj & ge(n.m, f32x8(0.013671875f));
    const F32x8 d = n.m - xj;
    const F32x8 p = xj * d;
    const F32x8 t = (d * d) & lt(f32x8(0x1p-48f), n.m);
    // value-low decode: T0 = min(T0s, a) 2^120 (a NaN element makes T0 its NaN);
    // G = 1 + k 2^-23, L = G T0 - T0 = 64 T0 k 2^-29
    const I32x8 w0 = as_i32(e.hi);
    const F32x8 t0s = as_f32(w0 & i32x8(0x03ffffff));
    const F32x8 t0 = min(t0s, n.a) * f32x8(0x1p120f);
    const F32x8 g = as_f32(shr<26>(w0) | u32x8(0x3f800000u));
    const F32x8 low = fms(g, t0, t0);
    // R' = p (c2 p + c1) + (c3 t + c0), 1 + R' = (2/sqrt(pi)) (1 + R)
    const F32x8 u = fma(p, f32x8(0.752252936f), f32x8(-1.12837934f));
    const F32x8 v = fma(t, f32x8(-0.376126826f), f32x8(0.128379166f));
    const F32x8 r = fma(p, u, v);
    const F32x8 pw = d * e.lo;  // 64 d e^(-x_j^2)
    const F32x8 q = fma(pw, r, low);
    const F32x8 sum = pw + q;
    const F32x8 y = fma(sum, f32x8(0.015625f), t0);
    return y ^ sign_of(x);
  }
};

struct ErfHalf32f {
  using T = float;
  static constexpr int kBlock = 32;
  QX_INLINE static F32x8 lanes(F32x8 x) {
    const F32x8 t = x * x;
    F32x8 p = fma(f32x8(-1.70585554e-05f), t, f32x8(0.000457815884f));
    p = fma(p, t, f32x8(-0.00535742799f));
    p = fma(p, t, f32x8(0.0369567834f));
    p = fma(p, t, f32x8(-0.176214412f));
    p = fma(p, t, f32x8(1.06216896f));
    const F32x8 y = x * (p * p);
    // |x| >= 2.59390056: +-1
    const F32x8 one = f32x8(1.0f) | sign_of(x);
    return select(ge(t, f32x8(6.72832012f)), one, y);
  }
};

}  // namespace

QX_KERNEL(Erf, 32f, _A21, ErfNearFull32f)
QX_KERNEL(Erf, 32f, _A24, ErfFull32f)
QX_KERNEL(Erf, 32f, _A11, ErfHalf32f)

}  // namespace qx
