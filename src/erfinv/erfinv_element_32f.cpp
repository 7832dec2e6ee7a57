// Special-element routines of the single-precision inverse error function kernels.
//
// ErfInvSpecial_32f settles zeros, |x| < 2^-24 (as x sqrt(pi)/2, exact to 2^-49 relative, then
// one rounding), the poles, |x| > 1, infinities and NaNs, and leaves every other slot as the
// kernel's vector path wrote it. ErfcInvSpecial_32f and CdfNormInvSpecial_32f evaluate the deep
// lower tail in double precision: r = sqrt(-ln y) from a 16-entry logarithm and a 32-entry
// square-root reduction with short series, then erfcinv(y) = r P(r)/Q(r), a (6, 6) rational
// function whose relative error is below 1.9e-12 for 1.442 <= r <= 10.163 (y from 1/8 down to
// 2^-149). The double result lies within 2.7e-12 of erfcinv, so the float result is correctly
// rounded except within about 5e-5 ulp of a midpoint.
#include <bit>
#include <cmath>
#include <cstdint>

#include "erfinv/erfinv_element.h"
#include "qelfx.h"

namespace qx {

// R[k]: next to the reciprocal of the midpoint of [1 + k/16, 1 + (k+1)/16) (k < 16) and of
// [2 + (k-16)/8, 2 + (k-15)/8) (k >= 16), the nearest double except at k = 1, 17, 22, 23, 24,
// 26, 29, 30 (the next one up); L[j] = -ln R[j], S[k] = 1/sqrt(R[k]) of the stored values,
// each rounded to nearest (the tests check the rule with MPFR).
extern const double InvErfRcpTable_32f[32];
extern const double InvErfLnTable_32f[16];
extern const double InvErfSqrtTable_32f[32];

namespace {

constexpr std::uint32_t kDefaultNaN_32f = 0xffc00000u;  // sign set, quiet: 0 x inf, 0/0
constexpr std::uint32_t kPlusInf_32f = 0x7f800000u;
constexpr std::uint32_t kMinusInf_32f = 0xff800000u;

}  // namespace

alignas(64) const double InvErfRcpTable_32f[32] = {
    0.9696969696969697,  0.9142857142857144,  0.8648648648648649,  0.8205128205128205,
    0.7804878048780488,  0.7441860465116279,  0.7111111111111111,  0.6808510638297872,
    0.6530612244897959,  0.6274509803921569,  0.6037735849056604,  0.5818181818181818,
    0.5614035087719298,  0.5423728813559322,  0.5245901639344263,  0.5079365079365079,
    0.48484848484848486, 0.4571428571428572,  0.43243243243243246, 0.41025641025641024,
    0.3902439024390244,  0.37209302325581395, 0.3555555555555556,  0.34042553191489366,
    0.326530612244898,   0.3137254901960784,  0.30188679245283023, 0.2909090909090909,
    0.2807017543859649,  0.27118644067796616, 0.2622950819672132,  0.25396825396825395};
alignas(64) const double InvErfLnTable_32f[16] = {
    0.03077165866675366, 0.08961215868968704, 0.14518200984449783, 0.19782574332991992,
    0.2478361639045812,  0.2954642128938359,  0.3409265869705932,  0.38441169891033206,
    0.42608439531090014, 0.46608972992459924, 0.5045560107523953,  0.5415972824327444,
    0.5773153650348236,  0.6118015411059929,  0.6451379613735847,  0.6773988235918061};
alignas(64) const double InvErfSqrtTable_32f[32] = {
    1.015504800579495,  1.0458250331675945, 1.0752906583803283, 1.103970108290981,
    1.1319231422671772, 1.159202311936963,  1.1858541225631423, 1.2119199643540823,
    1.2374368670764582, 1.2624381172952597, 1.286953767623375,  1.3110110602126894,
    1.334634781503914,  1.357847561400027,  1.3806701271484076, 1.403121520040228,
    1.4361406616345072, 1.479019945774904,  1.5206906325745548, 1.5612494995995996,
    1.6007810593582121, 1.6393596310755,    1.6770509831248421, 1.713913650100261,
    1.75,               1.7853571071357126, 1.8200274723201295, 1.8540496217739157,
    1.8874586088176875, 1.920286436967152,  1.9525624189766633, 1.984313483298443};

namespace {

// erfcinv(y) = r P(r)/Q(r), r = sqrt(-ln y); Q monic of degree 6.
struct InvErfcTailCoeffs_32f {
  static constexpr double P[7] = {-0.6450464672369585, 44.691295572380426, 92.93161977843073,
                                  164.33735062464936,  127.03817107734285, 24.893836758717732,
                                  1.0000462738424927};
  static constexpr double Q[6] = {45.919189451305975, 116.47524058138094, 194.821520191325,
                                  200.8678561199943,  129.43615693639939, 24.902128134969256};
};

constexpr double kLn2 = 0.6931471805599453;
constexpr double kSqrt2 = 1.4142135623730951;
constexpr double kHalfSqrtPi = 0.886226925452758;  // 0x3fec5bf891b4ef6b

// ln(1 + u) = u - u^2/2 + c3 u^3 + ... on |u| <= 1/33, absolute error below 1.4e-13
constexpr double kLnC3 = 0.3333332815664372, kLnC4 = -0.2499999410336998,
                 kLnC5 = 0.2001825695263497, kLnC6 = -0.16684320900397767;
// sqrt(1 + u) = 1 + u/2 + b2 u^2 + ... on |u| <= 1/33, relative error below 6.3e-13
constexpr double kSqB2 = -0.12499999263337706, kSqB3 = 0.062499987435133186,
                 kSqB4 = -0.03908862702607046, kSqB5 = 0.027372607860466944;

// r P(r)/Q(r) at r = sqrt(-ln y), with r's sign set first when `negate` (CdfNormInv), and the
// numerator times sqrt(2) when `scale`. y is a positive normal double below 1.
double InvErfcTail_32f(double y, bool negate, bool scale) {
  // ln y = e ln2 - ln R[j] + ln(1 + u), u = m R[j] - 1
  const std::uint64_t yb = std::bit_cast<std::uint64_t>(y);
  const int e = static_cast<int>(yb >> 52) - 1023;
  const int j = static_cast<int>((yb >> 48) & 0xf);
  const double m = std::bit_cast<double>((yb & 0x000fffffffffffffull) | 0x3ff0000000000000ull);
  const double u = std::fma(m, InvErfRcpTable_32f[j], -1.0);
  double t = kLnC6;
  t = std::fma(t, u, kLnC5);
  t = std::fma(t, u, kLnC4);
  t = std::fma(t, u, kLnC3);
  t = std::fma(t, u, -0.5);
  const double lu = std::fma(u * t, u, u);
  const double lam = std::fma(kLn2, static_cast<double>(e), InvErfLnTable_32f[j]) + lu;
  // sqrt(s), s = -ln y = 2^es ms: s = 2^(2 floor(es/2)) ms' with ms' in [1, 4)
  const double s = -lam;
  const std::uint64_t sb = std::bit_cast<std::uint64_t>(s);
  const int es = static_cast<int>(sb >> 52) - 1023;
  const int h = es & 1;
  const double ms = std::bit_cast<double>((sb & 0x000fffffffffffffull) |
                                          (static_cast<std::uint64_t>(1023 + h) << 52));
  const int k = static_cast<int>((sb >> 48) & 0xf) + 16 * h;
  const double g = std::bit_cast<double>(static_cast<std::uint64_t>(1023 + (es >> 1)) << 52);
  const double u2 = std::fma(ms, InvErfRcpTable_32f[k], -1.0);
  double sq = kSqB5;
  sq = std::fma(sq, u2, kSqB4);
  sq = std::fma(sq, u2, kSqB3);
  sq = std::fma(sq, u2, kSqB2);
  sq = std::fma(sq, u2, 0.5);
  sq = std::fma(sq, u2, 1.0);
  const double r = (g * InvErfSqrtTable_32f[k]) * sq;
  // the rational function
  using C = InvErfcTailCoeffs_32f;
  double pr = C::P[6];
  for (int i = 5; i >= 0; --i) pr = std::fma(pr, r, C::P[i]);
  double qr = r + C::Q[5];
  for (int i = 4; i >= 0; --i) qr = std::fma(qr, r, C::Q[i]);
  const double rs = negate ? -r : r;
  double num = pr * rs;
  if (scale) num = num * kSqrt2;
  return num / qr;
}

// The shared classification of ErfcInv (hi = 2) and CdfNormInv (hi = 1).
template <bool Cdf>
int TailSpecial_32f(const float* px, float* out) {
  const float x = *px;
  const std::uint32_t b = std::bit_cast<std::uint32_t>(x);
  constexpr float hi = Cdf ? 1.0f : 2.0f;
  if ((b & 0x7f800000u) == 0x7f800000u) {
    if ((b & 0x007fffffu) != 0) {
      *out = x * x;  // quiet, sign and payload kept
      return 0;
    }
    *out = std::bit_cast<float>(kDefaultNaN_32f);
    return StatusDomain;
  }
  if (x > 0.0f && x < hi) {
    // The kernels hand over 0 < x <= 2^-24 only. Larger arguments get the same tail formula,
    // reflected to y <= 1 (erfcinv(2 - y) = -erfcinv(y)): a defined value, accurate while
    // y <= 1/8.
    const double w = Cdf ? static_cast<double>(x) * 2.0 : static_cast<double>(x);
    if (w == 1.0) {
      *out = 0.0f;
      return 0;
    }
    const bool upper = w > 1.0;
    const double y = upper ? 2.0 - w : w;
    const double v = InvErfcTail_32f(y, Cdf != upper, Cdf);
    *out = static_cast<float>(v);
    return 0;
  }
  if (x == 0.0f) {  // +0 and -0
    *out = std::bit_cast<float>(Cdf ? kMinusInf_32f : kPlusInf_32f);
    return StatusSingularity;
  }
  if (x == hi) {
    *out = std::bit_cast<float>(Cdf ? kPlusInf_32f : kMinusInf_32f);
    return StatusSingularity;
  }
  *out = std::bit_cast<float>(kDefaultNaN_32f);
  return StatusDomain;
}

}  // namespace

[[gnu::cold]] int ErfInvSpecial_32f(float x, float* out) {
  const std::uint32_t a = std::bit_cast<std::uint32_t>(x) & 0x7fffffffu;
  if (a < 0x3f800000u) {
    if (a <= 0x337fffffu) {
      // |x| < 2^-24: erfinv(x) = x sqrt(pi)/2 (1 + pi x^2/12 + ...), the rest below 2^-49
      *out = a == 0 ? x : static_cast<float>(static_cast<double>(x) * kHalfSqrtPi);
    }
    // 2^-24 <= |x| < 1: the slot keeps the kernel's vector value (the kernels flag only
    // +-2^-24 here, whose vector value is the correctly rounded result)
    return 0;
  }
  if (a == 0x3f800000u) {
    *out = std::bit_cast<float>((std::bit_cast<std::uint32_t>(x) & 0x80000000u) | kPlusInf_32f);
    return StatusSingularity;
  }
  if (a <= 0x7f800000u) {
    *out = std::bit_cast<float>(kDefaultNaN_32f);
    return StatusDomain;
  }
  *out = x + x;  // a NaN made quiet, sign and payload kept
  return 0;
}

[[gnu::cold]] int ErfcInvSpecial_32f(const float* q, float* out) { return TailSpecial_32f<false>(q, out); }
[[gnu::cold]] int CdfNormInvSpecial_32f(const float* p, float* out) { return TailSpecial_32f<true>(p, out); }

}  // namespace qx
