// erfinv, erfcinv and cdfnorminv on 32f at 24 correct bits.
//
// The scheme of the 21-bit kernels with 8 pieces a binade and degree-5 rows (relative error of
// a row at most 6.29e-11 for ErfInv and ErfcInv, 7.32e-11 for CdfNormInv), evaluated with
// compensated steps in single precision: the constant and linear terms are stored as a head
// and a low part, c6 + c7 t is formed as h + e with its exact rounding error, and the final
// product with the factor is one fused multiply-add of the large part onto the small ones
// (ErfcInv and CdfNormInv split the factor v - 1 into 12 + 24 bits so that dhi h is exact).
// ErfInv carries the rounding error of y = 1 - |x| into t. Measured over every input against
// MPFR: ErfInv 0.50124 ulp, ErfcInv 0.50163 ulp, CdfNormInv 0.50126 ulp.
#include <cstdint>

#include "erfinv/erfinv_pieces.h"
#include "erfinv/erfinv_element.h"
#include "erfinv/erfinv_vec.h"
#include "frame/dispatch.h"
#include "frame/kernel.h"

namespace qx {

namespace {

using erfinv::k32;
using erfinv::le_u32;
using erfinv::LookupRows8_32f;

QX_INLINE F32x8 piece_t0(F32x8 y) {
  return as_f32((as_i32(y) & k32(0x000fffffu)) | k32(0x3f800000u)) + f32x8(-1.0625f);
}

// P = h + l: h = c6 + c7 t rounded, l = its rounding error plus the rest of the polynomial.
struct HeadLow {
  F32x8 h, l;
};
QX_INLINE HeadLow poly_a24(const erfinv::Rows8_32f& r, F32x8 t) {
  F32x8 p = fma(t, r.c[5], r.c[4]);
  p = fma(p, t, r.c[3]);
  p = fma(p, t, r.c[2]);
  p = fma(p, t, r.c[1]);
  p = fma(p, t, r.c[0]);
  const F32x8 h = fma(r.c[7], t, r.c[6]);
  const F32x8 e = fma(r.c[7], t, r.c[6] - h);  // c6 - h is exact
  return {h, e + p};
}

// (v - 1)(h + l) with v - 1 = dhi + dlo, dhi of 12 bits: dhi h + (d l + dlo h), one rounding.
QX_INLINE F32x8 times_factor(F32x8 v, HeadLow hl) {
  const F32x8 d = v + f32x8(-1.0f);
  const F32x8 dhi = as_f32(as_i32(d) & k32(0xfffff000u));
  const F32x8 dlo = v - (dhi + f32x8(1.0f));
  F32x8 r = dlo * hl.h;
  r = fma(d, hl.l, r);
  return fma(dhi, hl.h, r);
}

struct ErfInvFull32f {
  using T = float;
  static constexpr int kBlock = 8;
  static constexpr bool kLanesFlag = true;
  static F32x8 lanes(F32x8 x, F32x8& flag) {
    const I32x8 ai = as_i32(x) & k32(0x7fffffffu);
    const I32x8 in = le_u32(ai + k32(0xcc7fffffu), 0x0bfffffeu);
    flag = as_f32(andnot(in, k32(0xffffffffu)));
    const F32x8 a = as_f32(ai);
    const F32x8 y = f32x8(1.0f) - a;
    const F32x8 ylo = (f32x8(1.0f) - y) - a;  // y + ylo = 1 - |x| exactly
    const I32x8 off = (k32(0x7ee0u) - (shr<15>(as_i32(y)) & k32(0x1ffe0u))) & in;
    // t = t0 + ylo 2^n, 2^n the inverse of y's binade
    const F32x8 scale = as_f32(k32(0x7f000000u) - (as_i32(y) & k32(0x3f800000u)));
    const F32x8 t = fma(ylo, scale, piece_t0(y));
    const HeadLow hl = poly_a24(LookupRows8_32f(ErfInvPieces_32f_A24, off), t);
    return fma(x, hl.h, x * hl.l);
  }
  static int element(const float* x, float* y) { return ErfInvSpecial_32f(*x, y); }
};

struct ErfcInvFull32f {
  using T = float;
  static constexpr int kBlock = 8;
  static constexpr bool kLanesFlag = true;
  static F32x8 lanes(F32x8 q, F32x8& flag) {
    const I32x8 b = as_i32(q);
    const I32x8 in = le_u32(b + k32(0xcc7fffffu), 0x0c7ffffeu);
    flag = as_f32(andnot(in, k32(0xffffffffu)));
    const F32x8 y = select(gt(k32(0x3f800000u), b), q, f32x8(2.0f) - q);
    const I32x8 off = (k32(0x7fe0u) - (shr<15>(as_i32(y)) & k32(0x1ffe0u))) & in;
    return times_factor(q, poly_a24(LookupRows8_32f(ErfcInvPieces_32f_A24, off), piece_t0(y)));
  }
  static int element(const float* q, float* y) { return ErfcInvSpecial_32f(q, y); }
};

struct CdfNormInvFull32f {
  using T = float;
  static constexpr int kBlock = 16;
  static constexpr bool kLanesFlag = true;
  static F32x8 lanes(F32x8 p, F32x8& flag) {
    const I32x8 b = as_i32(p);
    const I32x8 in = le_u32(b + k32(0xcc7fffffu), 0x0bfffffeu);
    flag = as_f32(andnot(in, k32(0xffffffffu)));
    const F32x8 v = p + p;
    const F32x8 y = select(gt(k32(0x3f000000u), b), v, f32x8(2.0f) - v);
    const I32x8 row_ok = andnot(eq(as_i32(y), k32(0x3f800000u)), in);
    const I32x8 off = (k32(0x7ee0u) - (shr<15>(as_i32(y)) & k32(0x1ffe0u))) & row_ok;
    return times_factor(v, poly_a24(LookupRows8_32f(CdfNormInvPieces_32f_A24, off), piece_t0(y)));
  }
  static int element(const float* p, float* y) { return CdfNormInvSpecial_32f(p, y); }
};

}  // namespace

QX_KERNEL(ErfInv, 32f, _A24, ErfInvFull32f)
QX_KERNEL(ErfcInv, 32f, _A24, ErfcInvFull32f)
QX_KERNEL(CdfNormInv, 32f, _A24, CdfNormInvFull32f)

}  // namespace qx
