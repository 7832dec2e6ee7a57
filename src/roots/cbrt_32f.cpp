// cbrt x on 32f at A24, A21 and A11. With x = +-2^(3(q - 42) + k) m, m in [1, 2), k = 0, 1, 2,
// and c_j the centre of the 32nd of [1, 2) that holds m: cbrt x = s cbrt(2^k c_j) (1 + r)^(1/3),
// s = +-2^(q - 42) (which carries the sign, so cbrt(-x) = -cbrt(x) exactly), r = (m - c_j)/c_j,
// |r| < 1/64. The table gives cbrt(2^k c_j) cut toward zero (A24: with its low part); the levels
// differ in the series of (1 + r)^(1/3) - 1: r/3 (A11), r (a1 + a2 r) (A21), four terms (A24).
// Measured over every float (see the accuracy table): 0.52, 2.9 and 356 ulps.
// Zeros, subnormals, infinities and NaNs go to CbrtCore_32f. Blocks of 16.
#include <bit>
#include <cmath>
#include <cstdint>

#include "common/pair_lookup_32f.h"
#include "frame/dispatch.h"
#include "frame/kernel.h"
#include "roots/cbrt_core.h"
#include "roots/roots_tables.h"
#include "roots/roots_vec.h"

namespace qx {
namespace {

constexpr float kThird = f32_from_bits(0x3eaaaaabu);  // RN(1/3)
constexpr float kA1 = f32_from_bits(0x3eaaac91u);     // 0.333347827
constexpr float kA2 = f32_from_bits(0xbde3a962u);     // -0.111162916
constexpr float kC1 = f32_from_bits(0x3eaaaaabu);     // 1/3
constexpr float kC2 = f32_from_bits(0xbde38e39u);     // -1/9
constexpr float kC3 = f32_from_bits(0x3d7cd6eau);     // 5/81
constexpr float kC4 = f32_from_bits(0xbd288f47u);     // -10/243

// Zeros, subnormals, infinities and NaNs: biased exponent 0 or 255.
QX_INLINE F32x8 cbrt_flag(F32x8 x) {
  return as_f32(gt((as_i32(x) & u32x8(0x7fffffffu)) + u32x8(0x7f800000u), i32x8(-16777217)));
}

enum class Level { A24, A21, A11 };

template <Level L> struct Cbrt32f {
  using T = float;
  static constexpr int kBlock = 16;
  static constexpr bool kLanesFlag = true;
  QX_INLINE static F32x8 lanes(F32x8 x, F32x8& flag) {
    const I32x8 b = as_i32(x);
    flag = cbrt_flag(x);
    const I32x8 E = shr<23>(b) & u32x8(0xff);
    const I32x8 q = shr<12>(rootsvec::mul_lo(E, i32x8(1365)));  // floor((E - 1)/3)
    const I32x8 k = E - i32x8(1) - (q + q + q);
    const I32x8 j4 = shr<16>(b) & u32x8(0x7c);  // 4j
    const F32x8 nm = as_f32((b & u32x8(0x007fffffu)) | u32x8(0xbf800000u));  // -m
    const F32x8 nc = as_f32((b & u32x8(0x007c0000u)) | u32x8(0xbf820000u));  // -c_j
    const F32x8 rcp = rootsvec::lookup32(rootsvec::load_table32(CbrtTable_32f.rcp), shr<2>(j4));  // -1/c_j
    const F32x8 r = (nm - nc) * rcp;
    // s = +-2^(q - 42)
    const F32x8 s = as_f32((shl<23>(q) | (b & u32x8(0x80000000u))) + u32x8(0x2a800000u));
    // the root entry 32k + j; flagged lanes read entry 0 (a zero or subnormal would give k = -1)
    const I32x8 entry = andnot(as_i32(flag), shl<7>(k) + j4);
    if constexpr (L == Level::A24) {
      const PairLanes_32f hl = LookupPairs_32f(CbrtHiLoTable_32f.pair, entry + entry);
      const F32x8 H = hl.hi * s;
      const F32x8 Lo = hl.lo * s;
      F32x8 p = fma(f32x8(kC4), r, f32x8(kC3));
      p = fma(p, r, f32x8(kC2));
      p = fma(p, r, f32x8(kC1));
      const F32x8 t = p * (r * H);
      return H + (Lo + t);
    } else {
      const F32x8 y0 = as_f32(LookupWords_32f(CbrtTable_32f.value, entry)) * s;
      if constexpr (L == Level::A21) {
        const F32x8 p = fma(r, f32x8(kA2), f32x8(kA1));
        return y0 + p * (r * y0);
      } else {
        return y0 + (r * y0) * f32x8(kThird);
      }
    }
  }
  static void element(const float* x, float* y) { CbrtCore_32f(*x, y); }
};

}  // namespace

// The A24 steps on the bits of a normal float.
void CbrtCore_32f(float x, float* out) {
  std::uint32_t b = std::bit_cast<std::uint32_t>(x);
  const std::uint32_t E0 = (b >> 23) & 0xff;
  if (E0 == 255) {
    *out = x + x;
    return;
  }
  if (x == 0.0f) {
    *out = x;
    return;
  }
  float scale = 1.0f;
  if (E0 == 0) {
    x = x * f32_from_bits(0x7e800000u);  // 2^126, exact
    b = std::bit_cast<std::uint32_t>(x);
    scale = f32_from_bits(0x2a800000u);  // 2^-42
  }
  const int E = static_cast<int>((b >> 23) & 0xff);
  const int q = (E * 1365) >> 12;
  const int k = E - 1 - 3 * q;
  const int j = static_cast<int>((b >> 18) & 31);
  const float nm = std::bit_cast<float>((b & 0x007fffffu) | 0xbf800000u);
  const float nc = std::bit_cast<float>((b & 0x007c0000u) | 0xbf820000u);
  const float r = (nm - nc) * CbrtHiLoTable_32f.rcp[j];
  const float s = std::bit_cast<float>(((static_cast<std::uint32_t>(q) << 23) | (b & 0x80000000u)) + 0x2a800000u);
  const float* hl = CbrtHiLoTable_32f.pair[32 * k + j];
  const float H = hl[0] * s;
  const float L = hl[1] * s;
  float p = std::fma(kC4, r, kC3);
  p = std::fma(p, r, kC2);
  p = std::fma(p, r, kC1);
  const float t = p * (r * H);
  *out = (H + (L + t)) * scale;
}

QX_KERNEL(Cbrt, 32f, _A24, Cbrt32f<Level::A24>)
QX_KERNEL(Cbrt, 32f, _A21, Cbrt32f<Level::A21>)
QX_KERNEL(Cbrt, 32f, _A11, Cbrt32f<Level::A11>)

}  // namespace qx
