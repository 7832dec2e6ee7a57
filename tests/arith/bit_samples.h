// Bit patterns for the arithmetic and rounding suites: a deterministic mix of ordinary values,
// the edges of every class (zeros, subnormals, the largest values, infinities, quiet and
// signalling NaNs with payloads), integers, halves and values next to the end of the
// fractional range, and pairs of operands close enough to cancel or to tie.
#pragma once

#include <bit>
#include <cstdint>
#include <random>
#include <vector>

#include "exact_ref.h"

namespace samples {

template <class T> using U = typename exact::Fmt<T>::U;

template <class T> U<T> bits(T x) { return std::bit_cast<U<T>>(x); }
template <class T> T value(U<T> b) { return std::bit_cast<T>(b); }

template <class T> class Generator {
 public:
  using Ops = exact::Ops<T>;
  using B = U<T>;
  static constexpr int p = exact::Fmt<T>::p;
  static constexpr int bias = exact::Fmt<T>::bias;

  explicit Generator(std::uint64_t seed) : rng_(seed) {}

  B any() { return static_cast<B>(rng_()); }
  B sign() { return (rng_() & 1) ? Ops::kSign : 0; }
  B mant() { return static_cast<B>(rng_()) & Ops::kMant; }
  // A finite value with unbiased exponent in [lo, hi].
  B with_exponent(int lo, int hi) {
    const int e = lo + static_cast<int>(rng_() % static_cast<std::uint64_t>(hi - lo + 1));
    return sign() | (static_cast<B>(e + bias) << (p - 1)) | mant();
  }
  B special() {
    static const B pos[] = {
        0,                                   // +0
        1,                                   // smallest subnormal
        Ops::kMant,                          // largest subnormal
        B(1) << (p - 1),                     // smallest normal
        Ops::kInf - 1,                       // largest finite
        Ops::kInf,                           // infinity
        Ops::kInf | Ops::kQuiet,             // default quiet NaN (positive)
        Ops::kInf | 1,                       // signalling NaN, payload 1
        Ops::kInf | (Ops::kMant >> 1),       // signalling NaN, full payload
        Ops::kInf | Ops::kQuiet | 0x2a,      // quiet NaN with payload
        Ops::kOne, Ops::kHalf,               // 1, 0.5
        Ops::kHalf - 1, Ops::kHalf + 1,      // around 0.5
        Ops::kOne - 1, Ops::kOne + 1,        // around 1
    };
    return sign() | pos[rng_() % (sizeof pos / sizeof pos[0])];
  }
  // k / 4 for a small integer k: integers, halves and quarters.
  B small_multiple() {
    const std::int64_t k = static_cast<std::int64_t>(rng_() % 4001) - 2000;
    return bits(static_cast<T>(static_cast<T>(k) * static_cast<T>(0.25)));
  }
  // Values around 2^(p-1), where the last fraction bit is the halves bit.
  B near_integral_limit() {
    const B limit = static_cast<B>(p - 1 + bias) << (p - 1);  // 2^(p-1)
    const B delta = static_cast<B>(rng_() % 8);
    return sign() | ((rng_() & 1) ? limit + delta : limit - 1 - delta);
  }
  B one() {
    switch (rng_() % 10) {
      case 0: case 1: case 2: return any();
      case 3: return with_exponent(-8, 40);
      case 4: return sign() | mant();                       // subnormal
      case 5: case 6: return special();
      case 7: case 8: return small_multiple();
      default: return near_integral_limit();
    }
  }
  // A second operand for x: independent, or close to x (cancellation, ties, equal magnitudes).
  B partner(B x) {
    switch (rng_() % 8) {
      case 0: return x;
      case 1: return x ^ Ops::kSign;
      case 2: return x ^ (static_cast<B>(rng_()) & 0xff);        // low bits changed
      case 3: {                                                   // exponent a little off
        const B e = static_cast<B>(rng_() % 5) << (p - 1);
        return (rng_() & 1) ? x + e : x - e;
      }
      case 4: return (x & ~Ops::kMant) | mant();                  // same binade
      default: return one();
    }
  }

 private:
  std::mt19937_64 rng_;
};

template <class T> std::vector<U<T>> sample(std::uint64_t seed, int n) {
  Generator<T> g(seed);
  std::vector<U<T>> v(n);
  for (auto& b : v) b = g.one();
  return v;
}

}  // namespace samples
