// The full-range scalar sine and cosine of one double.
//
// SinCosCore_64f reduces |x| >= 2^17 to r = r_hi + r_lo, |r| <= pi/4, and a quadrant q (Cody-Waite
// with pi/4 in four parts below 2^23 and five parts below 2^30, Payne-Hanek from 2^30 on with
// 25-bit chunks of 4/pi), then by the nearest multiple M of pi/32, and rebuilds sine and cosine
// from row (M + 16q) mod 64 of SinCosPi32Table_64f and Taylor polynomials with the low-order
// parts carried apart. Measured against MPFR: 0.512 ulp at worst over samples of every path.
//
// Codes: 19 (StatusDomain) for an infinity (both results x * 0, the default NaN), else 0; a
// NaN gives x * x in both results. Every output is always written; x is read first, so an
// output may alias the argument.
#pragma once

#include "qelfx.h"

namespace qx {

// T[0] = 0, T[i] = 2^200 * (the 25 bits of 4/pi of weights 2^-(25(i-1)) .. 2^-(25i-1)).
alignas(64) extern const double FourOverPiChunkTable_64f[50];

// Row j, angle j*pi/32: {cos - head, sin hi, sin lo (24 bits), head}, head the power of two
// nearest to |cos| with the sign of cos.
alignas(64) extern const double SinCosPi32Table_64f[64][4];

int SinCosCore_64f(const double* x, double* sinOut, double* cosOut);
int SinCore_64f(const double* x, double* out);
// The cosine output of SinCosCore_64f alone, bit for bit, with its code.
int CosSpecialElement_64f(const double* x, double* out);
// The sine into the imaginary part, then the cosine into the real part, bit for bit those of
// SinCosCore_64f; no code.
void CisSpecialElement_64fc(const double* x, Complex64fc* out);

// The value form: the sine and cosine of SinCosCore_64f, bit for bit, without the code.
struct SinCos_64f {
  double s, c;
};
inline SinCos_64f SinCosCoreValue_64f(double x) {
  SinCos_64f r;
  SinCosCore_64f(&x, &r.s, &r.c);
  return r;
}

}  // namespace qx
