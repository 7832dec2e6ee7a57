// The full-accuracy complex exponential on Complex64fc (exp_full_64fc.cpp): its pi/32 table and
// the routine of the elements its vector path does not take.
#pragma once

#include "qelfx.h"

namespace qx {

// Row j, angle j pi/32: {cos - c, sin hi, sin lo (24 bits), c}, c the power of two nearest to
// |cos| with the sign of cos: SinCosPi32Table_64f with other signs on seven zero entries.
// Indexed as a double[64][4].
struct ExpSinCosPi32Rows {
  alignas(64) double v[64][4];
  constexpr const double* operator[](int j) const { return v[j]; }
};
extern const ExpSinCosPi32Rows ExpSinCosPi32Table_64fc;

// e^z by ExpCore_64fc (x87 extended precision, rounded once per part to double), written to
// *result. Returns StatusOverflow when neither part of *z is a zero, an infinity or a NaN and a
// stored part is infinite, else 0. *z is read before *result is written.
int ExpSpecialFull_64fc(const Complex64fc* z, Complex64fc* result);

}  // namespace qx
