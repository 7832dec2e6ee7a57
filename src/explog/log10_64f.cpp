// log10 x on 64f at A50, A53 and A26. Blocks of 16, tails of up to 4 lanes filled with 0.75;
// the lane test is that of Ln (everything but the positive normal numbers), and the flagged
// lanes go to Log10Core_64f.
//
// A50, A26: the reduction of LogVecCore_64f (c = round(1/m'), r = m' c - 1) with base-10 table
// values: log10 x = e log10 2 + T10[c] + log10(1 + r), e = E - 1023 or E - 1022 by c > 724.
// A53: the reciprocal scaled by 0.43359375 = 444/1024: c' = round(0.43359375 g) in [222, 444],
// t = m' c' - 0.43359375 (exact), and
//   log10 x = (E - 1023) log10 2 - log10(c'/444) + log10(1 + t/0.43359375),
// where t is the leading term of the last logarithm and t Q6(t) the rest; the exponent term and
// the table's high part add exactly, the rounding error of t + hi is carried.
#include "common/log_vec_core_64f.h"
#include "explog/log10_core_64f.h"
#include "explog/log10_vec_table_64f.h"
#include "frame/dispatch.h"
#include "frame/kernel.h"

namespace qx {
namespace {

struct Log10Constants {
  // log10(1 + r) ~ C1 r + r^2 ((C2 + C3 r) + r^2 (C4 + C5 r)) for |r| < 2^-9: relative error
  // about 2^-60 (A50); C1 r + r^2 (C2 + C3 r) about 2^-38 (A26).
  double C1 = 0.4342944819032518;
  double C2 = -0.21714724095157728;
  double C3 = 0.14476482730097556;
  double C4 = -0.10857375315018218;
  double C5 = 0.08685905559081095;
  double L2 = 0.3010299956639812;  // log10 2 rounded
  // A53: log10(1 + t/0.43359375) ~ t + t Q6(t), Q6 = (d0 + d1 t) + t^2 ((d2 + d3 t) +
  // t^2 (d4 + d5 t)), for |t| < 0.00043 (|c' - 0.43359375 g| <= 1/2 at m' < 2^-9).
  double scale = 0.43359375;
  double d0 = 0.0016161024074997114;
  double d1 = -1.1550167667401798;
  double d2 = 1.77588163533491;
  double d3 = -3.07179526108605;
  double d4 = 5.667634541250403;
  double d5 = -10.892777143968315;
  double L2hi = std::bit_cast<double>(0x3fd34413509f0000ull);  // log10 2 to 2^-38
  double L2lo = std::bit_cast<double>(0x3d7e7fbcc47c0000ull);  // the rest, to 2^-74
  // Pair index (bits(c') >> 44) - (bits(222) >> 44): steps of one half below 256, of one above.
  std::int64_t pair_base = static_cast<std::int64_t>(0x406bc00000000000ull >> 44);
};
constexpr Log10Constants K{};

template <LogVecLevel Level> QX_INLINE F64x4 Log10VecCore_64f(F64x4 x) {
  using namespace logvec;
  const F64x4 mp = mantissa(x);
  const F64x4 g = reciprocal_estimate(mp);
  const F64x4 E = exponent_field(x);
  if constexpr (Level == LogVecLevel::A53) {
    // c' = round(0.43359375 g) (the product is exact), 222 <= c' <= 444.
    const F64x4 cp = nearest_integer(g * f64x4(K.scale));
    // t = m' c' - 0.43359375, exact.
    const F64x4 t = fma(mp, cp, f64x4(-K.scale));
    // Q6(t) in two halves.
    const F64x4 a = fma(f64x4(K.d5), t, f64x4(K.d4));
    F64x4 b = fma(f64x4(K.d3), t, f64x4(K.d2));
    const F64x4 s = t * t;
    b = fma(s, a, b);
    const F64x4 d = fma(f64x4(K.d1), t, f64x4(K.d0));
    const F64x4 Q = fma(b, s, d);
    F64x4 g_hi, g_lo;
    load_pairs(Log10VecTable_64f.pair, lanes_of(shr<44>(as_i64(cp)) - i64x4(K.pair_base)),
               g_hi, g_lo);
    // hi = E L2hi + G_hi, exact (48 bits, multiples of 2^-40, below 2^9); lo likewise fused.
    const F64x4 hi = fma(E, f64x4(K.L2hi), g_hi);
    const F64x4 lo = fma(E, f64x4(K.L2lo), g_lo);
    // S = t + hi and its rounding error (hi is zero or at least |t|).
    const F64x4 S = t + hi;
    const F64x4 err = t - (S - hi);
    return S + (t * Q + (err + lo));
  } else {
    const RoundedIndex ci = rounded_index(g);
    const F64x4 c = ci.c;
    const F64x4 r = fma(mp, c, f64x4(-1.0));
    const F64x4 e = unbiased(E, c);
    const F64x4 T = load_values(Log10VecTable_64f.value, lanes_of(ci.row));
    F64x4 P;
    if constexpr (Level == LogVecLevel::A50) {
      const F64x4 u = fma(f64x4(K.C5), r, f64x4(K.C4));
      F64x4 v = fma(f64x4(K.C3), r, f64x4(K.C2));
      const F64x4 s = r * r;
      v = fma(s, u, v);
      const F64x4 w = r * f64x4(K.C1);
      P = fma(v, s, w);
    } else {
      const F64x4 v = fma(f64x4(K.C3), r, f64x4(K.C2));
      const F64x4 s = r * r;
      const F64x4 w = r * f64x4(K.C1);
      P = fma(v, s, w);
    }
    // y = (e L2) + (P + T), each rounded.
    return e * f64x4(K.L2) + (P + T);
  }
}

template <LogVecLevel Level> struct Log1064f {
  using T = double;
  static constexpr int kBlock = 16;
  QX_INLINE static F64x4 lanes(F64x4 x) { return Log10VecCore_64f<Level>(x); }
  QX_INLINE static F64x4 special(F64x4 x) { return LogVecFlag_64f(x); }
  static int element(const double* x, double* y) { return Log10Core_64f(x, y); }
};

}  // namespace

QX_KERNEL(Log10, 64f, _A50, Log1064f<LogVecLevel::A50>)
QX_KERNEL(Log10, 64f, _A53, Log1064f<LogVecLevel::A53>)
QX_KERNEL(Log10, 64f, _A26, Log1064f<LogVecLevel::A26>)

}  // namespace qx
