// Complex magnitude |z| and argument arg z on Complex32fc and Complex64fc, into real arrays.
//
// Abs runs the hypotenuse vector cores with the imaginary part as their first operand
// (s = fma(re, re, im im)); the lanes they flag (sums of squares out of range, infinite, NaN or
// zero parts) go to the scalar hypotenuse, with a = im for Complex32fc and a = re for
// Complex64fc, which gives the C99 values: +inf for an infinite part (a NaN in the other one
// included), else a NaN part quieted (both NaN: im's for 32fc, re's for 64fc, selected here
// explicitly, since the scalar core takes a product of the two), +0 for two zeros.
// A NaN in either part reaches the sum at every level (the full forms order the magnitudes with
// the NaN-carrying operand order), so Abs(NaN + 1i) is NaN, never sqrt(2).
//
// Arg runs the two-argument arc-tangent vector cores on (y, x) = (im, re), whose zero fix-up
// settles zero parts in the vector code; the other flagged lanes (NaN, infinite, subnormal,
// tiny and huge parts) go to the scalar arc tangent of (im, re), except that a NaN part gives
// re + im: re's NaN quieted when re is a NaN, else im's, chosen explicitly.
//
// Neither reports. The remainder runs one element at a time through the same vector formula
// on a vector holding that element in every lane, so an element's value does not depend on its
// position. The real destination may begin at the complex source's address: a block is loaded
// whole before any of it is stored, and results never overtake the source.
#include <bit>
#include <cmath>
#include <cstdint>

#include "common/atan2_vec_core_32f.h"
#include "common/atan2_vec_core_64f.h"
#include "common/atan_core.h"
#include "common/hypot_core.h"
#include "common/hypot_vec_core.h"
#include "complex_arith/buffer_store.h"
#include "frame/kernel.h"

namespace qx {
namespace {

QX_INLINE bool is_nan(float x) { return (std::bit_cast<std::uint32_t>(x) & 0x7fffffffu) > 0x7f800000u; }
QX_INLINE bool is_nan(double x) {
  return (std::bit_cast<std::uint64_t>(x) & 0x7fffffffffffffffull) > 0x7ff0000000000000ull;
}
// A NaN with its quiet bit set, sign and payload kept.
QX_INLINE float quiet(float x) { return std::bit_cast<float>(std::bit_cast<std::uint32_t>(x) | 0x00400000u); }
QX_INLINE double quiet(double x) {
  return std::bit_cast<double>(std::bit_cast<std::uint64_t>(x) | 0x0008000000000000ull);
}

// ---- Abs ----------------------------------------------------------------------------------

template <HypotLevel L, int Block>
struct Abs32fc {
  using Src = Complex32fc;
  using Dst = float;
  static constexpr int kBlock = Block;
  QX_INLINE static unsigned block(const Complex32fc* z, float* y) {
    constexpr int G = Block / 8;
    C32x8 p[G];
#pragma GCC unroll 4
    for (int g = 0; g < G; ++g) p[g] = load_parts(&z[8 * g].re);
    unsigned mask = 0;
#pragma GCC unroll 4
    for (int g = 0; g < G; ++g) {
      F32x8 flag;
      store16(y + 8 * g, HypotVecCore_32f<L>(p[g].im, p[g].re, flag));
      mask |= bits_of(flag) << (8 * g);
    }
    return mask;
  }
  QX_INLINE static bool one(const Complex32fc* z, float* y) {
    F32x8 flag;
    const F32x8 r = HypotVecCore_32f<L>(f32x8(z->im), f32x8(z->re), flag);
    *y = _mm256_cvtss_f32(r.v);
    return (bits_of(flag) & 1u) != 0;
  }
  static void element(const Complex32fc* z, float* y) {
    if (is_nan(z->re) && is_nan(z->im)) *y = quiet(z->im);  // im's NaN, chosen explicitly
    else HypotCore_32f(&z->im, &z->re, y);
  }
};

template <HypotLevel L, int Block>
struct Abs64fc {
  using Src = Complex64fc;
  using Dst = double;
  static constexpr int kBlock = Block;
  QX_INLINE static unsigned block(const Complex64fc* z, double* y) {
    constexpr int G = Block / 4;
    C64x4 p[G];
#pragma GCC unroll 8
    for (int g = 0; g < G; ++g) p[g] = load_parts(&z[4 * g].re);
    unsigned mask = 0;
#pragma GCC unroll 8
    for (int g = 0; g < G; ++g) {
      F64x4 flag;
      store16(y + 4 * g, HypotVecCore_64f<L>(p[g].im, p[g].re, flag));
      mask |= bits_of(flag) << (4 * g);
    }
    return mask;
  }
  QX_INLINE static bool one(const Complex64fc* z, double* y) {
    F64x4 flag;
    const F64x4 r = HypotVecCore_64f<L>(f64x4(z->im), f64x4(z->re), flag);
    *y = _mm256_cvtsd_f64(r.v);
    return (bits_of(flag) & 1u) != 0;
  }
  static void element(const Complex64fc* z, double* y) {
    if (is_nan(z->re) && is_nan(z->im)) *y = quiet(z->re);  // re's NaN, chosen explicitly
    else HypotCore_64f(&z->re, &z->im, y);
  }
};

// ---- Arg ----------------------------------------------------------------------------------

// re + im for a pair with a NaN part: re's NaN quieted if re is a NaN, else im's.
QX_INLINE float nan_of(float re, float im) { return quiet(is_nan(re) ? re : im); }
QX_INLINE double nan_of(double re, double im) { return quiet(is_nan(re) ? re : im); }

template <Atan2Level32 L>
struct Arg32fc {
  using Src = Complex32fc;
  using Dst = float;
  static constexpr int kBlock = 16;
  QX_INLINE static unsigned block(const Complex32fc* z, float* y) {
    const C32x8 p0 = load_parts(&z[0].re), p1 = load_parts(&z[8].re);
    const F32x8 r0 = Atan2VecCore_32f<L>(p0.im, p0.re), r1 = Atan2VecCore_32f<L>(p1.im, p1.re);
    const unsigned mask =
        bits_of(Atan2VecFlag_32f<L>(p0.im, p0.re)) | bits_of(Atan2VecFlag_32f<L>(p1.im, p1.re)) << 8;
    store16(y, r0);
    store16(y + 8, r1);
    return mask;
  }
  QX_INLINE static bool one(const Complex32fc* z, float* y) {
    const F32x8 im = f32x8(z->im), re = f32x8(z->re);
    *y = _mm256_cvtss_f32(Atan2VecCore_32f<L>(im, re).v);
    return (bits_of(Atan2VecFlag_32f<L>(im, re)) & 1u) != 0;
  }
  static void element(const Complex32fc* z, float* y) {
    if (is_nan(z->re) || is_nan(z->im)) *y = nan_of(z->re, z->im);
    else Atan2Core_32f(z->im, z->re, y);
  }
};

template <Atan2Level64 L, int Block>
struct Arg64fc {
  using Src = Complex64fc;
  using Dst = double;
  static constexpr int kBlock = Block;
  QX_INLINE static unsigned block(const Complex64fc* z, double* y) {
    constexpr int G = Block / 4;
    C64x4 p[G];
#pragma GCC unroll 4
    for (int g = 0; g < G; ++g) p[g] = load_parts(&z[4 * g].re);
    unsigned mask = 0;
#pragma GCC unroll 4
    for (int g = 0; g < G; ++g) {
      store16(y + 4 * g, Atan2VecCore_64f<L>(p[g].im, p[g].re));
      mask |= bits_of(Atan2VecFlag_64f(p[g].im, p[g].re)) << (4 * g);
    }
    return mask;
  }
  QX_INLINE static bool one(const Complex64fc* z, double* y) {
    const F64x4 im = f64x4(z->im), re = f64x4(z->re);
    *y = _mm256_cvtsd_f64(Atan2VecCore_64f<L>(im, re).v);
    return (bits_of(Atan2VecFlag_64f(im, re)) & 1u) != 0;
  }
  static void element(const Complex64fc* z, double* y) {
    if (is_nan(z->re) || is_nan(z->im)) *y = nan_of(z->re, z->im);
    else Atan2Core_64f(z->im, z->re, y);
  }
};

}  // namespace

QX_KERNEL(Abs, 32fc, _A21, Abs32fc<HypotLevel::NearFull, 32>)
QX_KERNEL(Abs, 32fc, _A24, Abs32fc<HypotLevel::Full, 32>)
QX_KERNEL(Abs, 32fc, _A11, Abs32fc<HypotLevel::Half, 16>)
QX_KERNEL(Abs, 64fc, _A50, Abs64fc<HypotLevel::NearFull, 16>)
QX_KERNEL(Abs, 64fc, _A53, Abs64fc<HypotLevel::Full, 16>)
QX_KERNEL(Abs, 64fc, _A26, Abs64fc<HypotLevel::Half, 32>)
QX_KERNEL(Arg, 32fc, _A21, Arg32fc<Atan2Level32::A21>)
QX_KERNEL(Arg, 32fc, _A24, Arg32fc<Atan2Level32::A24>)
QX_KERNEL(Arg, 32fc, _A11, Arg32fc<Atan2Level32::A11>)
QX_KERNEL(Arg, 64fc, _A50, Arg64fc<Atan2Level64::A50, 4>)
QX_KERNEL(Arg, 64fc, _A53, Arg64fc<Atan2Level64::A53, 16>)
QX_KERNEL(Arg, 64fc, _A26, Arg64fc<Atan2Level64::A26, 8>)

}  // namespace qx
