// Extended-precision inverse sine, cosine and tangent of Float80 arguments.
//
// AsinCore_80f, AcosCore_80f, AtanCore_80f and Atan2Core_80f (declared in float80.h) compute to
// nearly full extended precision with the C99 special values. asin and acos share one
// polynomial family in u = x or, for 0.5 <= |x| < 1, in u = sqrt((1 - |x|)/2) (through
// SqrtCore_80f refined by a Newton step), with asin|x| = pi/2 - 2 asin u. atan and atan2 reduce
// the argument against the angle of the nearest point (128, j) on the boundary of a square,
// t = (a - c)/(1 + c a) with c = j/128, so |t| <= 1/256, and finish with one odd polynomial.
// atan2 scales arguments of extreme exponents by 2^+-8192 and handles large exponent gaps by a
// quotient alone.
//
// Measured against MPFR under round to nearest (200000 samples of every path): asin within
// 0.5020 extended ulp (worst on [0.25, 0.5), the degree-37 set), acos within 0.5013, atan
// within 0.5003, atan2 within 0.5001 over exponent gaps from -200 to 200, arguments near both
// ends of the exponent range included. The routines assume the x87 unit at 64-bit precision,
// rounding to nearest.
#pragma once

#include "complex_func/float80.h"

namespace qx {

// Pair j = (hi, lo), hi with at most 32 significant bits, hi + lo the angle of the point
// (128, j) turned along the boundary of the square, j = 0 to 512: atan(j/128) up to 128,
// pi/2 - atan((256 - j)/128) up to 256, pi/2 + atan((j - 256)/128) up to 384, and
// pi - atan((512 - j)/128) up to 512.
alignas(16) extern const double AtanAngleTable_80f[513][2];

}  // namespace qx
