// Modf on 32f and 64f: x split into its integer part trunc(x) (to dst1) and its fractional part
// x - trunc(x) (to dst2), both with the sign of x. Exact.
//
// Per lane:
//   t = trunc(x)                toward zero, fixed in the instruction, raises inexact
//   f = (x - t) | sign(x)       exact; +0 from an integral x becomes -0 for a negative one
// A subnormal gives a zero of its sign and itself. Lanes whose exponent field is all ones are
// special and follow one rule: a NaN gives x + x (quieted, sign and payload kept) in both
// parts; an infinity gives itself and a zero of its sign. The 32f kernel applies the rule in
// its result vectors; the 64f kernel stages the block and calls ModfElement_64f per lane.
// Each block and tail group stores its integer parts before its fractional parts, so with
// dst1 == dst2 the array ends up holding the fractions. Nothing is reported: status StatusOk.
#include <bit>
#include <cstdint>

#include "frame/dispatch.h"
#include "frame/kernel.h"

namespace qx {

namespace {

constexpr double kSignedZero64f[2] = {0.0, -0.0};

}  // namespace

// One special lane of the 64f kernel (x infinite or NaN).
[[gnu::cold, gnu::noinline]] void ModfElement_64f(double x, double* intPart, double* fracPart) {
  const std::uint64_t b = std::bit_cast<std::uint64_t>(x);
  if ((b & 0x000fffffffffffffull) != 0) {
    const double q = x + x;  // the NaN quieted
    *intPart = q;
    *fracPart = q;
  } else {
    *intPart = x;
    *fracPart = kSignedZero64f[b >> 63];
  }
}

namespace {

// The special rule on whole vectors, for the lanes in `special`. The sum x + x runs on the
// NaN lanes only (the others add +0 to +0), so a large finite x cannot overflow here.
[[gnu::always_inline]] inline void modf_special_32f(F32x8 x, F32x8 special, F32x8& ip,
                                                    F32x8& fp) {
  const F32x8 sign = x & f32x8_bits(0x80000000u);
  // NaN: (bits & 0x7fffffff) >= 0x7f800001, unsigned; the masked value is non-negative, so a
  // signed compare against 0x7f800000 says the same.
  const I32x8 mag = as_i32(x) & u32x8(0x7fffffffu);
  const F32x8 nan = as_f32(gt(mag, u32x8(0x7f800000u)));
  const F32x8 xn = nan & x;
  const F32x8 q = xn + xn;                           // x + x on NaN lanes, +0 elsewhere
  ip = select(special, select(nan, q, x), ip);       // NaN: x + x; infinity: x
  fp = select(special, select(nan, q, sign), fp);    // NaN: x + x; infinity: zero of its sign
}

struct Modf32f {
  using T = float;
  static constexpr int kBlock = 32;  // four vectors of 8
  static F32x8 lanes(F32x8 x, F32x8& frac) {
    F32x8 ip = round<kRoundTowardZero>(x);                  // integer part, sign of x
    F32x8 fp = (x - ip) | (x & f32x8_bits(0x80000000u));    // fractional part, sign of x
    const I32x8 e = u32x8(0x7f800000u);
    const F32x8 special = as_f32(eq(as_i32(x) & e, e));     // exponent field all ones
    if (bits_of(special) != 0) [[unlikely]] modf_special_32f(x, special, ip, fp);
    frac = fp;
    return ip;
  }
};

struct Modf64f {
  using T = double;
  static constexpr int kBlock = 16;  // four vectors of 4
  static F64x4 lanes(F64x4 x, F64x4& frac) {
    const F64x4 ip = round<kRoundTowardZero>(x);
    frac = (x - ip) | (x & f64x4_bits(0x8000000000000000ull));
    return ip;
  }
  static F64x4 special(F64x4 x) {
    const I64x4 e = u64x4(0x7ff0000000000000ull);
    return as_f64(eq(as_i64(x) & e, e));
  }
  static void element(const double* x, double* ip, double* fp) { ModfElement_64f(*x, ip, fp); }
};

}  // namespace

QX_KERNEL(Modf, 32f, , Modf32f)
QX_KERNEL(Modf, 64f, , Modf64f)

}  // namespace qx
