// Frac on 32f and 64f: x - trunc(x) with the sign of x. Exact.
//
// Per lane:
//   t = trunc(x)                toward zero, fixed in the instruction, raises inexact
//   f = x - t                   exact for finite x; +0 for an integral x (round to nearest)
//   result = f | sign(x)        -0 for -0 and for every integral negative x; a nonzero f
//                               already has the sign of x
// A subnormal truncates to a zero of its sign, so its result is x itself. Lanes whose exponent
// field is all ones (infinities and NaNs) are special: the block's results are staged, the
// element routine rewrites those lanes (NaN: x + x, the NaN quieted with its sign and payload;
// +-inf: +-0), and the staged block is stored. Nothing is reported: status StatusOk.
#include <bit>
#include <cstdint>

#include "frame/dispatch.h"
#include "frame/kernel.h"

namespace qx {

namespace {

constexpr float kSignedZero32f[2] = {0.0f, -0.0f};
constexpr double kSignedZero64f[2] = {0.0, -0.0};

}  // namespace

// One special lane (x infinite or NaN): the fractional part of an infinity is a zero of its
// sign; that of a NaN is the NaN, quieted by x + x.
[[gnu::cold, gnu::noinline]] void FracElement_32f(float x, float* out) {
  const std::uint32_t b = std::bit_cast<std::uint32_t>(x);
  if ((b & 0x007fffffu) != 0) *out = x + x;
  else *out = kSignedZero32f[b >> 31];
}

[[gnu::cold, gnu::noinline]] void FracElement_64f(double x, double* out) {
  const std::uint64_t b = std::bit_cast<std::uint64_t>(x);
  if ((b & 0x000fffffffffffffull) != 0) *out = x + x;
  else *out = kSignedZero64f[b >> 63];
}

namespace {

struct Frac32f {
  using T = float;
  static constexpr int kBlock = 16;  // two vectors of 8
  static F32x8 lanes(F32x8 x) {
    const F32x8 t = round<kRoundTowardZero>(x);     // integer part, sign of x
    return (x - t) | (x & f32x8_bits(0x80000000u));  // exact difference, sign of x
  }
  // Exponent field all ones: infinity or NaN.
  static F32x8 special(F32x8 x) {
    const I32x8 e = u32x8(0x7f800000u);
    return as_f32(eq(as_i32(x) & e, e));
  }
  static void element(const float* x, float* y) { FracElement_32f(*x, y); }
};

struct Frac64f {
  using T = double;
  static constexpr int kBlock = 16;  // four vectors of 4
  static F64x4 lanes(F64x4 x) {
    const F64x4 t = round<kRoundTowardZero>(x);
    return (x - t) | (x & f64x4_bits(0x8000000000000000ull));
  }
  // Exponent field (all in the upper word) all ones.
  static F64x4 special(F64x4 x) {
    const I64x4 e = u64x4(0x7ff0000000000000ull);
    return as_f64(eq(as_i64(x) & e, e));
  }
  static void element(const double* x, double* y) { FracElement_64f(*x, y); }
};

}  // namespace

QX_KERNEL(Frac, 32f, , Frac32f)
QX_KERNEL(Frac, 64f, , Frac64f)

}  // namespace qx
