// The rows of the accuracy table: what each exported function is measured against (its bound)
// and on which inputs (its domains and lane-test thresholds). Free of the oracle, so that the
// suites of both builds can read the rows' inputs too (see row_inputs).
#pragma once

#include <string>
#include <vector>

namespace qxacc {


// How an error is measured. Ulps and Relative take each result component on its own (complex
// results: per part). The normwise metrics measure each part of a complex result in the ulp of,
// or relative to, the larger exact part: a part much smaller than the modulus is then held only
// to the modulus' accuracy.
enum class Metric { Ulps, Relative, NormUlps, NormRelative };
inline bool relative(Metric m) { return m == Metric::Relative || m == Metric::NormRelative; }
inline bool normwise(Metric m) { return m == Metric::NormUlps || m == Metric::NormRelative; }

// The worst error a row records as measured, in the row's metric (negative: none recorded), and
// over which inputs: every input of the format (the exhaustive run of a one-source 32f row) or
// the row's own sampled run. tools/refresh_measured.py rewrites the sampled figures from a run
// of the whole table; a figure over every input is only ever raised by it.
struct Measured {
  double value = -1;
  bool all_inputs = false;
};
inline Measured Sampled(double v) { return {v, false}; }
inline Measured AllInputs(double v) { return {v, true}; }

struct Bound {
  Metric metric;
  double value;
  Measured measured = {};
};
inline Bound Ulps(double v, Measured m = {}) { return {Metric::Ulps, v, m}; }
inline Bound Relative(double v, Measured m = {}) { return {Metric::Relative, v, m}; }
inline Bound NormUlps(double v, Measured m = {}) { return {Metric::NormUlps, v, m}; }
inline Bound NormRelative(double v, Measured m = {}) { return {Metric::NormRelative, v, m}; }

// Input generators, each for one real input component.
enum class GenKind {
  Bits,      // uniform over the representable values in [lo, hi] (uniform bit patterns)
  Linear,    // uniform real value in [lo, hi], rounded to the format
  Edges,     // every power of two in [lo, hi] by magnitude (both signs where the interval
             // allows) and its neighbours within 2 ulps, the end points too (enumerated)
  Points,    // listed values and their neighbours within `neighbours` ulps (enumerated)
  Specials,  // zeros, infinities, NaNs, extreme and unit magnitudes (enumerated)
  NearPowers,     // +-2^e (1 + d) in [lo, hi]: every binade e of the interval alike, |d| <= width
                  // log-uniform from one ulp up (the values next to the ends of every binade)
  NearMultiples,  // k step + d in [lo, hi]: k uniform, |d| <= width log-uniform from one ulp of
                  // the multiple up (e^x near 2^k: x near k ln 2)
};
struct Gen {
  GenKind kind;
  double lo = 0, hi = 0;
  std::vector<double> points = {};
  int neighbours = 0;
  double step = 0, width = 0;
};
Gen Bits(double lo, double hi);
Gen Linear(double lo, double hi);
Gen Edges(double lo, double hi);
Gen Points(std::vector<double> points, int neighbours = 32);
Gen Specials();
// log-uniform magnitudes over the whole finite range (subnormals included), both signs; with
// positive = true only positive values.
Gen LogMag(bool positive = false);
Gen NearPowers(double lo, double hi, double width = 0x1p-10);
Gen NearMultiples(double step, double lo, double hi, double width = 0x1p-10);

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
  // false leaves out the special-value pass: for a kernel whose values at infinities, zeros and
  // extreme magnitudes follow its arithmetic by design rather than the oracle's conventions
  // (the reduced complex divisions); its exact-case rows pin those values instead.
  bool specials = true;
  // Where the bound holds, in a few words ("|x| <= 86.64", "|y ln x| <= 10"), for a row whose
  // domains do not reach every input (tools/gen_function_docs.cpp writes it into the reference,
  // "every input" otherwise, and stops on a row whose domains leave inputs out without it).
  const char* over = nullptr;
  // Keeps only the inputs the bound is stated for (in: the input components, then the
  // constant's); null keeps every input.
  bool (*accept)(const double* in) = nullptr;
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
