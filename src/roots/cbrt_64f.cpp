// cbrt x on 64f at A53, A50 and A26. With |x| = 2^(3(q - 341) + k) m and c_j the centre of the
// 32nd of [1, 2) that holds m: cbrt x = s cbrt(2^k c_j) (1 + r)^(1/3), s = +-2^(q - 341) with
// the sign of x, r = (m - c_j)/c_j (|r| < 1/64), the series of (1 + r)^(1/3) to r^3 (A26), r^7
// (A50), r^8 (A53, with the table's low part). Zeros, subnormals, infinities and NaNs go to
// CbrtCore_64f. Blocks of 16. Measured worst (sampled): see the accuracy table.
#include <cstdint>

#include "frame/dispatch.h"
#include "frame/kernel.h"
#include "roots/cbrt_core.h"
#include "roots/roots_tables.h"
#include "roots/roots_vec.h"

namespace qx {
namespace {

// RN of the coefficients of r^n in (1 + r)^(1/3): 1/3, -1/9, 5/81, -10/243, 22/729, ...
constexpr double kC[9] = {0,
    f64_from_bits(0x3fd5555555555555ull), f64_from_bits(0xbfbc71c71c71c71cull),
    f64_from_bits(0x3faf9add3c0ca458ull), f64_from_bits(0xbfa511e8d2b3183bull),
    f64_from_bits(0x3f9ee7113506ac12ull), f64_from_bits(0xbf98090d6221a247ull),
    f64_from_bits(0x3f93750ad588f115ull), f64_from_bits(0xbf9036de5c9cc8e7ull)};

enum class Level { A53, A50, A26 };

template <Level L> struct Cbrt64f {
  using T = double;
  static constexpr int kBlock = 16;
  static constexpr int kTerms = L == Level::A53 ? 8 : L == Level::A50 ? 7 : 3;
  QX_INLINE static F64x4 lanes(F64x4 x) {
    const I64x4 b = as_i64(x);
    const I64x4 j = shr<47>(b) & u64x4(31);
    const I64x4 E = shr<52>(b) & u64x4(0x7ff);
    const I64x4 q = shr<14>(rootsvec::mul_u32(E, u64x4(5462)));  // floor(E/3)
    const I64x4 k = E - (q + q + q);                            // 0, 1, 2 for every pattern
    // s = +-2^(q - 341)
    const F64x4 s = as_f64((shl<52>(q) | (b & u64x4(0x8000000000000000ull))) + u64x4(0x2aa0000000000000ull));
    const F64x4 nm = as_f64((b & u64x4(0x000fffffffffffffull)) | u64x4(0xbff0000000000000ull));
    const F64x4 nc = as_f64((b & u64x4(0x000f800000000000ull)) | u64x4(0xbff0400000000000ull));
    const I64x4 entry = shl<5>(k) + j;
    F64x4 r;
    if constexpr (L == Level::A53) r = (nm - nc) * rootsvec::lookup(CbrtHiLoTable_64f.rcp, j);
    else r = (nm - nc) * rootsvec::lookup(CbrtTable_64f.rcp, j);
    F64x4 p = f64x4(kC[kTerms]);
#pragma GCC unroll 8
    for (int i = kTerms - 1; i >= 1; --i) p = fma(p, r, f64x4(kC[i]));
    if constexpr (L == Level::A53) {
      const rootsvec::Pair64 hl = rootsvec::lookup_pairs(CbrtHiLoTable_64f.pair, entry);
      const F64x4 hi = hl.hi * s;
      const F64x4 lo = hl.lo * s;
      return hi + (lo + p * (r * hi));
    } else {
      const F64x4 y0 = rootsvec::lookup(CbrtTable_64f.value, entry) * s;
      return y0 + (r * y0) * p;
    }
  }
  // Zeros, subnormals, infinities and NaNs: biased exponent 0 or 2047.
  QX_INLINE static F64x4 special(F64x4 x) {
    return rootsvec::flag_signed_hi(as_f64(as_i64(x) & u64x4(0x7fffffffffffffffull)), 0x7ff00000u, -2097153);
  }
  static void element(const double* x, double* y) { CbrtCore_64f(*x, y); }
};

}  // namespace

QX_KERNEL(Cbrt, 64f, _A53, Cbrt64f<Level::A53>)
QX_KERNEL(Cbrt, 64f, _A50, Cbrt64f<Level::A50>)
QX_KERNEL(Cbrt, 64f, _A26, Cbrt64f<Level::A26>)

}  // namespace qx
