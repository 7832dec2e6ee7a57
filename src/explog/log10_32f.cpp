// log10 x on 32f at 21, 24 and 11 correct bits.
//
// 21 and 11 bits: x = 2^k m with the bit reduction of LnVecCore_32f, m in [2/3, 4/3),
//   log10 x = k log10(2) + r Q(r), r = m - 1 exact.
// 24 bits: c = rn(K/m') with K = 111/256 and m' = m 2^-9 (m the significand in [1, 2)), an
//   integer in [111, 222] close to 222/m; r = c m' - K exact;
//   log10 x = (k_b - 127) log10(2) + log10(222/c) + log10(1 + r/K), the first two terms from
//   the biased exponent k_b and Log10VecTable_32f, the last as r + P(r), P a cubic.
// Lanes that are not positive normal numbers are flagged and recomputed by Log10Core_32f,
// which reports zeros as singularities and negative numbers as domain errors.
#include <bit>
#include <cmath>  // std::fma, which compiles to one instruction
#include <cstdint>

#include "common/ln_vec_core_32f.h"
#include "common/pair_lookup_32f.h"
#include "explog/log_tables_32f.h"
#include "frame/dispatch.h"
#include "frame/kernel.h"

namespace qx {

namespace {

struct Log10Constants_32f {
  static constexpr std::uint32_t kMax = 0x7f7fffffu;  // FLT_MAX
  static constexpr std::uint32_t kMin = 0x00800000u;  // FLT_MIN
  // log10 2 = L_hi + L_lo: L_hi on the grid 2^-17 (16 bits), L_lo to 15 bits; k L_hi and
  // k L_lo are exact for |k| < 256
  static constexpr std::uint32_t kLog2Hi = 0x3e9a2100u;  // 0.30103302
  static constexpr std::uint32_t kLog2Lo = 0xb64af600u;  // -3.0243536e-06
  static constexpr std::uint32_t kLog2 = 0x3e9a209bu;    // 0.30103, nearest

  // 21 bits: r Q(r) ~ log10(1 + r) on r in [-1/3, 1/3), relative error at most 2^-24.4
  // (degree 9).
  static constexpr std::uint32_t kQ21[9] = {0x3ede5bd9u, 0xbe5e5bc5u, 0x3e143ce5u,
                                            0xbdde6e20u, 0x3db20b96u, 0xbd91fb27u,
                                            0x3d775317u, 0xbd890073u, 0x3d8063b4u};
  // 11 bits: the same with degree 5, relative error at most 2^-14.0.
  static constexpr std::uint32_t kQ11[5] = {0x3ede5caeu, 0xbe5e0922u, 0x3e137dbeu,
                                            0xbdf4ed71u, 0x3dcdc127u};

  // 24 bits
  static constexpr std::uint32_t kMantissaScale = 0x3b000000u;  // 2^-9
  static constexpr std::uint32_t kFraction = 0x007fffffu;
  static constexpr std::uint32_t kK = 0x3ede0000u;  // 111/256
  // r + P(r) ~ log10(1 + r/K), P = q1 r + q2 r^2 + q3 r^3, for |r| <= 0.6 * 2^-8 (c within
  // 0.6 of K/m' with the estimate's error): error at most 2^-34.5 absolute, 2^-25.7 relative
  static constexpr std::uint32_t kP1 = 0x3ad3d366u;  // 0.0016161024
  static constexpr std::uint32_t kP2 = 0xbf93d7e4u;  // -1.155026
  static constexpr std::uint32_t kP3 = 0x3fe35103u;  // 1.7759098
  static constexpr std::uint32_t kRow0 = 0x42de0000u;  // bits of 111.0, row 0
};

struct Log10CoreConstants_32f {
  static constexpr std::uint32_t kSubnormalScale = 0x53800000u;  // 2^40
  static constexpr std::uint32_t kLog2Hi = 0x3e9a0000u;  // G_hi = 77/256: e G_hi exact
  static constexpr std::uint32_t kLog2Lo = 0x39826a14u;  // G_lo = log10 2 - G_hi, nearest
  static constexpr std::uint32_t kC = 0x42de5c00u;       // 111.1796875 ~ 256/ln 10
  static constexpr std::uint32_t kIndexShifter = 0x48000040u;  // 2^17 + 1: ulp 1/64
  static constexpr std::uint32_t kSplitShifter = 0x46000000u;  // 2^13: grid 2^-10
  static constexpr std::uint32_t kRcpSplit = 0xffffe000u;      // rcp_j to 10 fraction bits
  static constexpr std::uint32_t kNaN = 0x7fc00000u;
  static constexpr std::uint32_t kMinusInf = 0xff800000u;
  // r + r p(r) ~ log10(1 + r/C) for |r| <= 1.3 (r = C (n_j m/128 - 1)), p = c0 + ... + c7 r^7
  // with c0 = -255/256 (so that the linear term is r/256): absolute error at most 2^-26.1,
  // against results of magnitude above 37 (an ulp of 2^-18) for the subnormals it serves.
  static constexpr std::uint32_t kPoly[8] = {0xbf7f0000u, 0xb7935d5au, 0x33e23666u, 0xb04353b9u,
                                             0x2cb3e701u, 0xa92c998bu, 0x25aa5bfdu, 0xa22b5daeu};
};

}  // namespace

// log10 of one flagged element: +-0, negative numbers, +-inf, NaN, positive subnormals.
// Returns 0, StatusSingularity (+-0) or StatusDomain (x < 0, x = -inf).
[[gnu::cold]] int Log10Core_32f(const float* px, float* y) {
  using C = Log10CoreConstants_32f;
  float x = *px;
  std::uint32_t b = std::bit_cast<std::uint32_t>(x);
  if ((b & 0x7f800000u) == 0x7f800000u) {
    if ((b & 0x807fffffu) == 0x80000000u) {  // -inf
      *y = f32_from_bits(C::kNaN);
      return StatusDomain;
    }
    *y = x * x;  // +inf stays, a NaN comes back quiet with its sign and payload
    return 0;
  }
  if ((b & 0x7f800000u) == 0) x = x * f32_from_bits(C::kSubnormalScale);  // zeros and subnormals, exact
  if (x <= 0.0f) {
    if (x == 0.0f) {
      *y = f32_from_bits(C::kMinusInf);
      return StatusSingularity;
    }
    *y = f32_from_bits(C::kNaN);
    return StatusDomain;
  }
  // x was a positive subnormal, now x' = x 2^40 = 2^(e + 40) m with 1 <= m < 2
  b = std::bit_cast<std::uint32_t>(x);
  const float e = static_cast<float>(static_cast<int>((b >> 23) & 0xffu) - 167);
  float hi = e * f32_from_bits(C::kLog2Hi);  // exact
  float lo = e * f32_from_bits(C::kLog2Lo);
  const float m = std::bit_cast<float>((b & 0x807fffffu) | 0x3f800000u);
  // j = rn(64 (m - 1)), from the low 7 bits of m + (2^17 + 1)
  const unsigned j = std::bit_cast<std::uint32_t>(m + f32_from_bits(C::kIndexShifter)) & 0x7fu;
  const float rcp = Log10RcpTable_32f[j][0];
  hi = hi + Log10RcpTable_32f[j][1];
  lo = lo + Log10RcpTable_32f[j][2];
  // m = m_hi + m_lo, m_hi on the grid 2^-10; rcp_j = rcp_hi + rcp_lo, rcp_hi to 10 bits
  const float m_hi = (m + f32_from_bits(C::kSplitShifter)) - f32_from_bits(C::kSplitShifter);
  const float m_lo = m - m_hi;
  const float rcp_hi = std::bit_cast<float>(std::bit_cast<std::uint32_t>(rcp) & C::kRcpSplit);
  const float rcp_lo = rcp - rcp_hi;
  // r = rcp_j m - C = C (n_j m/128 - 1): r_hi exact, r_lo = m_hi rcp_lo + rcp_j m_lo
  const float r_hi = std::fma(rcp_hi, m_hi, -f32_from_bits(C::kC));
  const float r_lo = std::fma(m_hi, rcp_lo, rcp * m_lo);
  const float r = r_hi + r_lo;
  float p = f32_from_bits(C::kPoly[7]);
  for (int i = 6; i >= 0; --i) p = std::fma(p, r, f32_from_bits(C::kPoly[i]));
  // high parts e G_hi + T_hi + r_hi (exact: multiples of 2^-18 below 2^6); the rest of
  // r + r p(r) in the low part
  hi = hi + r_hi;
  lo = std::fma(p, r_lo, lo);
  lo = r_lo + lo;
  lo = std::fma(r_hi, p, lo);
  *y = hi + lo;
  return 0;
}

namespace {

struct Log10Lanes32f {
  using T = float;
  // not (x <= FLT_MAX) (+inf, NaN) or x < FLT_MIN (zeros, subnormals, negative numbers)
  static F32x8 special(F32x8 x) {
    using C = Log10Constants_32f;
    return nle(x, f32x8_bits(C::kMax)) | lt(x, f32x8_bits(C::kMin));
  }
  static int element(const float* x, float* y) { return Log10Core_32f(x, y); }
};

struct Log10NearFull32f : Log10Lanes32f {
  static constexpr int kBlock = 16;
  static F32x8 lanes(F32x8 x) {
    using C = Log10Constants_32f;
    const LnReduced_32f red = LnReduce_32f(x);
    const F32x8 r = red.r;
    const F32x8 r2 = r * r;
    // Q = c1 + c2 r + ... + c9 r^8 in pairs on r and r^2
    const F32x8 a = fma(f32x8_bits(C::kQ21[8]), r, f32x8_bits(C::kQ21[7]));
    F32x8 q = fma(f32x8_bits(C::kQ21[6]), r, f32x8_bits(C::kQ21[5]));
    q = fma(r2, a, q);
    F32x8 d = fma(f32x8_bits(C::kQ21[4]), r, f32x8_bits(C::kQ21[3]));
    q = fma(q, r2, d);
    d = fma(f32x8_bits(C::kQ21[2]), r, f32x8_bits(C::kQ21[1]));
    q = fma(q, r2, d);
    q = fma(q, r, f32x8_bits(C::kQ21[0]));
    // y = k L_hi + (r Q + k L_lo)
    F32x8 s = red.k * f32x8_bits(C::kLog2Lo);
    s = fma(r, q, s);
    return fma(f32x8_bits(C::kLog2Hi), red.k, s);
  }
};

struct Log10Half32f : Log10Lanes32f {
  static constexpr int kBlock = 8;
  static F32x8 lanes(F32x8 x) {
    using C = Log10Constants_32f;
    const LnReduced_32f red = LnReduce_32f(x);
    const F32x8 r = red.r;
    // Q = c1 + ... + c5 r^4 by Horner's rule
    F32x8 q = fma(f32x8_bits(C::kQ11[4]), r, f32x8_bits(C::kQ11[3]));
    q = fma(q, r, f32x8_bits(C::kQ11[2]));
    q = fma(q, r, f32x8_bits(C::kQ11[1]));
    q = fma(q, r, f32x8_bits(C::kQ11[0]));
    // y = r Q + k log10(2)
    return fma(r, q, red.k * f32x8_bits(C::kLog2));
  }
};

struct Log10Full32f : Log10Lanes32f {
  static constexpr int kBlock = 32;
  static F32x8 lanes(F32x8 x) {
    using C = Log10Constants_32f;
    const F32x8 K = f32x8_bits(C::kK);
    // m' = m 2^-9 from the fraction bits of x
    const F32x8 m_scaled = (x & f32x8_bits(C::kFraction)) | f32x8_bits(C::kMantissaScale);
    // c = rn(K v), v ~ 1/m' from the reciprocal estimate: an integer in [111, 222]
    const F32x8 v = rcp_estimate(m_scaled);
    const F32x8 c = round<kRoundNearest | _MM_FROUND_NO_EXC>(K * v);
    // r = c m' - K, exact (multiples of 2^-32 below 2^-8)
    const F32x8 r = fms(c, m_scaled, K);
    // (A, B) of row (bits(c) - bits(111)) >> 16, at byte offset (bits(c) - bits(111)) >> 13
    const I32x8 offset = shr<13>(as_i32(c) - vconst_i32(C::kRow0));
    const PairLanes_32f T = LookupPairs_32f(Log10VecTable_32f, offset);
    // k_b = biased exponent; A' = k_b L_hi + A (exact), B' = k_b L_lo + B
    const F32x8 kb = to_f32(shr<23>(as_i32(x)));
    const F32x8 A = fma(kb, f32x8_bits(C::kLog2Hi), T.hi);
    const F32x8 B = fma(f32x8_bits(C::kLog2Lo), kb, T.lo);
    // p = B' + q1 r + q2 r^2 + q3 r^3
    F32x8 p = fma(f32x8_bits(C::kP3), r, f32x8_bits(C::kP2));
    p = fma(p, r, f32x8_bits(C::kP1));
    p = fma(p, r, B);
    // s1 = A' + r and its rounding error; y = s1 + (e + p)
    const F32x8 s1 = A + r;
    const F32x8 e = r - (s1 - A);
    return s1 + (e + p);
  }
};

}  // namespace

QX_KERNEL(Log10, 32f, _A21, Log10NearFull32f)
QX_KERNEL(Log10, 32f, _A24, Log10Full32f)
QX_KERNEL(Log10, 32f, _A11, Log10Half32f)

}  // namespace qx
