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

// The near-full step on four lanes. Table rows are fetched lane by lane with scalar loads
// (pairs with one 16-byte load), no gather.
QX_INLINE F64x4 near_full(F64x4 x, F64x4 y, F64x4& flag) {
  const PowVecNearFullTable64f& T = PowVecNearFullTable_64f;
  const F64x4 B1 = f64x4(1.4426950408889634), B1lo = f64x4(2.0363441957695363e-17), B2 = f64x4(-0.72134752044448169),
              B3 = f64x4(0.48089834696286016), B4 = f64x4(-0.36067376040307231), B5 = f64x4(0.28853932378999636),
              B6 = f64x4(-0.24028965633949217);
  const F64x4 e1 = f64x4(0.69314718055993929), e2 = f64x4(0.24022650695909889), e3 = f64x4(0.055504115022757823),
              e4 = f64x4(0.0096181301359008365);
  const F64x4 S2 = f64x4(26388279067647.0);
  const F64x4 two52 = f64x4(4503599627370496.0);
  const I64x4 xb = as_i64(x);
  const F64x4 m = as_f64((xb & u64x4(0x000fffffffffffffull)) | u64x4(0x3ff0000000000000ull));
  // The biased exponent (0..2047) as a double: placed in the low bits of 2^52, 2^52 taken off.
  const F64x4 E = as_f64((shr<52>(xb) & u64x4(0x7ff)) | as_i64(two52)) - two52;
  const F64x4 c = {_mm256_cvtps_pd(_mm_rcp_ps(_mm256_cvtpd_ps(m.v)))};
  const F64x4 cr = as_f64((as_i64(c) + u64x4(0x0000040000000000ull)) & u64x4(0xfffff80000000000ull));
  // The row cr 1024 - 512, clamped to 0..512 (in range on every estimate); exact in double.
  const F64x4 kd = min(max(cr * f64x4(1024.0) - f64x4(512.0), f64x4(0.0)), f64x4(512.0));
  const logvec::Lanes4 k = logvec::lanes_of(as_i64(kd + two52) & u64x4(0x3ff));
  F64x4 V0, V1;
  logvec::load_pairs(T.v, k, V0, V1);
  const F64x4 u = fma(cr, m, f64x4(-1.0));
  const F64x4 S = E + V0;
  const F64x4 L = fma(B1, u, S);
  const F64x4 err = fms(B1, u, L - S);
  const F64x4 lo1 = fma(u, B1lo, V1);
  const F64x4 u2 = u * u;
  const F64x4 w = fma(u2, fma(B6, u, B5), fma(B4, u, B3));
  const F64x4 Q = fma(w, u, B2);
  const F64x4 lo = fma(u2, Q, err + lo1);
  const F64x4 P0 = y * L;
  const F64x4 P = fma(y, lo, P0);
  const F64x4 d1 = fms(y, lo, P - P0);
  const F64x4 d2 = fms(L, y, P0);
  const F64x4 low = d1 + d2;
  const F64x4 Z = P + S2;
  const I64x4 zb = as_i64(Z);
  const logvec::Lanes4 j = logvec::lanes_of(zb & u64x4(0xff));
  const F64x4 rh = P - (Z + f64x4(-26388279067647.0));
  const F64x4 r = low + rh;
  const F64x4 Tj = logvec::load_values(T.e, j);
  const F64x4 q = fma(fma(fma(e4, rh, e3), r, e2), r, e1);
  const F64x4 v = fma(q, r * Tj, Tj);
  const F64x4 scale = as_f64(shl<44>(zb) & u64x4(0xfff0000000000000ull));
  // NOT(x <= DBL_MAX), x < DBL_MIN, NOT(|P0| <= 1021.5).
  const __m256d big = _mm256_cmp_pd(x.v, _mm256_set1_pd(1.7976931348623157e+308), _CMP_NLE_UQ);
  const __m256d small = _mm256_cmp_pd(x.v, _mm256_set1_pd(2.2250738585072014e-308), _CMP_LT_OQ);
  const __m256d far = _mm256_cmp_pd(andnot(f64x4(-0.0), P0).v, _mm256_set1_pd(1021.5), _CMP_NLE_UQ);
  flag = {_mm256_or_pd(_mm256_or_pd(big, small), far)};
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
      return near_full(x, y, flag);
    }
  }
  static int element(const double* x, const double* y, double* r) { return PowCore_64f(*x, *y, r); }
};

}  // namespace

QX_KERNEL(Pow, 64f, _A53, Pow64f<PowLevel::Full>)
QX_KERNEL(Pow, 64f, _A50, Pow64f<PowLevel::NearFull>)
QX_KERNEL(Pow, 64f, _A26, Pow64f<PowLevel::Half>)

}  // namespace qx
