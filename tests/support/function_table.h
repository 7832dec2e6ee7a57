// The exported functions as the tests see them: one entry per row of the function table, with
// its argument form, a generic way to call it, and the shapes of its arrays. Suites that iterate
// this list cover every kernel as soon as its row exists.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "frame/dispatch.h"

namespace qxtest {

enum class Scalar { F32, F64 };

// A function pointer of any form.
using AnyFn = void (*)();

// The kernel pointer held by a dispatch entry, whatever its form.
AnyFn entry_pointer(const qx::KernelEntry& e);

struct FormInfo {
  int sources;            // 1 or 2
  int destinations;       // 1 or 2
  std::size_t src_size;   // bytes per source element
  std::size_t dst_size;   // bytes per destination element
  Scalar scalar;          // precision of every component
  bool has_constant;      // Powx: one constant passed by value
  bool complex_src;
  bool complex_dst;
};

FormInfo form_info(qx::Form form);

struct ExportedFunction {
  std::string name;    // "qelsExp_32f_A21"
  std::string record;  // "Exp_32f"
  std::string suffix;  // "_A21", or "" for operations without levels
  int slot;            // 0 nearFull, 1 full, 2 half
  qx::Form form;
  AnyFn entry;   // the exported function
  AnyFn kernel;  // the kernel its row names
  int record_index;
  const qx::KernelInfo* kinfo;  // blocks, filler, in-place, caller modes, hook word
  FormInfo info() const { return form_info(form); }
  bool half_level() const { return slot == 2; }  // A11, A26: an entry may list its statuses apart
};

const std::vector<ExportedFunction>& exported_functions();

// Calls f with the given arrays (src2/dst2 ignored where the form has one). For the constant
// forms the constant is `constant` (real part `constant`, imaginary part constant / 2).
Status call(const ExportedFunction& f, const void* src1, const void* src2, void* dst1,
            void* dst2, int len, double constant = 1.5);
// Same as call, the constant of a constant form given by its bytes (of the form's element type).
Status call_with_constant(const ExportedFunction& f, const void* src1, const void* src2,
                          void* dst1, void* dst2, int len, const void* constant);
// Same as call, calling the kernel named by the row directly.
Status call_kernel(const ExportedFunction& f, const void* src1, const void* src2, void* dst1,
                   void* dst2, int len, double constant = 1.5);

// Fills n source elements of f's form with ordinary values in [0.5, 2), every seventh one a
// special value (zero, infinity, NaN, a subnormal, a negative number, a huge one) so that the
// special-element path runs in blocks and tails. `which` varies the pattern between sources.
void fill_source(const ExportedFunction& f, void* src, int n, int which = 0);

}  // namespace qxtest
