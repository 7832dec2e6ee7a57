// The rules that define the constant tables of the single-precision Log1p and Log10 kernels,
// evaluated with MPFR at 256 bits. Used by tools/gen_log_tables_32f.cpp to write the tables and
// by the tests to regenerate sample rows.
#pragma once

#include <mpfr.h>

#include <bit>
#include <cstdint>
#include <stdexcept>

namespace qxgen {

struct Row3 { float a, b, c; };
struct Row2 { float a, b; };

// A scratch MPFR number of 256 bits.
class Big {
 public:
  Big() { mpfr_init2(v_, 256); }
  ~Big() { mpfr_clear(v_); }
  Big(const Big&) = delete;
  Big& operator=(const Big&) = delete;
  mpfr_ptr get() { return v_; }
  operator mpfr_ptr() { return v_; }

 private:
  mpfr_t v_;
};

inline float from_bits(std::uint32_t b) { return std::bit_cast<float>(b); }

// Exact conversion to float, or an error when v is not a float.
inline float exact_float(mpfr_ptr v) {
  const float f = mpfr_get_flt(v, MPFR_RNDN);
  if (mpfr_cmp_d(v, static_cast<double>(f)) != 0) throw std::runtime_error("value is not a float");
  return f;
}

// v rounded to the nearest multiple of 2^-q (no ties occur in these tables; a tie is an error).
inline void round_to_grid(mpfr_ptr out, mpfr_ptr v, long q) {
  Big scaled, frac;
  mpfr_mul_2si(scaled, v, q, MPFR_RNDN);
  mpfr_frac(frac, scaled, MPFR_RNDN);
  mpfr_abs(frac, frac, MPFR_RNDN);
  if (mpfr_cmp_d(frac, 0.5) == 0) throw std::runtime_error("tie in rounding to a grid");
  mpfr_rint(out, scaled, MPFR_RNDN);
  mpfr_mul_2si(out, out, -q, MPFR_RNDN);
}

// The e of 2^e <= v < 2^(e+1), v > 0.
inline long binade(mpfr_ptr v) { return static_cast<long>(mpfr_get_exp(v)) - 1; }

// n_j = 8192/(64 + j) rounded to the nearest integer (no ties for j = 0..64).
inline int rcp_numerator(int j) { return (2 * 8192 + (64 + j)) / (2 * (64 + j)); }

// Log1pRcpTable_32f row j: (c_j, hi_j, lo_j), c_j = n_j/128, T = -ln(c_j),
// hi_j = T on the grid 2^-(19 + e), lo_j = T - hi_j rounded; row 0 = (1, 0, 0).
inline Row3 log1p_rcp_row(int j) {
  const int n = rcp_numerator(j);
  const float c = static_cast<float>(n) / 128.0f;
  if (j == 0) return {c, 0.0f, 0.0f};
  Big t, hi, lo;
  mpfr_set_si(t, 128, MPFR_RNDN);
  mpfr_div_si(t, t, n, MPFR_RNDN);
  mpfr_log(t, t, MPFR_RNDN);  // -ln(n/128)
  round_to_grid(hi, t, 19 + binade(t));
  mpfr_sub(lo, t, hi, MPFR_RNDN);
  return {c, exact_float(hi), mpfr_get_flt(lo, MPFR_RNDN)};
}

// Log10RcpTable_32f row j: (rcp_j, T_hi_j, T_lo_j), rcp_j = C n_j/128 with C = 111.1796875,
// T = log10(128/n_j), T_hi_j on the grid 2^-(20 + e), T_lo_j = T - T_hi_j rounded;
// row 0 = (C, 0, 0).
inline Row3 log10_rcp_row(int j) {
  const int n = rcp_numerator(j);
  const float C = from_bits(0x42de5c00u);
  const float rcp = C * static_cast<float>(n) / 128.0f;  // exact: 14 + 8 significant bits
  if (j == 0) return {rcp, 0.0f, 0.0f};
  Big t, hi, lo;
  mpfr_set_si(t, 128, MPFR_RNDN);
  mpfr_div_si(t, t, n, MPFR_RNDN);
  mpfr_log10(t, t, MPFR_RNDN);
  round_to_grid(hi, t, 20 + binade(t));
  mpfr_sub(lo, t, hi, MPFR_RNDN);
  return {rcp, exact_float(hi), mpfr_get_flt(lo, MPFR_RNDN)};
}

// log10 2 = L_hi + L_lo: L_hi on the grid 2^-17 (16 bits), L_lo the remainder to 15 bits.
inline constexpr std::uint32_t kLog10_2Hi = 0x3e9a2100u;  // 0.30103302
inline constexpr std::uint32_t kLog10_2Lo = 0xb64af600u;  // -3.0243536e-06

// Log10VecTable_32f row s: c_s = the float with bits(111) + s 2^16, U = log10(222/c_s),
// U_hi = U on the grid 2^-14, A_s = U_hi - 127 L_hi (exact), B_s = (U - U_hi) - 127 L_lo
// rounded once; row 0 = (-126 L_hi, -126 L_lo).
inline Row2 log10_vec_row(int s) {
  Big lhi, llo, t, a, b;
  mpfr_set_flt(lhi, from_bits(kLog10_2Hi), MPFR_RNDN);
  mpfr_set_flt(llo, from_bits(kLog10_2Lo), MPFR_RNDN);
  if (s == 0) {
    mpfr_mul_si(a, lhi, -126, MPFR_RNDN);
    mpfr_mul_si(b, llo, -126, MPFR_RNDN);
    return {exact_float(a), exact_float(b)};
  }
  const float c = std::bit_cast<float>(std::bit_cast<std::uint32_t>(111.0f) + (static_cast<std::uint32_t>(s) << 16));
  Big u, uhi;
  mpfr_set_si(u, 222, MPFR_RNDN);
  mpfr_div_d(u, u, static_cast<double>(c), MPFR_RNDN);
  mpfr_log10(u, u, MPFR_RNDN);
  round_to_grid(uhi, u, 14);
  mpfr_mul_si(t, lhi, 127, MPFR_RNDN);
  mpfr_sub(a, uhi, t, MPFR_RNDN);
  mpfr_sub(b, u, uhi, MPFR_RNDN);
  mpfr_mul_si(t, llo, 127, MPFR_RNDN);
  mpfr_sub(b, b, t, MPFR_RNDN);
  return {exact_float(a), mpfr_get_flt(b, MPFR_RNDN)};
}

// ln 2 = H + L for Log1pVecTable_32f: H to 15 bits, L = ln2 - H truncated to 16 bits.
inline constexpr std::uint32_t kLn2Hi = 0x3f317200u;    // 0.69314575
inline constexpr std::uint32_t kLn2LoCut = 0x35bfbe00u;  // 1.4285906e-06

// Log1pVecTable_32f row c - 128, c = 128..256: M = -ln(c/256), T_hi = (M on the grid 2^-14)
// - 127 H (exact), T_lo = M - 127 (H + L) - T_hi rounded once; row 0 (c = 128) =
// (-126 H, -126 L).
inline Row2 log1p_vec_row(int row) {
  const int c = 128 + row;
  Big h, l, m, mhi, t, a, b;
  mpfr_set_flt(h, from_bits(kLn2Hi), MPFR_RNDN);
  mpfr_set_flt(l, from_bits(kLn2LoCut), MPFR_RNDN);
  if (row == 0) {
    mpfr_mul_si(a, h, -126, MPFR_RNDN);
    mpfr_mul_si(b, l, -126, MPFR_RNDN);
    return {exact_float(a), exact_float(b)};
  }
  mpfr_set_si(m, 256, MPFR_RNDN);
  mpfr_div_si(m, m, c, MPFR_RNDN);
  mpfr_log(m, m, MPFR_RNDN);
  round_to_grid(mhi, m, 14);
  mpfr_mul_si(t, h, 127, MPFR_RNDN);
  mpfr_sub(a, mhi, t, MPFR_RNDN);
  mpfr_add(t, h, l, MPFR_RNDN);
  mpfr_mul_si(t, t, 127, MPFR_RNDN);
  mpfr_sub(b, m, t, MPFR_RNDN);
  mpfr_sub(b, b, a, MPFR_RNDN);
  return {exact_float(a), mpfr_get_flt(b, MPFR_RNDN)};
}

}  // namespace qxgen
