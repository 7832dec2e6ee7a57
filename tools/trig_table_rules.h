// The rules that define the constant tables of the trigonometric kernels, evaluated with MPFR
// from a 2000-bit pi. Used by tools/gen_trig_tables.cpp to write the tables and by the tests to
// regenerate them and compare bits.
#pragma once

#include <gmp.h>
#include <mpfr.h>

#include <bit>
#include <cmath>
#include <cstdint>

namespace trig_rules {

constexpr mpfr_prec_t kPrec = 2000;

class Big {
 public:
  explicit Big(mpfr_prec_t p = kPrec) { mpfr_init2(v_, p); }
  ~Big() { mpfr_clear(v_); }
  Big(const Big&) = delete;
  Big& operator=(const Big&) = delete;
  operator mpfr_ptr() { return v_; }

 private:
  mpfr_t v_;
};

// The value rounded to nearest with `bits` significant bits (RNDZ: truncated), as a double.
inline double rounded(mpfr_ptr v, mpfr_prec_t bits, mpfr_rnd_t mode = MPFR_RNDN) {
  Big r(bits);
  mpfr_set(r, v, mode);
  return mpfr_get_d(r, MPFR_RNDN);
}

inline float rounded_f(mpfr_ptr v) {
  Big r(24);
  mpfr_set(r, v, MPFR_RNDN);
  return mpfr_get_flt(r, MPFR_RNDN);
}

// cos and sin of num*pi/den; values that are exactly 0 or +-1 (within 2^-1900 of them) are set
// exactly, so that the remainders formed from them are exact zeros.
inline void cos_sin_of_pi_fraction(long num, long den, mpfr_ptr c, mpfr_ptr s) {
  Big a;
  mpfr_const_pi(a, MPFR_RNDN);
  mpfr_mul_si(a, a, num, MPFR_RNDN);
  mpfr_div_si(a, a, den, MPFR_RNDN);
  mpfr_sin_cos(s, c, a, MPFR_RNDN);
  const auto negligible = [](mpfr_ptr d) { return mpfr_zero_p(d) || mpfr_get_exp(d) <= -1900; };
  mpfr_ptr both[2] = {c, s};
  for (mpfr_ptr v : both) {
    Big d;
    if (negligible(v)) mpfr_set_zero(v, 1);
    mpfr_abs(d, v, MPFR_RNDN);
    mpfr_ui_sub(d, 1, d, MPFR_RNDN);
    if (negligible(d)) mpfr_set_si(v, mpfr_sgn(v) > 0 ? 1 : -1, MPFR_RNDN);
  }
}

// The power of two nearest to |v| (of the two around it, the nearer one), with the sign of v;
// 0 for v = 0.
inline double nearest_power_of_two(mpfr_ptr v) {
  if (mpfr_zero_p(v)) return 0.0;
  const long e = mpfr_get_exp(v);  // |v| in [2^(e-1), 2^e)
  Big d;
  mpfr_abs(d, v, MPFR_RNDN);
  mpfr_mul_2si(d, d, -(e - 1), MPFR_RNDN);  // in [1, 2)
  const long p = mpfr_cmp_d(d, 1.5) > 0 ? e : e - 1;
  return std::ldexp(mpfr_sgn(v) > 0 ? 1.0 : -1.0, static_cast<int>(p));
}

// floor(2^shift * (num/den) * (1/pi)) mod 2^bits as limbs of 64 bits, most significant first.
inline void scaled_inverse_pi_bits(long shift, long num, mpz_t out, int bits) {
  Big v(4000);
  mpfr_const_pi(v, MPFR_RNDN);
  mpfr_ui_div(v, static_cast<unsigned long>(num), v, MPFR_RNDN);
  mpfr_mul_2si(v, v, shift, MPFR_RNDN);
  mpfr_floor(v, v);
  mpfr_get_z(out, v, MPFR_RNDN);
  mpz_fdiv_r_2exp(out, out, static_cast<mp_bitcnt_t>(bits));
}

// T[0] = 0; T[i] = 2^200 * (floor(4/pi * 2^(25i-1)) mod 2^25) * 2^-(25i-1).
inline double four_over_pi_chunk(int i) {
  if (i == 0) return 0.0;
  mpz_t z;
  mpz_init(z);
  scaled_inverse_pi_bits(25L * i - 1, 4, z, 25);
  const double chunk = static_cast<double>(mpz_get_ui(z));
  mpz_clear(z);
  return std::ldexp(chunk, 200 - (25 * i - 1));
}

// Row j of SinCosPi32Table_64f: (cos - head, sin RN, sin - sin_hi RN to 24 bits, head), angle
// j*pi/32. The zero entries of the rows where cos = 0 carry the signs the kernels are defined
// with: row 16 (+0, 1, 0, -0), row 48 (-0, -1, 0, -0).
inline void sincos_pi32_row(int j, double row[4]) {
  Big c, s, t;
  cos_sin_of_pi_fraction(j, 32, c, s);
  row[3] = nearest_power_of_two(c);
  mpfr_sub_d(t, c, row[3], MPFR_RNDN);
  row[0] = rounded(t, 53);
  row[1] = rounded(s, 53);
  mpfr_sub_d(t, s, row[1], MPFR_RNDN);
  row[2] = rounded(t, 24);
  if (j == 16) { row[0] = 0.0; row[3] = -0.0; }
  if (j == 48) { row[0] = -0.0; row[3] = -0.0; }
}

// Row e of TwoOverPiTable_64f: floor(2^(e-885) * 2/pi) mod 2^192, words most significant first.
inline void two_over_pi_row_64f(int e, std::uint64_t w[3]) {
  mpz_t z;
  mpz_init(z);
  scaled_inverse_pi_bits(e - 885, 2, z, 192);
  for (int i = 2; i >= 0; --i) {
    w[i] = static_cast<std::uint64_t>(mpz_get_ui(z));  // unsigned long is 64 bits on Linux
    mpz_fdiv_q_2exp(z, z, 64);
  }
  mpz_clear(z);
}

// Row e of TwoOverPiTable_32f: floor(2^(e-56) * 2/pi) mod 2^96, words most significant first.
inline void two_over_pi_row_32f(int e, std::uint32_t w[3]) {
  mpz_t z;
  mpz_init(z);
  scaled_inverse_pi_bits(e - 56, 2, z, 96);
  for (int i = 2; i >= 0; --i) {
    w[i] = static_cast<std::uint32_t>(mpz_get_ui(z) & 0xffffffffu);
    mpz_fdiv_q_2exp(z, z, 32);
  }
  mpz_clear(z);
}

// Hi[b] (lo = false) or Lo[b] of TwoOverPiDdTable_32f: R_b = (2/pi) mod 2^(2-8b), Hi = RN(R_b),
// Lo = RN(R_b - Hi). Lo[12] to Lo[15] are fixed values, not the rule: they differ from it by
// less than 2^-197 and are part of the definition of the kernels that read them.
inline double two_over_pi_dd(int b, bool lo) {
  static constexpr std::uint64_t kFixedLo[4] = {0x369664f10e41080eull, 0xb61b0ef1bef7fac6ull,
                                                0xb58de37defff0eceull, 0x350c820ff0d954bbull};
  if (lo && b >= 12) return std::bit_cast<double>(kFixedLo[b - 12]);
  Big r, q;
  mpfr_const_pi(r, MPFR_RNDN);
  mpfr_ui_div(r, 2, r, MPFR_RNDN);
  mpfr_mul_2si(q, r, -(2 - 8L * b), MPFR_RNDN);
  mpfr_floor(q, q);
  mpfr_mul_2si(q, q, 2 - 8L * b, MPFR_RNDN);
  mpfr_sub(r, r, q, MPFR_RNDN);
  const double hi = rounded(r, 53);
  if (!lo) return hi;
  mpfr_sub_d(r, r, hi, MPFR_RNDN);
  return rounded(r, 53);
}

// Row k of SinCosTable_64f, angle k*pi/256: (cos - c, c, sin RN, sin - sin_hi truncated to 24
// bits), c the power of two nearest to cos. Zeros are +0.
inline void sincos_row_64f(int k, double row[4]) {
  Big c, s, t;
  cos_sin_of_pi_fraction(k, 256, c, s);
  row[1] = nearest_power_of_two(c);
  mpfr_sub_d(t, c, row[1], MPFR_RNDN);
  row[0] = rounded(t, 53);
  row[2] = rounded(s, 53);
  mpfr_sub_d(t, s, row[2], MPFR_RNDN);
  row[3] = rounded(t, 24, MPFR_RNDZ);
  for (int i = 0; i < 4; ++i)
    if (row[i] == 0.0) row[i] = 0.0;
}

// Row j of SinCosTable_32f, angle 2*pi*j/256: R0 = -sin - R3, R1 = cos, R2 = cos - R1 (each
// rounded to single), R3 = -sign(sin) * 2^floor(log2|sin| + 1/2), 0 where sin = 0. Zeros are +0.
inline void sincos_row_32f(int j, float row[4]) {
  Big c, s, t;
  cos_sin_of_pi_fraction(2L * j, 256, c, s);
  row[1] = rounded_f(c);
  mpfr_sub_d(t, c, row[1], MPFR_RNDN);
  row[2] = rounded_f(t);
  double r3 = 0.0;
  if (!mpfr_zero_p(s)) {
    const long e = mpfr_get_exp(s);  // |sin| in [2^(e-1), 2^e)
    long p;
    if (j % 64 == 32) {
      p = 0;  // |sin| = 2^-1/2 exactly: floor(-1/2 + 1/2) = 0
    } else {
      Big sq;
      mpfr_sqr(sq, s, MPFR_RNDN);
      p = mpfr_cmp_d(sq, std::ldexp(1.0, static_cast<int>(2 * e - 1))) < 0 ? e - 1 : e;
    }
    r3 = std::ldexp(mpfr_sgn(static_cast<mpfr_ptr>(s)) > 0 ? -1.0 : 1.0, static_cast<int>(p));
  }
  row[3] = static_cast<float>(r3);
  mpfr_neg(t, s, MPFR_RNDN);
  mpfr_sub_d(t, t, r3, MPFR_RNDN);
  row[0] = rounded_f(t);
  for (int i = 0; i < 4; ++i)
    if (row[i] == 0.0f) row[i] = 0.0f;
}

}  // namespace trig_rules
