// sqrt x on 64f at A53, A50 and A26. The vector path serves the positive normal x below 2^1022:
// r ~ 1/sqrt(x) from the single-precision estimate of the significand's image times 2^-floor(E/2)
// (relative error below 2^-11), e = 1 - x r^2, and sqrt(x) = x r (1 - e)^(-1/2) through a
// polynomial in e. Every other lane (zeros, subnormals, x >= 2^1022, infinities, NaNs and every
// negative number) goes to SqrtCore_64f, which reports the negative ones (19). Blocks of 32.
#include "common/sqrt_core_64f.h"
#include "frame/dispatch.h"
#include "frame/kernel.h"
#include "roots/roots_vec.h"

namespace qx {
namespace {

// (1 - e)^(-1/2) ~ 1 + c1 e + c2 e^2 + c3 e^3 + c4 e^4 (A53, A50); ~ a0 + a1 e + a2 e^2 (A26).
constexpr double kC1 = f64_from_bits(0x3fdffffffffffe71ull);  // 0.49999999999997785
constexpr double kC2 = f64_from_bits(0x3fd80000000000f6ull);  // 0.37500000000001366
constexpr double kC3 = f64_from_bits(0x3fd40000b13001d9ull);  // 0.31250016501874495
constexpr double kC4 = f64_from_bits(0x3fd1800032338cbbull);  // 0.27343754675366555
constexpr double kA0 = f64_from_bits(0x3fefffffffffff4full);  // 0.99999999999998035
constexpr double kA1 = f64_from_bits(0x3fe000004379adb7ull);  // 0.50000012568255314
constexpr double kA2 = f64_from_bits(0x3fd80000c4cd9197ull);  // 0.37500018328707924

enum class Level { A53, A50, A26 };

template <Level L> struct Sqrt64f {
  using T = double;
  static constexpr int kBlock = 32;
  QX_INLINE static F64x4 lanes(F64x4 x) {
    const rootsvec::RsqrtImage64f im = rootsvec::rsqrt_image(x);
    const F64x4 r = im.r0 * im.S;                     // ~ 1/sqrt(x)
    const F64x4 e = fnma(x, r * r, f64x4(1.0));       // 1 - x r^2
    if constexpr (L == Level::A53) {
      // sqrt x = x r + x r e q, q ~ 1/2 + 3e/8 + 5e^2/16 + 35e^3/128, in one fused step
      F64x4 q = fma(f64x4(kC4), e, f64x4(kC3));
      q = fma(q, e, f64x4(kC2));
      q = fma(q, e, f64x4(kC1));
      const F64x4 t = x * (r * (e * q));
      return fma(x, r, t);
    } else if constexpr (L == Level::A50) {
      F64x4 p = fma(f64x4(kC4), e, f64x4(kC3));
      p = fma(p, e, f64x4(kC2));
      p = fma(p, e, f64x4(kC1));
      p = fma(p, e, f64x4(1.0));
      return (x * p) * r;
    } else {
      F64x4 p = fma(f64x4(kA2), e, f64x4(kA1));
      p = fma(p, e, f64x4(kA0));
      return (x * p) * r;
    }
  }
  // Kept exactly for 0x00100000 <= hi(x) <= 0x7fcfffff: positive normal x below 2^1022.
  QX_INLINE static F64x4 special(F64x4 x) {
    return rootsvec::flag_signed_hi(x, 0x7ff00000u, -4194305);
  }
  static int element(const double* x, double* y) { return SqrtCore_64f(x, y); }
};

}  // namespace

QX_KERNEL(Sqrt, 64f, _A53, Sqrt64f<Level::A53>)
QX_KERNEL(Sqrt, 64f, _A50, Sqrt64f<Level::A50>)
QX_KERNEL(Sqrt, 64f, _A26, Sqrt64f<Level::A26>)

}  // namespace qx
