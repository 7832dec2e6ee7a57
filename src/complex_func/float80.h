// The x87 double-extended value and the family of real routines on it.
//
// The scalar complex cores compute in 80-bit extended precision: 64-bit significand with an
// explicit integer bit (bits 0-63), 15-bit biased exponent (bias 16383, bits 64-78), sign (bit
// 79). Under g++ on Linux and under mingw-w64 `long double` is exactly this format, kept in a
// 16-byte slot, and its arithmetic is the x87 unit's: one source serves both builds.
//
// The routines assume precision control 64 bits, rounding to nearest and all x87 exceptions
// masked (the wrappers' guard establishes it), except where a routine says it runs under the
// caller's rounding. They keep no state and may run on any number of threads.
#pragma once

#include <cfloat>
#include <cstdint>
#include <cstring>

namespace qx {

using Float80 = long double;
static_assert(LDBL_MANT_DIG == 64 && sizeof(Float80) == 16, "long double must be x87 extended");

// Bit access through memory: exactly the 10 value bytes are read or written.
struct Float80Bits {
  std::uint64_t sig;  // significand, integer bit 63 explicit
  std::uint16_t se;   // sign (bit 15) and biased exponent (bits 0-14)
};

inline Float80Bits bits80(Float80 x) {
  unsigned char b[16];
  std::memcpy(b, &x, 16);
  Float80Bits r;
  std::memcpy(&r.sig, b, 8);
  std::memcpy(&r.se, b + 8, 2);
  return r;
}

inline Float80 make80(std::uint16_t se, std::uint64_t sig) {
  unsigned char b[16] = {};
  std::memcpy(b, &sig, 8);
  std::memcpy(b + 8, &se, 2);
  Float80 x;
  std::memcpy(&x, b, 16);
  return x;
}

// The key: sign/exponent word in the upper half, the top 16 significand bits in the lower, so
// one unsigned compare tests sign, exponent and leading significand bits at once.
inline std::uint32_t key80(Float80 x) {
  const Float80Bits b = bits80(x);
  return (static_cast<std::uint32_t>(b.se) << 16) | static_cast<std::uint32_t>(b.sig >> 48);
}

inline bool is_nan80(Float80 x) {
  const Float80Bits b = bits80(x);
  return (b.se & 0x7fff) == 0x7fff && b.sig != 0x8000000000000000ull;
}

// The extended value with sign/exponent word `se` and significand `sig`, as a constant
// expression (normal values only): the significand converts exactly and the scaling by powers
// of two is exact, so the result has exactly these bits.
constexpr Float80 x80(std::uint16_t se, std::uint64_t sig) {
  Float80 v = static_cast<Float80>(sig);
  int e = (se & 0x7fff) - 16383 - 63;
  for (; e > 0; --e) v *= 2;
  for (; e < 0; ++e) v *= 0.5L;
  return (se & 0x8000) ? -v : v;
}

// 2^k as an extended value built from its exponent field (taken mod 2^15, as the routines do).
inline Float80 pow2_80(std::uint32_t field) {
  return make80(static_cast<std::uint16_t>(field & 0x7fff), 0x8000000000000000ull);
}

// The positive quiet NaN returned for arguments outside a routine's domain (the single quiet
// NaN 0x7fc00000 widened); the x87 unit's own invalid-operation NaN has the sign bit set.
inline Float80 QuietNaN80() { return make80(0x7fff, 0xc000000000000000ull); }

// Keeps the compiler from folding or reordering an extended value: it passes through the
// x87 stack top unchanged.
inline Float80 opaque80(Float80 x) {
  asm volatile("" : "+t"(x));
  return x;
}

// The family. One-result routines take and return one value; the pair routines write both
// results through pointers.
double AbsCore_64f(double x);
Float80 AbsCore_80f(Float80 x);
Float80 SqrtCore_80f(Float80 x);

Float80 LnCore_80f(Float80 x);
Float80 Log1pCore_80f(Float80 x);
Float80 ExpCore_80f(Float80 x);

Float80 CosCore_80f(Float80 x);
Float80 SinCore_80f(Float80 x);
void SinCosCore_80f(const Float80* x, Float80* sine, Float80* cosine);
std::int32_t ReducePiOver4_80f(const Float80* ax, std::int32_t flag, double out[2]);

Float80 TanCore_80f(Float80 x);

Float80 CoshCore_80f(Float80 x);
Float80 SinhCore_80f(Float80 x);
Float80 TanhCore_80f(Float80 x);
void SinhCoshCore_80f(const Float80* x, Float80* sinh, Float80* cosh);

Float80 AcosCore_80f(Float80 x);
Float80 AsinCore_80f(Float80 x);
Float80 AtanCore_80f(Float80 x);
Float80 Atan2Core_80f(Float80 y, Float80 x);

Float80 AsinhCore_80f(Float80 x);
Float80 AcoshCore_80f(Float80 x);
Float80 AtanhCore_80f(Float80 x);

// The seed table of SqrtCore_80f: the 512 seeds of RsqrtSeedTable_64f, entry 256p + k about
// 1/sqrt(2^p (1 + k/256)) to 11 fraction bits, and entry 512 = 0.5 = 1/sqrt(4), the seed of a
// mantissa rounded up to 2 with an odd exponent.
extern const double SqrtSeedTable_80f[513];

}  // namespace qx
