// sinh x on 32f at the three accuracy levels.
//
// All three work on a = |x| and OR the sign of x back, so sinh(-x) = -sinh(x) bit for bit.
// A21 and A11: a = n ln2 + r, |r| <= ln2/2, n <= 126, and
//   sinh a = sinh(n ln2) cosh r + cosh(n ln2) sinh r,
// with cosh(n ln2) and sinh(n ln2) formed as 2^(n-1) +- 2^(-n-1) by integer arithmetic on the
// pattern of 0.5, and short odd and even polynomials for sinh r and cosh r (- 1).
// A24: a = k ln2/16 + r, |r| <= ln2/32, one cubic per row of SinhTable_32f_A24 (row k for
// k < 256, row 240 + k mod 16 scaled by 2^(k/16 - 15) above, where sinh is e^a/2).
// Lanes above the lane limit, infinities and NaNs are finished by SinhCore_32f, which alone
// reports (StatusOverflow from |x| >= 89.4159927368164).
//
// Largest errors against MPFR over every float input: A24 0.713 ulp, A21 1.546 ulp, A11 a
// relative 2^-13.61.
#include <cstdint>

#include "frame/dispatch.h"
#include "frame/kernel.h"
#include "hyperbolic/hyp_lanes.h"
#include "hyperbolic/sinh_cosh_core.h"
#include "hyperbolic/sinh_cosh_tables.h"

namespace qx {
namespace {

struct SinhConstants32f {
  float log2e = 1.44269502f;             // 0x3fb8aa3b
  float shifter = 12582912.0f;           // 1.5 * 2^23: t's last bit weighs 1
  float shifter16 = 786432.0f;           // 1.5 * 2^19: t's last bit weighs 1/16
  float minus_ln2_hi = -0.693115234375f;  // 12 significant bits: n * it is exact
  float minus_ln2_lo = -3.19461833e-05f;  // 0xb805fdf4
  std::int32_t limit = 0x42aeac4e;       // 87.33653259277344
  std::int32_t limit16 = 0x42b16700;     // 88.701171875, the largest a with k <= 2047
  // A21: sinh r ~ r + s3 r^3 + s5 r^5, cosh r - 1 ~ r^2/2 + e4 r^4 + e6 r^6.
  float s3 = 0.16666542f, s5 = 0.00836667512f;
  float e4 = 0.0416664556f, e6 = 0.00139357557f;
  // A11: sinh r ~ h1 r + h3 r^3, cosh r ~ 1 + h2 r^2 + h4 r^4.
  float h1 = 0.999935687f, h3 = 0.168751448f;
  float h2 = 0.499963254f, h4 = 0.0421481915f;
};
constexpr SinhConstants32f K;

enum class Level { NearFull, Half };

template <Level L>
struct SinhPow2_32f {
  using T = float;
  static constexpr int kBlock = 32;
  QX_INLINE static F32x8 lanes(F32x8 x) {
    const F32x8 a = hyp::abs(x);
    // n = round(a log2e) in the low bits of t; r = a - n ln2 in two exact-product steps.
    const F32x8 t = fma(a, f32x8(K.log2e), f32x8(K.shifter));
    const F32x8 nf = t - f32x8(K.shifter);
    F32x8 r = fma(nf, f32x8(K.minus_ln2_hi), a);
    r = fma(nf, f32x8(K.minus_ln2_lo), r);
    // P = 2^(n-1), M = 2^(-n-1) (+0 at n = 126); C = cosh(n ln2), S = sinh(n ln2).
    const I32x8 s = shl<23>(as_i32(t));
    const F32x8 P = as_f32(i32x8(0x3f000000) + s);
    const F32x8 M = as_f32(i32x8(0x3f000000) - s);
    const F32x8 C = P + M;
    const F32x8 S = P - M;
    const F32x8 z = r * r;
    F32x8 y;
    if constexpr (L == Level::NearFull) {
      const F32x8 o = fma(z * fma(f32x8(K.s5), z, f32x8(K.s3)), r, r);            // sinh r
      const F32x8 e = z * fma(fma(f32x8(K.e6), z, f32x8(K.e4)), z, f32x8(0.5f));  // cosh r - 1
      F32x8 w = S * e;
      w = fma(C, o, w);
      y = w + S;
    } else {
      const F32x8 u = fma(f32x8(K.h3), z, f32x8(K.h1)) * C;
      const F32x8 v = fma(z, f32x8(K.h4), f32x8(K.h2)) * S;
      const F32x8 w = fma(v, r, u);
      y = fma(w, r, S);
    }
    return y | hyp::sign_of(x);
  }
  static F32x8 special(F32x8 x) { return hyp::magnitude_above(x, K.limit); }
  static int element(const float* x, float* y) { return SinhCore_32f(x, y); }
};

struct SinhFull32f {
  using T = float;
  static constexpr int kBlock = 32;
  QX_INLINE static F32x8 lanes(F32x8 x) {
    const F32x8 a = hyp::abs(x);
    // k = round(16 a log2e): bits(t) = bits(786432) + k.
    const F32x8 t = fma(a, f32x8(K.log2e), f32x8(K.shifter16));
    const I32x8 b = as_i32(t);
    // Row i = k for k < 256, else 240 + k mod 16; (b - i) << 19 = (k/16 - 15) << 23 above,
    // 0 below.
    const I32x8 i = (shr<24>((b ^ u32x8(0xb6bfff00u)) + i32x8(0x100)) & i32x8(0xf0)) |
                    (b & i32x8(0xff));
    const I32x8 scale = shl<19>(b - i);
    const F32x8 kf = t - f32x8(K.shifter16);
    F32x8 r = fma(kf, f32x8(K.minus_ln2_hi), a);
    r = fma(kf, f32x8(K.minus_ln2_lo), r);
    const hyp::Rows4_32f row = hyp::LookupRows4_32f(SinhTable_32f_A24, i);
    F32x8 p = fma(row.c3, r, row.c2);
    p = fma(r, p, row.c1);
    p = fma(r, p, row.c0);
    // Rows below 32 hold sinh less the identity; the others sinh less 2 T2.
    const F32x8 base = select(gt(i32x8(32), i), a, row.c2 + row.c2);
    const F32x8 y = as_f32(as_i32(base + p) + scale);
    return y | hyp::sign_of(x);
  }
  static F32x8 special(F32x8 x) { return hyp::magnitude_above(x, K.limit16); }
  static int element(const float* x, float* y) { return SinhCore_32f(x, y); }
};

}  // namespace

QX_KERNEL(Sinh, 32f, _A21, SinhPow2_32f<Level::NearFull>)
QX_KERNEL(Sinh, 32f, _A24, SinhFull32f)
QX_KERNEL(Sinh, 32f, _A11, SinhPow2_32f<Level::Half>)

}  // namespace qx
