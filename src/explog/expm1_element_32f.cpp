// Expm1Special_32f: e^x - 1 for one float outside the vector path of the single-precision
// expm1 kernels.
//
// Below -86.6433945 the exact e^x - 1 lies within 2^-125 of -1, so the float result is -1;
// above 86.6433945 (125 ln 2), e^x exceeds 2^125 and e^x - 1 rounds to the same float as e^x.
// The exponential there is the single-precision one of ExpSpecial_32f: reduction by a two-part
// ln 2 without fused steps, degree-5 polynomial, n = 125 .. 128 applied to the exponent (for
// these x the result is always a finite normal number). At 88.7228317 it gives 0x7f7fff86.
#include "explog/expm1_element_32f.h"

#include <bit>
#include <cstdint>

#include "common/exp_element_32f.h"
#include "qelfx.h"

namespace qx {
namespace {

struct Expm1SpecialConst {
  static constexpr float overflow = std::bit_cast<float>(0x42b17217u);  // 88.7228317
};

}  // namespace

int Expm1Special_32f(const float* xp, float* y) {
  const float x = *xp;
  // Every x that compares below zero, -inf included (NaNs and -0 do not).
  if (x < 0.0f) {
    *y = -1.0f;
    return 0;
  }
  // NaN or +inf: x*x quiets a NaN, keeping its sign and payload, and keeps +inf.
  if ((std::bit_cast<std::uint32_t>(x) & 0x7f800000u) == 0x7f800000u) {
    *y = x * x;
    return 0;
  }
  if (x > Expm1SpecialConst::overflow) {
    *y = std::bit_cast<float>(0x7f800000u);
    return StatusOverflow;
  }
  // 0 <= x <= 88.7228317: e^x in single precision. For these x ExpSpecial_32f takes its normal
  // path (code 0), where scaling p by 2^n in a product (or by 2^127 and a doubling for n = 128)
  // is exact and equals adding n to the exponent field of p.
  float e;
  ExpSpecial_32f(&x, &e);
  *y = e;
  return 0;
}

}  // namespace qx
