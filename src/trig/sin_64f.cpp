// sin x on 64f at the three accuracy levels. Every level reduces |x| and XORs the sign of x
// into the result, so sin(-x) = -sin(x) bit for bit and sin(+-0) = +-0.
//
//   A53: |x| reduced by the nearest multiple N of pi/256 (pi/256 in three parts), |x| <= B =
//        65536.00349206588; above B by the magnitude form of TwoOverPiReduction_64f. Both end
//        in SinCosTableStep_64f on row N mod 512 of SinCosTable_64f. Measured: 0.503 ulp
//        (7.9 million samples, both paths).
//   A50: sin |x| = (-1)^N sin r, r = |x| - N pi with pi in three parts, an odd polynomial of
//        degree 15, for |x| <= 2^24; above, the large path of A53. Measured: 3.36 ulps
//        (7.9 million samples); 0.5 gives one ulp below the rounded sine.
//   A26: the same with pi in two parts and degree 9 for |x| <= 2^24; larger arguments,
//        infinities and NaNs go one by one to SinCore_64f. Measured: relative 2^-27.13
//        (7.9 million samples).
// Infinities give the default NaN and StatusDomain; NaNs come back quiet, unreported.
#include <bit>
#include <cstdint>

#include "common/sincos_core_64f.h"
#include "common/trig_reduction_64f.h"
#include "frame/dispatch.h"
#include "frame/kernel.h"

namespace qx {
namespace {

struct Sin64fConstants {
  double shifter = f64_from_bits(0x4338000000000000ull);  // 1.5 * 2^52
  // A53 fast reduction.
  double k256_over_pi = f64_from_bits(0x40545f306dc9c883ull);
  double q1 = f64_from_bits(0x3f8921fb54400000ull);
  double q2 = f64_from_bits(0x3d60b4611a600000ull);
  double q3 = f64_from_bits(0x3b33198a2e037073ull);
  double bound_full = f64_from_bits(0x40f000000e4db24cull);  // 65536.00349206588
  // A50 and A26.
  double inv_pi = f64_from_bits(0x3fd45f306dc9c883ull);
  double pi1 = f64_from_bits(0x400921fb54442d18ull);
  double pi2 = f64_from_bits(0x3ca1a62633145c06ull);  // truncated, not rounded
  double pi3 = f64_from_bits(0x395c1cd129024e09ull);
  double bound = f64_from_bits(0x4170000000000000ull);  // 2^24
  // A50: sin r = r + r^3 (c3 + c5 r^2 + ... + c15 r^12) on |r| <= pi/2.
  double a3 = f64_from_bits(0xbfc55555555554a8ull), a5 = f64_from_bits(0x3f8111111110a573ull);
  double a7 = f64_from_bits(0xbf2a01a019a659ddull), a9 = f64_from_bits(0x3ec71de3806add1aull);
  double a11 = f64_from_bits(0xbe5ae6355aaa4a53ull), a13 = f64_from_bits(0x3de60e6bee01d83eull);
  double a15 = f64_from_bits(0xbd69f1517e9f65f0ull);
  // A26: sin r = r + r^3 (c3 + c5 r^2 + c7 r^4 + c9 r^6).
  double b3 = f64_from_bits(0xbfc55554ad3eaf1full), b5 = f64_from_bits(0x3f8110ea968a0185ull);
  double b7 = f64_from_bits(0xbf29f67d9395d587ull), b9 = f64_from_bits(0x3ec5d4567512bbd5ull);
};
constexpr Sin64fConstants C;

QX_INLINE F64x4 abs_of(F64x4 x) { return andnot(f64x4(-0.0), x); }
QX_INLINE F64x4 sign_of(F64x4 x) { return x & f64x4(-0.0); }
QX_INLINE F64x4 exponent_all_ones(F64x4 x) {
  return as_f64(eq(as_i64(x) & u64x4(0x7ff0000000000000ull), u64x4(0x7ff0000000000000ull)));
}

// The large path: Payne-Hanek on |x| and the table step on the sine row, sign of x restored.
[[gnu::noinline]] F64x4 sin_large(F64x4 x) {
  const Reduced_64f r = TwoOverPiReductionMagnitude_64f(x);
  return SinCosTableStep_64f(SinCosRows_64f(r.j), r.r_hi, r.r_lo) ^ sign_of(x);
}

// Infinities: the default NaN, code 19; NaNs: x * x, code 0.
int sin_inline_special(const double* x, double* y) {
  const double v = *x;
  const std::uint64_t b = std::bit_cast<std::uint64_t>(v) & 0x7fffffffffffffffull;
  if (b == 0x7ff0000000000000ull) {
    *y = v * 0.0;
    return StatusDomain;
  }
  *y = v * v;  // only lanes with an all-ones exponent come here
  return 0;
}

struct SinFull64f {
  using T = double;
  static constexpr int kBlock = 8;
  QX_INLINE static F64x4 lanes(F64x4 x) {
    const F64x4 a = abs_of(x);
    // N = rint(|x| * 256/pi); j = N mod 512 from the low bits of t.
    const F64x4 t = fma(a, f64x4(C.k256_over_pi), f64x4(C.shifter));
    const F64x4 n = t - f64x4(C.shifter);
    const I64x4 j = as_i64(t) & u64x4(0x1ff);
    // r_hi + r_lo = |x| - N pi/256.
    const F64x4 t1 = fnma(n, f64x4(C.q1), a);
    const F64x4 r_hi = fnma(n, f64x4(C.q2), t1);
    F64x4 r_lo = t1 - r_hi;
    r_lo = fnma(n, f64x4(C.q2), r_lo);
    r_lo = fnma(n, f64x4(C.q3), r_lo);
    F64x4 y = SinCosTableStep_64f(SinCosRows_64f(j), r_hi, r_lo) ^ sign_of(x);
    const F64x4 large = nle(a, f64x4(C.bound_full));
    if (bits_of(large) != 0) [[unlikely]]
      y = select(large, sin_large(x), y);
    return y;
  }
  static F64x4 special(F64x4 x) { return exponent_all_ones(x); }
  static int element(const double* x, double* y) { return sin_inline_special(x, y); }
};

struct SinNearFull64f {
  using T = double;
  static constexpr int kBlock = 32;
  QX_INLINE static F64x4 lanes(F64x4 x) {
    const F64x4 a = abs_of(x);
    // N = rint(|x|/pi), parity in bit 0 of t.
    const F64x4 t = fma(a, f64x4(C.inv_pi), f64x4(C.shifter));
    const F64x4 n = t - f64x4(C.shifter);
    F64x4 r = fnma(n, f64x4(C.pi1), a);
    r = fnma(n, f64x4(C.pi2), r);
    r = fnma(n, f64x4(C.pi3), r);
    const F64x4 r2 = r * r;
    const F64x4 rho = r ^ as_f64(shl<63>(as_i64(t)));
    F64x4 p = fma(f64x4(C.a15), r2, f64x4(C.a13));
    p = fma(p, r2, f64x4(C.a11));
    p = fma(p, r2, f64x4(C.a9));
    p = fma(p, r2, f64x4(C.a7));
    p = fma(p, r2, f64x4(C.a5));
    p = fma(p, r2, f64x4(C.a3));
    const F64x4 q = r2 * p;
    F64x4 y = fma(q, rho, rho) ^ sign_of(x);
    const F64x4 large = nle(a, f64x4(C.bound));
    if (bits_of(large) != 0) [[unlikely]]
      y = select(large, sin_large(x), y);
    return y;
  }
  static F64x4 special(F64x4 x) { return exponent_all_ones(x); }
  static int element(const double* x, double* y) { return sin_inline_special(x, y); }
};

struct SinHalf64f {
  using T = double;
  static constexpr int kBlock = 8;
  QX_INLINE static F64x4 lanes(F64x4 x) {
    const F64x4 a = abs_of(x);
    const F64x4 t = fma(a, f64x4(C.inv_pi), f64x4(C.shifter));
    const F64x4 n = t - f64x4(C.shifter);
    F64x4 r = fnma(n, f64x4(C.pi1), a);
    r = fnma(n, f64x4(C.pi2), r);
    const F64x4 z = r * r;
    const F64x4 p = fma(fma(fma(f64x4(C.b9), z, f64x4(C.b7)), z, f64x4(C.b5)), z, f64x4(C.b3));
    const F64x4 q = z * p;
    const F64x4 rs = r ^ as_f64(shl<63>(as_i64(t)));
    return fma(q, rs, rs) ^ sign_of(x);
  }
  // |x| > 2^24, infinities and NaNs: the scalar routine.
  static F64x4 special(F64x4 x) { return nle(abs_of(x), f64x4(C.bound)); }
  static int element(const double* x, double* y) { return SinCore_64f(x, y); }
};

}  // namespace

QX_KERNEL(Sin, 64f, _A53, SinFull64f)
QX_KERNEL(Sin, 64f, _A50, SinNearFull64f)
QX_KERNEL(Sin, 64f, _A26, SinHalf64f)

}  // namespace qx
