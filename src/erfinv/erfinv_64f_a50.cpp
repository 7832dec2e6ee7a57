// erfinv, erfcinv and cdfnorminv on 64f at 50 correct bits.
//
// y in (0, 1] from the element (1 - |x| rounded; q or 2 - q, 2p or 2 - 2p exact); its
// exponent and two leading mantissa bits select one of 4 pieces a binade over [2^-53, 1), the
// 50 bits below give t in [-1/8, 1/8) exactly, and a degree-11 polynomial in t (eleven FMAs;
// relative error of a row at most 1.25 x 2^-53 for ErfInv and ErfcInv, 0.91 x 2^-53 for
// CdfNormInv) times the factor x, q - 1 or 2p - 1 gives the result: within 2.17 ulp (ErfInv),
// 2.39 (ErfcInv) and 2.33 (CdfNormInv), measured against MPFR (sampled). Lanes below 2^-53 (1 +
// 2^-20) in magnitude, at or beyond the poles, infinities and NaNs (and every negative
// argument of ErfcInv and CdfNormInv) read row 0 and are recomputed by the special routines.
#include <cstdint>

#include "erfinv/erfinv_64f_common.h"
#include "erfinv/erfinv_pieces.h"
#include "erfinv/erfinv_element.h"
#include "frame/dispatch.h"
#include "frame/kernel.h"

namespace qx {

namespace {

using namespace erfinv;

QX_INLINE F64x4 poly11(const double (*table)[12], I64x4 off, F64x4 t) {
  const RowsD<12> r = LookupRowsD<12>(table, off);
  F64x4 p = r.c[11];
#pragma GCC unroll 11
  for (int k = 10; k >= 0; --k) p = fma(p, t, r.c[k]);
  return p;
}

struct ErfInvNearFull64f {
  using T = double;
  static constexpr int kBlock = 16;
  static constexpr bool kLanesFlag = true;
  static F64x4 lanes(F64x4 x, F64x4& flag) {
    const F64x4 a = as_f64(as_i64(x) & k64(0x7fffffffffffffffull));
    const I64x4 in = in_range_64f(high_word(a), 0x034ffffeu);
    flag = flag_of(in);
    const F64x4 y = f64x4(1.0) - a;
    return poly11(ErfInvPieces_64f_A50, row_offset_quarter<96>(y, 4091, in), piece_t_quarter(y)) * x;
  }
  static int element(const double* x, double* y) { return ErfInvSpecial_64f(x, y); }
};

struct ErfcInvNearFull64f {
  using T = double;
  static constexpr int kBlock = 16;
  static constexpr bool kLanesFlag = true;
  static F64x4 lanes(F64x4 q, F64x4& flag) {
    const I64x4 h = high_word(q);
    const I64x4 in = in_range_64f(h, 0x035ffffeu);
    flag = flag_of(in);
    const F64x4 y = reflect_64f(q, h, 0x3ff00000u);
    return poly11(ErfcInvPieces_64f_A50, row_offset_quarter<96>(y, 4095, in), piece_t_quarter(y)) *
           (q + f64x4(-1.0));
  }
  static int element(const double* q, double* y) { return ErfcInvSpecial_64f(q, y); }
};

struct CdfNormInvNearFull64f {
  using T = double;
  static constexpr int kBlock = 16;
  static constexpr bool kLanesFlag = true;
  static F64x4 lanes(F64x4 p, F64x4& flag) {
    const I64x4 h = high_word(p);
    const I64x4 in = in_range_64f(h, 0x034ffffeu);
    flag = flag_of(in);
    const F64x4 u = p + p;
    const F64x4 y = reflect_64f(u, h, 0x3fe00000u);
    // p in [0.5, 0.5 + 2^-21): row 0 (y = 1 would be row -1)
    const I64x4 use = andnot(eq(h, k64(0x3fe00000u)), in);
    return poly11(CdfNormInvPieces_64f_A50, row_offset_quarter<96>(y, 4091, use), piece_t_quarter(y)) *
           (u + f64x4(-1.0));
  }
  static int element(const double* p, double* y) { return CdfNormInvSpecial_64f(p, y); }
};

}  // namespace

QX_KERNEL(ErfInv, 64f, _A50, ErfInvNearFull64f)
QX_KERNEL(ErfcInv, 64f, _A50, ErfcInvNearFull64f)
QX_KERNEL(CdfNormInv, 64f, _A50, CdfNormInvNearFull64f)

}  // namespace qx
