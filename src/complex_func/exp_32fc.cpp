// e^z = e^x cos y + i e^x sin y on Complex32fc, two kernels.
//
// A21 and A11 (one kernel, blocks of 32): e^x in single precision, n = round(x 128/ln 2) =
// 128k + j, r = x - n ln2/128 in two fused steps, e^x = 2^k (hi_j + (hi_j (r + r^2/2) + lo_j))
// from ExpHiLoTable_32f; sin y and cos y computed in double and rounded to single; the two
// products in single.
// A24 (blocks of 16): e^x in double, n = round(x 1024/ln 2), e^x = 2^k T_j p(r) with the cubic
// p(r) ~ 6 e^r and T_j = 2^(j/1024)/6 from ExpScaledTable_64f; sin y and cos y kept in double;
// the products in double, rounded once to single.
//
// sin y and cos y: a = |y|, N = round(a/pi) in single (1/pi and the shifter 1.5 2^23), R = a -
// N pi in double with pi in two parts, sin R = R + R^3 P(R^2) (the cubic P of
// SinCosPiVecCore_32f); cos R = sin(pi/2 - |R|), from T = R - copysign(pi/2, R) by the same
// polynomial; the parity of N and the sign of y give the signs.
//
// Lane test: |x| > 87.33654022216797 (A21/A11; e^x then stays a normal single) or |x| >=
// 708.39599609375 (A24; e^x a normal double), x NaN, or not |y| <= 10000: those elements go to
// ExpSpecial_32fc. The A24 vector path overflows single precision for x above about 88.72; an
// element whose parts are finite and nonzero and whose stored result has an infinite part is
// flagged too and reported as an overflow with the stored value kept, as every other kernel of
// the family reports it.
//
// The remainder after the last block runs the same vector arithmetic with the element in every
// lane, so that an element gets the same bits on either path.
#include <bit>
#include <cstdint>

#include "common/exp_vec_core_64f.h"
#include "common/pair_lookup_32f.h"
#include "common/sincos_pi_vec_core_32f.h"
#include "complex_func/exp_element_32fc.h"
#include "complex_func/exp_tables_32fc.h"
#include "frame/dispatch.h"
#include "frame/kernel.h"

namespace qx {
namespace {

struct ExpConstants32fc {
  // A21/A11 exponential.
  float c128 = std::bit_cast<float>(0x4338aa3bu);  // 128/ln 2
  float sh32 = std::bit_cast<float>(0x4b400000u);  // 1.5 * 2^23
  float l1 = std::bit_cast<float>(0x3bb18000u);    // ln 2/128, high part
  float l2 = std::bit_cast<float>(0xb5de8083u);    // ln 2/128, low part
  std::int32_t xmax32 = 0x42aeac4f;                // 87.33654022216797
  // A24 exponential.
  double c1024 = std::bit_cast<double>(0x40971547652b82feull);  // 1024/ln 2
  double sh64 = std::bit_cast<double>(0x4338000000000000ull);   // 1.5 * 2^52
  double m1 = std::bit_cast<double>(0x3f462e42fec00000ull);     // ln 2/1024, high part
  double m2 = std::bit_cast<double>(0x3d5d1cf79abc9e3bull);     // ln 2/1024, low part
  // ((r + A) r + B) r + C ~ 6 e^r.
  double a = std::bit_cast<double>(0x4008000002503ecdull);
  double b = std::bit_cast<double>(0x4017fffffe3ca7b0ull);
  double c = std::bit_cast<double>(0x4017fffffe3ca7afull);
  std::int32_t xhi64 = 0x44311957;  // 708.3959350585938, the largest single below 708.39599609375
  // sin and cos of the imaginary part.
  double half_pi = std::bit_cast<double>(0x3ff921fb54442d18ull);
  float ymax = 10000.0f;
};
constexpr ExpConstants32fc C;

QX_INLINE F32x8 abs_of(F32x8 v) { return v & f32x8_bits(0x7fffffffu); }
QX_INLINE F32x8 sign_of(F32x8 v) { return v & f32x8_bits(0x80000000u); }
QX_INLINE F64x4 sign_of(F64x4 v) { return v & f64x4(-0.0); }

// sin R and cos R of one half (four lanes) of the reduced imaginary parts, in double.
struct SinCosR {
  F64x4 s, c;
};
QX_INLINE SinCosR sincos_r(F64x4 a, F64x4 n) {
  using sincospi32_detail::K;
  const auto poly = [](F64x4 z) {
    F64x4 q = fma(f64x4(K.s9), z, f64x4(K.s7));
    q = fma(q, z, f64x4(K.s5));
    return fma(q, z, f64x4(K.s3));
  };
  // R = a - N pi; N pi1 is exact.
  F64x4 r = fnma(n, f64x4(K.p1), a);
  r = fnma(n, f64x4(K.p2), r);
  const F64x4 z = r * r;
  const F64x4 s = fma(z * poly(z), r, r);
  // cos R = sin(pi/2 - |R|) = -sin(R - pi/2) for R >= 0 and sin(R + pi/2) for R < 0.
  const F64x4 sr = sign_of(r);
  const F64x4 t = r - (f64x4(C.half_pi) | sr);
  const F64x4 w = t * t;
  const F64x4 cr = fma(w * poly(w), t, t);
  return {s, cr ^ sr ^ f64x4(-0.0)};
}

// The reduction of y by multiples of pi: |y| and N in double, halves lo and hi, and the parity
// of N as the sign bit of a single.
struct ReducedIm {
  F64x4 a_lo, a_hi, n_lo, n_hi;
  F32x8 parity;
};
QX_INLINE ReducedIm reduce_im(F32x8 y) {
  using sincospi32_detail::K;
  const F32x8 a = abs_of(y);
  const F32x8 s2 = fma(a, f32x8(K.inv_pi), f32x8(K.shifter));
  const F32x8 n = s2 - f32x8(K.shifter);
  return {to_f64_lo(a), to_f64_hi(a), to_f64_lo(n), to_f64_hi(n), as_f32(shl<31>(as_i32(s2)))};
}

// Eight elements of the A21/A11 kernel; bit i of the result flags element i.
QX_INLINE unsigned lanes_near_full(C32x8 z, C32x8& out) {
  const F32x8 x = z.re, y = z.im;
  // e^x = 2^k 2^(j/128) e^r, n = 128k + j.
  const F32x8 s = fma(x, f32x8(C.c128), f32x8(C.sh32));
  const F32x8 n = s - f32x8(C.sh32);
  const I32x8 sb = as_i32(s);
  const PairLanes_32f t = LookupPairs_32f(ExpHiLoTable_32f, shl<3>(sb & i32x8(127)));
  const F32x8 scale = as_f32((shl<16>(sb) + i32x8(0x3f800000)) & i32x8(0x7f800000));
  F32x8 r = fnma(n, f32x8(C.l1), x);
  r = fnma(f32x8(C.l2), n, r);
  const F32x8 p = fma(r * r, f32x8(0.5f), r);
  const F32x8 e = (t.hi + fma(t.hi, p, t.lo)) * scale;
  // sin y and cos y, rounded to single, then the signs.
  const ReducedIm m = reduce_im(y);
  const SinCosR lo = sincos_r(m.a_lo, m.n_lo), hi = sincos_r(m.a_hi, m.n_hi);
  const F32x8 sin_y = to_f32(lo.s, hi.s) ^ sign_of(y) ^ m.parity;
  const F32x8 cos_y = to_f32(lo.c, hi.c) ^ m.parity;
  out = {e * cos_y, e * sin_y};
  const F32x8 flag = as_f32(gt(as_i32(abs_of(x)), i32x8(C.xmax32))) | nle(abs_of(y), f32x8(C.ymax));
  return bits_of(flag);
}

// Eight elements of the A24 kernel.
QX_INLINE unsigned lanes_full(C32x8 z, C32x8& out) {
  const F32x8 x = z.re, y = z.im;
  const auto exp_half = [](F64x4 X) {
    // e^X = 2^k (T_j p(r)), n = 1024k + j.
    const F64x4 s = fma(X, f64x4(C.c1024), f64x4(C.sh64));
    const F64x4 n = s - f64x4(C.sh64);
    const I64x4 sb = as_i64(s);
    const F64x4 t = exp_detail::load_entries_8(ExpScaledTable_64f, shl<3>(sb & i64x4(1023)));
    F64x4 r = fnma(n, f64x4(C.m1), X);
    r = fnma(n, f64x4(C.m2), r);
    const F64x4 p = fma(fma(r + f64x4(C.a), r, f64x4(C.b)), r, f64x4(C.c));
    return as_f64(as_i64(p * t) + (shl<42>(sb) & u64x4(0xfff0000000000000ull)));
  };
  const F64x4 e_lo = exp_half(to_f64_lo(x)), e_hi = exp_half(to_f64_hi(x));
  const ReducedIm m = reduce_im(y);
  const SinCosR lo = sincos_r(m.a_lo, m.n_lo), hi = sincos_r(m.a_hi, m.n_hi);
  // The signs, as signed zeros widened to double: parity and sign of y for the sine, parity
  // for the cosine.
  const F32x8 ss = sign_of(y) ^ m.parity;
  const F64x4 sin_lo = lo.s ^ to_f64_lo(ss), sin_hi = hi.s ^ to_f64_hi(ss);
  const F64x4 cos_lo = lo.c ^ to_f64_lo(m.parity), cos_hi = hi.c ^ to_f64_hi(m.parity);
  out = {to_f32(e_lo * cos_lo, e_hi * cos_hi), to_f32(e_lo * sin_lo, e_hi * sin_hi)};
  const F32x8 flag = as_f32(gt(as_i32(abs_of(x)), i32x8(C.xhi64))) | nle(abs_of(y), f32x8(C.ymax));
  // Overflow on the vector path: an infinite stored part of an element with x and y nonzero.
  const F32x8 inf = f32x8_bits(0x7f800000u);
  const F32x8 infinite = eq(abs_of(out.re), inf) | eq(abs_of(out.im), inf);
  const F32x8 nonzero = ne(x, f32x8(0.0f)) & ne(y, f32x8(0.0f));
  return bits_of(flag | (infinite & nonzero));
}

QX_INLINE bool is_inf(float v) { return (std::bit_cast<std::uint32_t>(v) & 0x7fffffffu) == 0x7f800000u; }

template <bool Full>
struct Exp32fc {
  using Src = Complex32fc;
  using Dst = Complex32fc;
  static constexpr int kBlock = Full ? 16 : 32;

  QX_INLINE static unsigned group(const Complex32fc* a, Complex32fc* y) {
    C32x8 out;
    const unsigned m = Full ? lanes_full(load_parts(&a->re), out) : lanes_near_full(load_parts(&a->re), out);
    store_parts(&y->re, out);
    return m;
  }
  static unsigned block(const Complex32fc* a, Complex32fc* y) {
    unsigned mask = 0;
#pragma GCC unroll 4
    for (int g = 0; g < kBlock / 8; ++g) mask |= group(a + 8 * g, y + 8 * g) << (8 * g);
    return mask;
  }
  // The element in every lane of one group.
  static bool one(const Complex32fc* a, Complex32fc* y) {
    alignas(32) Complex32fc in[8], out[8];
    for (auto& v : in) v = *a;
    const unsigned m = group(in, out);
    *y = out[0];
    return (m & 1u) != 0;
  }
  // A flagged element: *y holds its vector-path result. Outside the fast range the special
  // routine computes it; an A24 element flagged only for its overflow keeps its result and is
  // reported (its parts are finite and nonzero, a stored part is infinite).
  static int element(const Complex32fc* a, Complex32fc* y) {
    if constexpr (Full) {
      const std::int32_t ax = std::bit_cast<std::int32_t>(a->re) & 0x7fffffff;
      const bool fast = ax <= C.xhi64 && std::bit_cast<float>(std::bit_cast<std::uint32_t>(a->im) & 0x7fffffffu) <= C.ymax;
      if (fast) return is_inf(y->re) || is_inf(y->im) ? StatusOverflow : StatusOk;
    }
    return ExpSpecial_32fc(a, y);
  }
};

}  // namespace

QX_KERNEL(Exp, 32fc, _A21, Exp32fc<false>)
QX_KERNEL(Exp, 32fc, _A11, Exp32fc<false>)
QX_KERNEL(Exp, 32fc, _A24, Exp32fc<true>)

}  // namespace qx
