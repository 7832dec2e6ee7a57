// Shared pieces of the table-driven suites: typed buffers for any argument form, a call with
// the source/destination arrangement a suite wants, and bit-exact comparison of results.
#pragma once

#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "accuracy/rows.h"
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

// Sources holding the values f's accuracy row names (its lane-test thresholds and their
// neighbours, the ends of its domains, listed points: where results turn subnormal, overflow or
// change path), each list cycled over the elements; `count` is the length that shows every
// value once. Without a row, the fill_source pattern of `count` = 77 elements.
struct RowInputs {
  Inputs in;
  int count;
};
inline RowInputs row_inputs_for(const qxtest::ExportedFunction& f) {
  const qxacc::Row* row = qxacc::row_of(f.name);
  const qxtest::FormInfo fi = f.info();
  const bool single = fi.scalar == qxtest::Scalar::F32;
  const std::vector<std::vector<double>> lists =
      row ? qxacc::row_inputs(*row, single) : std::vector<std::vector<double>>{};
  std::size_t longest = 0;
  for (const auto& l : lists) longest = std::max(longest, l.size());
  if (longest == 0) return {Inputs(f, 77), 77};
  const int n = static_cast<int>(std::min<std::size_t>(longest, 4000));
  RowInputs r{Inputs(f, n), n};
  const int parts = static_cast<int>(fi.src_size / (single ? 4 : 8));
  for (int s = 0; s < fi.sources; ++s) {
    unsigned char* p = (s == 0 ? r.in.src1 : r.in.src2).data();
    for (int i = 0; i < n; ++i)
      for (int k = 0; k < parts; ++k) {
        const auto& l = lists[std::min<std::size_t>(s * parts + k, lists.size() - 1)];
        if (l.empty()) continue;
        // Components after the first walk their list at another pace, so that pairs vary.
        const double v = l[(static_cast<std::size_t>(i) * (2 * (s * parts + k) + 1)) % l.size()];
        if (single) {
          const float x = static_cast<float>(v);
          std::memcpy(p + 4 * (i * parts + k), &x, 4);
        } else {
          std::memcpy(p + 8 * (i * parts + k), &v, 8);
        }
      }
  }
  return r;
}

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

// Whether f's results may depend on the caller's x87 rounding control (kernels whose special
// routines round in it, as their struct says by kX87Rounding). Their MXCSR side is checked as
// for every other function.
inline bool x87_rounding_dependent(const qxtest::ExportedFunction& f) { return f.kinfo->x87_rounding; }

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
