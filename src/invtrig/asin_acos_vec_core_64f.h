// AsinAcosVecCore_64f: the vector step that the double arc sine and arc cosine kernels of one
// level share. For a = |x| >= 0.5, asin(a) = pi/2 - 2 asin(sqrt(w)) with w = (1 - a)/2, and
// 2 asin(sqrt(w)) = s (1 + w P(w)), s = 2 sqrt(w); for a < 0.5, asin(a) = a (1 + a^2 P(a^2)).
// One polynomial on z = min(a^2, w) in [0, 0.25] serves both. s comes without a square-root
// instruction: s0 = 2w r from the single-precision estimate r of 1/sqrt(w), corrected by the
// series s = s0 (1 + h/2)^(-1/2), h = 2 (w r^2 - 1), to the h^4 term (A26: h^2); at A53 s is
// kept as s0 + s_lo with the exact error of the product s0.
#pragma once

#include "common/vec_extra.h"
#include "frame/simd.h"

namespace qx {

enum class AsinLevel64 { A50, A53, A26 };

namespace asin64 {
inline constexpr std::uint64_t kSign = 0x8000000000000000ull;
inline constexpr std::uint64_t kAbs = 0x7fffffffffffffffull;
inline constexpr std::uint64_t kPio2 = 0x3ff921fb54442d18ull;
inline constexpr std::uint64_t kPio2Lo = 0x3c91a62633145c07ull;
inline constexpr std::uint64_t kPi = 0x400921fb54442d18ull;
inline constexpr std::uint64_t kPiLo = 0x3ca1a62633145c07ull;
QX_INLINE F64x4 c(std::uint64_t b) { return f64x4_bits(b); }
}  // namespace asin64

// The core's lane values. At A50 and A26 `root` is -s (Asin) or s (Acos, see Acos flag); at
// A53 it is t = -s_lo, with s_hi = s0.
struct AsinAcos64 {
  F64x4 a, z, large, s0, root, zP;
};

template <AsinLevel64 L> QX_INLINE F64x4 AsinPoly_64f(F64x4 z) {
  using asin64::c;
  if constexpr (L == AsinLevel64::A26) {
    const F64x4 A = fma(c(0x3FA36C5AF645A11E), z, c(0x3F8CE147EA9E9282));   // p5, p4
    F64x4 B = fma(c(0x3FA056B4151FA155), z, c(0x3FA6C8ED2A4CCE54));         // p3, p2
    const F64x4 z2 = z * z;
    B = fma(z2, A, B);
    const F64x4 C = fma(c(0x3FB33399EBF85B6A), z, c(0x3FC5555480C83A45));   // p1, p0
    return fma(B, z2, C);
  } else {
    const F64x4 A = fma(c(0x3FA07520C70EB909), z, c(0xBF90FB17F7DBB0ED));   // p11, p10
    F64x4 B = fma(c(0x3F943F44BFBC3BAE), z, c(0x3F7A583395D45ED5));         // p9, p8
    const F64x4 z2 = z * z;
    const F64x4 C = fma(c(0x3F88F8DC2AFCCAD6), z, c(0x3F8C6DBBCB88BD57));   // p7, p6
    B = fma(z2, A, B);
    F64x4 D = fma(c(0x3F91C6DCF538AD2E), z, c(0x3F96E89CEBDEFADD));         // p5, p4
    D = fma(z2, C, D);
    const F64x4 z4 = z2 * z2;
    const F64x4 G = fma(z4, B, D);
    const F64x4 E = fma(c(0x3F9F1C72E13AD8BE), z, c(0x3FA6DB6DB3B445F8));   // p3, p2
    const F64x4 G2 = fma(G, z2, E);
    if constexpr (L == AsinLevel64::A50) {
      const F64x4 F = fma(c(0x3FB333333337E0DE), z, c(0x3FC555555555529C)); // p1, p0
      return fma(z2, G2, F);
    } else {
      return fma(fma(G2, z, c(0x3FB333333337E0DE)), z, c(0x3FC555555555529C));
    }
  }
}

// Acos selects the arc cosine's forms: the branch mask as not(z < w), the root with its own
// sign (s, not -s), and at A53 the root's inputs cleared outside large lanes.
template <AsinLevel64 L, bool Acos> QX_INLINE AsinAcos64 AsinAcosVecCore_64f(F64x4 x) {
  using asin64::c;
  const F64x4 half = f64x4(0.5);
  const F64x4 a = x & c(asin64::kAbs);
  const F64x4 w = fnma(a, half, half);
  const F64x4 z = min(a * a, w);  // w where a is NaN
  const F64x4 large = Acos ? nlt(z, w) : nlt(a, half);
  // r ~ 1/sqrt(w), +0 unless w >= 2^-255 or NaN (w = 0 at |x| = 1, w < 0 beyond).
  const F64x4 r = andnot(lt(w, c(0x3000000000000000)), rsqrt_estimate_of_single(w));
  F64x4 w2 = w + w;
  if constexpr (Acos && L == AsinLevel64::A53) w2 = w2 & large;
  const F64x4 s0 = w2 * r;
  const F64x4 two = f64x4(2.0);
  F64x4 h, q;
  if constexpr (L == AsinLevel64::A26) {
    h = fms(r, s0, two);
    q = fma(c(0xBFB7FFFFFFFFFE97), h, c(0x3FCFFFFFFFFFFF9D));  // c2, c1
  } else {
    h = fms(r * r, w2, two);
    q = fma(fma(fma(c(0xBF918000993B24C3), h, c(0x3FA400006F70D42D)), h,  // c4, c3
                c(0xBFB7FFFFFFFFFE97)),                                   // c2
            h, c(0x3FCFFFFFFFFFFF9D));                                    // c1
  }
  const F64x4 d = s0 * h;
  F64x4 root;
  if constexpr (L == AsinLevel64::A53) {
    const F64x4 e0 = fms(r, w2, s0);  // the exact error of s0 = w2 r
    root = fms(q, d, e0);             // t = -s_lo
  } else if constexpr (Acos) {
    root = fnma(q, d, s0);            // s
  } else {
    root = fms(q, d, s0);             // -s
  }
  const F64x4 zP = z * AsinPoly_64f<L>(z);
  return {a, z, large, s0, root, zP};
}

}  // namespace qx
