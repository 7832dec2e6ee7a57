// The tables of the extended-precision tangent TanCore_80f (declared in float80.h).
//
// Row j + 17, j = -17..17, holds (hi, lo) for the angle a = j*pi/64: hi the value rounded to
// single precision (so products of hi with a 15-bit head are exact), lo the rest as a double.
// Row j = 0 is (0, 0). Rows j = +-17 complete the pattern and are never read.
#pragma once

#include "complex_func/float80.h"

namespace qx {

alignas(16) extern const double TanPi64Table_80f[35][2];     // tan a
alignas(16) extern const double NegCotPi64Table_80f[35][2];  // -cot a = -1/tan a
alignas(16) extern const double TanCotPi64Table_80f[35][2];  // tan a + cot a = 2/sin 2a

}  // namespace qx
