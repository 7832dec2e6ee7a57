// The scalar two-thirds powers |x|^(2/3) of one float and one double, the special-element
// routines of the Pow2o3 kernels: +-0 gives +0, +-inf +inf, a NaN comes back quiet; nothing
// reports.
#pragma once

namespace qx {

void Pow2o3Core_32f(float x, float* y);
void Pow2o3Core_64f(const double* x, double* y);

}  // namespace qx
