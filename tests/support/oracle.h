// The accuracy oracle: exact values of every operation of the library, from MPFR (real results)
// and MPC (complex ones), and the error of a result in units in the last place of its format.
//
// An oracle function takes the exact input components (a float widens to double exactly) and sets
// each output to the exact result rounded once at the output's own precision, which the caller
// chooses far above the destination's (see kWorkingPrecision). Functions that MPFR lacks are derived
// from MPFR primitives with enough guard bits that their error stays far below that precision.
//
// Next to each oracle function an optional fast reference in long double (x87, 64-bit
// significand, from the C library) lets a harness skip MPFR for results that are plainly within
// bound; MPFR decides every result near the bound or above half of it, every new worst error
// above that, and every special value.
//
// Functions are registered per subsystem (oracle_<subsystem>.cpp, one static Registrar each), so
// that subsystems add theirs without touching a shared list. Only the accuracy programs link
// these files; the cross-platform test library never needs MPFR.
#pragma once

#include <mpc.h>
#include <mpfr.h>

#include <cstdint>
#include <string>
#include <vector>

namespace qxtest::oracle {

enum class Fmt { F32, F64 };

inline int precision(Fmt f) { return f == Fmt::F32 ? 24 : 53; }
inline int min_normal_exp(Fmt f) { return f == Fmt::F32 ? -126 : -1022; }
double max_finite(Fmt f);
double min_normal(Fmt f);
double min_subnormal(Fmt f);

// Working precision of the exact values, in bits: the error of an oracle value is below
// 2^-(kWorkingPrecision - 8) relative, far below the 2^-24 and 2^-53 of the destinations.
inline mpfr_prec_t working_precision(Fmt f) { return f == Fmt::F32 ? 96 : 192; }

// The real output slots of one evaluation.
using Eval = void (*)(const double* in, mpfr_ptr* out);
// Fast reference: fills out[k] with a long double approximation of output k, or returns false
// when it cannot give one accurate to far better than the filter margin (the harness then asks
// MPFR). `fmt` is the destination format.
using Fast = bool (*)(const double* in, long double* out, Fmt fmt);

struct Function {
  std::string op;  // operation name as in the function table: "Exp", "CdfNormInv", "SinCos"
  bool complex;    // the complex-element variant (32fc/64fc records)
  int nin;         // real input components: x; (x, y); (re, im); (re1, im1, re2, im2); Powx adds the constant
  int nout;        // real output components
  Eval eval;
  Fast fast;       // may be nullptr
  bool fast_exact = false;  // the fast reference is the exact value (exact operations)
};

// Registers the functions of one subsystem at static initialisation.
struct Registrar {
  explicit Registrar(std::vector<Function> fns);
};

// The oracle function for an operation, or nullptr.
const Function* find(const std::string& op, bool complex);
const std::vector<Function>& all_functions();

// Error of `computed` against the exact value, in ulps of fmt: the ulp is that of the exact
// value's binade, and the smallest subnormal's below the normal range. Both finite.
double ulp_error(double computed, mpfr_srcptr exact, Fmt fmt);
long double ulp_error(double computed, long double exact, Fmt fmt);
// Relative error |computed - exact| / max(|exact|, smallest normal): relative on the normal range,
// absolute in units of the smallest normal below it.
double rel_error(double computed, mpfr_srcptr exact, Fmt fmt);
long double rel_error(double computed, long double exact, Fmt fmt);
// Normwise errors of one part of a complex result: |computed - exact| in the ulp of the binade of
// `scale` (the larger exact part in magnitude), or relative to max(scale, smallest normal).
double norm_ulp_error(double computed, mpfr_srcptr exact, mpfr_srcptr scale, Fmt fmt);
long double norm_ulp_error(double computed, long double exact, long double scale, Fmt fmt);
double norm_rel_error(double computed, mpfr_srcptr exact, mpfr_srcptr scale, Fmt fmt);
long double norm_rel_error(double computed, long double exact, long double scale, Fmt fmt);

// The exact value rounded to nearest into fmt (subnormals and overflow included).
double round_to(mpfr_srcptr exact, Fmt fmt);

// Shared helpers for oracle files: set out to the constant or special value.
void set_nan(mpfr_ptr out);
void set_inf(mpfr_ptr out, int sign);
void set_zero(mpfr_ptr out, int sign);
// Exact value of a double (set at the output's precision; always exact for working precisions).
void set_d(mpfr_ptr out, double x);

// Inverse error functions, derived by Newton's method on mpfr_erf / mpfr_erfc (exported for the
// tests of the oracle itself).
void erfinv(mpfr_ptr out, double x);
void erfcinv(mpfr_ptr out, double q);

}  // namespace qxtest::oracle
