// The scalar cube roots of one float and one double, the special-element routines of the Cbrt
// kernels: every input has a result (a zero, an infinity or a NaN passes through with its
// sign; a NaN made quiet) and none reports.
#pragma once

namespace qx {

void CbrtCore_32f(float x, float* y);
void CbrtCore_64f(double x, double* y);

}  // namespace qx
