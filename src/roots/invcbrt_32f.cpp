// x^(-1/3) on 32f at A24, A21 and A11. With x = +-2^(3(q - 42) + k) m and c_j the centre of the
// 32nd of [1, 2) that holds m: x^(-1/3) = s (2^k c_j)^(-1/3) (1 + r)^(-1/3), s = +-2^(42 - q)
// with the sign of x (so f(-x) = -f(x) exactly), r = (m - c_j)/c_j. The table gives
// (2^k c_j)^(-1/3) cut toward zero (A24: with its low part); the series of (1 + r)^(-1/3) - 1 has
// one term (A11), three (A21) or four (A24). Zeros, subnormals, infinities and NaNs go to
// InvCbrtCore_32f, which reports zeros (18). Blocks of 16 (A21, A11) and 32 (A24).
#include "common/pair_lookup_32f.h"
#include "frame/dispatch.h"
#include "frame/kernel.h"
#include "roots/invcbrt_core.h"
#include "roots/roots_tables.h"
#include "roots/roots_vec.h"

namespace qx {
namespace {

constexpr float kThird = f32_from_bits(0x3eaaaaabu);
constexpr float kC1 = f32_from_bits(0xbeaaaaabu);  // -1/3
constexpr float kC2 = f32_from_bits(0x3e638e39u);  // 2/9
constexpr float kC3 = f32_from_bits(0xbe30fcd7u);  // -14/81
constexpr float kC4 = f32_from_bits(0x3e137d5eu);  // 35/243

enum class Level { A24, A21, A11 };

template <Level L> struct InvCbrt32f {
  using T = float;
  static constexpr int kBlock = L == Level::A24 ? 32 : 16;
  static constexpr bool kLanesFlag = true;
  QX_INLINE static F32x8 lanes(F32x8 x, F32x8& flag) {
    const I32x8 b = as_i32(x);
    // zeros, subnormals, infinities and NaNs: biased exponent 0 or 255
    flag = as_f32(gt((b & u32x8(0x7fffffffu)) + u32x8(0x7f800000u), i32x8(-16777217)));
    const I32x8 j4 = shr<16>(b) & u32x8(0x7c);
    const F32x8 nm = as_f32((b & u32x8(0x007fffffu)) | u32x8(0xbf800000u));
    const F32x8 nc = as_f32((b & u32x8(0x007c0000u)) | u32x8(0xbf820000u));
    const F32x8 r = (nm - nc) * rootsvec::lookup32(rootsvec::load_table32(InvCbrtTable_32f.rcp), shr<2>(j4));
    const I32x8 E = shr<23>(b) & u32x8(0xff);
    const I32x8 q = shr<12>(rootsvec::mul_lo(E, i32x8(1365)));
    const I32x8 k = E - i32x8(1) - (q + q + q);
    // s = +-2^(42 - q)
    const F32x8 s = as_f32(shl<23>(i32x8(0xa9) - q) | (b & u32x8(0x80000000u)));
    if constexpr (L == Level::A24) {
      const I32x8 off = andnot(as_i32(flag), shl<8>(k) + j4 + j4);  // 256k + 8j
      const PairLanes_32f hl = LookupPairs_32f(InvCbrtHiLoTable_32f.pair, off);
      const F32x8 h = hl.hi * s;
      const F32x8 l = hl.lo * s;
      F32x8 p = fma(f32x8(kC4), r, f32x8(kC3));
      p = fma(p, r, f32x8(kC2));
      p = fma(p, r, f32x8(kC1));
      return h + fma(p, r * h, l);
    } else {
      const I32x8 off = andnot(as_i32(flag), shl<7>(k) + j4);  // 128k + 4j
      const F32x8 y0 = as_f32(LookupWords_32f(InvCbrtTable_32f.value, off)) * s;
      if constexpr (L == Level::A21) {
        const F32x8 p = fma(fma(f32x8(kC3), r, f32x8(kC2)), r, f32x8(kC1));
        return y0 + p * (r * y0);
      } else {
        return y0 - (r * y0) * f32x8(kThird);
      }
    }
  }
  static int element(const float* x, float* y) { return InvCbrtCore_32f(x, y); }
};

}  // namespace

QX_KERNEL(InvCbrt, 32f, _A24, InvCbrt32f<Level::A24>)
QX_KERNEL(InvCbrt, 32f, _A21, InvCbrt32f<Level::A21>)
QX_KERNEL(InvCbrt, 32f, _A11, InvCbrt32f<Level::A11>)

}  // namespace qx
