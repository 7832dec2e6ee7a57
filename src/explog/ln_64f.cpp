// ln x on 64f at A50, A53 and A26: LogVecCore_64f on every positive normal lane, LogCore_64f
// (with its pole and domain codes) on every other lane. Blocks of 16, tails of up to 4 lanes
// filled with 0.75, which never flags.
#include "common/log_core_64f.h"
#include "common/log_vec_core_64f.h"
#include "frame/dispatch.h"
#include "frame/kernel.h"

namespace qx {
namespace {

template <LogVecLevel Level> struct Ln64f {
  using T = double;
  static constexpr int kBlock = 16;
  QX_INLINE static F64x4 lanes(F64x4 x) { return LogVecCore_64f<Level>(x); }
  QX_INLINE static F64x4 special(F64x4 x) { return LogVecFlag_64f(x); }
  static int element(const double* x, double* y) { return LogCore_64f(x, y); }
};

}  // namespace

QX_KERNEL(Ln, 64f, _A50, Ln64f<LogVecLevel::A50>)
QX_KERNEL(Ln, 64f, _A53, Ln64f<LogVecLevel::A53>)
QX_KERNEL(Ln, 64f, _A26, Ln64f<LogVecLevel::A26>)

}  // namespace qx
