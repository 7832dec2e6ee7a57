// A 256-bit MPFR real with value semantics and the linear solve of the Remez exchange: the
// arithmetic the table fitters share. Every operation rounds to nearest at 256 bits.
#pragma once

#include <mpfr.h>

#include <utility>
#include <vector>

namespace fit {

constexpr mpfr_prec_t kPrec = 256;

struct R {
  mpfr_t v;
  R() { mpfr_init2(v, kPrec); mpfr_set_zero(v, 1); }
  R(double d) { mpfr_init2(v, kPrec); mpfr_set_d(v, d, MPFR_RNDN); }
  R(const R& o) { mpfr_init2(v, kPrec); mpfr_set(v, o.v, MPFR_RNDN); }
  R& operator=(const R& o) { mpfr_set(v, o.v, MPFR_RNDN); return *this; }
  ~R() { mpfr_clear(v); }
  double d() const { return mpfr_get_d(v, MPFR_RNDN); }
  float f() const { return mpfr_get_flt(v, MPFR_RNDN); }
};
inline R operator+(const R& a, const R& b) { R r; mpfr_add(r.v, a.v, b.v, MPFR_RNDN); return r; }
inline R operator-(const R& a, const R& b) { R r; mpfr_sub(r.v, a.v, b.v, MPFR_RNDN); return r; }
inline R operator-(const R& a) { R r; mpfr_neg(r.v, a.v, MPFR_RNDN); return r; }
inline R operator*(const R& a, const R& b) { R r; mpfr_mul(r.v, a.v, b.v, MPFR_RNDN); return r; }
inline R operator/(const R& a, const R& b) { R r; mpfr_div(r.v, a.v, b.v, MPFR_RNDN); return r; }
inline bool operator<(const R& a, const R& b) { return mpfr_less_p(a.v, b.v); }
inline R absr(const R& a) { R r; mpfr_abs(r.v, a.v, MPFR_RNDN); return r; }
inline int sgn(const R& a) { return mpfr_sgn(a.v); }

// Solves A y = b (Gaussian elimination with partial pivoting).
inline std::vector<R> solve(std::vector<std::vector<R>> a, std::vector<R> b) {
  const int n = static_cast<int>(b.size());
  for (int k = 0; k < n; ++k) {
    int piv = k;
    for (int i = k + 1; i < n; ++i)
      if (absr(a[piv][k]) < absr(a[i][k])) piv = i;
    std::swap(a[k], a[piv]);
    std::swap(b[k], b[piv]);
    for (int i = k + 1; i < n; ++i) {
      const R f = a[i][k] / a[k][k];
      for (int j = k; j < n; ++j) a[i][j] = a[i][j] - f * a[k][j];
      b[i] = b[i] - f * b[k];
    }
  }
  std::vector<R> y(n);
  for (int k = n - 1; k >= 0; --k) {
    R s = b[k];
    for (int j = k + 1; j < n; ++j) s = s - a[k][j] * y[j];
    y[k] = s / a[k][k];
  }
  return y;
}

}  // namespace fit
