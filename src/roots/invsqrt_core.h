// The scalar reciprocal square roots of one double and one float, the special-element routines
// of the InvSqrt kernels. Codes: 18 for +-0 (+-inf), 19 for -inf (the NaN of an invalid
// operation, 0xfff8000000000000 / 0xffc00000) and every negative finite number (the quiet NaN
// 0x7ff8000000000000 / 0x7fc00000); +inf gives +0 and a NaN comes back quiet, with code 0.
#pragma once

namespace qx {

int InvSqrtCore_64f(const double* x, double* y);
int InvSqrtCore_32f(const float* x, float* y);

}  // namespace qx
