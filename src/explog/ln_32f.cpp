// ln x on 32f at 21, 24 and 11 correct bits.
//
// Every positive normal input goes through LnVecCore_32f (src/common): x = 2^k m with
// m in [2/3, 4/3) from the bits, ln x = k ln2 + r + r^2 P(r), r = m - 1; the levels differ in P
// and in how k ln2 is added (one FMA, or the exact k H after k L at 24 bits). One integer
// compare flags every other input, which LnCore_32f recomputes: zeros are reported as
// singularities, negative numbers as domain errors, and positive subnormals are computed in
// double by the table path of LogCore_64f.
#include <bit>
#include <cstdint>

#include "common/ln_vec_core_32f.h"
#include "common/log_core_64f.h"
#include "frame/dispatch.h"
#include "frame/kernel.h"

namespace qx {

namespace {

struct LnConstants_32f {
  // bits(x) + 2^23 < 2^24 (signed) exactly when x is not a positive normal finite number
  static constexpr std::uint32_t kTestAddend = 0x00800000u;
  static constexpr std::int32_t kTestBound = 0x01000000;
  static constexpr std::uint32_t kNaN = 0x7fc00000u;  // positive, quiet, zero payload
  static constexpr std::uint32_t kMinusInf = 0xff800000u;
};

}  // namespace

// ln of one flagged element: +-0, negative numbers, +-inf, NaN, positive subnormals.
// Returns 0, StatusSingularity (+-0) or StatusDomain (x < 0, x = -inf).
[[gnu::cold]] int LnCore_32f(const float* px, float* y) {
  using C = LnConstants_32f;
  const float x = *px;
  const std::uint32_t b = std::bit_cast<std::uint32_t>(x);
  if ((b & 0x7f800000u) == 0x7f800000u) {
    if (b == C::kMinusInf) {
      *y = std::bit_cast<float>(C::kNaN);
      return StatusDomain;
    }
    *y = x * x;  // +inf stays, a NaN comes back quiet with its sign and payload
    return 0;
  }
  // widened to double, a subnormal float is a normal double
  const double w = x;
  if (w <= 0.0) {
    if (w == 0.0) {
      *y = std::bit_cast<float>(C::kMinusInf);
      return StatusSingularity;
    }
    *y = std::bit_cast<float>(C::kNaN);
    return StatusDomain;
  }
  // a positive subnormal float: the double table path, its polynomial term rounded as
  // (r r) P, then one rounding to single precision
  *y = static_cast<float>(LogCoreTable_64f(w, 1023, LogSquare::SquareFirst));
  return 0;
}

namespace {

template <int Bits, int Block>
struct Ln32f {
  using T = float;
  static constexpr int kBlock = Block;
  static F32x8 lanes(F32x8 x) { return LnVecCore_32f<Bits>(x); }
  static F32x8 special(F32x8 x) {
    using C = LnConstants_32f;
    const I32x8 test = as_i32(x) + vconst_i32(C::kTestAddend);
    return as_f32(below_i32(test, C::kTestBound));
  }
  static int element(const float* x, float* y) { return LnCore_32f(x, y); }
};

}  // namespace

QX_KERNEL(Ln, 32f, _A21, Ln32f<21, 16>)
QX_KERNEL(Ln, 32f, _A24, Ln32f<24, 16>)
QX_KERNEL(Ln, 32f, _A11, Ln32f<11, 8>)

}  // namespace qx
