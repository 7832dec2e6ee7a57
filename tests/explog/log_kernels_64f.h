// The nine double-precision logarithm kernels, as the tests iterate over them.
#pragma once

#include <ostream>

#include "qelfx.h"

namespace qxtest {

using LogKernel64f = Status (*)(const double*, double*, int);

// Ties each double-precision logarithm kernel to its operation and accuracy level in one constexpr
// table, so that a single test body can loop over the rows and choose its expectations from their
// fields.
enum class LogOp { Ln, Log10, Log1p };
enum class LogLevel { A50, A53, A26 };

struct LogKernelInfo {
  const char* name;
  LogKernel64f fn;
  LogOp op;
  LogLevel level;
};
// Shown by name in parameterised test names.
inline void PrintTo(const LogKernelInfo& k, std::ostream* os) { *os << k.name; }

// Rows go by operation, then by level in enum order, so a row's index is 3 * op + level: Log10 at
// A26 is 3 * 1 + 2 = 5.
inline constexpr LogKernelInfo kLogKernels64f[] = {
    {"qelsLn_64f_A50", qelsLn_64f_A50, LogOp::Ln, LogLevel::A50},
    {"qelsLn_64f_A53", qelsLn_64f_A53, LogOp::Ln, LogLevel::A53},
    {"qelsLn_64f_A26", qelsLn_64f_A26, LogOp::Ln, LogLevel::A26},
    {"qelsLog10_64f_A50", qelsLog10_64f_A50, LogOp::Log10, LogLevel::A50},
    {"qelsLog10_64f_A53", qelsLog10_64f_A53, LogOp::Log10, LogLevel::A53},
    {"qelsLog10_64f_A26", qelsLog10_64f_A26, LogOp::Log10, LogLevel::A26},
    {"qelsLog1p_64f_A50", qelsLog1p_64f_A50, LogOp::Log1p, LogLevel::A50},
    {"qelsLog1p_64f_A53", qelsLog1p_64f_A53, LogOp::Log1p, LogLevel::A53},
    {"qelsLog1p_64f_A26", qelsLog1p_64f_A26, LogOp::Log1p, LogLevel::A26},
};

}  // namespace qxtest
