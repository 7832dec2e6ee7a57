/*
 * Classifies one float by its exponent bits, then its fraction bits; only infinities return
 * nonzero.
 */
#include "common/cos_element_32f.h"

#include <bit>
#include <cstdint>

namespace qx {

int CosSpecialElement_32f(const float* x, float* result) {
  const float v = *x;
  const std::uint32_t b = std::bit_cast<std::uint32_t>(v);
  if ((b & 0x7f800000u) != 0x7f800000u) return 0;
  // The mask omits the sign, so both infinities match.
  if ((b & 0x007fffffu) == 0) {
    *result = v * 0.0f;
    return 19;
  }
  *result = v * v;
  return 0;
}

}  // namespace qx
