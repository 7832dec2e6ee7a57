// ln(1 + x) on 64f at A50, A53 and A26, without ever taking the logarithm of a rounded 1 + x.
//
// s = 1 + x is split as s_hi + t, where s_hi is s cut to 43 significant bits (A50, A53; s itself
// when |x| < 2^-31, and always at A26) and t = (max(1, x) - s_hi) + min(1, x) is the rest, exact
// for x < 2^53 (at A26, the rounding error of s). The reduction of LogVecCore_64f runs on s_hi:
// m' = s_hi 2^(1013-E) = s_hi sigma, c from the reciprocal estimate of m', and the remainder
// joins the reduced argument scaled by the same factor:
//   r = c m' - 1 + c sigma t = c (1 + x) 2^(1013-E) - 1,
//   ln(1 + x) = (E - 1022) ln 2 - ln(c/512) + ln(1 + r).
// Near 0 (|x| < 2^-31) c is 512 or 1024, c sigma = 1 and r = x exactly, so every table and
// exponent term vanishes and a tiny x comes back as x plus a polynomial term far below its ulp.
//
// Flagged lanes (x <= -1, NaN, x > 2^1013 - 2^972, infinities) go to LogCore_64f on x + 1.
#include "common/log_core_64f.h"
#include "common/log_vec_core_64f.h"
#include "frame/dispatch.h"
#include "frame/kernel.h"

namespace qx {
namespace {

struct Log1pConstants {
  double one = 1.0;
  double split_threshold = 0x1p-31;
  std::uint64_t split_mask = 0xfffffffffffffc00ull;  // clears the 10 lowest fraction bits
  std::uint64_t abs_mask = 0x7fffffffffffffffull;
  std::uint64_t sign_mask = 0x8000000000000000ull;
  std::uint64_t exponent_mask = 0x7ff0000000000000ull;
  std::uint64_t scale_minuend = 0x7f40000000000000ull;  // bits of 2^1013
  // Largest x on the vector path: 2^1013 - 2^972, so that 2^(1013-E) stays normal; smallest:
  // the double next above -1.
  double upper_bound = std::bit_cast<double>(0x7f3ffffffffff000ull);  // 8.77779851006591e+304
  double lower_bound = std::bit_cast<double>(0xbfefffffffffffffull);  // -0.9999999999999999
};
constexpr Log1pConstants K1{};

// The special-element routine: the scalar logarithm of x + 1, by value.
int Log1pSpecial_64f(double x, double* out) {
  const double y = x + 1.0;
  return LogCore_64f(&y, out);
}

template <LogVecLevel Level> QX_INLINE F64x4 Log1pVecCore_64f(F64x4 x) {
  using namespace logvec;
  const F64x4 one = f64x4(K1.one);
  // s = 1 + x, and its high part.
  const F64x4 s = one + x;
  F64x4 s_hi = s;
  if constexpr (Level != LogVecLevel::A26) {
    // All ones below the threshold (keep s), else the mask that cuts s to 43 bits.
    const F64x4 small = lt(x & f64x4_bits(K1.abs_mask), f64x4(K1.split_threshold));
    s_hi = s & (small | f64x4_bits(K1.split_mask));
  }
  // t = 1 + x - s_hi: the larger operand less s_hi, plus the smaller one; for x < 2^53,
  // s_hi + t is exactly 1 + x. max(1, x) is 1 when 1 > x, else x (so x for a NaN).
  const F64x4 t = (max(one, x) - s_hi) + min(one, x);
  // m' = the significand of s_hi in [2^-10, 2^-9), c from its reciprocal estimate.
  const F64x4 mp = mantissa(s_hi);
  const RoundedIndex ci = rounded_index(reciprocal_estimate(mp));
  const F64x4 c = ci.c;
  const Lanes4 row = lanes_of(ci.row);
  // E = the exponent field of s; sigma = 2^(1013 - E), the factor with m' = sigma s_hi.
  const F64x4 E = exponent_field(s);
  const F64x4 sigma =
      as_f64(u64x4(K1.scale_minuend) - (as_i64(s) & u64x4(K1.exponent_mask)));
  // r_hi = c m' - 1: exact at A50 and A53 (43 bits times 10, or m' a power of 2 near 0).
  const F64x4 r_hi = fma(c, mp, f64x4(-1.0));
  const F64x4 c_sigma = c * sigma;  // exact: a power of 2 times c
  F64x4 y;
  if constexpr (Level == LogVecLevel::A53) {
    // (r, r_lo) = r_hi + c sigma t, by a two-sum (|r_hi| >= |c sigma t| or r_hi = 0).
    const F64x4 tc = c_sigma * t;
    const F64x4 r = r_hi + tc;
    const F64x4 r_lo = tc - (r - r_hi);
    const F64x4 r2 = r * r;
    const F64x4 Q = q4(r, r2);
    F64x4 p_hi, p_lo;
    load_pairs(LogVecTable_64f.pair, row, p_hi, p_lo);
    // L = r^2 Q + (E L_lo + P_lo + r_lo); E L_lo + P_lo is exactly 0 for (c, E) = (512, 1022)
    // and (1024, 1023), so the result near 0 is r + r^2 Q with nothing added.
    const F64x4 L = fma(r2, Q, fma(E, f64x4(kLogVec.L_lo), p_lo) + r_lo);
    // H = E L_hi + P_hi, exact.
    const F64x4 H = fma(E, f64x4(kLogVec.L_hi), p_hi);
    // S = r + H with its rounding error e.
    const F64x4 S = r + H;
    const F64x4 e = r - (S - H);
    y = S + (e + L);
  } else {
    // r = c m' - 1 + c sigma t in one rounding.
    const F64x4 r = fma(c_sigma, t, r_hi);
    const F64x4 D = load_values(LogVecTable_64f.value, row);
    const F64x4 k = unbiased(E, c);
    if constexpr (Level == LogVecLevel::A50) {
      const F64x4 r2 = r * r;
      // u = r + r^2 Q(r) in one fused step, then y = k ln 2 + (u + D_c).
      const F64x4 u = fma(q4(r, r2), r2, r);
      y = k * f64x4(kLogVec.ln2) + (u + D);
    } else {
      // y = (c1 + c2 r) r^2 + (k ln 2 + (r + D_c)), the short term added last.
      y = fma(fma(f64x4(kLogVec.c2), r, f64x4(kLogVec.c1)), r * r,
              k * f64x4(kLogVec.ln2) + (r + D));
    }
  }
  // The sign of x: -0 gives -0 (the result of -1 < x < 0 is negative already).
  return y | (x & f64x4_bits(K1.sign_mask));
}

template <LogVecLevel Level> struct Log1p64f {
  using T = double;
  static constexpr int kBlock = 16;
  QX_INLINE static F64x4 lanes(F64x4 x) { return Log1pVecCore_64f<Level>(x); }
  // NOT(x <= upper bound), true also for NaN, or x < -0.9999999999999999.
  QX_INLINE static F64x4 special(F64x4 x) {
    return nle(x, f64x4(K1.upper_bound)) | lt(x, f64x4(K1.lower_bound));
  }
  static int element(const double* x, double* y) { return Log1pSpecial_64f(*x, y); }
};

}  // namespace

QX_KERNEL(Log1p, 64f, _A50, Log1p64f<LogVecLevel::A50>)
QX_KERNEL(Log1p, 64f, _A53, Log1p64f<LogVecLevel::A53>)
QX_KERNEL(Log1p, 64f, _A26, Log1p64f<LogVecLevel::A26>)

}  // namespace qx
