// tan x on 64f at the three accuracy levels. Poles are not special: next to an odd multiple of
// pi/2 the result is a large finite value. Infinities give the default NaN and StatusDomain;
// NaNs come back quiet, unreported.
//
//   A53: x = N pi/16 + r (pi/16 in three parts, the second of 29 bits so that N C2 is exact,
//        the rounding errors kept) on |x| <= 65536.00349206588; above, the signed form of
//        TwoOverPiReduction_64f regrouped from the grid of pi/256 onto that of pi/16. tan r to
//        r^11 as a double-double, and tan(N pi/16 + r) by the addition formula with
//        TanPi16Table_64f as a double-double quotient (one division, two refinements).
//        Measured: 0.517 ulp (7.9 million samples, both paths).
//   A50: |x| <= 128000: N = rint(|x| 2/pi), pi/2 in three parts, a rational approximation of
//        degrees 7/6 with one division (the cotangent for odd N). Above 128000 the magnitude
//        form of TwoOverPiReduction_64f gives |x| = j pi/256 + r (mod pi) and row j of
//        TanPi256Table_64f a degree-7 polynomial in r plus, in the rows about the pole,
//        1/(pi/2 - j pi/256 - r) from the single-precision reciprocal estimate refined to
//        (1 - e^5)/d; the sign of x is restored last, so tan(-x) = -tan(x) there too.
//        Measured: 2.91 ulps on the fast path, 3.125 on the huge path (7.9 million samples).
//   A26: the same with pi/2 in two parts and a rational approximation of degrees 5/4, whose
//        E0/F0 = 1 + 2.2e-11. Measured: relative 2^-35.40 (7.9 million samples).
#include <bit>
#include <cstdint>

#include "common/tan_rows.h"
#include "common/trig_reduction_64f.h"
#include "common/vec_extra.h"
#include "frame/dispatch.h"
#include "frame/kernel.h"

namespace qx {
namespace {

struct Tan64fConstants {
  double shifter = f64_from_bits(0x4338000000000000ull);  // 1.5 * 2^52
  // A50 and A26.
  double two_over_pi = f64_from_bits(0x3fe45f306dc9c883ull);
  double p1 = f64_from_bits(0x3ff921fb54442d18ull);
  double p2 = f64_from_bits(0x3c91a62633145c06ull);  // truncated, not rounded
  double p3 = f64_from_bits(0x394c1cd129024e09ull);
  double bound = f64_from_bits(0x40ff400000000000ull);  // 128000
  // A50: tan r = (r + r z (A1 + A2 z + A3 z^2)) / (1 + B1 z + B2 z^2 + B3 z^3), z = r^2.
  double a1 = f64_from_bits(0xbfc06b97be36d389ull), a2 = f64_from_bits(0x3f66fc6fdce5d301ull);
  double a3 = f64_from_bits(0xbedf637dce2a3800ull);
  double b1 = f64_from_bits(0xbfdd8b213470beeeull), b2 = f64_from_bits(0x3f97e7b68ac28a56ull);
  double b3 = f64_from_bits(0xbf2b525b03bc92a6ull);
  // A26: tan r = r (E0 + E1 z + E2 z^2) / (F0 + F1 z + F2 z^2).
  double e0 = f64_from_bits(0x3ff27e949512aa02ull), e1 = f64_from_bits(0xbfc079ff5bf6a4dfull);
  double e2 = f64_from_bits(0x3f545c936ed9193aull);
  double f0 = f64_from_bits(0x3ff27e949510e8deull), f1 = f64_from_bits(0xbfe072e2e400ec37ull);
  double f2 = f64_from_bits(0x3f92e825cc67d220ull);
  // A53.
  double k16 = f64_from_bits(0x40145f306dc9c883ull);  // 16/pi
  double c1 = f64_from_bits(0x3fc921fb54442d18ull), c2 = f64_from_bits(0x3c61a62633000000ull);
  double c3 = f64_from_bits(0x3a645c06e0e68948ull);
  double d1 = f64_from_bits(0x3f8921fb54442d18ull), d2 = f64_from_bits(0x3c21a62633145c07ull);
  double k3 = f64_from_bits(0x3fd55555555555dcull), k5 = f64_from_bits(0x3fc11111110b0802ull);
  double k7 = f64_from_bits(0x3faba1ba489d25caull), k9 = f64_from_bits(0x3f9664ab664efba9ull);
  double k11 = f64_from_bits(0x3f825cccc7c9fa5dull);
  double bound_full = f64_from_bits(0x40f000000e4db24cull);  // 65536.00349206588
};
constexpr Tan64fConstants C;

QX_INLINE F64x4 abs_of(F64x4 x) { return andnot(f64x4(-0.0), x); }
QX_INLINE F64x4 sign_of(F64x4 x) { return x & f64x4(-0.0); }
QX_INLINE F64x4 exponent_all_ones(F64x4 x) {
  return as_f64(eq(as_i64(x) & u64x4(0x7ff0000000000000ull), u64x4(0x7ff0000000000000ull)));
}

// Infinities: the default NaN, code 19; NaNs: x * x, code 0.
int tan_inline_special(const double* x, double* y) {
  const double v = *x;
  const std::uint64_t b = std::bit_cast<std::uint64_t>(v) & 0x7fffffffffffffffull;
  if (b == 0x7ff0000000000000ull) {
    *y = v * 0.0;
    return StatusDomain;
  }
  *y = v * v;  // only lanes with an all-ones exponent come here
  return 0;
}

// ---- A50 and A26 ---------------------------------------------------------------------------

// The huge path: |x| = j pi/256 + r (mod pi), the row's polynomial and pole term.
[[gnu::noinline]] F64x4 tan_table_64f(F64x4 x) {
  const Reduced_64f red = TwoOverPiReductionMagnitude_64f(x);
  const F64x4 r = red.r_hi + red.r_lo;
  const TanRows256_64f t = TanRows256_64f_at(red.j & u64x4(0xff));
  const F64x4 dist_hi = t.c[0], pole = t.c[2], c0 = t.c[3], c1_head = t.c[5], c1_tail = t.c[6];
  // 1/d = y0 (1 + e + e^2 + e^3 + e^4), e = 1 - d y0: relative error e^5 < 2^-57.
  const F64x4 d = dist_hi - r;
  const F64x4 y0 = rcp_estimate_of_single(d);
  const F64x4 e = fnma(y0, d, f64x4(1.0));
  const F64x4 e2 = e * e;
  const F64x4 ee = fma(e, e, e);
  const F64x4 y1 = fma(e2, y0, y0);
  const F64x4 y = fma(y1, ee, y0);
  F64x4 acc = fma(c1_head, r, c0);
  acc = fma(pole, y, acc);
  const F64x4 u1 = fma(t.c[7], r, c1_tail);
  F64x4 u2 = fma(t.c[9], r, t.c[8]);
  F64x4 u3 = fma(t.c[11], r, t.c[10]);
  const F64x4 r2 = r * r;
  u3 = fma(r2, t.c[12], u3);
  u2 = fma(u2, r2, u1);
  const F64x4 r4 = r2 * r2;
  u2 = fma(r4, u3, u2);
  return fma(u2, r, acc) ^ sign_of(x);
}

enum class TanLevel64 { NearFull, Half };

template <TanLevel64 L>
struct TanRational64f {
  using T = double;
  static constexpr int kBlock = 4;
  QX_INLINE static F64x4 lanes(F64x4 x) {
    const F64x4 a = abs_of(x);
    const F64x4 t = fma(a, f64x4(C.two_over_pi), f64x4(C.shifter));
    const F64x4 n = t - f64x4(C.shifter);
    F64x4 r = fnma(n, f64x4(C.p1), a);
    r = fnma(n, f64x4(C.p2), r);
    if constexpr (L == TanLevel64::NearFull) r = fnma(n, f64x4(C.p3), r);
    const F64x4 z = r * r;
    F64x4 num, den;
    if constexpr (L == TanLevel64::NearFull) {
      const F64x4 u = fma(fma(f64x4(C.a3), z, f64x4(C.a2)), z, f64x4(C.a1));
      num = fma(r, z * u, r);
      den = fma(fma(fma(f64x4(C.b3), z, f64x4(C.b2)), z, f64x4(C.b1)), z, f64x4(1.0));
    } else {
      num = r * fma(fma(f64x4(C.e2), z, f64x4(C.e1)), z, f64x4(C.e0));
      den = fma(fma(f64x4(C.f2), z, f64x4(C.f1)), z, f64x4(C.f0));
    }
    // Odd N: -den/num = -cot r; the sign follows N's parity and x.
    const I64x4 odd = shl<63>(as_i64(t));
    const F64x4 v = select(odd, den, num) / select(odd, num, den);
    F64x4 y = v ^ as_f64(odd) ^ sign_of(x);
    const F64x4 large = nle(a, f64x4(C.bound));
    if (bits_of(large) != 0) [[unlikely]]
      y = select(large, tan_table_64f(x), y);
    return y;
  }
  static F64x4 special(F64x4 x) { return exponent_all_ones(x); }
  static int element(const double* x, double* y) { return tan_inline_special(x, y); }
};

// ---- A53 ----------------------------------------------------------------------------------

struct TanReduced_64f {
  I64x4 J;
  F64x4 r_hi, r_lo;
};

// The signed Payne-Hanek reduction (units of pi/256) regrouped onto multiples of pi/16: k9
// pi/256 = J' pi/16 + d pi/256, the tie k9 = 8 (mod 16) broken by the sign of r.
[[gnu::noinline]] TanReduced_64f tan_reduce_large_a53(F64x4 x) {
  const Reduced_64f red = TwoOverPiReduction_64f(x);
  const I64x4 s = shr<63>(as_i64(red.r_hi));
  const I64x4 Jp = shr<4>(red.j + u64x4(8) - s);
  const I64x4 d_int = red.j - shl<4>(Jp);  // -8..8
  // d as a double: the integer added into the significand of 1.5 * 2^52.
  const F64x4 d = as_f64(d_int + u64x4(0x4338000000000000ull)) - f64x4(C.shifter);
  const F64x4 R_hi = fma(d, f64x4(C.d1), red.r_hi);
  const F64x4 R_lo = fma(d, f64x4(C.d2), red.r_hi - fnma(d, f64x4(C.d1), R_hi)) + red.r_lo;
  return {Jp, R_hi, R_lo};
}

struct TanFull64f {
  using T = double;
  static constexpr int kBlock = 8;
  QX_INLINE static F64x4 lanes(F64x4 x) {
    const F64x4 t = fma(x, f64x4(C.k16), f64x4(C.shifter));
    const F64x4 n = t - f64x4(C.shifter);
    I64x4 J = as_i64(t);
    // r_hi + r_lo = x - N pi/16 with the rounding errors of b and c.
    const F64x4 a = fnma(n, f64x4(C.c1), x);
    const F64x4 b = fnma(n, f64x4(C.c2), a);
    const F64x4 c = fnma(n, f64x4(C.c3), b);
    F64x4 r_hi = c;
    const F64x4 e2 = fnma(n, f64x4(C.c2), a - b);
    const F64x4 e3 = fma(n, f64x4(C.c3), c - b);
    F64x4 r_lo = e2 - e3;
    const F64x4 large = nle(abs_of(x), f64x4(C.bound_full));
    if (bits_of(large) != 0) [[unlikely]] {
      const TanReduced_64f big = tan_reduce_large_a53(x);
      J = select(as_i64(large), big.J, J);
      r_hi = select(large, big.r_hi, r_hi);
      r_lo = select(large, big.r_lo, r_lo);
    }
    J = J & u64x4(15);
    // s + s_lo = r_hi + K3 r_hi^3 + ... + K11 r_hi^11 + r_lo, about tan r.
    const F64x4 z = r_hi * r_hi;
    F64x4 P = fma(f64x4(C.k11), z, f64x4(C.k9));
    P = fma(P, z, f64x4(C.k7));
    P = fma(P, z, f64x4(C.k5));
    P = fma(P, z, f64x4(C.k3));
    const F64x4 w = fnms(r_hi * P, z, r_lo);
    const F64x4 s = r_hi - w;
    const F64x4 s_lo = (r_hi - s) - w;
    const F64x4 T_hi = lookup16_64f(TanPi16Table_64f, J);
    const F64x4 T_lo = lookup16_64f(TanPi16Table_64f + 16, J);
    // Numerator T + tan r, denominator 1 - T tan r = D - D_lo.
    const F64x4 n_hi = s + T_hi;
    const F64x4 n_lo = s_lo + (T_lo + (s - (n_hi - T_hi)));
    const F64x4 D = fnma(s, T_hi, f64x4(1.0));
    const F64x4 D_lo = fma(T_lo, s, fma(T_hi, s_lo, fma(T_hi, s, D - f64x4(1.0))));
    // The reciprocal of D - D_lo, then one correction of the quotient.
    const F64x4 y = f64x4(1.0) / D;
    const F64x4 y1 = fma(fnma(y, D, f64x4(1.0)), y, y);
    const F64x4 y2 = fma(fma(y1, D_lo, fnma(y1, D, f64x4(1.0))), y1, y1);
    const F64x4 q0 = n_hi * y2;
    const F64x4 e = fnma(q0, D_lo, fms(D, q0, n_hi)) - n_lo;
    return fnma(e, y2, q0);
  }
  static F64x4 special(F64x4 x) { return exponent_all_ones(x); }
  static int element(const double* x, double* y) { return tan_inline_special(x, y); }
};

}  // namespace

QX_KERNEL(Tan, 64f, _A53, TanFull64f)
QX_KERNEL(Tan, 64f, _A50, TanRational64f<TanLevel64::NearFull>)
QX_KERNEL(Tan, 64f, _A26, TanRational64f<TanLevel64::Half>)

}  // namespace qx
