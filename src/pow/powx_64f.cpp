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

// x^b on 64f for one constant b, at three levels. The exponent switch reads the bit pattern of
// b before anything else; the first match chooses the path and no other pattern (no NaN
// payload, no neighbour) matches:
//   every level: +-0 fills 1, 1 copies bit for bit, 2 squares; -1, 0.5, -0.5 and 1.5 hand the
//     whole call to the reciprocal, square-root, reciprocal-square-root and three-halves
//     kernels of the same level and return their status;
//   A50 and A26: 3..9 form product chains (each product rounded), -2..-4 form the chain into
//     the destination and hand it to the reciprocal kernel in place;
//   A26: the doubles nearest 1/3, -1/3 and 2/3 hand the call to the cube-root, reciprocal
//     cube-root and two-thirds kernels.
// Every other pattern takes the general path, whose flagged lanes are recomputed by
// PowxCore_64f (its only code is StatusDomain):
//   A53: the full-accuracy power step of pow_vec_core_64f.h with y = b (log2 x in double-double,
//     split product, 2^(j/128) pairs), lanes flagged for |b log2 x| >= 1021.99951171875;
//   A50: the same logarithm and product, then a shorter exponential (the high parts of
//     2^(j/128), one polynomial, one fused multiply-add);
//   A26: the half-accuracy step of pow_vec_core_64f.h with y = b (ln x from the reciprocal
//     estimate, 2^(j/2048) with one linear term), lanes flagged for |b ln x| >= 708.39599609375;
//     its last bits follow the processor's reciprocal estimate.
// Inactive tail lanes keep b and may be flagged; their value is dropped by the masked store.
// Measured worst errors against MPFR: see tests/accuracy/rows/pow.inc.
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "frame/dispatch.h"
#include "frame/fpenv.h"
#include "frame/kernel.h"
#include "pow/pow_tables.h"
#include "pow/pow_vec_core_64f.h"
#include "pow/powx_core_64f.h"

namespace qx {
namespace {

using pow_lane::bits;

// b as the lanes see it: kept in a register by an empty asm so that no operation on it is
// moved before the guard that the frame enters (b - b.hi raises invalid for a signalling NaN).
QX_INLINE F64x4 constant_of(F64x4 bv) {
  asm volatile("" : "+x"(bv.v));
  return bv;
}

// The near-full exponential after the shared logarithm and product: the high part of
// 2^(j/128) times 2^(N >> 7) (built in the upper word as ((N << 13) + 0x3ff00000) AND
// 0xfff00000), a degree-5 polynomial and one fused multiply-add.
QX_INLINE F64x4 powx_near_full(F64x4 x, F64x4 b, F64x4& flag) {
  const F64x4 e1 = f64x4(0.69314718055994529), e2 = f64x4(0.24022650695910069), e3 = f64x4(0.055504108664821576),
              e4 = f64x4(0.0096181291076284769), e5 = f64x4(0.0013333558146428443);
  const pow_lane::Product p = pow_lane::product(pow_lane::log2_pair(x), b);
  const F64x4 tt = p.r;
  const I64x4 zb = as_i64(p.z);
  const F64x4 scale = as_f64(shl<32>((shl<13>(zb) + u64x4(0x3ff00000u)) & u64x4(0xfff00000u)));
  const F64x4 Ehi = logvec::load_values(&PowVecTable_64f.t2[0][0], logvec::lanes_of(shl<1>(zb & u64x4(127))));
  const F64x4 w = Ehi * scale;
  const F64x4 Pp = fma(fma(fma(fma(e5, tt, e4), tt, e3), tt, e2), tt, e1);
  flag = pow_lane::high_mask(pow_lane::base_flag(x) | pow_lane::exponent_flag(b) |
                             pow_lane::result_flag(p.phi, 0x408feffe));
  return fma(Pp, tt * w, w);
}

enum class PowxLevel { Full, NearFull, Half };

template <PowxLevel L> struct Powx64f {
  using T = double;
  static constexpr int kBlock = L == PowxLevel::Half ? 32 : 16;
  static constexpr bool kLanesFlag = true;
  QX_INLINE static F64x4 lanes(F64x4 x, F64x4 bv, F64x4& flag) {
    const F64x4 b = constant_of(bv);
    if constexpr (L == PowxLevel::Full) return pow_lane::full<0x408feffe>(x, b, flag);
    else if constexpr (L == PowxLevel::NearFull) return powx_near_full(x, b, flag);
    else return pow_lane::half(x, b, flag);
  }
  static int element(const double* x, double b, double* r) { return PowxCore_64f(*x, b, r); }
};

using PowxFull64f = Powx64f<PowxLevel::Full>;
using PowxNearFull64f = Powx64f<PowxLevel::NearFull>;
using PowxHalf64f = Powx64f<PowxLevel::Half>;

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

// x^n into dst under a guard of its own, left before the reciprocal kernel runs on dst in
// place: its codes (StatusSingularity for a zero x^n) are the call's.
template <int N, Status (*Inv)(const double*, double*, int)>
Status reciprocal_chain(const double* src, double* dst, int len) {
  const Status s = power_chain<N>(src, dst, len);
  if (s != StatusOk) return s;
  return Inv(dst, dst, len);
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
    case 0xc000000000000000ull: return reciprocal_chain<2, Inv_64f_A50>(src, dst, len);
    case 0xc008000000000000ull: return reciprocal_chain<3, Inv_64f_A50>(src, dst, len);
    case 0xc010000000000000ull: return reciprocal_chain<4, Inv_64f_A50>(src, dst, len);
    default: break;
  }
  return run_const<PowxNearFull64f>(src, b, dst, len);
}
QX_KERNEL_INFO(Powx, 64f, _A50, PowxNearFull64f)

Status Powx_64f_A53(const double* src, double b, double* dst, int len) {
  switch (bits(b)) {
    case 0x0000000000000000ull:
    case 0x8000000000000000ull: return power_chain<0>(src, dst, len);
    case 0x3ff0000000000000ull: return power_chain<1>(src, dst, len);
    case 0x4000000000000000ull: return power_chain<2>(src, dst, len);
    case 0x3fe0000000000000ull: return Sqrt_64f_A53(src, dst, len);
    case 0xbfe0000000000000ull: return InvSqrt_64f_A53(src, dst, len);
    case 0x3ff8000000000000ull: return Pow3o2_64f_A53(src, dst, len);
    case 0xbff0000000000000ull: return Inv_64f_A53(src, dst, len);
    default: break;
  }
  return run_const<PowxFull64f>(src, b, dst, len);
}
QX_KERNEL_INFO(Powx, 64f, _A53, PowxFull64f)

Status Powx_64f_A26(const double* src, double b, double* dst, int len) {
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
    case 0x3fe0000000000000ull: return Sqrt_64f_A26(src, dst, len);
    case 0xbfe0000000000000ull: return InvSqrt_64f_A26(src, dst, len);
    case 0x3ff8000000000000ull: return Pow3o2_64f_A26(src, dst, len);
    case 0x3fd5555555555555ull: return Cbrt_64f_A26(src, dst, len);
    case 0xbfd5555555555555ull: return InvCbrt_64f_A26(src, dst, len);
    case 0x3fe5555555555555ull: return Pow2o3_64f_A26(src, dst, len);
    case 0xbff0000000000000ull: return Inv_64f_A26(src, dst, len);
    case 0xc000000000000000ull: return reciprocal_chain<2, Inv_64f_A26>(src, dst, len);
    case 0xc008000000000000ull: return reciprocal_chain<3, Inv_64f_A26>(src, dst, len);
    case 0xc010000000000000ull: return reciprocal_chain<4, Inv_64f_A26>(src, dst, len);
    default: break;
  }
  return run_const<PowxHalf64f>(src, b, dst, len);
}
QX_KERNEL_INFO(Powx, 64f, _A26, PowxHalf64f)

}  // namespace qx
