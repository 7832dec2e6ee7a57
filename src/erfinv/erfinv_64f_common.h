// Lane tests, reduced arguments and row offsets shared by the double-precision inverse error
// function kernels. The tests work on the high 32 bits of each argument, held in the low half
// of its 64-bit lane.
#pragma once

#include <cstdint>

#include "erfinv/erfinv_vec.h"

namespace qx::erfinv {

// The high word of each lane (zero-extended).
QX_INLINE I64x4 high_word(F64x4 x) { return shr<32>(as_i64(x)); }

// All ones where 0x3ca00001 <= h <= 0x3ca00001 + bound (h + 0xc35fffff modulo 2^32 <= bound).
QX_INLINE I64x4 in_range_64f(I64x4 h, std::uint32_t bound) {
  const I64x4 v = (h + k64(0xc35fffffu)) & k64(0xffffffffu);
  return gt(k64(static_cast<std::uint64_t>(bound) + 1), v);
}

// y = v below the split (high word h < split), else 2 - v (exact for v in [1, 2)).
QX_INLINE F64x4 reflect_64f(F64x4 v, I64x4 h, std::uint32_t split) {
  return select(gt(k64(split), h), v, f64x4(2.0) - v);
}

// t = 1.f - 1.125 from the 50 low mantissa bits of y (exact), for 4 pieces a binade.
QX_INLINE F64x4 piece_t_quarter(F64x4 y) {
  return as_f64((as_i64(y) & k64(0x0003ffffffffffffull)) | k64(0x3ff0000000000000ull)) + f64x4(-1.125);
}

// idx = base - (hi(y) >> 18): the row of 4 pieces a binade; times the row stride in bytes.
template <int Stride>
QX_INLINE I64x4 row_offset_quarter(F64x4 y, std::int64_t base, I64x4 use) {
  const I64x4 idx = k64(static_cast<std::uint64_t>(base)) - shr<50>(as_i64(y));
  I64x4 off;
  if constexpr (Stride == 96) off = shl<6>(idx) + shl<5>(idx);
  else if constexpr (Stride == 136) off = shl<7>(idx) + shl<3>(idx);
  else static_assert(Stride == 96 || Stride == 136);
  return off & use;
}

QX_INLINE F64x4 flag_of(I64x4 in) { return as_f64(andnot(in, k64(~0ull))); }

}  // namespace qx::erfinv
