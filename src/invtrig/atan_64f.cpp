// atan(x) on 64f at A50, A53 and A26.
//
// A50 (blocks of 8, no scalar routine): |x| is rounded to b, a multiple of 1/4, by adding
// S = 1.5 * 2^50 (the integer 4b sits in the low mantissa bits of the sum); atan(b) is read from
// AtanQuarterTable_64f and atan(r), r = (|x| - b)/(1 + |x| b), |r| <= 1/8, added by a degree-6
// polynomial in r^2 (c1..c6). From |x| = 7.875 on, atan(x) = pi/2 + atan(-1/|x|), with the
// denominator clamped at 2^128 so that huge values and infinities give pi/2. Zeros, subnormals,
// infinities and NaNs come out of the same formula.
// A53 (blocks of 32): the five intervals of Atan2IntervalTable_64f, chosen on the high word
// (h > 0x3fdc0000, 0x3fe60000, 0x3ff30000, 0x40038000); (|x| - c)/(1 + c |x|), or -1/|x|, from
// the single-precision estimate with a third-order and a Newton step and an exact remainder;
// p0..p11 and the table's two-part arc tangent. |x| below 2^-1020 or at least 2^993 go to
// AtanCore_64f.
// A26 (blocks of 16): t = x for |x| <= 1, else -1/x from the estimate of x with one
// third-order step; a0..a9; only the infinities go to AtanCore_64f. A tiny x gives a0 x.
// A NaN on the vector paths of A50 and A26 comes back quieted, sign and payload kept (selected
// explicitly, whatever the operand order). Tails of up to 4 lanes hold 0.75, which is never
// flagged. Nothing is reported.
// Measured against MPFR (sampled): A53 0.725 ulp, A50 2.555 ulp (next to 0.125), A26 2^-28.63
// relative.
#include <immintrin.h>

#include "common/atan2_interval_table_64f.h"
#include "common/atan2_vec_core_64f.h"
#include "common/atan_core.h"
#include "common/vec_extra.h"
#include "frame/dispatch.h"
#include "frame/kernel.h"
#include "invtrig/atan_quarter_table_64f.h"

namespace qx {
namespace {

using atan2_64f_detail::abs_of;
using atan2_64f_detail::high_words;
using atan2_64f_detail::kPio2Hi;
using atan2_64f_detail::sign_of;

struct AtanNearFull64f {
  using T = double;
  static constexpr int kBlock = 8;
  QX_INLINE static F64x4 lanes(F64x4 x) {
    const F64x4 a = abs_of(x);
    const F64x4 S = f64x4_bits(0x4318000000000000);  // 1.5 * 2^50
    const F64x4 t = a + S;                            // S + 4b, b = a to a multiple of 1/4
    const F64x4 big = ge(a, f64x4(7.875));
    const F64x4 b = t + f64x4_bits(0xc318000000000000);
    const F64x4 one = f64x4(1.0);
    const F64x4 num = select(big, f64x4(-1.0), a - b);
    const F64x4 den = select(big, min(a, f64x4_bits(0x47f0000000000000)), fma(a, b, one));
    const F64x4 r = num / den;
    // atan(b): k = 4b from the low bits of t, the half by t >= S + 4, read lane by lane.
    const I64x4 low = as_i64(t) & i64x4(15);
    const I64x4 upper = as_i64(ge(t, f64x4_bits(0x4318000000000010))) & i64x4(16);
    alignas(32) std::int64_t k[4];
    _mm256_store_si256(reinterpret_cast<__m256i*>(k), (low | upper).v);
    const F64x4 entry = {_mm256_set_pd(AtanQuarterTable_64f[k[3]], AtanQuarterTable_64f[k[2]],
                                       AtanQuarterTable_64f[k[1]], AtanQuarterTable_64f[k[0]])};
    const F64x4 base = select(big, f64x4(kPio2Hi), entry);
    // atan(r) = r + r^3 (c1 + c2 z + ... + c6 z^5), z = r^2.
    const F64x4 z = r * r;
    const F64x4 w = z * z;
    F64x4 u = fma(z, f64x4_bits(0x3fb2e9b9f5c4fe97), f64x4_bits(0xbfb74257c46790cc));  // c6, c5
    F64x4 v = fma(z, f64x4_bits(0x3fbc71bfeff916a0), f64x4_bits(0xbfc249248eef04da));  // c4, c3
    v = fma(w, u, v);
    u = fma(z, f64x4_bits(0x3fc999999998741e), f64x4_bits(0xbfd555555555554d));  // c2, c1
    const F64x4 P = fma(w, v, u);
    const F64x4 s = fma(r * z, P, r);
    return keep_nan(x, (s + base) ^ sign_of(x));
  }
};

struct AtanFull64f {
  using T = double;
  static constexpr int kBlock = 32;
  QX_INLINE static F64x4 lanes(F64x4 x) {
    const F64x4 a = abs_of(x);
    const I64x4 h = high_words(a);
    // Interval k: the number of breakpoint words below h (nested tests, rows by blends).
    const F64x4 m1 = as_f64(gt(h, i64x4(0x3fdc0000)));
    const F64x4 m2 = as_f64(gt(h, i64x4(0x3fe60000)));
    const F64x4 m3 = as_f64(gt(h, i64x4(0x3ff30000)));
    const F64x4 m4 = as_f64(gt(h, i64x4(0x40038000)));
    const AtanIntervalRow* t = Atan2IntervalTable_64f;  // row of interval k at [4 - k]
    F64x4 c = f64x4(t[4].c), thi = f64x4(t[4].thi), tlo = f64x4(t[4].tlo);
    c = select(m1, f64x4(t[3].c), c);
    thi = select(m1, f64x4(t[3].thi), thi);
    tlo = select(m1, f64x4(t[3].tlo), tlo);
    c = select(m2, f64x4(t[2].c), c);
    thi = select(m2, f64x4(t[2].thi), thi);
    tlo = select(m2, f64x4(t[2].tlo), tlo);
    c = select(m3, f64x4(t[1].c), c);
    thi = select(m3, f64x4(t[1].thi), thi);
    tlo = select(m3, f64x4(t[1].tlo), tlo);
    c = select(m4, f64x4(t[0].c), c);
    thi = select(m4, f64x4(t[0].thi), thi);
    tlo = select(m4, f64x4(t[0].tlo), tlo);
    const F64x4 m = andnot(m4, f64x4_bits(t[3].m));
    const F64x4 one = f64x4(1.0);
    const F64x4 num = (a & m) - c;
    const F64x4 den = fma(c, a, one & m);
    // 1/den: the estimate of den rounded to single, a third-order step, a Newton step.
    const F64x4 r0 = rcp_estimate_of_single(den);
    const F64x4 e0 = fnma(den, r0, one);
    const F64x4 r1 = fma(fma(e0, e0, e0), r0, r0);
    const F64x4 e1 = fnma(den, r1, one);
    const F64x4 r2 = fma(e1, r1, r1);
    const F64x4 q = num * r2;
    const F64x4 rho = fnma(q, den, num);
    const F64x4 ql = r2 * rho;
    const F64x4 z = q * q;
    const F64x4 w = z * z;
    const F64x4 zP = AtanPolyFull_64f(z, w) * z;
    F64x4 u = tlo + ql;
    u = fma(q, zP, u);
    u = q + u;
    return (thi + u) | sign_of(x);
  }
  QX_INLINE static F64x4 special(F64x4 x) { return Atan2VecRange_64f(x, x); }
  static void element(const double* x, double* y) { AtanCore_64f(x, y); }
};

struct AtanHalf64f {
  using T = double;
  static constexpr int kBlock = 16;
  QX_INLINE static F64x4 lanes(F64x4 x) {
    const F64x4 a = abs_of(x);
    const F64x4 one = f64x4(1.0);
    const F64x4 small = le(a, one);
    const F64x4 r0 = rcp_estimate_of_single(x);
    const F64x4 e = fnma(x, r0, one);
    const F64x4 r1 = fma(fma(e, e, e), r0, r0);
    const F64x4 t = select(small, x, r1 ^ f64x4_bits(0x8000000000000000));
    const F64x4 z = t * t;
    const F64x4 w = z * z;
    const F64x4 P = AtanPolyHalf_64f(z, w);
    const F64x4 base = andnot(small, f64x4(kPio2Hi)) | sign_of(x);
    return keep_nan(x, fma(P, t, base));
  }
  QX_INLINE static F64x4 special(F64x4 x) {
    return eq(abs_of(x), f64x4_bits(0x7ff0000000000000));
  }
  static void element(const double* x, double* y) { AtanCore_64f(x, y); }
};

}  // namespace

QX_KERNEL(Atan, 64f, _A50, AtanNearFull64f)
QX_KERNEL(Atan, 64f, _A53, AtanFull64f)
QX_KERNEL(Atan, 64f, _A26, AtanHalf64f)

}  // namespace qx
