// Extended-precision sine and cosine of one Float80, with the reduction modulo pi/4 they share.
//
// SinCore_80f, CosCore_80f and SinCosCore_80f (declared in float80.h) take any finite argument
// to nearly full extended precision: short polynomials below 2^-5, else a reduction of |x| to
// r = rh + rl, |r| <= pi/4 (none below pi/4; Cody-Waite with pi/4 in three parts below 2^17 and
// in five parts below 2^30; Payne-Hanek from 2^30 on, against 31-bit chunks of 4/pi), a quadrant
// k, and the sine or cosine kernel of degree 19 or 18 in r with its leading terms carried
// apart. Measured against MPFR (round to nearest): sine and cosine within 0.5008 extended ulp
// (worst 0.50072) over 200000 samples of every path, and within 0.4994 at the arguments
// nearest to multiples of pi/4 (|sin| or |cos| down to 2^-71); the reduction's hi + lo within
// 0.12 * 2^-64 of the exact reduced argument, relatively.
//
// The routines compute on the x87 unit with 64-bit precision control. Under a directed x87
// rounding mode (the complex exponential's special routine runs them so) every step is the
// same, every table index stays the same function of the argument's bits (never out of its
// table), and the results stay within 1.0 ulp (measured).
//
// The pieces are exposed for the tangent and the complex exponential's special routine.
#pragma once

#include <cstdint>

#include "complex_func/float80.h"

namespace qx {

// Entry 0 = 0; entry i = 2^217 * (the i-th 31-bit chunk of the bits of 4/pi, at its weight),
// i = 1 to 536.
alignas(16) extern const Float80 FourOverPiTable_80f[537];

// A value carried as two parts, hi + lo; the caller adds them (after applying a sign).
struct Float80Pair {
  Float80 hi;
  Float80 lo;
};

// Cody-Waite reduction of ax in [pi/4, 2^30): N the even integer among floor(ax*4/pi) and
// floor(ax*4/pi) + 1 (with a flag: the one whose parity is the flag's), writes c and lo with
// c + lo = ax - N*pi/4 and returns k = floor(ax*4/pi) + flag.
std::int32_t CodyWaitePiOver4_80f(Float80 ax, std::int32_t flag, Float80* c, Float80* lo);

// The reduced argument of the kernels: r = rh + rl, rh with at most 12 significant bits (so
// rh^2 and rh^4 are exact), and the quadrant k = floor(ax*4/pi) mod 2^32.
struct TrigReduced80 {
  Float80 rh;
  Float80 rl;
  Float80 r;
  std::uint32_t k;
};

// ax = |x|, finite and at least 2^-5.
TrigReduced80 TrigReduce_80f(Float80 ax);

// cos r and sin r of the reduced argument, |r| <= pi/4 (plus rounding), as hi + lo. The Horner
// forms evaluate the same tails by Horner's rule in r^2 (the sine and cosine pair uses them).
Float80Pair CosKernel_80f(const TrigReduced80& a);
Float80Pair SinKernel_80f(const TrigReduced80& a);
Float80Pair CosKernelHorner_80f(const TrigReduced80& a);
Float80Pair SinKernelHorner_80f(const TrigReduced80& a);

// SinCosCore_80f for a finite nonzero argument with the cosine below 2^-75 given by the caller
// (SinCosCore_80f passes 1; a caller under directed rounding may pass 1 - 2^-10000 evaluated
// in its mode). The other outputs are those of SinCosCore_80f, bit for bit.
void SinCosFinite_80f(const Float80* x, Float80* sine, Float80* cosine, Float80 tiny_cos);

}  // namespace qx
