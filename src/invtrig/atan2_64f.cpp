// atan2(y, x) on 64f at A53, A50 and A26: Atan2VecCore_64f of the level on every lane, the zero
// fix-up for lanes with a zero operand, and Atan2Core_64f for the other lanes with |x| or |y|
// outside [2^-1020, 2^993) (subnormals, infinities, NaNs). Blocks of 16 (A53), 4 (A50) and 8
// (A26); tails of up to 4 lanes filled with 0.75, which is never flagged. Nothing is reported.
// Measured against MPFR (sampled): A53 0.800 ulp, A50 2.426 ulp, A26 2^-28.62 relative.
#include "common/atan2_vec_core_64f.h"
#include "common/atan_core.h"
#include "frame/dispatch.h"
#include "frame/kernel.h"

namespace qx {
namespace {

template <Atan2Level64 Level, int Block> struct Atan2Kernel64f {
  using T = double;
  static constexpr int kBlock = Block;
  QX_INLINE static F64x4 lanes(F64x4 y, F64x4 x) { return Atan2VecCore_64f<Level>(y, x); }
  QX_INLINE static F64x4 special(F64x4 y, F64x4 x) { return Atan2VecFlag_64f(y, x); }
  static void element(const double* y, const double* x, double* r) { Atan2Core_64f(*y, *x, r); }
};

struct Atan2Full64f : Atan2Kernel64f<Atan2Level64::A53, 16> {};
struct Atan2NearFull64f : Atan2Kernel64f<Atan2Level64::A50, 4> {};
struct Atan2Half64f : Atan2Kernel64f<Atan2Level64::A26, 8> {};

}  // namespace

QX_KERNEL(Atan2, 64f, _A53, Atan2Full64f)
QX_KERNEL(Atan2, 64f, _A50, Atan2NearFull64f)
QX_KERNEL(Atan2, 64f, _A26, Atan2Half64f)

}  // namespace qx
