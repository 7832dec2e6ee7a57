// a / b and 1 / x on 32f and 64f at full accuracy: the correctly rounded IEEE quotient.
//
// The vector path is the processor's division (round to nearest even under the guard), one per
// vector, four (single) or eight (double) in flight per block of 32. Its IEEE result is already
// right for infinities, NaNs and subnormal divisors; only the lanes that must be reported are
// selected and redone by DivSpecialLane, which gives the same quotient and code 18 for a zero
// divisor:
//   single: b == 0.0 (ordered: +0 and -0 only; a subnormal divisor stays on the vector path);
//   double: (b AND 0x7ff0000000000000) == 0.0, a zero exponent field: zeros and subnormals,
//           the subnormals coming back with code 0.
// Inv of a nonzero |x| <= 2^-128 (single) or 2^-1024 (double) overflows to infinity, unreported.
#include "arith/div_lane.h"
#include "frame/dispatch.h"
#include "frame/kernel.h"

namespace qx {
namespace {

static constexpr struct {
  std::uint64_t exponent_mask_64 = 0x7ff0000000000000ull;  // biased exponent field of a double
} C;

// Lanes whose divisor is +0 or -0.
QX_INLINE F32x8 zero_divisor(F32x8 b) { return eq(b, f32x8(0.0f)); }
// Lanes whose divisor has a zero exponent field: +-0 and the subnormals.
QX_INLINE F64x4 zero_exponent(F64x4 b) { return eq(b & f64x4_bits(C.exponent_mask_64), f64x4(0.0)); }

struct DivFull32f {
  using T = float;
  static constexpr int kBlock = 32;
  static F32x8 lanes(F32x8 a, F32x8 b) { return a / b; }
  static F32x8 special(F32x8, F32x8 b) { return zero_divisor(b); }
  static int element(const float* a, const float* b, float* y) { return DivSpecialLane(*a, *b, y); }
};

struct InvFull32f {
  using T = float;
  static constexpr int kBlock = 32;
  static F32x8 lanes(F32x8 x) { return f32x8(1.0f) / x; }
  static F32x8 special(F32x8 x) { return zero_divisor(x); }
  static int element(const float* x, float* y) { return DivSpecialLane(1.0f, *x, y); }
};

struct DivFull64f {
  using T = double;
  static constexpr int kBlock = 32;
  static F64x4 lanes(F64x4 a, F64x4 b) { return a / b; }
  static F64x4 special(F64x4, F64x4 b) { return zero_exponent(b); }
  static int element(const double* a, const double* b, double* y) { return DivSpecialLane(*a, *b, y); }
};

struct InvFull64f {
  using T = double;
  static constexpr int kBlock = 32;
  static F64x4 lanes(F64x4 x) { return f64x4(1.0) / x; }
  static F64x4 special(F64x4 x) { return zero_exponent(x); }
  static int element(const double* x, double* y) { return DivSpecialLane(1.0, *x, y); }
};

}  // namespace

QX_KERNEL(Div, 32f, _A24, DivFull32f)
QX_KERNEL(Inv, 32f, _A24, InvFull32f)
QX_KERNEL(Div, 64f, _A53, DivFull64f)
QX_KERNEL(Inv, 64f, _A53, InvFull64f)

}  // namespace qx
