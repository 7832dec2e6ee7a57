// tanh x on 32f: the near-full kernel (A21, also run by the A11 entry) and the full kernel
// (A24). Both evaluate a piecewise polynomial in a = |x| in double precision, chosen from the
// exponent and leading significand bits of |x| (16 intervals per binade and cubics at
// near-full accuracy, 4 per binade and degree 6 at full accuracy), round it once to float and
// OR the sign of x back, so tanh(-x) = -tanh(x) bit for bit. From |x| = 10 the saturating record
// gives 1; the largest magnitudes, infinities and NaNs go to TanhSaturate_32f. Never reports.
//
// Fits (tools/fit_tanh_tables.cpp): relative error at most 3.23e-8 (A21) and 7.79e-10 (A24)
// before the rounding to float. Largest errors against MPFR over every float input: A24 0.513
// ulp, A21 (and A11) 1.027 ulp.
#include <bit>
#include <cstdint>

#include "frame/dispatch.h"
#include "frame/kernel.h"
#include "hyperbolic/hyp_lanes.h"
#include "hyperbolic/tanh_tables.h"

namespace qx {
namespace {

// NaN: x + x (quiet, sign and payload kept); any other flagged x: +-1 by its sign bit.
void TanhSaturate_32f(const float* x, float* y) {
  static constexpr float kOne[2] = {1.0f, -1.0f};
  const std::uint32_t u = std::bit_cast<std::uint32_t>(*x);
  if ((u & 0x7fffffffu) > 0x7f800000u) *y = *x + *x;
  else *y = kOne[u >> 31];
}

template <bool Full>
struct Tanh32f {
  using T = float;
  static constexpr int kBlock = 8;
  static constexpr std::uint32_t kMask = Full ? 0x7fe00000u : 0x7ff80000u;
  static constexpr std::uint32_t kBase = Full ? 0x3de00000u : 0x3cf80000u;
  static constexpr int kShift = Full ? 21 : 19;
  static constexpr int kSaturate = Full ? 26 : 133;
  static constexpr int kWidth = Full ? 8 : 4;

  QX_INLINE static F32x8 lanes(F32x8 x) {
    const I32x8 u = as_i32(x);
    const I32x8 b = u & u32x8(kMask);
    // k = (max(b, base) - base) >> s, unsigned max; the saturating record above 10.
    I32x8 k = shr<kShift>(I32x8{_mm256_max_epu32(b.v, u32x8(kBase).v)} - u32x8(kBase));
    k = select(gt(b, i32x8(0x41200000)), i32x8(kSaturate), k);
    // The eight record numbers, two per 64-bit move out of the vector.
    const __m128i k_lo = _mm256_castsi256_si128(k.v);
    const __m128i k_hi = _mm256_extracti128_si256(k.v, 1);
    const std::uint64_t q0 = static_cast<std::uint64_t>(_mm_cvtsi128_si64(k_lo));
    const std::uint64_t q1 = static_cast<std::uint64_t>(_mm_extract_epi64(k_lo, 1));
    const std::uint64_t q2 = static_cast<std::uint64_t>(_mm_cvtsi128_si64(k_hi));
    const std::uint64_t q3 = static_cast<std::uint64_t>(_mm_extract_epi64(k_hi, 1));
    const std::uint32_t idx[8] = {static_cast<std::uint32_t>(q0), static_cast<std::uint32_t>(q0 >> 32),
                                  static_cast<std::uint32_t>(q1), static_cast<std::uint32_t>(q1 >> 32),
                                  static_cast<std::uint32_t>(q2), static_cast<std::uint32_t>(q2 >> 32),
                                  static_cast<std::uint32_t>(q3), static_cast<std::uint32_t>(q3 >> 32)};
    const F32x8 a = hyp::abs(x);
    const F64x4 lo = half(to_f64_lo(a), idx);
    const F64x4 hi = half(to_f64_hi(a), idx + 4);
    return to_f32(lo, hi) | hyp::sign_of(x);
  }

  // Horner's scheme in double on four lanes, each lane's record fetched whole.
  QX_INLINE static F64x4 half(F64x4 a, const std::uint32_t* idx) {
    const double* table = Full ? &TanhTable_32f_A24[0][0] : &TanhTable_32f_A21[0][0];
    F64x4 c[4];
    if constexpr (Full) {
      F64x4 h[4];
      hyp::LookupColumns4_64f<kWidth>(table, idx, 4, h);  // c4..c7
      hyp::LookupColumns4_64f<kWidth>(table, idx, 0, c);  // c0..c3
      F64x4 p = h[3];
      p = fma(p, a, h[2]);
      p = fma(p, a, h[1]);
      p = fma(p, a, h[0]);
      p = fma(p, a, c[3]);
      p = fma(p, a, c[2]);
      p = fma(p, a, c[1]);
      return fma(p, a, c[0]);
    } else {
      hyp::LookupColumns4_64f<kWidth>(table, idx, 0, c);
      return fma(fma(fma(c[3], a, c[2]), a, c[1]), a, c[0]);
    }
  }

  static F32x8 special(F32x8 x) {
    return as_f32(gt(as_i32(x) & u32x8(kMask), i32x8(0x7f000000)));
  }
  static void element(const float* x, float* y) { TanhSaturate_32f(x, y); }
};

}  // namespace

QX_KERNEL(Tanh, 32f, _A21, Tanh32f<false>)
QX_KERNEL(Tanh, 32f, _A11, Tanh32f<false>)
QX_KERNEL(Tanh, 32f, _A24, Tanh32f<true>)

}  // namespace qx
