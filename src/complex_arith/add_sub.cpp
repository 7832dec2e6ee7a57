// Complex addition and subtraction on Complex32fc and Complex64fc. Every result part is one IEEE
// sum or difference of the two input parts in the element's precision (no wider precision, no
// fused operation), so it is correctly rounded: measured 0 ulps off the correctly rounded sum on
// every sampled input.
//
// The reporting kernels flag an element whose result has an infinite part and recompute it in
// scalar arithmetic; the element is reported as an overflow when none of its four input parts is
// infinite. The single-precision kernels flag exactly the infinite parts, the double-precision
// Add kernel every part with an all-ones exponent (NaNs too: its routine gives the same NaN and
// code 0, so values and codes agree with the narrower test). The double-precision Sub kernel
// works element by element and reports only when all four input parts are finite and nonzero:
// (max, 0) - (-max, 0) gives (+inf, 0) with no report, by design.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "complex_arith/buffer_store.h"
#include "frame/kernel.h"

namespace qx {
namespace {

enum class Op { Add, Sub };

template <Op O> QX_INLINE float apply(float a, float b) { return O == Op::Add ? a + b : a - b; }
template <Op O> QX_INLINE double apply(double a, double b) { return O == Op::Add ? a + b : a - b; }
template <Op O> QX_INLINE F32x8 apply(F32x8 a, F32x8 b) { return O == Op::Add ? a + b : a - b; }
template <Op O> QX_INLINE F64x4 apply(F64x4 a, F64x4 b) { return O == Op::Add ? a + b : a - b; }

QX_INLINE std::uint32_t bits(float x) { return std::bit_cast<std::uint32_t>(x); }
QX_INLINE std::uint64_t bits(double x) { return std::bit_cast<std::uint64_t>(x); }
QX_INLINE bool is_inf(float x) { return (bits(x) & 0x7fffffffu) == 0x7f800000u; }
QX_INLINE bool is_inf(double x) { return (bits(x) & 0x7fffffffffffffffull) == 0x7ff0000000000000ull; }
QX_INLINE bool all_ones_exponent(double x) {
  return (bits(x) & 0x7ff0000000000000ull) == 0x7ff0000000000000ull;
}

// The special routine of the reporting kernels: the element recomputed, both parts stored, then
// code 12 when a result part is infinite and no input part is (NaN and zero parts play no part).
template <Op O, class C>
int add_sub_special(const C* a, const C* b, C* r) {
  r->re = apply<O>(a->re, b->re);
  r->im = apply<O>(a->im, b->im);
  const bool inf_in = is_inf(a->re) || is_inf(a->im) || is_inf(b->re) || is_inf(b->im);
  return (is_inf(r->re) || is_inf(r->im)) && !inf_in ? StatusOverflow : StatusOk;
}

// Single precision, blocks of 8: the parts are summed on the interleaved data (the sum of two
// parts does not depend on where they sit) and an element is flagged when either part is
// exactly +-infinity.
template <Op O>
struct AddSubFull32fc {
  using Src = Complex32fc;
  using Dst = Complex32fc;
  static constexpr int kBlock = 8;
  // Bit j for element j of the two vectors (4 elements each): a part is flagged when it is
  // +-infinity, an element when either of its parts is.
  QX_INLINE static unsigned flags(F32x8 s) {
    const I32x8 inf = eq(as_i32(s) & u32x8(0x7fffffffu), u32x8(0x7f800000u));
    return bits_of(as_i64(inf) | shl<32>(as_i64(inf)));  // the im lane's flag into the sign bit
  }
  QX_INLINE static unsigned block(const Complex32fc* a, const Complex32fc* b, Complex32fc* y) {
    const F32x8 s0 = apply<O>(load(&a[0].re), load(&b[0].re));
    const F32x8 s1 = apply<O>(load(&a[4].re), load(&b[4].re));
    store16(&y[0].re, s0);
    store16(&y[4].re, s1);
    return flags(s0) | flags(s1) << 4;
  }
  QX_INLINE static bool one(const Complex32fc* a, const Complex32fc* b, Complex32fc* y) {
    y->re = apply<O>(a->re, b->re);
    y->im = apply<O>(a->im, b->im);
    return is_inf(y->re) || is_inf(y->im);
  }
  static int element(const Complex32fc* a, const Complex32fc* b, Complex32fc* y) {
    return add_sub_special<O>(a, b, y);
  }
};

// Double precision Add, blocks of 8 elements (four vectors of two): a part is flagged when its
// exponent field is all ones.
template <int Instance>
struct AddFull64fc {
  using Src = Complex64fc;
  using Dst = Complex64fc;
  static constexpr int kBlock = 8;
  QX_INLINE static unsigned flags(F64x4 s) {
    const I64x4 e = u64x4(0x7ff0000000000000ull);
    const unsigned m = bits_of(eq(as_i64(s) & e, e));
    return ((m & 3u) != 0) | ((m & 12u) != 0) << 1;
  }
  QX_INLINE static unsigned block(const Complex64fc* a, const Complex64fc* b, Complex64fc* y) {
    unsigned mask = 0;
#pragma GCC unroll 4
    for (int v = 0; v < 4; ++v) {
      const F64x4 s = load(&a[2 * v].re) + load(&b[2 * v].re);
      store16(&y[2 * v].re, s);
      mask |= flags(s) << (2 * v);
    }
    return mask;
  }
  QX_INLINE static bool one(const Complex64fc* a, const Complex64fc* b, Complex64fc* y) {
    y->re = a->re + b->re;
    y->im = a->im + b->im;
    return all_ones_exponent(y->re) || all_ones_exponent(y->im);
  }
  static int element(const Complex64fc* a, const Complex64fc* b, Complex64fc* y) {
    return add_sub_special<Op::Add>(a, b, y);
  }
};

// Double precision Sub, element by element under the guard that also sets the x87 unit to
// 53-bit precision and rounding to nearest. An infinite part is reported only when every input
// part is finite and nonzero (a subnormal counts as nonzero).
struct SubFull64fc {
  using Src = Complex64fc;
  using Dst = Complex64fc;
  using Guard = FpEnvGuardDouble;
  QX_INLINE static bool finite_nonzero(double x) {
    const std::uint64_t m = bits(x) & 0x7fffffffffffffffull;
    return m != 0 && m < 0x7ff0000000000000ull;
  }
  static int element(const Complex64fc* a, const Complex64fc* b, Complex64fc* y) {
    y->re = a->re - b->re;
    y->im = a->im - b->im;
    if (!is_inf(y->re) && !is_inf(y->im)) return StatusOk;
    const bool all = finite_nonzero(a->re) && finite_nonzero(a->im) && finite_nonzero(b->re) &&
                     finite_nonzero(b->im);
    return all ? StatusOverflow : StatusOk;
  }
};

// The half entries: no test, no report. Single precision in blocks of 32 elements (eight
// vectors of 4 elements per source), double precision in blocks of 8; the rest element by
// element with the same operations.
template <Op O>
struct AddSubPlain32fc {
  using Src = Complex32fc;
  using Dst = Complex32fc;
  static constexpr int kBlock = 32;
  QX_INLINE static void block(const Complex32fc* a, const Complex32fc* b, Complex32fc* y) {
    F32x8 s[8];
#pragma GCC unroll 8
    for (int v = 0; v < 8; ++v) s[v] = apply<O>(load(&a[4 * v].re), load(&b[4 * v].re));
#pragma GCC unroll 8
    for (int v = 0; v < 8; ++v) store(&y[4 * v].re, s[v]);
  }
  QX_INLINE static void one(const Complex32fc* a, const Complex32fc* b, Complex32fc* y) {
    const float re = apply<O>(a->re, b->re), im = apply<O>(a->im, b->im);
    y->re = re;
    y->im = im;
  }
};

template <Op O>
struct AddSubPlain64fc {
  using Src = Complex64fc;
  using Dst = Complex64fc;
  static constexpr int kBlock = 8;
  QX_INLINE static void block(const Complex64fc* a, const Complex64fc* b, Complex64fc* y) {
    F64x4 s[4];
#pragma GCC unroll 4
    for (int v = 0; v < 4; ++v) s[v] = apply<O>(load(&a[2 * v].re), load(&b[2 * v].re));
#pragma GCC unroll 4
    for (int v = 0; v < 4; ++v) store(&y[2 * v].re, s[v]);
  }
  QX_INLINE static void one(const Complex64fc* a, const Complex64fc* b, Complex64fc* y) {
    const double re = apply<O>(a->re, b->re), im = apply<O>(a->im, b->im);
    y->re = re;
    y->im = im;
  }
};

}  // namespace

// Add and Sub on Complex32fc: one reporting kernel fills the near-full and full entries.
QX_KERNEL(Add, 32fc, _A24, AddSubFull32fc<Op::Add>)
QX_KERNEL(Add, 32fc, _A11, AddSubPlain32fc<Op::Add>)
QX_KERNEL(Sub, 32fc, _A24, AddSubFull32fc<Op::Sub>)
QX_KERNEL(Sub, 32fc, _A11, AddSubPlain32fc<Op::Sub>)
// Add on Complex64fc: the near-full entry is a second instance with a hook word of its own.
QX_KERNEL(Add, 64fc, _A53, AddFull64fc<0>)
QX_KERNEL(Add, 64fc, _A50, AddFull64fc<1>)
QX_KERNEL(Add, 64fc, _A26, AddSubPlain64fc<Op::Add>)
QX_KERNEL(Sub, 64fc, _A53, SubFull64fc)
QX_KERNEL(Sub, 64fc, _A26, AddSubPlain64fc<Op::Sub>)

}  // namespace qx
