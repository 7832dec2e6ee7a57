// The dispatch table: one constant record per (operation, element type) pair, with the kernels
// of its three accuracy levels, and the declarations of every kernel named by the function
// table.
#pragma once

#include "frame/forms.h"

namespace qx {

// Record indices, in the byte order of "Operation_type".
enum class Rec : int {
#define QX_RECORD(op, ty, form, levels) op##_##ty,
#include "frame/records.inc"
#undef QX_RECORD
  Count
};

inline constexpr int kRecordCount = static_cast<int>(Rec::Count);
static_assert(kRecordCount == 152);

// The argument form of each record.
template <Rec R> struct RecordForm;
#define QX_RECORD(op, ty, form, levels) \
  template <> struct RecordForm<Rec::op##_##ty> { using type = form; };
#include "frame/records.inc"
#undef QX_RECORD

// One entry of a record: a pointer to a kernel of the record's form. A union, so that the table
// is constant-initialised data (no casts between function pointer types); each record is only
// ever read through the member of its own form.
union KernelEntry {
  void (*none)();
#define QX_FORM_MEMBER(form) form* fn_##form;
  QX_FORM_MEMBER(Unary_32f) QX_FORM_MEMBER(Unary_64f) QX_FORM_MEMBER(Unary_32fc)
  QX_FORM_MEMBER(Unary_64fc) QX_FORM_MEMBER(Binary_32f) QX_FORM_MEMBER(Binary_64f)
  QX_FORM_MEMBER(Binary_32fc) QX_FORM_MEMBER(Binary_64fc) QX_FORM_MEMBER(Dual_32f)
  QX_FORM_MEMBER(Dual_64f) QX_FORM_MEMBER(CplxToReal_32fc) QX_FORM_MEMBER(CplxToReal_64fc)
  QX_FORM_MEMBER(RealToCplx_32fc) QX_FORM_MEMBER(RealToCplx_64fc) QX_FORM_MEMBER(Const_32f)
  QX_FORM_MEMBER(Const_64f) QX_FORM_MEMBER(Const_32fc) QX_FORM_MEMBER(Const_64fc)
#undef QX_FORM_MEMBER
};

struct DispatchRecord {
  KernelEntry nearFull;  // AccuracyNearFull: A21, A50
  KernelEntry full;      // AccuracyFull: A24, A53, and operations without levels
  KernelEntry half;      // AccuracyHalf: A11, A26
};

extern const DispatchRecord DispatchTable[kRecordCount];

// Every kernel of the function table, declared through its form's function type.
#define QX_ENTRY(op, ty, sfx, slot, form, kernel) form kernel;
#include "frame/functions.inc"
#undef QX_ENTRY

}  // namespace qx
