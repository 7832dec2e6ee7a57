// x^y on 32f (blocks of 32). Every lane whose base is not a positive normal number in range or
// whose product y log2 x leaves the safe range is recomputed by PowCore_32f, which gives all
// special values and the only code (StatusDomain). The destination may be either source.
//
// A21: log2 x from the reciprocal estimate rounded to four significant bits (8-row head and
// tail tables of 127 - log2(1 + i/8)), a degree-7 correction, the product with y in head and
// tail, and 2^(j/8) with a cubic. The estimate selects the rows: the last bits of a result may
// change between processor models; powers of two take c = 1/x exactly on every model.
// A11: e^(y ln x) in single precision without tables (pow_half_32f.h).
// Measured worst errors against MPFR: see tests/accuracy/rows/pow.inc.
//
// The lane steps run lane by lane in scalar code, the same operations in the same order as a
// vector form would take them.
#include <bit>
#include <cmath>
#include <cstdint>

#include "frame/dispatch.h"
#include "frame/kernel.h"
#include "pow/pow_core_32f.h"
#include "pow/pow_half_32f.h"

namespace qx {
namespace {

inline std::uint32_t bits(float f) { return std::bit_cast<std::uint32_t>(f); }
inline float from_bits(std::uint32_t b) { return std::bit_cast<float>(b); }

constexpr std::uint32_t kLogHead[8] = {0x42fe0000, 0x42fda900, 0x42fd5b2c, 0x42fd14c4,
                                       0x42fcd480, 0x42fc9960, 0x42fc62a2, 0x42fc2fac};
constexpr std::uint32_t kLogTail[8] = {0x00000000, 0xb651cfdf, 0x35f6865c, 0x37307f34,
                                       0xb5d1cfdf, 0xb48e4789, 0x364055fe, 0x3492d9f8};
constexpr float kExp8[8] = {1.0f, 1.09050775f, 1.18920708f, 1.29683959f,
                            1.41421354f, 1.54221082f, 1.68179286f, 1.8340081f};

inline float pow_near_full_lane(float x, float y, float rc, bool& flag) {
  const float c = from_bits((bits(rc) + 0x00080000u) & 0xfff00000u);
  const int i = static_cast<int>((bits(c) >> 20) & 7);
  const float Ec = static_cast<float>((bits(c) >> 23) & 0xff);
  const float r = std::fma(c, x, -1.0f);
  const float K = from_bits(kLogHead[i]) - Ec;
  const float A = std::fma(0.20751521f, r, -0.241686925f);
  float B = std::fma(0.288534999f, r, -0.360671341f);
  const float r2 = r * r;
  B = std::fma(r2, A, B);
  const float C = std::fma(-1.08126033e-08f, r, 1.92590424e-08f);
  B = std::fma(B, r, 0.48089835f);
  B = std::fma(B, r2, C);
  const float t1 = std::fma(1.44269502f, r, K);
  const float e1 = std::fma(r, 1.44269502f, -(t1 - K)) + from_bits(kLogTail[i]);
  const float hi = std::fma(-0.721347511f, r2, t1);
  const float e2 = std::fma(-0.721347511f, r2, -(hi - t1));
  const float lo = std::fma(r, B, e1 + e2);
  const float ph = hi * y;
  const float wh = std::fma(y, lo, ph);
  const float wl = std::fma(hi, y, -ph) + std::fma(y, lo, -(wh - ph));
  const float t = wh + 1572991.0f;
  const int j = static_cast<int>(bits(t) & 7);
  const float S = from_bits((bits(t) << 20) & 0x7f800000u);
  const float zh = wh - (t - 1572991.0f);
  const float z = zh + wl;
  const float q = std::fma(std::fma(0.0555119216f, zh, 0.240264073f), z, 0.693147182f);
  const float R = std::fma(kExp8[j] * z, q, kExp8[j]);
  flag = x < 0x1p-126f || !(x <= 6.38029438e+37f) || !(std::fabs(ph) <= 125.5f);
  return R * S;
}

enum class PowLevel { Full, NearFull, Half };

template <PowLevel L> struct Pow32f {
  using T = float;
  static constexpr int kBlock = 32;
  static constexpr bool kLanesFlag = true;
  QX_INLINE static F32x8 lanes(F32x8 x, F32x8 y, F32x8& flag) {
    alignas(32) float xs[8], ys[8], cs[8], out[8];
    alignas(32) std::uint32_t fl[8];
    store(xs, x);
    store(ys, y);
    store(cs, rcp_estimate(x));
    for (int i = 0; i < 8; ++i) {
      bool f = false;
      out[i] = pow_near_full_lane(xs[i], ys[i], cs[i], f);
      fl[i] = f ? ~0u : 0;
    }
    flag = as_f32(load_i32(fl));
    return load(out);
  }
  static int element(const float* x, const float* y, float* r) { return PowCore_32f(*x, *y, r); }
};

// A11: e^(y ln x) without tables; the degree-7 logarithm polynomial of the single logarithm.
constexpr LnPoly32f<6> kPowHalfPoly = {{0.333365649f, -0.250046641f, 0.198225036f, -0.164624572f,
                                        0.169648811f, -0.151772052f}};
struct PowHalf32f {
  using T = float;
  static constexpr int kBlock = 32;
  static constexpr bool kLanesFlag = true;
  QX_INLINE static F32x8 lanes(F32x8 x, F32x8 y, F32x8& flag) {
    const F32x8 v = pow_half_step_32f(x, y, kPowHalfPoly, flag);
    flag = flag | as_f32(eq(as_i32(y) & i32x8(0x7f800000), i32x8(0x7f800000)));
    return v;
  }
  static int element(const float* x, const float* y, float* r) { return PowCore_32f(*x, *y, r); }
};

}  // namespace

QX_KERNEL(Pow, 32f, _A21, Pow32f<PowLevel::NearFull>)
QX_KERNEL(Pow, 32f, _A11, PowHalf32f)

}  // namespace qx
