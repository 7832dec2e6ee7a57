// Principal square root on Complex64fc: for z = x + iy and r = |z|, t = sqrt((|x| + r)/2) and
// u = |y|/(2t); (t, u) when the sign bit of x is clear, (u, t) when it is set, the imaginary
// part taking the sign of y. Nothing is ever reported.
//
// Kernel A53: no square-root or division instruction and no fused multiply-add. Each part is
// written v = M 2^k with k even and M in [1, 4) (a zero as M = 0, k = -1176). The modulus comes
// as a double-double from the scaled squares (a part more than 2^-70 below the other left out)
// and a root 1/sqrt(S) seeded by the single-precision estimate, truncated to 10 fraction bits,
// and corrected by the binomial series of (1 + g)^(-1/2) to the seventh power of its error g;
// W = (|x| + |z|) 2^-kbig as a double-double, then Q = 1/sqrt(2W) the same way, t = W Q 2^(kbig/2)
// and u = My Q 2^(ky - kbig/2) from split products, the latter rounded once, into the subnormal
// range too (exponent moves through 2^+-200, so one rounding happens even where 2^n itself is
// not a double). Infinite and NaN parts follow a bit-level rule. The kernel runs under the
// caller's MXCSR rounding and flush modes (only the exception masks are set) and with the x87
// unit at 53 bits, rounding to nearest. Measured against MPC: 0.52 ulp per part (see the
// accuracy table); the last bit may differ between processors (the estimate is theirs).
//
// Blocks of 8 are two groups of 4; then one group of 4 if 4 elements remain, and the last 1 to
// 3 elements as one group whose missing lanes hold copies of its first element. Every group is
// loaded whole before any of it is stored.
#include <immintrin.h>

#include <cstdint>
#include <cstring>

#include "frame/kernel.h"

namespace qx {
namespace {

// ---- Kernel A53 -------------------------------------------------------------------------------

QX_INLINE F64x4 pow2(I64x4 n) { return as_f64(shl<52>(n + i64x4(1023))); }  // normal n
QX_INLINE F64x4 mask(F64x4 v, std::uint64_t m) { return v & f64x4_bits(m); }
QX_INLINE F64x4 zero_unless(F64x4 keep, F64x4 v) { return keep & v; }

// The value |v| = M 2^k, k even, M in [1, 4), or M = 0 and k = -1176 for a zero.
struct Part {
  F64x4 M;
  I64x4 k;
};
QX_INLINE Part decompose(F64x4 av) {
  const I64x4 f = shr<52>(as_i64(av));
  const I64x4 sub = eq(f, i64x4(0));
  const F64x4 V = select(sub, av * f64x4(0x1p52), av);
  const I64x4 e = shr<52>(as_i64(V)) - select(sub, i64x4(1075), i64x4(1023));
  const I64x4 k = e & i64x4(-2);
  const F64x4 M = as_f64((as_i64(V) & i64x4(0x000fffffffffffffll)) | shl<52>(i64x4(1023) + (e - k)));
  const F64x4 zero = eq(av, f64x4(0.0));
  return {andnot(zero, M), select(as_i64(zero), i64x4(-1176), k)};
}

// The single-precision reciprocal-square-root estimate of v, truncated to 10 fraction bits.
QX_INLINE F64x4 seed(F64x4 v) {
  const __m128 e = _mm_rsqrt_ps(_mm256_cvtpd_ps(v.v));
  return {_mm256_cvtps_pd(_mm_and_ps(e, _mm_castsi128_ps(_mm_set1_epi32(0x7fffe000))))};
}

// (1 + g)^(-1/2) - 1 = g P(g), the binomial series to g^7.
QX_INLINE F64x4 series(F64x4 g) {
  F64x4 p = f64x4(0.2255859375) - g * f64x4(0.20947265625);
  p = g * p + f64x4(-0.24609375);
  p = g * p + f64x4(0.2734375);
  p = g * p + f64x4(-0.3125);
  p = g * p + f64x4(0.375);
  p = g * p + f64x4(-0.5);
  return g * p;
}

constexpr std::uint64_t kSplit = 0xfffffffff8000000ull;  // keeps 25 fraction bits
constexpr std::uint64_t kCut = 0xffffffffffc00000ull;    // keeps 30 fraction bits

QX_INLINE C64x4 sqrt_full(C64x4 z) {
  const F64x4 x = z.re, y = z.im;
  const F64x4 inf = f64x4_bits(0x7ff0000000000000ull);
  const F64x4 ax = mask(x, 0x7fffffffffffffffull), ay = mask(y, 0x7fffffffffffffffull);
  const F64x4 sy = mask(y, 0x8000000000000000ull);
  const F64x4 zero = f64x4(0.0);
  const F64x4 nonzero = andnot(eq(ax, zero) & eq(ay, zero), f64x4_bits(~0ull));

  // 1. Decomposition.
  const Part px = decompose(ax), py = decompose(ay);
  // 2. The major part (equal values go to y) and the minor one scaled to its exponent.
  const I64x4 xmajor = gt(px.k, py.k) | (eq(px.k, py.k) & as_i64(lt(py.M, px.M)));
  const I64x4 kmax = select(xmajor, px.k, py.k), kmin = select(xmajor, py.k, px.k);
  const F64x4 a = select(xmajor, px.M, py.M), m = select(xmajor, py.M, px.M);
  const I64x4 far = gt(kmax, kmin + i64x4(70));
  const F64x4 b = andnot(as_f64(far), m * pow2(select(far, i64x4(0), kmin - kmax)));
  // 3. S = a^2 + b^2 as a pair, from 26-bit halves.
  const F64x4 ah = mask(a, kSplit), al = a - ah, bh = mask(b, kSplit), bl = b - bh;
  const F64x4 A = ah * ah, B = bh * bh;
  const F64x4 S1 = A + B;
  const F64x4 e1 = B + (A - S1);
  const F64x4 L = ((bl * bh) + (bl * b)) + (((al * ah) + (al * a)) + e1);
  const F64x4 Shi = S1 + L;
  const F64x4 Slo = L + (S1 - Shi);
  // 4. R = sqrt(S) as a pair: S y0 (1 + c) with c the series of g = y0^2 S - 1.
  const F64x4 Sh = mask(Shi, kCut), Sl = Slo + (Shi - Sh);
  const F64x4 y0 = zero_unless(nonzero, seed(Sh));
  const F64x4 q = y0 * y0;
  const F64x4 g = ((q * Sh) + f64x4(-1.0)) + (q * Sl);
  const F64x4 c = series(g);
  const F64x4 R0 = y0 * Sh;
  const F64x4 T2 = (Sl * y0) + ((c * y0) * (Slo + Shi));
  const F64x4 Rhi = R0 + T2;
  const F64x4 Rlo = T2 - (Rhi - R0);
  // 5. W = (|x| + |z|) 2^-kbig as a pair, then V = 2W.
  const I64x4 rootbig = gt(kmax, px.k) | (eq(kmax, px.k) & as_i64(lt(Rhi, px.M)));
  const F64x4 big = select(rootbig, Rhi, px.M), bigLo = as_f64(rootbig) & Rlo;
  const F64x4 small0 = select(rootbig, px.M, Rhi), smallLo0 = andnot(as_f64(rootbig), Rlo);
  const I64x4 kbig = select(rootbig, kmax, px.k), ksmall = select(rootbig, px.k, kmax);
  const I64x4 far2 = gt(kbig, ksmall + i64x4(70));
  const F64x4 sc = pow2(select(far2, i64x4(0), ksmall - kbig));
  const F64x4 small = andnot(as_f64(far2), small0 * sc);
  const F64x4 smallLo = andnot(as_f64(far2), smallLo0 * sc);
  const F64x4 s = big + small;
  const F64x4 d = big - s;
  const F64x4 err = (d + small) + (big - (d + s));
  const F64x4 lo = (err + bigLo) + smallLo;
  const F64x4 h2 = lo + s;
  const F64x4 l2 = lo - (h2 - s);
  const F64x4 Vhi = h2 + h2, Vlo = l2 + l2;
  // 6. Q = 1/sqrt(V) as a pair.
  const F64x4 Vh = mask(Vhi, kCut), Vl = Vlo + (Vhi - Vh);
  const F64x4 y1 = zero_unless(nonzero, seed(Vh));
  const F64x4 q1 = y1 * y1;
  const F64x4 g1 = ((q1 * Vh) + f64x4(-1.0)) + (q1 * Vl);
  const F64x4 d1 = series(g1) * y1;
  const F64x4 Qhi = d1 + y1;
  const F64x4 Qlo = d1 - (Qhi - y1);
  // 7. t = W Q 2^(kbig/2) = sqrt((|x| + |z|)/2), from split products.
  const F64x4 Wh = mask(s, kSplit), Wl = lo + (s - Wh);
  const F64x4 Qh = mask(Qhi, kSplit), Ql = Qlo + (Qhi - Qh);
  const F64x4 T = (Wh * Qh) + ((Wl * Ql) + ((Ql * Wh) + (Wl * Qh)));
  // kbig is even: kbig << 51 is (kbig/2) << 52, an exponent move by kbig/2.
  const F64x4 t = zero_unless(nonzero, as_f64(as_i64(T) + shl<51>(kbig)));
  // 8. u = My Q 2^n, n = ky - kbig/2, rounded once.
  const I64x4 kh = shr<1>(kbig + i64x4(4096)) - i64x4(2048);
  const I64x4 n = py.k - kh;
  const F64x4 Myh = mask(py.M, 0x7ffffffff8000000ull), Myl = py.M - Myh;
  const F64x4 P = Myh * Qh;
  const F64x4 Lu = (Myl * Ql) + ((Myl * Qh) + (Ql * Myh));
  const F64x4 Uhi = P + Lu;
  const F64x4 Ulo = Lu - (Uhi - P);
  const I64x4 ef = n + (shr<52>(as_i64(Uhi)) - i64x4(1023));
  const I64x4 under = gt(i64x4(-1076), ef);  // below half the smallest subnormal
  const I64x4 normal = gt(ef, i64x4(-1023));
  const I64x4 ns = select(under, i64x4(0), n);
  const F64x4 up = pow2(ns + i64x4(200)), down = pow2(i64x4(-200) - ns);
  const F64x4 u1 = (Uhi * up) * f64x4(0x1p-200);
  const F64x4 rr = (Uhi - (u1 * f64x4(0x1p200)) * down) + Ulo;
  const F64x4 us = select(ne(rr, zero), u1 + (rr * up) * f64x4(0x1p-200), u1);
  const F64x4 u = andnot(as_f64(under), select(normal, u1, us));
  // 9. Placement by the sign of x; the imaginary part takes the sign of y.
  F64x4 re = select(x, u, t), im = select(x, t, u) | sy;

  // Infinite or NaN parts, on bit patterns.
  const F64x4 special = andnot(lt(ax, inf) & lt(ay, inf), f64x4_bits(~0ull));
  if (bits_of(special) != 0) [[unlikely]] {
    const F64x4 xinf = eq(ax, inf), yinf = eq(ay, inf), ynan = unord(y, y);
    // Neither part infinite: the NaN of x if it has one, else that of y, made quiet.
    const F64x4 N = select(unord(x, x), x, y) | f64x4_bits(0x0008000000000000ull);
    // An infinite part: I is +inf, +0, or a NaN y unchanged; a NaN y lends no sign.
    const F64x4 I = select(yinf, inf, as_f64(as_i64(ynan) & as_i64(y)));
    const F64x4 sy2 = andnot(ynan, sy);
    const F64x4 anyinf = xinf | yinf;
    const F64x4 re_s = select(anyinf, select(x, I, inf), N);
    const F64x4 im_s = select(anyinf, select(x, inf, I) | sy2, N | sy);
    re = select(special, re_s, re);
    im = select(special, im_s, im);
  }
  return {re, im};
}

QX_INLINE void group(const Complex64fc* src, Complex64fc* dst) {
  store_parts(&dst->re, sqrt_full(load_parts(&src->re)));
}

struct SqrtFull64fc {
  using Src = Complex64fc;
  using Dst = Complex64fc;
  static constexpr int kBlock = 8;
  using Guard = FpEnvGuardDoubleMaskOnly;
};

}  // namespace

Status Sqrt_64fc_A53(const Complex64fc* src, Complex64fc* dst, int len) {
  const Status bad = check_arguments(len, src, dst);
  if (bad != StatusOk) return bad;
  FpEnvGuardDoubleMaskOnly guard;
  int i = 0;
  for (; i + 8 <= len; i += 8) {
    group(src + i, dst + i);
    group(src + i + 4, dst + i + 4);
  }
  if (len - i >= 4) {
    group(src + i, dst + i);
    i += 4;
  }
  if (i < len) {
    // The last 1 to 3 elements, the missing lanes holding copies of the first.
    const int rest = len - i;
    Complex64fc in[4], out[4];
    for (int j = 0; j < 4; ++j) in[j] = src[i + (j < rest ? j : 0)];
    group(in, out);
    std::memcpy(dst + i, out, sizeof(Complex64fc) * static_cast<unsigned>(rest));
  }
  return StatusOk;
}
QX_KERNEL_INFO(Sqrt, 64fc, _A53, SqrtFull64fc)

}  // namespace qx
