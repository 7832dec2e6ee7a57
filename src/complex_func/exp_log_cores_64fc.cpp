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

namespace {

// The logarithm's constants.
constexpr double kNearOne = 0.03;
constexpr double kSplit = 8589934593.0;  // 2^33 + 1: Veltkamp split of a double into 31 + 22 bits
constexpr float kHalf = 0.5f;
// log10(e), pi log10(e) in extended and in double, and the double multiples of the corners.
constexpr Float80 kLog10e = x80(0x3ffd, 0xde5bd8a937287195ull);
constexpr Float80 kPiLog10e = x80(0x3fff, 0xaea3e26597dd0587ull);
const double kPiLog10eD = from_bits(0x3ff5d47c4cb2fba1ull);          // 1.3643763538418414
const double k3PiOver4Log10e = from_bits(0x3ff05f5d39863cb9ull);     // 1.0232822653813811
const double kHalfQuarterPiLog10e[2] = {0.6821881769209207, 0.34109408846046035};

inline double atan2_rounded(double y, double x) {
  return to_double(Atan2Core_80f(static_cast<Float80>(y), static_cast<Float80>(x)));
}

// ln |z|^2 of finite x, y (both zero gives -infinity). The squares and their sum are formed in
// extended precision, where no double can overflow or underflow them; near |z| = 1 the sum
// minus one is formed without cancellation (exact squares by Veltkamp splits, a two-sum) and
// its log1p taken.
Float80 log_norm2(double x, double y) {
  const double ax = AbsCore_64f(x), ay = AbsCore_64f(y);
  const Float80 M = ax > ay ? ax : ay;
  const Float80 m = ax > ay ? ay : ax;
  const Float80 M2 = M * M, m2 = m * m;
  const Float80 s = M2 + m2;
  if (AbsCore_80f(s - 1) <= static_cast<Float80>(kNearOne)) {
    const Float80 pM = static_cast<Float80>(kSplit) * M;
    const Float80 Mh = pM - (pM - M), Ml = M - Mh;
    const Float80 pm = static_cast<Float80>(kSplit) * m;
    const Float80 mh = pm - (pm - m), ml = m - mh;
    const Float80 eM = ((Mh * Mh - M2) + (Ml + Ml) * Mh) + Ml * Ml;
    const Float80 em = ((mh * mh - m2) + (ml + ml) * mh) + ml * ml;
    const Float80 S = M2 + m2;
    const Float80 b = S - M2;
    const Float80 es = (M2 - (S - b)) + (m2 - b);
    const Float80 t = (S + (-1)) + ((eM + em) + es);
    return Log1pCore_80f(t);
  }
  return LnCore_80f(s);
}

}  // namespace

// ln z = ln |z| + i arg z, arg in [-pi, pi].
Complex64fc LnCore_64fc(Complex64fc z) {
  const double x = z.re, y = z.im;
  double re, im;
  if (is_nan(x)) {
    if (is_inf(y)) {
      re = y * y;
      im = x * x;
    } else {
      re = x * y;
      im = x * x;
    }
  } else if (is_inf(x)) {
    if (is_nan(y)) {
      re = x * x;
      im = y * y;
    } else {
      re = kInfinity;
      im = atan2_rounded(y, x);
    }
  } else if (is_nan(y)) {
    re = im = y * y;
  } else if (is_inf(y)) {
    re = kInfinity;
    im = atan2_rounded(y, x);
  } else {
    re = to_double(log_norm2(x, y) * kHalf);
    im = atan2_rounded(y, x);
  }
  return finish(re, im);
}

// log10 z = log10(e) ln z, with the special values scaled the same way.
Complex64fc Log10Core_64fc(Complex64fc z) {
  const double x = z.re, y = z.im;
  double re, im;
  if (is_nan(x)) {
    if (is_inf(y)) {
      re = y * y;
      im = x * x;
    } else {
      re = im = y * x;
    }
  } else if (is_inf(x) && is_nan(y)) {
    re = x * x;
    im = y * y;
  } else if (is_nan(y)) {
    re = im = y * y;
  } else if (is_inf(y)) {
    // The corner angles: 3 pi/4 for x = -infinity, pi/4 for +infinity, pi/2 for finite x.
    re = y * y + AbsCore_64f(x);
    const double a = (is_inf(x) && sign(x)) ? k3PiOver4Log10e
                                            : kHalfQuarterPiLog10e[is_inf(x) && !sign(x)];
    im = with_sign(a, sign(y));
  } else if (is_inf(x)) {
    re = x * x + y;
    im = sign(x) ? with_sign(kPiLog10eD, sign(y)) : signed_zero(sign(y));
  } else if (is_zero(x) && is_zero(y)) {
    re = -kInfinity;
    im = sign(x) ? to_double(kPiLog10e * static_cast<Float80>(sign(y) ? -1.0 : 1.0)) : y;
  } else {
    re = to_double((log_norm2(x, y) * kHalf) * kLog10e);
    im = to_double(Atan2Core_80f(static_cast<Float80>(y), static_cast<Float80>(x)) * kLog10e);
  }
  return finish(re, im);
}

// x^y = exp(y ln x): the product y ln x in double, each of the four products and two sums
// rounded (no fused step). Every special value comes out of the two cores.
Complex64fc PowCore_64fc(Complex64fc x, Complex64fc y) {
  const Complex64fc l = LnCore_64fc(x);
  const double a = y.re * l.re, b = y.im * l.im, c = y.re * l.im, d = y.im * l.re;
  return ExpCore_64fc(Complex64fc{a - b, c + d});
}

}  // namespace qx
