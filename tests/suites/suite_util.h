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

// The records whose kernels may take a source as a destination (dst = src, dst = src1 or
// dst = src2; for Modf src = dst1 or src = dst2): every block and tail group is loaded in full
// before any of its results is stored. Subsystems add their records as their kernels allow it.
inline const std::set<std::string>& in_place_records() {
  static const std::set<std::string> r = {
      // Real arithmetic and rounding
      "Abs_32f", "Abs_64f", "Add_32f", "Add_64f", "Sub_32f", "Sub_64f", "Mul_32f", "Mul_64f",
      "Sqr_32f", "Sqr_64f", "Div_32f", "Div_64f", "Inv_32f", "Inv_64f", "Ceil_32f", "Ceil_64f",
      "Floor_32f", "Floor_64f", "Trunc_32f", "Trunc_64f", "Round_32f", "Round_64f", "Rint_32f",
      "Rint_64f", "NearbyInt_32f", "NearbyInt_64f", "Frac_32f", "Frac_64f", "Modf_32f", "Modf_64f",
      // Exponentials and logarithms
      "Exp_32f", "Exp_64f", "Expm1_32f", "Expm1_64f", "Ln_32f", "Ln_64f", "Log10_32f", "Log10_64f",
      "Log1p_32f", "Log1p_64f",
  };
  return r;
}

// Exported functions whose results may depend on the caller's MXCSR rounding and flush modes:
// their guards keep the caller's MXCSR mode (the per-element complex wrappers and the two
// full-accuracy 64fc kernels that compute under the extended and the double mask-only guard).
// The environment suite still checks that they do not trap and restore the caller's state.
inline bool mode_dependent(const qxtest::ExportedFunction& f) {
  static const std::set<std::string> wrapped = {"Acos", "Acosh", "Asin", "Asinh", "Atan",
                                                "Atanh", "Cos", "Cosh", "Log10", "Pow",
                                                "Powx", "Sin", "Sinh", "Tan", "Tanh"};
  const std::string op = f.record.substr(0, f.record.find('_'));
  const bool complex = f.record.size() > 2 && f.record.back() == 'c';
  if (complex && wrapped.count(op)) return true;
  return f.name == "qelsExp_64fc_A53" || f.name == "qelsSqrt_64fc_A53";
}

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
