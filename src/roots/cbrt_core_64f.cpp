// CbrtCore_64f: the cube root of one double in double-double arithmetic. With |x| = 2^(3q + k
// - 1023) m (a subnormal scaled by 2^300 first) and T = an 8-bit seed of m^(-1/3) for the 32nd
// of [1, 2) that holds m: 1 - d = T^3 m as a double-double (exact products, one split of m),
// cbrt(m) = T^2 m (1 - d)^(-2/3) with the series of (1 - d)^(-2/3) to d^12, |d| <= 1/32, then
// times 2^(k/3) as a (hi, lo) pair and 2^(q - 341). The value before the last rounding is within
// 2^-61 relative, so exact cubes come out exact (tests/roots/test_cbrt.cpp).
#include <bit>
#include <cmath>
#include <cstdint>

#include "roots/cbrt_core.h"
#include "roots/roots_tables.h"

namespace qx {

namespace {

struct DD {
  double hi, lo;
};
// Split(v, C): hi keeps 26 (C = 2^27 + 1) or 10 (C = 2^43 + 1) significant bits.
inline DD split(double v, double C) {
  const double t = v * C;
  const double hi = t - (t - v);
  return {hi, v - hi};
}
// TwoSum: s + e = a + b exactly.
inline DD two_sum(double a, double b) {
  const double s = a + b;
  const double u = b - s;
  const double w = s + u;
  const double e = (a + u) + (b - w);
  return {s, e};
}

}  // namespace

void CbrtCore_64f(double x, double* out) {
  const CbrtCoreTable64f& K = CbrtCoreTable_64f;
  const std::uint64_t b = std::bit_cast<std::uint64_t>(x);
  const int E = static_cast<int>((b >> 52) & 0x7ff);
  if (E == 2047) {
    *out = x + x;
    return;
  }
  if (x == 0.0) {
    *out = std::bit_cast<double>(b & 0x8000000000000000ull);
    return;
  }
  double a = std::fabs(x);
  int delta = 0;
  if (E == 0) {
    a = a * K.two300;
    delta = 100;
  }
  const std::uint64_t ba = std::bit_cast<std::uint64_t>(a);
  const int Ea = static_cast<int>(ba >> 52);
  const int q = (Ea * 21846) >> 16;  // floor(Ea/3)
  const int k = Ea - 3 * q;
  const double S = std::bit_cast<double>(static_cast<std::uint64_t>(q + 682 - delta) << 52);
  const double m = std::bit_cast<double>((ba & 0x000fffffffffffffull) | 0x3ff0000000000000ull);
  const double T = K.seed[(ba >> 47) & 31];
  const DD ms = split(m, K.split43);
  const double U = T * T;
  const double A = U * ms.hi;  // exact
  const double B = U * ms.lo;
  const double D = std::fma(-A, T, 1.0);  // 1 - T^3 m_hi, exact
  const DD Ds = split(D, K.split27);
  const double d_lo = Ds.lo - T * B;
  const double d = Ds.hi + d_lo;
  // Q(d) = ((1 - d)^(-2/3) - 1)/d = a_1 + a_2 d + ... + a_12 d^11
  double p = K.a[12];
  for (int i = 11; i >= 2; --i) p = std::fma(p, d, K.a[i]);
  const double t = d * p;
  const DD s1 = two_sum(t, K.a[0]);
  double qlo = s1.lo + K.a[1];
  const DD ss = split(s1.hi, K.split27);
  qlo = qlo + ss.lo;
  // d Q
  const double P_hi = Ds.hi * ss.hi;  // exact
  double P_lo = std::fma(qlo, Ds.hi, std::fma(ss.hi, d_lo, d_lo * qlo));
  const DD PP = split(P_hi, K.split27);
  P_lo = P_lo + PP.lo;
  // times T^2 m
  const double R_hi = A * PP.hi;
  const double R_lo = std::fma(A, P_lo, std::fma(B, PP.hi, B * P_lo));
  const DD s2 = two_sum(R_hi, A);
  const DD Ys = split(s2.hi, K.split27);
  const double Y_lo = B + (R_lo + (s2.lo + Ys.lo));
  // times 2^(k/3)
  const double C_hi = K.cuberoot2[k][0], C_lo = K.cuberoot2[k][1];
  const double z_lo = std::fma(Y_lo, C_hi, std::fma(Ys.hi, C_lo, C_lo * Y_lo));
  double z = Ys.hi * C_hi + z_lo;
  z = z * S;
  *out = z * K.sign[b >> 63];
}

}  // namespace qx
