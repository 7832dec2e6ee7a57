// cos x + i sin x of a 64f argument into a Complex64fc at the three accuracy levels. All work
// on a = |x| and give the sine the sign of x. Nothing is reported; infinities give the default
// NaN and NaNs their quiet form in both parts.
//
//   A53: the pi/256 reduction of Cos 64f A53 (TwoOverPiReduction_64f above 65536.00349206588),
//        SinCosPairTableStep_64f on rows j (sine) and j + 128 (cosine). Measured: 0.502 ulp
//        (7.9 million samples).
//   A50: a reduced by the nearest multiple N of pi (three parts); sin r and, from
//        r' = a - (N +- 1/2) pi, cos r by one odd polynomial of degree 15; above 2^23 the table
//        path of A53. Measured: 3.29 ulps (7.9 million samples). For tiny nonzero x the real
//        part is the polynomial's 1 - 2^-53, not 1: the value is defined so.
//   A26: the same with pi in two parts and degree 9; above 2^23, infinities and NaNs the scalar
//        SinCosCore_64f, one element at a time. Measured: relative 2^-27.13 (7.9 million
//        samples).
// The remainder after the last block is computed element by element with the same vector
// arithmetic (the element in every lane), so that it gets the bits it would get in a block.
#include <bit>
#include <cstdint>

#include "common/sincos_core_64f.h"
#include "common/sincos_vec_core_64f.h"
#include "frame/dispatch.h"
#include "frame/kernel.h"

namespace qx {
namespace {

using namespace sincos_vec_64f;

enum class Method { Full, NearFull, Half };

template <int Block, Method M>
struct Cis64fc {
  using Src = double;
  using Dst = Complex64fc;
  static constexpr int kBlock = Block;
  static constexpr bool kInPlace = false;  // a destination element is twice a source's width
  static constexpr int NV = Block / 4;

  QX_INLINE static C64x4 lanes(F64x4 x) {
    if constexpr (M == Method::Full) return SinCosVecCore_64f(x);
    else if constexpr (M == Method::NearFull) return SinCosVecNearFull_64f(x);
    else return cis_fast<Level::Half>(x);
  }

  // Vector by vector: a source is never a destination here (kInPlace).
  static void block(const double* x, Complex64fc* y) {
    unsigned large = 0;
#pragma GCC unroll 4
    for (int v = 0; v < NV; ++v) {
      const F64x4 xv = load(x + 4 * v);
      store_parts(reinterpret_cast<double*>(y + 4 * v), lanes(xv));
      if constexpr (M == Method::Half) large |= bits_of(large_lanes(xv, C.bound)) << (4 * v);
    }
    // Magnitudes above 2^23, infinities and NaNs (A26): the scalar routine, in index order.
    for (; large != 0; large &= large - 1) [[unlikely]] {
      const int j = __builtin_ctz(large);
      CisSpecialElement_64fc(&x[j], &y[j]);
    }
  }

  static void one(const double* x, Complex64fc* y) {
    const double xin = *x;
    alignas(32) Complex64fc out[4];
    store_parts(reinterpret_cast<double*>(out), lanes(f64x4(xin)));
    if constexpr (M == Method::Half) {
      if (bits_of(large_lanes(f64x4(xin), C.bound)) != 0) [[unlikely]]
        CisSpecialElement_64fc(&xin, &out[0]);
    }
    *y = out[0];
  }
};

struct CisFull64fc : Cis64fc<8, Method::Full> {};
struct CisNearFull64fc : Cis64fc<16, Method::NearFull> {};
struct CisHalf64fc : Cis64fc<16, Method::Half> {};

}  // namespace

QX_KERNEL(CIS, 64fc, _A50, CisNearFull64fc)
QX_KERNEL(CIS, 64fc, _A53, CisFull64fc)
QX_KERNEL(CIS, 64fc, _A26, CisHalf64fc)

}  // namespace qx
