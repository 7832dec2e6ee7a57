// |x| on 32f and 64f: clear the sign bit, then add +0.0. The addition returns every non-NaN
// operand unchanged and quiets a signalling NaN, keeping its payload.
#include "frame/dispatch.h"
#include "frame/kernel.h"

namespace qx {
namespace {

struct AbsFull32f {
  using T = float;
  static constexpr int kBlock = 32;
  static F32x8 lanes(F32x8 x) { return (x & f32x8_bits(0x7fffffffu)) + f32x8(0.0f); }
};

struct AbsFull64f {
  using T = double;
  static constexpr int kBlock = 32;
  static F64x4 lanes(F64x4 x) { return (x & f64x4_bits(0x7fffffffffffffffull)) + f64x4(0.0); }
};

}  // namespace

QX_KERNEL(Abs, 32f, _A24, AbsFull32f)
QX_KERNEL(Abs, 64f, _A53, AbsFull64f)

}  // namespace qx
