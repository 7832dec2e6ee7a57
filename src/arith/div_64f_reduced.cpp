// a / b and 1 / x on 64f at near-full (A50) and half (A26) accuracy, with no division on the
// vector path.
//
// Seed. From the high word h of b (sign, 11-bit exponent E, top 20 fraction bits) build the
// float f in [1, 2) whose fraction is those 20 bits followed by three zeros, take the
// processor's single-precision reciprocal estimate r = est(f) (|rel| <= 1.5 * 2^-12), and make
// the double seed y0 whose high word is
//   (bits(r) >> 3) - (h AND 0xfff00000) + 0x77f00000,   low word 0:
// the shift moves r's exponent and top 20 fraction bits onto the double fields, the subtraction
// gives the exponent e_r + 1919 - E (2045 - E for r in [0.5, 1)) and b's sign. So
// y0 = sign(b) * r' * 2^(1023 - E), r' being r cut to 20 fraction bits.
//
// Refinement. e = 1 - y0 b (fused), then the truncated series 1/(1 - e) - 1:
//   A50: s = e + e^2 + e^3 + e^4 (Horner, three fused steps),  y = s y0 + y0 = (1 - e^5) / b
//   A26: s = e + e^2 (one fused step),                         y = (1 - e^3) / b
// The estimate bound and the two cuts to 20 fraction bits keep |e| below 2^-11.4, so the
// truncation leaves a relative error below 2^-57 at A50 and below 2^-34 at A26, before the last
// rounding. Bounds: Inv A50 <= 0.57 ulp, Div A50 (one more rounding in a * y) <= 1.7 ulp, A26
// relative error <= 2^-34. The low bits of A26, and rarely the last bit of A50, follow the
// processor's estimate. Measured on one model (2^26 random pairs, every 20-bit leading fraction):
// Inv A50 0.52 ulp, Div A50 1.48 ulp, Inv and Div A26 0.54 * 2^-34 = 2^-34.9 relative.
//
// Lane test on h alone: ((h AND 0x7fffffff) + 0x7fe00000) >s -5242881 selects E in
// {0, 1, 2045, 2046, 2047}: zeros, subnormals, |b| < 2^-1021, |b| >= 2^1022 (whose reciprocal is
// subnormal or zero), infinities and NaNs. Those lanes go to DivSpecialLane, one correctly
// rounded division, code 18 for a zero divisor. Every other divisor has 2^-1021 <= |b| < 2^1022,
// and its seed exponent 2045 - E (or 2046 - E when r = 1) stays within the normal range.
//
// The high words are handled in place, in the odd 32-bit lanes of each vector of four doubles;
// the even lanes compute a harmless by-product that the low-word mask clears. Per lane this is
// bit for bit the computation on eight packed high words.
#include "arith/div_lane.h"
#include "frame/dispatch.h"
#include "frame/kernel.h"

namespace qx {
namespace {

static constexpr struct {
  std::uint32_t magnitude = 0x7fffffff;
  std::uint32_t range_offset = 0x7fe00000;
  std::int32_t range_limit = -5242881;          // 0xffafffff
  std::uint32_t fraction = 0x007ffff8;          // top 20 fraction bits after << 3
  std::uint32_t float_one = 0x3f800000;
  std::uint32_t sign_exponent = 0xfff00000;
  std::uint32_t seed_exponent = 0x77f00000;     // 1919 in the exponent field
  std::uint64_t high_word = 0xffffffff00000000ull;
  double one = 1.0;
} C;

// The divisor's words as 32-bit lanes: lane 2k+1 is the high word of double k.
QX_INLINE I32x8 words(F64x4 b) { return as_i32(as_i64(b)); }

// E in {0, 1, 2045, 2046, 2047}; the sign bit of each double lane is its high word's result.
QX_INLINE F64x4 seed_unsafe(F64x4 b) {
  const I32x8 h = words(b);
  const I32x8 t = (h & u32x8(C.magnitude)) + u32x8(C.range_offset);
  return as_f64(as_i64(gt(t, i32x8(C.range_limit))));
}

// y0 = sign(b) * est(1.fraction20(b)) cut to 20 bits * 2^(1023 - E), low word zero.
QX_INLINE F64x4 seed(F64x4 b) {
  const I32x8 h = words(b);
  const I32x8 f = (shl<3>(h) & u32x8(C.fraction)) | u32x8(C.float_one);
  const I32x8 r = as_i32(rcp_estimate(as_f32(f)));
  const I32x8 y0 = shr<3>(r) - (h & u32x8(C.sign_exponent)) + u32x8(C.seed_exponent);
  return as_f64(as_i64(y0) & u64x4(C.high_word));
}

// y = y0 (1 + e + e^2 + e^3 + e^4), e = 1 - y0 b.
QX_INLINE F64x4 reciprocal_a50(F64x4 b) {
  const F64x4 y0 = seed(b);
  const F64x4 e = fnma(y0, b, f64x4(C.one));
  F64x4 s = fma(e, e, e);  // e + e^2
  s = fma(s, e, e);        // e + e^2 + e^3
  s = fma(s, e, e);        // e + e^2 + e^3 + e^4
  return fma(s, y0, y0);
}

// y = y0 (1 + e + e^2), e = 1 - y0 b.
QX_INLINE F64x4 reciprocal_a26(F64x4 b) {
  const F64x4 y0 = seed(b);
  const F64x4 e = fnma(y0, b, f64x4(C.one));
  const F64x4 s = fma(e, e, e);
  return fma(s, y0, y0);
}

struct DivNearFull64f {
  using T = double;
  static constexpr int kBlock = 16;
  static F64x4 lanes(F64x4 a, F64x4 b) { return a * reciprocal_a50(b); }
  static F64x4 special(F64x4, F64x4 b) { return seed_unsafe(b); }
  static int element(const double* a, const double* b, double* y) { return DivSpecialLane(*a, *b, y); }
};

struct DivHalf64f {
  using T = double;
  static constexpr int kBlock = 32;
  static F64x4 lanes(F64x4 a, F64x4 b) { return a * reciprocal_a26(b); }
  static F64x4 special(F64x4, F64x4 b) { return seed_unsafe(b); }
  static int element(const double* a, const double* b, double* y) { return DivSpecialLane(*a, *b, y); }
};

struct InvNearFull64f {
  using T = double;
  static constexpr int kBlock = 32;
  static F64x4 lanes(F64x4 x) { return reciprocal_a50(x); }
  static F64x4 special(F64x4 x) { return seed_unsafe(x); }
  static int element(const double* x, double* y) { return DivSpecialLane(C.one, *x, y); }
};

struct InvHalf64f {
  using T = double;
  static constexpr int kBlock = 32;
  static F64x4 lanes(F64x4 x) { return reciprocal_a26(x); }
  static F64x4 special(F64x4 x) { return seed_unsafe(x); }
  static int element(const double* x, double* y) { return DivSpecialLane(C.one, *x, y); }
};

}  // namespace

QX_KERNEL(Div, 64f, _A50, DivNearFull64f)
QX_KERNEL(Div, 64f, _A26, DivHalf64f)
QX_KERNEL(Inv, 64f, _A50, InvNearFull64f)
QX_KERNEL(Inv, 64f, _A26, InvHalf64f)

}  // namespace qx
