// ExpSpecial_32f: e^x for one float, in single-precision arithmetic, with the overflow and
// underflow codes. The special-element routine of the near-full and half Exp 32f kernels.
#pragma once

namespace qx {

// Reads *x once and always writes *y. Returns 0, StatusOverflow (12, finite x > 88.7228317,
// +inf stored) or StatusUnderflow (17, finite x < -87.3365402: a subnormal result, or +0 below
// -103.972076). NaNs come back quieted, +inf as +inf and -inf as +0, each with code 0.
int ExpSpecial_32f(const float* x, float* y);

}  // namespace qx
