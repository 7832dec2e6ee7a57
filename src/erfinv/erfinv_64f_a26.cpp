// erfinv, erfcinv and cdfnorminv on 64f at 26 correct bits.
//
// 16 pieces a binade of y over [2^-53, 1), each a cubic (three FMAs; relative error of a row
// at most 7.29e-9, on [0.5, 0.53125)), times the factor x, q - 1 or 2p - 1: results within
// 7.29e-9 relative, measured against MPFR (sampled). The ErfInv table
// keeps t = y - c in absolute units and the cubic coefficient first, and serves y = 1 by a row
// of its own; the ErfInv lane flags only |x| >= 1 (NaN, +-0 and tiny x stay on the vector
// path: min(|x|, 1 - 2^-53) gives a NaN the constant, and x P carries the NaN, the zero or
// the tiny x through). ErfcInv and CdfNormInv use the lane test of the 50-bit kernels.
#include <cstdint>

#include "erfinv/erfinv_64f_common.h"
#include "erfinv/erfinv_pieces.h"
#include "erfinv/erfinv_element.h"
#include "frame/dispatch.h"
#include "frame/kernel.h"

namespace qx {

namespace {

using namespace erfinv;

struct ErfInvHalf64f {
  using T = double;
  static constexpr int kBlock = 16;
  static constexpr bool kLanesFlag = true;
  static F64x4 lanes(F64x4 x, F64x4& flag) {
    const F64x4 a = as_f64(as_i64(x) & k64(0x7fffffffffffffffull));
    flag = ge(a, f64x4(1.0));  // ordered: clear for NaN
    // min returns its second operand, the constant, when a is NaN
    const F64x4 b = min(a, as_f64(k64(0x3fefffffffffffffull)));
    const F64x4 y = f64x4(1.0) - b;
    const I64x4 key = as_i64(y) & k64(0x3fff000000000000ull);
    const I64x4 off = shr<43>(key) - k64(496640);  // 32 ((bits(y) >> 48) - 15520)
    const F64x4 t = y - as_f64(key | k64(0x0000800000000000ull));  // y - centre, exact
    const RowsD<4> r = LookupRowsD<4>(ErfInvPieces_64f_A26, off);
    const F64x4 p = fma(fma(fma(r.c[0], t, r.c[1]), t, r.c[2]), t, r.c[3]);
    return x * p;
  }
  static int element(const double* x, double* y) { return ErfInvSpecial_64f(x, y); }
};

QX_INLINE F64x4 cubic_scaled(const double (*table)[4], I64x4 off, F64x4 y) {
  const F64x4 t = as_f64((as_i64(y) & k64(0x0000ffffffffffffull)) | k64(0x3ff0000000000000ull)) +
                  f64x4(-1.03125);
  const RowsD<4> r = LookupRowsD<4>(table, off);
  return fma(fma(fma(r.c[3], t, r.c[2]), t, r.c[1]), t, r.c[0]);
}

// 32 times the row of 16 pieces a binade: base - ((hi(y) >> 11) & 0x1fffe0)
QX_INLINE I64x4 row_offset_16(F64x4 y, std::uint32_t base, I64x4 use) {
  return (k64(base) - (shr<43>(as_i64(y)) & k64(0x1fffe0u))) & use;
}

struct ErfcInvHalf64f {
  using T = double;
  static constexpr int kBlock = 16;
  static constexpr bool kLanesFlag = true;
  static F64x4 lanes(F64x4 q, F64x4& flag) {
    const I64x4 h = high_word(q);
    const I64x4 in = in_range_64f(h, 0x035ffffeu);
    flag = flag_of(in);
    const F64x4 y = reflect_64f(q, h, 0x3ff00000u);
    return cubic_scaled(ErfcInvPieces_64f_A26, row_offset_16(y, 0x7ffe0u, in), y) * (q + f64x4(-1.0));
  }
  static int element(const double* q, double* y) { return ErfcInvSpecial_64f(q, y); }
};

struct CdfNormInvHalf64f {
  using T = double;
  static constexpr int kBlock = 16;
  static constexpr bool kLanesFlag = true;
  static F64x4 lanes(F64x4 p, F64x4& flag) {
    const I64x4 h = high_word(p);
    const I64x4 in = in_range_64f(h, 0x034ffffeu);
    flag = flag_of(in);
    const F64x4 d = p + p;
    const F64x4 y = reflect_64f(d, h, 0x3fe00000u);
    const I64x4 use = andnot(eq(h, k64(0x3fe00000u)), in);
    return cubic_scaled(CdfNormInvPieces_64f_A26, row_offset_16(y, 0x7fde0u, use), y) * (d + f64x4(-1.0));
  }
  static int element(const double* p, double* y) { return CdfNormInvSpecial_64f(p, y); }
};

}  // namespace

QX_KERNEL(ErfInv, 64f, _A26, ErfInvHalf64f)
QX_KERNEL(ErfcInv, 64f, _A26, ErfcInvHalf64f)
QX_KERNEL(CdfNormInv, 64f, _A26, CdfNormInvHalf64f)

}  // namespace qx
