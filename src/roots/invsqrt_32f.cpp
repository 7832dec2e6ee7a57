// 1/sqrt x on 32f: the exported A21/A11 kernel (one kernel in both entries, one HookWord) and
// the A24 kernel (see invsqrt_32f_kernels.h).
#include "frame/dispatch.h"
#include "roots/invsqrt_32f_kernels.h"

namespace qx {

QX_KERNEL(InvSqrt, 32f, _A21, InvSqrtNearFull32f<void>)
QX_KERNEL(InvSqrt, 32f, _A11, InvSqrtNearFull32f<void>)
QX_KERNEL(InvSqrt, 32f, _A24, InvSqrtFull32f<void>)

}  // namespace qx
