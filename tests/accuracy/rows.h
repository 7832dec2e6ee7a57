// The rows of the accuracy table: what each exported function is measured against (its bound)
// and on which inputs (its domains and lane-test thresholds). Free of the oracle, so that the
// suites of both builds can read the rows' inputs too (see row_inputs).
#pragma once

#include <string>
#include <vector>

namespace qxacc {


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
  // A row for one path of a kernel (its vector path, say) measures only the inputs of
  // magnitude at most `within` (one-source functions; every such input when exhaustive).
  const char* part = nullptr;           // "VectorPath": the name the row is reported under
  double within = 0;
};

// The whole table (rows/*.inc).
const std::vector<Row>& table();


// The inputs a row names, for the suites that run every function on values where its paths
// change: each threshold with its neighbours (within 2 ulps of the format), the ends of every
// domain interval with theirs, listed points, and a spread of values inside each interval.
// One list per input component (the last one serves the rest); `single` selects the format.
std::vector<std::vector<double>> row_inputs(const Row& row, bool single);

// The row of a whole exported function, or null.
const Row* row_of(const std::string& function);

}  // namespace qxacc
