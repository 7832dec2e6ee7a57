// Principal square root on Complex64fc: for z = x + iy and r = |z|, t = sqrt((|x| + r)/2) and
// u = |y|/(2t); (t, u) when the sign bit of x is clear, (u, t) when it is set, the imaginary
// part taking the sign of y. Nothing is ever reported.
//
// Kernel A50/A26: the double twin of the single-precision A21/A11 kernel. Blocks of 4; both
// parts scaled by 2^-2k, k = floor(e/2) of the major part's exponent, a part whose exponent
// lies more than 31 below the other's left out of the modulus; t = 2^k (w/sqrt(w)) and
// u = ((1/sqrt(w))/2) 2^-k |y| with w = (r + a)/2, hardware root and division. Elements with a
// zero, subnormal, infinite or NaN part go to the extended-precision element routine, which
// rounds in the caller's x87 rounding mode. Measured against MPC: 2.571 ulp per part.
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
// unit at 53 bits, rounding to nearest. Measured against MPC: 0.502 ulp per part; the last bit
// may differ between processors (the estimate is theirs). Blocks of 8 are two groups of 4,
// computed side by side; then one group of 4 if 4 elements remain, and the last 1 to 3
// elements as one group whose missing lanes hold copies of its first element. Every group is
// loaded whole before any of it is stored.
#include <immintrin.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "complex_arith/buffer_store.h"
#include "complex_func/sqrt_element_64fc.h"
#include "frame/kernel.h"

namespace qx {
namespace {

// ---- Kernel A53 -------------------------------------------------------------------------------

// The element algorithm is one long chain of dependent roundings; a block computes its two
// groups side by side (Two<F64x4>: every operation on both halves), so that the processor
// overlaps the chains. Lanes are independent: a lane gets the same bits in either shape.
template <class T> struct Two {
  T a, b;
};
#define QX_TWO_OP(op)                                                          \
  template <class T> QX_INLINE Two<T> operator op(Two<T> x, Two<T> y) {        \
    return {x.a op y.a, x.b op y.b};                                           \
  }
QX_TWO_OP(+)
QX_TWO_OP(-)
QX_TWO_OP(*)
QX_TWO_OP(&)
QX_TWO_OP(|)
#undef QX_TWO_OP
#define QX_TWO_FN(fn)                                                                       \
  template <class T> QX_INLINE auto fn(Two<T> x, Two<T> y)->Two<decltype(fn(x.a, y.a))> { \
    return {fn(x.a, y.a), fn(x.b, y.b)};                                                   \
  }
QX_TWO_FN(andnot)
QX_TWO_FN(eq)
QX_TWO_FN(lt)
QX_TWO_FN(gt)
QX_TWO_FN(ne)
QX_TWO_FN(unord)
#undef QX_TWO_FN
template <class M, class T> QX_INLINE Two<T> select(Two<M> m, Two<T> x, Two<T> y) {
  return {select(m.a, x.a, y.a), select(m.b, x.b, y.b)};
}
template <class T> QX_INLINE auto as_i64(Two<T> v) -> Two<decltype(as_i64(v.a))> { return {as_i64(v.a), as_i64(v.b)}; }
template <class T> QX_INLINE auto as_f64(Two<T> v) -> Two<decltype(as_f64(v.a))> { return {as_f64(v.a), as_f64(v.b)}; }
template <int N, class T> QX_INLINE Two<T> shl(Two<T> v) { return {shl<N>(v.a), shl<N>(v.b)}; }
template <int N, class T> QX_INLINE Two<T> shr(Two<T> v) { return {shr<N>(v.a), shr<N>(v.b)}; }
// Whether any lane of a mask is set.
QX_INLINE unsigned any_lane(F64x4 m) { return bits_of(m); }
template <class T> QX_INLINE unsigned any_lane(Two<T> m) { return any_lane(m.a) | any_lane(m.b); }

// The single-precision reciprocal-square-root estimate of v, truncated to 10 fraction bits.
QX_INLINE F64x4 seed(F64x4 v) {
  const __m128 e = _mm_rsqrt_ps(_mm256_cvtpd_ps(v.v));
  return {_mm256_cvtps_pd(_mm_and_ps(e, _mm_castsi128_ps(_mm_set1_epi32(0x7fffe000))))};
}
template <class T> QX_INLINE Two<T> seed(Two<T> v) { return {seed(v.a), seed(v.b)}; }

// Constants of either shape: d(double), b(bit pattern), i(integer lanes).
template <class V> struct K;
template <> struct K<F64x4> {
  using I = I64x4;
  QX_INLINE static F64x4 d(double v) { return f64x4(v); }
  QX_INLINE static F64x4 b(std::uint64_t v) { return f64x4_bits(v); }
  QX_INLINE static I64x4 i(std::int64_t v) { return i64x4(v); }
};
template <class T> struct K<Two<T>> {
  using I = Two<typename K<T>::I>;
  QX_INLINE static Two<T> d(double v) { return {K<T>::d(v), K<T>::d(v)}; }
  QX_INLINE static Two<T> b(std::uint64_t v) { return {K<T>::b(v), K<T>::b(v)}; }
  QX_INLINE static I i(std::int64_t v) { return {K<T>::i(v), K<T>::i(v)}; }
};

// (1 + g)^(-1/2) - 1 = g P(g), the binomial series to g^7.
template <class V> QX_INLINE V series(V g) {
  using C = K<V>;
  V p = C::d(0.2255859375) - g * C::d(0.20947265625);
  p = g * p + C::d(-0.24609375);
  p = g * p + C::d(0.2734375);
  p = g * p + C::d(-0.3125);
  p = g * p + C::d(0.375);
  p = g * p + C::d(-0.5);
  return g * p;
}

constexpr std::uint64_t kSplit = 0xfffffffff8000000ull;  // keeps 25 fraction bits
constexpr std::uint64_t kCut = 0xffffffffffc00000ull;    // keeps 30 fraction bits

template <class V> struct Cx {
  V re, im;
};

template <class V> QX_INLINE Cx<V> sqrt_full(V x, V y) {
  using C = K<V>;
  using I = typename C::I;
  auto pow2 = [](I n) { return as_f64(shl<52>(n + C::i(1023))); };  // a normal 2^n
  const V inf = C::b(0x7ff0000000000000ull), zero = C::d(0.0), ones = C::b(~0ull);
  const V ax = x & C::b(0x7fffffffffffffffull), ay = y & C::b(0x7fffffffffffffffull);
  const V sy = y & C::b(0x8000000000000000ull);
  const V nonzero = andnot(eq(ax, zero) & eq(ay, zero), ones);

  // 1. |v| = M 2^k, k even, M in [1, 4); a zero as M = 0, k = -1176.
  struct Part {
    V M;
    I k;
  };
  auto normal_part = [&](V av) -> Part {  // the same for a normal part
    const I e = shr<52>(as_i64(av)) - C::i(1023);
    const I k = e & C::i(-2);
    return {as_f64((as_i64(av) & C::i(0x000fffffffffffffll)) | shl<52>(C::i(1023) + (e - k))), k};
  };
  auto decompose = [&](V av) -> Part {
    const I f = shr<52>(as_i64(av));
    const I sub = eq(f, C::i(0));
    const V W = select(sub, av * C::d(0x1p52), av);
    const I e = shr<52>(as_i64(W)) - select(sub, C::i(1075), C::i(1023));
    const I k = e & C::i(-2);
    const V M = as_f64((as_i64(W) & C::i(0x000fffffffffffffll)) | shl<52>(C::i(1023) + (e - k)));
    const V z = eq(av, zero);
    return {andnot(z, M), select(as_i64(z), C::i(-1176), k)};
  };
  const bool edge = any_lane(as_f64(eq(shr<52>(as_i64(ax)), C::i(0)) | eq(shr<52>(as_i64(ay)), C::i(0))));
  const Part px = edge ? decompose(ax) : normal_part(ax), py = edge ? decompose(ay) : normal_part(ay);
  // 2. The major part (equal values go to y) and the minor one scaled to its exponent.
  const I xmajor = gt(px.k, py.k) | (eq(px.k, py.k) & as_i64(lt(py.M, px.M)));
  const I kmax = select(xmajor, px.k, py.k), kmin = select(xmajor, py.k, px.k);
  const V a = select(xmajor, px.M, py.M), m = select(xmajor, py.M, px.M);
  const I far = gt(kmax, kmin + C::i(70));
  const V b = andnot(as_f64(far), m * pow2(select(far, C::i(0), kmin - kmax)));
  // 3. S = a^2 + b^2 as a pair, from 26-bit halves.
  const V ah = a & C::b(kSplit), al = a - ah, bh = b & C::b(kSplit), bl = b - bh;
  const V A = ah * ah, B = bh * bh;
  const V S1 = A + B;
  const V e1 = B + (A - S1);
  const V L = ((bl * bh) + (bl * b)) + (((al * ah) + (al * a)) + e1);
  const V Shi = S1 + L;
  const V Slo = L + (S1 - Shi);
  // 4. R = sqrt(S) as a pair: S y0 (1 + c) with c the series of g = y0^2 S - 1.
  const V Sh = Shi & C::b(kCut), Sl = Slo + (Shi - Sh);
  const V y0 = nonzero & seed(Sh);
  const V q = y0 * y0;
  const V g = ((q * Sh) + C::d(-1.0)) + (q * Sl);
  const V c = series(g);
  const V R0 = y0 * Sh;
  const V T2 = (Sl * y0) + ((c * y0) * (Slo + Shi));
  const V Rhi = R0 + T2;
  const V Rlo = T2 - (Rhi - R0);
  // 5. W = (|x| + |z|) 2^-kbig as a pair, then V = 2W.
  const I rootbig = gt(kmax, px.k) | (eq(kmax, px.k) & as_i64(lt(Rhi, px.M)));
  const V big = select(rootbig, Rhi, px.M), bigLo = as_f64(rootbig) & Rlo;
  const V small0 = select(rootbig, px.M, Rhi), smallLo0 = andnot(as_f64(rootbig), Rlo);
  const I kbig = select(rootbig, kmax, px.k), ksmall = select(rootbig, px.k, kmax);
  const I far2 = gt(kbig, ksmall + C::i(70));
  const V sc = pow2(select(far2, C::i(0), ksmall - kbig));
  const V small = andnot(as_f64(far2), small0 * sc);
  const V smallLo = andnot(as_f64(far2), smallLo0 * sc);
  const V s = big + small;
  const V d = big - s;
  const V err = (d + small) + (big - (d + s));
  const V lo = (err + bigLo) + smallLo;
  const V h2 = lo + s;
  const V l2 = lo - (h2 - s);
  const V Vhi = h2 + h2, Vlo = l2 + l2;
  // 6. Q = 1/sqrt(V) as a pair.
  const V Vh = Vhi & C::b(kCut), Vl = Vlo + (Vhi - Vh);
  const V y1 = nonzero & seed(Vh);
  const V q1 = y1 * y1;
  const V g1 = ((q1 * Vh) + C::d(-1.0)) + (q1 * Vl);
  const V d1 = series(g1) * y1;
  const V Qhi = d1 + y1;
  const V Qlo = d1 - (Qhi - y1);
  // 7. t = W Q 2^(kbig/2) = sqrt((|x| + |z|)/2), from split products.
  const V Wh = s & C::b(kSplit), Wl = lo + (s - Wh);
  const V Qh = Qhi & C::b(kSplit), Ql = Qlo + (Qhi - Qh);
  const V T = (Wh * Qh) + ((Wl * Ql) + ((Ql * Wh) + (Wl * Qh)));
  // kbig is even: kbig << 51 is (kbig/2) << 52, an exponent move by kbig/2.
  const V t = nonzero & as_f64(as_i64(T) + shl<51>(kbig));
  // 8. u = My Q 2^n, n = ky - kbig/2, rounded once.
  const I kh = shr<1>(kbig + C::i(4096)) - C::i(2048);
  const I n = py.k - kh;
  const V Myh = py.M & C::b(0x7ffffffff8000000ull), Myl = py.M - Myh;
  const V P = Myh * Qh;
  const V Lu = (Myl * Ql) + ((Myl * Qh) + (Ql * Myh));
  const V Uhi = P + Lu;
  const V Ulo = Lu - (Uhi - P);
  const I ef = n + (shr<52>(as_i64(Uhi)) - C::i(1023));
  const I under = gt(C::i(-1076), ef);  // below half the smallest subnormal
  const I normal = gt(ef, C::i(-1023));
  // 2^n times a value by two products (2^(n+200), then 2^-200), so that it rounds once; back
  // by 2^200, then 2^(-n-200), both exact. Lanes that give +0 use n = 0.
  V u;
  if (any_lane(andnot(as_f64(normal), ones)) == 0) {  // every result normal: u = u1 below
    u = (Uhi * pow2(n + C::i(200))) * C::d(0x1p-200);
  } else {
    const I ns = select(under, C::i(0), n);
    const V up = pow2(ns + C::i(200)), down = pow2(C::i(-200) - ns);
    const V u1 = (Uhi * up) * C::d(0x1p-200);
    const V rr = (Uhi - (u1 * C::d(0x1p200)) * down) + Ulo;
    const V us = select(ne(rr, zero), u1 + (rr * up) * C::d(0x1p-200), u1);
    u = andnot(as_f64(under), select(normal, u1, us));
  }
  // 9. Placement by the sign of x; the imaginary part takes the sign of y.
  Cx<V> r{select(x, u, t), select(x, t, u) | sy};

  // Infinite or NaN parts, on bit patterns.
  const V special = andnot(lt(ax, inf) & lt(ay, inf), ones);
  if (any_lane(special) != 0) [[unlikely]] {
    const V xinf = eq(ax, inf), yinf = eq(ay, inf), ynan = unord(y, y);
    // Neither part infinite: the NaN of x if it has one, else that of y, made quiet.
    const V N = select(unord(x, x), x, y) | C::b(0x0008000000000000ull);
    // An infinite part: I is +inf, +0, or a NaN y unchanged; a NaN y lends no sign.
    const V Iv = select(yinf, inf, ynan & y);
    const V sy2 = andnot(ynan, sy);
    const V anyinf = xinf | yinf;
    r.re = select(special, select(anyinf, select(x, Iv, inf), N), r.re);
    r.im = select(special, select(anyinf, select(x, inf, Iv) | sy2, N | sy), r.im);
  }
  return r;
}

QX_INLINE F64x4 mask(F64x4 v, std::uint64_t m) { return v & f64x4_bits(m); }

// ---- Kernel A50/A26 ---------------------------------------------------------------------------

// The fast formula on 4 elements; flag gets the lanes with a part zero, subnormal, infinite or
// NaN: with A = hi(|v|) + 0x7ff00000 on the high words (wrapping), exactly those lanes have
// A > 0xffdfffff as signed integers.
QX_INLINE C64x4 near_full(C64x4 z, unsigned& flag) {
  const F64x4 ax = mask(z.re, 0x7fffffffffffffffull), ay = mask(z.im, 0x7fffffffffffffffull);
  // The high words of |x| and |y| as 4 lanes of 32 bits.
  const __m256i odd = _mm256_setr_epi32(1, 3, 5, 7, 1, 3, 5, 7);
  const __m128i hx = _mm256_castsi256_si128(_mm256_permutevar8x32_epi32(as_i64(ax).v, odd));
  const __m128i hy = _mm256_castsi256_si128(_mm256_permutevar8x32_epi32(as_i64(ay).v, odd));
  const __m128i bias = _mm_set1_epi32(0x7ff00000), bound = _mm_set1_epi32(static_cast<int>(0xffdfffffu));
  flag = static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(
      _mm_or_si128(_mm_cmpgt_epi32(_mm_add_epi32(hx, bias), bound),
                   _mm_cmpgt_epi32(_mm_add_epi32(hy, bias), bound)))));
  // k = floor((E - 1023)/2) of each part.
  const __m128i unbias = _mm_set1_epi32(static_cast<int>(0xc0100000u));
  const __m128i kx = _mm_srai_epi32(_mm_add_epi32(_mm_and_si128(hx, bias), unbias), 21);
  const __m128i ky = _mm_srai_epi32(_mm_add_epi32(_mm_and_si128(hy, bias), unbias), 21);
  const __m128i d = _mm_sub_epi32(kx, ky);
  const __m128i drop_b = _mm_cmpgt_epi32(d, _mm_set1_epi32(31));
  const __m128i drop_a = _mm_cmpgt_epi32(_mm_set1_epi32(-31), d);  // d < -31
  const __m128i k = _mm_blendv_epi8(kx, ky, drop_a);
  // A double from a high word (low word 0).
  auto high = [](__m128i h) { return as_f64(shl<32>(I64x4{_mm256_cvtepu32_epi64(h)})); };
  auto wide = [](__m128i m) { return as_f64(I64x4{_mm256_cvtepi32_epi64(m)}); };
  const __m128i one = _mm_set1_epi32(0x3ff00000);
  const F64x4 s = high(_mm_sub_epi32(one, _mm_slli_epi32(k, 21)));  // 2^-2k
  const F64x4 a0 = andnot(wide(drop_a), ax), b0 = andnot(wide(drop_b), ay);
  const F64x4 a = s * a0, b = b0 * s;
  const F64x4 r = sqrt(fma(b, b, a * a));
  const F64x4 w = (r + a) * f64x4(0.5);
  const F64x4 q = f64x4(1.0) / sqrt(w);
  const F64x4 t = high(_mm_add_epi32(one, _mm_slli_epi32(k, 20))) * (q * w);
  const F64x4 u = ((q * f64x4(0.5)) * high(_mm_sub_epi32(one, _mm_slli_epi32(k, 20)))) * ay;
  const F64x4 sy = mask(z.im, 0x8000000000000000ull);
  return {select(z.re, u, t), select(z.re, t, u) | sy};
}

double f64(std::uint64_t b) { return std::bit_cast<double>(b); }
std::uint64_t u64(double v) { return std::bit_cast<std::uint64_t>(v); }
double high_word(std::uint32_t h) { return f64(static_cast<std::uint64_t>(h) << 32); }

// The same on one element.
QX_INLINE bool near_full(const Complex64fc* e, Complex64fc* out) {
  const double x = e->re, y = e->im;
  const std::uint64_t bx = u64(x), by = u64(y);
  const double ax = f64(bx & 0x7fffffffffffffffull), ay = f64(by & 0x7fffffffffffffffull);
  const std::uint32_t hx = static_cast<std::uint32_t>(u64(ax) >> 32), hy = static_cast<std::uint32_t>(u64(ay) >> 32);
  const std::int32_t bound = static_cast<std::int32_t>(0xffdfffffu);
  const bool flag = static_cast<std::int32_t>(hx + 0x7ff00000u) > bound ||
                    static_cast<std::int32_t>(hy + 0x7ff00000u) > bound;
  const std::int32_t kx = static_cast<std::int32_t>((hx & 0x7ff00000u) + 0xc0100000u) >> 21;
  const std::int32_t ky = static_cast<std::int32_t>((hy & 0x7ff00000u) + 0xc0100000u) >> 21;
  const std::int32_t d = kx - ky;
  const bool drop_a = d < -31;
  const std::uint32_t k = static_cast<std::uint32_t>(drop_a ? ky : kx);
  const double s = high_word(0x3ff00000u - (k << 21));
  const double a0 = drop_a ? 0.0 : ax, b0 = d > 31 ? 0.0 : ay;
  const double a = s * a0, b = b0 * s;
  const double r = std::sqrt(std::fma(b, b, a * a));
  const double w = (r + a) * 0.5;
  const double q = 1.0 / std::sqrt(w);
  const double t = high_word(0x3ff00000u + (k << 20)) * (q * w);
  const double u = ((q * 0.5) * high_word(0x3ff00000u - (k << 20))) * ay;
  if (bx >> 63) {
    out->re = u;
    out->im = f64(u64(t) | (by & 0x8000000000000000ull));
  } else {
    out->re = t;
    out->im = f64(u64(u) | (by & 0x8000000000000000ull));
  }
  return flag;
}

struct SqrtNearFull64fc {
  using Src = Complex64fc;
  using Dst = Complex64fc;
  static constexpr int kBlock = 4;
  // The special routine rounds in the caller's x87 rounding mode: results of flagged elements
  // follow the caller's x87 rounding control (MXCSR modes change nothing).
  static constexpr bool kX87Rounding = true;
  QX_INLINE static unsigned block(const Complex64fc* a, Complex64fc* y) {
    unsigned flag;
    store_parts16(&y->re, near_full(load_parts(&a->re), flag));
    return flag;
  }
  QX_INLINE static bool one(const Complex64fc* a, Complex64fc* y) { return near_full(a, y); }
  static void element(const Complex64fc* a, Complex64fc* y) { SqrtSpecial_64fc(a, y); }
};

// ---- Kernel A53 frame ------------------------------------------------------------------------

QX_INLINE void group(const Complex64fc* src, Complex64fc* dst) {
  const C64x4 z = load_parts(&src->re);
  const Cx<F64x4> w = sqrt_full(z.re, z.im);
  store_parts(&dst->re, {w.re, w.im});
}

// Two groups of 4, computed side by side.
QX_INLINE void block(const Complex64fc* src, Complex64fc* dst) {
  const C64x4 z0 = load_parts(&src[0].re), z1 = load_parts(&src[4].re);
  const Cx<Two<F64x4>> w = sqrt_full(Two<F64x4>{z0.re, z1.re}, Two<F64x4>{z0.im, z1.im});
  store_parts(&dst[0].re, {w.re.a, w.im.a});
  store_parts(&dst[4].re, {w.re.b, w.im.b});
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
  for (; i + 8 <= len; i += 8) block(src + i, dst + i);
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
QX_KERNEL(Sqrt, 64fc, _A50, SqrtNearFull64fc)
QX_KERNEL(Sqrt, 64fc, _A26, SqrtNearFull64fc)

}  // namespace qx
