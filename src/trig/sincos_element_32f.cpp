// The special-element routines of the single-precision sine-and-cosine and CIS kernels.
#include <bit>
#include <cstdint>

#include "trig/sincos_half_pi_32f.h"

namespace qx {

int SinCosSpecialElement_32f(const float* x, float* sinOut, float* cosOut) {
  // Read before either store, so an output may alias x.
  const float v = *x;
  const std::uint32_t b = std::bit_cast<std::uint32_t>(v);
  if ((b & 0x7f800000u) != 0x7f800000u) return 0;
  // Neither mask covers the sign bit, so 0xff800000 counts as an infinity like 0x7f800000, while
  // 0x7fc00000 is a NaN.
  const bool inf = (b & 0x007fffffu) == 0;
  const float y = inf ? v * 0.0f : v * v;
  *sinOut = y;
  *cosOut = y;
  return inf ? 19 : 0;
}

void CisSpecialElement_32fc(const float* x, Complex32fc* out) {
  const float v = *x;
  const std::uint32_t b = std::bit_cast<std::uint32_t>(v);
  if ((b & 0x7f800000u) != 0x7f800000u) return;
  // The product v * v, unlike a plain copy of v, turns a signalling NaN into a quiet one.
  const float y = (b & 0x007fffffu) == 0 ? v * 0.0f : v * v;
  out->im = y;
  out->re = y;
}

}  // namespace qx
