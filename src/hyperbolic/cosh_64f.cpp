// cosh x on 64f: the full-accuracy kernel (A53) and the kernel of the A26 and A50 entries.
//
// Both work on a = |x| = k ln2 + r with k = N/2^s (s = 7 at A53, 8 at A26), take 2^k/2 and
// 2^-k/2 from a table of halved powers of two scaled by 2^m and 2^-m through the exponent
// field (m = N div 2^s), and finish with cosh(k ln2) cosh r + sinh(k ln2) sinh r, with short
// odd and even polynomials for sinh r and cosh r - 1. The A26 kernel takes both halves from
// one 257-entry array, 2^(-jp/256) at entry 256 - jp with one more halving.
// Lanes at or above 707.7001953125, infinities and NaNs are finished by CoshCore_64f, which
// alone reports (StatusOverflow from |x| >= 710.475860073944).
//
// Largest errors measured against MPFR on about 10^6 sampled inputs per kernel (the accuracy
// table's domains): A53 0.75 ulp (near x = 1e-7, from the rounding of E + 0.5), A26 and A50
// 1.51 ulp.
#include <cstdint>

#include "frame/dispatch.h"
#include "frame/kernel.h"
#include "hyperbolic/hyp_lanes.h"
#include "hyperbolic/sinh_cosh_core.h"
#include "hyperbolic/sinh_cosh_tables.h"

namespace qx {
namespace {

struct CoshConstants64f {
  double log2e = 1.4426950408889634;
  double shifter7 = 52776558133248.0;  // 1.5 * 2^45
  double shifter8 = 26388279066624.0;  // 1.5 * 2^44
  // A53: ln2 = L1 + L2; sinh r ~ r + c3 r^3 + c5 r^5; cosh r - 1 ~ c2 r^2 + c4 r^4.
  double L1 = 0.6931471805582987, L2 = 1.6465949582897082e-12;
  double c3 = 0.16666666666667068, c5 = 0.008333333815450051;
  double c2 = 0.4999999999999907, c4 = 0.04166667684789458;
  // A26: ln2 = H1 + H2; sinh r ~ r + e3 r^3; cosh r - 1 ~ e2 r^2 + e4 r^4.
  double H1 = 0.6931471805728506, H2 = -1.2905320270077144e-11;
  double e3 = 0.16666667931939172;
  double e2 = 0.49999999999996786, e4 = 0.04166668084090936;
  std::uint32_t limit = 0x40861d99;  // flags a >= 707.7001953125
};
constexpr CoshConstants64f K;

constexpr std::uint64_t kExponentBits = 0x7ff0000000000000ull;  // bits 52-62

struct CoshFull64f {
  using T = double;
  static constexpr int kBlock = 8;
  QX_INLINE static F64x4 lanes(F64x4 x) {
    const F64x4 a = hyp::abs(x);
    const F64x4 t = fma(a, f64x4(K.log2e), f64x4(K.shifter7));
    const I64x4 tb = as_i64(t);
    const I64x4 j = tb & i64x4(127);
    const I64x4 m52 = shl<45>(tb) & u64x4(kExponentBits);
    const F64x4 k = t - f64x4(K.shifter7);
    F64x4 r = fma(k, f64x4(-K.L1), a);
    r = fma(f64x4(-K.L2), k, r);
    const double* row = CoshTable_64f_A53[0];
    const hyp::LaneIndex64 o = hyp::lane_index(j);
    const F64x4 ph = hyp::Lookup_64f<3>(row, o);
    const F64x4 pl = hyp::Lookup_64f<3>(row + 1, o);
    const F64x4 q = hyp::Lookup_64f<3>(row + 2, o);
    const F64x4 Ph = as_f64(as_i64(ph) + m52);
    const F64x4 Pl = as_f64(as_i64(pl) + m52);
    const F64x4 M = as_f64(as_i64(q) - m52);
    const F64x4 C = Ph + M;  // cosh(k ln2)
    const F64x4 S = Ph - M;  // sinh(k ln2)
    const F64x4 z = r * r;
    const F64x4 E = z * fma(f64x4(K.c4), z, f64x4(K.c2));
    const F64x4 O = fma(z * fma(f64x4(K.c5), z, f64x4(K.c3)), r, r);
    return ((fma(O, S, fma(E, C, Pl))) + M) + Ph;
  }
  static F64x4 special(F64x4 x) { return hyp::high_word_above(x, K.limit); }
  static int element(const double* x, double* y) { return CoshCore_64f(x, y); }
};

// One computation for the A26 and A50 entries; each instance has its own HookWord.
template <int Instance>
struct CoshHalf64f {
  using T = double;
  static constexpr int kBlock = 16;
  QX_INLINE static F64x4 lanes(F64x4 x) {
    const F64x4 a = hyp::abs(x);
    const F64x4 t = fma(a, f64x4(K.log2e), f64x4(K.shifter8));
    const I64x4 tb = as_i64(t);
    const I64x4 jp = tb & i64x4(255);
    const I64x4 m52 = shl<44>(tb) & u64x4(kExponentBits);
    const F64x4 k = t - f64x4(K.shifter8);
    F64x4 r = fma(k, f64x4(-K.H1), a);
    r = fma(f64x4(-K.H2), k, r);
    const F64x4 tp = hyp::Lookup_64f(CoshTable_64f_A26, hyp::lane_index(jp));
    const F64x4 tm = hyp::Lookup_64f(CoshTable_64f_A26, hyp::lane_index(i64x4(256) - jp));
    const F64x4 P = as_f64(as_i64(tp) + m52);
    const F64x4 M = as_f64(as_i64(tm) - m52 - i64x4(std::int64_t{1} << 52));
    const F64x4 C = P + M;
    const F64x4 S = P - M;
    const F64x4 z = r * r;
    const F64x4 O = fma(z * f64x4(K.e3), r, r);
    const F64x4 E = z * fma(f64x4(K.e4), z, f64x4(K.e2));
    return C + fma(E, C, O * S);
  }
  static F64x4 special(F64x4 x) { return hyp::high_word_above(x, K.limit); }
  static int element(const double* x, double* y) { return CoshCore_64f(x, y); }
};

}  // namespace

QX_KERNEL(Cosh, 64f, _A53, CoshFull64f)
QX_KERNEL(Cosh, 64f, _A26, CoshHalf64f<0>)
QX_KERNEL(Cosh, 64f, _A50, CoshHalf64f<1>)

}  // namespace qx
