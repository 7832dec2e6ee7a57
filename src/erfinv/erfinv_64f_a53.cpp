// erfinv, erfcinv and cdfnorminv on 64f at 53 correct bits.
//
// The pieces of the 50-bit kernels (4 a binade) with degree-14 rows whose constant and linear
// terms are a 26-bit head and a double low part (relative error of a row, evaluated exactly,
// at most 2^-63.95, 2^-63.76 for CdfNormInv). Measured against MPFR (sampled): 0.502 ulp
// (ErfInv), 0.503 (ErfcInv, CdfNormInv). Three quantities are
// carried beyond double precision: the head c15 + c16 t as p + e, the factor (ErfInv: x
// itself; ErfcInv and CdfNormInv: v - 1 = wh + wl with a 26-bit wh, against a head ph cut to
// 26 bits, so that wh ph is exact) and, in ErfInv, the rounding error of 1 - |x|, carried into
// t. The last FMA adds the large product to the sum of the small terms, one rounding.
#include <cstdint>

#include "erfinv/erfinv_64f_common.h"
#include "erfinv/erfinv_pieces.h"
#include "erfinv/erfinv_element.h"
#include "frame/dispatch.h"
#include "frame/kernel.h"

namespace qx {

namespace {

using namespace erfinv;

// c0 + c1 t + ... + c14 t^14 by Horner (c0 and c1 are the low parts of the split terms).
QX_INLINE F64x4 rest14(const RowsD<17>& r, F64x4 t) {
  F64x4 q = fma(t, r.c[14], r.c[13]);
#pragma GCC unroll 13
  for (int k = 12; k >= 0; --k) q = fma(t, q, r.c[k]);
  return q;
}

QX_INLINE F64x4 cut26(F64x4 v) { return as_f64(as_i64(v) & k64(0xfffffffff8000000ull)); }

// (v - 1) P with P = ph + r: wh ph + (r w + wl ph), w = RN(v - 1) = wh + wl.
QX_INLINE F64x4 split_product(const RowsD<17>& r, F64x4 t, F64x4 v) {
  const F64x4 p = fma(r.c[16], t, r.c[15]);
  const F64x4 ph = cut26(p);
  const F64x4 e = fma(r.c[16], t, r.c[15] - ph);  // c15 - ph is exact
  const F64x4 rr = rest14(r, t) + e;
  const F64x4 w = v + f64x4(-1.0);
  const F64x4 wh = cut26(w);
  const F64x4 wl = v - (f64x4(1.0) + wh);
  return fma(wh, ph, fma(rr, w, wl * ph));
}

struct ErfInvFull64f {
  using T = double;
  static constexpr int kBlock = 16;
  static constexpr bool kLanesFlag = true;
  static F64x4 lanes(F64x4 x, F64x4& flag) {
    const F64x4 a = as_f64(as_i64(x) & k64(0x7fffffffffffffffull));
    const I64x4 in = in_range_64f(high_word(a), 0x034ffffeu);
    flag = flag_of(in);
    const F64x4 y = f64x4(1.0) - a;
    const F64x4 ylo = (f64x4(1.0) - y) - a;  // y + ylo = 1 - |x| exactly
    const RowsD<17> r = LookupRowsD<17>(ErfInvPieces_64f_A53, row_offset_quarter<136>(y, 4091, in));
    // t of 1 - |x| itself: ylo scaled by 2^-g, y in [2^g, 2^(g+1))
    const F64x4 s = as_f64(k64(0x7fe0000000000000ull) - (as_i64(y) & k64(0x3ff0000000000000ull)));
    const F64x4 t = fma(ylo, s, piece_t_quarter(y));
    const F64x4 p = fma(r.c[16], t, r.c[15]);
    const F64x4 e = fma(t, r.c[16], r.c[15] - p);  // the rounding error of p
    const F64x4 rr = rest14(r, t) + e;
    return fma(x, p, x * rr);
  }
  static int element(const double* x, double* y) { return ErfInvSpecial_64f(x, y); }
};

struct ErfcInvFull64f {
  using T = double;
  static constexpr int kBlock = 8;
  static constexpr bool kLanesFlag = true;
  static F64x4 lanes(F64x4 q, F64x4& flag) {
    const I64x4 h = high_word(q);
    const I64x4 in = in_range_64f(h, 0x035ffffeu);
    flag = flag_of(in);
    const F64x4 y = reflect_64f(q, h, 0x3ff00000u);
    const RowsD<17> r = LookupRowsD<17>(ErfcInvPieces_64f_A53, row_offset_quarter<136>(y, 4095, in));
    return split_product(r, piece_t_quarter(y), q);
  }
  static int element(const double* q, double* y) { return ErfcInvSpecial_64f(q, y); }
};

struct CdfNormInvFull64f {
  using T = double;
  static constexpr int kBlock = 16;
  static constexpr bool kLanesFlag = true;
  static F64x4 lanes(F64x4 p, F64x4& flag) {
    const I64x4 h = high_word(p);
    const I64x4 in = in_range_64f(h, 0x034ffffeu);
    flag = flag_of(in);
    const F64x4 u = p + p;
    const F64x4 y = reflect_64f(u, h, 0x3fe00000u);
    const I64x4 use = andnot(eq(h, k64(0x3fe00000u)), in);
    const RowsD<17> r = LookupRowsD<17>(CdfNormInvPieces_64f_A53, row_offset_quarter<136>(y, 4091, use));
    return split_product(r, piece_t_quarter(y), u);
  }
  static int element(const double* p, double* y) { return CdfNormInvSpecial_64f(p, y); }
};

}  // namespace

QX_KERNEL(ErfInv, 64f, _A53, ErfInvFull64f)
QX_KERNEL(ErfcInv, 64f, _A53, ErfcInvFull64f)
QX_KERNEL(CdfNormInv, 64f, _A53, CdfNormInvFull64f)

}  // namespace qx
