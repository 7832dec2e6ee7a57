// x^(3/2) on 64f at A53, A50 and A26: y0 ~ 1/sqrt(x) from the single-precision estimate of the
// significand's image, g = x y0 ~ sqrt(x), h = y0/2; a second-order step d = eps (1 + 3 eps/2),
// eps = 1/2 - h g, refines g (A26) or g and h (A50, then a first-order step on g); A53 takes a
// second first-order step and corrects against the residual rho = x - g2^2. The result is
// x times the root. The vector path serves 2^-646 <= x with hi(x) <= 0x6a800000; every other
// lane goes to Pow3o2Core_64f, which reports negative numbers (19). Blocks of 32.
#include "frame/dispatch.h"
#include "frame/kernel.h"
#include "roots/pow3o2_core.h"
#include "roots/roots_vec.h"

namespace qx {
namespace {

enum class Level { A53, A50, A26 };

template <Level L> struct Pow3o2_64f {
  using T = double;
  static constexpr int kBlock = 32;
  QX_INLINE static F64x4 lanes(F64x4 x) {
    const rootsvec::RsqrtImage64f im = rootsvec::rsqrt_image(x);
    const F64x4 y0 = im.r0 * im.S;
    const F64x4 g = x * y0;
    const F64x4 h = f64x4(0.5) * y0;
    const F64x4 eps = fnma(h, g, f64x4(0.5));
    const F64x4 d = eps * fma(f64x4(1.5), eps, f64x4(1.0));
    const F64x4 g1 = fma(d, g, g);
    if constexpr (L == Level::A26) {
      return x * g1;
    } else {
      const F64x4 h1 = fma(d, h, h);
      const F64x4 eps2 = fnma(h1, g1, f64x4(0.5));
      if constexpr (L == Level::A50) {
        return x * fma(eps2, g1, g1);
      } else {
        const F64x4 g2 = fma(eps2, g1, g1);
        const F64x4 h2 = fma(eps2, h1, h1);
        const F64x4 rho = fnma(g2, g2, x);
        return fma(x, g2, rho * (x * h2));
      }
    }
  }
  // Kept exactly for 0x17900000 <= hi(x) <= 0x6a800000.
  QX_INLINE static F64x4 special(F64x4 x) {
    return rootsvec::flag_unsigned_hi(x, 0x957fffffu, 0xad0ffffeu);
  }
  static int element(const double* x, double* y) { return Pow3o2Core_64f(x, y); }
};

}  // namespace

QX_KERNEL(Pow3o2, 64f, _A53, Pow3o2_64f<Level::A53>)
QX_KERNEL(Pow3o2, 64f, _A50, Pow3o2_64f<Level::A50>)
QX_KERNEL(Pow3o2, 64f, _A26, Pow3o2_64f<Level::A26>)

}  // namespace qx
