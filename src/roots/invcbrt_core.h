// The scalar reciprocal cube roots of one float and one double, the special-element routines of
// the InvCbrt kernels: +-0 gives +-inf with code 18; +-inf gives +-0, a NaN comes back quiet,
// every other input its real x^(-1/3), with code 0.
#pragma once

namespace qx {

int InvCbrtCore_32f(const float* x, float* y);
int InvCbrtCore_64f(const double* x, double* y);

}  // namespace qx
