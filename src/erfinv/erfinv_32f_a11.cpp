// erfcinv and cdfnorminv on 32f at 11 correct bits (ErfInv A11 is the 21-bit kernel).
//
// 16 pieces a binade of y, each a linear fit c0 + c1 t, t in [-1/32, 1/32) from the 19 low
// mantissa bits, one fused multiply-add, then one product with the factor v - 1. Relative
// error of a row at most 6.65e-5; measured over every input against MPFR: 6.652e-5 (ErfcInv)
// and 6.653e-5 (CdfNormInv) relative.
#include <cstdint>

#include "common/pair_lookup_32f.h"
#include "erfinv/erfinv_pieces.h"
#include "erfinv/erfinv_element.h"
#include "erfinv/erfinv_vec.h"
#include "frame/dispatch.h"
#include "frame/kernel.h"

namespace qx {

namespace {

using erfinv::k32;
using erfinv::le_u32;

QX_INLINE F32x8 linear_a11(const float (*table)[2], I32x8 off, F32x8 y) {
  const F32x8 t = as_f32((as_i32(y) & k32(0x0007ffffu)) | k32(0x3f800000u)) + f32x8(-1.03125f);
  const PairLanes_32f c = LookupPairs_32f(table, off);  // hi = c0, lo = c1
  return fma(t, c.lo, c.hi);
}

struct ErfcInvHalf32f {
  using T = float;
  static constexpr int kBlock = 8;
  static constexpr bool kLanesFlag = true;
  static F32x8 lanes(F32x8 q, F32x8& flag) {
    const I32x8 b = as_i32(q);
    const I32x8 in = le_u32(b + k32(0xcc7fffffu), 0x0c7ffffeu);
    flag = as_f32(andnot(in, k32(0xffffffffu)));
    const F32x8 y = select(gt(k32(0x3f800000u), b), q, f32x8(2.0f) - q);
    const I32x8 off = (k32(0x3ff8u) - (shr<16>(as_i32(y)) & k32(0xfff8u))) & in;
    return (q + f32x8(-1.0f)) * linear_a11(ErfcInvPieces_32f_A11, off, y);
  }
  static int element(const float* q, float* y) { return ErfcInvSpecial_32f(q, y); }
};

struct CdfNormInvHalf32f {
  using T = float;
  static constexpr int kBlock = 32;
  static constexpr bool kLanesFlag = true;
  static F32x8 lanes(F32x8 p, F32x8& flag) {
    const I32x8 b = as_i32(p);
    const I32x8 in = le_u32(b + k32(0xcc7fffffu), 0x0bfffffeu);
    flag = as_f32(andnot(in, k32(0xffffffffu)));
    const F32x8 w = p + p;
    const F32x8 y = select(gt(k32(0x3f000000u), b), w, f32x8(2.0f) - w);
    const I32x8 row_ok = andnot(eq(as_i32(y), k32(0x3f800000u)), in);
    const I32x8 off = (k32(0x3f78u) - (shr<16>(as_i32(y)) & k32(0xfff8u))) & row_ok;
    return (w + f32x8(-1.0f)) * linear_a11(CdfNormInvPieces_32f_A11, off, y);
  }
  static int element(const float* p, float* y) { return CdfNormInvSpecial_32f(p, y); }
};

}  // namespace

QX_KERNEL(ErfcInv, 32f, _A11, ErfcInvHalf32f)
QX_KERNEL(CdfNormInv, 32f, _A11, CdfNormInvHalf32f)

}  // namespace qx
