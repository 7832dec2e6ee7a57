// The square root of one Complex32fc element that the vector kernels do not take.
#pragma once

#include "qelfx.h"

namespace qx {

// Both parts of sqrt(*z) into *w, with the C99 Annex G special values; the roots in double
// through the correctly rounded software square root, rounded once to single.
void SqrtSpecial_32fc(const Complex32fc* z, Complex32fc* w);

}  // namespace qx
