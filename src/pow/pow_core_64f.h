// The scalar power of one double, PowCore_64f, and the class of an exponent, IntegerClass.
// PowCore_64f decides every special value and code of the double power: 0, or StatusDomain
// (19) for a zero base with a negative exponent (+-inf) and for a negative finite base with a
// finite non-integer exponent (the default NaN).
#pragma once

#include <cstdint>

namespace qx {

enum IntegerClass : int { NotInteger = 0, OddInteger = 1, EvenInteger = 2 };

IntegerClass integer_class_64f(double y);

int PowCore_64f(double x, double y, double* r);

}  // namespace qx
