// x^b on 32f for one constant b. The exponent switch reads the bit pattern of b before anything
// else: +-0 fill 1, 1 copies, 2 squares, 3..9 form product chains (each product rounded), -2..-4
// form the chain and hand the destination to the reciprocal kernel in place, and -1, +-0.5,
// 1.5 (and at A11 the single values nearest 1/3, -1/3 and 2/3) hand the whole call to the
// reciprocal, root and fractional-power kernels of the same level, whose checks, results and
// status come back unchanged. Every other pattern takes the general path, which recomputes the
// lanes it flags with PowxCore_32f (PowCore_64f on the widened pair, rounded once).
//
// A21 general path: ln x from the 65-row table PowxLnTable_32f with a cubic, the product with b
// split in head and tail, and the single exponential with the product's tail added to the
// reduced argument. A11 general path: the table-free half-accuracy step (pow_half_32f.h). A24
// (whose switch lists only +-0, 1, 2, +-0.5, 1.5 and -1) general path: PowVecCore_32f, the
// power in double rounded once (pow_vec_core_32f.h).
// Inactive tail lanes hold the base 0.75 but keep b, so they may be flagged (b infinite or NaN,
// |b| large); the routine would return 0 for that base, and the frame visits only the active
// lanes of a group and stores them under the mask, so nothing past len is written or reported.
// Measured worst errors against MPFR: see tests/accuracy/rows/pow.inc.
#include <bit>
#include <cmath>
#include <cstdint>

#include "frame/dispatch.h"
#include "frame/fpenv.h"
#include "frame/kernel.h"
#include "pow/pow_core_32f.h"
#include "pow/pow_half_32f.h"
#include "pow/pow_tables.h"
#include "pow/pow_vec_core_32f.h"
#include "roots/invsqrt_32f_kernels.h"

namespace qx {
namespace {

inline std::uint32_t bits(float f) { return std::bit_cast<std::uint32_t>(f); }
inline float from_bits(std::uint32_t b) { return std::bit_cast<float>(b); }

// The near-full step on eight lanes; b = bh + bl, split in the caller. The table rows are
// fetched lane by lane with scalar loads, no gather.
QX_INLINE F32x8 powx_near_full(F32x8 x, F32x8 bh, F32x8 bl, F32x8& flag) {
  const I32x8 bx = as_i32(x);
  alignas(32) std::int32_t idx[8];
  _mm256_store_si256(reinterpret_cast<__m256i*>(idx), shr<17>((bx & u32x8(0x007f0000u)) + u32x8(0x00010000u)).v);
  asm("" : "+m"(idx));
  const float* r0 = PowxLnTable_32f[idx[0]];
  const float* r1 = PowxLnTable_32f[idx[1]];
  const float* r2 = PowxLnTable_32f[idx[2]];
  const float* r3 = PowxLnTable_32f[idx[3]];
  const float* r4 = PowxLnTable_32f[idx[4]];
  const float* r5 = PowxLnTable_32f[idx[5]];
  const float* r6 = PowxLnTable_32f[idx[6]];
  const float* r7 = PowxLnTable_32f[idx[7]];
  // (head, tail) of two rows in one 128-bit register by two 8-byte loads, split by shuffles.
  const auto pair2 = [](const float* a, const float* b) {
    return _mm_loadh_pi(_mm_loadl_pi(_mm_setzero_ps(), reinterpret_cast<const __m64*>(a)),
                        reinterpret_cast<const __m64*>(b));
  };
  const __m256 p01 = _mm256_insertf128_ps(_mm256_castps128_ps256(pair2(r0, r1)), pair2(r4, r5), 1);
  const __m256 p23 = _mm256_insertf128_ps(_mm256_castps128_ps256(pair2(r2, r3)), pair2(r6, r7), 1);
  const F32x8 Lh = {_mm256_shuffle_ps(p01, p23, _MM_SHUFFLE(2, 0, 2, 0))};
  const F32x8 Ll = {_mm256_shuffle_ps(p01, p23, _MM_SHUFFLE(3, 1, 3, 1))};
  const F32x8 c = {_mm256_setr_ps(r0[2], r1[2], r2[2], r3[2], r4[2], r5[2], r6[2], r7[2])};
  const F32x8 m = as_f32((bx & u32x8(0x007fffffu)) | u32x8(0x3f800000u));
  const F32x8 k = to_f32(shr<23>(bx) - i32x8(127));
  const F32x8 mh = as_f32(as_i32(m) & u32x8(0x3fffc000u));
  const F32x8 ml = m - mh;
  const F32x8 u = c * mh - f32x8(1.0f);
  const F32x8 d = ml * c;
  const F32x8 r = d + u;
  const F32x8 P = (r * r) * fma(fma(f32x8(-0.25f), r, f32x8(0.333333343f)), r, f32x8(-0.5f));
  F32x8 H = k * f32x8(0.693115234f) + (Lh + u);
  F32x8 L = (k * f32x8(3.19461833e-05f) + Ll) + P;
  // d joins the head for x in (0x3f7e0000, 0x3f820000) as bits, the tail elsewhere (negative
  // bases, which are flagged, fall outside as signed words as they do as unsigned ones).
  const F32x8 nearone = as_f32(gt(bx, i32x8(0x3f7e0000)) & gt(i32x8(0x3f820000), bx));
  H = {_mm256_blendv_ps(H.v, (H + d).v, nearone.v)};
  L = {_mm256_blendv_ps((L + d).v, L.v, nearone.v)};
  const F32x8 s = H + L;
  const F32x8 sh = (s * f32x8(4097.0f) + s) - s * f32x8(4097.0f);
  const F32x8 sl = L + (H - sh);
  const F32x8 th = bh * sh;
  const F32x8 tl = fma(bh, sl, fma(bl, sh, bl * sl));
  const F32x8 n1 = fma(th, f32x8(1.44269502f), f32x8(12582912.0f));
  const F32x8 nf = n1 - f32x8(12582912.0f);
  F32x8 rr = fma(nf, f32x8(-0.693145752f), th);
  rr = fma(f32x8(-1.42860677e-06f), nf, rr);
  const F32x8 z = rr + tl;
  const F32x8 q =
      fma(fma(fma(fma(fma(f32x8(0.00829171948f), z, f32x8(0.0418735221f)), z, f32x8(0.166674316f)), z,
                  f32x8(0.49999392f)),
              z, f32x8(0.999999881f)),
          z, f32x8(1.0f));
  flag = as_f32(gt(bx + u32x8(0x7f800000u), i32x8(-16777218)) |
                gt(as_i32(th) & i32x8(0x7fffffff), i32x8(0x42819f00)));
  return as_f32(as_i32(q) + shl<23>(as_i32(n1)));
}

inline bool non_finite(float b) { return (bits(b) & 0x7f800000u) == 0x7f800000u; }

struct PowxNearFull32f {
  using T = float;
  static constexpr int kBlock = 32;
  static constexpr bool kLanesFlag = true;
  QX_INLINE static F32x8 lanes(F32x8 x, F32x8 bv, F32x8& flag) {
    float b = _mm256_cvtss_f32(bv.v);
    // Keeps the split of b inside the guard: without it the compiler hoists this call-invariant
    // product in front of the guard, where it raises the inexact flag in the caller's mode.
    asm volatile("" : "+x"(b));
    const float p = b * 4097.0f;
    const float bh = p - (p - b), bl = b - bh;
    const bool all = non_finite(b);
    const F32x8 v = powx_near_full(x, f32x8(bh), f32x8(bl), flag);
    if (all) flag = as_f32(i32x8(-1));
    return v;
  }
  static int element(const float* x, float b, float* r) { return PowxCore_32f(*x, b, r); }
};

constexpr LnPoly32f<5> kPowxHalfPoly = {{0.333351225f, -0.249080881f, 0.198618889f, -0.18974027f, 0.167194545f}};
struct PowxHalf32f {
  using T = float;
  static constexpr int kBlock = 32;
  static constexpr bool kLanesFlag = true;
  QX_INLINE static F32x8 lanes(F32x8 x, F32x8 b, F32x8& flag) {
    const F32x8 v = pow_half_step_32f(x, b, kPowxHalfPoly, flag);
    flag = flag | as_f32(eq(as_i32(b) & i32x8(0x7f800000), i32x8(0x7f800000)));
    return v;
  }
  static int element(const float* x, float b, float* r) { return PowxCore_32f(*x, b, r); }
};

// A24 general path: PowVecCore_32f with the exponent b widened to double in every lane; b
// infinite or NaN flags every lane.
struct PowxFull32f {
  using T = float;
  static constexpr int kBlock = 16;
  static constexpr bool kLanesFlag = true;
  QX_INLINE static F32x8 lanes(F32x8 x, F32x8 bv, F32x8& flag) {
    // Keeps the widening of b inside the guard (a signalling NaN b raises invalid there).
    asm volatile("" : "+x"(bv.v));
    const F64x4 B = to_f64_lo(bv);
    const F32x8 v = PowVecCore_32f(x, B, B, flag);
    flag = flag | as_f32(eq(as_i32(bv) & i32x8(0x7f800000), i32x8(0x7f800000)));
    return v;
  }
  static int element(const float* x, float b, float* r) { return PowxCore_32f(*x, b, r); }
};

// The private instance of the A21/A11 reciprocal square root, with its own HookWord.
struct PowxInvSqrtTag {};
Status PowxInvSqrt_32f(const float* src, float* dst, int len) {
  return run_unary<InvSqrtNearFull32f<PowxInvSqrtTag>>(src, dst, len);
}

// Fill, copy, square and product chains: the checks, the guard, one rounded product at a time.
template <int N> Status power_chain(const float* src, float* dst, int len) {
  if (len <= 0) return StatusSizeError;
  if (src == nullptr || dst == nullptr) return StatusNullPointer;
  FpEnvGuard guard;
  for (int i = 0; i < len; ++i) {
    const float x = src[i];
    if constexpr (N == 0) {
      dst[i] = 1.0f;
    } else if constexpr (N == 1) {
      std::memcpy(&dst[i], &src[i], sizeof(float));  // bit for bit, signalling NaNs included
    } else {
      float p = x * x;
      for (int j = 2; j < N; ++j) p = x * p;
      dst[i] = p;
    }
  }
  return StatusOk;
}

using Handoff = Status (*)(const float*, float*, int);

template <int N> Status reciprocal_chain(const float* src, float* dst, int len, Handoff inv) {
  const Status s = power_chain<N>(src, dst, len);
  if (s != StatusOk) return s;
  return inv(dst, dst, len);
}

enum class Level { Full, NearFull, Half };

// A24 lists only fill, copy, square and the hand-offs; its chains' exponents take the general
// path.
template <Level L, class General>
Status powx_switch(const float* src, float b, float* dst, int len) {
  constexpr bool half = L == Level::Half, full = L == Level::Full;
  const Handoff inv = full ? Inv_32f_A24 : half ? Inv_32f_A11 : Inv_32f_A21;
  switch (bits(b)) {
    case 0x00000000u:
    case 0x80000000u: return power_chain<0>(src, dst, len);
    case 0x3f800000u: return power_chain<1>(src, dst, len);
    case 0x40000000u: return power_chain<2>(src, dst, len);
    case 0x3f000000u:
      return full ? Sqrt_32f_A24(src, dst, len) : half ? Sqrt_32f_A11(src, dst, len) : Sqrt_32f_A21(src, dst, len);
    case 0xbf000000u:
      return full   ? InvSqrt_32f_A24(src, dst, len)
             : half ? PowxInvSqrt_32f(src, dst, len)
                    : InvSqrt_32f_A21(src, dst, len);
    case 0x3fc00000u:
      return full   ? Pow3o2_32f_A24(src, dst, len)
             : half ? Pow3o2_32f_A11(src, dst, len)
                    : Pow3o2_32f_A21(src, dst, len);
    case 0xbf800000u: return inv(src, dst, len);
    default: break;
  }
  if constexpr (!full) {
    switch (bits(b)) {
      case 0x40400000u: return power_chain<3>(src, dst, len);
      case 0x40800000u: return power_chain<4>(src, dst, len);
      case 0x40a00000u: return power_chain<5>(src, dst, len);
      case 0x40c00000u: return power_chain<6>(src, dst, len);
      case 0x40e00000u: return power_chain<7>(src, dst, len);
      case 0x41000000u: return power_chain<8>(src, dst, len);
      case 0x41100000u: return power_chain<9>(src, dst, len);
      case 0xc0000000u: return reciprocal_chain<2>(src, dst, len, inv);
      case 0xc0400000u: return reciprocal_chain<3>(src, dst, len, inv);
      case 0xc0800000u: return reciprocal_chain<4>(src, dst, len, inv);
      default: break;
    }
  }
  if constexpr (half) {
    switch (bits(b)) {
      case 0x3eaaaaabu: return Cbrt_32f_A11(src, dst, len);
      case 0xbeaaaaabu: return InvCbrt_32f_A11(src, dst, len);
      case 0x3f2aaaabu: return Pow2o3_32f_A11(src, dst, len);
      default: break;
    }
  }
  return run_const<General>(src, b, dst, len);
}

}  // namespace

Status Powx_32f_A21(const float* src, float b, float* dst, int len) {
  return powx_switch<Level::NearFull, PowxNearFull32f>(src, b, dst, len);
}
QX_KERNEL_INFO(Powx, 32f, _A21, PowxNearFull32f)

Status Powx_32f_A24(const float* src, float b, float* dst, int len) {
  return powx_switch<Level::Full, PowxFull32f>(src, b, dst, len);
}
QX_KERNEL_INFO(Powx, 32f, _A24, PowxFull32f)

Status Powx_32f_A11(const float* src, float b, float* dst, int len) {
  return powx_switch<Level::Half, PowxHalf32f>(src, b, dst, len);
}
QX_KERNEL_INFO(Powx, 32f, _A11, PowxHalf32f)

}  // namespace qx
