// e^x - 1 on 32f at near-full (A21) and half (A11) accuracy.
//
//   x = (64k + j) ln 2 / 64 + r  (A21),   x = (32k + j) ln 2 / 32 + r  (A11),
//   e^x - 1 = (2^k 2^(j/N) - 1) + 2^k 2^(j/N) (e^r - 1),
//
// with n = 64k + j (or 32k + j) the integer nearest to x N / ln 2, 2^(j/N) from a table, e^r - 1
// from a short polynomial, and 2^k and the row offset both read from the bits of n plus a
// shifter. The 1 is subtracted from the exactly scaled table value before the small terms are
// added, so there is no cancellation of a rounded e^x near x = 0 and no loss near -1.
//
// The vector path serves |x| <= 86.6433945 (125 ln 2 rounded to float): there |n| <= 8000,
// k lies in -125 .. 125, 2^k and every scaled table value are normal and no step overflows.
// Other lanes (and NaNs) are recomputed by Expm1Special_32f; only overflow is reported.
// Blocks of 16 elements, two vectors of 8. Every lane's table offset is masked into the table,
// flagged lanes included, so the table is never read outside its bounds.
#include <bit>

#include "explog/expm1_element_32f.h"
#include "explog/expm1_tables_32f.h"
#include "common/pair_lookup_32f.h"
#include "frame/dispatch.h"
#include "frame/kernel.h"

namespace qx {
namespace {

// The largest magnitude the vector path serves, and the lane test against it: not (|x| <= T),
// true for |x| > 86.6433945, both infinities and NaNs.
constexpr float kExpm1VectorBound = std::bit_cast<float>(0x42ad496bu);  // 86.6433945
QX_INLINE F32x8 expm1_special_lanes(F32x8 x) {
  return nle(x & f32x8_bits(0x7fffffffu), f32x8(kExpm1VectorBound));
}

// Near-full. The cubic r + q1 r^2 + q2 r^3 has relative error below 1.8e-9 (2^-29.0) against
// e^r - 1 for |r| <= ln 2 / 128. Computed as below, every result of the vector path is within
// 2 ulp of e^x - 1: the largest error over all its inputs is 1.68 ulp (x = 0.0272457916).
// With the single-precision exponential of the special routine above 86.6433945 the largest
// error is 2.50 ulp (x = 88.0291519).
struct Expm1NearFullConst {
  static constexpr float inv_step = std::bit_cast<float>(0x42b8aa3bu);  // 92.3324814, 64/ln 2
  // ln 2 / 64 = c1 + c2: c1 = 355 * 2^-15 has 9 significant bits, so n * c1 is exact.
  static constexpr float c1 = std::bit_cast<float>(0x3c318000u);  // 0.0108337402
  static constexpr float c2 = std::bit_cast<float>(0xb65e8083u);  // -3.31553815e-06
  // 1.875 * 2^20 + 127 * 64: n + S is exact, its bits hold j = n mod 64 at bits 3 to 8 (the
  // byte offset 8j) and 127 + k at bits 9 to 16.
  static constexpr float shifter = std::bit_cast<float>(0x49f0fe00u);  // 1974208
  static constexpr float q1 = std::bit_cast<float>(0x3f00000fu);       // 0.500000894
  static constexpr float q2 = std::bit_cast<float>(0x3e2aaabfu);       // 0.16666697
};

struct Expm1NearFull32f {
  using T = float;
  static constexpr int kBlock = 16;

  static F32x8 lanes(F32x8 x) {
    using C = Expm1NearFullConst;
    // n = round(x * 64 / ln 2), ties to even, the direction fixed in the instruction.
    const F32x8 n = round<kRoundNearest>(x * f32x8(C::inv_step));
    // r = x - n ln 2 / 64 in two fused steps (c2 < 0, so the second adds).
    F32x8 r = fnma(n, f32x8(C::c1), x);
    r = fnma(n, f32x8(C::c2), r);
    // Row offset 8j and E = bits of 2^k, from the bits of n + S.
    const I32x8 b = as_i32(n + f32x8(C::shifter));
    const I32x8 off = b & i32x8(0x1f8);
    const I32x8 e = shl<14>(b) & i32x8(0x7f800000);
    const PairLanes_32f row = LookupPairs_32f(Expm1Table_32f, off);
    const I32x8 hi = as_i32(row.hi), lo_bits = as_i32(row.lo);
    // Th = 2^k (1 + hiBits / 2^23) exactly; A = 2^k 2^(j/64) - 1 = (Th - 1) + 2^k lo.
    const F32x8 th = as_f32(e | hi);
    F32x8 a = th + f32x8(-1.0f);
    a = fma(as_f32(e), as_f32(lo_bits), a);
    // p = r + r^2 (q1 + q2 r) ~ e^r - 1.
    const F32x8 u = fma(f32x8(C::q2), r, f32x8(C::q1));
    const F32x8 w = r * r;
    const F32x8 p = fma(w, u, r);
    // e^x - 1 = A + (A + 1)(e^r - 1).
    const F32x8 y = fma(a + f32x8(1.0f), p, a);
    // The sign of x ORed in: -0 gives -0; every other result already has x's sign.
    return y | (x & f32x8_bits(0x80000000u));
  }
  static F32x8 special(F32x8 x) { return expm1_special_lanes(x); }
  static int element(const float* x, float* y) { return Expm1Special_32f(x, y); }
};

// Half. The quadratic r + a2 r^2 has relative error below 1.97e-5 (2^-15.6) against e^r - 1
// for |r| <= ln 2 / 64. Largest error over all inputs: 283.7 ulp, a relative error of 2.4e-5
// (x = 0.0108304592).
struct Expm1HalfConst {
  static constexpr float inv_step = std::bit_cast<float>(0x4238aa3bu);  // 46.16624, 32/ln 2
  static constexpr float step = std::bit_cast<float>(0x3cb17218u);      // 0.02166085, ln 2/32
  // 1.5 * 2^21 + 127 * 32: the bits of n + S hold j = n mod 32 at bits 2 to 6 (the byte offset
  // 4j) and 127 + k at bits 7 to 14.
  static constexpr float shifter = std::bit_cast<float>(0x4a403f80u);  // 3149792
  static constexpr float a2 = std::bit_cast<float>(0x3f00000fu);       // 0.5000009
};

struct Expm1Half32f {
  using T = float;
  static constexpr int kBlock = 16;

  static F32x8 lanes(F32x8 x) {
    using C = Expm1HalfConst;
    // n = round(x * 32 / ln 2), ties to even.
    const F32x8 n = round<kRoundNearest>(x * f32x8(C::inv_step));
    // r = x - n ln 2 / 32 in one fused step.
    const F32x8 r = fnma(n, f32x8(C::step), x);
    // q = r + a2 r^2 ~ e^r - 1.
    const F32x8 q = fma(r * r, f32x8(C::a2), r);
    // Entry offset 4j and the bits of 2^k from n + S; B = 2^k 2^(j/32).
    const I32x8 b = as_i32(n + f32x8(C::shifter));
    const I32x8 off = b & i32x8(0x7c);
    const I32x8 e = shl<16>(b) & i32x8(0x7f800000);
    const F32x8 big = as_f32(e | LookupWords_32f(Expm1FracTable_32f, off));
    // e^x - 1 = (B - 1) + B (e^r - 1).
    const F32x8 y = fma(big, q, big + f32x8(-1.0f));
    return y | (x & f32x8_bits(0x80000000u));
  }
  static F32x8 special(F32x8 x) { return expm1_special_lanes(x); }
  static int element(const float* x, float* y) { return Expm1Special_32f(x, y); }
};

}  // namespace

QX_KERNEL(Expm1, 32f, _A21, Expm1NearFull32f)
QX_KERNEL(Expm1, 32f, _A11, Expm1Half32f)

}  // namespace qx
