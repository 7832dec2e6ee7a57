// Complex conjugate on Complex32fc and Complex64fc: the real part copied, the sign bit of the
// imaginary part inverted, with integer operations only, so the bits do not depend on the
// floating-point environment (NaN payloads, signalling NaNs and subnormals pass unchanged). The
// guard only sets the exception masks; the caller's rounding and flush settings stay.
#include <cstdint>
#include <cstring>

#include "frame/kernel.h"

namespace qx {
namespace {

// Blocks of 32 elements (eight vectors of 4), the rest element by element.
struct Conj32fc {
  using Src = Complex32fc;
  using Dst = Complex32fc;
  using Guard = FpEnvGuardMaskOnly;
  static constexpr int kBlock = 32;
  QX_INLINE static void block(const Complex32fc* a, Complex32fc* y) {
    const I64x4 sign = u64x4(0x8000000000000000ull);  // the upper half of an element: im
    I64x4 v[8];
#pragma GCC unroll 8
    for (int k = 0; k < 8; ++k) v[k] = load_i64(&a[4 * k]) ^ sign;
#pragma GCC unroll 8
    for (int k = 0; k < 8; ++k)
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(&y[4 * k]), v[k].v);
  }
  QX_INLINE static void one(const Complex32fc* a, Complex32fc* y) {
    std::uint64_t e;
    std::memcpy(&e, a, sizeof e);
    e ^= 0x8000000000000000ull;
    std::memcpy(y, &e, sizeof e);
  }
};

// Blocks of 16 elements (eight vectors of 2), the rest element by element.
struct Conj64fc {
  using Src = Complex64fc;
  using Dst = Complex64fc;
  using Guard = FpEnvGuardMaskOnly;
  static constexpr int kBlock = 16;
  QX_INLINE static void block(const Complex64fc* a, Complex64fc* y) {
    const I64x4 sign = {_mm256_setr_epi64x(0, INT64_MIN, 0, INT64_MIN)};
    I64x4 v[8];
#pragma GCC unroll 8
    for (int k = 0; k < 8; ++k) v[k] = load_i64(&a[2 * k]) ^ sign;
#pragma GCC unroll 8
    for (int k = 0; k < 8; ++k)
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(&y[2 * k]), v[k].v);
  }
  QX_INLINE static void one(const Complex64fc* a, Complex64fc* y) {
    std::uint64_t e[2];
    std::memcpy(e, a, sizeof e);
    e[1] ^= 0x8000000000000000ull;
    std::memcpy(y, e, sizeof e);
  }
};

}  // namespace

QX_KERNEL(Conj, 32fc, _A24, Conj32fc)
QX_KERNEL(Conj, 64fc, _A53, Conj64fc)

}  // namespace qx
