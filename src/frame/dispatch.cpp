// The constant DispatchTable and the exported entries. An entry checks nothing and touches no
// floating-point state: it reads its record's entry and passes the caller's arguments to that
// kernel, whose Status is the function's result.
#include "frame/dispatch.h"

#include <cstring>
#include <type_traits>

namespace qx {
namespace {

enum Slot { nearFull = 0, full = 1, half = 2 };

// SlotKernel<R, S>::fn is the kernel of entry S of record R, or null where the function table
// has no row for it.
template <Rec R, int S> struct SlotKernel {
  static constexpr bool present = false;
  static constexpr KernelEntry fn = {};
};

#define QX_ENTRY_I(op, ty, sfx, slot, form)                   \
  template <> struct SlotKernel<Rec::op##_##ty, slot> {       \
    static constexpr bool present = true;                     \
    static constexpr KernelEntry fn = {.fn_##form = &op##_##ty##sfx}; \
  };
#define QX_ENTRY_J(op, ty, sfx, slot, form) QX_ENTRY_I(op, ty, sfx, slot, form)
#define QX_ENTRY(op, ty, sfx) QX_ENTRY_J(op, ty, sfx, QX_SLOT(sfx), QX_FORM(op, ty))
#define QX_UNEXPORTED(op, ty, sfx) QX_ENTRY(op, ty, sfx)
#include "frame/functions.inc"
#undef QX_UNEXPORTED
#undef QX_ENTRY
#undef QX_ENTRY_J
#undef QX_ENTRY_I

// Entry S of a one-level record: its own kernel where an unexported row names one, else the
// record's full kernel.
template <Rec R, int S> constexpr KernelEntry one_level_entry() {
  if constexpr (SlotKernel<R, S>::present) return SlotKernel<R, S>::fn;
  else return SlotKernel<R, full>::fn;
}

}  // namespace

// A record with one level (or none) is only ever read through its full entry; its other two
// entries name the same kernel.
#define QX_SLOTS_L3(r) {SlotKernel<r, nearFull>::fn, SlotKernel<r, full>::fn, SlotKernel<r, half>::fn}
#define QX_SLOTS_L1(r) {one_level_entry<r, nearFull>(), SlotKernel<r, full>::fn, one_level_entry<r, half>()}
#define QX_SLOTS_L0(r) QX_SLOTS_L1(r)

constinit const DispatchRecord DispatchTable[kRecordCount] = {
#define QX_RECORD(op, ty, levels) QX_SLOTS_##levels(Rec::op##_##ty),
#include "frame/records.inc"
#undef QX_RECORD
};

namespace {


// Powx on Complex64fc: under the 64-bit Windows convention the 16-byte constant travels as a
// pointer to a copy the caller made. The entry copies it into a local, a forwarding function of
// the level copies it once more, and the kernel reads that last copy, so a constant read from
// the destination array keeps the value it had at the call.
template <KernelEntry DispatchRecord::*S>
[[gnu::noinline]] Status powx_64fc_forward(const Complex64fc* src, Complex64fc val,
                                          Complex64fc* dst, int len) {
  Complex64fc copy;
  std::memcpy(&copy, &val, sizeof copy);
  return (DispatchTable[static_cast<int>(Rec::Powx_64fc)].*S).fn_Const_64fc(src, copy, dst, len);
}

}  // namespace
}  // namespace qx

#define QX_BODY_PLAIN(op, ty, slot, form) \
  return qx::DispatchTable[static_cast<int>(qx::Rec::op##_##ty)].slot.fn_##form(QX_ARGS_##form);
#define QX_BODY_POWX64FC(op, ty, slot, form)             \
  Complex64fc local;                                     \
  std::memcpy(&local, &val, sizeof local);               \
  return qx::powx_64fc_forward<&qx::DispatchRecord::slot>(src, local, dst, len);

#define QX_BODY_Unary_32f QX_BODY_PLAIN
#define QX_BODY_Unary_64f QX_BODY_PLAIN
#define QX_BODY_Unary_32fc QX_BODY_PLAIN
#define QX_BODY_Unary_64fc QX_BODY_PLAIN
#define QX_BODY_Binary_32f QX_BODY_PLAIN
#define QX_BODY_Binary_64f QX_BODY_PLAIN
#define QX_BODY_Binary_32fc QX_BODY_PLAIN
#define QX_BODY_Binary_64fc QX_BODY_PLAIN
#define QX_BODY_Dual_32f QX_BODY_PLAIN
#define QX_BODY_Dual_64f QX_BODY_PLAIN
#define QX_BODY_CplxToReal_32fc QX_BODY_PLAIN
#define QX_BODY_CplxToReal_64fc QX_BODY_PLAIN
#define QX_BODY_RealToCplx_32fc QX_BODY_PLAIN
#define QX_BODY_RealToCplx_64fc QX_BODY_PLAIN
#define QX_BODY_Const_32f QX_BODY_PLAIN
#define QX_BODY_Const_64f QX_BODY_PLAIN
#define QX_BODY_Const_32fc QX_BODY_PLAIN
#define QX_BODY_Const_64fc QX_BODY_POWX64FC

#define QX_ENTRY_I(op, ty, sfx, slot, form)                            \
  extern "C" QELFX_API Status qels##op##_##ty##sfx(QX_PARAMS_##form) { \
    QX_BODY_##form(op, ty, slot, form)                               \
  }
#define QX_ENTRY_J(op, ty, sfx, slot, form) QX_ENTRY_I(op, ty, sfx, slot, form)
#define QX_ENTRY(op, ty, sfx) QX_ENTRY_J(op, ty, sfx, QX_SLOT(sfx), QX_FORM(op, ty))
#include "frame/functions.inc"
#undef QX_ENTRY
