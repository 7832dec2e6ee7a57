// PowxCore_64f: the algorithm and constant block of PowCore_64f (pow_core_64f.cpp), except in
// the gradual-underflow band of result exponents -1032 to -1023: there the value
// 2^(j/128)(1 + p) 2^k, held as a split head (26 bits) and a tail, is scaled by 2^(k + 200),
// and both parts are multiplied by s 2^-200 before they are added, so that the exact head meets
// the subnormal grid only in the final sum (PowCore_64f adds them first, then scales: two
// roundings). The two routines can differ there by one unit of 2^-1074.
#include "pow/powx_core_64f.h"

#include "pow/pow_core_64f.h"

namespace qx {

int PowxCore_64f(double x, double y, double* r) { return pow_scalar_64f<true>(x, y, r); }

}  // namespace qx
