// HypotCore_64f and HypotCore_32f (see hypot_core.h).
#include "common/hypot_core.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "common/sqrt_core_64f.h"

namespace qx {

namespace {

// Computes the hypotenuse of one pair. Both entry points copy their inputs before writing the
// result, settle infinities, NaNs and the double zero themselves, and pass the rest to
// finite_path. That routine scales by a power of two, sums the squares as a pair, takes the root
// by iteration and undoes the scaling. The float entry widens to double and shares it.
constexpr double f64b(std::uint64_t b) { return std::bit_cast<double>(b); }
inline int expfield(double v) { return static_cast<int>((std::bit_cast<std::uint64_t>(v) >> 52) & 0x7ff); }
// f must lie in 1..2046: 0 would give zero and 2047 infinity.
inline double pow2_field(int f) { return f64b(static_cast<std::uint64_t>(f) << 52); }

struct Split {
  double hi, lo;
};
// Multiplying by 2^27 + 1 leaves halves short enough that hi * hi is exact.
inline Split split(double v) {
  const double t = v * 134217729.0;
  const double hi = t - (t - v);
  return {hi, v - hi};
}

// The finite path, for finite a and b not both zero.
double finite_path(double a, double b) {
  const double A = std::fabs(a), B = std::fabs(b);
  const double M = A < B ? B : A;
  const double m = A < B ? A : B;
  const int E = expfield(M);
  double sigma, tau;
  if (E >= 25) {
    sigma = pow2_field(2048 - E);  // X in [4, 8)
    tau = pow2_field(E - 2);
  } else {
    sigma = pow2_field(2025 - E);  // X in [2^-72, 2^-20)
    tau = pow2_field(E + 21);
  }
  const double X = M * sigma, Y = m * sigma;  // exact
  const Split Xs = split(X);
  // Unsplit, Y sits wholly in lo, so Shi is just the exact Xs.hi^2 and Y^2 enters through Slo.
  Split Ys{0.0, Y};
  if (expfield(X) - expfield(Y) <= 6) Ys = split(Y);
  const double Shi = std::fma(Xs.hi, Xs.hi, Ys.hi * Ys.hi);
  const double Slo = std::fma(Ys.hi, Ys.lo, std::fma(Xs.lo, Xs.hi + X, Y * Ys.lo));
  const double S = Shi + Slo;
  // sqrt(Shi + Slo): S = 2^k z 2^-p, z in [1, 4)
  const std::uint64_t bs = std::bit_cast<std::uint64_t>(S);
  // For 3 and 4, S = 25 gives k = 4, p = 0, z = 1.5625; the root 1.25 times 2^2 is 5. Making k - p
  // even keeps the halving exact, also for negative k.
  const int k = static_cast<int>(bs >> 52) - 1023;
  const int p = k & 1;
  const double z = f64b((bs & 0x000fffffffffffffull) | 0x3ff0000000000000ull) * (p ? 2.0 : 1.0);
  const double r = RsqrtSeedTable_64f[256 * p + static_cast<int>((bs >> 44) & 0xff)];
  double h = 0.5 * r;
  double g = r * z;
  // g tends to sqrt(z) and h to 1/(2 sqrt(z)).
  for (int i = 0; i < 3; ++i) {
    const double e = std::fma(-g, h, 0.5);
    h = std::fma(h, e, h);
    g = std::fma(g, e, g);
  }
  const Split gs = split(g);
  const double c = pow2_field(p - k + 1023);
  // d becomes c (Shi + Slo) - g^2, largest terms first so that they cancel before the small ones
  // are added.
  double d = std::fma(c, Shi, -(gs.hi * gs.hi));
  d = std::fma(gs.lo, -2.0 * gs.hi, d);
  d = std::fma(-gs.lo, gs.lo, d);
  d = std::fma(c, Slo, d);
  const double y = std::fma(h, d, g);
  return (y * pow2_field((k - p) / 2 + 1023)) * tau;
}

}  // namespace

void HypotCore_64f(const double* ap, const double* bp, double* yp) {
  const double a = *ap, b = *bp;
  const std::uint64_t ba = std::bit_cast<std::uint64_t>(a), bb = std::bit_cast<std::uint64_t>(b);
  const bool an = (ba & 0x7ff0000000000000ull) == 0x7ff0000000000000ull;
  const bool bn = (bb & 0x7ff0000000000000ull) == 0x7ff0000000000000ull;
  if (an || bn) {
    const bool ainf = an && (ba & 0x000fffffffffffffull) == 0;
    const bool binf = bn && (bb & 0x000fffffffffffffull) == 0;
    // Squaring turns -inf into +inf and keeps a NaN.
    if (an && !bn) *yp = a * a;
    else if (!an) *yp = b * b;
    else if (ainf) *yp = a * a;
    else if (binf) *yp = b * b;
    else *yp = a * b;
    return;
  }
  // finite_path needs a nonzero S to take an exponent from; -0 also matches here and yields +0.
  if (a == 0.0 && b == 0.0) {
    *yp = 0.0;
    return;
  }
  *yp = finite_path(a, b);
}

void HypotCore_32f(const float* ap, const float* bp, float* yp) {
  const float a = *ap, b = *bp;
  const std::uint32_t ba = std::bit_cast<std::uint32_t>(a), bb = std::bit_cast<std::uint32_t>(b);
  const bool an = (ba & 0x7f800000u) == 0x7f800000u;
  const bool bn = (bb & 0x7f800000u) == 0x7f800000u;
  if (an || bn) {
    const bool ainf = an && (ba & 0x007fffffu) == 0;
    const bool binf = bn && (bb & 0x007fffffu) == 0;
    if (an && !bn) *yp = a * a;
    else if (!an) *yp = b * b;
    else if (ainf) *yp = a * a;
    else if (binf) *yp = b * b;
    else *yp = a * b;
    return;
  }
  if (a == 0.0f && b == 0.0f) {
    *yp = 0.0f;
    return;
  }
  *yp = static_cast<float>(finite_path(a, b));  // one rounding of the double result
}

}  // namespace qx
