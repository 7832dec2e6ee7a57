// The special-element routine of the single-precision complex product: finite parts exactly
// rounded (code 12 when a part overflows), and the values of infinite, NaN and zero operands.
#pragma once

#include "qelfx.h"

namespace qx {

// (ar + i ai) * (br + i bi) into r; returns 0 or StatusOverflow.
int mul_element_32fc(float ar, float ai, float br, float bi, Complex32fc* r);

}  // namespace qx
