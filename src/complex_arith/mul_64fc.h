// The double-precision complex product: the double-double combination of two exact products
// that the full kernel's vector path and its special routine share, and the routine itself.
#pragma once

#include <cmath>

#include "frame/simd.h"
#include "qelfx.h"

namespace qx {

namespace cmul64 {

QX_INLINE double fmsub(double x, double y, double z) { return std::fma(x, y, -z); }
QX_INLINE F64x4 fmsub(F64x4 x, F64x4 y, F64x4 z) { return fms(x, y, z); }

template <class V> struct DD {
  V h, l;
};

// x1*y1 + x2*y2 from the exact products p + e and q + f: the rounded sums s = p + q and
// t = e + f with their exact errors (TwoSum), then h = s + t and the rest l. A difference is
// the sum with the second pair's factor negated (p - q and p + (-q) round alike).
template <class V> QX_INLINE DD<V> dot2(V x1, V y1, V x2, V y2) {
  const V p = x1 * y1, e = fmsub(x1, y1, p);
  const V q = x2 * y2, f = fmsub(x2, y2, q);
  const V s = p + q, v = p - s, es = (q + v) + (p - (s + v));
  const V t = e + f, w = e - t, et = (f + w) + (e - (t + w));
  const V h = s + t;
  const V l = (t + (s - h)) + (es + et);
  return {h, l};
}

}  // namespace cmul64

// (ar + i ai) * (br + i bi) into r for any input; returns 0 or StatusOverflow. MulByConj calls
// it with bi negated.
int mul_element_64fc(double ar, double ai, double br, double bi, Complex64fc* r);

}  // namespace qx
