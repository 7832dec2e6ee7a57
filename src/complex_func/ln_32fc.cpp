// Complex natural logarithm on Complex32fc: ln z = 0.5 ln(x^2 + y^2) + i atan2(y, x), the
// imaginary part in [-pi, pi].
//
// Blocks of 16 elements at A21 and A24, 8 at A11, as vectors of eight real and eight imaginary
// parts. Real part (LnRealVecCore_32fc): s = x^2 + y^2 in double (exact squares, one fused
// rounding). Where |s - 1| <= 0.03 a near-one polynomial runs on t = (max(x^2, y^2) - 1) +
// min(x^2, y^2), which keeps the small square that s - 1 loses (z = 1 + i 2^-70 gives
// t = 2^-140); elsewhere a single-precision logarithm of s: LogRcpTable_32f with
// r = rcp_j m - 1 split into an exact high part and a low part (A21, A24), or a table-free
// degree-5 polynomial on the top 20 fraction bits of s, reduced into [0.7071, 1.4142) (A11).
// Imaginary part (LnArgVecCore_32fc): A11 from the reciprocal estimate and one Newton step, A21
// by a true division, A24 against the anchors 0, atan(1/2), atan(1), atan(2), pi/2 with the
// reduced quotient formed in double. Both branches are computed for every lane and chosen by
// masks.
//
// Lane test: a part below 2^-125 or at least 2^123 in magnitude (zeros, subnormals,
// infinities and NaNs included) sends the element to LnSpecial_32fc. The rest of the array
// (len mod block) goes element by element through the same vector arithmetic, one element in
// every lane, so that an element gets the same bits in a block and in the rest. Nothing is
// reported. Measured errors are in the accuracy table.
#include <immintrin.h>

#include <bit>
#include <cstdint>

#include "common/atan2_vec_core_32f.h"
#include "common/vec_extra.h"
#include "complex_arith/buffer_store.h"
#include "complex_func/ln_element_32fc.h"
#include "complex_func/ln_tables.h"
#include "frame/kernel.h"

namespace qx {
namespace {

enum class LnLevel32 { A21, A24, A11 };

QX_INLINE F32x8 cf(std::uint32_t b) { return f32x8_bits(b); }
QX_INLINE F64x4 cd(std::uint64_t b) { return f64x4_bits(b); }

// The high 32-bit words of eight doubles (lo: lanes 0-3, hi: lanes 4-7), in lane order.
QX_INLINE I32x8 high_words8(F64x4 lo, F64x4 hi) {
  const __m256 s = _mm256_shuffle_ps(_mm256_castpd_ps(lo.v), _mm256_castpd_ps(hi.v),
                                     _MM_SHUFFLE(3, 1, 3, 1));  // 0 1 4 5 | 2 3 6 7
  return {_mm256_castpd_si256(_mm256_permute4x64_pd(_mm256_castps_pd(s), 0xd8))};
}

// Lane test: a part whose magnitude bits a lie outside [0x01000000, 0x7d000000), that is below
// 2^-125 or at least 2^123: max(a_re + 0x7f000000, a_im + 0x7f000000) > 0xfbffffff as signed
// words (the sums wrap).
QX_INLINE F32x8 ln_flag(F32x8 re, F32x8 im) {
  const I32x8 add = i32x8(0x7f000000);
  const I32x8 vr = as_i32(re & cf(0x7fffffffu)) + add;
  const I32x8 vi = as_i32(im & cf(0x7fffffffu)) + add;
  return as_f32(gt(max_i32(vr, vi), i32x8(static_cast<std::int32_t>(0xfbffffffu))));
}

// ---- real part ----------------------------------------------------------------------------

// ln s in single precision from LogRcpTable_32f (A21, A24): s = 2^e m, m in [1, 2), j the top
// 7 fraction bits plus one, halved (64 (m - 1) rounded on the cut mantissa, halves up);
// m = mh + ml with mh on 8 fraction bits, so rcp_j mh - 1 is exact in single;
// ln s = e ln2 + (hi_j + lo_j) + r + r^2 (-1/2 + r/3 - r^2/4), r = rcp_j m - 1.
QX_INLINE F32x8 ln_table(F64x4 s0, F64x4 s1) {
  const I32x8 h = high_words8(s0, s1);
  const F32x8 ef = to_f32(shr<20>(h) - i32x8(1023));
  const F64x4 one_bits = cd(0x3ff0000000000000ull), frac = cd(0x000fffffffffffffull);
  const F64x4 top8 = cd(0xfffff00000000000ull);
  const F64x4 m0 = (s0 & frac) | one_bits, m1 = (s1 & frac) | one_bits;
  const F64x4 mh0 = m0 & top8, mh1 = m1 & top8;
  const F32x8 mhf = to_f32(mh0, mh1);            // exact
  const F32x8 mlf = to_f32(m0 - mh0, m1 - mh1);  // the exact rest, rounded once
  const I32x8 j = shr<14>((h & i32x8(0x000fe000)) + i32x8(0x00002000));
  alignas(32) std::int32_t jj[8];
  _mm256_store_si256(reinterpret_cast<__m256i*>(jj), j.v);
  const float(*T)[3] = LogRcpTable_32f;
  const F32x8 hi = {_mm256_setr_ps(T[jj[0]][0], T[jj[1]][0], T[jj[2]][0], T[jj[3]][0],
                                   T[jj[4]][0], T[jj[5]][0], T[jj[6]][0], T[jj[7]][0])};
  const F32x8 lo = {_mm256_setr_ps(T[jj[0]][1], T[jj[1]][1], T[jj[2]][1], T[jj[3]][1],
                                   T[jj[4]][1], T[jj[5]][1], T[jj[6]][1], T[jj[7]][1])};
  const F32x8 rcp = {_mm256_setr_ps(T[jj[0]][2], T[jj[1]][2], T[jj[2]][2], T[jj[3]][2],
                                    T[jj[4]][2], T[jj[5]][2], T[jj[6]][2], T[jj[7]][2])};
  const F32x8 rh = fma(mhf, rcp, f32x8(-1.0f));  // exact
  const F32x8 A = hi + rh;
  const F32x8 r = fma(mlf, rcp, rh);
  const F32x8 P = fma(fma(cf(0xbe800000u), r, cf(0x3eaaaaabu)), r, f32x8(-0.5f));  // P3, P2
  F32x8 C = fma(cf(0x3a485fdfu), ef, lo);                                          // LN2LO
  C = fma(P, r * r, C);
  C = fma(mlf, rcp, C);
  return fma(cf(0x3f314000u), ef, A) + C;  // LN2HI
}

// ln s from the high word of s alone (A11): f the top 20 fraction bits; mantissas from the
// first 20-bit value above sqrt(2) are halved (exponent plus one), so mm = 1 + r lies in
// [0.7071, 1.4142); ln s = k ln2 + r p(r), p of degree 4. The low fraction bits are dropped.
QX_INLINE F32x8 ln_high_word(F64x4 s0, F64x4 s1) {
  const I32x8 h = high_words8(s0, s1);
  const I32x8 f = h & i32x8(0x000fffff);
  const I32x8 b = (f + i32x8(0x00095f61)) & i32x8(0x00100000);  // ROOT2STEP
  const I32x8 E = shr<20>((h & u32x8(0xfff00000u)) + b);
  const F32x8 k = as_f32(i32x8(0x4b000000) | E) + cf(0xcb0003ffu);  // E - 1023, exact
  const F32x8 mm = as_f32(shl<3>(b | f) ^ i32x8(0x3f800000));
  const F32x8 r = mm - f32x8(1.0f);
  F32x8 p = fma(cf(0x3e3623c0u), r, cf(0xbe8b912bu));  // K5, K4
  p = fma(p, r, cf(0x3eac4f2au));                      // K3
  p = fma(p, r, cf(0xbeffacf8u));                      // K2
  p = fma(p, r, cf(0x3f7ffd83u));                      // K1
  return fma(p, r, k * cf(0x3f317218u));               // LN2F
}

template <LnLevel32 L> QX_INLINE F32x8 LnRealVecCore_32fc(F32x8 x, F32x8 y) {
  F64x4 s[2], t[2], nr[2];
  for (int k = 0; k < 2; ++k) {
    const F64x4 X = k == 0 ? to_f64_lo(x) : to_f64_hi(x);
    const F64x4 Y = k == 0 ? to_f64_lo(y) : to_f64_hi(y);
    const F64x4 X2 = X * X, Y2 = Y * Y;  // exact
    s[k] = fma(X, X, Y2);
    const F64x4 d = (s[k] - f64x4(1.0)) & cd(0x7fffffffffffffffull);
    nr[k] = le(d, f64x4(kLnNear_32fc));
    t[k] = (max(X2, Y2) - f64x4(1.0)) + min(X2, Y2);
  }
  const F32x8 near = as_f32(high_words8(nr[0], nr[1]));
  F32x8 N, G;
  if constexpr (L == LnLevel32::A24) {
    F64x4 n[2];
    for (int k = 0; k < 2; ++k) {
      F64x4 p = fma(f64x4(kLnNearD3_32fc), t[k], f64x4(kLnNearD2_32fc));
      p = fma(p, t[k], f64x4(kLnNearD1_32fc));
      p = fma(p, t[k], f64x4(kLnNearD0_32fc));
      n[k] = t[k] * p;
    }
    N = to_f32(n[0], n[1]);
  } else if constexpr (L == LnLevel32::A21) {
    const F32x8 tf = to_f32(t[0], t[1]);
    F32x8 p = fma(cf(0xbe8017a8u), tf, cf(0x3eaac252u));  // N3, N2
    p = fma(p, tf, cf(0xbeffffffu));                       // N1
    p = fma(p, tf, f32x8(1.0f));
    N = tf * p;
  } else {
    const F32x8 tf = to_f32(t[0], t[1]);
    N = tf * fma(cf(0xbf0009dbu), tf, cf(0x3f8004edu));  // H2, H1
  }
  if constexpr (L == LnLevel32::A11) G = ln_high_word(s[0], s[1]);
  else G = ln_table(s[0], s[1]);
  return f32x8(0.5f) * select(near, N, G);
}

// ---- imaginary part -----------------------------------------------------------------------

// arg z with the sign bit of im: |im| > |re| swaps the roles (num = -|re|, den = |im|, plus
// pi/2); re < 0 reflects (pi - theta). A11: quotient from the reciprocal estimate and one
// Newton step, odd polynomial of degree 7. A21: true division, degree 17.
template <LnLevel32 L> QX_INLINE F32x8 ln_arg_swapped(F32x8 re, F32x8 im) {
  using namespace atan32;
  const F32x8 ax = abs_of(re), ay = abs_of(im);
  const F32x8 sw = gt(ay, ax);
  const F32x8 den = select(sw, ay, ax);
  const F32x8 num = select(sw, ax ^ c(kSign), ay);
  F32x8 q;
  if constexpr (L == LnLevel32::A11) {
    const F32x8 r0 = rcp_estimate(den);
    const F32x8 r1 = r0 * fma(den ^ c(kSign), r0, f32x8(2.0f));
    q = r1 * num;
  } else {
    q = num / den;
  }
  const F32x8 q2 = q * q, q4 = q2 * q2;
  F32x8 P;
  if constexpr (L == LnLevel32::A11) {
    const F32x8 a = fma(c(kP3), q4, c(kP1));  // A3, A1
    const F32x8 b = fma(c(kP2), q4, c(kP0));  // A2, A0
    P = fma(q2, a, b);
  } else {
    F32x8 E = fma(c(kC8), q4, c(kC6));  // E4, E3
    E = fma(E, q4, c(kC4));            // E2
    E = fma(E, q4, c(kC2));            // E1
    E = fma(E, q4, f32x8(1.0f));
    F32x8 O = fma(c(kC7), q4, c(kC5));  // O3, O2
    O = fma(O, q4, c(kC3));            // O1
    O = fma(O, q4, c(kC1));            // O0
    P = fma(q2, O, E);
  }
  F32x8 theta = fma(P, q, c(kPio2) & sw);
  const F32x8 xneg = lt(re, f32x8(0.0f));
  const F32x8 g = f32x8(1.0f) | sign_of(re);
  theta = fma(g, theta, c(kPi) & xneg);
  return theta | sign_of(im);
}

// A24: |im|/|re| placed among 0.375, 0.72, 1.75, 2.6875 (products rounded to single; a value on
// a boundary belongs to the interval above it, except 2.6875, which stays below) and reduced
// against the anchor c = 0, 1/2, 1, 2 ((v - c)/(1 + c v)) or, above 2.6875, as pi/2 + atan(-1/v).
// The reduced quotient is formed in double from the estimate refined to relative error about
// e^4 and carried as qf + ql; atan(q) = q + q (R1 q^2 + ... + R4 q^8); anchors and pi in two
// parts.
QX_INLINE F32x8 ln_arg_full(F32x8 re, F32x8 im) {
  using namespace atan32;
  const F32x8 ax = abs_of(re), ay = abs_of(im);
  const F32x8 mD = lt(ay, f32x8(0.375f) * ax);
  const F32x8 mA = lt(ay, c(k072) * ax);
  const F32x8 mB = lt(ay, f32x8(1.75f) * ax);
  const F32x8 mC = gt(ay, f32x8(2.6875f) * ax);
  // Nested intervals: from interval C downwards, each test overriding the one before.
  F32x8 k = f32x8(1.0f), hi = c(kHi4), lo = c(kLo4), m = f32x8(0.0f);  // C
  const F32x8 notC = andnot(mC, cf(0xffffffffu));
  k = select(notC, f32x8(2.0f), k);  // neither B nor C
  hi = select(notC, c(kHi3), hi);
  lo = select(notC, c(kLo3), lo);
  m = notC;
  k = select(mB, f32x8(1.0f), k);
  hi = select(mB, c(kHi2), hi);
  lo = select(mB, c(kLo2), lo);
  k = select(mA, f32x8(0.5f), k);
  hi = select(mA, c(kHi1), hi);
  lo = select(mA, c(kLo1), lo);
  k = select(mD, f32x8(0.0f), k);
  hi = select(mD, f32x8(0.0f), hi);
  lo = select(mD, f32x8(0.0f), lo);
  const F32x8 num = fnma(k, ax, ay & m);  // ay, ay - ax/2, ay - ax, ay - 2ax, -ax
  const F32x8 den = fma(k, ay, ax & m);   // ax, ax + ay/2, ay + ax, ax + 2ay, ay
  const F32x8 r0f = rcp_estimate(den);
  F64x4 qd[2];
  for (int h = 0; h < 2; ++h) {
    const F64x4 d = h == 0 ? to_f64_lo(den) : to_f64_hi(den);
    const F64x4 r0 = h == 0 ? to_f64_lo(r0f) : to_f64_hi(r0f);
    const F64x4 n = h == 0 ? to_f64_lo(num) : to_f64_hi(num);
    const F64x4 w1 = fnma(d, r0, f64x4(2.0));  // 1 + e, e = 1 - d r0
    const F64x4 p = d * r0;                    // 1 - e
    F64x4 w2 = fnma(d, r0, w1);                // 2e
    w2 = fma(p, p, w2);                        // 1 + e^2
    const F64x4 inv = (w1 * w2) * r0;
    qd[h] = n * inv;
  }
  const F32x8 qf = to_f32(qd[0], qd[1]);
  const F32x8 ql = to_f32(qd[0] - to_f64_lo(qf), qd[1] - to_f64_hi(qf));
  const F32x8 q2 = qf * qf, q4 = q2 * q2;
  F32x8 R = q2 * fma(c(kQ2), q4, c(kQ0));     // R3, R1
  R = fma(q4, fma(c(kQ3), q4, c(kQ1)), R);    // R4, R2
  const F32x8 xneg = lt(re, f32x8(0.0f));
  F32x8 low = ql + lo;
  low = (c(kPiLo ^ kSign) & xneg) + low;  // -PILO when re < 0
  low = fma(qf, R, low);
  F32x8 theta = (qf + low) + hi;
  theta = select(xneg, c(kPiHi) + (theta ^ c(kSign)), theta);
  return theta | sign_of(im);
}

template <LnLevel32 L> QX_INLINE F32x8 LnArgVecCore_32fc(F32x8 re, F32x8 im) {
  if constexpr (L == LnLevel32::A24) return ln_arg_full(re, im);
  else return ln_arg_swapped<L>(re, im);
}

// ---- kernels -------------------------------------------------------------------------------

template <LnLevel32 L> struct Ln32fc {
  using Src = Complex32fc;
  using Dst = Complex32fc;
  static constexpr int kBlock = L == LnLevel32::A11 ? 8 : 16;

  QX_INLINE static unsigned block(const Complex32fc* a, Complex32fc* y) {
    unsigned mask = 0;
#pragma GCC unroll 2
    for (int g = 0; g < kBlock / 8; ++g) {
      const C32x8 z = load_parts(&a[8 * g].re);
      const F32x8 re = LnRealVecCore_32fc<L>(z.re, z.im);
      const F32x8 im = LnArgVecCore_32fc<L>(z.re, z.im);
      store_parts16(&y[8 * g].re, {re, im});
      mask |= bits_of(ln_flag(z.re, z.im)) << (8 * g);
    }
    return mask;
  }
  // One element in every lane of the vector arithmetic: the bits of a block lane.
  QX_INLINE static bool one(const Complex32fc* a, Complex32fc* y) {
    const F32x8 x = f32x8(a->re), v = f32x8(a->im);
    const F32x8 re = LnRealVecCore_32fc<L>(x, v);
    const F32x8 im = LnArgVecCore_32fc<L>(x, v);
    y->re = _mm256_cvtss_f32(re.v);
    y->im = _mm256_cvtss_f32(im.v);
    return (bits_of(ln_flag(x, v)) & 1u) != 0;
  }
  static void element(const Complex32fc* a, Complex32fc* y) { LnSpecial_32fc(a, y); }
};

}  // namespace

QX_KERNEL(Ln, 32fc, _A21, Ln32fc<LnLevel32::A21>)
QX_KERNEL(Ln, 32fc, _A24, Ln32fc<LnLevel32::A24>)
QX_KERNEL(Ln, 32fc, _A11, Ln32fc<LnLevel32::A11>)

}  // namespace qx
