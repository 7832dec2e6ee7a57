// e^z for one Complex64fc element in x87 extended precision, with the special values of C99
// Annex G for the complex exponential. E = e^x, C = cos y and S = sin y are Float80 values;
// each part is the extended product, rounded once to double (both under the caller's x87
// rounding control):
//
//   y = +-0:                          ((double) E, y)
//   x finite nonzero, |x| < 2048:     ((double)(E C), (double)(E S))
//   x finite, |x| >= 2048:            T C, T S with T = (2^16383)^2 for x > 0, (2^-16382)^2 for
//                                     x < 0, squared in extended: +inf or +0 under rounding to
//                                     nearest, what the caller's mode gives otherwise
//   x = +-0, +inf, -inf, NaN:         E = 1, +inf, +0, the NaN
//   y infinite or NaN:                x finite: y * -0 in both parts (the default NaN for an
//                                     infinite y); x NaN: x * x; x = +inf: (+inf, y - y);
//                                     x = -inf: (+0, a zero with the sign of an infinite y,
//                                     +0 for a NaN)
//
// E C and E S cannot overflow or underflow in extended for |x| < 2048, so a part beyond the
// double range becomes an infinity, a subnormal or a zero only in the final rounding.
#include "complex_func/exp_element_64fc.h"

#include <bit>
#include <cstdint>

#include "frame/fpenv.h"

namespace qx {
namespace {

inline bool all_ones_exponent(std::uint64_t b) { return (b & 0x7ff0000000000000ull) == 0x7ff0000000000000ull; }
inline bool is_zero(std::uint64_t b) { return (b << 1) == 0; }
inline bool is_subnormal(double v) {
  const std::uint64_t b = std::bit_cast<std::uint64_t>(v);
  return (b & 0x7ff0000000000000ull) == 0 && (b & 0x000fffffffffffffull) != 0;
}

// Keeps the compiler from folding a double product: the operand passes through a register.
inline double opaque(double v) {
  asm volatile("" : "+x"(v));
  return v;
}

// The two parts, computed under whatever x87 control word is loaded; results through memory,
// so that the computation stays between the loads of the control word around the call.
[[gnu::noinline]] void exp_parts(double x, double y, double* re, double* im) {
  const std::uint64_t bx = std::bit_cast<std::uint64_t>(x), by = std::bit_cast<std::uint64_t>(y);
  if (is_zero(by)) {
    *re = static_cast<double>(ExpSpecialExp_80f(static_cast<Float80>(x)));
    *im = y;
    return;
  }
  if (!all_ones_exponent(by)) {
    // y finite nonzero: sine and cosine once, for every row.
    const Float80 a = y;
    Float80 S, C;
    ExpSpecialSinCos_80f(&a, &S, &C);
    Float80 E;
    if (is_zero(bx)) {
      E = 1.0L;
    } else if (!all_ones_exponent(bx)) {
      if ((static_cast<std::uint32_t>(bx >> 32) & 0x7fe00000u) >= 0x40900001u) {
        // |x| >= 2048: the square of 2^16383 (x > 0) or 2^-16382 (x < 0).
        const Float80 t = opaque80(make80(bx >> 63 ? 0x0001 : 0x7ffe, 0x8000000000000000ull));
        E = t * opaque80(t);
      } else {
        E = ExpSpecialExp_80f(static_cast<Float80>(x));
      }
    } else if (bx == 0x7ff0000000000000ull) {
      E = make80(0x7fff, 0x8000000000000000ull);  // +inf
    } else if (bx == 0xfff0000000000000ull) {
      E = 0.0L;
    } else {
      E = static_cast<Float80>(x);  // the NaN
    }
    *re = static_cast<double>(E * C);
    *im = static_cast<double>(E * S);
    return;
  }
  // y infinite or NaN.
  if (!all_ones_exponent(bx)) {
    *re = y * opaque(-0.0);
    *im = *re;
  } else if ((bx << 12) != 0) {  // x NaN
    *re = x * x;
    *im = *re;
  } else if (bx >> 63 == 0) {  // +inf
    *re = x;
    *im = y - y;
  } else {  // -inf
    const volatile double discard = y * y;
    (void)discard;
    *re = 0.0;
    *im = (by << 12) == 0 ? std::bit_cast<double>(by & 0x8000000000000000ull) : 0.0;
  }
}

}  // namespace

void ExpSpecialSinCos_80f(const Float80* a, Float80* sine, Float80* cosine) {
  SinCosCore_80f(a, sine, cosine);
  if ((bits80(*a).se & 0x7fff) < 0x3fb4) {
    // |a| < 2^-75: cos a = 1 - a^2/2 lies within 2^-151 of 1; 1 - 2^-10000 rounds as it does.
    *cosine = opaque80(1.0L) - opaque80(make80(0x18ef, 0x8000000000000000ull));
  }
}

Float80 ExpSpecialExp_80f(Float80 a) {
  // ln of the largest extended value rounded up, and the bound below which e^a is less than a
  // quarter of the smallest denormal.
  const Float80 t0 = make80(0x400c, 0xb17217f7d1cf79acull);   // 11356.523406294144
  const Float80 t1 = make80(0xc00c, 0xb220c44769c201e8ull);   // -11400.19167866942
  if ((bits80(a).se & 0x7fff) != 0x7fff) {
    if (a >= t0) {
      const Float80 h = opaque80(make80(0x670f, 0x8000000000000000ull));  // 2^10000
      return h * opaque80(h);
    }
    if (a <= t1) {
      const Float80 h = opaque80(make80(0x18ef, 0x8000000000000000ull));  // 2^-10000
      return h * opaque80(h);
    }
  }
  return ExpCore_80f(a);
}

int ExpSpecial_64fc(const Complex64fc* z, Complex64fc* result) {
  const double x = z->re, y = z->im;
  const std::uint64_t bx = std::bit_cast<std::uint64_t>(x), by = std::bit_cast<std::uint64_t>(y);
  const bool eligible = !all_ones_exponent(bx) && !all_ones_exponent(by) && !is_zero(bx) && !is_zero(by);
  // 64-bit precision for the element; the rounding control stays the caller's.
  const std::uint16_t cw = fpu::x87_control();
  const bool raise = (cw & 0x300) != 0x300;
  if (raise) fpu::set_x87_control(static_cast<std::uint16_t>(cw | 0x300));
  double re, im;
  exp_parts(x, y, &re, &im);
  if (raise) fpu::set_x87_control(cw);
  if (is_subnormal(re) || is_subnormal(im)) {
    // The subnormal signal: underflow and inexact, once.
    const volatile double tiny = opaque(std::bit_cast<double>(0x0010000000000000ull)) * opaque(std::bit_cast<double>(0x0010000000000000ull));
    (void)tiny;
  }
  result->re = re;
  result->im = im;
  const auto infinite = [](double v) { return (std::bit_cast<std::uint64_t>(v) << 1) == 0xffe0000000000000ull; };
  return eligible && (infinite(re) || infinite(im)) ? StatusOverflow : StatusOk;
}

}  // namespace qx
