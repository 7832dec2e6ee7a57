// The accuracy table: one row per exported function, in one fragment per subsystem. A row whose
// function is not (yet) in the function table is skipped by the harness.
#include <cmath>
#include <limits>

#include "accuracy/rows.h"

namespace qxacc {

namespace {
constexpr double kInf = std::numeric_limits<double>::infinity();
}

// The six rows of an operation with three levels on 32f and 64f, at the level defaults (1 ulp
// at A24/A53, 4 ulps at A21/A50, relative 2^-11 at A11 and 2^-26 at A26), on the given domains.
// Rows written ahead of their kernels use it; a kernel's author replaces the defaults with the
// bounds its description states and adds the lane-test thresholds.
#define QX_ROWS6(op, D32, D64)                                                    \
  {"qels" #op "_32f_A24", Ulps(1), D32}, {"qels" #op "_32f_A21", Ulps(4), D32},    \
  {"qels" #op "_32f_A11", Relative(0x1p-11), D32},                                \
  {"qels" #op "_64f_A53", Ulps(1), D64}, {"qels" #op "_64f_A50", Ulps(4), D64},    \
  {"qels" #op "_64f_A26", Relative(0x1p-26), D64}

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
