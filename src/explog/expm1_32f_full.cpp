// e^x - 1 on 32f at full accuracy (A24).
//
//   x = (64k + j) ln 2 / 64 + r,   e^x - 1 = (2^k 2^(j/64) - 1) + 2^k 2^(j/64) (e^r - 1),
//
// as in the near-full kernel, but with the reconstruction carried in compensated sums: the
// reduced argument is split as r = rh_hi + r_lo with rh_hi of 12 significant bits, the table
// value 2^(j/64) = hi + lo with hi of 12 significant bits, so that B - 1 (B = 2^k hi) and
// rh_hi B are exact or carry their rounding errors e1, e2 along, and only the small terms
// q_lo B + 2^k lo (1 + q) are rounded before the final sum
//
//   y = S2 + (t1 + t2),  S2 + e2 = (B - 1 - e1) + rh_hi B,  t1 = q_lo B + e2,
//                        t2 = q 2^k lo + (2^k lo + e1).
//
// The cubic r + a2 r^2 + a3 r^3 has relative error below 1.8e-9 (2^-29.0) against e^r - 1 for
// |r| <= ln 2 / 128. The vector path serves |x| <= 86.6433945 (125 ln 2 rounded to float);
// other lanes and NaNs are recomputed by Expm1SpecialFull_32f from the double exponential.
// Blocks of 16 elements, two vectors of 8; the table offset of every lane is masked into the
// table.
//
// Largest error over all float inputs, against the exact e^x - 1: 0.559 ulp (x = 0.00731290644).
#include <bit>

#include "common/exp_core_64f.h"
#include "explog/expm1_tables_32f.h"
#include "common/pair_lookup_32f.h"
#include "frame/dispatch.h"
#include "frame/kernel.h"

namespace qx {
namespace {

struct Expm1FullConst {
  static constexpr float inv_step = std::bit_cast<float>(0x42b8aa3bu);  // 92.33248, 64/ln 2
  // ln 2 / 64 = r_hi + r_lo: r_hi has 9 significant bits, so n * r_hi is exact for |n| <= 8000;
  // r_lo < 0 since r_hi lies above ln 2 / 64.
  static constexpr float r_hi = std::bit_cast<float>(0x3c318000u);  // 0.010833740234375
  static constexpr float r_lo = std::bit_cast<float>(0xb65e8083u);  // -3.3155382e-06
  static constexpr float a2 = std::bit_cast<float>(0x3f00000fu);    // 0.5000009
  static constexpr float a3 = std::bit_cast<float>(0x3e2aaabfu);    // 0.16666697
  // 1.875 * 2^20 + 127 * 64: the bits of n + S hold 8j at bits 3 to 8, 127 + k at bits 9 to 16.
  static constexpr float shifter = std::bit_cast<float>(0x49f0fe00u);  // 1974208
  static constexpr float bound = std::bit_cast<float>(0x42ad496bu);    // 86.643394, 125 ln 2
  static constexpr float overflow = std::bit_cast<float>(0x42b17217u);  // 88.72283
};

// The A24 kernel's special-element routine: e^x from the double exponential, rounded once.
//   x < 0 (-inf included) -> -1;  NaN, +inf -> x*x;  finite x > 88.72283 -> +inf, code 12;
//   otherwise (86.643394 < x <= 88.72283 from the kernel) e^x as a double rounded to float,
//   which for these x is also e^x - 1 rounded to float.
[[gnu::cold]] int Expm1SpecialFull_32f(const float* xp, float* y) {
  const float x = *xp;
  if (x < 0.0f) {
    *y = -1.0f;
    return 0;
  }
  if ((std::bit_cast<std::uint32_t>(x) & 0x7f800000u) == 0x7f800000u) {
    *y = x * x;
    return 0;
  }
  if (x > Expm1FullConst::overflow) {
    *y = std::bit_cast<float>(0x7f800000u);
    return StatusOverflow;
  }
  double e;
  ExpSpecial_64f(static_cast<double>(x), &e);  // a normal double below FLT_MAX here, code 0
  *y = static_cast<float>(e);
  return 0;
}

struct Expm1Full32f {
  using T = float;
  static constexpr int kBlock = 16;

  static F32x8 lanes(F32x8 x) {
    using C = Expm1FullConst;
    // n = round(x * 64 / ln 2), ties to even.
    const F32x8 n = round<kRoundNearest>(x * f32x8(C::inv_step));
    // rh = x - n r_hi, exact for the lanes served; r = rh - n r_lo.
    const F32x8 rh = fnma(n, f32x8(C::r_hi), x);
    const F32x8 p2 = f32x8(C::r_lo) * n;
    const F32x8 r = rh - p2;
    // rh_hi: rh cut to 12 significant bits, or rh itself when it is x (n = 0); r_lo the rest.
    const F32x8 rh_hi = select(eq(rh, x), rh, as_f32(as_i32(rh) & u32x8(0xfffff000u)));
    const F32x8 r_lo = (rh - rh_hi) - p2;
    // q = r + r^2 (a2 + a3 r) ~ e^r - 1, as rh_hi + q_lo.
    const F32x8 pa = fma(f32x8(C::a3), r, f32x8(C::a2));
    const F32x8 q_lo = fma(pa, r * r, r_lo);
    const F32x8 q = q_lo + rh_hi;
    // Row j and 2^k from the bits of n + S; B = 2^k hi_j exactly, L = 2^k lo_j.
    const I32x8 b = as_i32(n + f32x8(C::shifter));
    const I32x8 off = b & i32x8(0x1f8);
    const F32x8 two_k = as_f32(shl<14>(b) & i32x8(0x7f800000));
    const PairLanes_32f row = LookupPairs_32f(Expm1Table_32f, off);
    const I32x8 hi = as_i32(row.hi), lo_bits = as_i32(row.lo);
    const F32x8 big_b = as_f32(as_i32(two_k) | hi);
    const F32x8 l = as_f32(lo_bits) * two_k;
    // S1 + e1 = B - 1 exactly (two-sum with the larger operand first).
    const F32x8 s1 = big_b + f32x8(-1.0f);
    const F32x8 b_small = le(big_b & f32x8_bits(0x7fffffffu), f32x8(1.0f));
    const F32x8 big = select(b_small, f32x8(-1.0f), big_b);
    const F32x8 small = select(b_small, big_b, f32x8(-1.0f));
    const F32x8 e1 = small + (big - s1);
    // M = rh_hi B (exact: 12 by 12 bits); S2 + e2 = S1 + M.
    const F32x8 m = rh_hi * big_b;
    const F32x8 s2 = s1 + m;
    const F32x8 e2 = m + (s1 - s2);
    // The small terms: q_lo B + e2 and q L + (L + e1).
    const F32x8 t1 = fma(q_lo, big_b, e2);
    const F32x8 t2 = fma(q, l, l + e1);
    const F32x8 y = s2 + (t1 + t2);
    // The sign of x ORed in: -0 gives -0.
    return y | (x & f32x8_bits(0x80000000u));
  }
  static F32x8 special(F32x8 x) {
    return nle(x & f32x8_bits(0x7fffffffu), f32x8(Expm1FullConst::bound));
  }
  static int element(const float* x, float* y) { return Expm1SpecialFull_32f(x, y); }
};

}  // namespace

QX_KERNEL(Expm1, 32f, _A24, Expm1Full32f)

}  // namespace qx
