// Helpers for the oracle files: exact inputs, one-line definitions of oracle functions built on
// one MPFR primitive, and the fast long-double references.
#pragma once

#include <cmath>

#include "support/oracle.h"

namespace qxtest::oracle {

// An MPFR number holding one input component exactly (every double fits 64 bits).
class In {
 public:
  explicit In(double x) { mpfr_init2(v_, 64); mpfr_set_d(v_, x, MPFR_RNDN); }
  ~In() { mpfr_clear(v_); }
  In(const In&) = delete;
  In& operator=(const In&) = delete;
  mpfr_srcptr get() const { return v_; }
  operator mpfr_srcptr() const { return v_; }

 private:
  mpfr_t v_;
};

// A temporary of a given precision.
class Tmp {
 public:
  explicit Tmp(mpfr_prec_t p) { mpfr_init2(v_, p); }
  ~Tmp() { mpfr_clear(v_); }
  Tmp(const Tmp&) = delete;
  Tmp& operator=(const Tmp&) = delete;
  operator mpfr_ptr() { return v_; }
  mpfr_ptr get() { return v_; }

 private:
  mpfr_t v_;
};

inline mpfr_prec_t prec_of(mpfr_ptr out) { return mpfr_get_prec(out); }

}  // namespace qxtest::oracle

// out[0] = fn(in[0]) for an MPFR primitive fn(rop, op, rnd), correctly rounded.
#define QX_ORACLE_MPFR1(name, fn)                                          \
  static void name(const double* in, mpfr_ptr* out) {                    \
    ::qxtest::oracle::In x(in[0]);                                         \
    fn(out[0], x, MPFR_RNDN);                                              \
  }
// out[0] = fn(in[0], in[1]).
#define QX_ORACLE_MPFR2(name, fn)                                          \
  static void name(const double* in, mpfr_ptr* out) {                    \
    ::qxtest::oracle::In x(in[0]), y(in[1]);                               \
    fn(out[0], x, y, MPFR_RNDN);                                           \
  }
// Fast references: out[0] = expr of long double x (and y).
#define QX_FAST1(name, expr)                                                        \
  static bool name(const double* in, long double* out, ::qxtest::oracle::Fmt) {    \
    const long double x = in[0];                                                    \
    out[0] = (expr);                                                                \
    return true;                                                                    \
  }
#define QX_FAST2(name, expr)                                                        \
  static bool name(const double* in, long double* out, ::qxtest::oracle::Fmt) {    \
    const long double x = in[0], y = in[1];                                         \
    out[0] = (expr);                                                                \
    return true;                                                                    \
  }
