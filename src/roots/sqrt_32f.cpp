// sqrt x on 32f at A24, A21 and A11. The vector path serves the positive normal floats: from the
// processor's estimate r ~ 1/sqrt(x), g = x r ~ sqrt(x) and h = r/2 ~ 1/(2 sqrt(x)); A11 keeps
// g, A21 adds one Newton correction g + (x - g^2) h, A24 first one Goldschmidt step on g and h.
// Every other lane goes to SqrtCore_32f (correctly rounded; 19 for negative numbers). Blocks of 32.
#include "common/sqrt_core_64f.h"
#include "frame/dispatch.h"
#include "frame/kernel.h"
#include "roots/roots_vec.h"

namespace qx {
namespace {

enum class Level { A24, A21, A11 };

template <Level L> struct Sqrt32f {
  using T = float;
  static constexpr int kBlock = 32;
  QX_INLINE static F32x8 lanes(F32x8 x) {
    const F32x8 r = rsqrt_estimate(x);
    const F32x8 g = x * r;
    if constexpr (L == Level::A11) {
      return g;
    } else if constexpr (L == Level::A21) {
      const F32x8 h = f32x8(0.5f) * r;
      const F32x8 d = fnma(g, g, x);
      return fma(d, h, g);
    } else {
      const F32x8 h = f32x8(0.5f) * r;
      const F32x8 e = fnma(h, g, f32x8(0.5f));
      const F32x8 g1 = fma(e, g, g);
      const F32x8 h1 = fma(e, h, h);
      const F32x8 d = fnma(g1, g1, x);
      return fma(d, h1, g1);
    }
  }
  // Kept exactly for 0x00800000 <= bits <= 0x7f7fffff: the positive normal floats.
  QX_INLINE static F32x8 special(F32x8 x) {
    return rootsvec::flag_signed(x, 0x7f800000u, -16777217);
  }
  static int element(const float* x, float* y) { return SqrtCore_32f(x, y); }
};

}  // namespace

QX_KERNEL(Sqrt, 32f, _A24, Sqrt32f<Level::A24>)
QX_KERNEL(Sqrt, 32f, _A21, Sqrt32f<Level::A21>)
QX_KERNEL(Sqrt, 32f, _A11, Sqrt32f<Level::A11>)

}  // namespace qx
