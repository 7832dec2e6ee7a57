// x^(3/2) on 32f at A24, A21 and A11: x sqrt(x) from the processor's estimate r ~ 1/sqrt(x),
// g = x r, h = r/2. A11 gives x g; A21 x (g + e g) after one Newton step, e = 1/2 - g h; A24
// one Goldschmidt step on g and h, then x (g1 + d h1) with d = x - g1^2, the correction inside
// the final fused product. The vector path serves 2^-68 <= x <= 2^84; every other lane goes to
// Pow3o2Core_32f, which reports negative numbers (19). Blocks of 32 (A21, A11) and 16 (A24).
#include "frame/dispatch.h"
#include "frame/kernel.h"
#include "roots/pow3o2_core.h"
#include "roots/roots_vec.h"

namespace qx {
namespace {

enum class Level { A24, A21, A11 };

template <Level L> struct Pow3o2_32f {
  using T = float;
  static constexpr int kBlock = L == Level::A24 ? 16 : 32;
  QX_INLINE static F32x8 lanes(F32x8 x) {
    const F32x8 r = rsqrt_estimate(x);
    const F32x8 g = x * r;
    if constexpr (L == Level::A11) {
      return x * g;
    } else {
      const F32x8 h = f32x8(0.5f) * r;
      const F32x8 e = fnma(g, h, f32x8(0.5f));
      if constexpr (L == Level::A21) {
        return x * fma(e, g, g);
      } else {
        const F32x8 g1 = fma(e, g, g);
        const F32x8 h1 = fma(e, h, h);
        const F32x8 d = fnma(g1, g1, x);
        const F32x8 v = d * (x * h1);
        return fma(x, g1, v);
      }
    }
  }
  // Kept exactly for 0x1d800000 <= bits <= 0x69800000 (2^-68 to 2^84).
  QX_INLINE static F32x8 special(F32x8 x) {
    return rootsvec::flag_unsigned(x, 0x967fffffu, 0xb3fffffeu);
  }
  static int element(const float* x, float* y) { return Pow3o2Core_32f(x, y); }
};

}  // namespace

QX_KERNEL(Pow3o2, 32f, _A24, Pow3o2_32f<Level::A24>)
QX_KERNEL(Pow3o2, 32f, _A21, Pow3o2_32f<Level::A21>)
QX_KERNEL(Pow3o2, 32f, _A11, Pow3o2_32f<Level::A11>)

}  // namespace qx
