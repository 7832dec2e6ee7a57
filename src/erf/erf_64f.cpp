// erf x on 64f at A50, A53 and A26, by the node scheme with h = 1/128, S = 2^45 and the clamp
// C = 5.9921875 (node 767, whose value rounds to 1). No element is special: zeros,
// subnormals, infinities and NaNs take the vector path; the kernels never report. t = d^2 is
// replaced by 0 where m <= 2^-256, so that no power of d underflows.
//
// A50: plain pairs (erf(x_j), (2/sqrt(pi)) e^(-x_j^2)), every Hermite term to degree 5 in d,
//      the p term exact. Blocks of 8.
// A26: an identical table of its own, four terms. Blocks of 16.
// A53: value-low entries (erf(x_j) to 62 bits, 2^32 e^(-x_j^2)), 15 coefficients, the
//      Maclaurin series to x^9 below 3.5/128. Blocks of 8.
//
// Largest errors against the exact erf(x), over 7.4 million samples: A50 2.38 ulp (x = 0.00398),
// A53 0.76 ulp (x = -0.00345), A26 a relative 2^-34.2 (x just below 1/256).
#include "erf/node_scheme.h"
#include "erf/node_tables.h"
#include "frame/dispatch.h"
#include "frame/kernel.h"

namespace qx {
namespace {

constexpr double kClamp = 5.9921875;
constexpr double kShifter = 0x1p45;

struct ErfNearFull64f {
  using T = double;
  static constexpr int kBlock = 8;
  QX_INLINE static F64x4 lanes(F64x4 x) {
    const NodeStep64f n = node_step(x, kClamp, kShifter);
    const PairLanes_64f e = LookupNodes_64f(ErfNodeTable_64f_A50, n.s);
    const F64x4 d = n.m - n.xj;
    const F64x4 p = n.xj * d;
    const F64x4 t = (d * d) & lt(f64x4(0x1p-256), n.m);
    // R = -p + q9 p^2 + q7 p^3 + q1 p^4 + q2 p^5 + t (q10 + q8 p + q3 p^2 + q4 p^3)
    //   + t^2 (q5 + q6 p)
    F64x4 u1 = fma(f64x4(-0.044444492128545655), p, f64x4(0.13333346957258876));
    F64x4 u2 = fma(f64x4(0.2222225798503483), p, f64x4(-0.4000006130767937));
    F64x4 u3 = fma(f64x4(-0.1666669845582995), p, f64x4(0.10000027247855717));
    u1 = fma(u1, p, f64x4(-0.3333333333331433));
    u2 = fma(u2, p, f64x4(0.4999999999993861));
    u3 = fma(u3, t, f64x4(-0.3333333333333333));
    u3 = fma(p, u2, u3);
    const F64x4 pp = p * p;
    u1 = fma(u1, p, f64x4(0.6666666666663743));
    u1 = fms(pp, u1, p);
    const F64x4 r = fma(t, u3, u1);
    // e = d, or the NaN of a NaN element; sigma applied to e and T0
    const F64x4 sign = sign_of(x);
    const F64x4 ed = min(d, n.a);
    const F64x4 pv = e.w1 * (ed ^ sign);
    const F64x4 uu = fma(pv, r, pv);
    const F64x4 y = uu + (e.w0 ^ sign);
    return y | sign;
  }
};

struct ErfHalf64f {
  using T = double;
  static constexpr int kBlock = 16;
  QX_INLINE static F64x4 lanes(F64x4 x) {
    const NodeStep64f n = node_step(x, kClamp, kShifter);
    const PairLanes_64f e = LookupNodes_64f(ErfNodeTable_64f_A50, n.s);  // one rule, one table for A50 and A26
    const F64x4 d = n.m - n.xj;
    const F64x4 p = n.xj * d;
    const F64x4 t = (d * d) & lt(f64x4(0x1p-256), n.m);
    // R = p (c0 + c1 p) + t (c2 + c3 p)
    const F64x4 u = fma(f64x4(0.6666678110767819), p, f64x4(-1.0000014305126206));
    const F64x4 v = fma(f64x4(0.5000019073510884), p, f64x4(-0.33333504994947405));
    const F64x4 w = p * u;
    const F64x4 r = fma(t, v, w);
    const F64x4 sign = sign_of(x);
    const F64x4 ed = min(d, n.a);
    const F64x4 pv = e.w1 * (ed ^ sign);
    const F64x4 uu = fma(pv, r, pv);
    const F64x4 y = uu + (e.w0 ^ sign);
    return y | sign;
  }
};

struct ErfFull64f {
  using T = double;
  static constexpr int kBlock = 8;
  QX_INLINE static F64x4 lanes(F64x4 x) {
    const NodeStep64f n = node_step(x, kClamp, kShifter);
    const PairLanes_64f e = LookupNodes_64f(ErfNodeTable_64f_A53, n.s);
    // below B = 3.5/128 the node is taken as 0 (entries 0 to 3 are neutral)
    const F64x4 xj = n.xj & ge(n.m, f64x4(0.02734375));
    const F64x4 d = n.m - xj;
    const F64x4 p = xj * d;
    const F64x4 t = (d * d) & lt(f64x4(0x1p-256), n.m);
    // value-low decode: T0 = min(T0s, a) 2^1016; u = word0 >> 32 holds k and the top 23 bits
    // of T0's scaled pattern, G = 1 + u 2^-52, L = G T0 - T0 = 2^32 T0 u 2^-84 (the 23 bits
    // add less than T0 2^-61 and are part of the format)
    const I64x4 w0 = as_i64(e.w0);
    const F64x4 t0s = as_f64(w0 & i64x4(0x007fffffffffffffll));
    const F64x4 t0 = min(t0s, n.a) * f64x4(0x1p1016);
    const F64x4 g = as_f64(shr<32>(w0) | u64x4(0x3ff0000000000000ull));
    const F64x4 low = fms(g, t0, t0);
    // R', 1 + R' = (2/sqrt(pi)) (1 + R)
    F64x4 u = fma(f64x4(0.16119738257320032), p, f64x4(-0.18806359805613845));
    const F64x4 v = fma(f64x4(0.005223977625442188), t, f64x4(-0.026866170645131252));
    u = fma(u, p, f64x4(0.11283791670955126));
    u = fma(t, v, u);
    F64x4 w = fma(f64x4(0.25075132956135204), p, f64x4(-0.45135235862128686));
    w = fma(w, p, f64x4(0.5641895835470636));
    w = fma(w, p, f64x4(-0.37612638903183754));
    u = fma(u, t, w);
    F64x4 z = fma(f64x4(-0.05015023900999141), p, f64x4(0.15045070934227256));
    z = fma(z, p, f64x4(-0.3761263890316231));
    z = fma(z, p, f64x4(0.7522527780633452));
    z = fma(z, p, f64x4(-1.1283791670955126));
    z = fma(z, p, f64x4(0.1283791670955126));
    const F64x4 r = fma(t, u, z);
    const F64x4 pw = e.w1 * d;  // 2^32 d e^(-x_j^2)
    const F64x4 q = fma(pw, r, low);
    const F64x4 sum = q + pw;
    const F64x4 y = fma(sum, f64x4(0x1p-32), t0);
    return y ^ sign_of(x);
  }
};

}  // namespace

QX_KERNEL(Erf, 64f, _A50, ErfNearFull64f)
QX_KERNEL(Erf, 64f, _A53, ErfFull64f)
QX_KERNEL(Erf, 64f, _A26, ErfHalf64f)

}  // namespace qx
