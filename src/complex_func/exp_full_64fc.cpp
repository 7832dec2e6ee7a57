// e^z = e^x cos y + i e^x sin y on Complex64fc at full accuracy (A53), blocks of 8 elements
// computed as four pairs of lanes of 2 doubles, in double-double arithmetic without fused
// multiply-add (the exact leading products come from 26-bit splits).
//
// An element is regular when both parts have magnitude below 512; the others (and NaN parts)
// are replaced by +0 in the lanes and recomputed by ExpSpecialFull_64fc, that is ExpCore_64fc
// in x87 extended precision, which alone can report: an element none of whose parts is a zero,
// an infinity or a NaN is an overflow when a stored part is infinite.
//
// e^x: N = x 64/ln 2 rounded by the shifter 1.5 2^52, r = x - N ln 2/64 with ln 2/64 in two
// parts (N C1 is exact), e^r - 1 by a degree-6 polynomial p, the row j = N mod 64 of
// ExpTable_64f (T, t with T (1 + t) = 2^(j/64)), E_hi + E_lo = T + T (t + p) and the scale
// 2^floor(N/64) applied last.
// sin y, cos y: M = y 32/pi rounded by the shifter, r_h + r_l = y - M pi/32 with pi/32 in three
// parts (M P1 and M P2 exact), the rows M mod 64 and (M + 16) mod 64 of ExpSinCosPi32Table_64fc
// and Taylor polynomials in r_h of degree 9 (sine) and 8 (cosine): sin(theta + r) and
// cos(theta + r) = sin(theta + pi/2 + r) as double-double sums, the sine scaled by 2^100 so that
// its double-double stays normal for a subnormal y.
// Products: both double-doubles split at 26 bits, E K in four products (the leading one exact),
// E Sigma the same with its leading product cut to 21 bits, so that with the scales F = 2^(N
// div 64) and G = 2^-100 F the imaginary part H G + G L is rounded once even on the subnormal
// grid (H G is exact down to 2^-1054).
//
// The kernel runs under FpEnvGuardExtended: the x87 unit at 64-bit precision and rounding to
// nearest for ExpCore_64fc, MXCSR exceptions masked and the caller's MXCSR rounding, flush-to-
// zero and denormals-are-zero in force for the lanes, whose results follow them.
//
// Measured against MPC: see the row of qelsExp_64fc_A53 in tests/accuracy/rows/complex_func.inc.
//
// The elements after the last whole block are computed one at a time, each in the first lane
// of a pair whose second lane holds the filler 0.5 + 0.5i: the lanes are independent, so an
// element gets the bits of a block.
#include <immintrin.h>

#include <cstdint>

#include "common/exp_core_64f.h"
#include "complex_func/complex_cores.h"
#include "complex_func/exp_full_64fc.h"
#include "complex_func/wrappers.h"
#include "frame/dispatch.h"
#include "frame/fpenv.h"
#include "frame/kernel.h"

namespace qx {
namespace {

// ---- two doubles ----------------------------------------------------------------------------
struct D2 {
  __m128d v;
};
QX_INLINE D2 operator+(D2 a, D2 b) { return {_mm_add_pd(a.v, b.v)}; }
QX_INLINE D2 operator-(D2 a, D2 b) { return {_mm_sub_pd(a.v, b.v)}; }
QX_INLINE D2 operator*(D2 a, D2 b) { return {_mm_mul_pd(a.v, b.v)}; }
QX_INLINE D2 operator&(D2 a, D2 b) { return {_mm_and_pd(a.v, b.v)}; }
QX_INLINE D2 d2(double a) { return {_mm_set1_pd(a)}; }
QX_INLINE D2 d2_bits(std::uint64_t b) { return {_mm_castsi128_pd(_mm_set1_epi64x(static_cast<std::int64_t>(b)))}; }
// Lane 0 from a, lane 1 from b.
QX_INLINE D2 low_lanes(__m128d a, __m128d b) { return {_mm_unpacklo_pd(a, b)}; }
QX_INLINE D2 high_lanes(__m128d a, __m128d b) { return {_mm_unpackhi_pd(a, b)}; }

// ---- constants ------------------------------------------------------------------------------
constexpr double kLimit = 512.0;
constexpr double kShifter = 0x1.8p52;  // 1.5 2^52: x + kShifter - kShifter rounds x to an integer
constexpr double kInvLn2x64 = 92.33248261689366;
constexpr std::uint64_t kLn2Over64HiBits = 0x3F862E42FEFA0000ull;  // C1, 0.010830424696223417
constexpr double kLn2Over64Lo = 2.572804622327669e-14;             // C2
// e^r - 1 = r + r (r (E2 + r (E3 + r (E4 + r (E5 + r E6))))) on |r| <= ln 2/128.
constexpr double kE2 = 0.5, kE3 = 0.1666666666665788, kE4 = 0.04166666666677052,
                 kE5 = 0.008333341995140497, kE6 = 0.0013888870459233254;
constexpr double kInvPiOver32 = 10.185916357881302;  // 32/pi
constexpr std::uint64_t kPiOver32P1Bits = 0x3FB921FB54400000ull;  // 0.09817477042088285
constexpr std::uint64_t kPiOver32P2Bits = 0x3D90B4611A600000ull;  // 3.798187816439979e-12
constexpr double kPiOver32P3 = 1.2639164054974691e-22;
// Taylor coefficients: sine r + r q (S3 + q (S5 + q (S7 + q S9))), cosine 1 + q (C2 + q (C4 +
// q (C6 + q C8))), q = r^2.
constexpr double kS3 = -1.0 / 6, kS5 = 1.0 / 120, kS7 = -1.0 / 5040, kS9 = 2.7557319223985893e-06;
constexpr double kC2 = -0.5, kC4 = 1.0 / 24, kC6 = -1.0 / 720, kC8 = 2.48015873015873e-05;
constexpr std::uint64_t kSplit26 = 0xFFFFFFFFF8000000ull;  // keeps 26 significant bits
constexpr std::uint64_t kSplit21 = 0xFFFFFFFF00000000ull;  // keeps 21 significant bits
constexpr double kScaleUp = 0x1p100, kScaleDown = 0x1p-100;

// The low 32 bits of a lane's bit pattern: the integer that a shifter left there.
QX_INLINE int low_int(D2 s, int lane) {
  const __m128i b = _mm_castpd_si128(s.v);
  return lane == 0 ? _mm_cvtsi128_si32(b) : _mm_extract_epi32(b, 2);
}

// One pair of elements (x, y lane by lane) into (re, im); bit j of the result flags lane j as
// not regular (its results are those of +0 in place of the out-of-range parts).
QX_INLINE unsigned lanes(D2 x, D2 y, D2& re, D2& im) {
  // 1. Range: |x| < 512 and |y| < 512, false for a NaN; the other parts become +0.
  const D2 magnitude = d2_bits(0x7FFFFFFFFFFFFFFFull);
  const D2 mx = {_mm_cmplt_pd((x & magnitude).v, d2(kLimit).v)};
  const D2 my = {_mm_cmplt_pd((y & magnitude).v, d2(kLimit).v)};
  const unsigned irregular = ~static_cast<unsigned>(_mm_movemask_pd((mx & my).v)) & 3u;
  x = mx & x;
  y = my & y;

  // 2. N = x 64/ln 2 rounded to an integer (in the current rounding mode), r = x - N ln 2/64.
  const D2 s = x * d2(kInvLn2x64) + d2(kShifter);
  const D2 n = s - d2(kShifter);
  const D2 r = (x - n * d2_bits(kLn2Over64HiBits)) - n * d2(kLn2Over64Lo);
  // 3. p = e^r - 1.
  const D2 p = r + r * (r * (d2(kE2) + r * (d2(kE3) + r * (d2(kE4) + r * (d2(kE5) + r * d2(kE6))))));
  // 4. E_hi + E_lo = T (1 + t) (1 + p) = e^r 2^(j/64), T = 2^(j/64) rounded, t its relative rest.
  const int n0 = low_int(s, 0), n1 = low_int(s, 1);
  const __m128d row0 = _mm_load_pd(ExpTable_64f + 2 * (n0 & 63));
  const __m128d row1 = _mm_load_pd(ExpTable_64f + 2 * (n1 & 63));
  const D2 T = low_lanes(row0, row1), t = high_lanes(row0, row1);
  const D2 u = T * (t + p);
  const D2 e_hi = T + u;
  const D2 e_lo = u - (e_hi - T);
  // 5. E_h: the leading 26 bits of E_hi; E_h + E_t = E_hi + E_lo.
  const D2 e_h = e_hi & d2_bits(kSplit26);
  const D2 e_t = e_lo + (e_hi - e_h);

  // 6. M = y 32/pi rounded, r_h + r_l = y - M pi/32; rows k = M mod 64, k' = (M + 16) mod 64.
  const D2 sy = y * d2(kInvPiOver32) + d2(kShifter);
  const D2 m = sy - d2(kShifter);
  const D2 tr = y - m * d2_bits(kPiOver32P1Bits);
  const D2 r_h = tr - m * d2_bits(kPiOver32P2Bits);
  const D2 r_l = ((tr - r_h) - m * d2_bits(kPiOver32P2Bits)) - m * d2(kPiOver32P3);
  const int m0 = low_int(sy, 0), m1 = low_int(sy, 1);
  const double* sin0 = ExpSinCosPi32Table_64fc[m0 & 63];
  const double* sin1 = ExpSinCosPi32Table_64fc[m1 & 63];
  const double* cos0 = ExpSinCosPi32Table_64fc[(m0 + 16) & 63];
  const double* cos1 = ExpSinCosPi32Table_64fc[(m1 + 16) & 63];
  const __m128d sa0 = _mm_load_pd(sin0), sb0 = _mm_load_pd(sin0 + 2);
  const __m128d sa1 = _mm_load_pd(sin1), sb1 = _mm_load_pd(sin1 + 2);
  const D2 A = low_lanes(sa0, sa1), S = high_lanes(sa0, sa1);
  const D2 sl = low_lanes(sb0, sb1), c = high_lanes(sb0, sb1);
  const __m128d ca0 = _mm_load_pd(cos0), cb0 = _mm_load_pd(cos0 + 2);
  const __m128d ca1 = _mm_load_pd(cos1), cb1 = _mm_load_pd(cos1 + 2);
  const D2 A2 = low_lanes(ca0, ca1), S2 = high_lanes(ca0, ca1);
  const D2 sl2 = low_lanes(cb0, cb1), c2 = high_lanes(cb0, cb1);

  // 7. sp = sin r_h - r_h, cp = cos r_h - 1.
  const D2 q = r_h * r_h;
  const D2 sp = r_h * (q * (d2(kS3) + q * (d2(kS5) + q * (d2(kS7) + q * d2(kS9)))));
  const D2 cp = q * (d2(kC2) + q * (d2(kC4) + q * (d2(kC6) + q * d2(kC8))));

  // 8. sin(theta + r) = S + C sin r + S (cos r - 1) + s with C = c + A = cos theta: h - m, m
  // minus the low-order part; then Sigma + sigma = 2^100 (h - m).
  const D2 C = c + A;
  const D2 t1 = r_h * c + S;
  const D2 e1 = r_h * c + (S - t1);
  const D2 h = r_h * A + t1;
  const D2 e2 = r_h * A + (t1 - h);
  const D2 w = (r_h * S - C) * r_l - sl;
  const D2 mlow = (((w - e1) - e2) - C * sp) - S * cp;
  const D2 a = d2(kScaleUp) * h;
  const D2 b = d2(-kScaleUp) * mlow;
  const D2 sigma_hi = a + b;
  const D2 sigma_lo = b - (sigma_hi - a);

  // 9. cos(theta + r) from the row of theta + pi/2: K + kappa.
  const D2 C2 = A2 + c2;
  const D2 t1c = S2 + r_h * c2;
  const D2 e1c = r_h * c2 + (S2 - t1c);
  const D2 hc = t1c + r_h * A2;
  const D2 e2c = r_h * A2 + (t1c - hc);
  const D2 v = sl2 + r_l * (C2 - r_h * S2);
  const D2 g = ((e2c + (e1c + v)) + sp * C2) + cp * S2;
  const D2 K = hc + g;
  const D2 kappa = g - (K - hc);

  // 10. Splits at 26 bits.
  const D2 k_h = K & d2_bits(kSplit26);
  const D2 k_t = kappa + (K - k_h);
  const D2 s_h = sigma_hi & d2_bits(kSplit26);
  const D2 s_t = sigma_lo - (s_h - sigma_hi);

  // 11. X = E K; E_h K_h is exact.
  const D2 X = e_h * k_h + (e_h * k_t + (k_h * e_t + e_t * k_t));
  // 12. E Sigma = H + L with H the leading 21 bits of the exact E_h Sigma_h.
  const D2 P = e_h * s_h;
  const D2 Q = (e_t * s_h + e_t * s_t) + e_h * s_t;
  const D2 H = P & d2_bits(kSplit21);
  const D2 L = Q - (H - P);

  // 13. F = 2^floor(N/64) from the exponent field, G = 2^-100 F.
  const __m128i nb = _mm_castpd_si128(s.v);
  const __m128i field = _mm_slli_epi64(_mm_add_epi32(_mm_srli_epi32(nb, 6), _mm_set1_epi32(1023)), 52);
  const D2 F = D2{_mm_castsi128_pd(field)} & d2_bits(0x7FF0000000000000ull);
  const D2 G = d2(kScaleDown) * F;
  re = F * X;
  im = H * G + G * L;
  // A zero y gives the zero of its own sign, e^x (+-0) (C99: e^conj(z) = conj(e^z)). The sums
  // above may turn -0 into +0: with y = -0, Sigma is -0 but a negative tail E_t makes
  // E_t Sigma_h = +0, and -0 + +0 = +0 (for -2^-54 <= x < 0 and other x whose E_hi has at most
  // 26 significant bits). Under denormals-are-zero a subnormal y is such a zero too.
  const __m128d y_zero = _mm_cmpeq_pd(y.v, _mm_setzero_pd());
  im = D2{_mm_blendv_pd(im.v, _mm_and_pd(y.v, _mm_set1_pd(-0.0)), y_zero)};
  return irregular;
}

// Elements e0, e1 (as loaded) through the lanes, their results to y[0], y[1].
QX_INLINE unsigned pair(__m128d e0, __m128d e1, Complex64fc* y) {
  D2 re, im;
  const unsigned irregular = lanes(low_lanes(e0, e1), high_lanes(e0, e1), re, im);
  _mm_storeu_pd(&y[0].re, _mm_unpacklo_pd(re.v, im.v));
  _mm_storeu_pd(&y[1].re, _mm_unpackhi_pd(re.v, im.v));
  return irregular;
}

struct ExpFull64fc {
  using Src = Complex64fc;
  using Dst = Complex64fc;
  using Guard = FpEnvGuardExtended;
  static constexpr int kBlock = 8;
  static constexpr double kFiller = 0.5;

  // Eight elements, all loaded first; bit i flags element i.
  static unsigned block(const Complex64fc* a, Complex64fc* y) {
    __m128d e[8];
#pragma GCC unroll 8
    for (int i = 0; i < 8; ++i) e[i] = _mm_loadu_pd(&a[i].re);
    unsigned mask = 0;
#pragma GCC unroll 4
    for (int k = 0; k < 4; ++k) mask |= pair(e[2 * k], e[2 * k + 1], y + 2 * k) << (2 * k);
    return mask;
  }
  // One element, beside the filler.
  static bool one(const Complex64fc* a, Complex64fc* y) {
    Complex64fc out[2];
    const unsigned irregular = pair(_mm_loadu_pd(&a->re), _mm_set1_pd(kFiller), out);
    *y = out[0];
    return (irregular & 1u) != 0;
  }
  static int element(const Complex64fc* a, Complex64fc* y) { return ExpSpecialFull_64fc(a, y); }
};

}  // namespace

int ExpSpecialFull_64fc(const Complex64fc* z, Complex64fc* result) {
  const Complex64fc x = *z;
  const bool disqualified = wrap::disqualifies(x);
  *result = ExpCore_64fc(x);
  return wrap::code(disqualified, *result);
}

QX_KERNEL(Exp, 64fc, _A53, ExpFull64fc)

}  // namespace qx
