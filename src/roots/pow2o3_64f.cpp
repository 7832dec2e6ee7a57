// |x|^(2/3) on 64f at A53, A50 and A26 (the sign never enters). With |x| = 2^(3(q - 341) + k) m:
// |x|^(2/3) = s (2^k c_j)^(2/3) (1 + t)^(2/3), s = 2^(2q - 682), t = (m - c_j)/c_j; 1 + t P(t)
// with P of degree 2 (A26, the series), 5 (A50) or 6 (A53, with the table's low part). Zeros,
// subnormals, infinities and NaNs go to Pow2o3Core_64f. Blocks of 16.
#include <cstdint>

#include "frame/dispatch.h"
#include "frame/kernel.h"
#include "roots/pow2o3_core.h"
#include "roots/roots_tables.h"
#include "roots/roots_vec.h"

namespace qx {
namespace {

enum class Level { A53, A50, A26 };

constexpr double kA26[3] = {f64_from_bits(0x3fe5555555555555ull), f64_from_bits(0xbfbc71c71c71c71cull),
                            f64_from_bits(0x3fa948b0fcd6e9e0ull)};
constexpr double kA50[6] = {f64_from_bits(0x3fe5555555555555ull), f64_from_bits(0xbfbc71c71c71d521ull),
                            f64_from_bits(0x3fa948b0fa0ac59dull), f64_from_bits(0xbf9d7f79165bafafull),
                            f64_from_bits(0x3f93ab53150873bcull), f64_from_bits(0xbf8c6a85e62359abull)};
constexpr double kA53[7] = {f64_from_bits(0x3fe5555555555555ull), f64_from_bits(0xbfbc71c71c71cd70ull),
                            f64_from_bits(0x3fa948b0fcd71f02ull), f64_from_bits(0xbf9d7f791d664b46ull),
                            f64_from_bits(0x3f93aa50b1954e55ull), f64_from_bits(0xbf8c69d9bf1d426full),
                            f64_from_bits(0x3f85a6eaa3effaf7ull)};

template <Level L> struct Pow2o3_64f {
  using T = double;
  static constexpr int kBlock = 16;
  QX_INLINE static F64x4 lanes(F64x4 x) {
    const I64x4 b = as_i64(x);
    const I64x4 j = shr<47>(b) & u64x4(31);
    const I64x4 E = shr<52>(b) & u64x4(0x7ff);
    const I64x4 q = shr<14>(rootsvec::mul_u32(E, u64x4(5462)));  // floor(E/3)
    const I64x4 k = E - (q + q + q);
    const F64x4 nm = as_f64((b & u64x4(0x000fffffffffffffull)) | u64x4(0xbff0000000000000ull));
    const F64x4 nc = as_f64((b & u64x4(0x000f800000000000ull)) | u64x4(0xbff0400000000000ull));
    const F64x4 t = (nm - nc) * rootsvec::lookup(Pow2o3NegRcpTable_64f, j);
    const F64x4 s = as_f64(shl<53>(q) + u64x4(0x1550000000000000ull));  // 2^(2q - 682)
    const I64x4 entry = shl<5>(k) + j;
    constexpr int n = L == Level::A53 ? 7 : L == Level::A50 ? 6 : 3;
    const double* c = L == Level::A53 ? kA53 : L == Level::A50 ? kA50 : kA26;
    F64x4 p = f64x4(c[n - 1]);
#pragma GCC unroll 8
    for (int i = n - 2; i >= 0; --i) p = fma(p, t, f64x4(c[i]));
    if constexpr (L == Level::A53) {
      const rootsvec::Pair64 hl = rootsvec::lookup_pairs(Pow2o3HiLoTable_64f, entry);
      const F64x4 H = hl.hi * s;
      const F64x4 Lo = hl.lo * s;
      return H + (((t * H) * p) + Lo);
    } else {
      const F64x4 S = rootsvec::lookup(Pow2o3Table_64f, entry) * s;
      return S + (t * S) * p;
    }
  }
  QX_INLINE static F64x4 special(F64x4 x) {
    return rootsvec::flag_signed_hi(as_f64(as_i64(x) & u64x4(0x7fffffffffffffffull)), 0x7ff00000u, -2097153);
  }
  static void element(const double* x, double* y) { Pow2o3Core_64f(x, y); }
};

}  // namespace

QX_KERNEL(Pow2o3, 64f, _A53, Pow2o3_64f<Level::A53>)
QX_KERNEL(Pow2o3, 64f, _A50, Pow2o3_64f<Level::A50>)
QX_KERNEL(Pow2o3, 64f, _A26, Pow2o3_64f<Level::A26>)

}  // namespace qx
