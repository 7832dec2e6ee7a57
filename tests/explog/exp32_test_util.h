// Helpers of the single-precision exponential suites: run one kernel on an array that holds a
// case value at one position and a quiet filler elsewhere, and read back bits, status and the
// error-hook calls.
#pragma once

#include <bit>
#include <cstdint>
#include <vector>

#include "qelfx.h"
#include "support/recording_hook.h"

namespace qxtest {

using Kernel32f = Status (*)(const float*, float*, int);

inline float f32(std::uint32_t b) { return std::bit_cast<float>(b); }
inline std::uint32_t bits(float f) { return std::bit_cast<std::uint32_t>(f); }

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

// Positions that put an element into the first and the last lane of a block, the middle of a
// block, and the first and last lane of a tail group, for the given block size.
inline std::vector<std::pair<int, int>> placements(int block) {
  return {{1, 0},          {7, 6},
          {block, 0},      {block, block - 1},
          {block, 5},      {block + 1, block},
          {2 * block + 7, 2 * block + 6}, {2 * block + 8, 2 * block}};
}

}  // namespace qxtest
