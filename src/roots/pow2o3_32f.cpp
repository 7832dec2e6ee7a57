// |x|^(2/3) on 32f at A24, A21 and A11 (the sign never enters). With |x| = 2^(3q + k - 126) m:
// |x|^(2/3) = S 2^(2k/3) m^(2/3), S = 2^(2q - 84) built in the exponent field. A21 takes
// m^(2/3) = (1 + t)^(2/3), t = m - 1, from a degree-7 polynomial; A11 from a cubic in m; A24 from
// the table value (2^k c_j)^(2/3) (hi, lo) and (1 + t)^(2/3) = 1 + t Q(t), t = (m - c_j)/c_j.
// Zeros, subnormals, infinities and NaNs go to Pow2o3Core_32f. Blocks of 32.
#include "common/pair_lookup_32f.h"
#include "frame/dispatch.h"
#include "frame/kernel.h"
#include "roots/pow2o3_core.h"
#include "roots/roots_tables.h"
#include "roots/roots_vec.h"

namespace qx {
namespace {

enum class Level { A24, A21, A11 };

template <Level L> struct Pow2o3_32f {
  using T = float;
  static constexpr int kBlock = 32;
  QX_INLINE static F32x8 lanes(F32x8 x) {
    const I32x8 b = as_i32(x);
    const I32x8 a = b & u32x8(0x7fffffffu);
    const I32x8 n = (shr<23>(b) - i32x8(1)) & u32x8(0xff);  // 254, 255 on flagged lanes
    const I32x8 q = shr<14>(rootsvec::mul_lo(n, i32x8(5462)));  // n div 3
    const I32x8 k = n - (q + q + q);
    const F32x8 S = as_f32(shl<24>(q) + u32x8(0x15800000u));  // 2^(2q - 84)
    const F32x8 m = as_f32((a & u32x8(0x007fffffu)) | u32x8(0x3f800000u));
    if constexpr (L == Level::A24) {
      const I32x8 j4 = shr<16>(b) & u32x8(0x7c);
      const F32x8 nm = as_f32((a & u32x8(0x007fffffu)) | u32x8(0xbf800000u));
      const F32x8 nc = as_f32((a & u32x8(0x007c0000u)) | u32x8(0xbf820000u));
      const F32x8 t = (nm - nc) * rootsvec::lookup32(rootsvec::load_table32(Pow2o3NegRcpTable_32f), shr<2>(j4));
      const PairLanes_32f hl = LookupPairs_32f(Pow2o3HiLoTable_32f, shl<8>(k) + j4 + j4);
      const F32x8 H = hl.hi * S;
      const F32x8 Lo = hl.lo * S;
      F32x8 Q = fma(f32x8_bits(0x3d4a4f63u), t, f32x8_bits(0xbde39149u));
      Q = fma(Q, t, f32x8_bits(0x3f2aaaabu));
      const F32x8 w = t * H;
      return H + fma(w, Q, Lo);
    } else {
      const F32x8 rem{_mm256_setr_ps(Pow2o3RemTable_32f[0], Pow2o3RemTable_32f[1], Pow2o3RemTable_32f[2], 0, 0, 0, 0, 0)};
      const F32x8 g = rootsvec::lookup8(rem, k) * S;
      F32x8 p;
      if constexpr (L == Level::A21) {
        const F32x8 t = m + f32x8(-1.0f);
        p = fma(f32x8_bits(0x3a83f4c2u), t, f32x8_bits(0xbbaf8e6du));  // c7 t + c6
        p = fma(p, t, f32x8_bits(0x3c663641u));                         // c5
        p = fma(p, t, f32x8_bits(0xbcdc0785u));                         // c4
        p = fma(p, t, f32x8_bits(0x3d488a6du));                         // c3
        p = fma(p, t, f32x8_bits(0xbde37609u));                         // c2
        p = fma(p, t, f32x8_bits(0x3f2aaa8au));                         // c1
        p = fma(p, t, f32x8(1.0f));
      } else {
        p = fma(f32x8_bits(0x3cabc866u), m, f32x8_bits(0xbe24e4ceu));  // c3 m + c2
        p = fma(p, m, f32x8_bits(0x3f6c7964u));                         // c1
        p = fma(p, m, f32x8_bits(0x3e5d93b4u));                         // c0
      }
      return p * g;
    }
  }
  // Zeros, subnormals, infinities and NaNs of either sign.
  QX_INLINE static F32x8 special(F32x8 x) {
    return rootsvec::flag_signed(as_f32(as_i32(x) & u32x8(0x7fffffffu)), 0x7f800000u, -16777217);
  }
  static void element(const float* x, float* y) { Pow2o3Core_32f(*x, y); }
};

}  // namespace

QX_KERNEL(Pow2o3, 32f, _A24, Pow2o3_32f<Level::A24>)
QX_KERNEL(Pow2o3, 32f, _A21, Pow2o3_32f<Level::A21>)
QX_KERNEL(Pow2o3, 32f, _A11, Pow2o3_32f<Level::A11>)

}  // namespace qx
