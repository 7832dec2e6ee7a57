// Round on 32f and 64f: to the nearest integral value, a tie going away from zero. Exact.
//
// Per lane, with s the sign bit of x and a = |x|:
//   r = roundeven(a)            fixed direction, raises inexact for a non-integral a
//   d = a - r                   exact for finite a, -0.5 <= d <= 0.5
//   r = r + (d == +0.5 ? 1 : +0)  exact; only a tie whose lower neighbour is even (0.5, 2.5)
//                               has d = +0.5, a tie with an odd lower neighbour (1.5) already
//                               went up, and 0.49999997 has d < 0.5 and stays at 0
//   result = r | s              puts the sign back, also on a zero (Round(-0.3) = -0)
// An infinity gives d = inf - inf = NaN, the ordered compare fails and r stays infinite; a NaN
// is quieted by the rounding and gets its sign back from s. Status always StatusOk.
#include "frame/dispatch.h"
#include "frame/kernel.h"

namespace qx {
namespace {

struct RoundHalfAway32f {
  using T = float;
  static constexpr int kBlock = 16;  // two vectors of 8
  static F32x8 lanes(F32x8 x) {
    const F32x8 sign_mask = f32x8_bits(0x80000000u);
    const F32x8 s = x & sign_mask;                  // sign bit alone
    const F32x8 a = andnot(sign_mask, x);           // |x|, a NaN keeps its payload
    F32x8 r = round<kRoundNearest>(a);              // nearest, ties to even
    const F32x8 d = a - r;                          // exact fractional remainder
    r = r + (eq(d, f32x8(0.5f)) & f32x8(1.0f));     // step a lower-even tie away from zero
    return r | s;
  }
};

struct RoundHalfAway64f {
  using T = double;
  static constexpr int kBlock = 8;  // two vectors of 4
  static F64x4 lanes(F64x4 x) {
    const F64x4 sign_mask = f64x4_bits(0x8000000000000000ull);
    const F64x4 s = x & sign_mask;
    const F64x4 a = andnot(sign_mask, x);
    F64x4 r = round<kRoundNearest>(a);
    const F64x4 d = a - r;
    r = r + (eq(d, f64x4(0.5)) & f64x4(1.0));
    return r | s;
  }
};

}  // namespace

QX_KERNEL(Round, 32f, , RoundHalfAway32f)
QX_KERNEL(Round, 64f, , RoundHalfAway64f)

}  // namespace qx
