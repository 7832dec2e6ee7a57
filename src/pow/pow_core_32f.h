// The scalar powers of one float pair, with the C99 special values; each returns 0 or
// StatusDomain (19). PowCore_32f works in single precision with head-and-tail pairs;
// PowxCore_32f evaluates the double routine on the widened pair and rounds once.
#pragma once

namespace qx {

int PowCore_32f(float x, float y, float* r);
int PowxCore_32f(float x, float b, float* r);

}  // namespace qx
