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

#include "frame/forms.h"
#include "support/oracle.h"

namespace qxacc {

using qxtest::oracle::Fmt;

enum class Metric { Ulps, Relative };
struct Bound {
  Metric metric;
  double value;
};
inline Bound Ulps(double v) { return {Metric::Ulps, v}; }
inline Bound Relative(double v) { return {Metric::Relative, v}; }

// Input generators, each for one real input component.
enum class GenKind {
  Bits,      // uniform over the representable values in [lo, hi] (uniform bit patterns)
  Linear,    // uniform real value in [lo, hi], rounded to the format
  Edges,     // every power of two in [lo, hi] by magnitude (both signs where the interval
             // allows) and its neighbours within 2 ulps, the end points too (enumerated)
  Points,    // listed values and their neighbours within `neighbours` ulps (enumerated)
  Specials,  // zeros, infinities, NaNs, extreme and unit magnitudes (enumerated)
};
struct Gen {
  GenKind kind;
  double lo = 0, hi = 0;
  std::vector<double> points = {};
  int neighbours = 0;
};
Gen Bits(double lo, double hi);
Gen Linear(double lo, double hi);
Gen Edges(double lo, double hi);
Gen Points(std::vector<double> points, int neighbours = 32);
Gen Specials();
// log-uniform magnitudes over the whole finite range (subnormals included), both signs; with
// positive = true only positive values.
Gen LogMag(bool positive = false);

// A domain: one generator per real input component (the last one repeats for the rest) and a
// sample count; 0 = exactly the cartesian product of the enumerated generators.
struct Domain {
  std::vector<Gen> args;
  long count;
};
inline Domain D(Gen a, long count = 0) { return {{std::move(a)}, count}; }
inline Domain D(Gen a, Gen b, long count = 0) { return {{std::move(a), std::move(b)}, count}; }

struct Row {
  std::string function;               // exported name: "qelsExp_32f_A21"
  Bound bound;
  std::vector<Domain> domains;
  std::vector<double> thresholds = {};  // lane-test thresholds, probed with their neighbours
  std::vector<double> constants = {};   // Powx: the exponents measured (complex: (c, c/2))
  long allowed_mismatches = 0;          // special-value mismatches the row tolerates (say why)
};

// The whole table (rows/*.inc).
const std::vector<Row>& table();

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
