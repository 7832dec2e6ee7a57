// 1/sqrt x on 64f at A50, A53 and A26: r = (estimate of the significand's single-precision
// image) 2^-floor(E/2), e = 1 - x r^2, and r (1 - e)^(-1/2) by a polynomial in e: degree 2 (A26),
// degree 4 (A50: y = r p; A53: y = r + r (e P) in one fused step). The vector path serves
// 2^-1020 <= x < 2^1022 (A53: 2^-970 <= x, so that the residual of its fused step stays
// normal); every other lane goes to InvSqrtCore_64f, which reports zeros (18) and negative
// numbers (19). Blocks of 32.
#include "frame/dispatch.h"
#include "frame/kernel.h"
#include "roots/invsqrt_core.h"
#include "roots/roots_vec.h"

namespace qx {
namespace {

constexpr double kC1 = f64_from_bits(0x3fdffffffffffe71ull);  // 0.49999999999997785
constexpr double kC2 = f64_from_bits(0x3fd80000000000f6ull);  // 0.37500000000001366
constexpr double kC3 = f64_from_bits(0x3fd40000b13001d9ull);  // 0.31250016501874495
constexpr double kC4 = f64_from_bits(0x3fd1800032338cbbull);  // 0.27343754675366555
constexpr double kD0 = f64_from_bits(0x3fefffffffffff4full);  // 0.99999999999998035
constexpr double kD1 = f64_from_bits(0x3fe000004379adb7ull);  // 0.50000012568255314
constexpr double kD2 = f64_from_bits(0x3fd80000c4cd9197ull);  // 0.37500018328707924

enum class Level { A53, A50, A26 };

template <Level L> struct InvSqrt64f {
  using T = double;
  static constexpr int kBlock = 32;
  QX_INLINE static F64x4 lanes(F64x4 x) {
    const rootsvec::RsqrtImage64f im = rootsvec::rsqrt_image(x);
    const F64x4 r = im.r0 * im.S;
    const F64x4 e = fnma(x, r * r, f64x4(1.0));
    if constexpr (L == Level::A26) {
      const F64x4 p = fma(fma(f64x4(kD2), e, f64x4(kD1)), e, f64x4(kD0));
      return r * p;
    } else {
      F64x4 P = fma(f64x4(kC4), e, f64x4(kC3));
      P = fma(P, e, f64x4(kC2));
      P = fma(P, e, f64x4(kC1));
      if constexpr (L == Level::A50) return r * fma(P, e, f64x4(1.0));
      else return fma(e * P, r, r);
    }
  }
  // Kept exactly for hi(x) in 0x00300000..0x7fcfffff (A50, A26), 0x03500000..0x7fcfffff (A53).
  QX_INLINE static F64x4 special(F64x4 x) {
    if constexpr (L == Level::A53) return rootsvec::flag_signed_hi(x, 0x7cb00000u, -58720257);
    else return rootsvec::flag_signed_hi(x, 0x7fd00000u, -6291457);
  }
  static int element(const double* x, double* y) { return InvSqrtCore_64f(x, y); }
};

}  // namespace

QX_KERNEL(InvSqrt, 64f, _A53, InvSqrt64f<Level::A53>)
QX_KERNEL(InvSqrt, 64f, _A50, InvSqrt64f<Level::A50>)
QX_KERNEL(InvSqrt, 64f, _A26, InvSqrt64f<Level::A26>)

}  // namespace qx
