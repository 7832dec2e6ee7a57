// hypot(a, b) = sqrt(a^2 + b^2) on 32f (A24, A21, A11; blocks of 32) and 64f (A53: blocks of 16;
// A50, A26: blocks of 32): HypotVecCore_32f / _64f on every lane, HypotCore_32f / _64f on the
// lanes it flags. Nothing is reported. The destination may be either source.
#include "common/hypot_core.h"
#include "common/hypot_vec_core.h"
#include "frame/dispatch.h"
#include "frame/kernel.h"

namespace qx {
namespace {

template <HypotLevel L> struct Hypot32f {
  using T = float;
  static constexpr int kBlock = 32;
  static constexpr bool kLanesFlag = true;
  QX_INLINE static F32x8 lanes(F32x8 a, F32x8 b, F32x8& flag) { return HypotVecCore_32f<L>(a, b, flag); }
  static void element(const float* a, const float* b, float* y) { HypotCore_32f(a, b, y); }
};

template <HypotLevel L> struct Hypot64f {
  using T = double;
  static constexpr int kBlock = L == HypotLevel::Full ? 16 : 32;
  static constexpr bool kLanesFlag = true;
  QX_INLINE static F64x4 lanes(F64x4 a, F64x4 b, F64x4& flag) { return HypotVecCore_64f<L>(a, b, flag); }
  static void element(const double* a, const double* b, double* y) { HypotCore_64f(a, b, y); }
};

}  // namespace

QX_KERNEL(Hypot, 32f, _A24, Hypot32f<HypotLevel::Full>)
QX_KERNEL(Hypot, 32f, _A21, Hypot32f<HypotLevel::NearFull>)
QX_KERNEL(Hypot, 32f, _A11, Hypot32f<HypotLevel::Half>)
QX_KERNEL(Hypot, 64f, _A53, Hypot64f<HypotLevel::Full>)
QX_KERNEL(Hypot, 64f, _A50, Hypot64f<HypotLevel::NearFull>)
QX_KERNEL(Hypot, 64f, _A26, Hypot64f<HypotLevel::Half>)

}  // namespace qx
