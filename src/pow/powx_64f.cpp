// x^b on 64f at near-full accuracy for one constant b. The exponent switch reads the bit
// pattern of b first: +-0 fill 1, 1 copies, 2 squares, 3..9 form product chains (each product
// rounded), -2..-4 form the chain and hand the destination to the reciprocal kernel in place,
// and -1, +-0.5 and 1.5 hand the whole call to the reciprocal, root and three-halves kernels of
// the same level. Every other pattern takes the general path: the logarithm and product steps
// of the full-accuracy power with b split once, then a shorter exponential (the high parts of
// 2^(j/128), one polynomial, one fused multiply-add); lanes it flags are recomputed by the
// scalar power. Inactive tail lanes keep b and may be flagged; their value is dropped.
// Measured worst errors against MPFR: see tests/accuracy/rows/pow.inc.
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "frame/dispatch.h"
#include "frame/fpenv.h"
#include "frame/kernel.h"
#include "pow/pow_core_64f.h"
#include "pow/pow_tables.h"

namespace qx {
namespace {

inline std::uint64_t bits(double d) { return std::bit_cast<std::uint64_t>(d); }
inline double from_bits(std::uint64_t b) { return std::bit_cast<double>(b); }
inline std::int32_t high(double d) { return static_cast<std::int32_t>(bits(d) >> 32); }

constexpr double kShift45 = 52776558133248.0;

inline double powx_lane(double x, double b, double bh, double bl, bool& flag) {
  const PowVecTable64f& T = PowVecTable_64f;
  constexpr double C = 1.4426949024200439;
  constexpr double a0 = 9.5979350332335112e-08, a1 = -0.3465736568077919, a2 = 0.16015105075297303,
                   a3 = -0.083256194960726712, a4 = 0.046167041872023737, a5 = -0.026667131649815552;
  constexpr double e1 = 0.69314718055994529, e2 = 0.24022650695910069, e3 = 0.055504108664821576,
                   e4 = 0.0096181291076284769, e5 = 0.0013333558146428443;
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
  const double Alo = Lo - (A - H2);
  const double Ah = from_bits(bits(A) & 0xfffffffff8000000ull);
  const double Al = A - Ah;
  const double Zhi = bh * Ah;
  const double cross = std::fma(bl, Ah, std::fma(bh, Al, bl * Al));
  const double s = Zhi + kShift45;
  const std::int32_t N = static_cast<std::int32_t>(static_cast<std::uint32_t>(bits(s)));
  const double tt = (Zhi - (s + (-kShift45))) + (b * Alo + cross);
  const std::uint32_t hw = ((static_cast<std::uint32_t>(N) << 13) + 0x3ff00000u) & 0xfff00000u;
  const double scale = from_bits(static_cast<std::uint64_t>(hw) << 32);
  const double w = T.t2[N & 127][0] * scale;
  const double Pp = std::fma(std::fma(std::fma(std::fma(e5, tt, e4), tt, e3), tt, e2), tt, e1);
  flag = static_cast<std::int32_t>(hx + 0x00100000u) < 0x00200000 || (high(Zhi) & 0x7fffffff) > 0x408feffe;
  return std::fma(Pp, tt * w, w);
}

struct PowxNearFull64f {
  using T = double;
  static constexpr int kBlock = 16;
  static constexpr bool kLanesFlag = true;
  QX_INLINE static F64x4 lanes(F64x4 x, F64x4 bv, F64x4& flag) {
    alignas(32) double xs[4], out[4];
    alignas(32) std::uint64_t fl[4];
    store(xs, x);
    double b = _mm256_cvtsd_f64(bv.v);
    asm volatile("" : "+x"(b));  // the split stays inside the guard
    const double bh = from_bits(bits(b) & ~0x7ffffffull);
    const double bl = b - bh;
    const bool all = (high(b) & 0x7f800000) == 0x7f800000;
    for (int i = 0; i < 4; ++i) {
      bool f = false;
      out[i] = powx_lane(xs[i], b, bh, bl, f);
      fl[i] = (f || all) ? ~0ull : 0;
    }
    flag = as_f64(load_i64(fl));
    return load(out);
  }
  static int element(const double* x, double b, double* r) { return PowCore_64f(*x, b, r); }
};

template <int N> Status power_chain(const double* src, double* dst, int len) {
  if (len <= 0) return StatusSizeError;
  if (src == nullptr || dst == nullptr) return StatusNullPointer;
  FpEnvGuard guard;
  for (int i = 0; i < len; ++i) {
    if constexpr (N == 0) {
      dst[i] = 1.0;
    } else if constexpr (N == 1) {
      std::memcpy(&dst[i], &src[i], sizeof(double));
    } else {
      const double x = src[i];
      double p = x * x;
      for (int j = 2; j < N; ++j) p = x * p;
      dst[i] = p;
    }
  }
  return StatusOk;
}

template <int N> Status reciprocal_chain(const double* src, double* dst, int len) {
  const Status s = power_chain<N>(src, dst, len);
  if (s != StatusOk) return s;
  return Inv_64f_A50(dst, dst, len);
}

}  // namespace

Status Powx_64f_A50(const double* src, double b, double* dst, int len) {
  switch (bits(b)) {
    case 0x0000000000000000ull:
    case 0x8000000000000000ull: return power_chain<0>(src, dst, len);
    case 0x3ff0000000000000ull: return power_chain<1>(src, dst, len);
    case 0x4000000000000000ull: return power_chain<2>(src, dst, len);
    case 0x4008000000000000ull: return power_chain<3>(src, dst, len);
    case 0x4010000000000000ull: return power_chain<4>(src, dst, len);
    case 0x4014000000000000ull: return power_chain<5>(src, dst, len);
    case 0x4018000000000000ull: return power_chain<6>(src, dst, len);
    case 0x401c000000000000ull: return power_chain<7>(src, dst, len);
    case 0x4020000000000000ull: return power_chain<8>(src, dst, len);
    case 0x4022000000000000ull: return power_chain<9>(src, dst, len);
    case 0x3fe0000000000000ull: return Sqrt_64f_A50(src, dst, len);
    case 0xbfe0000000000000ull: return InvSqrt_64f_A50(src, dst, len);
    case 0x3ff8000000000000ull: return Pow3o2_64f_A50(src, dst, len);
    case 0xbff0000000000000ull: return Inv_64f_A50(src, dst, len);
    case 0xc000000000000000ull: return reciprocal_chain<2>(src, dst, len);
    case 0xc008000000000000ull: return reciprocal_chain<3>(src, dst, len);
    case 0xc010000000000000ull: return reciprocal_chain<4>(src, dst, len);
    default: break;
  }
  return run_const<PowxNearFull64f>(src, b, dst, len);
}
QX_KERNEL_INFO(Powx, 64f, _A50, PowxNearFull64f)

}  // namespace qx
