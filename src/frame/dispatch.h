// The dispatch table: one constant record per (operation, element type) pair, with the kernels
// of its three accuracy levels, and the declarations of every kernel named by the function
// table.
#pragma once

#include "frame/forms.h"
#include "frame/table_macros.h"

namespace qx {

// Record indices, in the byte order of "Operation_type".
enum class Rec : int {
#define QX_RECORD(op, ty, levels) op##_##ty,
#include "frame/records.inc"
#undef QX_RECORD
  Count
};

inline constexpr int kRecordCount = static_cast<int>(Rec::Count);
static_assert(kRecordCount == 152);

// The argument form of each record.
template <Rec R> struct RecordForm;
#define QX_RECORD(op, ty, levels) \
  template <> struct RecordForm<Rec::op##_##ty> { using type = QX_FORM(op, ty); };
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

// What the tests need to know of a kernel beyond its form, derived from its kernel struct by
// QX_KERNEL (kernel.h): how the frame cuts an array into blocks, what fills inactive lanes,
// whether a source may be a destination, whether results follow the caller's MXCSR modes or
// x87 rounding control, and the kernel's own HookWord.
struct KernelInfo {
  int block;               // elements per block (1 for kernels that work element by element)
  double filler;           // value of inactive tail lanes (a value the kernel's lane test passes)
  bool in_place;           // a source may be passed as a destination
  bool caller_mode;        // results may depend on the caller's MXCSR rounding and flush modes
  bool x87_rounding;       // results may depend on the caller's x87 rounding control
  const void* hook_word;   // the address the kernel passes to ErrorHook
};

// Every kernel of the function table, declared through its record's function type, with its
// KernelInfo.
#define QX_ENTRY(op, ty, sfx, ...)            \
  QX_FORM(op, ty) op##_##ty##sfx;                \
  extern const KernelInfo info_##op##_##ty##sfx;
#define QX_UNEXPORTED(op, ty, sfx) QX_ENTRY(op, ty, sfx)
#include "frame/functions.inc"
#undef QX_UNEXPORTED
#undef QX_ENTRY

}  // namespace qx
