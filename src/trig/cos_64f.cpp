// cos x on 64f at the three accuracy levels.
//
//   A53: x reduced by the nearest multiple N of pi/256 (pi/256 in three parts, the first of 31
//        bits so that N Q1 is exact for |N| < 2^22), |x| <= B = 65536.00349206588; above B by
//        TwoOverPiReduction_64f. Both end in SinCosTableStep_64f on row (N + 128) mod 512 of
//        SinCosTable_64f. Measured: 0.502 ulp (7.9 million samples, both paths).
//   A50: cos x = (-1)^N sin r, r = (1/2 - N) pi - |x| with pi in three parts, an odd polynomial
//        of degree 15; |pi/2 - |x|| > 2^23 takes the large path of A53. Measured: 3.29 ulps
//        (7.9 million samples).
//   A26: the same with pi in two parts and degree 9; |pi/2 - |x|| > 2^23, infinities and NaNs
//        go one by one to CosSpecialElement_64f, the cosine of SinCosCore_64f. Measured: relative
//        2^-27.13 (7.9 million samples).
// Infinities give the default NaN and StatusDomain; NaNs come back quiet, unreported.
#include <bit>
#include <cstdint>

#include "common/sincos_core_64f.h"
#include "common/trig_reduction_64f.h"
#include "frame/dispatch.h"
#include "frame/kernel.h"

namespace qx {
namespace {

struct Cos64fConstants {
  double shifter = f64_from_bits(0x4338000000000000ull);  // 1.5 * 2^52
  // A53 fast reduction.
  double k256_over_pi = f64_from_bits(0x40545f306dc9c883ull);
  double q1 = f64_from_bits(0x3f8921fb54400000ull);
  double q2 = f64_from_bits(0x3d60b4611a600000ull);
  double q3 = f64_from_bits(0x3b33198a2e037073ull);
  double bound_full = f64_from_bits(0x40f000000e4db24cull);  // 65536.00349206588
  // A50 and A26.
  double half_pi = f64_from_bits(0x3ff921fb54442d18ull);
  double inv_pi = f64_from_bits(0x3fd45f306dc9c883ull);
  double pi1 = f64_from_bits(0x400921fb54442d18ull);
  double pi2 = f64_from_bits(0x3ca1a62633145c06ull);
  double pi3 = f64_from_bits(0x395c1cd129024e09ull);
  double bound = f64_from_bits(0x4160000000000000ull);  // 2^23, on |pi/2 - |x||
  // A50: sin r = r + r^3 (c3 + c5 r^2 + ... + c15 r^12) on |r| <= pi/2.
  double a3 = f64_from_bits(0xbfc55555555554a7ull), a5 = f64_from_bits(0x3f8111111110a4a8ull);
  double a7 = f64_from_bits(0xbf2a01a019a5b87bull), a9 = f64_from_bits(0x3ec71de38030fea0ull);
  double a11 = f64_from_bits(0xbe5ae63546002231ull), a13 = f64_from_bits(0x3de60e6857a2f220ull);
  double a15 = f64_from_bits(0xbd69f0d60811aac8ull);
  // A26: sin r = r + r^3 (c3 + c5 r^2 + c7 r^4 + c9 r^6).
  double b3 = f64_from_bits(0xbfc55554ad3eaf1full), b5 = f64_from_bits(0x3f8110ea968a0185ull);
  double b7 = f64_from_bits(0xbf29f67d9395d587ull), b9 = f64_from_bits(0x3ec5d4567512bbd5ull);
};
constexpr Cos64fConstants C;

QX_INLINE F64x4 abs_of(F64x4 x) { return andnot(f64x4(-0.0), x); }
QX_INLINE F64x4 exponent_all_ones(F64x4 x) {
  return as_f64(eq(as_i64(x) & u64x4(0x7ff0000000000000ull), u64x4(0x7ff0000000000000ull)));
}

// The large path: Payne-Hanek on the signed x and the table step on the cosine row.
[[gnu::noinline]] F64x4 cos_large(F64x4 x) {
  const Reduced_64f r = TwoOverPiReduction_64f(x);
  return SinCosTableStep_64f(SinCosRows_64f(quarter_turn_on(r.j)), r.r_hi, r.r_lo);
}

// Infinities: the default NaN, code 19; NaNs: x * x, code 0.
int cos_inline_special(const double* x, double* y) {
  const double v = *x;
  const std::uint64_t b = std::bit_cast<std::uint64_t>(v) & 0x7fffffffffffffffull;
  if (b == 0x7ff0000000000000ull) {
    *y = v * 0.0;
    return StatusDomain;
  }
  *y = v * v;  // only lanes with an all-ones exponent come here
  return 0;
}

struct CosFull64f {
  using T = double;
  static constexpr int kBlock = 8;
  QX_INLINE static F64x4 lanes(F64x4 x) {
    // N = rint(x * 256/pi); j = N mod 512 from the low bits of t.
    const F64x4 t = fma(x, f64x4(C.k256_over_pi), f64x4(C.shifter));
    const F64x4 n = t - f64x4(C.shifter);
    const I64x4 j = as_i64(t) & u64x4(0x1ff);
    // r_hi + r_lo = x - N pi/256.
    const F64x4 t1 = fnma(n, f64x4(C.q1), x);
    const F64x4 r_hi = fnma(n, f64x4(C.q2), t1);
    F64x4 r_lo = t1 - r_hi;
    r_lo = fnma(n, f64x4(C.q2), r_lo);
    r_lo = fnma(n, f64x4(C.q3), r_lo);
    F64x4 y = SinCosTableStep_64f(SinCosRows_64f(quarter_turn_on(j)), r_hi, r_lo);
    const F64x4 large = nle(abs_of(x), f64x4(C.bound_full));
    if (bits_of(large) != 0) [[unlikely]]
      y = select(large, cos_large(x), y);
    return y;
  }
  static F64x4 special(F64x4 x) { return exponent_all_ones(x); }
  static int element(const double* x, double* y) { return cos_inline_special(x, y); }
};

struct CosNearFull64f {
  using T = double;
  static constexpr int kBlock = 32;
  QX_INLINE static F64x4 lanes(F64x4 x) {
    const F64x4 a = abs_of(x);
    const F64x4 u = f64x4(C.half_pi) - a;
    // N = rint(u/pi), parity in bit 0 of s; K = 1/2 - N.
    const F64x4 s = fma(f64x4(C.inv_pi), u, f64x4(C.shifter));
    const F64x4 n = s - f64x4(C.shifter);
    const F64x4 k = f64x4(0.5) - n;
    // r = K pi - a, so that cos x = (-1)^N sin r.
    const F64x4 r = fma(f64x4(C.pi3), k, fma(k, f64x4(C.pi2), fms(f64x4(C.pi1), k, a)));
    const F64x4 sr = r ^ as_f64(shl<63>(as_i64(s)));
    const F64x4 r2 = r * r;
    F64x4 p = f64x4(C.a15);
    p = fma(p, r2, f64x4(C.a13));
    p = fma(p, r2, f64x4(C.a11));
    p = fma(p, r2, f64x4(C.a9));
    p = fma(p, r2, f64x4(C.a7));
    p = fma(p, r2, f64x4(C.a5));
    p = fma(p, r2, f64x4(C.a3));
    F64x4 y = fma(r2 * sr, p, sr);
    // |x| <= 2^-53: pi/2 - |x| rounds to pi/2 and the cosine is 1.
    y = select(eq(u, f64x4(C.half_pi)), f64x4(1.0), y);
    const F64x4 large = nle(abs_of(u), f64x4(C.bound));
    if (bits_of(large) != 0) [[unlikely]]
      y = select(large, cos_large(x), y);
    return y;
  }
  static F64x4 special(F64x4 x) { return exponent_all_ones(x); }
  static int element(const double* x, double* y) { return cos_inline_special(x, y); }
};

struct CosHalf64f {
  using T = double;
  static constexpr int kBlock = 32;
  QX_INLINE static F64x4 lanes(F64x4 x) {
    const F64x4 a = abs_of(x);
    const F64x4 u = f64x4(C.half_pi) - a;
    const F64x4 t = fma(u, f64x4(C.inv_pi), f64x4(C.shifter));
    const F64x4 n = t - f64x4(C.shifter);
    const F64x4 h = f64x4(0.5) - n;
    // r = (1/2 - N) pi - a, pi in two parts.
    F64x4 r = fms(h, f64x4(C.pi1), a);
    r = fma(f64x4(C.pi2), h, r);
    const F64x4 z = r * r;
    const F64x4 s = r ^ as_f64(shl<63>(as_i64(t)));
    const F64x4 q = fma(fma(fma(f64x4(C.b9), z, f64x4(C.b7)), z, f64x4(C.b5)), z, f64x4(C.b3));
    const F64x4 y = fma(z * s, q, s);
    return select(eq(u, f64x4(C.half_pi)), f64x4(1.0), y);
  }
  // |pi/2 - |x|| > 2^23, infinities and NaNs: the scalar routine.
  static F64x4 special(F64x4 x) { return nle(abs_of(f64x4(C.half_pi) - abs_of(x)), f64x4(C.bound)); }
  static int element(const double* x, double* y) { return CosSpecialElement_64f(x, y); }
};

}  // namespace

QX_KERNEL(Cos, 64f, _A53, CosFull64f)
QX_KERNEL(Cos, 64f, _A50, CosNearFull64f)
QX_KERNEL(Cos, 64f, _A26, CosHalf64f)

}  // namespace qx
