// The wrappers of the complex decimal logarithm (never reports: log10 0 is -infinity with
// status 0) and of the complex powers (overflowed elements reported). Powx on Complex32fc takes
// its constant by value; on Complex64fc the exported entry hands over a copy.
#include "complex_func/wrappers.h"

namespace qx {

QX_WRAPPERS(Log10, Log10Core_64fc, false)

QX_KERNEL(Pow, 32fc, _A21, PowWrapper<Complex32fc, PowCore_64fc>)
QX_KERNEL(Pow, 32fc, _A24, PowWrapper<Complex32fc, PowCore_64fc>)
QX_KERNEL(Pow, 32fc, _A11, PowWrapper<Complex32fc, PowCore_64fc>)
QX_KERNEL(Pow, 64fc, _A50, PowWrapper<Complex64fc, PowCore_64fc>)
QX_KERNEL(Pow, 64fc, _A53, PowWrapper<Complex64fc, PowCore_64fc>)
QX_KERNEL(Pow, 64fc, _A26, PowWrapper<Complex64fc, PowCore_64fc>)

QX_KERNEL(Powx, 32fc, _A21, PowxWrapper<Complex32fc, PowCore_64fc>)
QX_KERNEL(Powx, 32fc, _A24, PowxWrapper<Complex32fc, PowCore_64fc>)
QX_KERNEL(Powx, 32fc, _A11, PowxWrapper<Complex32fc, PowCore_64fc>)
QX_KERNEL(Powx, 64fc, _A50, PowxWrapper<Complex64fc, PowCore_64fc>)
QX_KERNEL(Powx, 64fc, _A53, PowxWrapper<Complex64fc, PowCore_64fc>)
QX_KERNEL(Powx, 64fc, _A26, PowxWrapper<Complex64fc, PowCore_64fc>)

}  // namespace qx
