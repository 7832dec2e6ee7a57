// atan2(y, x) on 32f at A21, A24 and A11: Atan2VecCore_32f of the level on every lane, the zero
// fix-up for lanes with a zero operand, and Atan2Core_32f for the other lanes outside the
// level's fast range. Blocks of 8 (A21, A11) and 16 (A24, two halves); tails of up to 8 lanes
// filled with 0.75, which is never flagged. Nothing is reported.
// Measured against MPFR (sampled): A24 0.855 ulp, A21 3.303 ulp, A11 2^-12.12 relative.
#include "common/atan2_vec_core_32f.h"
#include "common/atan_core.h"
#include "frame/dispatch.h"
#include "frame/kernel.h"

namespace qx {
namespace {

template <Atan2Level32 Level, int Block> struct Atan2Kernel32f {
  using T = float;
  static constexpr int kBlock = Block;
  QX_INLINE static F32x8 lanes(F32x8 y, F32x8 x) { return Atan2VecCore_32f<Level>(y, x); }
  QX_INLINE static F32x8 special(F32x8 y, F32x8 x) { return Atan2VecFlag_32f<Level>(y, x); }
  static void element(const float* y, const float* x, float* r) { Atan2Core_32f(*y, *x, r); }
};

struct Atan2NearFull32f : Atan2Kernel32f<Atan2Level32::A21, 8> {};
struct Atan2Full32f : Atan2Kernel32f<Atan2Level32::A24, 16> {};
struct Atan2Half32f : Atan2Kernel32f<Atan2Level32::A11, 8> {};

}  // namespace

QX_KERNEL(Atan2, 32f, _A21, Atan2NearFull32f)
QX_KERNEL(Atan2, 32f, _A24, Atan2Full32f)
QX_KERNEL(Atan2, 32f, _A11, Atan2Half32f)

}  // namespace qx
