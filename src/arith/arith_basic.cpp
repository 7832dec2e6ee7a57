// x + y, x - y, x * y and x * x on 32f and 64f: one IEEE-754 operation per element in the
// element's own precision, rounded to nearest even under the guard (no fused multiply-add, no
// wider intermediate, no special-case code), so every result is correctly rounded.
//
// NaNs: one NaN operand gives that NaN quieted; two give src1's, quieted (the instruction's
// first source operand wins, hence the pinned operand order of ordered_ops.h); an invalid
// operation (inf - inf, 0 * inf) gives the default NaN 0xffc00000 / 0xfff8000000000000.
// Nothing is reported: the status is always StatusOk once the arguments pass.
//
// Filler lanes of the tail compute 0.75 + 0.75 = 1.5, 0.75 - 0.75 = +0 and 0.75 * 0.75 =
// 0.5625, all exact, so they raise no flag.
#include "arith/ordered_ops.h"
#include "frame/dispatch.h"
#include "frame/kernel.h"

namespace qx {
namespace {

// Blocks of 32 elements: four vectors of 8 floats, eight vectors of 4 doubles.
template <class Elem> struct Block32 {
  using T = Elem;
  static constexpr int kBlock = 32;
};

template <class Elem> struct AddKernel : Block32<Elem> {
  template <class V> static V lanes(V a, V b) { return add_first(a, b); }  // src1 + src2
};
template <class Elem> struct SubKernel : Block32<Elem> {
  template <class V> static V lanes(V a, V b) { return sub_first(a, b); }  // src1 - src2
};
template <class Elem> struct MulKernel : Block32<Elem> {
  template <class V> static V lanes(V a, V b) { return mul_first(a, b); }  // src1 * src2
};
template <class Elem> struct SqrKernel : Block32<Elem> {
  template <class V> static V lanes(V x) { return x * x; }  // one operand: order is moot
};

}  // namespace

QX_KERNEL(Add, 32f, _A24, AddKernel<float>)
QX_KERNEL(Add, 64f, _A53, AddKernel<double>)
QX_KERNEL(Sub, 32f, _A24, SubKernel<float>)
QX_KERNEL(Sub, 64f, _A53, SubKernel<double>)
QX_KERNEL(Mul, 32f, _A24, MulKernel<float>)
QX_KERNEL(Mul, 64f, _A53, MulKernel<double>)
QX_KERNEL(Sqr, 32f, _A24, SqrKernel<float>)
QX_KERNEL(Sqr, 64f, _A53, SqrKernel<double>)

}  // namespace qx
