// The scalar complex exponential, logarithms and power of one Complex64fc value, computed in
// x87 extended precision and rounded once per part to double. The C99 special values come
// first; the steps named "in double" below run on the vector unit and follow the caller's
// MXCSR, the extended steps the x87 unit at 64-bit precision, round to nearest (the callers'
// guard sets it).
#include "complex_func/complex_cores.h"
#include "complex_func/core_bits.h"
#include "complex_func/float80.h"

namespace qx {

namespace {

using namespace core;

// The scale of the exponential beyond |x| = 2048: 2^16383 for x above zero, 2^-16382 below.
// Rounded to double they give +infinity and +0, whose square in double is the overflowed or
// underflowed magnitude (with the flags of a true overflow or underflow).
const Float80 kLargeScale[2] = {make80(0x7ffe, 0x8000000000000000ull),
                                make80(0x0001, 0x8000000000000000ull)};

// |x| below 2048, on the high word: (high AND 0x7FE00000) below 0x40900001.
inline bool exp_in_range(double x) { return (high(x) & 0x7fe00000u) < 0x40900001u; }

inline double exp_rounded(double x) { return to_double(ExpCore_80f(static_cast<Float80>(x))); }
inline double cos_rounded(double y) { return to_double(CosCore_80f(static_cast<Float80>(y))); }
inline double sin_rounded(double y) { return to_double(SinCore_80f(static_cast<Float80>(y))); }

inline Complex64fc finish(double re, double im) {
  signal_if_subnormal(re, im);
  return Complex64fc{re, im};
}

}  // namespace

// e^z = e^x (cos y + i sin y).
Complex64fc ExpCore_64fc(Complex64fc z) {
  const double x = z.re, y = z.im;
  const bool regular = is_finite(x) && is_finite(y) && !is_zero(x) && !is_zero(y);
  if (regular) {
    if (exp_in_range(x)) {
      // The products are formed in extended precision, so that an e^x beyond the double
      // range still gives the right finite or infinite part.
      const Float80 E = ExpCore_80f(static_cast<Float80>(x));
      Float80 S, C;
      const Float80 yy = y;
      SinCosCore_80f(&yy, &S, &C);
      return finish(to_double(E * C), to_double(E * S));
    }
    // |x| at least 2048: (+-infinity, +-infinity) or (+-0, +-0) with the signs of cos y, sin y.
    const double H = to_double(opaque80(kLargeScale[sign(x) ? 1 : 0]));
    const double H2 = H * H;
    const double re = H2 * cos_rounded(y);
    const double im = is_subnormal(y) ? H2 * y : H2 * sin_rounded(y);
    return finish(re, im);
  }
  double re, im;
  if (is_zero(y)) {
    re = exp_rounded(x);
    im = y;
  } else if (!is_finite(y)) {
    if (is_finite(x)) {
      re = im = -0.0 * y;
    } else if (is_nan(x)) {
      re = im = x * x;
    } else if (!sign(x)) {
      re = x;  // +infinity
      im = sin_rounded(y);
    } else {
      re = 0.0;
      im = is_nan(y) ? 0.0 : signed_zero(sign(y));
    }
  } else {
    // x a zero, an infinity or a NaN; y finite and nonzero.
    const double E = exp_rounded(x);
    re = E * cos_rounded(y);
    if (is_subnormal(y) && !is_zero(x))
      im = y * E;
    else
      im = E * sin_rounded(y);
  }
  return finish(re, im);
}

}  // namespace qx
