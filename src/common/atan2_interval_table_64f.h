// Atan2IntervalTable_64f: the five reduction intervals of the full-accuracy double arc tangents
// (two-argument and one-argument alike), each user indexing the same rows.
//
// Interval n = 0..4 covers q = |y|/|x| (or |x|) below 7/16, up to 11/16, 19/16, 39/16 and
// above; its anchor c is 0, 1/2, 1, 3/2 (interval 4 reduces to -1/q, with c = 1 and m = 0
// turning the numerator into -|x| and the denominator into |y|). The row of interval n is
// row 4 - n: Atan2IntervalTable_64f[4 - n].
#pragma once

#include <cstdint>

namespace qx {

struct AtanIntervalRow {
  double c;         // anchor of the reduction
  double thi;       // atan(c) rounded to nearest (pi/2 for interval 4)
  double tlo;       // atan(c) - thi rounded to nearest
  std::uint64_t m;  // all ones, or all zeros for interval 4: ANDed with the operands
};

alignas(64) extern const AtanIntervalRow Atan2IntervalTable_64f[5];

}  // namespace qx
