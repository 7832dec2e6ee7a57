// 1/sqrt x on 32f: the exported A21/A11 kernel (one kernel in both entries, one HookWord) and
// the A24 kernel (see invsqrt_32f_kernels.h).
#include "frame/dispatch.h"
#include "roots/invsqrt_32f_kernels.h"

namespace qx {

Status InvSqrt_32f_A21(const float* src, float* dst, int len) {
  return run_unary<InvSqrtNearFull32f<void>>(src, dst, len);
}
Status InvSqrt_32f_A24(const float* src, float* dst, int len) {
  return run_unary<InvSqrtFull32f<void>>(src, dst, len);
}

}  // namespace qx
