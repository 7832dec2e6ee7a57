// x^(-1/3) on 64f at A53, A50 and A26. With |x| = 2^(3(q - 341) + k) m: x^(-1/3) =
// s (2^k c_j)^(-1/3) (1 + r)^(-1/3), s = +-2^(341 - q) with the sign of x, r = (m - c_j)/c_j,
// the series of (1 + r)^(-1/3) to r^4 (A26), r^7 (A50), r^8 (A53, with the table's low part).
// Zeros, subnormals, infinities and NaNs go to InvCbrtCore_64f, which reports zeros (18).
// Blocks of 16.
#include <cstdint>

#include "frame/dispatch.h"
#include "frame/kernel.h"
#include "roots/invcbrt_core.h"
#include "roots/roots_tables.h"
#include "roots/roots_vec.h"

namespace qx {
namespace {

// (1 + r)^(-1/3) = 1 + r (c1 + c2 r + ...): c1, c2 RN of -1/3, 2/9; c3..c8 stored values close
// to the binomial coefficients.
constexpr double kC[9] = {0,
    f64_from_bits(0xbfd5555555555555ull), f64_from_bits(0x3fcc71c71c71c71cull),
    f64_from_bits(0xbfc61f9add3c0ca3ull), f64_from_bits(0x3fc26fabb85d0196ull),
    f64_from_bits(0xbfbff4c33f90ef5full), f64_from_bits(0x3fbc67c9dd3d11bbull),
    f64_from_bits(0xbfb9b33ca7a65562ull), f64_from_bits(0x3fb791d4f50a7b47ull)};

enum class Level { A53, A50, A26 };

template <Level L> struct InvCbrt64f {
  using T = double;
  static constexpr int kBlock = 16;
  static constexpr int kTerms = L == Level::A53 ? 8 : L == Level::A50 ? 7 : 4;
  QX_INLINE static F64x4 lanes(F64x4 x) {
    const I64x4 b = as_i64(x);
    const I64x4 j = shr<47>(b) & u64x4(31);
    const I64x4 E = shr<52>(b) & u64x4(0x7ff);
    const I64x4 q = shr<14>(rootsvec::mul_u32(E, u64x4(5462)));
    const I64x4 k = E - (q + q + q);
    const F64x4 s = as_f64(shl<52>(u64x4(0x554) - q) | (b & u64x4(0x8000000000000000ull)));
    const F64x4 nm = as_f64((b & u64x4(0x000fffffffffffffull)) | u64x4(0xbff0000000000000ull));
    const F64x4 nc = as_f64((b & u64x4(0x000f800000000000ull)) | u64x4(0xbff0400000000000ull));
    const I64x4 entry = shl<5>(k) + j;
    F64x4 r;
    if constexpr (L == Level::A53) r = (nm - nc) * rootsvec::lookup(InvCbrtHiLoTable_64f.rcp, j);
    else r = (nm - nc) * rootsvec::lookup(InvCbrtTable_64f.rcp, j);
    F64x4 p = f64x4(kC[kTerms]);
#pragma GCC unroll 8
    for (int i = kTerms - 1; i >= 1; --i) p = fma(p, r, f64x4(kC[i]));
    if constexpr (L == Level::A53) {
      const rootsvec::Pair64 hl = rootsvec::lookup_pairs(InvCbrtHiLoTable_64f.pair, entry);
      const F64x4 h = hl.hi * s;
      const F64x4 l = hl.lo * s;
      return h + (p * (r * h) + l);
    } else {
      const F64x4 y0 = rootsvec::lookup(InvCbrtTable_64f.value, entry) * s;
      return y0 + p * (r * y0);
    }
  }
  QX_INLINE static F64x4 special(F64x4 x) {
    return rootsvec::flag_signed_hi(as_f64(as_i64(x) & u64x4(0x7fffffffffffffffull)), 0x7ff00000u, -2097153);
  }
  static int element(const double* x, double* y) { return InvCbrtCore_64f(x, y); }
};

}  // namespace

QX_KERNEL(InvCbrt, 64f, _A53, InvCbrt64f<Level::A53>)
QX_KERNEL(InvCbrt, 64f, _A50, InvCbrt64f<Level::A50>)
QX_KERNEL(InvCbrt, 64f, _A26, InvCbrt64f<Level::A26>)

}  // namespace qx
