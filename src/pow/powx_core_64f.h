// PowxCore_64f: x^y for one double pair, the routine of the flagged lanes of every Powx 64f
// general path. The special values and codes are those of PowCore_64f: StatusDomain (19) for
// a zero base with an exponent whose sign bit is set (+-inf) and for a negative finite base with
// a finite non-integer exponent (the default NaN 0xfff8000000000000); 0 for everything else,
// overflow and underflow included.
#pragma once

namespace qx {

int PowxCore_64f(double x, double y, double* r);

}  // namespace qx
