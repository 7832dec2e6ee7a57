// LnSpecial_64fc: the complex logarithm of one Complex64fc element that the vector kernels
// flag (a part outside [2^-500, 2^500) in magnitude: zeros, subnormals, tiny and huge parts,
// infinities, NaNs), with the special values of C99 Annex G. The real part is computed in x87
// extended precision, where x^2 + y^2 neither overflows nor underflows for finite doubles; the
// imaginary part is the scalar double arc tangent. It reports nothing.
//
// The extended steps run at 64-bit precision (the routine raises the x87 precision control
// itself when the caller's is lower, and restores it) and in the caller's x87 rounding mode,
// which the kernels' guard leaves alone; the double steps round to nearest.
#pragma once

#include "qelfx.h"

namespace qx {

// Reads *src, writes dst->re, then dst->im.
void LnSpecial_64fc(const Complex64fc* src, Complex64fc* dst);

}  // namespace qx
