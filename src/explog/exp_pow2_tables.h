// Tables of powers of two of the double exponential kernels below full accuracy, of the double
// expm1 kernels and of the single-precision exponential at full accuracy. Generated with MPFR by
// tools/gen_exp_tables.cpp (src/explog/exp_pow2_tables.cpp).
#pragma once

#include <cstdint>

namespace qx {

// Entry j = 2^(j/1024) and 2^(j/128), rounded to nearest.
alignas(64) extern const double ExpTable1024_64f[1024];
alignas(64) extern const double ExpTable128_64f[128];

// Row j = 0..127 for 2^(j/128): the fraction field of hi_j, 2^(j/128) rounded to 25 fraction
// bits, with sign and exponent zero (ORed into 2^k it gives 2^k hi_j), and the absolute
// remainder lo_j = 2^(j/128) - hi_j rounded to nearest, |lo_j| <= 2^-26.
struct Expm1HiLoRow {
  std::uint64_t hi_fraction;
  double lo;
};
alignas(64) extern const Expm1HiLoRow Expm1HiLoTable_64f[128];

// Entry j: the fraction field of 2^(j/128) rounded to nearest.
alignas(64) extern const std::uint64_t Expm1FracTable_64f[128];

// 2^(j/4), j = 0..3: hi rounded to single precision, lo = (2^(j/4) - hi) / hi rounded to single
// precision (relative remainder).
struct ExpQuarterRows {
  float hi[4];
  float lo[4];
};
alignas(16) extern const ExpQuarterRows ExpQuarterTable_32f;

}  // namespace qx
