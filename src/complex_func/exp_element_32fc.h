// e^z of one Complex32fc element that the Complex32fc exponential kernels cannot take on their
// vector path (see exp_element_32fc.cpp).
#pragma once

#include "qelfx.h"

namespace qx {

// Writes both parts of *dst; returns StatusOverflow when both parts of *src are finite and
// nonzero and a stored part is infinite, else 0.
int ExpSpecial_32fc(const Complex32fc* src, Complex32fc* dst);

}  // namespace qx
