// Helpers of the exponential suites: run one element through a kernel at every position class
// (alone, inside a block, in a tail group), and read bit patterns.
#pragma once

#include <bit>
#include <cstdint>
#include <vector>

#include "qelfx.h"

namespace qxtest {

using Kernel32 = Status (*)(const float*, float*, int);
using Kernel64 = Status (*)(const double*, double*, int);

inline std::uint64_t bits(double v) { return std::bit_cast<std::uint64_t>(v); }
inline std::uint32_t bits(float v) { return std::bit_cast<std::uint32_t>(v); }
inline double f64(std::uint64_t b) { return std::bit_cast<double>(b); }
inline float f32(std::uint32_t b) { return std::bit_cast<float>(b); }

// One result and status for x placed at index `at` of an array of `len` ordinary arguments
// (value `fill`).
template <class T, class K>
T run_at(K kernel, T x, int len, int at, T fill, Status* status) {
  std::vector<T> src(len, fill), dst(len);
  src[at] = x;
  *status = kernel(src.data(), dst.data(), len);
  return dst[at];
}

// (len, index) pairs that put an element in the first, middle and last lane of a block, in a
// tail group after blocks (its first and last lane), and in arrays made only of tail groups,
// for a kernel of block size b >= 8. The one list of every exponential suite, whatever its
// element type.
inline std::vector<std::pair<int, int>> placements(int block) {
  return {{1, 0},
          {3, 2},
          {7, 6},
          {block - 1, block - 2},
          {block, 0},
          {block, 5},
          {block, block - 1},
          {block + 1, block},
          {2 * block + 3, block + 5},
          {2 * block + 7, 2 * block + 6},
          {2 * block + 8, 2 * block}};
}

}  // namespace qxtest
