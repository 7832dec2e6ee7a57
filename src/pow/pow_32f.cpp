// x^y on 32f (blocks of 32). Every lane whose base is not a positive normal number in range or
// whose product y log2 x leaves the safe range is recomputed by PowCore_32f, which gives all
// special values and the only code (StatusDomain). The destination may be either source.
//
// A21: log2 x from the reciprocal estimate rounded to four significant bits (8-row head and
// tail tables of 127 - log2(1 + i/8)), a degree-7 correction, the product with y in head and
// tail, and 2^(j/8) with a cubic. The estimate selects the rows: the last bits of a result may
// change between processor models; powers of two take c = 1/x exactly on every model.
// A11: e^(y ln x) in single precision without tables (pow_half_32f.h).
// Measured worst errors against MPFR: see tests/accuracy/rows/pow.inc.
#include <bit>
#include <cmath>
#include <cstdint>

#include "frame/dispatch.h"
#include "frame/kernel.h"
#include "pow/pow_core_32f.h"
#include "pow/pow_half_32f.h"

namespace qx {
namespace {

constexpr std::uint32_t kLogHead[8] = {0x42fe0000, 0x42fda900, 0x42fd5b2c, 0x42fd14c4,
                                       0x42fcd480, 0x42fc9960, 0x42fc62a2, 0x42fc2fac};
constexpr std::uint32_t kLogTail[8] = {0x00000000, 0xb651cfdf, 0x35f6865c, 0x37307f34,
                                       0xb5d1cfdf, 0xb48e4789, 0x364055fe, 0x3492d9f8};
constexpr float kExp8[8] = {1.0f, 1.09050775f, 1.18920708f, 1.29683959f,
                            1.41421354f, 1.54221082f, 1.68179286f, 1.8340081f};

// An 8-row table indexed by the low three bits of each lane of i, by one permute.
QX_INLINE F32x8 row8(const std::uint32_t (&t)[8], I32x8 i) {
  return {_mm256_permutevar8x32_ps(_mm256_castsi256_ps(load_i32(t).v), i.v)};
}
QX_INLINE F32x8 row8(const float (&t)[8], I32x8 i) { return {_mm256_permutevar8x32_ps(load(t).v, i.v)}; }

// The near-full step on eight lanes.
QX_INLINE F32x8 near_full(F32x8 x, F32x8 y, F32x8& flag) {
  const I32x8 cb = (as_i32(rcp_estimate(x)) + u32x8(0x00080000u)) & u32x8(0xfff00000u);
  const F32x8 c = as_f32(cb);
  const I32x8 i = shr<20>(cb);  // the permutes read the low three bits
  const F32x8 Ec = to_f32(shr<23>(cb) & i32x8(0xff));
  const F32x8 r = fma(c, x, f32x8(-1.0f));
  const F32x8 K = row8(kLogHead, i) - Ec;
  const F32x8 A = fma(f32x8(0.20751521f), r, f32x8(-0.241686925f));
  F32x8 B = fma(f32x8(0.288534999f), r, f32x8(-0.360671341f));
  const F32x8 r2 = r * r;
  B = fma(r2, A, B);
  const F32x8 C = fma(f32x8(-1.08126033e-08f), r, f32x8(1.92590424e-08f));
  B = fma(B, r, f32x8(0.48089835f));
  B = fma(B, r2, C);
  const F32x8 t1 = fma(f32x8(1.44269502f), r, K);
  const F32x8 e1 = fms(r, f32x8(1.44269502f), t1 - K) + row8(kLogTail, i);
  const F32x8 hi = fma(f32x8(-0.721347511f), r2, t1);
  const F32x8 e2 = fms(f32x8(-0.721347511f), r2, hi - t1);
  const F32x8 lo = fma(r, B, e1 + e2);
  const F32x8 ph = hi * y;
  const F32x8 wh = fma(y, lo, ph);
  const F32x8 wl = fms(hi, y, ph) + fms(y, lo, wh - ph);
  const F32x8 t = wh + f32x8(1572991.0f);
  const I32x8 tb = as_i32(t);
  const F32x8 S = as_f32(shl<20>(tb) & u32x8(0x7f800000u));
  const F32x8 zh = wh - (t - f32x8(1572991.0f));
  const F32x8 z = zh + wl;
  const F32x8 q = fma(fma(f32x8(0.0555119216f), zh, f32x8(0.240264073f)), z, f32x8(0.693147182f));
  const F32x8 Ej = row8(kExp8, tb);
  const F32x8 R = fma(Ej * z, q, Ej);
  // x < 2^-126, NOT(x <= 6.38029438e37), NOT(|ph| <= 125.5).
  const __m256 small = _mm256_cmp_ps(x.v, _mm256_set1_ps(0x1p-126f), _CMP_LT_OQ);
  const __m256 big = _mm256_cmp_ps(x.v, _mm256_set1_ps(6.38029438e+37f), _CMP_NLE_UQ);
  const __m256 far = _mm256_cmp_ps(andnot(f32x8(-0.0f), ph).v, _mm256_set1_ps(125.5f), _CMP_NLE_UQ);
  flag = {_mm256_or_ps(_mm256_or_ps(small, big), far)};
  return R * S;
}

enum class PowLevel { Full, NearFull, Half };

template <PowLevel L> struct Pow32f {
  using T = float;
  static constexpr int kBlock = 32;
  static constexpr bool kLanesFlag = true;
  QX_INLINE static F32x8 lanes(F32x8 x, F32x8 y, F32x8& flag) {
    return near_full(x, y, flag);
  }
  static int element(const float* x, const float* y, float* r) { return PowCore_32f(*x, *y, r); }
};

// A11: e^(y ln x) without tables; the degree-7 logarithm polynomial of the single logarithm.
constexpr LnPoly32f<6> kPowHalfPoly = {{0.333365649f, -0.250046641f, 0.198225036f, -0.164624572f,
                                        0.169648811f, -0.151772052f}};
struct PowHalf32f {
  using T = float;
  static constexpr int kBlock = 32;
  static constexpr bool kLanesFlag = true;
  QX_INLINE static F32x8 lanes(F32x8 x, F32x8 y, F32x8& flag) {
    const F32x8 v = pow_half_step_32f(x, y, kPowHalfPoly, flag);
    flag = flag | as_f32(eq(as_i32(y) & i32x8(0x7f800000), i32x8(0x7f800000)));
    return v;
  }
  static int element(const float* x, const float* y, float* r) { return PowCore_32f(*x, *y, r); }
};

}  // namespace

QX_KERNEL(Pow, 32f, _A21, Pow32f<PowLevel::NearFull>)
QX_KERNEL(Pow, 32f, _A11, PowHalf32f)

}  // namespace qx
