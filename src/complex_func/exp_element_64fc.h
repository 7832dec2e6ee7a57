// e^z of one Complex64fc element that the A50/A26 exponential kernel cannot take on its vector
// path, in x87 extended precision (see exp_element_64fc.cpp).
#pragma once

#include "complex_func/float80.h"
#include "qelfx.h"

namespace qx {

// Writes both parts of *result; returns StatusOverflow when both parts of *z are finite and
// nonzero and a stored part is infinite, else 0. Runs under the caller's x87 rounding control
// with the precision raised to 64 bits for the element (the caller's control word is back on
// return).
int ExpSpecial_64fc(const Complex64fc* z, Complex64fc* result);

// SinCosCore_80f of a finite nonzero argument, except that below 2^-75 in magnitude the cosine
// is 1 - 2^-10000 (1 under rounding to nearest and upward, the largest value below 1 under the
// other two modes).
void ExpSpecialSinCos_80f(const Float80* a, Float80* sine, Float80* cosine);

// ExpCore_80f, except that a finite argument at or beyond the overflow (underflow) threshold
// gives (2^10000)^2 ((2^-10000)^2): +inf (+0) under rounding to nearest, the largest finite
// (smallest positive) value where the rounding mode says so.
Float80 ExpSpecialExp_80f(Float80 a);

}  // namespace qx
