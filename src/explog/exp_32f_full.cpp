// e^x on 32f at full accuracy. The vector path works in single precision with steps of ln2/4:
// m = round(4x/ln 2) = 4k + j, r = x - m ln2/4 in two parts, |r| <= ln2/8, and
//   e^x = 2^k * TH_j (1 + TL_j) * (1 + r + a2 r^2 + a3 r^3 + a4 r^4),
// where the four-entry table of 2^(j/4) sits in a register and is read by a permute. The
// polynomial's relative error is below 2^-26.9; the result is within about 0.52 ulp.
//
// Elements with |x| > 87.3365402 or NaN are recomputed by ExpSpecialInDouble_32f: the scalar
// double core ExpCore_64f on the widened element, rounded once to single precision, with the
// overflow and underflow reports of single precision.
#include <immintrin.h>

#include <bit>
#include <cstdint>

#include "common/exp_core_64f.h"
#include "explog/exp_pow2_tables.h"
#include "frame/dispatch.h"
#include "frame/kernel.h"

namespace qx {
namespace {

struct Exp32fFullConstants {
  float inv_ln2_by_4 = f32_from_bits(0x40b8aa3bu);  // 4/ln 2
  // 1.5 * 2^23 + 508: adding it rounds to an integer and pre-adds 4 * 127, so the low bits of
  // s hold m + 508 = 4(k + 127) + j.
  float shifter = f32_from_bits(0x4b4001fcu);
  // ln 2/4 = hi + lo; hi has 12 significant bits, so m * hi is exact for |m| <= 504.
  float ln2_by_4_hi = f32_from_bits(0x3e317000u);
  float ln2_by_4_lo = f32_from_bits(0x3705fdf4u);
  // 1 + r + a2 r^2 + a3 r^3 + a4 r^4 = e^r (1 + e), |e| < 2^-26.9 for |r| <= ln2/8.
  float a2 = f32_from_bits(0x3effffffu);
  float a3 = f32_from_bits(0x3e2abb12u);
  float a4 = f32_from_bits(0x3d2abb12u);
  // The largest single below 126 ln 2: beyond it 2^k leaves the normal range.
  float lane_limit = f32_from_bits(0x42aeac4fu);  // 87.3365402
  // The scalar routine's limits: above ln(FLT_MAX) the result overflows, below
  // ln(2^-150) it is zero.
  float overflow_limit = f32_from_bits(0x42b17217u);   // 88.7228317
  float zero_limit = f32_from_bits(0xc2cff1b4u);       // -103.972076
  float subnormal_limit = f32_from_bits(0xc2aeac4fu);  // -87.3365402
};
constexpr Exp32fFullConstants C;

// The special element: classify in single precision, evaluate the double core on the widened
// argument, round once.
int ExpSpecialInDouble_32f(const float* px, float* y) {
  const float x = *px;
  const std::uint32_t b = std::bit_cast<std::uint32_t>(x);
  if ((b & 0x7f800000u) == 0x7f800000u) {
    // -inf gives +0; x * x keeps +inf and quiets a NaN.
    *y = (b & 0x807fffffu) == 0x80000000u ? 0.0f : x * x;
    return StatusOk;
  }
  if ((b & 0x7f800000u) < 0x25000001u) {  // |x| < 2^-52, zeros and subnormals included
    *y = x + 1.0f;
    return StatusOk;
  }
  if (!(C.overflow_limit >= x)) {
    *y = std::bit_cast<float>(0x7f800000u);
    return StatusOverflow;
  }
  if (x < C.zero_limit) {
    *y = 0.0f;
    return StatusUnderflow;
  }
  // Widening is exact; n stays in -9600..8192 and every double result is normal. The finish
  // is chosen in single precision: below -87.3365402 the single result is subnormal.
  const double wide = static_cast<double>(x);
  if (x >= C.subnormal_limit) {
    *y = static_cast<float>(ExpCore_64f(wide, ExpFinish::Normal));
    return StatusOk;
  }
  *y = static_cast<float>(ExpCore_64f(wide, ExpFinish::Subnormal));
  return StatusUnderflow;
}

// A 128-bit row of four floats in both halves of a vector.
QX_INLINE F32x8 broadcast4(const float* p) { return {_mm256_broadcast_ps(reinterpret_cast<const __m128*>(p))}; }
// Per lane: the element of its own 128-bit half of `table` named by bits 1..0 of `sel`.
QX_INLINE F32x8 permute_in_halves(F32x8 table, I32x8 sel) { return {_mm256_permutevar_ps(table.v, sel.v)}; }

struct ExpFull32f {
  using T = float;
  static constexpr int kBlock = 16;
  static F32x8 lanes(F32x8 x) {
    // s = x * 4/ln 2 + shifter, fused: the low 11 bits of s hold m + 508.
    const F32x8 s = fma(x, f32x8(C.inv_ln2_by_4), f32x8(C.shifter));
    const F32x8 m = s - f32x8(C.shifter);
    // r = x - m ln2/4, two fused steps.
    F32x8 r = fnma(m, f32x8(C.ln2_by_4_hi), x);
    r = fnma(m, f32x8(C.ln2_by_4_lo), r);
    // (hi, lo) = row j = m mod 4: bits 1..0 of s select within the register table.
    const I32x8 sb = as_i32(s);
    const F32x8 hi = permute_in_halves(broadcast4(ExpQuarterTable_32f.hi), sb);
    const F32x8 lo = permute_in_halves(broadcast4(ExpQuarterTable_32f.lo), sb);
    // z = 2^k: bits 2..9 of s are k + 127, moved into the exponent field.
    const F32x8 z = as_f32(shl<21>(sb) & i32x8(0x7f800000));
    // q = a2 r^2 + a3 r^3 + a4 r^4 + lo.
    F32x8 q = fma(f32x8(C.a4), r, f32x8(C.a3));
    const F32x8 w = r * r;
    q = fma(q, r, f32x8(C.a2));
    q = fma(q, w, lo);
    // y = T (1 + r + q) with T = hi 2^k exact.
    const F32x8 t = hi * z;
    const F32x8 u = q + r;
    return fma(u, t, t);
  }
  // not(|x| <= 87.3365402): true for NaN.
  static F32x8 special(F32x8 x) { return nle(andnot(f32x8(-0.0f), x), f32x8(C.lane_limit)); }
  static int element(const float* x, float* y) { return ExpSpecialInDouble_32f(x, y); }
};

}  // namespace

QX_KERNEL(Exp, 32f, _A24, ExpFull32f)

}  // namespace qx
