// The special-element routines of the Erfc and CdfNorm kernels (see erf_element.h). The kernels
// pass only the elements at or beyond the point where the function falls to half the least
// subnormal, the infinities and the NaNs; there the result is +0, the least subnormal (at one
// element of three of the four routines) or fixed by the special value. The routines also give
// the limit values for the infinities the kernels never pass (erfc(-inf) = 2, Phi(+inf) = 1);
// any other finite element they are not meant for gets the least subnormal with code 0.
#include "erf/erf_element.h"

#include <bit>
#include <cstdint>

#include "qelfx.h"

namespace qx {

int ErfcCore_32f(const float* x, float* y) {
  const float v = *x;
  const std::uint32_t b = std::bit_cast<std::uint32_t>(v);
  if ((b & 0x7f800000u) == 0x7f800000u) {
    if ((b & 0x007fffffu) != 0) *y = v * v;  // NaN, quieted
    else *y = (b >> 31) != 0 ? 2.0f : 0.0f;
    return 0;
  }
  // erfc falls below 2^-150 just under 10.054194928818097; the comparison is made in double,
  // so that the float 10.0541945 just below it stays out
  if (static_cast<double>(v) >= 10.054194928818097) {
    *y = 0.0f;
    return StatusUnderflow;
  }
  *y = 0x1p-149f;  // erfc(10.0541945) rounded
  return 0;
}

int CdfNormCore_32f(const float* x, float* y) {
  const float v = *x;
  const std::uint32_t b = std::bit_cast<std::uint32_t>(v);
  if ((b & 0x7f800000u) == 0x7f800000u) {
    if ((b & 0x007fffffu) != 0) *y = v * v;
    else *y = (b >> 31) != 0 ? 0.0f : 1.0f;
    return 0;
  }
  if (v < -14.1701851f) {  // Phi below 2^-150 for every such float
    *y = 0.0f;
    return StatusUnderflow;
  }
  *y = 0x1p-149f;  // Phi(-14.1701851) rounded
  return 0;
}

int ErfcCore_64f(const double* x, double* y) {
  const double v = *x;
  const std::uint64_t b = std::bit_cast<std::uint64_t>(v);
  if ((b & 0x7ff0000000000000ull) == 0x7ff0000000000000ull) {
    if ((b & 0x000fffffffffffffull) != 0) *y = v * v;
    else *y = (b >> 63) != 0 ? 2.0 : 0.0;
    return 0;
  }
  if (v >= 27.226017111108366) {
    *y = 0.0;
    return StatusUnderflow;
  }
  *y = 0x1p-1074;  // erfc(27.226017111108362) rounded
  return 0;
}

int CdfNormCore_64f(const double* x, double* y) {
  const double v = *x;
  const std::uint64_t b = std::bit_cast<std::uint64_t>(v);
  if ((b & 0x7ff0000000000000ull) == 0x7ff0000000000000ull) {
    if ((b & 0x000fffffffffffffull) != 0) *y = v * v;
    else *y = (b >> 63) != 0 ? 0.0 : 1.0;
    return 0;
  }
  if (v < -38.485408335567335) {
    *y = 0.0;
    return StatusUnderflow;
  }
  *y = 0x1p-1074;  // Phi(-38.485408335567335) rounded
  return 0;
}

}  // namespace qx
