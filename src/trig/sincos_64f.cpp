// sin x and cos x of 64f into two arrays at the three accuracy levels, on the vector paths of
// common/sincos_vec_core_64f.h (CIS 64fc has the same paths, so both give the same bits). The
// sine of -x is the negated sine of x and the cosines are equal, bit for bit.
//
//   A53: SinCosVecCore_64f, the pi/256 table step with TwoOverPiReduction_64f above
//        65536.00349206588. Measured: 0.503 ulp (7.9 million samples, both paths).
//   A50: SinCosVecNearFull_64f, the pi-reduced odd polynomial of degree 15 up to 2^23, the
//        table path above. Measured: 3.364 ulps (7.9 million samples).
//   A26: the degree-9 polynomial up to 2^23; larger magnitudes, infinities and NaNs one by one
//        through SinCosCore_64f. Measured: relative 2^-27.13 (7.9 million samples).
// Infinities give the default NaN in both outputs and StatusDomain; NaNs come back quiet,
// unreported. With the two destinations one array, the sines are stored first and the cosines
// remain.
#include <bit>
#include <cstdint>

#include "common/sincos_core_64f.h"
#include "common/sincos_vec_core_64f.h"
#include "frame/dispatch.h"
#include "frame/kernel.h"

namespace qx {
namespace {

using namespace sincos_vec_64f;

QX_INLINE F64x4 all_ones_exponent(F64x4 x) {
  return as_f64(eq(as_i64(x) & u64x4(0x7ff0000000000000ull), u64x4(0x7ff0000000000000ull)));
}

// Infinities: the default NaN in both outputs, code 19; NaNs: x * x, code 0.
int sincos_inline_special(const double* x, double* s, double* c) {
  const double v = *x;
  const std::uint64_t b = std::bit_cast<std::uint64_t>(v) & 0x7fffffffffffffffull;
  if (b == 0x7ff0000000000000ull) {
    *s = v * 0.0;
    *c = v * 0.0;
    return StatusDomain;
  }
  *s = v * v;  // only lanes with an all-ones exponent come here
  *c = v * v;
  return 0;
}

struct SinCosFull64f {
  using T = double;
  static constexpr int kBlock = 8;
  QX_INLINE static F64x4 lanes(F64x4 x, F64x4& cos) {
    const C64x4 z = SinCosVecCore_64f(x);
    cos = z.re;
    return z.im;
  }
  static F64x4 special(F64x4 x) { return all_ones_exponent(x); }
  static int element(const double* x, double* s, double* c) { return sincos_inline_special(x, s, c); }
};

struct SinCosNearFull64f {
  using T = double;
  static constexpr int kBlock = 8;
  QX_INLINE static F64x4 lanes(F64x4 x, F64x4& cos) {
    const C64x4 z = SinCosVecNearFull_64f(x);
    cos = z.re;
    return z.im;
  }
  static F64x4 special(F64x4 x) { return all_ones_exponent(x); }
  static int element(const double* x, double* s, double* c) { return sincos_inline_special(x, s, c); }
};

struct SinCosHalf64f {
  using T = double;
  static constexpr int kBlock = 8;
  QX_INLINE static F64x4 lanes(F64x4 x, F64x4& cos) {
    const C64x4 z = cis_fast<Level::Half>(x);
    cos = z.re;
    return z.im;
  }
  // |x| > 2^23, infinities and NaNs: the scalar routine.
  static F64x4 special(F64x4 x) { return large_lanes(x, C.bound); }
  static int element(const double* x, double* s, double* c) { return SinCosCore_64f(x, s, c); }
};

}  // namespace

QX_KERNEL(SinCos, 64f, _A53, SinCosFull64f)
QX_KERNEL(SinCos, 64f, _A50, SinCosNearFull64f)
QX_KERNEL(SinCos, 64f, _A26, SinCosHalf64f)

}  // namespace qx
