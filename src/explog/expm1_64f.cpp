// e^x - 1 on 64f at the three accuracy levels, formed directly, never as e^x followed by a
// subtraction. With n = round(x * 128/ln 2) = 128k + j and r = x - n ln2/128 (|r| <= ln2/256):
//   e^x - 1 = (2^k 2^(j/128) - 1) + 2^k 2^(j/128) q(r),   q(r) ~ e^r - 1,
// where 2^k 2^(j/128) is built exactly by ORing a table fraction into the pattern of 2^k.
//
//   A50: two-part reduction, q of degree 5, table value hi (26 bits) + lo.
//   A53: the same table and q, with B - 1 and rh * B formed exactly and their rounding errors
//        carried (rh is r cut to 26 bits).
//   A26: one-part reduction, q of degree 3, table value rounded to 53 bits.
//
// Largest errors measured against MPFR (sampled over the whole range and every binade edge):
// A53 0.604 ulp, A50 2.841 ulp, A26 a relative 2^-30.17.
//
// When n = 0 every level returns x + (a term below x^2/2), so tiny and subnormal x come back
// unchanged; for x <= -38 every level rounds to exactly -1. The result takes the sign of x.
// Elements with |x| > 707.7032713517041 (about 1021 ln 2) or NaN go to Expm1Special_64f, which
// gives -1 below zero and e^x (rounded the same as e^x - 1 there) from ExpSpecial_64f above,
// reporting only overflow.
#include <bit>
#include <cstdint>

#include "common/exp_core_64f.h"
#include "common/exp_vec_core_64f.h"
#include "explog/exp_pow2_tables.h"
#include "frame/dispatch.h"
#include "frame/kernel.h"

namespace qx {
namespace {

struct Expm164fConstants {
  double inv_ln2_by_128 = f64_from_bits(0x40671547652b82feull);  // 128/ln 2
  // ln 2/128 = hi + lo, hi with 34 significant bits (n * hi exact for |n| < 2^19).
  double ln2_by_128_hi = f64_from_bits(0x3f762e42fef80000ull);
  double ln2_by_128_lo = f64_from_bits(0x3d41cf79abc9e3b4ull);
  double ln2_by_128 = f64_from_bits(0x3f762e42fefa39efull);  // one part, A26
  // q(r) = r + c2 r^2 + c3 r^3 + c4 r^4 + c5 r^5: |q - (e^r - 1)| < 2^-64.6 e^r for
  // |r| <= ln2/256; stopping after c3 (A26), < 2^-38.7 e^r.
  double c2 = f64_from_bits(0x3fdffffffffffe5cull);
  double c3 = f64_from_bits(0x3fc555555555541dull);
  double c4 = f64_from_bits(0x3fa55555c2a9c0f3ull);
  double c5 = f64_from_bits(0x3f81111168877f38ull);
  // n + 1.5 * 2^48 + 1023 * 128 has ulp 2^-4: its pattern holds 16 (128 (1023 + k) + j).
  double index_shifter_16 = f64_from_bits(0x42f80000001ff800ull);
  // n + 1.5 * 2^49 + 1023 * 128 has ulp 2^-3: its pattern holds 8 (128 (1023 + k) + j).
  double index_shifter_8 = f64_from_bits(0x43080000000ffc00ull);
  std::uint64_t exponent_mask = 0x7ff0000000000000ull;
  std::uint64_t split_mask = 0xfffffffff8000000ull;  // keeps 26 significant bits
  double lane_limit = f64_from_bits(0x40861da04cbafe43ull);   // 707.7032713517041 < 1021 ln 2
};
constexpr Expm164fConstants C;

// x < 0 (ordered) gives -1; everything else, NaN included, is e^x with its code.
int Expm1Special_64f(double x, double* out) {
  if (x < 0.0) {
    *out = -1.0;
    return StatusOk;
  }
  return ExpSpecial_64f(x, out);
}

// n = round(x * 128/ln 2): the product rounded, then rounded to an integer, ties to even.
QX_INLINE F64x4 quotient(F64x4 x) { return round<kRoundNearest>(x * f64x4(C.inv_ln2_by_128)); }

// q(r) - r for the degree-5 polynomial: r^2 (c2 + c3 r + r^2 (c4 + c5 r)), its last step left
// to the caller.
QX_INLINE F64x4 poly5_tail(F64x4 r, F64x4 r2) {
  return fma(r2, fma(r, f64x4(C.c5), f64x4(C.c4)), fma(r, f64x4(C.c3), f64x4(C.c2)));
}

QX_INLINE F64x4 with_sign_of(F64x4 y, F64x4 x) { return y | (x & f64x4(-0.0)); }

// not(|x| <= 707.7032713517041): true for NaN and both infinities.
QX_INLINE F64x4 expm1_flags(F64x4 x) { return nle(andnot(f64x4(-0.0), x), f64x4(C.lane_limit)); }

// The scale 2^k and row j of a 16-byte-row table: bits 4..10 of s are j, bits 11..21 are
// 1023 + k.
struct Row16 {
  F64x4 pow2k;
  I64x4 hi_fraction;
  F64x4 lo;
};
QX_INLINE Row16 index_16(F64x4 n) {
  const I64x4 sb = as_i64(n + f64x4(C.index_shifter_16));
  Row16 row;
  row.pow2k = as_f64(shl<41>(sb) & u64x4(C.exponent_mask));
  F64x4 hi_bits;
  exp_detail::load_rows_16(Expm1HiLoTable_64f, sb & i64x4(0x7f0), hi_bits, row.lo);
  row.hi_fraction = as_i64(hi_bits);
  return row;
}

struct Expm1NearFull64f {
  using T = double;
  static constexpr int kBlock = 8;
  static F64x4 lanes(F64x4 x) {
    const F64x4 n = quotient(x);
    // r = x - n ln2/128, two fused steps.
    F64x4 r = fnma(n, f64x4(C.ln2_by_128_hi), x);
    r = fnma(n, f64x4(C.ln2_by_128_lo), r);
    const F64x4 r2 = r * r;
    const F64x4 q = fma(r2, poly5_tail(r, r2), r);
    // B = 2^k hi_j exactly; A = 2^k (hi_j + lo_j) - 1, the fused step adding 2^k lo_j.
    const Row16 row = index_16(n);
    const F64x4 b = as_f64(as_i64(row.pow2k) | row.hi_fraction);
    const F64x4 a = fma(row.pow2k, row.lo, b + f64x4(-1.0));
    // e^x - 1 = A + (A + 1) q.
    return with_sign_of(fma(q, a + f64x4(1.0), a), x);
  }
  static F64x4 special(F64x4 x) { return expm1_flags(x); }
  static int element(const double* x, double* y) { return Expm1Special_64f(*x, y); }
};

struct Expm1Full64f {
  using T = double;
  static constexpr int kBlock = 8;
  static F64x4 lanes(F64x4 x) {
    const F64x4 n = quotient(x);
    // r = r_hi - p_lo with r_hi = x - n hi fused and p_lo = n lo rounded.
    const F64x4 r_hi = fnma(n, f64x4(C.ln2_by_128_hi), x);
    const F64x4 p_lo = n * f64x4(C.ln2_by_128_lo);
    const F64x4 r = r_hi - p_lo;
    // rh: r_hi cut to 26 significant bits (kept whole when n = 0, where r_hi = x), so that
    // rh * B is exact; rl the rest of r.
    const F64x4 rh = select(eq(r_hi, x), r_hi, r_hi & as_f64(u64x4(C.split_mask)));
    const F64x4 rl = (r_hi - rh) - p_lo;
    // q = rh + Qlo, Qlo = rl + r^2 P(r) from the unsplit r.
    const F64x4 r2 = r * r;
    const F64x4 qlo = fma(r2, poly5_tail(r, r2), rl);
    const F64x4 q = rh + qlo;
    // B = 2^k hi_j exactly, L = 2^k lo_j.
    const Row16 row = index_16(n);
    const F64x4 b = as_f64(as_i64(row.pow2k) | row.hi_fraction);
    const F64x4 l = row.lo * row.pow2k;
    // S = B - 1 with its exact error errS (Fast2Sum, larger magnitude first).
    const F64x4 minus_one = f64x4(-1.0);
    const F64x4 sum = b + minus_one;
    const F64x4 b_small = le(b, f64x4(1.0));
    const F64x4 big = select(b_small, minus_one, b);
    const F64x4 small = select(b_small, b, minus_one);
    const F64x4 err_s = (big - sum) + small;
    // U = S + rh B with rh B exact, and its error eU.
    const F64x4 t = rh * b;
    const F64x4 u = sum + t;
    const F64x4 err_u = t + (sum - u);
    // e^x - 1 = (B - 1) + rh B + Qlo B + q L + errS.
    const F64x4 h = fma(qlo, b, err_u);
    const F64x4 g = fma(q, l, l + err_s);
    return with_sign_of(u + (h + g), x);
  }
  static F64x4 special(F64x4 x) { return expm1_flags(x); }
  static int element(const double* x, double* y) { return Expm1Special_64f(*x, y); }
};

struct Expm1Half64f {
  using T = double;
  static constexpr int kBlock = 16;
  static F64x4 lanes(F64x4 x) {
    const F64x4 n = quotient(x);
    // r = x - n ln2/128, one fused step.
    const F64x4 r = fnma(n, f64x4(C.ln2_by_128), x);
    const F64x4 q = fma(r * r, fma(r, f64x4(C.c3), f64x4(C.c2)), r);
    // M = 2^k 2^(j/128) exactly: bits 3..9 of s are j, bits 10..20 are 1023 + k.
    const I64x4 sb = as_i64(n + f64x4(C.index_shifter_8));
    const I64x4 pow2k = shl<42>(sb) & u64x4(C.exponent_mask);
    const I64x4 frac = as_i64(exp_detail::load_entries_8(Expm1FracTable_64f, sb & i64x4(0x3f8)));
    const F64x4 m = as_f64(pow2k | frac);
    // e^x - 1 = (M - 1) + M q.
    return with_sign_of(fma(m, q, m + f64x4(-1.0)), x);
  }
  static F64x4 special(F64x4 x) { return expm1_flags(x); }
  static int element(const double* x, double* y) { return Expm1Special_64f(*x, y); }
};

}  // namespace

QX_KERNEL(Expm1, 64f, _A50, Expm1NearFull64f)
QX_KERNEL(Expm1, 64f, _A53, Expm1Full64f)
QX_KERNEL(Expm1, 64f, _A26, Expm1Half64f)

}  // namespace qx
