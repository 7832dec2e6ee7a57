// The rules that define the node tables of the Erf, Erfc and CdfNorm kernels, evaluated with
// MPFR at 320 bits. Used by tools/gen_erf_tables.cpp to write the tables and by the tests to
// rebuild them entry by entry.
//
// A node table holds, for the nodes x_j = j/n, a function's value and the magnitude of its
// derivative, both scaled by 2^s:
//   erf   : erf(x_j)                     and (2/sqrt(pi)) exp(-x_j^2)
//   erfc  : 2^s erfc(x_j)                and 2^s (2/sqrt(pi)) exp(-x_j^2)
//   Phi   : 2^s Phi(-x_j) = 2^s erfc(x_j/sqrt(2))/2   and 2^s exp(-x_j^2/2)/sqrt(2 pi)
// in one of three layouts:
//   plain            word0 = value, word1 = slope, each rounded to nearest;
//   value-low (erf)  word0 = k << 26 | bits(T0 2^-120) (float) or k << 55 | bits(T0 2^-1016)
//                    (double), T0 = E rounded down, k = floor(2^29 (E - T0)/T0) (2^61 in
//                    double); word1 = W = 64 exp(-x_j^2) (2^32 in double) rounded to nearest;
//   derivative-low   word0 = T0 = E rounded toward zero; word1 = k << 26 | (e1 - e0 + b) << 23
//                    | fraction(T1) (k << 55 | (e1 - e0 + b) << 52 | fraction(T1) in double),
//                    T1 the slope rounded to nearest, e1 and e0 the biased exponents,
//                    k = round((E - T0)/(T1 2^-29)) (2^-61 in double), b = 1 for Phi.
// E is the exact scaled value, or that value rounded to 64 significant bits first where a
// table says so. Ties and out-of-range fields are errors, not silently rounded.
#pragma once

#include <mpfr.h>

#include <bit>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace qxgen {

constexpr mpfr_prec_t kPrec = 320;

class Big {
 public:
  Big() { mpfr_init2(v_, kPrec); }
  ~Big() { mpfr_clear(v_); }
  Big(const Big&) = delete;
  Big& operator=(const Big&) = delete;
  operator mpfr_ptr() { return v_; }

 private:
  mpfr_t v_;
};

enum class Fn { Erf, Erfc, Phi };

// value(j/n) scaled by 2^s, at 320 bits
inline void node_value(mpfr_ptr out, Fn fn, long j, long n, long s) {
  Big x;
  mpfr_set_si(x, j, MPFR_RNDN);
  mpfr_div_si(x, x, n, MPFR_RNDN);  // exact: n is a power of two
  switch (fn) {
    case Fn::Erf: mpfr_erf(out, x, MPFR_RNDN); break;
    case Fn::Erfc: mpfr_erfc(out, x, MPFR_RNDN); break;
    case Fn::Phi: {
      Big r2;
      mpfr_sqrt_ui(r2, 2, MPFR_RNDN);
      mpfr_div(x, x, r2, MPFR_RNDN);
      mpfr_erfc(out, x, MPFR_RNDN);
      mpfr_div_2ui(out, out, 1, MPFR_RNDN);
      break;
    }
  }
  mpfr_mul_2si(out, out, s, MPFR_RNDN);
}

// Magnitude of the derivative at j/n, scaled by 2^s; with `bare`, exp(-x^2) alone (the erf
// value-low tables, whose kernels carry 2/sqrt(pi) in their polynomial).
inline void node_slope(mpfr_ptr out, Fn fn, long j, long n, long s, bool bare = false) {
  Big x, c;
  mpfr_set_si(x, j, MPFR_RNDN);
  mpfr_div_si(x, x, n, MPFR_RNDN);
  mpfr_sqr(x, x, MPFR_RNDN);  // exact at 320 bits
  mpfr_neg(x, x, MPFR_RNDN);
  if (fn == Fn::Phi) mpfr_div_2ui(x, x, 1, MPFR_RNDN);
  mpfr_exp(out, x, MPFR_RNDN);
  if (!bare) {
    mpfr_const_pi(c, MPFR_RNDN);
    if (fn == Fn::Phi) {
      mpfr_mul_2ui(c, c, 1, MPFR_RNDN);
      mpfr_sqrt(c, c, MPFR_RNDN);
      mpfr_div(out, out, c, MPFR_RNDN);  // / sqrt(2 pi)
    } else {
      mpfr_sqrt(c, c, MPFR_RNDN);
      mpfr_div(out, out, c, MPFR_RNDN);
      mpfr_mul_2ui(out, out, 1, MPFR_RNDN);  // 2/sqrt(pi)
    }
  }
  mpfr_mul_2si(out, out, s, MPFR_RNDN);
}

inline void round_to_bits(mpfr_ptr v, mpfr_prec_t bits) {
  mpfr_t r;
  mpfr_init2(r, bits);
  mpfr_set(r, v, MPFR_RNDN);
  mpfr_set(v, r, MPFR_RNDN);
  mpfr_clear(r);
}

inline std::uint32_t bits32(float f) { return std::bit_cast<std::uint32_t>(f); }
inline std::uint64_t bits64(double d) { return std::bit_cast<std::uint64_t>(d); }

// round(v) to the nearest integer; a tie or a value outside [0, limit] is an error.
inline long nearest_index(mpfr_ptr v, long limit, const char* what) {
  Big f;
  mpfr_set(f, v, MPFR_RNDN);
  mpfr_frac(f, f, MPFR_RNDN);
  if (mpfr_cmp_d(f, 0.5) == 0 || mpfr_cmp_d(f, -0.5) == 0) throw std::runtime_error(std::string(what) + ": tie");
  const long k = mpfr_get_si(v, MPFR_RNDN);
  if (k < 0 || k > limit) throw std::runtime_error(std::string(what) + ": out of range");
  return k;
}

inline long floor_index(mpfr_ptr v, long limit, const char* what) {
  const long k = mpfr_get_si(v, MPFR_RNDD);
  if (k < 0 || k > limit) throw std::runtime_error(std::string(what) + ": out of range");
  return k;
}

struct Entry32 {
  std::uint32_t w0, w1;
};
struct Entry64 {
  std::uint64_t w0, w1;
};

inline Entry32 plain_32f(Fn fn, long j, long n, long s) {
  Big v;
  node_value(v, fn, j, n, s);
  const float t0 = mpfr_get_flt(v, MPFR_RNDN);
  node_slope(v, fn, j, n, s);
  const float t1 = mpfr_get_flt(v, MPFR_RNDN);
  return {bits32(t0), bits32(t1)};
}

inline Entry64 plain_64f(Fn fn, long j, long n, long s) {
  Big v;
  node_value(v, fn, j, n, s);
  const double t0 = mpfr_get_d(v, MPFR_RNDN);
  node_slope(v, fn, j, n, s);
  const double t1 = mpfr_get_d(v, MPFR_RNDN);
  return {bits64(t0), bits64(t1)};
}

// Erf, value-low layout, float: nodes j/256, j >= 4.
inline Entry32 erf_value_low_32f(long j) {
  Big e, r;
  node_value(e, Fn::Erf, j, 256, 0);
  const float t0 = mpfr_get_flt(e, MPFR_RNDD);
  mpfr_sub_d(r, e, t0, MPFR_RNDN);  // exact
  mpfr_div_d(r, r, t0, MPFR_RNDN);
  mpfr_mul_2ui(r, r, 29, MPFR_RNDN);
  const long k = floor_index(r, 63, "erf value-low 32f k");
  const std::uint32_t low = bits32(t0 * 0x1p-120f);  // exact: T0 >= 2^-6, so T0 2^-120 is normal
  if (low >> 26 != 0) throw std::runtime_error("erf value-low 32f: T0 out of range");
  node_slope(r, Fn::Erf, j, 256, 6, true);
  return {static_cast<std::uint32_t>(k) << 26 | low, bits32(mpfr_get_flt(r, MPFR_RNDN))};
}

// Erf, value-low layout, double: nodes j/128, j >= 4; E rounded to 64 bits first.
inline Entry64 erf_value_low_64f(long j) {
  Big e, r;
  node_value(e, Fn::Erf, j, 128, 0);
  round_to_bits(e, 64);
  const double t0 = mpfr_get_d(e, MPFR_RNDD);
  mpfr_sub_d(r, e, t0, MPFR_RNDN);
  mpfr_div_d(r, r, t0, MPFR_RNDN);
  mpfr_mul_2ui(r, r, 61, MPFR_RNDN);
  const long k = floor_index(r, 511, "erf value-low 64f k");
  const std::uint64_t low = bits64(t0 * 0x1p-1016);
  if (low >> 55 != 0) throw std::runtime_error("erf value-low 64f: T0 out of range");
  node_slope(r, Fn::Erf, j, 128, 32, true);
  return {static_cast<std::uint64_t>(k) << 55 | low, bits64(mpfr_get_d(r, MPFR_RNDN))};
}

// Derivative-low layout, float.
inline Entry32 deriv_low_32f(Fn fn, long j, long n, long s, int b) {
  Big e, r, t1v;
  node_value(e, fn, j, n, s);
  const float t0 = mpfr_get_flt(e, MPFR_RNDZ);
  node_slope(t1v, fn, j, n, s);
  const float t1 = mpfr_get_flt(t1v, MPFR_RNDN);
  mpfr_sub_d(r, e, t0, MPFR_RNDN);
  mpfr_div_d(r, r, t1, MPFR_RNDN);
  mpfr_mul_2ui(r, r, 29, MPFR_RNDN);
  const long k = nearest_index(r, 63, "derivative-low 32f k");
  const int ediff = static_cast<int>(bits32(t1) >> 23) - static_cast<int>(bits32(t0) >> 23) + b;
  if (ediff < 0 || ediff > 7) throw std::runtime_error("derivative-low 32f: exponent difference");
  return {bits32(t0), static_cast<std::uint32_t>(k) << 26 | static_cast<std::uint32_t>(ediff) << 23 |
                          (bits32(t1) & 0x007fffffu)};
}

// Derivative-low layout, double; with `round64`, E rounded to 64 significant bits first.
inline Entry64 deriv_low_64f(Fn fn, long j, long n, long s, int b, bool round64) {
  Big e, r, t1v;
  node_value(e, fn, j, n, s);
  if (round64) round_to_bits(e, 64);
  const double t0 = mpfr_get_d(e, MPFR_RNDZ);
  node_slope(t1v, fn, j, n, s);
  const double t1 = mpfr_get_d(t1v, MPFR_RNDN);
  mpfr_sub_d(r, e, t0, MPFR_RNDN);
  mpfr_div_d(r, r, t1, MPFR_RNDN);
  mpfr_mul_2ui(r, r, 61, MPFR_RNDN);
  const long k = nearest_index(r, 511, "derivative-low 64f k");
  const int ediff = static_cast<int>(bits64(t1) >> 52) - static_cast<int>(bits64(t0) >> 52) + b;
  if (ediff < 0 || ediff > 7) throw std::runtime_error("derivative-low 64f: exponent difference");
  return {bits64(t0), static_cast<std::uint64_t>(k) << 55 | static_cast<std::uint64_t>(ediff) << 52 |
                          (bits64(t1) & 0x000fffffffffffffull)};
}

// ---- the tables ---------------------------------------------------------------------------

enum class Layout { Plain, ValueLow, DerivLow };

struct TableSpec {
  const char* name;
  bool dbl;        // double entries (16 bytes) or float entries (8 bytes)
  Fn fn;
  Layout layout;
  long n;          // nodes per unit: x_j = j/n
  long scale;      // log2 of the scale factor K of values and slopes
  int entries;     // N
  int last;        // the last entry computed by the rule; entries after it are fixed ones
};

// Entries 0 to `last` follow the table's rule (in the Erf value-low tables entries 0 to 3 are
// neutral); the entry after `last`, where there is one, is the clamp node's fixed entry. The Erf
// tables compute their clamp node (and the 32f A24 table one entry past it) by the rule.
inline const TableSpec kTables[] = {
    {"ErfNodeTable_32f_A21", false, Fn::Erf, Layout::Plain, 128, 0, 504, 503},
    {"ErfNodeTable_32f_A24", false, Fn::Erf, Layout::ValueLow, 256, 0, 1008, 1007},
    {"ErfcNodeTable_32f_A21", false, Fn::Erfc, Layout::Plain, 64, 48, 645, 643},
    {"ErfcNodeTable_32f_A24", false, Fn::Erfc, Layout::DerivLow, 64, 64, 644, 642},
    {"ErfcNodeTable_32f_A11", false, Fn::Erfc, Layout::Plain, 32, 48, 323, 321},
    {"CdfNormNodeTable_32f_A21", false, Fn::Phi, Layout::Plain, 64, 48, 908, 906},
    {"CdfNormNodeTable_32f_A24", false, Fn::Phi, Layout::DerivLow, 64, 64, 908, 906},
    {"CdfNormNodeTable_32f_A11", false, Fn::Phi, Layout::Plain, 32, 48, 455, 453},
    {"ErfNodeTable_64f_A50", true, Fn::Erf, Layout::Plain, 128, 0, 768, 767},
    {"ErfNodeTable_64f_A53", true, Fn::Erf, Layout::ValueLow, 128, 0, 768, 767},
    {"ErfcNodeTable_64f_A50", true, Fn::Erfc, Layout::Plain, 128, 128, 3488, 3486},
    {"ErfcNodeTable_64f_A53", true, Fn::Erfc, Layout::DerivLow, 128, 128, 3488, 3486},
    {"ErfcNodeTable_64f_A26", true, Fn::Erfc, Layout::Plain, 64, 128, 1744, 1742},
    {"CdfNormNodeTable_64f_A50", true, Fn::Phi, Layout::Plain, 128, 128, 4928, 4926},
    {"CdfNormNodeTable_64f_A53", true, Fn::Phi, Layout::DerivLow, 128, 128, 4928, 4926},
    {"CdfNormNodeTable_64f_A26", true, Fn::Phi, Layout::Plain, 64, 128, 2465, 2463},
};

// Entry j of a float table.
inline Entry32 entry_32f(const TableSpec& t, long j) {
  if (j > t.last) {
    // the clamp node: zero, except the CdfNorm derivative-low table, whose stored exponent
    // offset of +1 would turn two zero words into a slope of -inf: (least normal, 0) there
    if (t.fn == Fn::Phi && t.layout == Layout::DerivLow) return {0x00800000u, 0};
    return {0, 0};
  }
  switch (t.layout) {
    case Layout::Plain: return plain_32f(t.fn, j, t.n, t.scale);
    case Layout::ValueLow:
      if (j < 4) return {0, bits32(64.0f)};  // neutral: T0 = 0, k = 0, W = 64
      return erf_value_low_32f(j);
    case Layout::DerivLow: return deriv_low_32f(t.fn, j, t.n, t.scale, t.fn == Fn::Phi ? 1 : 0);
  }
  return {0, 0};
}

// Entry j of a double table.
inline Entry64 entry_64f(const TableSpec& t, long j) {
  if (j > t.last) {
    if (t.fn == Fn::Phi && t.layout == Layout::DerivLow) return {0x0010000000000000ull, 0};
    return {0, 0};
  }
  switch (t.layout) {
    case Layout::Plain: return plain_64f(t.fn, j, t.n, t.scale);
    case Layout::ValueLow:
      if (j < 4) return {0, bits64(0x1p32)};  // neutral: T0 = 0, k = 0, W = 2^32
      return erf_value_low_64f(j);
    case Layout::DerivLow:
      // Erfc rounds E to 64 bits before splitting it; CdfNorm splits the exact value
      return deriv_low_64f(t.fn, j, t.n, t.scale, t.fn == Fn::Phi ? 1 : 0, t.fn == Fn::Erfc);
  }
  return {0, 0};
}

}  // namespace qxgen
