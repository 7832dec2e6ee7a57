// The full-range scalar sine and cosine of one double; see sincos_core_64f.h.
//
// Stage 1 brings |x| >= 2^17 to r_hi + r_lo, |r| <= pi/4 (plus rounding), and a quadrant q:
//   2^17 <= |x| < 2^23: Cody-Waite with pi/4 = A1 + A2 + A3 + A4 (A1..A3 of 27-28 bits, so that
//                       n * Ai is exact for n < 2^24),
//   2^23 <= |x| < 2^30: Cody-Waite with pi/4 = B1 + .. + B5 (B1..B4 of 20-21 bits, n < 2^31),
//   |x| >= 2^30:        Payne-Hanek in units of pi/4 against 25-bit chunks of 4/pi (whole turns,
//                       multiples of 8 units, dropped by masking), times pi/4 in two parts.
// Stage 2 takes the nearest multiple M of pi/32 off (pi/32 in three parts) and rebuilds
// sin(a_j + rr + rl) = T1 + T3 rr + T0 rr + T1 (cos rr - 1) + (T3 + T0)(sin rr - rr) + rl cos
// with the row (T0, T1, T2, T3) of angle a_j, the cosine read as the sine of the row a quarter
// turn on. Taylor polynomials to rr^9 and rr^8 (|rr| <= pi/64) leave below 2^-60 relative.
#include "common/sincos_core_64f.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace qx {
namespace {

constexpr double d(std::uint64_t b) { return std::bit_cast<double>(b); }

struct SinCosCoreConstants {
  double F = d(0x3ff45f306dc9c883ull);   // 4/pi
  double A1 = d(0x3fe921fb54000000ull);  // pi/4, set A
  double A2 = d(0x3e010b4612000000ull);
  double A3 = d(0xbc2676733c000000ull);
  double A4 = d(0x3a61701b839a2520ull);
  double B1 = d(0x3fe921fa00000000ull);  // pi/4, set B
  double B2 = d(0x3ea5444300000000ull);
  double B3 = d(0xbd373dca00000000ull);
  double B4 = d(0xbbf3b39a00000000ull);
  double B5 = d(0x3a845c06e0e68948ull);
  double C = d(0x4198000000000000ull);   // 3 * 2^25: splits the Payne-Hanek fraction
  double H4 = d(0x3fe921fb40000000ull);  // pi/4 to 23 bits
  double L4 = d(0x3e64442d18469899ull);  // pi/4 - H4
  double K = d(0x40245f306dc9c883ull);   // 32/pi
  double S = d(0x4338000000000000ull);   // 1.5 * 2^52
  double P1 = d(0x3fb921fb54400000ull);  // pi/32, 31 bits
  double P2 = d(0x3d90b4611a600000ull);  // 32 bits
  double P3 = d(0x3b63198a2e037073ull);
  double s3 = d(0xbfc5555555555555ull), s5 = d(0x3f81111111111111ull);
  double s7 = d(0xbf2a01a01a01a01aull), s9 = d(0x3ec71de3a556c734ull);
  double c2 = d(0xbfe0000000000000ull), c4 = d(0x3fa5555555555555ull);
  double c6 = d(0xbf56c16c16c16c17ull), c8 = d(0x3efa01a01a01a01aull);
  double G = d(0x4360000000000000ull);   // 2^55
  double Gi = d(0x3c80000000000000ull);  // 2^-55
};
constexpr SinCosCoreConstants C;

// The reduced argument of stage 2 with the polynomial parts and the two row offsets.
struct Reduced {
  double rr, rl, sp, cp;
  unsigned sin_row, cos_row;
};

// Adds the term p to the pair (V, Err).
inline void add_term(double p, double& V, double& Err) {
  const double Vn = p + V;
  Err = Err + (p + (V - Vn));
  V = Vn;
}

// Stage 1, Cody-Waite (2^17 <= |x| < 2^30), e the biased exponent.
inline void cody_waite(double x, unsigned e, double& r_hi, double& r_lo, unsigned& q) {
  const double ax = std::fabs(x);
  const double y = ax * C.F;
  const std::int64_t k = static_cast<std::int64_t>(y);  // floor: y positive, below 2^31
  const std::int64_t N = k + (k & 1);                      // k rounded up to even
  const std::int64_t j = N / 2;
  const double n = static_cast<double>(N);
  double hi, lo;
  if (e <= 1045) {
    const double s0 = ax + n * -C.A1;
    const double m2 = n * C.A2;
    const double s1 = s0 - m2;
    const double e1 = (s0 - s1) - m2;
    const double m3 = n * C.A3;
    const double s2 = s1 - m3;
    const double e2 = (s1 - s2) - m3;
    lo = e1 + e2;
    hi = s2;
    lo = lo - C.A4 * n;
  } else {
    const double s0 = ax + n * -C.B1;
    const double m2 = n * C.B2;
    const double s1 = s0 - m2;
    const double e1 = (s0 - s1) - m2;
    const double m3 = n * C.B3;
    const double s2 = s1 - m3;
    const double e2 = (s1 - s2) - m3;
    lo = e1 + e2;
    const double s3 = lo + s2;
    lo = lo + (s2 - s3);
    const double m4 = n * C.B4;
    const double s4 = s3 - m4;
    const double e4 = (s3 - s4) - m4;
    lo = lo + e4;
    hi = s4;
    lo = lo - C.B5 * n;
  }
  const double sigma = std::signbit(x) ? -1.0 : 1.0;
  const double h = sigma * hi, l = sigma * lo;
  r_hi = h + l;
  r_lo = l + (h - r_hi);
  q = static_cast<unsigned>(std::signbit(x) ? -j : j) & 3u;
}

// Stage 1, Payne-Hanek (|x| >= 2^30), in units of pi/4; e the biased exponent.
inline void payne_hanek(double x, unsigned e, double& r_hi, double& r_lo, unsigned& q) {
  const std::uint64_t ab = std::bit_cast<std::uint64_t>(x) & 0x7fffffffffffffffull;
  const double X = std::bit_cast<double>(ab - (std::uint64_t{200} << 52));  // |x| * 2^-200
  const double xh = std::bit_cast<double>((ab - (std::uint64_t{200} << 52)) & ~std::uint64_t{0x7ffffff});
  const double xl = X - xh;
  const int E = static_cast<int>(e) - 1023;
  // k = floor((E - 30) / 25): E - 25k lies in 30..54.
  const unsigned k = (e * 83886u + 4206719224u) >> 21;
  const double* T = FourOverPiChunkTable_64f + k;
  double V = xl * T[0], Err = 0.0;
  add_term(xh * T[1], V, Err);
  // Whole turns: clear the bits of W below 2^3 units (multiples of 8 units are whole turns).
  const double W = Err + V;
  const int clear = 67 - (E - 25 * static_cast<int>(k));
  const double Wp = std::bit_cast<double>(std::bit_cast<std::uint64_t>(W) & (~std::uint64_t{0} << clear));
  V = V - Wp;
  add_term(xl * T[1], V, Err);
  add_term(xh * T[2], V, Err);
  // Integer part I (units of pi/4): an odd I takes one unit more, so that |f| <= 1.
  const double L2 = xl * T[2], H3 = xh * T[3];
  const double Y = ((Err + V) + L2) + H3;
  const double I = std::floor(Y);
  V = V - I;
  {
    const double Vn = Err + V;
    Err = Err + (V - Vn);
    V = Vn;
  }
  const std::int64_t Ii = static_cast<std::int64_t>(I);
  if (Ii & 1) V = V + -1.0;
  const std::int64_t j = (Ii + 1) >> 1;
  add_term(L2, V, Err);
  add_term(H3, V, Err);
  add_term(xl * T[3], V, Err);
  add_term(xh * T[4], V, Err);
  add_term(xl * T[4], V, Err);
  add_term(xh * T[5], V, Err);
  add_term(std::fma(xl, T[5], xh * T[6]), V, Err);
  add_term(std::fma(xl, T[6], xh * T[7]), V, Err);
  const double o = std::fma(xl, T[7], xh * T[8]);
  const double Vf = o + V;
  // hi keeps at most 27 bits so that H4 * hi is exact.
  const double vc = Vf * C.C;
  const double hi = (vc + Vf) - vc;
  const double lo = Err + (o + (V - hi));
  double w = (lo + hi) * C.L4;
  w = std::fma(C.H4, lo, w);
  const double p = C.H4 * hi;
  const double R = w + p;
  const double R_lo = w + (p - R);
  const double sigma = std::signbit(x) ? -1.0 : 1.0;
  r_hi = sigma * R;
  r_lo = sigma * R_lo;
  q = static_cast<unsigned>(std::signbit(x) ? -j : j) & 3u;
}

// Stages 1 and 2 for a finite x of biased exponent e >= 771.
inline Reduced reduce(double x, unsigned e) {
  double r_hi = x, r_lo = 0.0;
  unsigned q = 0;
  if (e >= 1053) payne_hanek(x, e, r_hi, r_lo, q);
  else if (e >= 1040) cody_waite(x, e, r_hi, r_lo, q);
  // M = nearest integer to r_hi * 32/pi, from the low 32 bits of the shifted sum.
  double t = r_hi * C.K;
  t = t + C.S;
  const double M = t - C.S;
  const std::int32_t Mi = static_cast<std::int32_t>(std::bit_cast<std::uint64_t>(t));
  const double u = r_hi + M * -C.P1;
  const double rr = u - M * C.P2;
  const double err = ((u - rr) - M * C.P2) + M * -C.P3;
  const double rl = r_lo + err;
  const double z = rr * rr;
  const double ps = std::fma(std::fma(std::fma(C.s9, z, C.s7), z, C.s5), z, C.s3);
  const double sp = rr * (z * ps);
  const double pc = std::fma(std::fma(std::fma(C.c8, z, C.c6), z, C.c4), z, C.c2);
  const double cp = z * pc;
  const unsigned base = 4u * (static_cast<unsigned>(Mi) + 16u * q);
  return {rr, rl, sp, cp, (base & 0xffu) >> 2, ((base + 64u) & 0xffu) >> 2};
}

// sin(a_j + rr + rl) from row j.
inline double rebuild(const double* T, const Reduced& r) {
  const double T0 = T[0], T1 = T[1], T2 = T[2], T3 = T[3];
  const double u = T3 + T0;
  const double dd = u * r.sp;
  double v = std::fma(-T1, r.rr, u);
  v = std::fma(r.rl, v, T2);
  const double h1 = T3 * r.rr + T1;
  double e1 = (T1 - h1) + T3 * r.rr;
  e1 = v + e1;
  const double h2 = h1 + T0 * r.rr;
  const double e2 = (h1 - h2) + T0 * r.rr;
  double eps = e1 + e2;
  eps = eps + dd;
  eps = T1 * r.cp + eps;
  return h2 + eps;
}

inline unsigned exponent_of(double x) {
  return static_cast<unsigned>(std::bit_cast<std::uint64_t>(x) >> 52) & 0x7ffu;
}

inline bool is_inf(double x) {
  return (std::bit_cast<std::uint64_t>(x) & 0x7fffffffffffffffull) == 0x7ff0000000000000ull;
}

inline double tiny_sine(double x) { return x == 0.0 ? x : std::fma(x, C.G, -x) * C.Gi; }

}  // namespace

int SinCosCore_64f(const double* px, double* sinOut, double* cosOut) {
  const double x = *px;
  const unsigned e = exponent_of(x);
  if (e == 2047) {
    const double v = is_inf(x) ? x * 0.0 : x * x;
    *sinOut = v;
    *cosOut = v;
    return is_inf(x) ? 19 : 0;
  }
  if (e <= 770) {
    const double s = tiny_sine(x);
    const double c = x == 0.0 ? 1.0 : 1.0 - std::fabs(x);
    *sinOut = s;
    *cosOut = c;
    return 0;
  }
  const Reduced r = reduce(x, e);
  const double s = rebuild(SinCosPi32Table_64f[r.sin_row], r);
  const double c = rebuild(SinCosPi32Table_64f[r.cos_row], r);
  *sinOut = s;
  *cosOut = c;
  return 0;
}

int SinCore_64f(const double* px, double* out) {
  const double x = *px;
  const unsigned e = exponent_of(x);
  if (e == 2047) {
    *out = is_inf(x) ? x * 0.0 : x * x;
    return is_inf(x) ? 19 : 0;
  }
  if (e <= 770) {
    *out = tiny_sine(x);
    return 0;
  }
  const Reduced r = reduce(x, e);
  *out = rebuild(SinCosPi32Table_64f[r.sin_row], r);
  return 0;
}

int CosSpecialElement_64f(const double* px, double* out) {
  const double x = *px;
  const unsigned e = exponent_of(x);
  if (e == 2047) {
    *out = is_inf(x) ? x * 0.0 : x * x;
    return is_inf(x) ? 19 : 0;
  }
  if (e <= 770) {
    *out = 1.0 - std::fabs(x);
    return 0;
  }
  const Reduced r = reduce(x, e);
  *out = rebuild(SinCosPi32Table_64f[r.cos_row], r);
  return 0;
}

void CisSpecialElement_64fc(const double* x, Complex64fc* out) {
  double s, c;
  SinCosCore_64f(x, &s, &c);
  out->im = s;
  out->re = c;
}

}  // namespace qx
