// The wrappers of the complex circular and hyperbolic functions. Cos, Cosh, Sin and Sinh report
// overflowed elements; Tan and Tanh never report.
#include "complex_func/wrappers.h"

namespace qx {

QX_WRAPPERS(Cos, CosCore_64fc, true)
QX_WRAPPERS(Cosh, CoshCore_64fc, true)
QX_WRAPPERS(Sin, SinCore_64fc, true)
QX_WRAPPERS(Sinh, SinhCore_64fc, true)
QX_WRAPPERS(Tan, TanCore_64fc, false)
QX_WRAPPERS(Tanh, TanhCore_64fc, false)

}  // namespace qx
