// An exact reference for the arithmetic and rounding kernels, by integer reasoning on the bits:
// a binary32/binary64 sum, difference and product rounded to nearest even (with the x86 NaN
// rules: one NaN operand wins, of two the first, an invalid operation gives the default NaN),
// and rounding to an integral value in each direction. Nothing here uses the processor's
// floating-point arithmetic, so it is independent of the kernels and of the compiler.
#pragma once

#include <cstdint>

namespace exact {

using u128 = unsigned __int128;

template <class T> struct Fmt;
template <> struct Fmt<float> {
  using U = std::uint32_t;
  static constexpr int p = 24;        // precision, with the implicit bit
  static constexpr int emin = -126;   // exponent of the smallest normal
  static constexpr int bias = 127;
};
template <> struct Fmt<double> {
  using U = std::uint64_t;
  static constexpr int p = 53;
  static constexpr int emin = -1022;
  static constexpr int bias = 1023;
};

template <class T> struct Ops {
  using F = Fmt<T>;
  using U = typename F::U;
  static constexpr int p = F::p;
  static constexpr U kSign = U(1) << (sizeof(U) * 8 - 1);
  static constexpr U kMant = (U(1) << (p - 1)) - 1;
  static constexpr U kInf = ~kSign & ~kMant;            // exponent field all ones
  static constexpr U kQuiet = U(1) << (p - 2);
  static constexpr U kDefaultNaN = kSign | kInf | kQuiet;
  static constexpr U kOne = U(F::bias) << (p - 1);
  static constexpr U kHalf = U(F::bias - 1) << (p - 1);

  static bool is_nan(U b) { return (b & ~kSign) > kInf; }
  static bool is_inf(U b) { return (b & ~kSign) == kInf; }
  static bool is_zero(U b) { return (b & ~kSign) == 0; }
  static U quiet(U b) { return b | kQuiet; }

  // A finite value as m * 2^e (m an integer).
  struct Parts { bool neg; u128 m; int e; };
  static Parts unpack(U b) {
    const int biased = static_cast<int>((b & kInf) >> (p - 1));
    const U frac = b & kMant;
    if (biased == 0) return {(b & kSign) != 0, frac, F::emin - (p - 1)};
    return {(b & kSign) != 0, frac | (U(1) << (p - 1)), biased - F::bias - (p - 1)};
  }

  static int bit_length(u128 m) {
    int n = 0;
    while (m != 0) { m >>= 1; ++n; }
    return n;
  }

  // (-1)^neg * m * 2^e rounded to nearest even in the format, m != 0.
  static U round_pack(bool neg, u128 m, int e) {
    const int nb = bit_length(m);
    const int top = e + nb - 1;                         // exponent of the leading bit
    const int qmin = F::emin - (p - 1);                 // quantum of the subnormals
    const int q = (top > F::emin ? top : F::emin) - (p - 1);  // quantum of the result
    u128 keep;
    if (q <= e) {
      keep = m << (e - q);                              // exact
    } else {
      const int s = q - e;
      if (s > nb) {
        keep = 0;                                       // below half a quantum
      } else {
        keep = m >> s;
        const u128 rem = m & ((u128(1) << s) - 1);
        const u128 half = u128(1) << (s - 1);
        if (rem > half || (rem == half && (keep & 1))) ++keep;
      }
    }
    // value = keep * 2^q; the encoding is monotone, so a carry into 2^p moves the exponent.
    const u128 bits = (u128(q - qmin) << (p - 1)) + keep;
    const U sign = neg ? kSign : 0;
    if (bits >= kInf) return sign | kInf;
    return sign | static_cast<U>(bits);
  }

  static U add(U a, U b) {
    if (is_nan(a)) return quiet(a);
    if (is_nan(b)) return quiet(b);
    if (is_inf(a) && is_inf(b)) return ((a ^ b) & kSign) ? kDefaultNaN : a;
    if (is_inf(a)) return a;
    if (is_inf(b)) return b;
    if (is_zero(a) && is_zero(b)) return a & b & kSign;  // -0 only for (-0) + (-0)
    if (is_zero(a)) return b;
    if (is_zero(b)) return a;
    Parts x = unpack(a), y = unpack(b);
    if (x.e < y.e) { const Parts t = x; x = y; y = t; }  // x has the larger scale
    u128 A, B;
    int e;
    if (x.e - y.e <= 64) {
      e = y.e;
      A = x.m << (x.e - y.e);
      B = y.m;
    } else {
      // y lies far below x's last bit: keep 64 guard bits under x and jam what is shifted out
      // of y into a sticky bit, which leaves every rounding decision unchanged.
      e = x.e - 64;
      A = x.m << 64;
      const int s = e - y.e;
      B = s >= 127 ? 1 : ((y.m >> s) | ((y.m & ((u128(1) << s) - 1)) != 0 ? 1 : 0));
    }
    if (x.neg == y.neg) return round_pack(x.neg, A + B, e);
    if (A > B) return round_pack(x.neg, A - B, e);
    if (B > A) return round_pack(y.neg, B - A, e);
    return 0;  // x + (-x) = +0 under round to nearest
  }

  static U sub(U a, U b) {
    if (is_nan(a)) return quiet(a);
    if (is_nan(b)) return quiet(b);
    return add(a, b ^ kSign);
  }

  static U mul(U a, U b) {
    if (is_nan(a)) return quiet(a);
    if (is_nan(b)) return quiet(b);
    const U sign = (a ^ b) & kSign;
    if (is_inf(a) || is_inf(b)) return (is_zero(a) || is_zero(b)) ? kDefaultNaN : (sign | kInf);
    if (is_zero(a) || is_zero(b)) return sign;
    const Parts x = unpack(a), y = unpack(b);
    return round_pack(sign != 0, x.m * y.m, x.e + y.e);
  }

  enum class Dir { Floor, Ceil, Trunc, NearestEven, HalfAway };

  // x rounded to an integral value in direction d, keeping the sign of x.
  static U integral(U b, Dir d) {
    if (is_nan(b)) return quiet(b);
    if (is_inf(b) || is_zero(b)) return b;
    const U sign = b & kSign;
    const bool neg = sign != 0;
    const U mag = b & ~kSign;
    const int biased = static_cast<int>(mag >> (p - 1));
    const int E = biased - F::bias;                     // subnormals: E < 0
    if (E >= p - 1) return b;                           // already integral
    if (E < 0) {                                        // 0 < |x| < 1
      bool one = false;
      switch (d) {
        case Dir::Floor: one = neg; break;
        case Dir::Ceil: one = !neg; break;
        case Dir::Trunc: one = false; break;
        case Dir::NearestEven: one = mag > kHalf; break;
        case Dir::HalfAway: one = mag >= kHalf; break;
      }
      return sign | (one ? kOne : 0);
    }
    const int fb = p - 1 - E;                           // fraction bits in the encoding
    const U mask = (U(1) << fb) - 1;
    const U frac = mag & mask;
    if (frac == 0) return b;
    const U down = mag & ~mask;                         // toward zero
    const U up = down + (U(1) << fb);                   // away from zero
    const U half = U(1) << (fb - 1);
    const bool odd = E == 0 ? true : ((mag >> fb) & 1) != 0;  // E = 0: the integer part is 1
    U r = down;
    switch (d) {
      case Dir::Floor: r = neg ? up : down; break;
      case Dir::Ceil: r = neg ? down : up; break;
      case Dir::Trunc: r = down; break;
      case Dir::NearestEven: r = (frac > half || (frac == half && odd)) ? up : down; break;
      case Dir::HalfAway: r = frac >= half ? up : down; break;
    }
    return sign | r;
  }

  // Fractional part with the sign of x: x - trunc(x), an infinity gives a zero of its sign.
  static U frac(U b) {
    if (is_nan(b)) return quiet(b);
    if (is_inf(b)) return b & kSign;
    return sub(b, integral(b, Dir::Trunc)) | (b & kSign);
  }
  // Integer part as Modf stores it: trunc(x), a NaN quieted.
  static U int_part(U b) { return integral(b, Dir::Trunc); }
};

}  // namespace exact
