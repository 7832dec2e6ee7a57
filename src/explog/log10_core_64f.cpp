// Log10Core_64f: scalar common logarithm of one double (see log10_core_64f.h).
//
// log10 x = e log10 2 + log10(128/k) + log10(1 + t/0.43359375), with x = 2^e m, m in [1, 2),
// j = round(64 (m - 1)), k = round(8192/(64 + j)) and R = 0.43359375 k/128, so that
// R m = 0.43359375 + t with |t| < about 0.0034. The reciprocal is scaled by 0.43359375 = 111/256
// (close to 1/ln 10) so that t itself is the leading term of log10(1 + t/0.43359375), and the
// polynomial adds only t Q8(t), Q8(0) ~ 0.0016. e log10 2 (high part) + T_hi + t_hi is exact.
#include "explog/log10_core_64f.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace qx {
namespace {

struct Log10CoreConstants {
  double subnormal_scale = 0x1p60;
  double scale = 0.43359375;
  double index_shifter = 70368744177665.0;  // 2^46 + 1: the ulp of m + shifter is 1/64
  double splitter = 8388608.0;              // 2^23: m_h keeps 29 fraction bits
  double log2_hi = std::bit_cast<double>(0x3fd34413509f8000ull);  // 0.3010299956640665
  double log2_lo = -8.532344317057107e-14;
  std::uint64_t domain_nan = 0x7ff8000000000000ull;
  // log10(1 + t/0.43359375) ~ t + t Q8(t), Q8 = q0 + q1 t + ... + q7 t^7, for |t| < 0.0034;
  // the approximation error is below 2^-62 relative.
  double q[8] = {0.0016161024074997103, -1.1550167667401798, 1.7758816353485936,
                 -3.0717952611199135,   5.667600559012126,   -10.89268808217976,
                 21.537397485614264,    -43.39945393331915};
};
constexpr Log10CoreConstants K{};

inline std::uint64_t bits(double v) { return std::bit_cast<std::uint64_t>(v); }
inline double from_bits(std::uint64_t b) { return std::bit_cast<double>(b); }

[[gnu::cold, gnu::noinline]] int log10_core_special(double x, double v, double* y) {
  const std::uint64_t b = bits(x);
  if ((b >> 52 & 0x7ff) == 0x7ff) {
    if (b == 0xfff0000000000000ull) {  // -inf
      *y = from_bits(K.domain_nan);
      return 19;
    }
    *y = x * x;  // +inf stays +inf; a NaN comes back quiet
    return 0;
  }
  if (v == 0) {  // +0 or -0
    *y = from_bits(0xfff0000000000000ull);
    return 18;
  }
  *y = from_bits(K.domain_nan);  // negative, subnormal ones included
  return 19;
}

}  // namespace

int Log10Core_64f(const double* x, double* y) {
  const double xv = *x;
  const unsigned exponent = static_cast<unsigned>(bits(xv) >> 52) & 0x7ff;
  if (exponent == 0x7ff) [[unlikely]]
    return log10_core_special(xv, xv, y);
  // Zeros and subnormals are scaled by 2^60 (exactly), the exponent corrected by -60. The
  // kernels pass no positive normal number; one is computed the same way without the scaling.
  const bool scaled = exponent == 0;
  const double v = scaled ? xv * K.subnormal_scale : xv;
  if (!(v > 0)) [[unlikely]]
    return log10_core_special(xv, v, y);
  const std::uint64_t b = bits(v);
  // e log10 2 as hi (exact: 11 bits times 37) and lo.
  const double e = static_cast<double>(static_cast<int>(b >> 52) - (scaled ? 1083 : 1023));
  double hi = e * K.log2_hi;
  double lo = e * K.log2_lo;
  // m in [1, 2); j = round(64 (m - 1)), ties to even, from the low 7 bits of m + 2^46 + 1.
  const double m = from_bits((b & 0x800fffffffffffffull) | 0x3ff0000000000000ull);
  const unsigned j = static_cast<unsigned>(bits(m + K.index_shifter) & 0x7f);
  const Log10RcpRow& row = Log10RcpTable_64f[j];
  hi = hi + row.t_hi;  // exact
  lo = lo + row.t_lo;
  // m = m_h + m_l, m_h with 29 fraction bits so that R m_h (14 x 30 bits) is exact.
  const double m_h = (m + K.splitter) - K.splitter;
  const double m_l = m - m_h;
  // R m - 0.43359375 = a + b, both exact; t = a + b rounded.
  const double a = std::fma(row.R, m_h, -K.scale);
  const double bb = row.R * m_l;
  const double t = a + bb;
  // Q8(t) by Horner's rule from q7.
  double Q = K.q[7];
  for (int i = 6; i >= 0; --i) Q = std::fma(Q, t, K.q[i]);
  // log10 = hi + a + (b + t Q): hi + a is exact (multiples of 2^-44 below 2^9); the low part
  // gathers Q b, b and Q a in that order.
  hi = hi + a;
  lo = std::fma(Q, bb, lo);
  lo = bb + lo;
  lo = std::fma(a, Q, lo);
  *y = hi + lo;
  return 0;
}

}  // namespace qx
