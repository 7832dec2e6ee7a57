// AtanQuarterTable_64f: atan(k/4) rounded to nearest for k = 0..31, read by the near-full
// double arc tangent as two halves of 16 (k < 16 and k >= 16).
#pragma once

namespace qx {

alignas(64) extern const double AtanQuarterTable_64f[32];

}  // namespace qx
