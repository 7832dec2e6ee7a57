// sinh x on 64f: the full-accuracy kernel (A53) and the kernel of the A50 and A26 entries.
//
// Both write a = |x| = k ln2 + r with k = N/2^s (s = 4 at A53, 7 at A50), take sinh(k ln2) and
// cosh(k ln2) from halved powers of two scaled by 2^m and 2^-m through the exponent field
// (m = N div 2^s), and finish with sinh(k ln2) cosh r + cosh(k ln2) sinh r, with short odd and
// even polynomials for sinh r and cosh r - 1. The sign of x is ORed back.
// A53 carries sinh(k ln2) in two parts and turns N = 1 into N = 0, so that every a below
// 1.5 ln2/16 takes the odd polynomial alone.
// Lanes at or above the lane limit, infinities and NaNs are finished by SinhCore_64f, which
// alone reports (StatusOverflow from |x| >= 710.475860073944).
//
// Largest errors measured against MPFR on about 10^6 sampled inputs per kernel (the accuracy
// table's domains): A53 0.84 ulp, A50 1.88 ulp.
#include <cstdint>

#include "frame/dispatch.h"
#include "frame/kernel.h"
#include "hyperbolic/hyp_lanes.h"
#include "hyperbolic/sinh_cosh_core.h"
#include "hyperbolic/sinh_cosh_tables.h"

namespace qx {
namespace {

struct SinhConstants64f {
  double log2e = 1.4426950408889634;
  double shifter4 = 422212465065984.0;  // 1.5 * 2^48: t's last bit weighs 1/16
  double shifter7 = 52776558133248.0;   // 1.5 * 2^45: t's last bit weighs 1/128
  double ln2_hi = 0.6931471805582987;   // ln2 = ln2_hi + ln2_lo
  double ln2_lo = 1.6465949582897082e-12;
  // A53: sinh r ~ r + a3 r^3 + a5 r^5 + a7 r^7, cosh r - 1 ~ b2 r^2 + ... + b8 r^8.
  double a3 = 0.16666666666671864, a5 = 0.008333333269141919, a7 = 0.0001984365544582726;
  double b2 = 0.5, b4 = 0.04166666666664884, b6 = 0.0013888888970874393;
  double b8 = 2.4801762009559563e-05;
  // A50: sinh r ~ r + c3 r^3 + c5 r^5, cosh r - 1 ~ c2 r^2 + c4 r^4.
  double c3 = 0.166666666666662, c5 = 0.008333335370815995;
  double c2 = 0.49999999999996786, c4 = 0.04166668084090936;
  std::uint32_t limit53 = 0x4084ee33;  // flags a >= 669.775390625
  std::uint32_t limit50 = 0x40861d99;  // flags a >= 707.7001953125
};
constexpr SinhConstants64f K;

constexpr std::uint64_t kExponentField = 0xfff0000000000000ull;  // bits 52-63 (m < 2048)

struct SinhFull64f {
  using T = double;
  static constexpr int kBlock = 8;
  QX_INLINE static F64x4 lanes(F64x4 x) {
    const F64x4 a = hyp::abs(x);
    F64x4 t = fma(a, f64x4(K.log2e), f64x4(K.shifter4));
    // N = 1 becomes N = 0.
    t = select(eq(t, f64x4(K.shifter4 + 0.0625)), f64x4(K.shifter4), t);
    const I64x4 tb = as_i64(t);
    const I64x4 j = tb & i64x4(15);
    const I64x4 m52 = shl<48>(tb) & u64x4(kExponentField);
    const F64x4 k = t - f64x4(K.shifter4);
    F64x4 r = fma(k, f64x4(-K.ln2_hi), a);
    r = fma(f64x4(-K.ln2_lo), k, r);
    const hyp::LaneIndex64 o = hyp::lane_index(j);
    const F64x4 ph = hyp::Lookup_64f(SinhTable_64f_A53[0], o);
    const F64x4 pl = hyp::Lookup_64f(SinhTable_64f_A53[1], o);
    const F64x4 qh = hyp::Lookup_64f(SinhTable_64f_A53[2], o);
    const F64x4 ql = hyp::Lookup_64f(SinhTable_64f_A53[3], o);
    const F64x4 Ph = as_f64(as_i64(ph) + m52);
    const F64x4 Pl = as_f64(as_i64(pl) + m52);
    const F64x4 Mh = as_f64(as_i64(qh) - m52);
    // ql 2^-m only where it stays a normal double; 0 below.
    const F64x4 Ml = as_f64(as_i64(ql) - m52) & ge(hyp::abs(ql), as_f64(m52));
    const F64x4 Sh = Ph - Mh;
    const F64x4 e = Mh + (Sh - Ph);
    const F64x4 Sl = (Pl - e) - Ml;
    const F64x4 C = Ph + Mh;
    const F64x4 z = r * r;
    const F64x4 O = fma(z * fma(fma(f64x4(K.a7), z, f64x4(K.a5)), z, f64x4(K.a3)), r, r);
    const F64x4 E =
        z * fma(fma(fma(f64x4(K.b8), z, f64x4(K.b6)), z, f64x4(K.b4)), z, f64x4(K.b2));
    const F64x4 y = Sh + fma(C, O, fma(E, Sh, Sl));
    return y | hyp::sign_of(x);
  }
  static F64x4 special(F64x4 x) { return hyp::high_word_above(x, K.limit53); }
  static int element(const double* x, double* y) { return SinhCore_64f(*x, y); }
};

// One computation for the A50 and A26 entries; each instance has its own HookWord.
template <int Instance>
struct SinhNearFull64f {
  using T = double;
  static constexpr int kBlock = 8;
  QX_INLINE static F64x4 lanes(F64x4 x) {
    const F64x4 a = hyp::abs(x);
    const F64x4 t = fma(a, f64x4(K.log2e), f64x4(K.shifter7));
    const I64x4 tb = as_i64(t);
    const I64x4 j = tb & i64x4(127);
    const I64x4 m52 = shl<45>(tb) & u64x4(kExponentField);
    const F64x4 k = t - f64x4(K.shifter7);
    F64x4 r = fma(k, f64x4(-K.ln2_hi), a);
    r = fma(f64x4(-K.ln2_lo), k, r);
    F64x4 s, h;
    hyp::LookupPairs_64f(SinhTable_64f_A50, hyp::lane_index(j), s, h);
    const F64x4 P = as_f64(as_i64(h) + m52);
    const F64x4 Q = as_f64(as_i64(h) - m52);
    const F64x4 U = as_f64(as_i64(s) + m52);
    const F64x4 A = (P - Q) + U;  // sinh(k ln2)
    const F64x4 B = (P + Q) + U;  // cosh(k ln2)
    const F64x4 z = r * r;
    const F64x4 O = fma(z * fma(f64x4(K.c5), z, f64x4(K.c3)), r, r);
    const F64x4 E = z * fma(f64x4(K.c4), z, f64x4(K.c2));
    const F64x4 y = A + fma(B, O, E * A);
    return y | hyp::sign_of(x);
  }
  static F64x4 special(F64x4 x) { return hyp::high_word_above(x, K.limit50); }
  static int element(const double* x, double* y) { return SinhCore_64f(*x, y); }
};

}  // namespace

QX_KERNEL(Sinh, 64f, _A53, SinhFull64f)
QX_KERNEL(Sinh, 64f, _A50, SinhNearFull64f<0>)
QX_KERNEL(Sinh, 64f, _A26, SinhNearFull64f<1>)

}  // namespace qx
