// LnSpecial_32fc: the complex logarithm of one Complex32fc element that the vector kernels
// flag (a part zero, subnormal, below 2^-125 or at least 2^123 in magnitude, infinite or NaN),
// in double precision, with the special values of C99 Annex G. It reports nothing.
#pragma once

#include <bit>
#include <cstdint>

#include "qelfx.h"

namespace qx {

// Reads *src, writes dst->re, then dst->im.
void LnSpecial_32fc(const Complex32fc* src, Complex32fc* dst);

// The near-one polynomial shared with the A24 kernel: ln(1 + t) ~ t (D0 + D1 t + D2 t^2 + D3 t^3)
// for |t| <= 0.03 (about 2^-26 relative).
inline constexpr double kLnNearD0_32fc = std::bit_cast<double>(0x3feffffff513801bull);  // 0.9999999796527875
inline constexpr double kLnNearD1_32fc = std::bit_cast<double>(0xbfdfffffd7f0886aull);  // -0.4999999626908279
inline constexpr double kLnNearD2_32fc = std::bit_cast<double>(0x3fd5584a45eeef6full);  // 0.3335138018553527
inline constexpr double kLnNearD3_32fc = std::bit_cast<double>(0xbfd002f5040e29d7ull);  // -0.25018048664119646
// The near-one window |s - 1| <= 0.03 on the double sum of squares.
inline constexpr double kLnNear_32fc = std::bit_cast<double>(0x3f9eb851eb851eb8ull);  // 0.03

}  // namespace qx
