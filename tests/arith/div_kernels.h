// The twelve real Div and Inv kernels as the division tests see them, and exact references.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <type_traits>

#include "qelfx.h"

namespace divtest {

enum class Level { Full, NearFull, Half };

template <class T> using DivFn = Status (*)(const T*, const T*, T*, int);
template <class T> using InvFn = Status (*)(const T*, T*, int);

// One exported Div or Inv function. Inv kernels are called with the divisor array as their
// source; their dividend is 1.
template <class T> struct Kernel {
  const char* name;
  Level level;
  int block;
  DivFn<T> div;
  InvFn<T> inv;
  bool is_inv() const { return inv != nullptr; }
  Status operator()(const T* a, const T* b, T* y, int n) const { return div ? div(a, b, y, n) : inv(b, y, n); }
};

inline const Kernel<float> kKernels32[] = {
    {"qelsDiv_32f_A24", Level::Full, 32, qelsDiv_32f_A24, nullptr},
    {"qelsDiv_32f_A21", Level::NearFull, 32, qelsDiv_32f_A21, nullptr},
    {"qelsDiv_32f_A11", Level::Half, 32, qelsDiv_32f_A11, nullptr},
    {"qelsInv_32f_A24", Level::Full, 32, nullptr, qelsInv_32f_A24},
    {"qelsInv_32f_A21", Level::NearFull, 32, nullptr, qelsInv_32f_A21},
    {"qelsInv_32f_A11", Level::Half, 32, nullptr, qelsInv_32f_A11},
};

inline const Kernel<double> kKernels64[] = {
    {"qelsDiv_64f_A53", Level::Full, 32, qelsDiv_64f_A53, nullptr},
    {"qelsDiv_64f_A50", Level::NearFull, 16, qelsDiv_64f_A50, nullptr},
    {"qelsDiv_64f_A26", Level::Half, 32, qelsDiv_64f_A26, nullptr},
    {"qelsInv_64f_A53", Level::Full, 32, nullptr, qelsInv_64f_A53},
    {"qelsInv_64f_A50", Level::NearFull, 32, nullptr, qelsInv_64f_A50},
    {"qelsInv_64f_A26", Level::Half, 32, nullptr, qelsInv_64f_A26},
};

template <class T> const auto& kernels() {
  if constexpr (std::is_same_v<T, float>) return kKernels32;
  else return kKernels64;
}

template <class T> using Bits = std::conditional_t<std::is_same_v<T, float>, std::uint32_t, std::uint64_t>;
template <class T> Bits<T> bits(T x) { return std::bit_cast<Bits<T>>(x); }
inline float f32(std::uint32_t b) { return std::bit_cast<float>(b); }
inline double f64(std::uint64_t b) { return std::bit_cast<double>(b); }

// The correctly rounded single quotient: the double quotient of two floats rounded to float.
// Rounding twice is harmless here: the double quotient has 53 >= 2 * 24 + 2 bits, so it is never
// a float midpoint unless the exact quotient is one.
inline float cr_div32(float a, float b) {
  return static_cast<float>(static_cast<double>(a) / static_cast<double>(b));
}

// Exact value of (y - a/b) / (a/b) for single quotients (the double quotient's error, 2^-53
// relative, is far below the errors measured).
inline double rel_error32(float y, float a, float b) {
  const double q = static_cast<double>(a) / static_cast<double>(b);
  return (static_cast<double>(y) - q) / q;
}

// Double quotients are checked on the significands: with a = ma 2^ea and b = mb 2^eb
// (ma, mb in [0.5, 1)), a/b = (ma/mb) 2^(ea-eb), and for a normal (or overflowing) quotient its
// rounding is that of ma/mb scaled. For ma, mb in that range the residual ma - q mb of any q
// within a few ulps of ma/mb is exactly representable, so fma() gives it exactly: the nearest
// of three candidates around an extended-precision first guess is found without trusting any
// division (the smallest |residual| wins, a tie goes to the even significand).
struct Split { double ma, mb; int shift; };
inline Split split(double a, double b) {
  int ea, eb;
  const double ma = std::frexp(a, &ea), mb = std::frexp(b, &eb);
  return {ma, mb, ea - eb};
}
// The correctly rounded double quotient, for finite nonzero a, b whose quotient is not subnormal.
inline double cr_div64(double a, double b) {
  const Split s = split(a, b);
  const double guess = static_cast<double>(static_cast<long double>(s.ma) / static_cast<long double>(s.mb));
  const double inf = std::numeric_limits<double>::infinity();
  const double cand[3] = {std::nextafter(guess, -inf), guess, std::nextafter(guess, inf)};
  double best = cand[1];
  double best_r = std::fabs(std::fma(-best, s.mb, s.ma));
  for (double q : {cand[0], cand[2]}) {
    const double r = std::fabs(std::fma(-q, s.mb, s.ma));
    if (r < best_r || (r == best_r && (bits(q) & 1) == 0)) {
      best = q;
      best_r = r;
    }
  }
  return std::ldexp(best, s.shift);
}

// The residual ma - Y mb of a result y brought to the significands' scale (exact for a normal y
// within a few ulps of a/b), and the exact quotient's significand scale.
inline double residual64(double y, const Split& s) { return std::fma(-std::ldexp(y, -s.shift), s.mb, s.ma); }

// (y - a/b) / (a/b), normal y and a/b.
inline double rel_error64(double y, double a, double b) {
  const Split s = split(a, b);
  return -residual64(y, s) / s.ma;
}

// |y - a/b| in units of the last place of the exact quotient a/b (normal range). The binade of
// the exact quotient is taken from the extended sum of y and its difference to a/b.
inline double ulp_error64(double y, double a, double b) {
  const Split s = split(a, b);
  const double diff = residual64(y, s) / s.mb;  // (a/b - y) 2^-shift, rounded once
  const long double exact = static_cast<long double>(std::ldexp(y, -s.shift)) + static_cast<long double>(diff);
  int e;
  (void)std::frexp(static_cast<double>(exact), &e);
  if (static_cast<long double>(std::ldexp(1.0, e - 1)) > std::fabs(exact)) --e;
  return std::fabs(diff) / std::ldexp(1.0, e - 53);
}

inline double ulp_error32(float y, float a, float b) {
  const double q = static_cast<double>(a) / static_cast<double>(b);
  int e;
  (void)std::frexp(q, &e);
  return std::fabs(static_cast<double>(y) - q) / std::ldexp(1.0, e - 24);
}

}  // namespace divtest
