// e^x on 32f at near-full (A21) and half (A11) accuracy, with no table.
//
// Blocks of 32 elements (four vectors of 8 computed side by side). Every lane runs
// ExpVecCore_32f; the lanes it does not serve (|x| >= 87.3365479, infinities, NaNs) are
// recomputed one by one by ExpSpecial_32f, which reports overflow and underflow. The frame
// joins the four lane masks into one 32-bit mask, vector v's lane l at bit 8v + l, and visits
// its set bits in increasing order.
//
// Largest errors over all float inputs, against the exact e^x: A21 2.64 ulp (x = -16.9820309),
// A11 1776 ulp, a relative error of 1.50e-4 or 2^-12.7 (x = 84.9105301).
#include "common/exp_element_32f.h"
#include "common/exp_vec_core_32f.h"
#include "frame/dispatch.h"
#include "frame/kernel.h"

namespace qx {
namespace {

template <ExpSet32f Set>
struct Exp32f {
  using T = float;
  static constexpr int kBlock = 32;
  static F32x8 lanes(F32x8 x) { return ExpVecCore_32f<Set>(x); }
  static F32x8 special(F32x8 x) { return ExpSpecialLanes_32f(x); }
  static int element(const float* x, float* y) { return ExpSpecial_32f(x, y); }
};

}  // namespace

QX_KERNEL(Exp, 32f, _A21, Exp32f<ExpSet32f::NearFull>)
QX_KERNEL(Exp, 32f, _A11, Exp32f<ExpSet32f::Half>)

}  // namespace qx
