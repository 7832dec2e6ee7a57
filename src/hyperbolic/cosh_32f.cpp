// cosh x on 32f at the three accuracy levels, on a = |x| (so cosh(-x) = cosh(x) bit for bit).
//
// A21 and A11: a = n ln2 + r, n <= 126; with P = 2^(n-1), M = 2^(-n-1) built on the pattern of
// 0.5, cosh a = P e^r + M e^-r = Sm (1 + E) + D O, Sm = P + M, D = P - M, where O and 1 + E are
// the odd and even parts of one polynomial for e^r (degree 6 at A21, 4 at A11): one reduction
// serves both exponentials, with no division.
// A24: a = K ln2/16 + r, |r| <= ln2/32, one cubic per record of CoshCubicTable_32f (record K
// for K < 256, record 240 + K mod 16 scaled by 2^(K/16 - 15) above, where cosh a is e^a/2 to
// a relative 1e-9).
// Lanes above the lane limit, infinities and NaNs are finished by CoshSpecialRoutine_32f, which
// alone reports (StatusOverflow from |x| >= 89.4159927368164).
//
// Largest errors against MPFR over every float input: A24 0.572 ulp, A21 2.079 ulp, A11 a
// relative 2^-14.93.
#include <cstdint>

#include "frame/dispatch.h"
#include "frame/kernel.h"
#include "hyperbolic/hyp_lanes.h"
#include "hyperbolic/sinh_cosh_core.h"
#include "hyperbolic/sinh_cosh_tables.h"

namespace qx {
namespace {

struct CoshConstants32f {
  float log2e = 1.44269502f;              // 0x3fb8aa3b
  float shifter = 12582912.0f;            // 1.5 * 2^23
  float shifter16 = 786432.0f;            // 1.5 * 2^19
  float minus_ln2_hi = -0.693115234375f;  // 0xbf317000
  float minus_ln2_lo = -3.19461833e-05f;  // 0xb805fdf4
  std::int32_t limit = 0x42aeac4d;        // 87.3365249633789, just below 126 ln2
  std::int32_t limit16 = 0x42b16700;      // 88.701171875
  // A21: e^r ~ 1 + r + r^2/2 + c3 r^3 + c4 r^4 + c5 r^5 + c6 r^6.
  float c3 = 0.16666541993618011f, c4 = 0.04166645556688309f;
  float c5 = 0.008366675116121769f, c6 = 0.0013935755705460906f;
  // A11: e^r ~ 1 + d1 r + d2 r^2 + d3 r^3 + d4 r^4.
  float d1 = 0.9999356865882874f, d2 = 0.49996325373649597f;
  float d3 = 0.16875144839286804f, d4 = 0.04214819148182869f;
};
constexpr CoshConstants32f K;

enum class Level { NearFull, Half };

template <Level L>
struct CoshPow2_32f {
  using T = float;
  static constexpr int kBlock = 32;
  QX_INLINE static F32x8 lanes(F32x8 x) {
    const F32x8 a = hyp::abs(x);
    const F32x8 t = fma(a, f32x8(K.log2e), f32x8(K.shifter));
    const F32x8 nf = t - f32x8(K.shifter);
    F32x8 r = fma(nf, f32x8(K.minus_ln2_hi), a);
    r = fma(f32x8(K.minus_ln2_lo), nf, r);
    const I32x8 s = shl<23>(as_i32(t));
    const F32x8 P = as_f32(i32x8(0x3f000000) + s);
    const F32x8 M = as_f32(i32x8(0x3f000000) - s);
    const F32x8 Sm = P + M;
    const F32x8 D = P - M;
    const F32x8 r2 = r * r;
    if constexpr (L == Level::NearFull) {
      const F32x8 O = fma(r2 * fma(f32x8(K.c5), r2, f32x8(K.c3)), r, r);
      const F32x8 E = r2 * fma(fma(f32x8(K.c6), r2, f32x8(K.c4)), r2, f32x8(0.5f));
      return Sm + fma(D, O, Sm * E);
    } else {
      const F32x8 u = fma(f32x8(K.d3), r2, f32x8(K.d1)) * D;
      const F32x8 v = fma(r2, f32x8(K.d4), f32x8(K.d2)) * Sm;
      const F32x8 w = fma(v, r, u);
      return fma(w, r, Sm);
    }
  }
  static F32x8 special(F32x8 x) { return hyp::magnitude_above(x, K.limit); }
  static int element(const float* x, float* y) { return CoshSpecialRoutine_32f(x, y); }
};

struct CoshFull32f {
  using T = float;
  static constexpr int kBlock = 32;
  QX_INLINE static F32x8 lanes(F32x8 x) {
    const F32x8 a = hyp::abs(x);
    const F32x8 t = fma(a, f32x8(K.log2e), f32x8(K.shifter16));
    const I32x8 b = as_i32(t);
    // Record K for K < 256, else 240 + K mod 16, inside the table whatever the input.
    const I32x8 idx = (shr<24>((b ^ u32x8(0xb6bfff00u)) + i32x8(0x100)) & i32x8(0xf0)) |
                      (b & i32x8(0xff));
    const F32x8 N = t - f32x8(K.shifter16);
    F32x8 r = fma(N, f32x8(K.minus_ln2_hi), a);
    r = fma(f32x8(K.minus_ln2_lo), N, r);
    const hyp::Rows4_32f c = hyp::LookupRows4_32f(CoshCubicTable_32f, idx);
    F32x8 q = fma(c.c3, r, c.c2);
    q = fma(r, q, c.c1);
    q = fma(r, q, c.c0);
    const F32x8 v = (c.c2 + c.c2) + q;
    return as_f32(as_i32(v) + shl<19>(b - idx));
  }
  static F32x8 special(F32x8 x) { return hyp::magnitude_above(x, K.limit16); }
  static int element(const float* x, float* y) { return CoshSpecialRoutine_32f(x, y); }
};

}  // namespace

QX_KERNEL(Cosh, 32f, _A21, CoshPow2_32f<Level::NearFull>)
QX_KERNEL(Cosh, 32f, _A24, CoshFull32f)
QX_KERNEL(Cosh, 32f, _A11, CoshPow2_32f<Level::Half>)

}  // namespace qx
