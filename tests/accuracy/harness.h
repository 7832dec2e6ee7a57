// The accuracy table and its harness. A row names one exported function, its error bound (ulps,
// or a relative error for the half-accuracy levels), and the input domains it is measured on;
// the harness runs the function on generated inputs, compares every result with the oracle and
// reports the worst error with the input that gave it, and, apart from it, the results whose
// NaN, infinity or zero sign differs from the oracle's.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "accuracy/rows.h"
#include "frame/forms.h"
#include "support/oracle.h"

namespace qxacc {

using qxtest::oracle::Fmt;

// What the harness calls: the kernel under test, in the generic form of the function table.
struct Target {
  std::string name;
  qx::Form form;
  std::function<Status(const void* src1, const void* src2, void* dst1, void* dst2, int len,
                       double constant)>
      call;
};

struct Sample {
  double in[4] = {};    // input components (then the constant)
  double got[2] = {};   // result components
  double want[2] = {};  // the exact values rounded to the format
  int component = 0;    // the result component the error or mismatch is about
};

struct Result {
  std::string function;
  std::string part;       // the row's part, "" for a whole function
  Bound bound;
  long samples = 0;
  long oracle_calls = 0;  // evaluations that needed MPFR
  double worst = 0;       // in the row's metric
  double worst_ulps = 0;  // the worst error in ulps, whatever the metric
  Sample worst_at;
  long nan_mismatches = 0, inf_mismatches = 0, zero_mismatches = 0;
  Sample nan_at, inf_at, zero_at;
  double seconds = 0;
  bool exhaustive = false;
  long mismatches() const { return nan_mismatches + inf_mismatches + zero_mismatches; }
  bool passed(long allowed) const { return worst <= bound.value && mismatches() <= allowed; }
};

struct Options {
  bool exhaustive = false;  // every 32f input of a one-source single-precision row
  int threads = 0;          // 0: QELFX_THREADS, else every core
  double scale = 1.0;       // multiplies the sample counts
};

// Runs one row against a target (the exported function, or a test kernel).
Result run_row(const Row& row, const Target& target, const Options& options);

// One line per row: the function, its bound, the worst error and its input, the mismatches.
std::string format_result(const Result& r, long allowed);

// Why a row cannot run against a function of the given form ("" when it can): no oracle
// function, an oracle of another shape, a Powx row without constants.
std::string check_row(const Row& row, qx::Form form);

// Target for an exported function of the function table, or a target with an empty call.
Target target_for(const std::string& exported_name);

}  // namespace qxacc
