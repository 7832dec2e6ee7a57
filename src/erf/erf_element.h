// The special-element routines of the Erfc and CdfNorm kernels: the elements whose result
// underflows to zero, the infinities and the NaNs. One routine per function and precision
// serves the three levels. Each reads *x once, always writes *y, and returns 0 or
// StatusUnderflow (17, only where it stores +0 for a finite element).
#pragma once

namespace qx {

// x >= 10.054194928818097 (as a double): +0, 17. 10.0541945 (the largest float below that
// bound, whose erfc exceeds 2^-150 by a relative 1e-5): 2^-149, 0. +inf: +0, -inf: 2, a NaN:
// x x (quieted, sign and payload kept), each 0.
int ErfcCore_32f(const float* x, float* y);
// x < -14.1701851: +0, 17. -14.1701851 itself (Phi 1.000006 2^-150): 2^-149, 0. -inf: +0,
// +inf: 1, a NaN: x x, each 0.
int CdfNormCore_32f(const float* x, float* y);
// x >= 27.226017111108366, the least double whose erfc lies below 2^-1075: +0, 17. +inf: +0,
// -inf: 2, a NaN: x x, each 0.
int ErfcCore_64f(const double* x, double* y);
// x < -38.485408335567335: +0, 17. The bound itself (Phi 1.00000000000027 2^-1075): 2^-1074,
// 0. -inf: +0, +inf: 1, a NaN: x x, each 0.
int CdfNormCore_64f(const double* x, double* y);

}  // namespace qx
