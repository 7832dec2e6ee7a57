// The rule that defines the table of 4/pi bits of the extended-precision sine and cosine,
// evaluated with MPFR. Used by tools/gen_float80_trig_tables.cpp to write the table and by the
// tests to regenerate it and compare bits.
#pragma once

#include <gmp.h>
#include <mpfr.h>

#include <cstdint>

namespace float80_trig_rules {

// 536 chunks of 31 bits reach bit 16616 of 4/pi; 17000 bits of precision leave a wide margin.
constexpr mpfr_prec_t kPrec = 17000;
constexpr int kEntries = 537;

struct Entry {
  std::uint16_t se;   // sign/exponent word
  std::uint64_t sig;  // significand with the explicit integer bit
};

// Entry i = 2^217 * (B(31i) - B(31(i-1))), B(n) = 4/pi truncated after its first n bits
// (the integer bit counts): the i-th 31-bit chunk C_i = floor(4/pi * 2^(31i-1)) mod 2^31,
// of weight 2^-(31i-1), times 2^217. Entry 0 is 0.
inline Entry four_over_pi_entry_80f(int i) {
  if (i == 0) return {0, 0};
  mpfr_t v;
  mpfr_init2(v, kPrec);
  mpfr_const_pi(v, MPFR_RNDN);
  mpfr_ui_div(v, 4, v, MPFR_RNDN);
  mpfr_mul_2si(v, v, 31L * i - 1, MPFR_RNDN);
  mpz_t z;
  mpz_init(z);
  mpfr_get_z(z, v, MPFR_RNDD);
  mpz_fdiv_r_2exp(z, z, 31);  // mod 2^31
  const std::uint64_t chunk = mpz_get_ui(z);
  mpz_clear(z);
  mpfr_clear(v);
  if (chunk == 0) return {0, 0};
  // value = chunk * 2^(218 - 31i); normalise the significand to bit 63.
  int lead = 63;
  while (!((chunk >> lead) & 1)) --lead;
  const std::uint64_t sig = chunk << (63 - lead);
  const int unbiased = 218 - 31 * i + lead;
  int field = unbiased + 16383;
  std::uint64_t s = sig;
  if (field <= 0) {  // below the normal range: denormal encoding (exact, the chunk is short)
    s = sig >> (1 - field);
    field = 0;
  }
  return {static_cast<std::uint16_t>(field), s};
}

}  // namespace float80_trig_rules
