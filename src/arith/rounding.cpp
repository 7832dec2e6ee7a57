// Floor, Ceil, Trunc, Rint and NearbyInt on 32f and 64f: one vector round-to-integral per
// element, exact for every input.
//
//   Floor      toward -inf,           raises inexact for a non-integral input
//   Ceil       toward +inf,           raises inexact
//   Trunc      toward zero,           raises inexact
//   Rint       the mode in force,     raises inexact
//   NearbyInt  the mode in force,     inexact suppressed
//
// The guard sets round to nearest even, so Rint and NearbyInt give the same values and differ
// only in the inexact flag. The instruction keeps the sign of a zero result (Ceil(-0.5) = -0),
// returns integral values (every |x| >= 2^23 in 32f, 2^52 in 64f), zeros and infinities
// unchanged, and a NaN quieted with its sign and payload. Subnormals are seen as the tiny
// values they are, since the guard turns denormals-are-zero off.
//
// The filler 0.75 of a partial tail group is not integral: the four raising operations set the
// inexact flag through it whenever len is not a multiple of 8 (32f) or 4 (64f).
#include "frame/dispatch.h"
#include "frame/kernel.h"

namespace qx {
namespace {

template <class Elem, int Mode> struct RoundToIntegral {
  using T = Elem;
  static constexpr int kBlock = 32;  // four vectors of 8 floats, eight vectors of 4 doubles
  template <class V> static V lanes(V x) { return round<Mode>(x); }
};

}  // namespace

QX_KERNEL(Floor, 32f, , RoundToIntegral<float, kRoundDown>)
QX_KERNEL(Floor, 64f, , RoundToIntegral<double, kRoundDown>)
QX_KERNEL(Ceil, 32f, , RoundToIntegral<float, kRoundUp>)
QX_KERNEL(Ceil, 64f, , RoundToIntegral<double, kRoundUp>)
QX_KERNEL(Trunc, 32f, , RoundToIntegral<float, kRoundTowardZero>)
QX_KERNEL(Trunc, 64f, , RoundToIntegral<double, kRoundTowardZero>)
QX_KERNEL(Rint, 32f, , RoundToIntegral<float, kRoundCurrent>)
QX_KERNEL(Rint, 64f, , RoundToIntegral<double, kRoundCurrent>)
QX_KERNEL(NearbyInt, 32f, , RoundToIntegral<float, kRoundCurrentQuiet>)
QX_KERNEL(NearbyInt, 64f, , RoundToIntegral<double, kRoundCurrentQuiet>)

}  // namespace qx
