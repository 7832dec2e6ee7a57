// Helpers of the single-precision exponential suites: run one kernel on an array that holds a
// case value at one position and a quiet filler elsewhere, and read back bits, status and the
// error-hook calls (bit patterns and positions: exp_test_util.h).
#pragma once

#include <bit>
#include <cstdint>
#include <vector>

#include "explog/exp_test_util.h"
#include "qelfx.h"
#include "support/recording_hook.h"

namespace qxtest {

using Kernel32f = Status (*)(const float*, float*, int);

struct RunResult {
  Status status;
  std::vector<float> y;
  std::vector<HookCall> calls;
};

inline RunResult run_kernel(Kernel32f k, const std::vector<float>& x) {
  RunResult r{StatusOk, std::vector<float>(x.size(), f32(0x7fa5a5a5u)), {}};
  clear_hook_calls();
  r.status = k(x.data(), r.y.data(), static_cast<int>(x.size()));
  r.calls = hook_calls();
  return r;
}

}  // namespace qxtest
