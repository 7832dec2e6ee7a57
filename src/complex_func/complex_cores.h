// The scalar complex cores of the per-element wrappers: one Complex64fc value each, computed in
// x87 extended precision through the Float80 routines and rounded once per part to double
// (except where a core names a step in double). Each takes its argument by value and returns
// the result; they report nothing and never fail. The C99 special values come first, with the
// signs the library fixes where C99 leaves them open.
#pragma once

#include "qelfx.h"

namespace qx {

// Exponential, logarithms and power.
Complex64fc ExpCore_64fc(Complex64fc z);
Complex64fc LnCore_64fc(Complex64fc z);
Complex64fc Log10Core_64fc(Complex64fc z);
Complex64fc PowCore_64fc(Complex64fc x, Complex64fc y);  // exp(y ln x)

// Hyperbolic and circular functions (cos z = cosh iz, sin z = -i sinh iz, tan z = -i tanh iz).
Complex64fc CoshCore_64fc(Complex64fc z);
Complex64fc SinhCore_64fc(Complex64fc z);
Complex64fc TanhCore_64fc(Complex64fc z);
Complex64fc CosCore_64fc(Complex64fc z);
Complex64fc SinCore_64fc(Complex64fc z);
Complex64fc TanCore_64fc(Complex64fc z);

// Inverse functions (asin z = -i asinh iz, atan z = -i atanh iz).
Complex64fc AcosCore_64fc(Complex64fc z);
Complex64fc AcoshCore_64fc(Complex64fc z);
Complex64fc AsinhCore_64fc(Complex64fc z);
Complex64fc AsinCore_64fc(Complex64fc z);
Complex64fc AtanhCore_64fc(Complex64fc z);
Complex64fc AtanCore_64fc(Complex64fc z);

}  // namespace qx
