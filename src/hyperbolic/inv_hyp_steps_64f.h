// The two vector steps of the double-precision inverse hyperbolic kernels (Acosh, Asinh,
// Atanh), at the three accuracy levels.
//
// InvHypSqrtVecCore_64f: sqrt(v) of v = v_hi + v_lo (v_hi with at most 29 significant bits)
// without a square-root instruction: y = the single-precision reciprocal-square-root estimate
// of v_hi cut to 12 bits, h = v_hi y exact, l = v_lo y, e = 1 - v y^2, and sqrt v = (h + l)(1 + p)
// with p the series of (1 - e)^-1/2 - 1 in one of three coefficient sets.
//
// InvHypLogVecCore_64f: ln(1 + u) for u >= 0 (u in two parts at full accuracy): 1 + u as s
// (cut to 43 bits unless u < 2^-31) and its remainder s_lo; c = rint(rcp estimate of the
// fraction of s under 2^-10), an integer in [512, 1024] for every input; r = s c 2^-e - 1, and
// ln(1 + u) = k ln2 + ln(1024/c) + ln(1 + r) from LogVecTable_64f and a short polynomial. Lanes
// whose argument a is 2^30 or more take ln(2a) = ln(a 2^-30) + 31 ln2 and never read u.
// Both steps have no branch: every lane runs every path and masks choose.
#pragma once

#include <bit>
#include <cstdint>

#include "common/log_vec_core_64f.h"
#include "frame/simd.h"
#include "hyperbolic/hyp_lanes.h"

namespace qx::invhyp64 {

constexpr double f64(std::uint64_t b) { return std::bit_cast<double>(b); }

enum class RootSet { Binomial, Adjusted, Short };
enum class LogVariant { NearFullSingle, NearFullSplit, Full, Half };

QX_INLINE F64x4 cut(F64x4 v, std::uint64_t mask) { return as_f64(as_i64(v) & u64x4(mask)); }

// The single-precision estimate of 1/sqrt(v) or 1/v at the four lanes, widened to double.
QX_INLINE F64x4 rsqrt_estimate_of(F64x4 v) {
  return {_mm256_cvtps_pd(_mm_rsqrt_ps(_mm256_cvtpd_ps(v.v)))};
}
QX_INLINE F64x4 rcp_estimate_of(F64x4 v) {
  return {_mm256_cvtps_pd(_mm_rcp_ps(_mm256_cvtpd_ps(v.v)))};
}

struct Root {
  F64x4 h, l, p;
};

template <RootSet Set>
QX_INLINE Root InvHypSqrtVecCore_64f(F64x4 v_hi, F64x4 v_lo) {
  const F64x4 y = cut(rsqrt_estimate_of(v_hi), 0xfffffe0000000000ull);
  const F64x4 h = v_hi * y;  // exact
  const F64x4 l = v_lo * y;
  const F64x4 e = fnma(l, y, fnma(h, y, f64x4(1.0)));
  F64x4 p;
  if constexpr (Set == RootSet::Short) {
    p = e * fma(f64x4(0.375), e, f64x4(0.5));
  } else {
    const bool adj = Set == RootSet::Adjusted;
    const double q2 = adj ? f64(0x3fd7fffffffffffaull) : 0.375;
    const double q3 = adj ? f64(0x3fd3fffffffffffaull) : 0.3125;
    const double q4 = adj ? f64(0x3fd1800013d9d428ull) : 0.2734375;
    const double q5 = adj ? f64(0x3fcf800025de102full) : 0.24609375;
    p = fma(f64x4(q5), e, f64x4(q4));
    p = fma(p, e, f64x4(q3));
    p = fma(p, e, f64x4(q2));
    p = fma(p, e, f64x4(0.5));
    p = p * e;
  }
  return {h, l, p};
}

// The nonnegative 64-bit integers (below 2^52) of the lanes as doubles.
QX_INLINE F64x4 small_int_to_f64(I64x4 n) {
  const I64x4 two52 = u64x4(0x4330000000000000ull);
  return as_f64(n | two52) - as_f64(two52);
}

// ln(1 + u_hi + u_lo); with Large, ln(2a) where a < 2^30 does not hold.
template <LogVariant V, bool Large>
QX_INLINE F64x4 InvHypLogVecCore_64f(F64x4 u_hi, F64x4 u_lo, F64x4 a) {
  const F64x4 one = f64x4(1.0);
  const F64x4 mx = max(one, u_hi);  // the processor's rule, in this operand order
  const F64x4 mn = min(one, u_hi);
  F64x4 s = mx + mn;
  if constexpr (V != LogVariant::Half) {
    const F64x4 tiny = lt(hyp::abs(u_hi), f64x4(f64(0x3e00000000000000ull)));  // 2^-31
    s = as_f64(as_i64(s) & (as_i64(tiny) | u64x4(0xfffffffffffffc00ull)));
  }
  F64x4 s_lo = mn + (mx - s);
  F64x4 ulo = u_lo;
  F64x4 bonus = f64x4(0.0);
  if constexpr (Large) {
    const F64x4 small = lt(a, f64x4(1073741824.0));
    s = select(small, s, a * f64x4(f64(0x3e10000000000000ull)));  // a 2^-30
    s_lo = s_lo & small;
    ulo = ulo & small;
    bonus = andnot(small, f64x4(31.0));
  }
  const I64x4 sb = as_i64(s);
  const F64x4 E = small_int_to_f64(shr<52>(sb)) + bonus;
  const F64x4 m = as_f64((sb & u64x4(0x000fffffffffffffull)) | u64x4(0x3f50000000000000ull));
  const F64x4 c = round<kRoundNearest | _MM_FROUND_NO_EXC>(rcp_estimate_of(m));
  const F64x4 cs =
      c * as_f64(u64x4(0x7f40000000000000ull) - (sb & u64x4(0x7ff0000000000000ull)));
  const F64x4 r_hi = fma(s, cs, f64x4(-1.0));
  // Row c - 512 of the table (c is an integer in [512, 1024]), two rows per 64-bit move.
  const __m128i c32 = _mm_sub_epi32(_mm256_cvttpd_epi32(c.v), _mm_set1_epi32(512));
  const std::uint64_t q01 = static_cast<std::uint64_t>(_mm_cvtsi128_si64(c32));
  const std::uint64_t q23 = static_cast<std::uint64_t>(_mm_extract_epi64(c32, 1));
  hyp::LaneIndex64 row;
  row.i[0] = q01 & 0xffffffffu;
  row.i[1] = q01 >> 32;
  row.i[2] = q23 & 0xffffffffu;
  row.i[3] = q23 >> 32;
  const double a1 = f64(0xbfdffffffffff81full), a2 = f64(0x3fd55555555543c5ull);
  const double a3 = f64(0xbfd0000148058ee1ull), a4 = f64(0x3fc9999cacdb4d0aull);
  const double ln2 = f64(0x3fe62e42fefa39efull);
  if constexpr (V == LogVariant::Full) {
    const F64x4 t = s_lo * cs;
    const F64x4 R = r_hi + t;
    const F64x4 Rl = fma(cs, ulo, t - (R - r_hi));
    const F64x4 R2 = R * R;
    const F64x4 Q =
        fma(fma(R2, fma(f64x4(a4), R, f64x4(a3)), fma(f64x4(a2), R, f64x4(a1))), R2, Rl);
    F64x4 thi, tlo;
    hyp::LookupPairs_64f(LogVecTable_64f.pair, row, thi, tlo);
    const F64x4 A = fma(E, f64x4(f64(0x3fe62e42fefa0000ull)), thi);  // exact
    const F64x4 B = fma(f64x4(f64(0x3d7cf79abc9e0000ull)), E, tlo);
    const F64x4 S = R + A;
    const F64x4 d = R - (S - A);
    return S + (Q + (B + d));
  } else {
    const F64x4 Td = hyp::Lookup_64f(LogVecTable_64f.value, row);
    const F64x4 k = E - select(gt(c, f64x4(724.0)), f64x4(1023.0), f64x4(1022.0));
    if constexpr (V == LogVariant::NearFullSingle) {
      const F64x4 r = r_hi + s_lo * cs;
      const F64x4 r2 = r * r;
      const F64x4 P =
          fma(fma(r2, fma(f64x4(a4), r, f64x4(a3)), fma(f64x4(a2), r, f64x4(a1))), r2, r);
      return k * f64x4(ln2) + (Td + P);
    } else if constexpr (V == LogVariant::NearFullSplit) {
      const F64x4 t = s_lo * cs;
      const F64x4 R = r_hi + t;
      const F64x4 Rl = t - (R - r_hi);
      const F64x4 R2 = R * R;
      const F64x4 Q =
          fma(fma(R2, fma(f64x4(a4), R, f64x4(a3)), fma(f64x4(a2), R, f64x4(a1))), R2, Rl);
      return k * f64x4(ln2) + (Td + (R + Q));
    } else {
      const F64x4 r = r_hi + s_lo * cs;
      return fma(fma(f64x4(a2), r, f64x4(a1)), r * r, (Td + r) + k * f64x4(ln2));
    }
  }
}

}  // namespace qx::invhyp64
