// ExpSpecial_32f: e^x for one float, every input, in single precision.
//
//   e^x = 2^n * e^r,  n = round(x / ln 2),  r = x - n ln 2,
//
// with n from a rounding shifter, r from a two-part ln 2 with every product and sum rounded
// separately (no fused step in the reduction), and e^r from a degree-5 polynomial in fused
// steps. The scale 2^n is applied by a multiplication that never leaves the normal range: 2^n
// itself for normal results, 2^127 and a doubling for n = 128, and 2^(n+60) followed by 2^-60
// for subnormal ones, so that the only rounding into the subnormal range is the last one.
//
// The polynomial d0 + d1 r + ... + d5 r^5 has relative error |p(r) / e^r - 1| < 1.41e-7
// (2^-22.8) for |r| <= ln 2 / 2. Results are within about 2 ulp of e^x: 88.7228317 gives
// 0x7f7fff86 where the correctly rounded value is 0x7f7fff84.
#include "common/exp_element_32f.h"

#include <immintrin.h>

#include <bit>
#include <cstdint>

#include "qelfx.h"

namespace qx {
namespace {

struct ExpSpecialConst {
  static constexpr float overflow = std::bit_cast<float>(0x42b17217u);  // 88.7228317
  static constexpr float zero = std::bit_cast<float>(0xc2cff1b4u);      // -103.972076
  static constexpr float normal = std::bit_cast<float>(0xc2aeac4fu);    // -87.3365402
  static constexpr float inv_ln2 = std::bit_cast<float>(0x3fb8aa3bu);   // 1.44269502
  static constexpr float shifter = std::bit_cast<float>(0x4b400000u);   // 1.5 * 2^23
  static constexpr float minus_ln2_hi = std::bit_cast<float>(0xbf317200u);  // -0.693145752
  static constexpr float minus_ln2_lo = std::bit_cast<float>(0xb5bfbe8eu);  // -1.42860677e-06
  static constexpr float d5 = std::bit_cast<float>(0x3c0950efu);  // 0.00838111248
  static constexpr float d4 = std::bit_cast<float>(0x3d2bb1b6u);  // 0.0419175252
  static constexpr float d3 = std::bit_cast<float>(0x3e2aa9c6u);  // 0.166663259
  static constexpr float d2 = std::bit_cast<float>(0x3efffe85u);  // 0.499988705
  static constexpr float d1 = std::bit_cast<float>(0x3f800001u);  // 1.00000012 (= d0)
  static constexpr float two_m60 = std::bit_cast<float>(0x21800000u);  // 2^-60
};

// a*b + c with one rounding.
inline float fma1(float a, float b, float c) {
  return _mm_cvtss_f32(_mm_fmadd_ss(_mm_set_ss(a), _mm_set_ss(b), _mm_set_ss(c)));
}
inline float from_bits(std::uint32_t b) { return std::bit_cast<float>(b); }

}  // namespace

int ExpSpecial_32f(const float* xp, float* y) {
  using C = ExpSpecialConst;
  const float x = *xp;
  const std::uint32_t bx = std::bit_cast<std::uint32_t>(x);

  // Infinity or NaN: -inf gives +0; +inf gives +inf and a NaN its quiet self, both as x*x.
  if ((bx & 0x7f800000u) == 0x7f800000u) {
    *y = (bx & 0x807fffffu) == 0x80000000u ? 0.0f : x * x;
    return 0;
  }
  if (!(C::overflow >= x)) {
    *y = from_bits(0x7f800000u);
    return StatusOverflow;
  }
  if (!(x >= C::zero)) {
    *y = 0.0f;
    return StatusUnderflow;
  }

  // n = round(x / ln 2) from the shifter: s = x*L + S in two roundings, n_f = s - S exactly.
  const float t = x * C::inv_ln2;
  const float s = t + C::shifter;
  const float nf = s - C::shifter;
  // r = x - n ln 2: both products first (the first is exact), then the sums left to right.
  const float ph = nf * C::minus_ln2_hi;
  const float pl = nf * C::minus_ln2_lo;
  const float r = (x + ph) + pl;
  // n, from -150 to 128 here, in the low 16 bits of bits(s).
  const std::uint32_t bs = std::bit_cast<std::uint32_t>(s);
  const std::int32_t n = static_cast<std::int16_t>(bs & 0xffffu);

  // p = e^r, Horner in fused steps.
  float p = C::d5;
  p = fma1(p, r, C::d4);
  p = fma1(p, r, C::d3);
  p = fma1(p, r, C::d2);
  p = fma1(p, r, C::d1);
  p = fma1(p, r, C::d1);

  if (!(x >= C::normal)) {
    // Subnormal result, n from -150 to -126: z = 2^(n+60) (biased exponent n + 187) is normal,
    // z*p is exact and the product with 2^-60 rounds once into the subnormal range.
    const float z = from_bits(((bs << 23) + 0x5d800000u) & 0x7f800000u);
    *y = (z * p) * C::two_m60;
    return StatusUnderflow;
  }
  if (static_cast<std::uint32_t>(n + 127) <= 254u) {
    // 2^n is a normal number: one product.
    *y = from_bits(static_cast<std::uint32_t>(n + 127) << 23) * p;
  } else {
    // n = 128 (x from 88.3762665 up): 2^128 is not a float, so scale by 2^127 and double.
    const float z = from_bits(((bs << 23) + 0x3f000000u) & 0x7f800000u);
    const float h = z * p;
    *y = h + h;
  }
  return 0;
}

}  // namespace qx
