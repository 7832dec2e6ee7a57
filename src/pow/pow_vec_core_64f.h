// The vector steps of the double power, per lane, shared by Pow 64f and the Powx 64f general
// paths (the same operations in the same order; a constant exponent is passed as y in every
// lane). Every operation is one double operation rounded to nearest unless it is written fma.
//
// Full accuracy (PowVecCore_64f): log2 x as a pair from the 1025-row reciprocal table
// (C/(1 + j/1024), 23 bits) with an exact reciprocal product and a degree-5 correction
// polynomial; the product with y from split factors; 2^(y log2 x) from 2^(j/128) pairs and a
// degree-5 polynomial. Half accuracy: ln x from the reciprocal estimate rounded to an integer
// c = 512..1024 and the values of the double logarithm table, a degree-4 polynomial, one
// product with y, and 2^(j/2048) with one linear term.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

#include "common/log_vec_core_64f.h"
#include "pow/pow_tables.h"

namespace qx::pow_lane {

inline std::uint64_t bits(double d) { return std::bit_cast<std::uint64_t>(d); }
inline double from_bits(std::uint64_t b) { return std::bit_cast<double>(b); }
inline std::int32_t high(double d) { return static_cast<std::int32_t>(bits(d) >> 32); }
inline std::int32_t low32(double d) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits(d))); }

// x is not a positive normal finite number: +-0, subnormals, negatives, infinities, NaNs.
inline bool base_flag(double x) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(high(x)) + 0x00100000u) < 0x00200000;
}
// |y| >= 2^1017, +-inf or NaN.
inline bool exponent_flag(double y) { return (high(y) & 0x7f800000) == 0x7f800000; }

constexpr double kShift45 = 52776558133248.0;  // 1.5 * 2^45

// log2 x as hi + lo for a positive normal x.
struct Log2Pair {
  double hi, lo;
};
inline Log2Pair log2_pair(double x) {
  const PowVecTable64f& T = PowVecTable_64f;
  constexpr double C = 1.4426949024200439;
  constexpr double a0 = 9.5979350332335112e-08, a1 = -0.3465736568077919, a2 = 0.16015105075297303,
                   a3 = -0.083256194960726712, a4 = 0.046167041872023737, a5 = -0.026667131649815552;
  const std::uint32_t hx = static_cast<std::uint32_t>(high(x));
  const double m = from_bits((bits(x) & 0x000fffffffffffffull) | 0x3ff0000000000000ull);
  const int j = static_cast<int>(((hx & 0x000ffe00u) + 0x200u) >> 10);
  const double c = T.t0[j];
  const double k = static_cast<double>(static_cast<std::int32_t>(hx - 0x3fe7fe00u) >> 20);
  const double mh = from_bits(bits(m) & 0x3ffffffff8000000ull);
  const double ml = m - mh;
  const double P = c * m;
  const double e = std::fma(c, ml, std::fma(c, mh, -P));
  const double t = P + (-C);
  const double S = T.t1[j][0] + k;
  const double H = t + S;
  const double Hlo = t + (S - H);
  const double H2 = H + e;
  const double H2lo = (H - H2) + e;
  const double lo = T.t1[j][1] + (H2lo + Hlo);
  const double u = t + e;
  const double q = std::fma(std::fma(std::fma(std::fma(std::fma(a5, u, a4), u, a3), u, a2), u, a1), u, a0);
  const double Lo = std::fma(q, u, lo);
  const double A = Lo + H2;
  return {A, Lo - (A - H2)};
}

// y log2 x reduced for 2^(j/128): Phi = y.hi A.hi (exact), N = 128 Phi rounded to nearest,
// r the rest of y log2 x - N/128 as one double.
struct Product {
  double phi;
  std::int32_t n;
  double r;
};
inline Product product(Log2Pair A, double y) {
  const double Ah = from_bits(bits(A.hi) & 0xfffffffff8000000ull);
  const double Al = A.hi - Ah;
  const double yh = from_bits(bits(y) & 0xfffffffff8000000ull);
  const double yl = y - yh;
  const double Phi = yh * Ah;
  const double cross = std::fma(yl, Ah, std::fma(yh, Al, yl * Al));
  const double Z = Phi + kShift45;
  return {Phi, low32(Z), (Phi - (Z + (-kShift45))) + (y * A.lo + cross)};
}

// The full-accuracy step: x^y for a lane that passes the lane test with the result limit
// `Limit` on the high word of |Phi| (0x408f3ffe for Pow, |Phi| < 999.99951171875; 0x408feffe
// for Powx, |Phi| < 1021.99951171875); flag is set for the lanes it cannot serve.
template <std::int32_t Limit> inline double full(double x, double y, bool& flag) {
  constexpr double e1 = 0.69314718055994529, e2 = 0.24022650695910069, e3 = 0.055504108664821576,
                   e4 = 0.0096181291076284769, e5 = 0.0013333558146428443;
  const Product p = product(log2_pair(x), y);
  const double r = p.r;
  const double* E = PowVecTable_64f.t2[p.n & 127];
  const double scale = from_bits(static_cast<std::uint64_t>(((p.n >> 7) + 1023) & 0x7ff) << 52);
  const double r2 = r * r;
  const double r4 = r2 * r2;
  double acc = E[0] * (r4 * std::fma(e5, r, e4)) + E[1];
  acc = E[0] * (r2 * std::fma(e3, r, e2)) + acc;
  acc = E[0] * (r * e1) + acc;
  const double v = E[0] + acc;
  flag = base_flag(x) || exponent_flag(y) || (high(p.phi) & 0x7fffffff) > Limit;
  return v * scale;
}

// The half-accuracy step; c is the single-precision reciprocal estimate of x's mantissa with
// the exponent of 2^-10, widened to double. Lanes with |y ln x| >= 708.39599609375 are flagged.
inline double half(double x, double y, double c, bool& flag) {
  constexpr double P2 = -0.49999999999988803, P3 = 0.33333333333308374, P4 = -0.2500003054940248;
  constexpr double ln2 = 0.69314718055994529, inv = 2954.639443740597, c1 = 0.00033850805268231294;
  constexpr double kShift52 = 6755399441055744.0;
  const double mp = from_bits((bits(x) & 0x000fffffffffffffull) | 0x3f50000000000000ull);
  const double E = static_cast<double>((bits(x) >> 52) & 0x7ff);
  const double ci = std::nearbyint(c);  // 512..1024 (round to nearest even in the guard's mode)
  const int row = static_cast<int>(ci) - 512;
  const double T = LogVecTable_64f.value[row];
  const double k = ci > 724.0 ? E - 1023.0 : E - 1022.0;
  const double u = std::fma(mp, ci, -1.0);
  const double q = std::fma(std::fma(P4, u, P3), u, P2);
  const double lnx = ln2 * k + ((u + (u * u) * q) + T);
  const double w = y * lnx;
  const double t = w * inv;
  const double Z = (t + (-0.5)) + kShift52;
  const std::int32_t N = low32(Z);
  const double f = t - (Z + (-kShift52));
  const double Tj = PowExp2Table_64f[N & 0x7ff];
  const double v = std::fma(c1 * f, Tj, Tj);
  flag = base_flag(x) || exponent_flag(y) || (high(w) & 0x7fffffff) > 0x4086232a;
  return from_bits(bits(v) + ((bits(Z) << 41) & 0xfff0000000000000ull));
}

}  // namespace qx::pow_lane
