// The accuracy table: one row per exported function, in one fragment per subsystem. A row whose
// function is not (yet) in the function table is skipped by the harness.
#include <cmath>
#include <limits>

#include "accuracy/harness.h"

namespace qxacc {

namespace {
constexpr double kInf = std::numeric_limits<double>::infinity();
}

const std::vector<Row>& table() {
  static const std::vector<Row> rows = {
#include "accuracy/rows/arith.inc"
#include "accuracy/rows/explog.inc"
#include "accuracy/rows/trig.inc"
#include "accuracy/rows/roots.inc"
#include "accuracy/rows/pow.inc"
#include "accuracy/rows/invtrig.inc"
#include "accuracy/rows/hyperbolic.inc"
#include "accuracy/rows/erf.inc"
#include "accuracy/rows/erfinv.inc"
#include "accuracy/rows/complex_arith.inc"
#include "accuracy/rows/complex_func.inc"
  };
  return rows;
}

}  // namespace qxacc
