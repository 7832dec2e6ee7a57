// Scalar hyperbolic sine and cosine of large arguments, in double precision, for the lanes that
// the Sinh and Cosh kernels do not serve: NaNs, infinities and finite magnitudes above each
// kernel's lane limit (always above 31 ln 2, where e^-a is below 2^-62 e^a and both functions
// are e^a/2 to double precision).
//
// Each reads its element, always writes the result and returns 0 or StatusOverflow (12):
//   SinhCore_32f  x + x for NaN and infinities; |x| >= 89.4159927368164: x * DBL_MAX rounded to
//                 float (an infinity of the sign of x), 12; else +-e^|x|/2 rounded once to float.
//   SinhCore_64f  the same on a double, overflowing from 710.475860073944.
//   CoshCore_64f  x * x for NaN and infinities; |x| >= 710.475860073944: +inf, 12; else e^|x|/2.
//   CoshSpecialRoutine_32f x * x in single precision for NaN and infinities; |x| >= 89.4159927368164:
//                 +inf, 12; else e^|x|/2 rounded once to float.
//
// SinhCore_32f is correctly rounded for every float with 87.33653259277344 <= |x| <
// 89.4159927368164 (checked against MPFR over each of them).
#pragma once

namespace qx {

int SinhCore_32f(const float* x, float* y);
int SinhCore_64f(double x, double* y);
int CoshCore_64f(const double* x, double* y);
int CoshSpecialRoutine_32f(const float* x, float* y);

// e^a/2 for 21.4 < a < 710.475860073944, the shared step of the four routines above; `fused`
// selects the argument reduction of the Sinh routines (two fused steps) instead of that of the
// Cosh routines (separately rounded products and sums). Exposed for the tests.
double HalfExp_64f(double a, bool fused);

}  // namespace qx
