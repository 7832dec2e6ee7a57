// x^y on 64f at three levels (blocks of 16): a vector step on the lanes whose base is a
// positive normal number and whose product y log x stays in a safe range; PowCore_64f on every
// other lane, which gives all special values and the only code (StatusDomain). The destination
// may be either source.
//
// A53: log2 x from a 1025-row reciprocal table (C/(1 + j/1024), 23 bits) with an exact
// reciprocal product and a degree-5 correction polynomial, a split product with y, and
// 2^(j/128) pairs with a degree-5 polynomial. A50: log2 x from the single-precision reciprocal
// estimate rounded to 10 bits and a 513-row table, a degree-6 polynomial, a fused-corrected
// product, 2^(j/256) with a degree-4 polynomial. A26: ln x from the reciprocal estimate rounded
// to an integer 512..1024 and the logarithm table of the double logarithm, a degree-4
// polynomial, one product, 2^(j/2048) with one linear term.
// The reciprocal estimate selects the table rows of A50 and A26: their last bits may change
// between processor models; powers of two take the row 1 on every model.
// Measured worst errors against MPFR: see tests/accuracy/rows/pow.inc.
//
// The lane steps run lane by lane in scalar code (the same operations in the same order as a
// vector form); the table rows are fetched per lane in either form.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "common/log_vec_core_64f.h"
#include "frame/dispatch.h"
#include "frame/kernel.h"
#include "pow/pow_core_64f.h"
#include "pow/pow_tables.h"

namespace qx {
namespace {

inline std::uint64_t bits(double d) { return std::bit_cast<std::uint64_t>(d); }
inline double from_bits(std::uint64_t b) { return std::bit_cast<double>(b); }
inline std::int32_t high(double d) { return static_cast<std::int32_t>(bits(d) >> 32); }
inline std::int32_t low32(double d) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits(d))); }
inline bool base_flag(double x) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(high(x)) + 0x00100000u) < 0x00200000;
}
inline bool exponent_flag(double y) { return (high(y) & 0x7f800000) == 0x7f800000; }

constexpr double kShift45 = 52776558133248.0;  // 1.5 * 2^45

// PowVecCore_64f on one lane.
inline double pow_full_lane(double x, double y, bool& flag) {
  const PowVecTable64f& T = PowVecTable_64f;
  constexpr double C = 1.4426949024200439;
  constexpr double a0 = 9.5979350332335112e-08, a1 = -0.3465736568077919, a2 = 0.16015105075297303,
                   a3 = -0.083256194960726712, a4 = 0.046167041872023737, a5 = -0.026667131649815552;
  constexpr double e1 = 0.69314718055994529, e2 = 0.24022650695910069, e3 = 0.055504108664821576,
                   e4 = 0.0096181291076284769, e5 = 0.0013333558146428443;
  const std::uint32_t hx = static_cast<std::uint32_t>(high(x));
  const double m = from_bits((bits(x) & 0x000fffffffffffffull) | 0x3ff0000000000000ull);
  const int j = static_cast<int>(((hx & 0x000ffe00u) + 0x200u) >> 10);
  const double c = T.t0[j];
  const double k = static_cast<double>(static_cast<std::int32_t>(hx - 0x3fe7fe00u) >> 20);
  const double mh = from_bits(bits(m) & 0x3ffffffff8000000ull);
  const double ml = m - mh;
  const double P = c * m;
  const double e = std::fma(c, ml, std::fma(c, mh, -P));
  const double t = P + (-C);
  const double S = T.t1[j][0] + k;
  const double H = t + S;
  const double Hlo = t + (S - H);
  const double H2 = H + e;
  const double H2lo = (H - H2) + e;
  const double lo = T.t1[j][1] + (H2lo + Hlo);
  const double u = t + e;
  const double q = std::fma(std::fma(std::fma(std::fma(std::fma(a5, u, a4), u, a3), u, a2), u, a1), u, a0);
  const double Lo = std::fma(q, u, lo);
  const double A = Lo + H2;
  const double Alo = Lo - (A - H2);
  const double Ah = from_bits(bits(A) & 0xfffffffff8000000ull);
  const double Al = A - Ah;
  const double yh = from_bits(bits(y) & 0xfffffffff8000000ull);
  const double yl = y - yh;
  const double Phi = yh * Ah;
  const double cross = std::fma(yl, Ah, std::fma(yh, Al, yl * Al));
  const double Z = Phi + kShift45;
  const std::int32_t N = low32(Z);
  const double r = (Phi - (Z + (-kShift45))) + (y * Alo + cross);
  const double* E = T.t2[N & 127];
  const double scale = from_bits(static_cast<std::uint64_t>(((N >> 7) + 1023) & 0x7ff) << 52);
  const double r2 = r * r;
  const double r4 = r2 * r2;
  double acc = E[0] * (r4 * std::fma(e5, r, e4)) + E[1];
  acc = E[0] * (r2 * std::fma(e3, r, e2)) + acc;
  acc = E[0] * (r * e1) + acc;
  const double v = E[0] + acc;
  flag = base_flag(x) || exponent_flag(y) || (high(Phi) & 0x7fffffff) > 0x408f3ffe;
  return v * scale;
}

inline double pow_near_full_lane(double x, double y, double c, bool& flag) {
  const PowVecNearFullTable64f& T = PowVecNearFullTable_64f;
  constexpr double B1 = 1.4426950408889634, B1lo = 2.0363441957695363e-17, B2 = -0.72134752044448169,
                   B3 = 0.48089834696286016, B4 = -0.36067376040307231, B5 = 0.28853932378999636,
                   B6 = -0.24028965633949217;
  constexpr double e1 = 0.69314718055993929, e2 = 0.24022650695909889, e3 = 0.055504115022757823,
                   e4 = 0.0096181301359008365;
  constexpr double S2 = 26388279067647.0;
  const double m = from_bits((bits(x) & 0x000fffffffffffffull) | 0x3ff0000000000000ull);
  const double E = static_cast<double>((bits(x) >> 52) & 0x7ff);
  const double cr = from_bits((bits(c) + 0x0000040000000000ull) & 0xfffff80000000000ull);
  const int k = std::clamp(static_cast<int>(cr * 1024.0) - 512, 0, 512);  // in range on every estimate
  const double* V = T.v[k];
  const double u = std::fma(cr, m, -1.0);
  const double S = E + V[0];
  const double L = std::fma(B1, u, S);
  const double err = std::fma(B1, u, -(L - S));
  const double lo1 = std::fma(u, B1lo, V[1]);
  const double u2 = u * u;
  const double w = std::fma(u2, std::fma(B6, u, B5), std::fma(B4, u, B3));
  const double Q = std::fma(w, u, B2);
  const double lo = std::fma(u2, Q, err + lo1);
  const double P0 = y * L;
  const double P = std::fma(y, lo, P0);
  const double d1 = std::fma(y, lo, -(P - P0));
  const double d2 = std::fma(L, y, -P0);
  const double low = d1 + d2;
  const double Z = P + S2;
  const int j = static_cast<int>(bits(Z) & 0xff);
  const double rh = P - (Z + (-S2));
  const double r = low + rh;
  const double Tj = T.e[j];
  const double q = std::fma(std::fma(std::fma(e4, rh, e3), r, e2), r, e1);
  const double v = std::fma(q, r * Tj, Tj);
  const double scale = from_bits((bits(Z) << 44) & 0xfff0000000000000ull);
  flag = !(x <= 1.7976931348623157e+308) || x < 2.2250738585072014e-308 || !(std::fabs(P0) <= 1021.5);
  return v * scale;
}

inline double pow_half_lane(double x, double y, double c, bool& flag) {
  constexpr double P2 = -0.49999999999988803, P3 = 0.33333333333308374, P4 = -0.2500003054940248;
  constexpr double ln2 = 0.69314718055994529, inv = 2954.639443740597, c1 = 0.00033850805268231294;
  constexpr double kShift52 = 6755399441055744.0;
  const double mp = from_bits((bits(x) & 0x000fffffffffffffull) | 0x3f50000000000000ull);
  const double E = static_cast<double>((bits(x) >> 52) & 0x7ff);
  const double ci = std::nearbyint(c);  // 512..1024 (round to nearest even in the guard's mode)
  const int row = static_cast<int>(ci) - 512;
  const double T = LogVecTable_64f.value[row];
  const double k = ci > 724.0 ? E - 1023.0 : E - 1022.0;
  const double u = std::fma(mp, ci, -1.0);
  const double q = std::fma(std::fma(P4, u, P3), u, P2);
  const double lnx = ln2 * k + ((u + (u * u) * q) + T);
  const double w = y * lnx;
  const double t = w * inv;
  const double Z = (t + (-0.5)) + kShift52;
  const std::int32_t N = low32(Z);
  const double f = t - (Z + (-kShift52));
  const double Tj = PowExp2Table_64f[N & 0x7ff];
  const double v = std::fma(c1 * f, Tj, Tj);
  flag = base_flag(x) || exponent_flag(y) || (high(w) & 0x7fffffff) > 0x4086232a;
  return from_bits(bits(v) + ((bits(Z) << 41) & 0xfff0000000000000ull));
}

enum class PowLevel { Full, NearFull, Half };

template <PowLevel L> struct Pow64f {
  using T = double;
  static constexpr int kBlock = 16;
  static constexpr bool kLanesFlag = true;
  QX_INLINE static F64x4 lanes(F64x4 x, F64x4 y, F64x4& flag) {
    alignas(32) double xs[4], ys[4], cs[4], out[4];
    alignas(32) std::uint64_t fl[4];
    store(xs, x);
    store(ys, y);
    if constexpr (L == PowLevel::NearFull) {
      const __m256d m = _mm256_or_pd(_mm256_and_pd(x.v, _mm256_castsi256_pd(_mm256_set1_epi64x(0x000fffffffffffffll))),
                                     _mm256_set1_pd(1.0));
      _mm256_store_pd(cs, _mm256_cvtps_pd(_mm_rcp_ps(_mm256_cvtpd_ps(m))));
    } else if constexpr (L == PowLevel::Half) {
      const __m256d m = _mm256_or_pd(_mm256_and_pd(x.v, _mm256_castsi256_pd(_mm256_set1_epi64x(0x000fffffffffffffll))),
                                     _mm256_set1_pd(0x1p-10));
      _mm256_store_pd(cs, _mm256_cvtps_pd(_mm_rcp_ps(_mm256_cvtpd_ps(m))));
    }
    for (int i = 0; i < 4; ++i) {
      bool f = false;
      if constexpr (L == PowLevel::Full) out[i] = pow_full_lane(xs[i], ys[i], f);
      else if constexpr (L == PowLevel::NearFull) out[i] = pow_near_full_lane(xs[i], ys[i], cs[i], f);
      else out[i] = pow_half_lane(xs[i], ys[i], cs[i], f);
      fl[i] = f ? ~0ull : 0;
    }
    flag = as_f64(load_i64(fl));
    return load(out);
  }
  static int element(const double* x, const double* y, double* r) { return PowCore_64f(*x, *y, r); }
};

}  // namespace

QX_KERNEL(Pow, 64f, _A53, Pow64f<PowLevel::Full>)
QX_KERNEL(Pow, 64f, _A50, Pow64f<PowLevel::NearFull>)
QX_KERNEL(Pow, 64f, _A26, Pow64f<PowLevel::Half>)

}  // namespace qx
