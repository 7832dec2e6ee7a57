// cos x + i sin x of a 64f argument into a Complex64fc at the three accuracy levels. All work
// on a = |x| and give the sine the sign of x. Nothing is reported; infinities give the default
// NaN and NaNs their quiet form in both parts.
//
//   A53: the pi/256 reduction of Cos 64f A53 (TwoOverPiReduction_64f above 65536.00349206588),
//        SinCosPairTableStep_64f on rows j (sine) and j + 128 (cosine). Measured: 0.502 ulp
//        (7.9 million samples).
//   A50: a reduced by the nearest multiple N of pi (three parts); sin r and, from
//        r' = a - (N +- 1/2) pi, cos r by one odd polynomial of degree 15; above 2^23 the table
//        path of A53. Measured: 3.29 ulps (7.9 million samples). For tiny nonzero x the real
//        part is the polynomial's 1 - 2^-53, not 1: the value is defined so.
//   A26: the same with pi in two parts and degree 9; above 2^23, infinities and NaNs the scalar
//        SinCosCore_64f, one element at a time. Measured: relative 2^-27.13 (7.9 million
//        samples).
// The remainder after the last block is computed element by element with the same vector
// arithmetic (the element in every lane), so that it gets the bits it would get in a block.
#include <bit>
#include <cstdint>

#include "common/sincos_core_64f.h"
#include "common/trig_reduction_64f.h"
#include "frame/dispatch.h"
#include "frame/kernel.h"

namespace qx {
namespace {

struct Cis64fConstants {
  double shifter = f64_from_bits(0x4338000000000000ull);
  double inv_pi = f64_from_bits(0x3fd45f306dc9c883ull);
  double pi1 = f64_from_bits(0x400921fb54442d18ull);
  double pi2 = f64_from_bits(0x3ca1a62633145c06ull);
  double pi3 = f64_from_bits(0x395c1cd129024e09ull);
  double bound = f64_from_bits(0x4160000000000000ull);  // 2^23
  // A50: sin r = r + r^3 (c3 + ... + c15 r^12); c5 and c7 differ from Cos 64f A50 in their last bits.
  double a3 = f64_from_bits(0xbfc55555555554a7ull), a5 = f64_from_bits(0x3f8111111110a4a6ull);
  double a7 = f64_from_bits(0xbf2a01a019a5b86dull), a9 = f64_from_bits(0x3ec71de38030fea0ull);
  double a11 = f64_from_bits(0xbe5ae63546002231ull), a13 = f64_from_bits(0x3de60e6857a2f220ull);
  double a15 = f64_from_bits(0xbd69f0d60811aac8ull);
  // A26
  double b3 = f64_from_bits(0xbfc55554ad3eaf1full), b5 = f64_from_bits(0x3f8110ea968a0185ull);
  double b7 = f64_from_bits(0xbf29f67d9395d587ull), b9 = f64_from_bits(0x3ec5d4567512bbd5ull);
  // A53
  double k256_over_pi = f64_from_bits(0x40545f306dc9c883ull);
  double q1 = f64_from_bits(0x3f8921fb54400000ull);
  double q2 = f64_from_bits(0x3d60b4611a600000ull);
  double q3 = f64_from_bits(0x3b33198a2e037073ull);
  double bound_full = f64_from_bits(0x40f000000e4db24cull);  // 65536.00349206588
};
constexpr Cis64fConstants C;

QX_INLINE F64x4 abs_of(F64x4 x) { return andnot(f64x4(-0.0), x); }
QX_INLINE F64x4 sign_of(F64x4 x) { return x & f64x4(-0.0); }
QX_INLINE unsigned exponent_all_ones(F64x4 x) {
  return bits_of(eq(as_i64(x) & u64x4(0x7ff0000000000000ull), u64x4(0x7ff0000000000000ull)));
}

// The table path of A53 and of the large lanes of A50: (cos, sin) of x from a reduction of |x|.
QX_INLINE C64x4 cis_table(F64x4 x, const Reduced_64f& r) {
  const PairPoly_64f p = SinCosPairPoly_64f(r.r_hi);
  const F64x4 s = SinCosPairTableStep_64f(SinCosRows_64f(r.j), r.r_hi, r.r_lo, p);
  const F64x4 c = SinCosPairTableStep_64f(SinCosRows_64f(quarter_turn_on(r.j)), r.r_hi, r.r_lo, p);
  return {c, s ^ sign_of(x)};
}

[[gnu::noinline]] C64x4 cis_large(F64x4 x) { return cis_table(x, TwoOverPiReduction_64f(abs_of(x))); }

// Infinities: x * 0 (the default NaN), NaNs x * x, in both parts of the lanes in `mask`.
QX_INLINE C64x4 with_specials(F64x4 x, C64x4 z, unsigned mask) {
  if (mask == 0) return z;
  const F64x4 inf = eq(abs_of(x), f64x4(__builtin_inf()));
  const F64x4 v = select(inf, x * f64x4(0.0), x * x);
  const F64x4 m = as_f64(eq(as_i64(x) & u64x4(0x7ff0000000000000ull), u64x4(0x7ff0000000000000ull)));
  return {select(m, v, z.re), select(m, v, z.im)};
}

enum class Level { NearFull, Half };

// The fast path of A50 and A26: sin r and cos r from r = a - N pi and r' = a - (N +- 1/2) pi.
template <Level L>
QX_INLINE C64x4 cis_fast(F64x4 x) {
  const F64x4 a = abs_of(x);
  const F64x4 t = fma(a, f64x4(C.inv_pi), f64x4(C.shifter));
  const F64x4 n = t - f64x4(C.shifter);
  const F64x4 p = as_f64(shl<63>(as_i64(t)));
  F64x4 d = fnma(n, f64x4(C.pi1), a);
  d = fnma(n, f64x4(C.pi2), d);
  const F64x4 sigma = sign_of(d);
  F64x4 r = d;
  if constexpr (L == Level::NearFull) r = fnma(n, f64x4(C.pi3), d);
  // N' = N + 1/2 for a remainder of sign +, N - 1/2 for -.
  const F64x4 n2 = n + (f64x4(0.5) | sigma);
  F64x4 r2 = fnma(n2, f64x4(C.pi1), a);
  r2 = fnma(n2, f64x4(C.pi2), r2);
  if constexpr (L == Level::NearFull) r2 = fnma(n2, f64x4(C.pi3), r2);
  const auto sinpoly = [](F64x4 v) {
    const F64x4 z = v * v;
    F64x4 y;
    if constexpr (L == Level::NearFull) {
      y = f64x4(C.a15);
      y = fma(y, z, f64x4(C.a13));
      y = fma(y, z, f64x4(C.a11));
      y = fma(y, z, f64x4(C.a9));
      y = fma(y, z, f64x4(C.a7));
      y = fma(y, z, f64x4(C.a5));
      y = fma(y, z, f64x4(C.a3));
    } else {
      y = fma(fma(fma(f64x4(C.b9), z, f64x4(C.b7)), z, f64x4(C.b5)), z, f64x4(C.b3));
    }
    return fma(y * z, v, v);
  };
  const F64x4 im = sinpoly(r) ^ p ^ sign_of(x);
  F64x4 re = sinpoly(r2) ^ p ^ sigma ^ f64x4(-0.0);
  re = select(eq(x, f64x4(0.0)), f64x4(1.0), re);
  return {re, im};
}

QX_INLINE F64x4 large_lanes(F64x4 x, double bound) { return nle(abs_of(x), f64x4(bound)); }

QX_INLINE C64x4 cis_near_full(F64x4 x) {
  const F64x4 large = large_lanes(x, C.bound);
  // A vector of large lanes only needs no fast path.
  if (bits_of(large) == 0xf) [[unlikely]]
    return with_specials(x, cis_large(x), exponent_all_ones(x));
  C64x4 z = cis_fast<Level::NearFull>(x);
  if (bits_of(large) != 0) [[unlikely]] {
    const C64x4 l = cis_large(x);
    z = with_specials(x, {select(large, l.re, z.re), select(large, l.im, z.im)}, exponent_all_ones(x));
  }
  return z;
}

QX_INLINE C64x4 cis_full(F64x4 x) {
  const F64x4 large = large_lanes(x, C.bound_full);
  if (bits_of(large) == 0xf) [[unlikely]]
    return with_specials(x, cis_large(x), exponent_all_ones(x));
  const F64x4 a = abs_of(x);
  // The pi/256 reduction of |x|: j = N mod 512, r_hi + r_lo = a - N pi/256.
  const F64x4 t = fma(a, f64x4(C.k256_over_pi), f64x4(C.shifter));
  const F64x4 n = t - f64x4(C.shifter);
  const F64x4 t1 = fnma(n, f64x4(C.q1), a);
  const F64x4 r_hi = fnma(n, f64x4(C.q2), t1);
  F64x4 r_lo = t1 - r_hi;
  r_lo = fnma(n, f64x4(C.q2), r_lo);
  r_lo = fnma(n, f64x4(C.q3), r_lo);
  C64x4 z = cis_table(x, {as_i64(t) & u64x4(0x1ff), r_hi, r_lo});
  if (bits_of(large) != 0) [[unlikely]] {
    const C64x4 l = cis_large(x);
    z = with_specials(x, {select(large, l.re, z.re), select(large, l.im, z.im)}, exponent_all_ones(x));
  }
  return z;
}

enum class Method { Full, NearFull, Half };

template <int Block, Method M>
struct Cis64fc {
  using Src = double;
  using Dst = Complex64fc;
  static constexpr int kBlock = Block;
  static constexpr bool kInPlace = false;  // a destination element is twice a source's width
  static constexpr int NV = Block / 4;

  QX_INLINE static C64x4 lanes(F64x4 x) {
    if constexpr (M == Method::Full) return cis_full(x);
    else if constexpr (M == Method::NearFull) return cis_near_full(x);
    else return cis_fast<Level::Half>(x);
  }

  // Vector by vector: a source is never a destination here (kInPlace).
  static void block(const double* x, Complex64fc* y) {
    unsigned large = 0;
#pragma GCC unroll 4
    for (int v = 0; v < NV; ++v) {
      const F64x4 xv = load(x + 4 * v);
      store_parts(reinterpret_cast<double*>(y + 4 * v), lanes(xv));
      if constexpr (M == Method::Half) large |= bits_of(large_lanes(xv, C.bound)) << (4 * v);
    }
    // Magnitudes above 2^23, infinities and NaNs (A26): the scalar routine, in index order.
    for (; large != 0; large &= large - 1) [[unlikely]] {
      const int j = __builtin_ctz(large);
      CisSpecialElement_64fc(&x[j], &y[j]);
    }
  }

  static void one(const double* x, Complex64fc* y) {
    const double xin = *x;
    alignas(32) Complex64fc out[4];
    store_parts(reinterpret_cast<double*>(out), lanes(f64x4(xin)));
    if constexpr (M == Method::Half) {
      if (bits_of(large_lanes(f64x4(xin), C.bound)) != 0) [[unlikely]]
        CisSpecialElement_64fc(&xin, &out[0]);
    }
    *y = out[0];
  }
};

struct CisFull64fc : Cis64fc<8, Method::Full> {};
struct CisNearFull64fc : Cis64fc<16, Method::NearFull> {};
struct CisHalf64fc : Cis64fc<16, Method::Half> {};

}  // namespace

QX_KERNEL(CIS, 64fc, _A50, CisNearFull64fc)
QX_KERNEL(CIS, 64fc, _A53, CisFull64fc)
QX_KERNEL(CIS, 64fc, _A26, CisHalf64fc)

}  // namespace qx
