// SqrtCore_64f and SqrtCore_32f (see sqrt_core_64f.h).
#include "common/sqrt_core_64f.h"

namespace qx {

int SqrtCore_64f(const double* x, double* y) {
  const double v = *x;
  const std::uint64_t b = std::bit_cast<std::uint64_t>(v);
  if ((b & 0x7ff0000000000000ull) == 0x7ff0000000000000ull) {
    if (b == 0xfff0000000000000ull) {
      *y = std::bit_cast<double>(0x7ff8000000000000ull);
      return 19;
    }
    *y = v + v;  // +inf, or the NaN made quiet
    return 0;
  }
  if (v == 0.0) {
    *y = v;
    return 0;
  }
  if (b >> 63) {
    *y = std::bit_cast<double>(0x7ff8000000000000ull);
    return 19;
  }
  if ((b >> 52) == 0) *y = sqrtcore::positive(v * 0x1p200, 923);
  else *y = sqrtcore::positive(v, 1023);
  return 0;
}

int SqrtCore_32f(const float* x, float* y) {
  const float v = *x;
  const std::uint32_t b = std::bit_cast<std::uint32_t>(v);
  if ((b & 0x7f800000u) == 0x7f800000u) {
    if (b == 0xff800000u) {
      *y = std::bit_cast<float>(0x7fc00000u);
      return 19;
    }
    *y = v + v;
    return 0;
  }
  if (v == 0.0f) {
    *y = v;
    return 0;
  }
  if (b >> 31) {
    *y = std::bit_cast<float>(0x7fc00000u);
    return 19;
  }
  const double w = v;  // exact
  // The correctly rounded double root rounds once more to the correctly rounded float root.
  if ((b >> 23) == 0) *y = static_cast<float>(sqrtcore::positive(w * 0x1p200, 923));
  else *y = static_cast<float>(sqrtcore::positive(w, 1023));
  return 0;
}

}  // namespace qx
