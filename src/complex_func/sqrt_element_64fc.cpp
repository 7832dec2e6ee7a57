// SqrtSpecial_64fc: the principal square root of one Complex64fc element with a zero,
// subnormal, infinite or NaN part.
//
// Finite cases in x87 extended precision: S = X^2 + Y^2 (the squares of all doubles, subnormal
// ones included, are normal extended numbers), R = sqrt(S), T = sqrt((R + |X|)/2) and
// U = (|Y|/2)/T through SqrtCore_80f, then T and U stored as doubles (one rounding to double
// after 64-bit steps). A zero x gives (s, +-s) with s = sqrt(|y|/2), a zero y sqrt(x) or
// i sqrt(-x). The x87 precision is raised to 64 bits around that arithmetic (Windows threads
// start at 53) and the caller's rounding control is kept: under a directed x87 mode the
// extended steps and the stores round in that direction. Special values as in the single-
// precision routine (Annex G, conjugate symmetric, (+0, +-0) for a zero).
#include "complex_func/sqrt_element_64fc.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "complex_func/float80.h"
#include "frame/fpenv.h"

namespace qx {
namespace {

std::uint64_t bits(double v) { return std::bit_cast<std::uint64_t>(v); }
double from_bits(std::uint64_t b) { return std::bit_cast<double>(b); }
bool infinite(double v) { return (bits(v) & 0x7fffffffffffffffull) == 0x7ff0000000000000ull; }
bool nan(double v) { return (bits(v) & 0x7fffffffffffffffull) > 0x7ff0000000000000ull; }
bool finite(double v) { return (bits(v) & 0x7ff0000000000000ull) != 0x7ff0000000000000ull; }
double with_sign_of(double m, double s) {
  return from_bits((bits(m) & 0x7fffffffffffffffull) | (bits(s) & 0x8000000000000000ull));
}
// Keeps a stored double from moving across the control-word reload after it.
double fenced(double v) {
  asm volatile("" : "+x"(v));
  return v;
}

void place(double t, double u, double x, double y, Complex64fc* w) {
  if (std::signbit(x)) {
    w->re = u;
    w->im = with_sign_of(t, y);
  } else {
    w->re = t;
    w->im = with_sign_of(u, y);
  }
}

// The x87 precision at 64 bits for the lifetime of the object, the rounding control kept.
class Precision64 {
 public:
  Precision64() : cw_(fpu::x87_control()), changed_((cw_ & 0x300) != 0x300) {
    if (changed_) fpu::set_x87_control(static_cast<std::uint16_t>(cw_ | 0x300));
  }
  ~Precision64() {
    if (changed_) fpu::set_x87_control(cw_);
  }

 private:
  std::uint16_t cw_;
  bool changed_;
};

}  // namespace

void SqrtSpecial_64fc(const Complex64fc* z, Complex64fc* w) {
  // Times one: a signalling NaN becomes quiet here (kept by -fsignaling-nans).
  const double x = z->re * 1.0, y = z->im * 1.0;
  if (finite(x) && x != 0.0 && finite(y) && y != 0.0) {
    double t, u;
    {
      Precision64 p;
      const Float80 X = opaque80(x), Y = opaque80(y);
      const Float80 S = X * X + Y * Y;
      const Float80 R = SqrtCore_80f(S);
      const Float80 W = (R + AbsCore_80f(X)) * 0.5L;
      const Float80 T = SqrtCore_80f(W);
      const Float80 U = (AbsCore_80f(Y) * 0.5L) / T;
      t = fenced(static_cast<double>(opaque80(T)));
      u = fenced(static_cast<double>(opaque80(U)));
    }
    place(t, u, x, y, w);
    return;
  }
  if (infinite(y)) {  // YINF: (+inf, y's infinity)
    const double p = y * y;
    w->re = p;
    w->im = with_sign_of(p, y);
    return;
  }
  if (nan(y)) {
    if (infinite(x) && !std::signbit(x)) {
      w->re = x * x;  // (+inf, NaN)
      w->im = y * y;
    } else if (infinite(x)) {
      w->re = y * y;  // (NaN, +inf)
      w->im = x * x;
    } else {
      const double p = x * y;  // NANS: NaN parts from the processor's propagation
      w->re = x * p;
      w->im = y * p;
    }
    return;
  }
  if (nan(x)) {
    w->re = x * x;
    w->im = x * x;
    return;
  }
  if (x == 0.0 && y != 0.0) {
    double s;
    {
      Precision64 p;
      const Float80 H = AbsCore_80f(opaque80(y)) * 0.5L;
      s = fenced(static_cast<double>(opaque80(SqrtCore_80f(H))));
    }
    w->re = s;
    w->im = with_sign_of(s, y);
    return;
  }
  // ROOT: x infinite, or y zero (x finite or zero): |s| placed by the sign of x.
  double s;
  {
    Precision64 p;
    s = fenced(static_cast<double>(opaque80(SqrtCore_80f(AbsCore_80f(opaque80(x))))));
  }
  place(s, 0.0, x, y, w);
}

}  // namespace qx
