// e^z = e^x cos y + i e^x sin y on Complex64fc at A50 and A26 (one kernel, blocks of 8).
//
// The vector path: e^x by ExpVecCore_64f, cos |y| and sin |y| by SinCosVecCore_64f (pi/256
// reduction up to 65536.00349206588, the 192 bits of 2/pi above, only for a group of lanes that
// needs them), the sine given the sign of y (a -0 imaginary part stays -0), and the products
// e^x cos y, e^x sin y in double. Measured against MPC: 1.972 ulp per part at worst (2 10^7
// samples).
//
// Lane test: the upper word of |x| above 0x4086232a (|x| >= 708.39599609375, where e^x would
// leave the normal range, or x NaN) or y infinite or NaN. Those elements go to ExpSpecial_64fc,
// in x87 extended precision, which alone reports: an element whose parts are finite and nonzero
// and whose result has an infinite part is an overflow.
//
// The remainder after the last block runs the same vector arithmetic with the element in every
// lane, so that an element gets the same bits on either path.
#include <cstdint>

#include "common/exp_vec_core_64f.h"
#include "common/sincos_vec_core_64f.h"
#include "complex_func/exp_element_64fc.h"
#include "frame/dispatch.h"
#include "frame/kernel.h"

namespace qx {
namespace {

struct Exp64fc {
  using Src = Complex64fc;
  using Dst = Complex64fc;
  static constexpr int kBlock = 8;
  // The special routine rounds under the caller's x87 rounding control, so results of flagged
  // elements follow the caller's x87 mode (those of the vector path follow no caller setting).
  static constexpr bool kX87Rounding = true;

  // Four elements; bit i of the result flags element i.
  QX_INLINE static unsigned group(const Complex64fc* a, Complex64fc* y) {
    const C64x4 z = load_parts(&a->re);
    const F64x4 e = ExpVecCore_64f(z.re);
    const C64x4 cs = sincos_vec_64f::SinCosVecCore_64f(z.im);
    store_parts(&y->re, C64x4{e * cs.re, e * cs.im});
    const I64x4 ax = as_i64(andnot(f64x4(-0.0), z.re));
    const unsigned large = bits_of(gt(ax, i64x4(0x4086232affffffffll)));
    return large | sincos_vec_64f::exponent_all_ones(z.im);
  }
  static unsigned block(const Complex64fc* a, Complex64fc* y) { return group(a, y) | group(a + 4, y + 4) << 4; }
  // The element in every lane of one group.
  static bool one(const Complex64fc* a, Complex64fc* y) {
    alignas(32) Complex64fc in[4], out[4];
    for (auto& v : in) v = *a;
    const unsigned m = group(in, out);
    *y = out[0];
    return (m & 1u) != 0;
  }
  static int element(const Complex64fc* a, Complex64fc* y) { return ExpSpecial_64fc(a, y); }
};

}  // namespace

QX_KERNEL(Exp, 64fc, _A50, Exp64fc)
QX_KERNEL(Exp, 64fc, _A26, Exp64fc)

}  // namespace qx
