// The rules that define the constant tables of the complex logarithm kernels, evaluated with
// MPFR at 256 bits. Used by tools/gen_ln_tables_complex.cpp to write the tables and by the
// tests to regenerate every row.
#pragma once

#include <mpfr.h>

#include <stdexcept>

namespace qxgen_ln {

struct Big {
  mpfr_t v;
  Big() { mpfr_init2(v, 256); }
  ~Big() { mpfr_clear(v); }
  Big(const Big&) = delete;
  Big& operator=(const Big&) = delete;
};

// LogRcpTable_32f row j = 0..64: (hi, lo, rcp). rcp = round(16384/(64 + j))/256 (no ties),
// T = -ln(rcp); hi = T truncated toward zero to a multiple of 2^-14; lo = T - hi rounded to
// the nearest float.
struct RcpRow32 {
  float hi, lo, rcp;
};
inline RcpRow32 log_rcp_row_32f(int j) {
  const int n = (2 * 16384 + (64 + j)) / (2 * (64 + j));  // nearest integer to 16384/(64 + j)
  if (2 * 16384 == (2 * n - 1) * (64 + j)) throw std::runtime_error("tie in the reciprocal");
  const float rcp = static_cast<float>(n) / 256.0f;
  Big t, hi, lo;
  mpfr_set_si(t.v, n, MPFR_RNDN);
  mpfr_div_si(t.v, t.v, 256, MPFR_RNDN);
  mpfr_log(t.v, t.v, MPFR_RNDN);
  mpfr_neg(t.v, t.v, MPFR_RNDN);  // -ln(rcp) >= 0
  mpfr_abs(t.v, t.v, MPFR_RNDN);  // row 0: +0, not -0
  mpfr_mul_2si(hi.v, t.v, 14, MPFR_RNDN);
  mpfr_rint_trunc(hi.v, hi.v, MPFR_RNDZ);
  mpfr_mul_2si(hi.v, hi.v, -14, MPFR_RNDN);
  mpfr_sub(lo.v, t.v, hi.v, MPFR_RNDN);
  const float h = mpfr_get_flt(hi.v, MPFR_RNDN);
  if (mpfr_cmp_d(hi.v, static_cast<double>(h)) != 0) throw std::runtime_error("hi is not a float");
  return {h, mpfr_get_flt(lo.v, MPFR_RNDN), rcp};
}

// Log256Table_64f row j = 0..256: (ln(1 + j/256), 1/(1 + j/256)), each rounded to the nearest
// double.
struct Row256 {
  double ln, rcp;
};
inline Row256 log256_row_64f(int j) {
  Big c, l, r;
  mpfr_set_si(c.v, 256 + j, MPFR_RNDN);
  mpfr_div_si(c.v, c.v, 256, MPFR_RNDN);  // exact
  mpfr_log(l.v, c.v, MPFR_RNDN);
  mpfr_si_div(r.v, 1, c.v, MPFR_RNDN);
  return {mpfr_get_d(l.v, MPFR_RNDN), mpfr_get_d(r.v, MPFR_RNDN)};
}

}  // namespace qxgen_ln
