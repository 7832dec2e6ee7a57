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

Status Add_32f_A24(const float* src1, const float* src2, float* dst, int len) {
  return run_binary<AddKernel<float>>(src1, src2, dst, len);
}
Status Add_64f_A53(const double* src1, const double* src2, double* dst, int len) {
  return run_binary<AddKernel<double>>(src1, src2, dst, len);
}
Status Sub_32f_A24(const float* src1, const float* src2, float* dst, int len) {
  return run_binary<SubKernel<float>>(src1, src2, dst, len);
}
Status Sub_64f_A53(const double* src1, const double* src2, double* dst, int len) {
  return run_binary<SubKernel<double>>(src1, src2, dst, len);
}
Status Mul_32f_A24(const float* src1, const float* src2, float* dst, int len) {
  return run_binary<MulKernel<float>>(src1, src2, dst, len);
}
Status Mul_64f_A53(const double* src1, const double* src2, double* dst, int len) {
  return run_binary<MulKernel<double>>(src1, src2, dst, len);
}
Status Sqr_32f_A24(const float* src, float* dst, int len) {
  return run_unary<SqrKernel<float>>(src, dst, len);
}
Status Sqr_64f_A53(const double* src, double* dst, int len) {
  return run_unary<SqrKernel<double>>(src, dst, len);
}

}  // namespace qx
