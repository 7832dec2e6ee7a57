// DivSpecialLane: the recomputation of one selected lane of every real Div and Inv kernel.
//
// The vector paths of the reduced-accuracy kernels cannot serve some divisors (zeros,
// subnormals, magnitudes whose reciprocal is tiny, infinities, NaNs), and the full-accuracy
// kernels select their zero divisors; each such lane is redone here as one IEEE division in the
// element's precision, under the guard's round-to-nearest mode, so it is correctly rounded.
// The code depends on the divisor alone: 18 (StatusSingularity) when it compares equal to 0.0
// (ordered: +0 and -0, never a NaN), whatever the dividend, so 0/0 and NaN/0 report 18 too;
// every other selected lane has code 0 and is not reported.
#pragma once

#include "qelfx.h"

namespace qx {

template <class T>
inline int DivSpecialLane(T a, T b, T* q) {
  *q = a / b;
  return b == T(0) ? StatusSingularity : StatusOk;
}

}  // namespace qx
