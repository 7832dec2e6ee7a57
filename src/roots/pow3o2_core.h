// The scalar three-halves powers x^(3/2) of one float and one double: the special-element
// routines of the Pow3o2 kernels. Both return 19 for every negative number (-inf and negative
// subnormals included: the NaN 0x7fc00000 / 0x7ff8000000000000) and 0 otherwise; -0 gives +0, a
// NaN comes back quiet, +inf and overflowing inputs give +inf, tiny inputs +0.
#pragma once

namespace qx {

int Pow3o2Core_32f(const float* x, float* y);
int Pow3o2Core_64f(const double* x, double* y);

}  // namespace qx
