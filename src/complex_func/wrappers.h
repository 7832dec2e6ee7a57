// The per-element complex wrappers: one scalar complex core per element, in index order, under
// FpEnvGuardExtended (x87 at 64-bit precision, round to nearest, masks set; MXCSR masks only,
// so the caller's rounding and flush settings stay). One computation serves all three levels of
// an operation. The frame's per-element form runs them (checks, guard, loop, store, hook).
//
// Complex32fc elements: both parts widened to double (exact, or a zero under the caller's DAZ),
// the core, both result parts rounded to single under the caller's MXCSR (rounding mode, FTZ),
// and the single subnormal signal when a stored part is subnormal: the double-rounded values
// are the results. Complex64fc elements go to the core and back unchanged.
//
// The reporting wrappers (Cos, Cosh, Sin, Sinh, Pow, Powx) report StatusOverflow for an element
// none of whose input parts is a zero, an infinity or a NaN when a stored part is infinite; the
// bits are classified as they stand in memory, before any conversion.
#pragma once

#include <type_traits>

#include "complex_func/complex_cores.h"
#include "complex_func/core_bits.h"
#include "frame/fpenv.h"
#include "frame/kernel.h"
#include "qelfx.h"

namespace qx {

using UnaryCore = Complex64fc (*)(Complex64fc);
using BinaryCore = Complex64fc (*)(Complex64fc, Complex64fc);

namespace wrap {

inline Complex64fc widen(const Complex32fc& a) {
  return Complex64fc{static_cast<double>(a.re), static_cast<double>(a.im)};
}

inline Complex32fc narrow(Complex64fc r) {
  const Complex32fc y{static_cast<float>(r.re), static_cast<float>(r.im)};
  if (core::is_subnormal(y.re) || core::is_subnormal(y.im)) core::signal_subnormal_32();
  return y;
}

template <class C> inline bool disqualifies(const C& a) {
  return core::disqualifies(a.re) || core::disqualifies(a.im);
}
template <class C> inline bool infinite(const C& y) {
  return core::is_inf(y.re) || core::is_inf(y.im);
}
// The code of a stored element: overflow when it is infinite and no input part disqualified it.
template <class C> inline int code(bool disqualified, const C& y) {
  return !disqualified && infinite(y) ? StatusOverflow : StatusOk;
}

template <bool Report> using Code = std::conditional_t<Report, int, void>;

}  // namespace wrap

// One source.
template <class C, UnaryCore Core, bool Report>
struct UnaryWrapper {
  using Src = C;
  using Dst = C;
  using Guard = FpEnvGuardExtended;
  static wrap::Code<Report> element(const C* a, C* y) {
    const C x = *a;
    if constexpr (std::is_same_v<C, Complex32fc>) *y = wrap::narrow(Core(wrap::widen(x)));
    else *y = Core(x);
    if constexpr (Report) return wrap::code(wrap::disqualifies(x), *y);
  }
};

// Two sources (base, exponent) or a source and a constant exponent; both always report.
template <class C, BinaryCore Core>
struct PowWrapper {
  using Src = C;
  using Dst = C;
  using Guard = FpEnvGuardExtended;
  static int compute(const C& x, const C& e, C* y) {
    if constexpr (std::is_same_v<C, Complex32fc>) *y = wrap::narrow(Core(wrap::widen(x), wrap::widen(e)));
    else *y = Core(x, e);
    return wrap::code(wrap::disqualifies(x) || wrap::disqualifies(e), *y);
  }
  static int element(const C* a, const C* b, C* y) { return compute(*a, *b, y); }
};
template <class C, BinaryCore Core>
struct PowxWrapper {
  using Src = C;
  using Dst = C;
  using Guard = FpEnvGuardExtended;
  static int element(const C* a, C c, C* y) { return PowWrapper<C, Core>::compute(*a, c, y); }
};

}  // namespace qx

// The six kernels of a one-source operation: one wrapper per type for its three levels.
#define QX_WRAPPERS(op, core, report)                                       \
  QX_KERNEL(op, 32fc, _A21, UnaryWrapper<Complex32fc, core, report>)        \
  QX_KERNEL(op, 32fc, _A24, UnaryWrapper<Complex32fc, core, report>)        \
  QX_KERNEL(op, 32fc, _A11, UnaryWrapper<Complex32fc, core, report>)        \
  QX_KERNEL(op, 64fc, _A50, UnaryWrapper<Complex64fc, core, report>)        \
  QX_KERNEL(op, 64fc, _A53, UnaryWrapper<Complex64fc, core, report>)        \
  QX_KERNEL(op, 64fc, _A26, UnaryWrapper<Complex64fc, core, report>)
