// LogCore_64f: scalar natural logarithm of one double (see log_core_64f.h).
#include "common/log_core_64f.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace qx {
namespace {

struct LogCoreConstants {
  double ln2_hi = std::bit_cast<double>(0x3fe62e42fefa3800ull);  // ln 2 to a multiple of 2^-42
  double ln2_lo = std::bit_cast<double>(0x3d2ef35793c76730ull);  // ln 2 - ln2_hi, rounded
  double index_shifter = std::bit_cast<double>(0x42d0000000000040ull);  // 2^46 + 1: ulp 1/64
  double split_shifter = std::bit_cast<double>(0x4140000000000000ull);  // 2^21: ulp 2^-31
  double subnormal_scale = std::bit_cast<double>(0x43b0000000000000ull);  // 2^60
  std::uint64_t domain_nan = 0x7ff8000000000000ull;
  // ln(1 + r) ~ r + r^2 P(r), P = c1 + c2 r + ... + c7 r^6, for |r| < 0.0084 (the reduction's
  // range); the approximation error is below 2^-64 relative to ln(1 + r) there.
  double c[7] = {
      std::bit_cast<double>(0xbfe0000000000000ull),  // c1 = -0.5
      std::bit_cast<double>(0x3fd5555555555613ull),  // c2 =  0.33333333333334386
      std::bit_cast<double>(0xbfd0000000000262ull),  // c3 = -0.25000000000003386
      std::bit_cast<double>(0x3fc9999997b36c81ull),  // c4 =  0.19999999911565072
      std::bit_cast<double>(0xbfc555555228b38full),  // c5 = -0.1666666651884978
      std::bit_cast<double>(0x3fc249c02481059dull),  // c6 =  0.1428756883852146
      std::bit_cast<double>(0xbfc000b405a2836dull),  // c7 = -0.1250214602960357
  };
};
constexpr LogCoreConstants K{};

inline std::uint64_t bits(double v) { return std::bit_cast<std::uint64_t>(v); }
inline double from_bits(std::uint64_t b) { return std::bit_cast<double>(b); }

// Infinities, NaNs, zeros and negative numbers: what the table path never sees.
[[gnu::cold, gnu::noinline]] int log_core_special(double x, double v, double* y) {
  const std::uint64_t b = bits(x);
  if ((b >> 52 & 0x7ff) == 0x7ff) {
    if (b == 0xfff0000000000000ull) {  // -inf: outside the domain
      *y = from_bits(K.domain_nan);
      return 19;
    }
    *y = x * x;  // +inf stays +inf; a NaN comes back quiet with its sign and payload
    return 0;
  }
  if (v == 0) {  // +0 or -0: the pole
    *y = from_bits(0xfff0000000000000ull);
    return 18;
  }
  *y = from_bits(K.domain_nan);  // a negative number, subnormal ones included
  return 19;
}

}  // namespace

double LogCoreTable_64f(double v, int bias, LogSquare square) {
  const std::uint64_t b = bits(v);
  // x = 2^e m: e from the biased exponent, m in [1, 2) under the exponent of 1.0.
  const double e = static_cast<double>(static_cast<int>(b >> 52) - bias);
  const double m = from_bits((b & 0x000fffffffffffffull) | 0x3ff0000000000000ull);
  // j = round(64 (m - 1)), ties to even: the ulp of m + 2^46 + 1 is 1/64, so its low 7 bits
  // are j (the extra 1 keeps j = 64 from wrapping to 0).
  const unsigned j = static_cast<unsigned>(bits(m + K.index_shifter) & 0x7f);
  // m = m_hi + m_lo, m_hi a multiple of 2^-31, so rcp_j m_hi (12 x 32 bits) is exact.
  const double m_hi = (m + K.split_shifter) - K.split_shifter;
  const double m_lo = m - m_hi;
  const LogRcpRow& row = LogRcpTable_64f[j];
  // r = rcp_j m - 1 = r_hi + r_lo, both parts exact; r_hi a multiple of 2^-42.
  const double r_hi = std::fma(row.rcp, m_hi, -1.0);
  const double r_lo = row.rcp * m_lo;
  const double r = r_hi + r_lo;
  // P(r) by Horner's rule from c7, one fma a step.
  double p = K.c[6];
  for (int i = 5; i >= 0; --i) p = std::fma(p, r, K.c[i]);
  // q = r^2 P(r), in the caller's order of rounding.
  const double q = square == LogSquare::Nested ? r * (r * p) : (r * r) * p;
  // High part: every term a multiple of 2^-42 and every partial sum below 2^10, so exact.
  const double hi = (e * K.ln2_hi + row.t_hi) + r_hi;
  // Low part, each operation rounded on its own (the product is not fused).
  const double lo = ((e * K.ln2_lo + row.t_lo) + r_lo) + q;
  return hi + lo;
}

int LogCore_64f(const double* x, double* y) {
  const double xv = *x;
  const std::uint64_t b = bits(xv);
  const unsigned exponent = static_cast<unsigned>(b >> 52) & 0x7ff;
  if (exponent == 0x7ff) [[unlikely]]
    return log_core_special(xv, xv, y);
  // Zeros and subnormals are scaled by 2^60 (exactly), and the exponent corrected by -60.
  const bool scaled = exponent == 0;
  const double v = scaled ? xv * K.subnormal_scale : xv;
  if (!(v > 0)) [[unlikely]]
    return log_core_special(xv, v, y);
  *y = LogCoreTable_64f(v, scaled ? 1083 : 1023, LogSquare::Nested);
  return 0;
}

}  // namespace qx
