// The scalar arc tangents: atan2(y, x) and atan(x) of one element in double-double arithmetic,
// with the special values of C99 Annex F, and the table they read. They are the routines that
// the arc-tangent kernels call for the lanes their vector paths flag, and the scalar arc
// tangents of the complex argument and logarithm.
//
// Method. For |q| >= 1/8 (q = |y|/|x|, or |x|) the argument is reduced against the anchor b of
// its half-binade (1.25 or 1.75 times a power of two, AtanTable_64f holding atan(b) in a 26-bit
// high part and a low part): atan(q) = atan(b) + atan(u), u = (q - b)/(1 + b q), |u| < 0.12.
// Numerator and denominator are formed exactly from Dekker splits (a 2-bit anchor times a
// 27-bit part), u is a double-double quotient, and atan(u) = u + u z P(z), z = u^2, P of degree
// 6 (c1..c7), with the leading product Qhh * wh exact. Below 1/8 the same series runs on q
// itself. Every result comes from one fixed sequence of roundings. Measured against MPFR over
// 2*10^5 random pairs and arguments (log-uniform over the whole range, and dense in [1/16, 16]):
// Atan2Core_64f within 0.506 ulp, except where x is subnormal and |y/x| >= 2^54, which reads the
// clamped last table row and lies up to 0.724 ulp from +-pi/2; AtanCore_64f within 0.510 ulp;
// the single routines round a result good to far more than 24 bits once and were correctly
// rounded on every sample (0.500 ulp).
#pragma once

namespace qx {

// Pair i = 0..113 at [2i], [2i + 1]: atan(b_i) as hi (26 significant bits) + lo, for the
// anchors b_i = 1.25 * 2^(k-3) (i = 2k) and 1.75 * 2^(k-3) (i = 2k + 1).
alignas(64) extern const double AtanTable_64f[228];

// atan2(y, x) of one pair, stored to *result. A NaN result is the first NaN operand quieted.
void Atan2Core_64f(double y, double x, double* result);
// The same on floats: the double steps on the widened operands, rounded once.
void Atan2Core_32f(float y, float x, float* result);
// The same two routines returning the angle instead of storing it: the arithmetic above.
inline double Atan2Core_64f(double y, double x) {
  double r;
  Atan2Core_64f(y, x, &r);
  return r;
}
inline float Atan2Core_32f(float y, float x) {
  float r;
  Atan2Core_32f(y, x, &r);
  return r;
}
// atan(*x), read once, stored to *result.
void AtanCore_64f(const double* x, double* result);
void AtanCore_32f(const float* x, float* result);

}  // namespace qx
