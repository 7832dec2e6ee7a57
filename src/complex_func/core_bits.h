// Bit tests and small steps shared by the scalar complex cores and the per-element wrappers.
// Classification is by integer tests on the bit patterns, so it raises no floating-point flag.
#pragma once

#include <bit>
#include <cstdint>

#include "complex_func/float80.h"

namespace qx::core {

inline std::uint64_t bits(double x) { return std::bit_cast<std::uint64_t>(x); }
inline std::uint32_t bits(float x) { return std::bit_cast<std::uint32_t>(x); }
inline std::uint32_t high(double x) { return static_cast<std::uint32_t>(bits(x) >> 32); }
inline constexpr double kInfinity = __builtin_inf();
inline double from_bits(std::uint64_t b) { return std::bit_cast<double>(b); }

inline std::uint32_t exponent(double x) { return static_cast<std::uint32_t>(bits(x) >> 52) & 0x7ff; }
inline bool is_zero(double x) { return (bits(x) << 1) == 0; }
inline bool is_nan(double x) { return (bits(x) << 1) > (0x7ffull << 53); }
inline bool is_inf(double x) { return (bits(x) << 1) == (0x7ffull << 53); }
inline bool is_finite(double x) { return exponent(x) != 0x7ff; }
inline bool is_subnormal(double x) { return exponent(x) == 0 && !is_zero(x); }
inline bool sign(double x) { return (bits(x) >> 63) != 0; }
// |x| of a double below 1 by its exponent field alone (finite nonzero x).
inline bool below_one(double x) { return exponent(x) < 0x3ff; }
// The zero carrying the sign of s.
inline double signed_zero(bool negative) { return negative ? -0.0 : 0.0; }
inline double with_sign(double magnitude, bool negative) {
  return from_bits((bits(magnitude) & ~(1ull << 63)) | (negative ? 1ull << 63 : 0));
}

inline bool is_inf(float x) { return (bits(x) << 1) == (0xffu << 24); }
inline bool is_subnormal(float x) { return (bits(x) & 0x7f800000u) == 0 && (bits(x) << 1) != 0; }

// An input part that keeps its element from being reported: a zero of either sign, an
// infinity or a NaN (exponent field all ones). Subnormals do not.
inline bool disqualifies(double x) { return is_zero(x) || !is_finite(x); }
inline bool disqualifies(float x) {
  return (bits(x) << 1) == 0 || (bits(x) & 0x7f800000u) == 0x7f800000u;
}

// The subnormal signal: the smallest positive normal number squared and discarded, which
// raises underflow and inexact (the guards' exit clears underflow again).
inline void signal_subnormal_64() {
  volatile double t = 0x1p-1022;
  volatile double r = t * t;
  (void)r;
}
inline void signal_subnormal_32() {
  volatile float t = 0x1p-126f;
  volatile float r = t * t;
  (void)r;
}
// The final step of the cores that end with it: the signal when the real part or else the
// imaginary part is subnormal (at most one product).
inline void signal_if_subnormal(double re, double im) {
  if (is_subnormal(re) || is_subnormal(im)) signal_subnormal_64();
}

// One rounding of an extended value to double, on the x87 unit (its rounding control: to
// nearest under the wrappers' guard).
inline double to_double(Float80 x) { return static_cast<double>(x); }

}  // namespace qx::core
