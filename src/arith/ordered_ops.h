// Vector sum, difference and product with the operand order pinned.
//
// When both operands of an x86 vector add or multiply are NaN, the result is the first source
// operand's NaN, quieted. The compiler treats + and * as commutative and freely swaps their
// operands (for example to fold a load into the second operand), which would hand back src2's
// payload. These helpers issue the instruction with `a` as the first source operand, so the
// result is a + b (a - b, a * b) with a's NaN winning. Rounding and every other result are
// those of the plain instruction: one IEEE operation in the current mode.
#pragma once

#include "frame/simd.h"

namespace qx {

QX_INLINE F32x8 add_first(F32x8 a, F32x8 b) {
  __m256 r;
  asm("vaddps %2, %1, %0" : "=x"(r) : "x"(a.v), "xm"(b.v));  // r = a + b, a first
  return {r};
}
QX_INLINE F64x4 add_first(F64x4 a, F64x4 b) {
  __m256d r;
  asm("vaddpd %2, %1, %0" : "=x"(r) : "x"(a.v), "xm"(b.v));
  return {r};
}
QX_INLINE F32x8 mul_first(F32x8 a, F32x8 b) {
  __m256 r;
  asm("vmulps %2, %1, %0" : "=x"(r) : "x"(a.v), "xm"(b.v));  // r = a * b, a first
  return {r};
}
QX_INLINE F64x4 mul_first(F64x4 a, F64x4 b) {
  __m256d r;
  asm("vmulpd %2, %1, %0" : "=x"(r) : "x"(a.v), "xm"(b.v));
  return {r};
}
// a - b is not commutative and the compiler keeps its order today; pinned all the same, so
// that no rewrite (a + (-b), -(b - a)) can move a NaN from one side to the other.
QX_INLINE F32x8 sub_first(F32x8 a, F32x8 b) {
  __m256 r;
  asm("vsubps %2, %1, %0" : "=x"(r) : "x"(a.v), "xm"(b.v));  // r = a - b
  return {r};
}
QX_INLINE F64x4 sub_first(F64x4 a, F64x4 b) {
  __m256d r;
  asm("vsubpd %2, %1, %0" : "=x"(r) : "x"(a.v), "xm"(b.v));
  return {r};
}

}  // namespace qx
