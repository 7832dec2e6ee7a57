// The square root of one Complex64fc element that the A50/A26 vector kernel does not take.
#pragma once

#include "qelfx.h"

namespace qx {

// Both parts of sqrt(*z) into *w, with the C99 Annex G special values; the finite cases in x87
// extended precision at 64 bits under the caller's x87 rounding mode.
void SqrtSpecial_64fc(const Complex64fc* z, Complex64fc* w);

}  // namespace qx
