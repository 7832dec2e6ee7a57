// Pow2o3Core_32f and Pow2o3Core_64f. With |x| = 2^(3q + k - bias) m (a subnormal scaled by 2^99
// first, q lowered by 33 to take back the 2^66 of its result) and c_j the centre of the 32nd of
// [1, 2) that holds m: |x|^(2/3) = S (2^k c_j)^(2/3) (1 + t)^(2/3), S = 2^(2q - 2 bias/3),
// t = (m - c_j)/c_j with |t| <= 1/65; the table holds (2^k c_j)^(2/3) as a (hi, lo) pair and
// 1 + t P(t) is the binomial series (to t^4 in single, t^8 in double precision).
#include "roots/pow2o3_core.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "roots/roots_tables.h"

namespace qx {

namespace {
constexpr float f32b(std::uint32_t b) { return std::bit_cast<float>(b); }
constexpr double f64b(std::uint64_t b) { return std::bit_cast<double>(b); }
constexpr double kP64[8] = {f64b(0x3fe5555555555555ull), f64b(0xbfbc71c71c71c71cull),
    f64b(0x3fa948b0fcd6e9e0ull), f64b(0xbf9d7f7926fabb86ull), f64b(0x3f93aa50c4a727afull),
    f64b(0xbf8c67c9ff9c1ce0ull), f64b(0x3f85a46924462e61ull), f64b(0xbf812228920ce4b8ull)};
}  // namespace

void Pow2o3Core_32f(float x, float* r) {
  std::uint32_t b = std::bit_cast<std::uint32_t>(x);
  std::uint32_t a = b & 0x7fffffffu;
  if (a - 0x7f800000u <= 0x80800000u) {  // a = 0 or a >= 0x7f800000
    *r = x * x;
    return;
  }
  int q, k;
  if (a >= 0x00800000u) {
    const int n = static_cast<int>(((b >> 23) - 1) & 0xff);
    q = (n * 171) >> 9;  // n div 3 for n < 512
    k = n - 3 * q;
  } else {
    const float y = x * f32b(0x71000000u);  // 2^99, exact
    b = std::bit_cast<std::uint32_t>(y);
    a = b & 0x7fffffffu;
    const int n = static_cast<int>(a >> 23) - 1;
    q = n / 3;
    k = n - 3 * q;
    q -= 33;
  }
  const int j = static_cast<int>((b >> 18) & 31);
  const float m = f32b((a & 0x007fffffu) | 0x3f800000u);
  const float c = f32b((a & 0x007c0000u) | 0x3f820000u);
  const float S = f32b((static_cast<std::uint32_t>(q) << 24) + 0x15800000u);  // 2^(2q - 84)
  const float* hl = Pow2o3HiLoTable_32f[32 * k + j];
  const float H = S * hl[0];
  const float L = S * hl[1];
  const float t = (m - c) * Pow2o3RcpTable_32f[j];
  float p = std::fma(f32b(0xbcebfbc9u), t, f32b(0x3d4a4588u));  // -7/243 t + 4/81
  p = std::fma(p, t, f32b(0xbde38e39u));                         // -1/9
  p = std::fma(p, t, f32b(0x3f2aaaabu));                         // 2/3
  const float u = t * p;
  const float v = std::fma(H, u, L);
  *r = H + v;
}

void Pow2o3Core_64f(const double* xp, double* r) {
  double x = *xp;
  std::uint64_t b = std::bit_cast<std::uint64_t>(x);
  std::uint32_t h = static_cast<std::uint32_t>(b >> 32);
  std::uint32_t ix = h & 0x7fffffffu;
  std::uint32_t lo = static_cast<std::uint32_t>(b);
  if (ix > 0x7fefffffu || (ix == 0 && lo == 0)) {
    *r = x * x;
    return;
  }
  int q;
  if (ix < 0x00100000u) {
    x = x * 0x1p99;  // exact
    b = std::bit_cast<std::uint64_t>(x);
    h = static_cast<std::uint32_t>(b >> 32);
    ix = h & 0x7fffffffu;
    lo = static_cast<std::uint32_t>(b);
    q = static_cast<int>((static_cast<std::uint64_t>(ix) * 0x2aaaaaabu) >> 51) - 33;
  } else {
    q = static_cast<int>((static_cast<std::uint64_t>(ix) * 0x2aaaaaabu) >> 51);  // floor(E/3)
  }
  const int E = static_cast<int>(ix >> 20);
  const int k = E - 3 * ((E * 0x5556) >> 16);
  const int j = static_cast<int>((h >> 15) & 31);
  const double m = f64b((static_cast<std::uint64_t>((ix & 0x000fffffu) | 0x3ff00000u) << 32) | lo);
  const double c = f64b(static_cast<std::uint64_t>((ix & 0x000f8000u) | 0x3ff04000u) << 32);
  const double d = m - c;  // exact
  const double s = f64b(static_cast<std::uint64_t>((static_cast<std::uint32_t>(q) << 21) + 0x15500000u) << 32);
  const double H = s * Pow2o3HiLoTable_64f[32 * k + j][0];
  const double L = s * Pow2o3HiLoTable_64f[32 * k + j][1];
  const double t = d * Pow2o3RcpTable_64f[j];
  double p = kP64[7];
  for (int i = 6; i >= 0; --i) p = std::fma(p, t, kP64[i]);
  *r = H + std::fma(H, t * p, L);
}

}  // namespace qx
