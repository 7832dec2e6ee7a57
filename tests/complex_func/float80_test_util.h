// Helpers of the extended-precision routine tests: the x87 mode a test runs under, bit
// patterns, and a reproducible supply of arguments.
#pragma once

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

#include "complex_func/float80.h"
#include "support/fpstate.h"

namespace qxtest {

// x87 rounding-control values (control-word bits 10-11).
enum X87Rounding : std::uint16_t { kX87Nearest = 0, kX87Down = 1, kX87Up = 2, kX87TowardZero = 3 };

// Runs its scope at x87 precision 64 bits, all exceptions masked and the given rounding, the
// state the extended routines are called in, whatever the thread started with (Windows threads
// start at 53 bits); the caller's control word comes back at scope exit.
class X87Mode {
 public:
  explicit X87Mode(X87Rounding rc = kX87Nearest) {
    clear_x87_exceptions();
    set_x87_cw(static_cast<std::uint16_t>(0x037f | (rc << 10)));
  }

 private:
  FpStateRestorer restore_;
};

inline const char* rounding_name(X87Rounding rc) {
  static const char* names[] = {"nearest", "down", "up", "toward zero"};
  return names[rc];
}

inline std::string hex80(qx::Float80 x) {
  const qx::Float80Bits b = qx::bits80(x);
  char s[48];
  std::snprintf(s, sizeof s, "%04x %016llx", b.se, static_cast<unsigned long long>(b.sig));
  return s;
}

inline bool same_bits(qx::Float80 a, qx::Float80 b) {
  const qx::Float80Bits x = qx::bits80(a), y = qx::bits80(b);
  return x.se == y.se && x.sig == y.sig;
}

// The neighbours of a positive normal value (no binade crossing needed by the callers).
inline qx::Float80 next_up80(qx::Float80 x) {
  qx::Float80Bits b = qx::bits80(x);
  if (b.sig == ~0ull) return qx::make80(static_cast<std::uint16_t>(b.se + 1), 0x8000000000000000ull);
  return qx::make80(b.se, b.sig + 1);
}
inline qx::Float80 next_down80(qx::Float80 x) {
  qx::Float80Bits b = qx::bits80(x);
  if (b.sig == 0x8000000000000000ull) return qx::make80(static_cast<std::uint16_t>(b.se - 1), ~0ull);
  return qx::make80(b.se, b.sig - 1);
}

// Arguments with every significand bit random: uniform in [lo, hi) of one sign, or with a
// uniformly drawn biased exponent.
class Args80 {
 public:
  explicit Args80(std::uint64_t seed) : gen_(seed) {}
  qx::Float80 uniform(qx::Float80 lo, qx::Float80 hi) {
    const qx::Float80 u = static_cast<qx::Float80>(gen_() >> 1) * 0x1p-63L;  // [0, 1)
    return lo + (hi - lo) * u;
  }
  // sign, biased exponent in [e_lo, e_hi], random significand with its integer bit.
  qx::Float80 binade(bool negative, unsigned e_lo, unsigned e_hi) {
    const unsigned e = e_lo + static_cast<unsigned>(gen_() % (e_hi - e_lo + 1));
    const std::uint64_t sig = gen_() | 0x8000000000000000ull;
    return qx::make80(static_cast<std::uint16_t>(e | (negative ? 0x8000u : 0u)), sig);
  }
  qx::Float80 denormal(bool negative) {
    const std::uint64_t sig = (gen_() >> 1) | 1;
    return qx::make80(negative ? 0x8000 : 0, sig >> (gen_() % 63));
  }

 private:
  std::mt19937_64 gen_;
};

}  // namespace qxtest
