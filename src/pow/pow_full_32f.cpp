// x^y on 32f at full accuracy (blocks of 16): PowVecCore_32f computes every lane in double
// (ln x from the reciprocal-estimate step of the double logarithm, e^w from 2048 steps of
// 2^(j/2048) with one linear term) and rounds once to float. Lanes whose base is not a positive
// normal number below the largest finite float, whose exponent is infinite or NaN, or whose
// product |y ln x| reaches 103.97210693359375 are recomputed by PowCore_32f, which gives all
// special values and the only code (StatusDomain). The destination may be either source.
// Measured worst errors against MPFR: see tests/accuracy/rows/pow.inc.
#include "frame/dispatch.h"
#include "frame/kernel.h"
#include "pow/pow_core_32f.h"
#include "pow/pow_vec_core_32f.h"

namespace qx {
namespace {

struct PowFull32f {
  using T = float;
  static constexpr int kBlock = 16;
  static constexpr bool kLanesFlag = true;
  QX_INLINE static F32x8 lanes(F32x8 x, F32x8 y, F32x8& flag) {
    const F32x8 v = PowVecCore_32f(x, to_f64_lo(y), to_f64_hi(y), flag);
    flag = flag | as_f32(eq(as_i32(y) & i32x8(0x7f800000), i32x8(0x7f800000)));
    return v;
  }
  static int element(const float* x, const float* y, float* r) { return PowCore_32f(*x, *y, r); }
};

}  // namespace

QX_KERNEL(Pow, 32f, _A24, PowFull32f)

}  // namespace qx
