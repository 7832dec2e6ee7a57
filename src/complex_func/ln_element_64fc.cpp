// LnSpecial_64fc (see ln_element_64fc.h).
//
// Finite parts: A = max(|x|, |y|), B = min; in extended precision AA = A^2, BB = B^2,
// S = AA + BB, T = S - 1. For |T| <= 0.03 the near path forms t = x^2 + y^2 - 1 from the exact
// rounding errors of AA, BB (Dekker splits by 2^33 + 1) and of their sum, and evaluates
// 0.5 ln(1 + t) = t (P(t) / 2), P of degree 8 with leading coefficient 1 + 2^-63; so (1, 2^-520)
// keeps its real part 2^-1041. Elsewhere 0.5 LnCore_80f(S). The real part is rounded once to
// double, the imaginary part is Atan2Core_64f(y, x).
#include "complex_func/ln_element_64fc.h"

#include <bit>
#include <cstdint>

#include "common/atan_core.h"
#include "complex_func/core_bits.h"
#include "complex_func/float80.h"
#include "frame/fpenv.h"

namespace qx {
namespace {

using namespace core;

double magnitude(double v) { return std::bit_cast<double>(bits(v) & 0x7fffffffffffffffull); }

// Squares the smallest normal double and drops the product: raises underflow and inexact.
[[gnu::cold, gnu::noinline]] void signal_underflow() {
  double d = 0x1p-1022;
  asm volatile("" : "+x"(d));
  d = d * d;
  asm volatile("" : : "x"(d));
}

// Keeps x * 1.0 as written: the product quiets a signalling NaN.
double quieted(double x) {
  double one = 1.0;
  asm volatile("" : "+x"(one));
  return x * one;
}

// Near-path polynomial: ln(1 + t) = t P(t), P = C1 + C2 t + ... + C9 t^8, for |t| <= 0.03.
constexpr Float80 kC9 = 0xe3f8bc84117de984p-67L;   //  0.111314270763783931817
constexpr Float80 kC8 = -0x80354062efde2951p-66L;  // -0.125203138388284923588
constexpr Float80 kC7 = 0x924919f2d4991d50p-66L;   //  0.142856984564013633765
constexpr Float80 kC6 = -0xaaaaa1715f801c1bp-66L;  // -0.166666529221288439722
constexpr Float80 kC5 = 0xcccccccda9224723p-66L;   //  0.200000000050098131199
constexpr Float80 kC4 = -0x800000004bba21f4p-65L;  // -0.250000000034436675733
constexpr Float80 kC3 = 0xaaaaaaaaaaa7910ap-65L;   //  0.333333333333327819226
constexpr Float80 kC2 = -0xfffffffffffeb04cp-65L;  // -0.499999999999997668532
constexpr Float80 kC1 = 0x8000000000000001p-63L;   //  1 + 2^-63
constexpr double kSplit = 8589934593.0;                                 // 2^33 + 1
constexpr double kNear = std::bit_cast<double>(0x3f9eb851eb851eb8ull);  // 0.03
constexpr float kHalf = 0.5f;

// The rounding error of a*a = aa in extended precision, by a Dekker split of a.
Float80 square_error(Float80 a, Float80 aa) {
  const Float80 p = a * static_cast<Float80>(kSplit);
  const Float80 ah = p - (p - a);
  const Float80 al = a - ah;
  return ((ah * ah - aa) + (al + al) * ah) + al * al;
}

// 0.5 ln(x^2 + y^2) for finite parts, rounded to double (in the x87 rounding mode).
[[gnu::noinline]] double half_log_modulus(double x, double y) {
  const std::uint16_t cw = fpu::x87_control();
  const bool raise = (cw & 0x0300) != 0x0300;
  if (raise) fpu::set_x87_control(static_cast<std::uint16_t>(cw | 0x0300));
  double a = magnitude(x), b = magnitude(y);
  if (a < b) {
    const double t = a;
    a = b;
    b = t;
  }
  // Through memory, so that no extended operation is scheduled above the control word.
  asm volatile("" : "+m"(a), "+m"(b));
  const Float80 A = a, B = b;
  const Float80 AA = A * A, BB = B * B;
  const Float80 S = AA + BB;
  const Float80 T = S + static_cast<Float80>(-1.0);
  const Float80 absT = T < 0 ? -T : T;
  Float80 L;
  if (absT <= static_cast<Float80>(kNear)) {
    const Float80 EA = square_error(A, AA);
    const Float80 EB = square_error(B, BB);
    const Float80 S2 = AA + BB;
    const Float80 V = S2 - AA;
    const Float80 ES = (AA - (S2 - V)) + (BB - V);
    const Float80 t = (S2 + static_cast<Float80>(-1.0)) + ((ES + EA) + EB);
    Float80 P = t * kC9;
    P = t * (kC8 + P);
    P = t * (kC7 + P);
    P = t * (kC6 + P);
    P = t * (kC5 + P);
    P = t * (kC4 + P);
    P = t * (kC3 + P);
    P = t * (kC2 + P);
    P = kC1 + P;
    L = t * (P * static_cast<Float80>(kHalf));
  } else {
    L = LnCore_80f(S) * static_cast<Float80>(kHalf);  // S = +0 gives -inf
  }
  double re = static_cast<double>(L);
  asm volatile("" : "+m"(re));  // rounded to double before the control word returns
  if (raise) fpu::set_x87_control(cw);
  return re;
}

}  // namespace

void LnSpecial_64fc(const Complex64fc* src, Complex64fc* dst) {
  const double x = quieted(src->re), y = quieted(src->im);
  const double inf = std::bit_cast<double>(0x7ff0000000000000ull);
  double re, im;
  if (is_nan(x)) {
    re = is_inf(y) ? y * y : y * x;
    im = x * x;
  } else if (is_inf(x)) {
    if (is_nan(y)) {
      re = x * x;
      im = y * y;
    } else {
      re = inf;
      im = Atan2Core_64f(y, x);
    }
  } else if (is_nan(y)) {
    re = y * y;
    im = y * y;
  } else if (is_inf(y)) {
    re = inf;
    im = Atan2Core_64f(y, x);
  } else {
    re = half_log_modulus(x, y);
    im = Atan2Core_64f(y, x);
  }
  if (is_subnormal(re) || is_subnormal(im)) signal_underflow();
  dst->re = re;
  dst->im = im;
}

}  // namespace qx
