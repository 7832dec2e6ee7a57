// x^y on 64f at three levels (blocks of 16): a vector step on the lanes whose base is a
// positive normal number and whose product y log x stays in a safe range; PowCore_64f on every
// other lane, which gives all special values and the only code (StatusDomain). The destination
// may be either source.
//
// A53 and A26: the steps of pow_vec_core_64f.h, which the Powx general paths share (A53: log2 x
// from a 1025-row reciprocal table, a split product, 2^(j/128) pairs; A26: ln x from the
// reciprocal estimate and the double logarithm's table values, 2^(j/2048) with one linear
// term). A50: log2 x from the single-precision reciprocal estimate rounded to 10 bits and a
// 513-row table, a degree-6 polynomial, a fused-corrected product, 2^(j/256) with a degree-4
// polynomial.
// The reciprocal estimate selects the table rows of A50 and A26: their last bits may change
// between processor models; powers of two take the row 1 on every model.
// Measured worst errors against MPFR: see tests/accuracy/rows/pow.inc.
//
// The A50 step runs lane by lane in scalar code (the same operations in the same order as a
// vector form); the A53 and A26 steps are vector code.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "frame/dispatch.h"
#include "frame/kernel.h"
#include "pow/pow_core_64f.h"
#include "pow/pow_tables.h"
#include "pow/pow_vec_core_64f.h"

namespace qx {
namespace {

using pow_lane::bits;
using pow_lane::from_bits;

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

enum class PowLevel { Full, NearFull, Half };

template <PowLevel L> struct Pow64f {
  using T = double;
  static constexpr int kBlock = 16;
  static constexpr bool kLanesFlag = true;
  QX_INLINE static F64x4 lanes(F64x4 x, F64x4 y, F64x4& flag) {
    if constexpr (L == PowLevel::Full) {
      return pow_lane::full<0x408f3ffe>(x, y, flag);
    } else if constexpr (L == PowLevel::Half) {
      return pow_lane::half(x, y, flag);
    } else {
      alignas(32) double xs[4], ys[4], cs[4], out[4];
      alignas(32) std::uint64_t fl[4];
      store(xs, x);
      store(ys, y);
      const __m256d m = _mm256_or_pd(_mm256_and_pd(x.v, _mm256_castsi256_pd(_mm256_set1_epi64x(0x000fffffffffffffll))),
                                     _mm256_set1_pd(1.0));
      _mm256_store_pd(cs, _mm256_cvtps_pd(_mm_rcp_ps(_mm256_cvtpd_ps(m))));
      for (int i = 0; i < 4; ++i) {
        bool f = false;
        out[i] = pow_near_full_lane(xs[i], ys[i], cs[i], f);
        fl[i] = f ? ~0ull : 0;
      }
      flag = as_f64(load_i64(fl));
      return load(out);
    }
  }
  static int element(const double* x, const double* y, double* r) { return PowCore_64f(*x, *y, r); }
};

}  // namespace

QX_KERNEL(Pow, 64f, _A53, Pow64f<PowLevel::Full>)
QX_KERNEL(Pow, 64f, _A50, Pow64f<PowLevel::NearFull>)
QX_KERNEL(Pow, 64f, _A26, Pow64f<PowLevel::Half>)

}  // namespace qx
