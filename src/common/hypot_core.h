// HypotCore_64f and HypotCore_32f: sqrt(a^2 + b^2) of one pair without a square-root or division
// instruction and without intermediate overflow or underflow, with the C99 special values (an
// infinity wins over a NaN). The special-element routines of the Hypot kernels and the scalar
// arithmetic of the complex magnitude.
//
// The larger magnitude is scaled by a power of two into [4, 8) (or, when it is below 2^-998,
// into [2^-72, 2^-20)); the sum of squares is formed as an unrounded pair Shi + Slo from
// Veltkamp halves; its root comes from RsqrtSeedTable_64f, three Goldschmidt steps and one
// correction against the pair; two products scale back. The high part of the pair is rounded
// once and its error is not carried: when the two squares lie 1 to 6 binades apart this costs
// up to about 0.4 ulp, measured worst 0.906 ulp (64f); the float results, rounded once from
// the double, measured correctly rounded on a sample (tests/common/test_hypot_core.cpp).
#pragma once

namespace qx {

void HypotCore_64f(const double* a, const double* b, double* y);
void HypotCore_32f(const float* a, const float* b, float* y);

}  // namespace qx
