// ln(1 + x) on 32f at 21, 24 and 11 correct bits.
//
// The vector step is Log1pVecCore_32f (src/common): it takes the logarithm of an exact 1 + x,
// so tiny arguments need no path of their own. Flagged lanes (x <= -1, NaN, +-inf and the
// largest finite x) are recomputed by Log1pCore_32f, which also reports x = -1 as a
// singularity and x < -1 as a domain error.
#include <bit>
#include <cmath>  // std::fma, which compiles to one instruction
#include <cstdint>

#include "common/log1p_vec_core_32f.h"
#include "explog/log_tables_32f.h"
#include "frame/dispatch.h"
#include "frame/kernel.h"

namespace qx {

namespace {

struct Log1pCoreConstants_32f {
  static constexpr std::uint32_t kLn2Hi = 0x3f317200u;  // H, 15 bits: e*H exact
  static constexpr std::uint32_t kLn2Lo = 0x35bfbe8eu;  // L = ln2 - H rounded to nearest
  static constexpr std::uint32_t kIndexShifter = 0x48000040u;  // 2^17 + 1: ulp 1/64
  static constexpr std::uint32_t kSplitShifter = 0x46000000u;  // 2^13: m on the grid 2^-10
  static constexpr std::uint32_t kNaN = 0x7fc00000u;
  static constexpr std::uint32_t kMinusInf = 0xff800000u;
  // ln(1 + r) ~ r + r^2 P(r) for |r| <= 0.0117 (the reach of the 65 rows): relative error
  // at most 2^-39.4.
  static constexpr std::uint32_t kPoly[7] = {0xbf000000u, 0x3eaaaaabu, 0xbe800000u, 0x3e4ccccdu,
                                             0xbe2aaaabu, 0x3e124e01u, 0xbe0005a0u};
};

}  // namespace

// ln(1 + x) of one flagged element. Only x + 1 rounded is used: the kernels pass x <= -1,
// +-inf, NaN and finite x above 2^118, where that sum is exact or its rounding immaterial.
// Returns 0, StatusSingularity (x = -1) or StatusDomain (x < -1, x = -inf).
[[gnu::cold]] int Log1pCore_32f(float x, float* y) {
  using C = Log1pCoreConstants_32f;
  const float v = x + 1.0f;
  const std::uint32_t b = std::bit_cast<std::uint32_t>(v);
  const std::uint32_t field = (b >> 23) & 0xffu;
  if (field == 0xffu) {
    if ((b & 0x807fffffu) == 0x80000000u) {  // -inf
      *y = f32_from_bits(C::kNaN);
      return StatusDomain;
    }
    *y = v * v;  // +inf stays, a NaN comes back quiet with its sign and payload
    return 0;
  }
  if (!(v > 0.0f)) {
    if (v == 0.0f) {
      *y = f32_from_bits(C::kMinusInf);
      return StatusSingularity;
    }
    *y = f32_from_bits(C::kNaN);
    return StatusDomain;
  }
  // v = 2^e m, 1 <= m < 2
  const float e = static_cast<float>(static_cast<int>(field) - 127);
  const float A = e * f32_from_bits(C::kLn2Hi);  // exact
  float B = e * f32_from_bits(C::kLn2Lo);
  const float m = std::bit_cast<float>((b & 0x807fffffu) | 0x3f800000u);
  // j = rn(64 (m - 1)), from the low 7 bits of m + (2^17 + 1)
  const unsigned j = std::bit_cast<std::uint32_t>(m + f32_from_bits(C::kIndexShifter)) & 0x7fu;
  const float c = Log1pRcpTable_32f[j][0];
  const float hi = Log1pRcpTable_32f[j][1];
  const float lo = Log1pRcpTable_32f[j][2];
  // S = e H + hi_j and its rounding error
  const float S = A + hi;
  const float e1 = hi - (S - A);
  B = (B + lo) + e1;
  // m = m_hi + m_lo, m_hi on the grid 2^-10
  const float m_hi = (m + f32_from_bits(C::kSplitShifter)) - f32_from_bits(C::kSplitShifter);
  const float m_lo = m - m_hi;
  // r = c_j m - 1: r_hi exact (7 + 11 bits), r_lo = c_j m_lo exact
  const float r_hi = std::fma(c, m_hi, -1.0f);
  const float r_lo = c * m_lo;
  const float r = r_hi + r_lo;
  // q = r^2 P(r), P by Horner from c6
  float p = f32_from_bits(C::kPoly[6]);
  for (int i = 5; i >= 0; --i) p = std::fma(p, r, f32_from_bits(C::kPoly[i]));
  const float q = r * (r * p);
  // high parts e H + hi_j + r_hi, low parts e L + lo_j + r_lo + q, with the rounding errors of
  // the three sums folded into the low part
  const float Hs = S + r_hi;
  const float Ls = B + r_lo;
  const float e2 = r_lo - (Ls - B);
  float t = q + e2;
  const float R = Hs + Ls;
  const float e3 = Ls - (R - Hs);
  t = t + e3;
  *y = R + t;
  return 0;
}

namespace {

template <int Bits, int Block>
struct Log1p32f {
  using T = float;
  static constexpr int kBlock = Block;
  static F32x8 lanes(F32x8 x) { return Log1pVecCore_32f<Bits>(x).y; }
  static F32x8 special(F32x8 x) { return Log1pVecCore_32f<Bits>(x).flagged; }
  static int element(const float* x, float* y) { return Log1pCore_32f(*x, y); }
};

}  // namespace

QX_KERNEL(Log1p, 32f, _A21, Log1p32f<21, 16>)
QX_KERNEL(Log1p, 32f, _A24, Log1p32f<24, 32>)
QX_KERNEL(Log1p, 32f, _A11, Log1p32f<11, 16>)

}  // namespace qx
