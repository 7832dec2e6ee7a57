// erfinv, erfcinv and cdfnorminv on 32f at 21 correct bits (ErfInv also serves A11).
//
// y in (0, 1] is formed from the element (1 - |x|, q or 2 - q, 2p or 2 - 2p); its exponent and
// three leading mantissa bits select one of 8 pieces a binade, the 20 bits below give the
// piece's centred t in [-1/16, 1/16) exactly, and a cubic in t (relative error of a row at
// most 1.34e-7) times the factor x, q - 1 or 2p - 1 gives the result. Measured over every
// input against MPFR: ErfInv 3.183 ulp, ErfcInv 3.071 ulp, CdfNormInv 2.898 ulp.
// Lanes outside 2^-24 < |x| < 1 (ErfInv), 2^-24 < q < 2, 2^-24 < p < 1 (all signs for the
// other two) read row 0 and are recomputed by the special-element routines.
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
using erfinv::LookupRows4_32f;

// The piece variable t = 1.m' - 1.0625 from the 20 low mantissa bits of y, exact.
QX_INLINE F32x8 piece_t_a21(F32x8 y) {
  return as_f32((as_i32(y) & k32(0x000fffffu)) | k32(0x3f800000u)) + f32x8(-1.0625f);
}

QX_INLINE F32x8 cubic(const erfinv::Rows4_32f& r, F32x8 t) {
  F32x8 p = r.c[3];
  p = fma(p, t, r.c[2]);
  p = fma(p, t, r.c[1]);
  return fma(p, t, r.c[0]);
}

struct ErfInvNearFull32f {
  using T = float;
  static constexpr int kBlock = 16;
  static constexpr bool kLanesFlag = true;
  static F32x8 lanes(F32x8 x, F32x8& flag) {
    const I32x8 a = as_i32(x) & k32(0x7fffffffu);
    // in range: 0x33800001 <= bits(|x|) <= 0x3f7fffff
    const I32x8 in = le_u32(a + k32(0xcc7fffffu), 0x0bfffffeu);
    flag = as_f32(andnot(in, k32(0xffffffffu)));
    const F32x8 y = f32x8(1.0f) - as_f32(a);
    const I32x8 off = (k32(0x3f70u) - (shr<16>(as_i32(y)) & k32(0xfff0u))) & in;
    return x * cubic(LookupRows4_32f(ErfInvPieces_32f_A21, off), piece_t_a21(y));
  }
  static int element(const float* x, float* y) { return ErfInvSpecial_32f(*x, y); }
};

struct ErfcInvNearFull32f {
  using T = float;
  static constexpr int kBlock = 32;
  static constexpr bool kLanesFlag = true;
  static F32x8 lanes(F32x8 q, F32x8& flag) {
    const I32x8 b = as_i32(q);
    const I32x8 in = le_u32(b + k32(0xcc7fffffu), 0x0c7ffffeu);
    flag = as_f32(andnot(in, k32(0xffffffffu)));
    // y = q below 1, 2 - q from 1 on (exact)
    const F32x8 y = select(gt(k32(0x3f800000u), b), q, f32x8(2.0f) - q);
    const I32x8 off = (k32(0x3ff0u) - (shr<16>(as_i32(y)) & k32(0xfff0u))) & in;
    return (q + f32x8(-1.0f)) * cubic(LookupRows4_32f(ErfcInvPieces_32f_A21, off), piece_t_a21(y));
  }
  static int element(const float* q, float* y) { return ErfcInvSpecial_32f(q, y); }
};

struct CdfNormInvNearFull32f {
  using T = float;
  static constexpr int kBlock = 32;
  static constexpr bool kLanesFlag = true;
  static F32x8 lanes(F32x8 p, F32x8& flag) {
    const I32x8 b = as_i32(p);
    const I32x8 in = le_u32(b + k32(0xcc7fffffu), 0x0bfffffeu);
    flag = as_f32(andnot(in, k32(0xffffffffu)));
    const F32x8 w = p + p;
    const F32x8 y = select(gt(k32(0x3f000000u), b), w, f32x8(2.0f) - w);
    // y = 1 (p = 1/2) would be row -1: row 0, whose value is multiplied by the factor +0
    const I32x8 row_ok = andnot(eq(as_i32(y), k32(0x3f800000u)), in);
    const I32x8 off = (k32(0x3f70u) - (shr<16>(as_i32(y)) & k32(0xfff0u))) & row_ok;
    return (w + f32x8(-1.0f)) * cubic(LookupRows4_32f(CdfNormInvPieces_32f_A21, off), piece_t_a21(y));
  }
  static int element(const float* p, float* y) { return CdfNormInvSpecial_32f(p, y); }
};

}  // namespace

QX_KERNEL(ErfInv, 32f, _A21, ErfInvNearFull32f)
QX_KERNEL(ErfInv, 32f, _A11, ErfInvNearFull32f)  // one kernel, one HookWord, in both entries
QX_KERNEL(ErfcInv, 32f, _A21, ErfcInvNearFull32f)
QX_KERNEL(CdfNormInv, 32f, _A21, CdfNormInvNearFull32f)

}  // namespace qx
