// Scalar e^x on one double: n = round(x * 64/ln 2) = 64k + j, r = x - n ln2/64 in two parts,
// e^x = 2^k * T_j * (1 + q(r)) with T_j = hi_j (1 + lo_j) from ExpTable_64f and q a degree-6
// polynomial close to e^r - 1. Every step is one double operation rounded to nearest; the only
// fused multiply-adds are the five of the polynomial. The result is within about 0.51 ulp of
// e^x wherever it is normal; the subnormal finish rounds the scaled sum once more into the
// subnormal format.
#include <bit>
#include <cmath>
#include <cstdint>

#include "common/exp_core_64f.h"
#include "qelfx.h"

namespace qx {
namespace {

struct ExpCoreConstants {
  double inv_ln2_by_64 = std::bit_cast<double>(0x40571547652b82feull);  // 64/ln 2
  double shifter = std::bit_cast<double>(0x4338000000000000ull);        // 1.5 * 2^52
  // ln 2/64 = hi + lo: hi has 36 significant bits, so n * hi is exact for |n| < 2^17.
  double ln2_by_64_hi = std::bit_cast<double>(0x3f862e42fefa0000ull);
  double ln2_by_64_lo = std::bit_cast<double>(0x3d1cf79abc9e3b3aull);
  // 1 + r + r^2 (c2 + c3 r + c4 r^2 + c5 r^3 + c6 r^4) = e^r (1 + e), |e| < 2^-70 for
  // |r| <= ln2/128.
  double c2 = std::bit_cast<double>(0x3fe0000000000000ull);
  double c3 = std::bit_cast<double>(0x3fc55555555548f8ull);
  double c4 = std::bit_cast<double>(0x3fa5555555558fccull);
  double c5 = std::bit_cast<double>(0x3f8111123aaf20d3ull);
  double c6 = std::bit_cast<double>(0x3f56c16a1c2a3ffdull);
  // The largest double not above ln(DBL_MAX), the smallest not below ln(2^-1075) and the
  // smallest not below ln(2^-1022).
  double overflow_limit = std::bit_cast<double>(0x40862e42fefa39efull);   // 709.782712893384
  double zero_limit = std::bit_cast<double>(0xc0874910d52d3051ull);       // -745.1332191019411
  double subnormal_limit = std::bit_cast<double>(0xc086232bdd7abcd2ull);  // -708.3964185322641
  double two_pow_1023 = std::bit_cast<double>(0x7fe0000000000000ull);
  double two_pow_minus_60 = std::bit_cast<double>(0x3c30000000000000ull);
  double split_factor = std::bit_cast<double>(0x41f8000000000000ull);  // 1.5 * 2^32
};
constexpr ExpCoreConstants C;

// The double with biased exponent field e and zero fraction: 2^(e - 1023) for e in 1..2046.
inline double pow2_field(std::uint32_t e) { return std::bit_cast<double>(std::uint64_t{e} << 52); }

}  // namespace

double ExpCore_64f(double x, ExpFinish finish) {
  // n = round(x * 64/ln 2), ties to even: the product and the shifted sum are two roundings.
  const double t = x * C.inv_ln2_by_64;
  const double s = t + C.shifter;
  const double n = s - C.shifter;
  // The low word of s holds n in two's complement: 2j = 2(n mod 64) indexes the row, and
  // k = w >> 6 is floor(n/64) modulo 2^26 (only k mod 2048 is used).
  const std::uint32_t w = static_cast<std::uint32_t>(std::bit_cast<std::uint64_t>(s));
  const std::uint32_t row = (w * 2u) & 126u;
  const std::uint32_t k = w >> 6;
  // r = x - n ln2/64; n * hi is exact, the two differences are rounded in this order.
  const double r = (x - n * C.ln2_by_64_hi) - n * C.ln2_by_64_lo;
  // q = r + r^2 P(r), close to e^r - 1 (Horner, fused steps).
  double p = C.c6;
  p = std::fma(p, r, C.c5);
  p = std::fma(p, r, C.c4);
  p = std::fma(p, r, C.c3);
  p = std::fma(p, r, C.c2);
  const double m = r * p;
  const double q = std::fma(r, m, r);
  // 2^(j/64) e^r = hi (1 + lo)(1 + q) ~ hi + hi (q + lo).
  const double hi = ExpTable_64f[row];
  const double lo = ExpTable_64f[row + 1];
  const double w2 = q + lo;
  const double u = hi * w2;

  if (finish == ExpFinish::Normal) {
    // e^x = 2^k (hi + u), k >= -1022.
    const double v = hi + u;
    const std::uint32_t e = (k + 1023u) & 2047u;
    if (e == 2047u) {
      // k = 1024: 2^1024 is no double; scale by 2^1023 and double the product.
      const double a = v * C.two_pow_1023;
      return a + a;
    }
    return v * pow2_field(e);
  }
  // Subnormal result: form 2^(k+60) (hi + u), a normal number, split it so that scaling by
  // 2^-60 rounds only once into the subnormal range.
  const std::uint32_t e = (k + 1083u) & 2047u;
  const double g = pow2_field(e);
  const double a = u * g;
  const double b = hi * g;
  const double s2 = b + a;
  if (e <= 50u) return s2 * C.two_pow_minus_60;  // k <= -1033: fewer than 42 bits remain
  const double err = a + (b - s2);                 // the rounding error of s2 (Fast2Sum)
  const double c = s2 * C.split_factor;
  const double h = (s2 + c) - c;                   // the leading 21 bits of s2
  const double l = err + (s2 - h);
  return h * C.two_pow_minus_60 + l * C.two_pow_minus_60;
}

int ExpSpecial_64f(double x, double* result) {
  const std::uint64_t b = std::bit_cast<std::uint64_t>(x);
  const std::uint32_t e = static_cast<std::uint32_t>(b >> 52) & 0x7ffu;
  if (e == 0x7ffu) {
    // -inf gives +0; +inf stays; x * x quiets a NaN and keeps its payload.
    *result = b == 0xfff0000000000000ull ? 0.0 : x * x;
    return StatusOk;
  }
  if (e < 971u) {  // |x| < 2^-52, zeros and subnormals included
    *result = x + 1.0;
    return StatusOk;
  }
  if (!(C.overflow_limit >= x)) {
    *result = std::bit_cast<double>(0x7ff0000000000000ull);
    return StatusOverflow;
  }
  if (x < C.zero_limit) {
    *result = 0.0;
    return StatusUnderflow;
  }
  if (x >= C.subnormal_limit) {
    *result = ExpCore_64f(x, ExpFinish::Normal);
    return StatusOk;
  }
  *result = ExpCore_64f(x, ExpFinish::Subnormal);
  return StatusUnderflow;
}

}  // namespace qx
