// tanh x on 64f: the near-full kernel (A50, also run by the A26 entry) and the full kernel
// (A53), both from TanhTable_64f: polynomials of degree 10 in t = |x| - m_k about a point of
// each interval (8 intervals per binade from 1/8 to 20; record 0 below 1/8 through the origin
// with slope 1; the constant 1 from 20 on). The near-full kernel runs Horner's scheme in
// double; the full kernel adds c0 + c1 t in double-double (exact product, two-sum) and the
// low part c0lo with the rest. The sign of x is ORed back. The largest magnitudes,
// infinities and NaNs go to TanhSaturate_64f. Never reports.
//
// Fit (tools/fit_tanh_tables.cpp): relative error at most 3.01e-18 on records 1-58, 2.82e-17
// on record 0. Largest errors measured against MPFR on about 10^6 sampled inputs: A53 0.75
// ulp, A50 1.23 ulp.
#include <bit>
#include <cstdint>

#include "frame/dispatch.h"
#include "frame/kernel.h"
#include "hyperbolic/hyp_lanes.h"
#include "hyperbolic/tanh_tables.h"

namespace qx {
namespace {

// NaN: x + x; any other flagged x (exponent field 0x7fe or an infinity): +-1 by its sign.
void TanhSaturate_64f(const double* x, double* y) {
  static constexpr double kOne[2] = {1.0, -1.0};
  const std::uint64_t u = std::bit_cast<std::uint64_t>(*x);
  if ((u & 0x7fffffffffffffffull) > 0x7ff0000000000000ull) *y = *x + *x;
  else *y = kOne[u >> 63];
}

template <bool Full>
struct Tanh64f {
  using T = double;
  static constexpr int kBlock = 8;

  QX_INLINE static F64x4 lanes(F64x4 x) {
    // h: exponent and 3 leading significand bits of |x|, in the low half of each lane.
    const I64x4 h = shr<32>(as_i64(x)) & i64x4(0x7ffe0000);
    const I64x4 base = i64x4(0x3fbe0000);
    I64x4 k = shr<17>(select(gt(h, base), h, base) - base);
    k = select(gt(h, i64x4(0x40340000)), i64x4(59), k);
    const hyp::LaneIndex64 o = hyp::lane_index(k);
    const std::uint32_t idx[4] = {static_cast<std::uint32_t>(o.i[0]),
                                  static_cast<std::uint32_t>(o.i[1]),
                                  static_cast<std::uint32_t>(o.i[2]),
                                  static_cast<std::uint32_t>(o.i[3])};
    const double* table = &TanhTable_64f[0][0];
    F64x4 f0[4], f1[4], f2[4];
    hyp::LookupColumns4_64f<16>(table, idx, 0, f0);  // c0lo, c0, c1, c2
    hyp::LookupColumns4_64f<16>(table, idx, 4, f1);  // c3..c6
    hyp::LookupColumns4_64f<16>(table, idx, 8, f2);  // c7..c10
    const F64x4 minus_m = hyp::Lookup_64f<16>(table + 12, o);
    const F64x4 t = hyp::abs(x) + minus_m;
    F64x4 p;
    if constexpr (!Full) {
      p = f2[3];
      p = fma(p, t, f2[2]);
      p = fma(p, t, f2[1]);
      p = fma(p, t, f2[0]);
      p = fma(p, t, f1[3]);
      p = fma(p, t, f1[2]);
      p = fma(p, t, f1[1]);
      p = fma(p, t, f1[0]);
      p = fma(p, t, f0[3]);
      p = fma(p, t, f0[2]);
      p = fma(p, t, f0[1]);
    } else {
      F64x4 q = f2[3];
      q = fma(q, t, f2[2]);
      q = fma(q, t, f2[1]);
      q = fma(q, t, f2[0]);
      q = fma(q, t, f1[3]);
      q = fma(q, t, f1[2]);
      q = fma(q, t, f1[1]);
      q = fma(q, t, f1[0]);
      q = fma(q, t, f0[3]);
      const F64x4 c0lo = f0[0], c0 = f0[1], c1 = f0[2];
      const F64x4 r = fma(q * t, t, c0lo);
      const F64x4 P = c1 * t;
      const F64x4 e = fms(c1, t, P);  // exact error of P
      const F64x4 s = c0 + P;
      const F64x4 d = P - s;
      const F64x4 err = (c0 + d) + (P - (s + d));
      p = s + (err + (e + r));
    }
    return p | hyp::sign_of(x);
  }

  static F64x4 special(F64x4 x) {
    const I64x4 h = shr<32>(as_i64(x)) & i64x4(0x7ffe0000);
    return as_f64(gt(h, i64x4(0x7fe00000)));
  }
  static void element(const double* x, double* y) { TanhSaturate_64f(x, y); }
};

}  // namespace

QX_KERNEL(Tanh, 64f, _A50, Tanh64f<false>)
QX_KERNEL(Tanh, 64f, _A26, Tanh64f<false>)
QX_KERNEL(Tanh, 64f, _A53, Tanh64f<true>)

}  // namespace qx
