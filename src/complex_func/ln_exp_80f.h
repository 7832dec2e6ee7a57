// The pieces of the extended logarithm and exponential that other extended routines build on:
// the logarithm's table step (the inverse hyperbolic functions hand it their own two-part
// arguments) and the exponential's reduction by multiples of ln 2/256 (the hyperbolic
// functions reduce the same way), with their tables and constants.
#pragma once

#include <cstdint>

#include "complex_func/float80.h"

namespace qx {

// LogRcpTable_80f[j]: 1/(1 + (j + 0.5)/256) with 11 significant bits, j the 8 fraction bits of a
// mantissa in [1, 2) after its integer bit.
extern const float LogRcpTable_80f[256];
// LogHiLoTable_80f[j] = (hi, lo): -ln LogRcpTable_80f[j] as a 40-bit head and a double tail.
extern const double LogHiLoTable_80f[256][2];
// Exp2Table256_80f[j + 128] = (hi, lo): 2^(j/256) as a head on multiples of 2^-30 and a tail,
// j = -128..127.
extern const double Exp2Table256_80f[256][2];

namespace ln80 {

// ln 2 = ln2_hi + ln2_lo; ln2_hi has 29 significant bits, so E ln2_hi is exact for every E.
inline constexpr double kLn2Hi = 0x1.62e42ffp-1;             // 0x3fe62e42ff000000
inline constexpr double kLn2Lo = -0x1.718432a1b0e26p-35;     // 0xbdc718432a1b0e26

// ln(1 + z) = z + z^2 B + z^3 A on |z| below 2^-9.
inline constexpr Float80 kP0 = x80(0x3ffc, 0x92497ecbbf12a224ull);
inline constexpr Float80 kP1 = x80(0x3ffc, 0xccccccccb4796149ull);
inline constexpr Float80 kP2 = x80(0x3ffd, 0xaaaaaaaaaaaaabeaull);
inline constexpr Float80 kQ0 = x80(0xbffc, 0xaaaafbde6bc3deddull);
inline constexpr Float80 kQ1 = x80(0xbffc, 0xffffffffefe6e52eull);
inline constexpr Float80 kQ2 = x80(0xbffe, 0x8000000000000041ull);

}  // namespace ln80

// ln y for a positive y = yh + yl (an exact pair), E its unbiased exponent, j the 8 fraction
// bits of its mantissa after the integer bit, and s the power of two that brings yh and yl to
// the mantissa range [1, 2) (s = 1 when they are mantissas already). yh may have at most about
// 52 significant bits, so that yh s R[j] - 1 is exact. `pairs` is the table of -ln R[j] as
// (high, low): LogHiLoTable_80f, or another split of the same values whose high part E ln2_hi
// added to is exact.
//   r = R[j] s, u = yh r - 1 (exact), v = yl r, z = u + v, and
//   ln y = (u + (E ln2_hi + hi_j)) + ((v + (z^2 B + z (z^2 A))) + (E ln2_lo + lo_j)).
inline Float80 LnTableStep_80f(Float80 yh, Float80 yl, std::int32_t E, std::uint32_t j, Float80 s,
                               const double (*pairs)[2] = LogHiLoTable_80f) {
  using namespace ln80;
  const Float80 r = static_cast<Float80>(LogRcpTable_80f[j]) * s;
  const Float80 u = yh * r - 1;
  const Float80 v = yl * r;
  const Float80 z = u + v;
  const Float80 z2 = z * z;
  const Float80 A = kP2 + z2 * (kP1 + z2 * kP0);
  const Float80 B = kQ2 + z2 * (kQ1 + z2 * kQ0);
  const Float80 e = static_cast<Float80>(E);
  const Float80 L = (v + (z2 * B + z * (z2 * A))) +
                    (e * static_cast<Float80>(kLn2Lo) + static_cast<Float80>(pairs[j][1]));
  const Float80 H = e * static_cast<Float80>(kLn2Hi) + static_cast<Float80>(pairs[j][0]);
  return (u + H) + L;
}

namespace exp80 {

// x = N (ln 2/256) + r with N = round(x 256/ln 2), ln 2/256 = -A + B, -A with 29 significant
// bits so that N A is exact.
inline constexpr double kK = 0x1.71547652b82fep+8;    // 256/ln 2, 0x40771547652b82fe
inline constexpr double kA = -0x1.62e42ffp-9;          // 0xbf662e42ff000000
inline constexpr double kB = -0x1.718432a1b0e26p-43;   // 0xbd4718432a1b0e26
inline constexpr float kShifter = 0x1.8p63f;           // 1.5 2^63: adding it rounds to an integer

// e^r - 1 - r - r^2/2 on |r| up to ln 2/512: r^3 (p3 + p1 r^2) + r^4 (p2 + p0 r^2).
inline constexpr Float80 kP0 = x80(0x3ff5, 0xb60b6439b9331bc1ull);
inline constexpr Float80 kP1 = x80(0x3ff8, 0x88888b443e6bdc82ull);
inline constexpr Float80 kP2 = x80(0x3ffa, 0xaaaaaaaaaaa0e910ull);
inline constexpr Float80 kP3 = x80(0x3ffc, 0xaaaaaaaaaaa0293eull);

// The integer part of the reduction: n = round(x 256/ln 2) (the low 32 bits of x K + S, two's
// complement), N = n as an extended value, j = the low byte of n as a signed value (-128..127,
// the table row is j + 128 whatever the rounding mode) and n - j = 256 k.
struct Reduction {
  std::int32_t n;
  std::int32_t j;
  Float80 N;
};

inline Reduction reduce(Float80 x) {
  const Float80 t = x * static_cast<Float80>(kK) + static_cast<Float80>(kShifter);
  Reduction red;
  red.n = static_cast<std::int32_t>(static_cast<std::uint32_t>(bits80(t).sig));
  red.N = t - static_cast<Float80>(kShifter);
  red.j = static_cast<std::int8_t>(red.n & 0xff);
  return red;
}

}  // namespace exp80

}  // namespace qx
