// The scalar complex hyperbolic and circular functions of one Complex64fc value: cosh, sinh and
// tanh from the extended real routines (each part one extended product or quotient rounded once
// to double), cos, sin and tan through cos z = cosh iz, sin z = -i sinh iz, tan z = -i tanh iz.
// The C99 special values come first, with the signs the library fixes where C99 leaves them
// open. Steps named "in double" run on the vector unit under the caller's MXCSR.
#include "complex_func/complex_cores.h"
#include "complex_func/core_bits.h"
#include "complex_func/float80.h"

namespace qx {

namespace {

using namespace core;

constexpr Float80 kInf80 = __builtin_infl();
const double kOneSigned[2] = {1.0, -1.0};  // indexed by the sign bit of x
const double kMinusTiny = -0x1p-1022;

// |x| below 2048 (cosh, sinh) and below 512 (tanh), on the high word.
inline bool below_2048(double x) { return (high(x) & 0x7fe00000u) < 0x40900001u; }
inline bool below_512(double x) { return (high(x) & 0x7f800000u) < 0x40700001u; }

inline Float80 w80(double x) { return static_cast<Float80>(x); }
inline double cos_rounded(double y) { return to_double(CosCore_80f(w80(y))); }
inline double sin_rounded(double y) { return to_double(SinCore_80f(w80(y))); }
inline void sincos80(double y, Float80* s, Float80* c) {
  const Float80 a = y;
  SinCosCore_80f(&a, s, c);
}
inline void sinhcosh80(double x, Float80* sh, Float80* ch) {
  const Float80 a = x;
  SinhCoshCore_80f(&a, sh, ch);
}
inline bool sign80(Float80 v) { return (bits80(v).se & 0x8000) != 0; }

// Negation for the rotations by i: the sign bit flipped, except that a NaN whose sign bit is
// clear (bits, as a signed integer, at least 0x7FF0000000000001) stays as it is, so a NaN
// comes out with its sign bit clear.
inline double negate_keep_nan_clear(double v) {
  if (static_cast<std::int64_t>(bits(v)) >= 0x7ff0000000000001ll) return v;
  return from_bits(bits(v) ^ (1ull << 63));
}
// The sign bit flipped unless v is a NaN.
inline double negate_unless_nan(double v) {
  return is_nan(v) ? v : from_bits(bits(v) ^ (1ull << 63));
}

}  // namespace

// cosh z = cosh x cos y + i sinh x sin y.
Complex64fc CoshCore_64fc(Complex64fc z) {
  const double x = z.re, y = z.im;
  double re, im;
  if (is_finite(x) && is_finite(y) && !is_zero(x) && !is_zero(y)) {
    if (below_2048(x)) {
      Float80 S, C, SH, CH;
      sincos80(y, &S, &C);
      sinhcosh80(x, &SH, &CH);
      re = to_double(CH * C);
      im = to_double(SH * S);
    } else {
      re = to_double(CosCore_80f(w80(y)) * kInf80);
      const double V = kInfinity * x;
      im = is_subnormal(y) ? V * y : to_double(SinCore_80f(w80(y)) * static_cast<Float80>(V));
    }
  } else if (is_zero(y)) {
    re = to_double(CoshCore_80f(w80(x)));
    im = is_nan(x) ? y : signed_zero(sign(x) != sign(y));
  } else if (is_zero(x) && is_nan(y)) {
    re = cos_rounded(y);
    im = -x;
  } else if (is_zero(x) && is_inf(y)) {
    re = cos_rounded(y);
    im = signed_zero(sign(x) != sign(y));
  } else if (!is_finite(y)) {
    if (is_finite(x)) {
      re = cos_rounded(y);
      im = sin_rounded(y);
    } else {
      re = to_double(CoshCore_80f(w80(x)));
      im = sin_rounded(y);
    }
  } else if (is_nan(x)) {
    re = im = x * x;
  } else if (is_inf(x)) {
    if (below_one(y)) {
      re = x * x;
      im = x * y;
    } else {
      Float80 S, C;
      sincos80(y, &S, &C);
      re = to_double(C * kInf80);
      im = to_double(S * w80(x));
    }
  } else {
    // x a zero, y finite and nonzero.
    re = cos_rounded(y);
    im = is_subnormal(y) ? x * y : to_double(SinCore_80f(w80(y)) * w80(x));
  }
  if (is_subnormal(im)) signal_subnormal_64();
  return Complex64fc{re, im};
}

// sinh z = sinh x cos y + i cosh x sin y.
Complex64fc SinhCore_64fc(Complex64fc z) {
  const double x = z.re, y = z.im;
  double re, im;
  if (is_finite(x) && is_finite(y) && !is_zero(x) && !is_zero(y)) {
    if (below_2048(x)) {
      Float80 S, C, SH, CH;
      sincos80(y, &S, &C);
      sinhcosh80(x, &SH, &CH);
      re = to_double(SH * C);
      im = to_double(CH * S);
    } else {
      re = to_double((CosCore_80f(w80(y)) * kInf80) * w80(x));
      im = is_subnormal(y) ? y * kInfinity : to_double(SinCore_80f(w80(y)) * kInf80);
    }
  } else if (is_zero(y)) {
    re = to_double(SinhCore_80f(w80(x)));
    im = y;
  } else if (!is_finite(y)) {
    if (is_finite(x) && !is_zero(x)) {
      const double I = sin_rounded(y);
      re = x * I;
      im = I;
    } else {
      re = to_double(SinhCore_80f(w80(x)));
      im = sin_rounded(y);
    }
  } else if (is_nan(x)) {
    re = im = x * x;
  } else if (is_inf(x)) {
    if (below_one(y)) {
      re = x;
      im = (x * x) * y;
    } else {
      Float80 S, C;
      sincos80(y, &S, &C);
      re = to_double(C * w80(x));
      im = to_double(S * kInf80);
    }
  } else {
    // x a zero, y finite and nonzero.
    re = to_double(CosCore_80f(w80(y)) * w80(x));
    im = is_subnormal(y) ? y : sin_rounded(y);
  }
  signal_if_subnormal(re, im);
  return Complex64fc{re, im};
}

// tanh z = (sinh x cosh x + i sin y cos y) / (sinh^2 x + cos^2 y).
Complex64fc TanhCore_64fc(Complex64fc z) {
  const double x = z.re, y = z.im;
  double re, im;
  if (is_finite(x) && !is_zero(x) && is_finite(y)) {
    if (below_512(x)) {
      Float80 SH, CH, S, C;
      sinhcosh80(x, &SH, &CH);
      sincos80(y, &S, &C);
      const Float80 D = SH * SH + C * C;
      re = to_double((SH * CH) / D);
      im = to_double((S * C) / D);
    } else {
      // +-1 within the caller's rounding: a nudge of 2^-1022 toward minus infinity in double.
      re = kOneSigned[sign(x)] + kMinusTiny;
      if (is_zero(y)) {
        im = y;
      } else if (is_subnormal(y)) {
        im = signed_zero(sign(y));
        signal_subnormal_64();
      } else {
        Float80 S, C;
        sincos80(y, &S, &C);
        im = signed_zero(sign80(S * C));
        signal_subnormal_64();
      }
    }
  } else if (is_inf(x)) {
    re = with_sign(1.0, sign(x));
    if (is_zero(y)) {
      im = y;
    } else if (is_nan(y)) {
      im = 0.0;
    } else if (is_inf(y) || below_one(y)) {
      im = signed_zero(sign(y));
    } else {
      Float80 S, C;
      sincos80(y, &S, &C);
      im = signed_zero(sign80(S * C));
    }
  } else if (is_nan(x)) {
    re = x * x;
    im = is_zero(y) ? y : (is_nan(y) ? y * y : re);
  } else if (is_nan(y)) {
    re = im = y * y;
  } else if (is_inf(y)) {
    re = im = to_double(TanCore_80f(w80(y)));
  } else {
    // x a zero, y finite.
    re = x;
    im = is_zero(y) ? y : to_double(TanCore_80f(w80(y)));
  }
  signal_if_subnormal(re, im);
  return Complex64fc{re, im};
}

Complex64fc CosCore_64fc(Complex64fc z) {
  return CoshCore_64fc(Complex64fc{negate_keep_nan_clear(z.im), z.re});
}

Complex64fc SinCore_64fc(Complex64fc z) {
  const Complex64fc w = SinhCore_64fc(Complex64fc{negate_keep_nan_clear(z.im), z.re});
  return Complex64fc{w.im, negate_keep_nan_clear(w.re)};
}

Complex64fc TanCore_64fc(Complex64fc z) {
  const Complex64fc w = TanhCore_64fc(Complex64fc{negate_unless_nan(z.im), z.re});
  return Complex64fc{w.im, negate_unless_nan(w.re)};
}

}  // namespace qx
