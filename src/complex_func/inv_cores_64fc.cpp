// The complex inverse cores on one Complex64fc value: acos, acosh, asinh and asin (one
// first-quadrant evaluation in the manner of Hull, Fairgrieve and Tang), atanh and atan.
//
// The first-quadrant evaluation takes two positive finite magnitudes u, v and forms, in x87
// extended precision, R = |(u + 1) + iv|, S = |(u - 1) + iv| and their mean A. The angle is
// acos(u/A) (or asin(u/A)) while u/A stays clear of 1; nearer 1 it is the arc tangent of u
// against Q = sqrt((A + u)(A - u)), with A - u rewritten without cancellation on each side of
// u = 1. The logarithm part ln(A + sqrt(A^2 - 1)) goes through log1p of A - 1, rewritten the
// same way, while A is at most 1.5. Extended precision holds the squares of any double, so huge
// and tiny parts need no scaling.
//
// atanh z = (1/4) ln(((1 + x)^2 + y^2) / ((1 - x)^2 + y^2)) + (i/2) atan2(2y, 1 - x^2 - y^2);
// near the unit circle the imaginary part is taken as arg(1 + z) - arg(1 - z), and near the
// imaginary axis the real part as (1/2) atanh(2x / (1 + |z|^2)).
//
// The C99 special values come first; where C99 leaves a sign open the fixed choice is the one
// the tables below give. Every part is rounded once from extended to double. The cores assume
// the x87 unit at 64-bit precision, rounding to nearest (the wrappers' guard sets it).
#include <cmath>
#include <cstdint>

#include "complex_func/complex_cores.h"
#include "complex_func/core_bits.h"
#include "complex_func/float80.h"
#include "complex_func/wrappers.h"

namespace qx {
namespace {

using namespace core;

constexpr Float80 kAcosCross = x80(0x3ffe, 0xA4467381D7DBF488);  // 0.6417
constexpr Float80 kAsinCross = x80(0x3ffe, 0xE666666666666666);  // 0.9
constexpr Float80 kPi80 = x80(0x4000, 0xC90FDAA22168C235);
constexpr double kPi = 3.141592653589793;
constexpr double kPiOver2 = 1.5707963267948966;
constexpr double kPiOver4 = 0.7853981633974483;
constexpr double k3PiOver4 = 2.356194490192345;
constexpr double kTiny = 0x1p-1022;

inline double neg_unless_nan(double v) { return is_nan(v) ? v : -v; }

// Discarded double operations that raise the flags a C99 result from a constant implies.
inline void signal_inexact(double v) {
  volatile double a = kTiny, b = v;
  volatile double s = a + b;
  (void)s;
}
inline void signal_plus_half(double v) {
  volatile double a = v, b = 0.5;
  volatile double s = a + b;
  (void)s;
}
// Underflow and inexact when a part of the result is subnormal.
inline Complex64fc finish(double re, double im) {
  signal_if_subnormal(re, im);
  return Complex64fc{re, im};
}

struct Quadrant {
  Float80 angle;  // in [0, pi/2]
  Float80 log;    // >= 0
};

// u, v positive finite doubles. asin_form selects the arc-sine angle and the 0.9 crossover
// (inverse hyperbolic sine); otherwise the arc-cosine angle and the 0.6417 crossover.
Quadrant first_quadrant(double ud, double vd, bool asin_form) {
  const Float80 u = ud, v = vd;
  const Float80 um1 = u + (-1.0L), up1 = u + 1.0L, v2 = v * v;
  const Float80 R = SqrtCore_80f(up1 * up1 + v2);
  const Float80 S = SqrtCore_80f(um1 * um1 + v2);
  const Float80 A = (R + S) * 0.5L;
  const Float80 T = S - um1;  // S + (1 - u): positive where it is used (u <= 1)
  Quadrant q;
  const bool direct = asin_form ? (u <= kAsinCross * A) : (u < kAcosCross * A);
  if (direct) {
    q.angle = asin_form ? AsinCore_80f(u / A) : AcosCore_80f(u / A);
  } else {
    Float80 Q;
    if (ud <= 1.0) {
      Q = SqrtCore_80f(0.5L * (A + u) * (v2 / (R + up1) + T));
    } else {
      Q = v * SqrtCore_80f(0.5L * ((A + u) / (R + up1) + (A + u) / (S + um1)));
    }
    q.angle = asin_form ? Atan2Core_80f(u, Q) : Atan2Core_80f(Q, u);
  }
  if (A <= 1.5L) {
    const Float80 E = ud < 1.0 ? v2 / T : S + um1;
    const Float80 Am1 = 0.5L * (v2 / (R + up1) + E);
    q.log = Log1pCore_80f(Am1 + SqrtCore_80f(Am1 * (A + 1.0L)));
  } else {
    q.log = LnCore_80f(A + SqrtCore_80f(A * A + (-1.0L)));
  }
  return q;
}

inline double rd(Float80 v) { return static_cast<double>(v); }

// atanh real part by steps 3 and 4 of the regular evaluation.
Float80 atanh_real(Float80 x, Float80 y) {
  const Float80 xp = x + 1.0L, xm = x + (-1.0L);
  const Float80 N = xp * xp + y * y;
  const Float80 D = xm * xm + y * y;
  if (AbsCore_80f(N - D) <= static_cast<Float80>(0.03) * D) {
    return AtanhCore_80f((x + x) / ((x * x + y * y) + 1.0L)) * 0.5L;
  }
  return LnCore_80f(N / D) * 0.25L;
}

}  // namespace

Complex64fc AcosCore_64fc(Complex64fc z) {
  const double x = z.re, y = z.im;
  if (is_zero(x)) {
    return finish(kPiOver2, is_nan(y) ? y * y : -rd(AsinhCore_80f(y)));
  }
  if (is_nan(y)) {
    if (is_finite(x)) return finish(y * y, y * y);
    if (is_inf(x)) return finish(y * y, x * x);
    return finish(x * x, y * y);
  }
  if (is_nan(x)) {
    if (is_finite(y)) {
      const double n = x * x;
      return finish(n, n);
    }
    return finish(0.0 + x, -y);
  }
  if (is_inf(y)) {
    if (is_finite(x)) return finish(kPiOver2, -y);
    const double re = sign(x) ? k3PiOver4 : kPiOver4;
    signal_inexact(re);
    return finish(re, with_sign(HUGE_VAL, !sign(y)));
  }
  if (is_zero(y)) {
    if (is_finite(x) && below_one(x)) return finish(rd(AcosCore_80f(x)), with_sign(0.0, !sign(y)));
    return finish(sign(x) ? kPi : 0.0, with_sign(rd(AcoshCore_80f(AbsCore_64f(x))), !sign(y)));
  }
  if (is_inf(x)) return finish(sign(x) ? kPi : 0.0, with_sign(HUGE_VAL, !sign(y)));

  const Quadrant q = first_quadrant(AbsCore_64f(x), AbsCore_64f(y), false);
  const double re = rd(x < 0.0 ? kPi80 - q.angle : q.angle);
  const double im = rd(y > 0.0 ? -q.log : q.log);
  return finish(re, im);
}

Complex64fc AcoshCore_64fc(Complex64fc z) {
  const double x = z.re, y = z.im;
  if (is_zero(y) && !is_nan(x)) {
    if (is_finite(x) && below_one(x)) return finish(0.0, with_sign(rd(AcosCore_80f(x)), sign(y)));
    return finish(rd(AcoshCore_80f(AbsCore_64f(x))), with_sign(sign(x) ? kPi : 0.0, sign(y)));
  }
  if (is_nan(x)) {
    if (is_nan(y)) return finish(x * x, y * y);
    if (is_inf(y)) return finish(y * y, 0.0 + x);
    const double n = x * x;
    return finish(n, n);
  }
  if (!is_zero(x) && is_finite(x)) {
    if (is_nan(y)) return finish(y * y, y * y);
    if (is_inf(y)) {
      const double im = with_sign(kPiOver2, sign(y));
      signal_inexact(im);
      return finish(y * y, im);
    }
  }
  if (is_zero(x)) {
    if (is_nan(y)) return finish(y * y, y * y);
    return finish(rd(AsinhCore_80f(AbsCore_64f(y))), rd(Atan2Core_80f(y, x)));
  }
  if (is_inf(x)) {
    if (is_nan(y)) return finish(HUGE_VAL, y * y);
    if (is_inf(y)) {
      const double im = with_sign(sign(x) ? k3PiOver4 : kPiOver4, sign(y));
      signal_inexact(im);
      return finish(HUGE_VAL, im);
    }
    return finish(HUGE_VAL, with_sign(sign(x) ? kPi : 0.0, sign(y)));
  }

  const Quadrant q = first_quadrant(AbsCore_64f(x), AbsCore_64f(y), false);
  const double im = rd(x < 0.0 ? kPi80 - q.angle : q.angle);
  return finish(rd(q.log), with_sign(im, sign(y)));
}

Complex64fc AsinhCore_64fc(Complex64fc z) {
  const double x = z.re, y = z.im;
  if (is_zero(y)) return finish(rd(AsinhCore_80f(x)), y);
  if (is_nan(x)) {
    if (is_nan(y)) return finish(x * x, y * y);
    if (is_inf(y)) return finish(y * y, x * x);
    const double n = x * x;
    return finish(n, n);
  }
  if (is_nan(y)) return finish(is_inf(x) ? x : y * y, y * y);
  if (is_inf(x)) {
    if (is_inf(y)) {
      const double im = with_sign(kPiOver4, sign(y));
      signal_inexact(im);
      return finish(x, im);
    }
    return finish(x, with_sign(0.0, sign(y)));
  }
  if (is_inf(y) && !is_zero(x)) {
    const double im = with_sign(kPiOver2, sign(y));
    signal_inexact(im);
    return finish(with_sign(HUGE_VAL, sign(x)), im);
  }
  if (is_zero(x)) {
    if (is_finite(y) && below_one(y)) return finish(x, rd(AsinCore_80f(y)));
    const double im = with_sign(kPiOver2, sign(y));
    signal_inexact(im);
    return finish(with_sign(rd(AcoshCore_80f(AbsCore_64f(y))), sign(x)), im);
  }

  const Quadrant q = first_quadrant(AbsCore_64f(y), AbsCore_64f(x), true);
  const double re = rd(x < 0.0 ? -q.log : q.log);
  const double im = rd(y < 0.0 ? -q.angle : q.angle);
  return finish(re, im);
}

Complex64fc AsinCore_64fc(Complex64fc z) {
  Complex64fc w;
  w.re = neg_unless_nan(z.im);
  w.im = z.re;
  const Complex64fc h = AsinhCore_64fc(w);
  Complex64fc r;
  r.re = h.im;
  r.im = neg_unless_nan(h.re);
  return r;
}

Complex64fc AtanhCore_64fc(Complex64fc z) {
  const double x = z.re, y = z.im;
  if (is_nan(x)) {
    if (is_inf(y)) {
      const double im = with_sign(kPiOver2, sign(y));
      signal_inexact(im);
      return finish(0.0, im);
    }
    double n = x * x;
    n = n * n;
    return finish(n, is_nan(y) ? y * y : n);
  }
  if (is_nan(y)) {
    if (is_finite(x) && !is_zero(x)) return finish(y * y, y * y);
    return finish(with_sign(0.0, sign(x)), rd(AtanCore_80f(y)));
  }
  if (is_inf(y)) {
    if (is_subnormal(x)) signal_plus_half(x);
    return finish(with_sign(0.0, sign(x)), rd(AtanCore_80f(y)));
  }
  if (is_zero(x)) return finish(x, rd(AtanCore_80f(y)));
  if (is_inf(x)) {
    const double im = with_sign(kPiOver2, sign(y));
    signal_inexact(im);
    if (is_subnormal(y)) signal_plus_half(y);
    return finish(with_sign(0.0, sign(x)), im);
  }
  if (is_zero(y)) {
    const bool unit = exponent(x) == 0x3ff && (bits(x) & 0x000fffffffffffffull) == 0;
    if (below_one(x) || unit) return finish(rd(AtanhCore_80f(x)), with_sign(0.0, sign(y)));
    const double im = with_sign(kPiOver2, sign(y));
    signal_inexact(im);
    return finish(rd(atanh_real(x, y)), im);
  }

  const Float80 X = x, Y = y;
  const Float80 W = (1.0L - X * X) - Y * Y;
  Float80 P;
  if (AbsCore_80f(W) < static_cast<Float80>(0.03)) {
    P = Atan2Core_80f(Y, X + 1.0L) - Atan2Core_80f(-Y, 1.0L - X);
  } else {
    P = Atan2Core_80f(Y + Y, W);
  }
  const double im = rd(P * 0.5L);
  return finish(rd(atanh_real(X, Y)), im);
}

Complex64fc AtanCore_64fc(Complex64fc z) {
  Complex64fc w;
  w.re = neg_unless_nan(z.im);
  w.im = z.re;
  const Complex64fc h = AtanhCore_64fc(w);
  Complex64fc r;
  r.re = h.im;
  r.im = neg_unless_nan(h.re);
  return r;
}

// The exported entries: one wrapper per type for the three levels; these operations never report.
QX_WRAPPERS(Acos, AcosCore_64fc, false)
QX_WRAPPERS(Acosh, AcoshCore_64fc, false)
QX_WRAPPERS(Asin, AsinCore_64fc, false)
QX_WRAPPERS(Asinh, AsinhCore_64fc, false)
QX_WRAPPERS(Atan, AtanCore_64fc, false)
QX_WRAPPERS(Atanh, AtanhCore_64fc, false)

}  // namespace qx
