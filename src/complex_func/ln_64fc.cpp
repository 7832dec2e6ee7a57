// Complex natural logarithm on Complex64fc: ln z = 0.5 ln(x^2 + y^2) + i atan2(y, x), the
// imaginary part in (-pi, pi].
//
// Blocks of 8 elements at A50, 16 at A26 and A53, in groups of four lanes. Every element with a
// part outside [2^-500, 2^500) in magnitude goes to LnSpecial_64fc; in the others x^2 + y^2
// lies in [2^-1000, 2^1001) and nothing is scaled. With A = max(|x|, |y|), B = min:
//
// - near path, where 15/32 < A^2 <= 17/16 (tested on A) and |A^2 + B^2 - 1| <= 1/16 (as one
//   fused rounding): t + tl = A^2 + B^2 - 1 from three-way 26-bit splits of A and B, exact
//   partial products and exact two-sums (about 2^-110 absolute), then
//   ln(1 + t) = t + (t^2 Q(t) + tl), Q of degree 8 (A50), 4 (A26) or 9 (A53);
// - general path: A50 and A53 carry x^2 + y^2 as a double-double S + e into a reduction by
//   LogRcpTable_64f (r = rcp_j m - 1 with an exact high part) and a polynomial in r, with ln 2
//   in two parts; A26 rounds x^2 + y^2 once and reads Log256Table_64f (rho = (m - c)/c,
//   c = 1 + j/256, cubic).
//
// The imaginary part is Atan2VecCore_64f at the kernel's level (A26 and A53 use the
// reciprocal estimate, refined). Both real-part paths run on every lane and a mask picks one.
// The rest of the array (len mod block) goes element by element through the same vector
// arithmetic, one element in every lane, so an element gets the same bits in a block and in
// the rest. Nothing is reported. Near |z| = 1 the real part is accurate to about 2^-110
// absolute, not relative: where x^2 + y^2 - 1 is smaller than that (z on the unit circle to
// within about 2^-100) few or none of its digits are right (A53 gives +0 for
// (0.9999999999999996, 2.980232238769531e-08), exactly about 5.47e-48). Measured errors are in
// the accuracy table.
#include <immintrin.h>

#include <bit>
#include <cstdint>

#include "common/atan2_vec_core_64f.h"
#include "common/log_core_64f.h"
#include "complex_arith/buffer_store.h"
#include "complex_func/ln_element_64fc.h"
#include "complex_func/ln_tables.h"
#include "frame/kernel.h"

namespace qx {
namespace {

enum class LnLevel64 { A50, A26, A53 };

QX_INLINE F64x4 cd(std::uint64_t b) { return f64x4_bits(b); }

constexpr std::uint64_t kSplitMask = 0xfffffffff8000000ull;  // keeps 26 significant bits
constexpr std::uint64_t kFrac = 0x000fffffffffffffull;
constexpr std::uint64_t kOne = 0x3ff0000000000000ull;
constexpr std::uint64_t kNlo = 0x3fe5e8add236a58full;    // sqrt(15/32), excluded
constexpr std::uint64_t kNhi = 0x3ff07e0f66afed07ull;    // sqrt(17/16), included
constexpr std::uint64_t kSh21 = 0x4140000000000000ull;   // 2^21: a multiple of 2^-31 in [1, 2)
constexpr std::uint64_t kSh46 = 0x42d0000000000040ull;   // 2^46 + 1: round(64 (m - 1)) below
constexpr std::uint64_t kLn2Hi = 0x3fe62e42fefa3800ull;  // ln 2 to a multiple of 2^-42
constexpr std::uint64_t kLn2Lo = 0x3d2ef35793c76730ull;

// Lane test: the high words of |re| and |im| within [0x20b00000, 0x5f2fffff], that is both
// magnitudes in [2^-500, 2^500): max(h_re + 0x5f500000, h_im + 0x5f500000) > 0xbe7fffff (signed,
// the sums wrap) flags the lane.
QX_INLINE F64x4 ln_flag(F64x4 re, F64x4 im) {
  const I32x8 add = i32x8(0x5f500000);
  const F64x4 abs_mask = cd(0x7fffffffffffffffull);
  const I32x8 hr = as_i32(as_i64(re & abs_mask)) + add;
  const I32x8 hi = as_i32(as_i64(im & abs_mask)) + add;
  const I32x8 m = {_mm256_max_epi32(hr.v, hi.v)};
  const I32x8 f = gt(m, i32x8(static_cast<std::int32_t>(0xbe7fffffu)));
  // The compare of the odd (high) words, copied over the whole 64-bit lane.
  return as_f64(as_i64(I32x8{_mm256_shuffle_epi32(f.v, _MM_SHUFFLE(3, 3, 1, 1))}));
}

QX_INLINE F64x4 split_hi(F64x4 v) { return v & cd(kSplitMask); }

// s + e = a + b exactly, for any order of magnitudes.
QX_INLINE void two_sum(F64x4 a, F64x4 b, F64x4& s, F64x4& e) {
  s = a + b;
  const F64x4 w = a - s;
  e = (b + w) + (a - (s + w));
}

// t + tl = A^2 + B^2 - 1 on the near path: A = Ah + Am + Al (26-bit chunks), B likewise, every
// product exact; the chunks of each square summed with their rounding errors, then 1 taken
// off the leading sum (exact there) and the rest added by exact two-sums.
QX_INLINE void near_argument(F64x4 A, F64x4 B, F64x4& t, F64x4& tl) {
  const F64x4 Ah = split_hi(A), Ar = A - Ah, Am = split_hi(Ar), Al = Ar - Am;
  const F64x4 Bh = split_hi(B), Br = B - Bh, Bm = split_hi(Br), Bl = Br - Bm;
  const F64x4 a1 = Am * Am + ((Al * Ah) + (Al * Ah));
  const F64x4 a2 = Al * Al + ((Al * Am) + (Al * Am));
  const F64x4 cA = (Ah * Am) + (Ah * Am);
  const F64x4 b1 = Bm * Bm + ((Bl * Bh) + (Bl * Bh));
  const F64x4 b2 = Bl * Bl + ((Bl * Bm) + (Bl * Bm));
  const F64x4 cB = (Bh * Bm) + (Bh * Bm);
  const F64x4 HA = Ah * Ah, HB = Bh * Bh;
  const F64x4 S1 = HA + HB, e1 = HB - (S1 - HA);
  const F64x4 CA = cA + a1, RA = a2 + (a1 - (CA - cA));
  const F64x4 CB = cB + b1, RB = b2 + (b1 - (CB - cB));
  const F64x4 u = S1 - f64x4(1.0);  // exact on every near lane
  F64x4 s1, f1, s2, f2, f3;
  two_sum(u, e1, s1, f1);
  two_sum(s1, CA, s2, f2);
  two_sum(s2, CB, t, f3);
  tl = RB + (RA + ((f1 + f2) + f3));
}

// Horner's rule with one fused step each, from the highest coefficient (bit patterns).
template <std::size_t N> QX_INLINE F64x4 horner(F64x4 x, const std::uint64_t (&c)[N]) {
  F64x4 p = cd(c[0]);
  for (std::size_t i = 1; i < N; ++i) p = fma(p, x, cd(c[i]));
  return p;
}

// Near-path polynomials Q: ln(1 + t) = t + t^2 Q(t), highest coefficient first.
constexpr std::uint64_t kNearA50[] = {
    0xbfb9d43ee94fe2fcull, 0x3fbcac65688071e1ull, 0xbfbfffc5bb8bc335ull,
    0x3fc2490ad3e330cbull, 0xbfc5555561f1e3e6ull, 0x3fc99999a2d22d18ull,
    0xbfcffffffffdc885ull, 0x3fd555555554c16cull, 0xbfe0000000000007ull};
constexpr std::uint64_t kNearA26[] = {0xbfc570ed54c3deceull, 0x3fc9b52e67c4d001ull,
                                      0xbfcffff296d2991full, 0x3fd5555025388a5eull,
                                      0xbfe000000065cc63ull};
constexpr std::uint64_t kNearA53[] = {
    0x3fb7820e9766e2b0ull, 0xbfb9d5cf64c0cd03ull, 0x3fbc71826ba0ddf7ull, 0xbfbfffc27495ce53ull,
    0x3fc24924a446d630ull, 0xbfc555556314a98eull, 0x3fc9999999955b1dull, 0xbfcffffffffd7e87ull,
    0x3fd5555555555584ull, 0xbfe0000000000008ull};
// General-path polynomials P: ln(1 + r) = r + r^2 P(r).
constexpr std::uint64_t kFarA50[] = {0x3fc1c14b148dc8dcull, 0xbfc5538cce361ae5ull,
                                     0x3fc99996a49acec3ull, 0xbfcffffffd84a062ull,
                                     0x3fd555555554daabull, 0xbfdffffffffffff0ull};
// The polynomial of LogCore_64f.
constexpr std::uint64_t kFarA53[] = {0xbfc000b405a2836dull, 0x3fc249c02481059dull,
                                     0xbfc555555228b38full, 0x3fc9999997b36c81ull,
                                     0xbfd0000000000262ull, 0x3fd5555555555613ull,
                                     0xbfe0000000000000ull};

// The rows of LogRcpTable_64f at the indices in the low bits of j's lanes.
struct RcpLanes {
  F64x4 rcp, hi, lo;
};
QX_INLINE RcpLanes rcp_rows(I64x4 j) {
  alignas(32) std::int64_t jj[4];
  _mm256_store_si256(reinterpret_cast<__m256i*>(jj), j.v);
  const LogRcpRow* T = LogRcpTable_64f;
  const LogRcpRow &r0 = T[jj[0]], &r1 = T[jj[1]], &r2 = T[jj[2]], &r3 = T[jj[3]];
  return {{_mm256_setr_pd(r0.rcp, r1.rcp, r2.rcp, r3.rcp)},
          {_mm256_setr_pd(r0.t_hi, r1.t_hi, r2.t_hi, r3.t_hi)},
          {_mm256_setr_pd(r0.t_lo, r1.t_lo, r2.t_lo, r3.t_lo)}};
}

// k = E - 1023 for the biased exponent E of a positive normal double v, exactly, and 2^-k.
QX_INLINE F64x4 exponent_of(F64x4 v) {
  const I64x4 E = shr<52>(as_i64(v));
  return as_f64(E | u64x4(0x4330000000000000ull)) - f64x4(4503599627371519.0);  // 2^52 + 1023
}
QX_INLINE F64x4 inverse_scale(F64x4 v) {
  return as_f64(u64x4(0x7fe0000000000000ull) - (as_i64(v) & u64x4(0x7ff0000000000000ull)));
}

// ln(x^2 + y^2), general path of A50: S3 + E from two-way splits, then the table reduction of
// the mantissa m = mh + ml (mh a multiple of 2^-31, ml = the rest plus E scaled).
QX_INLINE F64x4 general_a50(F64x4 A, F64x4 B) {
  const F64x4 Ah = split_hi(A), Al = A - Ah, Bh = split_hi(B), Bl = B - Bh;
  const F64x4 HA = Ah * Ah, HB = Bh * Bh;
  const F64x4 S1 = HA + HB, e1 = HB + (HA - S1);
  const F64x4 RA = fma(Al, A, Al * Ah);
  const F64x4 S2 = RA + S1, e2 = RA - (S2 - S1);
  const F64x4 RB = fma(Bl, B, Bl * Bh);
  const F64x4 S3 = S2 + RB, e3 = RB - (S3 - S2);
  const F64x4 E = e1 + (e2 + e3);
  const F64x4 k = exponent_of(S3), sigma = inverse_scale(S3);
  const F64x4 m = (S3 & cd(kFrac)) | cd(kOne);
  const F64x4 mh = (m + cd(kSh21)) - cd(kSh21);
  const F64x4 ml = fma(E, sigma, m - mh);
  const RcpLanes row = rcp_rows(as_i64(m + cd(kSh46)) & i64x4(0x7f));
  const F64x4 rh = fma(mh, row.rcp, f64x4(-1.0));  // exact
  const F64x4 rho = fma(ml, row.rcp, rh);
  const F64x4 P = horner(rho, kFarA50);
  const F64x4 low = fma(P, rho * rho, fma(ml, row.rcp, fma(k, cd(kLn2Lo), row.lo)));
  return (fma(k, cd(kLn2Hi), row.hi) + rh) + low;
}

// ln(x^2 + y^2), far path of A53 (M = A, m = B): the double-double S + Sl by fast two-sums of
// exact products, then the reduction of LogCore_64f on f = fh + fl.
QX_INLINE F64x4 general_a53(F64x4 M, F64x4 m) {
  const F64x4 Mh = split_hi(M), Ml = M - Mh, mh = split_hi(m), ml = m - mh;
  const F64x4 M2 = fma(Ml, M, Ml * Mh), m2 = fma(ml, m, ml * mh);
  const F64x4 A = Mh * Mh, B = mh * mh;
  const F64x4 S1 = A + B, e1 = B - (S1 - A);
  const F64x4 S2 = S1 + M2, e2 = M2 - (S2 - S1);
  const F64x4 S = S2 + m2, e3 = m2 - (S - S2);
  const F64x4 Sl = e1 + (e2 + e3);
  const F64x4 k = exponent_of(S), scale = inverse_scale(S);
  const F64x4 f = (S & cd(kFrac)) | cd(kOne);
  const F64x4 fh = (f + cd(kSh21)) - cd(kSh21);
  const F64x4 fl = fma(scale, Sl, f - fh);
  const RcpLanes row = rcp_rows(as_i64(f + cd(kSh46)) & i64x4(0x7f));
  F64x4 lo = fma(row.rcp, fl, fma(cd(kLn2Lo), k, row.lo));
  const F64x4 rh = fma(row.rcp, fh, f64x4(-1.0));  // exact
  const F64x4 r = fma(row.rcp, fl, rh);
  const F64x4 p = horner(r, kFarA53);
  lo = fma(p, r * r, lo);
  return (fma(cd(kLn2Hi), k, row.hi) + rh) + lo;
}

// ln(x^2 + y^2), general path of A26: s rounded once, j from its nine leading fraction bits
// (halves up), rho = (m - c)/c with c = 1 + j/256 (m rounded to 8 fraction bits, halves up:
// the bits ORed in below make a half round up), ln(1 + rho) ~ rho (R1 + R2 rho + R3 rho^2).
QX_INLINE F64x4 general_a26(F64x4 A, F64x4 B) {
  const F64x4 s = fma(B, B, A * A);
  const I64x4 hs = shr<32>(as_i64(s));
  const F64x4 k = as_f64(shr<20>(hs) | u64x4(0x4330000000000000ull)) - f64x4(4503599627371519.0);
  const I64x4 off = shr<8>((hs & i64x4(0x000ff800)) + i64x4(0x00000800)) & i64x4(0x1ff0);
  alignas(32) std::int64_t o[4];
  _mm256_store_si256(reinterpret_cast<__m256i*>(o), off.v);
  const char* base = reinterpret_cast<const char*>(Log256Table_64f);
  auto at = [base](std::int64_t byte) { return reinterpret_cast<const double*>(base + byte); };
  const F64x4 lc = {_mm256_setr_pd(at(o[0])[0], at(o[1])[0], at(o[2])[0], at(o[3])[0])};
  const F64x4 rc = {_mm256_setr_pd(at(o[0])[1], at(o[1])[1], at(o[2])[1], at(o[3])[1])};
  const F64x4 m = (s & cd(kFrac)) | cd(kOne);
  const F64x4 c = (((s & cd(kFrac)) | cd(0x3ff003ff000003ffull)) + cd(0x42b0000000000000ull)) -
                  cd(0x42b0000000000000ull);
  const F64x4 rho = (m - c) * rc;
  const F64x4 poly = fma(fma(cd(0x3fd5555856df3d52ull), rho, cd(0xbfe0000180c4e9adull)), rho,
                         cd(0x3feffffffffff65dull));  // R3, R2, R1
  return fma(rho, poly, fma(k, cd(0x3fe62e42fefa39efull), lc));
}

template <LnLevel64 L> QX_INLINE F64x4 ln_modulus(F64x4 A, F64x4 B) {
  // Near condition: NLO < A <= NHI and |fma(B, B, fma(A, A, -1))| <= 1/16.
  const F64x4 band = lt(cd(kNlo), A) & le(A, cd(kNhi));
  const F64x4 d = fma(B, B, fma(A, A, f64x4(-1.0)));
  const F64x4 near = band & le(d & cd(0x7fffffffffffffffull), f64x4(0.0625));
  F64x4 t, tl;
  near_argument(A, B, t, tl);
  F64x4 Q, G;
  if constexpr (L == LnLevel64::A50) {
    Q = horner(t, kNearA50);
    G = general_a50(A, B);
  } else if constexpr (L == LnLevel64::A26) {
    Q = horner(t, kNearA26);
    G = general_a26(A, B);
  } else {
    Q = horner(t, kNearA53);
    G = general_a53(A, B);
  }
  const F64x4 N = t + fma(t * t, Q, tl);
  return select(near, N, G);
}

constexpr Atan2Level64 atan_level(LnLevel64 L) {
  return L == LnLevel64::A50 ? Atan2Level64::A50
                             : L == LnLevel64::A26 ? Atan2Level64::A26 : Atan2Level64::A53;
}

// Four elements: the result parts and the lane flags.
template <LnLevel64 L> QX_INLINE C64x4 ln_lanes(F64x4 re, F64x4 im, F64x4& flag) {
  flag = ln_flag(re, im);
  const F64x4 abs_mask = cd(0x7fffffffffffffffull);
  const F64x4 ax = andnot(flag, re & abs_mask), ay = andnot(flag, im & abs_mask);
  const F64x4 A = max(ax, ay), B = min(ax, ay);
  const F64x4 r = f64x4(0.5) * ln_modulus<L>(A, B);
  const F64x4 a = Atan2VecMain_64f<atan_level(L)>(im, re);
  return {r, a};
}

template <LnLevel64 L> struct Ln64fc {
  using Src = Complex64fc;
  using Dst = Complex64fc;
  static constexpr int kBlock = L == LnLevel64::A50 ? 8 : 16;
  // The special routine's extended steps round in the caller's x87 rounding mode (the guard
  // leaves the x87 rounding control alone), so results of flagged elements follow it; MXCSR
  // modes change nothing (tests/complex_func/test_ln_64fc.cpp checks both).
  static constexpr bool kX87Rounding = true;

  QX_INLINE static unsigned block(const Complex64fc* a, Complex64fc* y) {
    unsigned mask = 0;
#pragma GCC unroll 4
    for (int g = 0; g < kBlock / 4; ++g) {
      const C64x4 z = load_parts(&a[4 * g].re);
      F64x4 flag;
      const C64x4 r = ln_lanes<L>(z.re, z.im, flag);
      store_parts16(&y[4 * g].re, r);
      mask |= bits_of(flag) << (4 * g);
    }
    return mask;
  }
  // One element in every lane of the vector arithmetic: the bits of a block lane.
  QX_INLINE static bool one(const Complex64fc* a, Complex64fc* y) {
    F64x4 flag;
    const C64x4 r = ln_lanes<L>(f64x4(a->re), f64x4(a->im), flag);
    y->re = _mm256_cvtsd_f64(r.re.v);
    y->im = _mm256_cvtsd_f64(r.im.v);
    return (bits_of(flag) & 1u) != 0;
  }
  static void element(const Complex64fc* a, Complex64fc* y) { LnSpecial_64fc(a, y); }
};

}  // namespace

QX_KERNEL(Ln, 64fc, _A50, Ln64fc<LnLevel64::A50>)
QX_KERNEL(Ln, 64fc, _A26, Ln64fc<LnLevel64::A26>)
QX_KERNEL(Ln, 64fc, _A53, Ln64fc<LnLevel64::A53>)

}  // namespace qx
