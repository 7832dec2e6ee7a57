// Pow3o2Core_32f and Pow3o2Core_64f. With x = 2^(2q - bias + p) m, m in [1, 2) and c_j the
// centre of the 32nd of [1, 2) that holds m, x^(3/2) = 2^(3q - ...) (2^p c_j)^(3/2) (1 + t)^(3/2)
// with t = (m - c_j)/c_j, |t| <= 1/65: the table holds (2^p c_j)^(3/2) as a (hi, lo) pair and
// 1 + t P(t) is a short series. Tiny inputs are scaled by 2^60 and their results by 2^-90.
#include "roots/pow3o2_core.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "roots/roots_tables.h"

namespace qx {

namespace {
constexpr float f32b(std::uint32_t b) { return std::bit_cast<float>(b); }
constexpr double f64b(std::uint64_t b) { return std::bit_cast<double>(b); }
}  // namespace

// Not always correctly rounded: 0.5 ulp from the last addition plus about 2^-30 relative from
// the table's pair and the series (measured worst over every float: see the accuracy table).
int Pow3o2Core_32f(const float* xp, float* yp) {
  float x = *xp;
  std::uint32_t b = std::bit_cast<std::uint32_t>(x);
  if ((b & 0x7fffffffu) > 0x7f800000u) {  // NaN: quiet, sign and payload kept
    *yp = 0.0f + x;
    return 0;
  }
  if (b == 0x7f800000u) {
    *yp = x;
    return 0;
  }
  if ((b & 0x7fffffffu) == 0) {
    *yp = 0.0f;
    return 0;
  }
  if (b >> 31) {
    *yp = f32b(0x7fc00000u);
    return 19;
  }
  if (b >= 0x6a214518u || b < 0x0d000000u) {  // the power rounds to +inf, or lies below 2^-150
    *yp = x * x;
    return 0;
  }
  const bool scaled = b < 0x16000000u;  // below 2^-83
  if (scaled) {
    x = x * f32b(0x5d800000u);  // 2^60
    b = std::bit_cast<std::uint32_t>(x);
  }
  const int E = static_cast<int>(b >> 23);
  const int q = (E - 1) >> 1;
  const int p = (E - 1) & 1;
  const int j = static_cast<int>((b >> 18) & 31);
  const float m = f32b((b & 0x007fffffu) | 0x3f800000u);
  const float c = f32b((b & 0x007c0000u) | 0x3f820000u);
  const float t = (c - m) * Pow3o2Table_32f.R[j];  // R[j] = -1/c_j
  float P = std::fma(f32b(0xbc400000u), t, f32b(0x3cc00366u));  // a5 t + a4
  P = std::fma(P, t, f32b(0xbd800000u));                         // a3 = -1/16
  P = std::fma(P, t, f32b(0x3ec00000u));                         // a2 = 3/8
  P = std::fma(P, t, f32b(0x3fc00000u));                         // a1 = 3/2
  const float w = t * P;
  const float* T = Pow3o2Table_32f.T[32 * p + j];
  const float z = std::fma(T[0], w, T[1]);
  const float u = T[0] + z;
  float y = u * f32b(static_cast<std::uint32_t>(3 * q - 62) << 23);  // 2^(3q - 189), exact
  if (scaled) y = y * f32b(0x12800000u);                             // 2^-90, rounds once
  *yp = y;
  return 0;
}

int Pow3o2Core_64f(const double* xp, double* yp) {
  double x = *xp;
  std::uint64_t b = std::bit_cast<std::uint64_t>(x);
  std::uint32_t hi = static_cast<std::uint32_t>(b >> 32);
  const std::uint32_t lo = static_cast<std::uint32_t>(b);
  if ((hi & 0x7ff00000u) == 0x7ff00000u && b != 0xfff0000000000000ull) {
    *yp = x + 0.0;  // +inf stays, a NaN comes back quiet
    return 0;
  }
  if ((hi & 0x7fffffffu) == 0 && lo == 0) {
    *yp = 0.0;
    return 0;
  }
  if (b >> 63) {
    *yp = f64b(0x7ff8000000000000ull);
    return 19;
  }
  if (b >= 0x6a9965fea53d6e3dull) {  // the smallest double whose power rounds to +inf
    *yp = x * x;
    return 0;
  }
  bool scaled = false;
  if (b < 0x1570000000000000ull) {  // below 2^-680
    if (b < 0x132ff00000000000ull) {
      *yp = x * x;  // +0
      return 0;
    }
    x = x * 0x1p60;
    b = std::bit_cast<std::uint64_t>(x);
    hi = static_cast<std::uint32_t>(b >> 32);
    scaled = true;
  }
  const int e = static_cast<int>(b >> 52);
  const int q = (e - 1) >> 1;
  const int p = (e - 1) & 1;
  const int j = static_cast<int>((hi >> 15) & 31);
  const double m = f64b((b & 0x000fffffffffffffull) | 0x3ff0000000000000ull);
  const double c = f64b(static_cast<std::uint64_t>((hi & 0x000f8000u) | 0x3ff04000u) << 32);
  const double t = (m - c) * Pow3o2Table_64f.R[j];
  double P = f64b(0x3f68c275dde58ddeull);        // p8
  P = std::fma(P, t, f64b(0xbf720126fdb2336dull));  // p7
  P = std::fma(P, t, f64b(0x3f7bffffed69dbfdull));  // p6
  P = std::fma(P, t, f64b(0xbf87fffffa12d892ull));  // p5
  P = std::fma(P, t, f64b(0x3f980000000016f2ull));  // p4
  P = std::fma(P, t, f64b(0xbfb000000000024eull));  // p3
  P = std::fma(P, t, 0.375);                        // p2
  P = std::fma(P, t, 1.5);                          // p1
  const double* T = Pow3o2Table_64f.T[32 * p + j];
  double v = std::fma(T[0], t * P, T[1]);
  v = T[0] + v;
  const std::uint32_t shi = (static_cast<std::uint32_t>(3 * q) << 20) + 0xe0200000u;
  double y = v * f64b(static_cast<std::uint64_t>(shi) << 32);  // 2^(3q - 1533), exact
  if (scaled) y = y * 0x1p-90;
  *yp = y;
  return 0;
}

}  // namespace qx
