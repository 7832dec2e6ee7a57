// e^x on 64f at the three accuracy levels. Each reduces x by a multiple n of ln2/N, takes
// 2^(j/N), j = n mod N, from a table and e^r from a polynomial, and applies 2^floor(n/N) by an
// integer addition to the exponent field. Arguments whose result could leave the normal range
// (|x| >= 708.39599609375), infinities and NaNs are flagged and recomputed at full accuracy by
// ExpSpecial_64f, which also reports overflow and underflow.
//
//   A53: N = 64, ExpVecCore_64f (degree 5, table with absolute low parts).
//   A50: N = 1024, two-part reduction, cubic, 8 KiB table.
//   A26: N = 128, one-part reduction, quadratic.
//
// Largest errors measured against MPFR (sampled over the whole range and every binade edge):
// A53 0.520 ulp, A50 2.851 ulp, A26 a relative 2^-28.17.
#include <bit>
#include <cstdint>

#include "common/exp_core_64f.h"
#include "common/exp_vec_core_64f.h"
#include "explog/exp_pow2_tables.h"
#include "frame/dispatch.h"
#include "frame/kernel.h"

namespace qx {
namespace {

struct Exp64fConstants {
  double shifter = f64_from_bits(0x4338000000000000ull);  // 1.5 * 2^52
  // |x| <= lane_limit stays on the vector path of A53: the largest double below 708.39599609375.
  double lane_limit = f64_from_bits(0x4086232affffffffull);
  // A50: 1024/ln 2, and ln 2/1024 as hi + lo with hi cut to 31 significant bits, so that
  // n * hi is exact for every |n| < 2^22.
  double inv_ln2_by_1024 = f64_from_bits(0x40971547652b82feull);
  double ln2_by_1024_hi = f64_from_bits(0x3f462e42fec00000ull);
  double ln2_by_1024_lo = f64_from_bits(0x3d5d1cf79abc9e3bull);
  // 1 + r + a2 r^2 + a3 r^3 = e^r (1 + e), |e| < 2^-52.7 for |r| <= ln2/2048.
  double a2 = f64_from_bits(0x3fe0000001ebfbe0ull);
  double a3 = f64_from_bits(0x3fc5555555555556ull);
  // A26: 128/ln 2, ln 2/128 in one double.
  double inv_ln2_by_128 = f64_from_bits(0x40671547652b82feull);
  double ln2_by_128 = f64_from_bits(0x3f762e42fefa39efull);
  // 1 + r + b2 r^2 = e^r (1 + e), |e| < 2^-28.1 for |r| <= ln2/256.
  double b2 = f64_from_bits(0x3fdffffc2808f7e8ull);
  // The reduced-accuracy lane test on the high word: 0x4086232b is the high word of
  // 708.39599609375.
  std::int64_t high_word_limit = 0x4086232a;
};
constexpr Exp64fConstants C;

// Flags the NaNs, both infinities and every |x| >= 708.39599609375 by the high 32-bit word:
// (hi & 0x7fffffff) > 0x4086232a as signed integers; the low word takes no part.
QX_INLINE I64x4 high_word_flags(F64x4 x) {
  const I64x4 high = shr<32>(as_i64(x)) & i64x4(0x7fffffff);
  return gt(high, i64x4(C.high_word_limit));
}

int exp_element(const double* x, double* y) { return ExpSpecial_64f(*x, y); }

struct ExpFull64f {
  using T = double;
  static constexpr int kBlock = 16;
  static F64x4 lanes(F64x4 x) { return ExpVecCore_64f(x); }
  // not(|x| <= LaneLimit): true for NaN.
  static F64x4 special(F64x4 x) {
    return nle(andnot(f64x4(-0.0), x), f64x4(C.lane_limit));
  }
  static int element(const double* x, double* y) { return exp_element(x, y); }
};

struct ExpNearFull64f {
  using T = double;
  static constexpr int kBlock = 16;
  static F64x4 lanes(F64x4 x) {
    // n = round(x * 1024/ln 2), ties to even; the low bits of s hold n in two's complement.
    const F64x4 s = fma(x, f64x4(C.inv_ln2_by_1024), f64x4(C.shifter));
    const F64x4 n = s - f64x4(C.shifter);
    // r = x - n ln2/1024, two fused steps.
    F64x4 r = fnma(n, f64x4(C.ln2_by_1024_hi), x);
    r = fnma(n, f64x4(C.ln2_by_1024_lo), r);
    // p = 1 + r + a2 r^2 + a3 r^3 (Horner).
    F64x4 p = fma(f64x4(C.a3), r, f64x4(C.a2));
    p = fma(p, r, f64x4(1.0));
    p = fma(p, r, f64x4(1.0));
    // T = 2^(j/1024), j = n mod 1024, read at byte offset 8j.
    const I64x4 sb = as_i64(s);
    const F64x4 t = exp_detail::load_entries_8(ExpTable1024_64f, shl<3>(sb & i64x4(0x3ff)));
    const F64x4 y = t * p;
    // Add floor(n/1024) to the exponent field: bits 10.. of s moved to bit 52.
    return as_f64(as_i64(y) + (shl<42>(sb) & u64x4(0xfff0000000000000ull)));
  }
  static F64x4 special(F64x4 x) { return as_f64(high_word_flags(x)); }
  static int element(const double* x, double* y) { return exp_element(x, y); }
};

struct ExpHalf64f {
  using T = double;
  static constexpr int kBlock = 16;
  static F64x4 lanes(F64x4 x) {
    // n = round(x * 128/ln 2), ties to even.
    const F64x4 s = fma(x, f64x4(C.inv_ln2_by_128), f64x4(C.shifter));
    const F64x4 n = s - f64x4(C.shifter);
    // r = x - n ln2/128, one fused step.
    const F64x4 r = fnma(n, f64x4(C.ln2_by_128), x);
    // p = 1 + r + b2 r^2.
    F64x4 p = fma(f64x4(C.b2), r, f64x4(1.0));
    p = fma(p, r, f64x4(1.0));
    // T = 2^(j/128), j = n mod 128.
    const I64x4 sb = as_i64(s);
    const F64x4 t = exp_detail::load_entries_8(ExpTable128_64f, shl<3>(sb & i64x4(0x7f)));
    const F64x4 y = t * p;
    // Add floor(n/128) to the exponent field: bits 7.. of s moved to bit 52.
    return as_f64(as_i64(y) + (shl<45>(sb) & u64x4(0xfff0000000000000ull)));
  }
  static F64x4 special(F64x4 x) { return as_f64(high_word_flags(x)); }
  static int element(const double* x, double* y) { return exp_element(x, y); }
};

}  // namespace

QX_KERNEL(Exp, 64f, _A53, ExpFull64f)
QX_KERNEL(Exp, 64f, _A50, ExpNearFull64f)
QX_KERNEL(Exp, 64f, _A26, ExpHalf64f)

}  // namespace qx
