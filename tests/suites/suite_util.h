// Shared pieces of the table-driven suites: typed buffers for any argument form, a call with
// the source/destination arrangement a suite wants, and bit-exact comparison of results.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "support/function_table.h"
#include "support/recording_hook.h"

namespace qxsuite {

// Inputs, outputs and status of one call, as bytes.
struct Outcome {
  Status status = 0;
  std::vector<unsigned char> dst1, dst2;
  std::vector<std::pair<int, int>> hooks;  // (code, index) of each ErrorHook call
  bool operator==(const Outcome& o) const {
    return status == o.status && dst1 == o.dst1 && dst2 == o.dst2 && hooks == o.hooks;
  }
};

// Sources of n elements for f (fill_source, a different pattern for each source).
struct Inputs {
  std::vector<unsigned char> src1, src2;
  Inputs(const qxtest::ExportedFunction& f, int n) {
    const qxtest::FormInfo fi = f.info();
    src1.resize(fi.src_size * n + 16);
    src2.resize(fi.src_size * n + 16);
    qxtest::fill_source(f, src1.data(), n, 0);
    qxtest::fill_source(f, src2.data(), n, 1);
  }
};

// One call with separate destination arrays (the destinations prefilled with a pattern).
inline Outcome call_separate(const qxtest::ExportedFunction& f, const Inputs& in, int n,
                             double constant = 1.5) {
  const qxtest::FormInfo fi = f.info();
  Outcome o;
  o.dst1.assign(fi.dst_size * n, 0x5a);
  o.dst2.assign(fi.dst_size * n, 0x5a);
  qxtest::clear_hook_calls();
  o.status = qxtest::call(f, in.src1.data(), in.src2.data(), o.dst1.data(),
                          fi.destinations > 1 ? o.dst2.data() : o.dst1.data(), n, constant);
  for (const auto& h : qxtest::hook_calls()) o.hooks.push_back({h.code, h.index});
  if (fi.destinations < 2) o.dst2.clear();
  return o;
}

// Whether f may take a source as a destination (dst = src, dst = src1 or dst = src2; for the
// two-destination forms src = dst1 or src = dst2): every kernel allows it unless its struct
// says kInPlace = false.
inline bool allows_in_place(const qxtest::ExportedFunction& f) { return f.kinfo->in_place; }

// Whether f's results may depend on the caller's MXCSR rounding and flush modes: its guard keeps
// the caller's MXCSR mode (or its struct says kCallerMode). The environment suite still checks
// that such functions do not trap and restore the caller's state.
inline bool mode_dependent(const qxtest::ExportedFunction& f) { return f.kinfo->caller_mode; }

// The constants the Powx forms are called with: ordinary ones and the exponents that switch
// to other kernels.
inline const std::vector<double>& powx_constants() {
  static const std::vector<double> c = {1.5, -1.0, -2.0, 0.5, -0.5, 3.0, 1.0 / 3};
  return c;
}
inline std::vector<double> constants_for(const qxtest::ExportedFunction& f) {
  return f.info().has_constant ? powx_constants() : std::vector<double>{1.5};
}

}  // namespace qxsuite
