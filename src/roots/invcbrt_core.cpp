// InvCbrtCore_32f and InvCbrtCore_64f. With |x| = 2^(3Q + k) m, m in [1, 2): y = 2^k m in
// [1, 8), an 8-bit seed T of y^(-1/3) from InvCbrtSeedTable_64f, t = 1 - T^3 y formed with one
// rounding (T^3 exact, y split at 2^37 so that T^3 y_hi is exact), and y^(-1/3) =
// T (1 - t)^(-1/3) = T (1 + t/3 + t^2 P(t)), |t| < 0.024, with t/3 carried in two parts and the
// large part added to T by an exact two-sum. Measured worst 0.506 ulp (64f) on 3 10^5 random doubles
// against MPFR (tests/roots/test_invcbrt.cpp); the float routine rounds the double once.
//
// The exponent e is split as e = 3Q + k, 0 <= k <= 2, from e/3 rounded toward zero and a
// negative remainder moved up by 3: a split that rounds down instead would leave a remainder of
// 3 for negative multiples of 3 and read past the 97 seeds (row 32k + j up to 128).
#include "roots/invcbrt_core.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "roots/roots_tables.h"

namespace qx {

namespace {

constexpr double f64b(std::uint64_t b) { return std::bit_cast<double>(b); }

// (1 - t)^(-1/3) = 1 + t/3 + t^2 (a2 + a3 t + ... + a8 t^6)
constexpr double kA[9] = {0, 0, f64b(0x3fcc71c71c71c7c6ull), f64b(0x3fc61f9add3d926eull),
    f64b(0x3fc26fabb82a92c1ull), f64b(0x3fbff4c2cad96dc0ull), f64b(0x3fbc67d1021abd48ull),
    f64b(0x3fb9b8dcfa1cbb4bull), f64b(0x3fb76e1b29541c7aull)};
constexpr double kC1hi = f64b(0x3fd5556000000000ull);  // 43691 2^-17, 16 bits
constexpr double kC1lo = f64b(0xbec555555556eeb1ull);  // 1/3 - C1hi

struct Split {
  double hi, lo;
};
inline Split split37(double v) {
  const double p = v * 137438953472.0;  // 2^37
  const double hi = p - (p - v);
  return {hi, v - hi};
}

// e = 3Q + k with 0 <= k <= 2, from q0 = e/3 rounded toward zero.
struct ExpSplit {
  int Q, k;
};
inline ExpSplit split_exponent(int q0, int e) {
  const int rem = e - 3 * q0;
  if (rem < 0) return {q0 - 1, rem + 3};
  return {q0, rem};
}

// (2^k m)^(-1/3) for m in [1, 2), to nearly double precision.
double reduced(double m, int k) {
  double y = m;
  for (int i = 0; i < k; ++i) y = y + y;
  const int j = static_cast<int>(std::bit_cast<std::uint64_t>(m + 140737488355329.0) & 63);
  const double T = InvCbrtSeedTable_64f[32 * k + j];
  const Split ys = split37(y);
  const double T3 = T * (T * T);              // exact
  const double A = std::fma(-T3, ys.hi, 1.0);  // exact
  const double bl = T3 * ys.lo;
  const double t = A - bl;
  double P = kA[8];
  for (int i = 7; i >= 2; --i) P = std::fma(P, t, kA[i]);
  double w = t * (t * P);
  const Split As = split37(A);
  w = std::fma(t, kC1lo, w);
  w = std::fma(bl, -kC1hi, w);
  w = std::fma(kC1hi, As.lo, w);
  w = T * w;
  const double u = (T * As.hi) * kC1hi;  // exact
  const double S = T + u;
  const double es = u + (T - S);
  return S + (w + es);
}

}  // namespace

int InvCbrtCore_32f(const float* xp, float* yp) {
  const float x = *xp;
  const std::uint32_t b = std::bit_cast<std::uint32_t>(x);
  if ((b & 0x7f800000u) == 0x7f800000u) {
    const float z = (b & 0x007fffffu) ? x : 0.0f;
    *yp = z / x;  // +-inf gives +-0, a NaN itself made quiet
    return 0;
  }
  const double v = x;  // exact; float subnormals are normal doubles
  if (v == 0.0) {
    *yp = 1.0f / x;
    return 18;
  }
  const std::uint64_t bv = std::bit_cast<std::uint64_t>(v);
  const int e = static_cast<int>((bv >> 52) & 0x7ff) - 1023;
  const double m = f64b((bv & 0x000fffffffffffffull) | 0x3ff0000000000000ull);
  const ExpSplit s = split_exponent((e * 21846) / 65536, e);  // e/3 toward zero, |e| <= 149
  const double R = reduced(m, s.k);
  const double scale = f64b((bv & 0x8000000000000000ull) | (static_cast<std::uint64_t>(1023 - s.Q) << 52));
  *yp = static_cast<float>(R * scale);
  return 0;
}

int InvCbrtCore_64f(const double* xp, double* yp) {
  const double x = *xp;
  const std::uint64_t b = std::bit_cast<std::uint64_t>(x);
  if ((b & 0x7ff0000000000000ull) == 0x7ff0000000000000ull) {
    const double z = (b & 0x000fffffffffffffull) ? x : 0.0;
    *yp = z / x;
    return 0;
  }
  const bool tiny = (b & 0x7ff0000000000000ull) == 0;
  double a = f64b(b & 0x7fffffffffffffffull);
  if (tiny) a = a * 0x1p90;
  if (!(a > 0.0)) {
    *yp = 1.0 / x;
    return 18;
  }
  const std::uint64_t ba = std::bit_cast<std::uint64_t>(a);
  const int e = static_cast<int>(ba >> 52) - 1023;
  const double m = f64b((ba & 0x000fffffffffffffull) | 0x3ff0000000000000ull);
  // e/3 toward zero: the 32-bit product e * 21846 shifted right by 16 (unsigned) plus its sign
  // bit, read as a signed 16-bit integer
  const std::uint32_t prod = static_cast<std::uint32_t>(e * 21846);
  const int q0 = static_cast<std::int16_t>(static_cast<std::uint16_t>((prod >> 16) + (prod >> 31)));
  const ExpSplit s = split_exponent(q0, e);
  const int Qp = tiny ? s.Q + 2018 : s.Q;  // + 2018 acts as - 30 in the 11-bit field
  const double R = reduced(m, s.k);
  const std::uint32_t hi = static_cast<std::uint32_t>(b >> 32 & 0x80000000u) |
                           ((0x3ff00000u - (static_cast<std::uint32_t>(Qp) << 20)) & 0x7ff00000u);
  *yp = R * f64b(static_cast<std::uint64_t>(hi) << 32);
  return 0;
}

}  // namespace qx
