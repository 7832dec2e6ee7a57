// The special-element routines of the arc sine and arc cosine kernels, for the lanes outside
// [-1, 1] (and, for the arc cosine, the NaNs): an infinity or a finite |x| > 1 gives the default
// NaN (sign set, payload zero) and StatusDomain; a NaN gives itself quieted and code 0.
#pragma once

namespace qx {

int AsinCore_64f(const double* x, double* y);
int AcosCore_64f(const double* x, double* y);
int AsinCore_32f(const float* x, float* y);
int AcosCore_32f(const float* x, float* y);

}  // namespace qx
