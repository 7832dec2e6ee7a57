// Expm1Special_32f: the special-element routine of the near-full and half Expm1 32f kernels.
#pragma once

namespace qx {

// For the elements those kernels flag (|x| > 86.6433945 or NaN): reads *x once, always writes
// *y and returns 0 or StatusOverflow (12).
//   x < 0 (every finite negative and -inf) -> -1;  NaN -> x*x, the NaN quieted;  +inf -> +inf;
//   finite x > 88.7228317 -> +inf, code 12;  otherwise e^x in single precision, which for these
//   x (above 125 ln 2) is also e^x - 1 as a float.
int Expm1Special_32f(const float* x, float* y);

}  // namespace qx
