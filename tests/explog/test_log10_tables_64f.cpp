// The tables of the double-precision common logarithm: Log10RcpTable_64f (the scalar routine)
// and Log10VecTable_64f (the kernels): listed rows, layout, and sample rows regenerated from
// their definitions with MPFR.
#include <gtest/gtest.h>

#include <bit>
#include <cstddef>
#include <cstdint>

#include "common/log_oracle_64f.h"
#include "explog/log10_core_64f.h"
#include "explog/log10_vec_table_64f.h"

namespace {

using qx::Log10RcpTable_64f;
using qx::Log10VecTable_64f;

// Comparing bit patterns tells +0 from -0, which a plain comparison of doubles would not.
std::uint64_t bits(double v) { return std::bit_cast<std::uint64_t>(v); }
// The high part ends in 16 zero bits and the low part in 18, so multiplying either by an integer
// up to 1023 is exact in a double.
const double kL2hi = std::bit_cast<double>(0x3fd34413509f0000ull);
const double kL2lo = std::bit_cast<double>(0x3d7e7fbcc47c0000ull);

// Entry of c' in the pair half.
int pair_index(double cp) {
  // The shift keeps the exponent and the top 8 fraction bits, so entries are 0.5 apart below 256
  // and 1 apart from there on: 222 gives 0, 256 gives 68 and 444 gives 68 + 188 = 256. Finer bits
  // of c' are dropped.
  return static_cast<int>((bits(cp) >> 44) - (bits(222.0) >> 44));
}

TEST(Log10RcpTable64f, ListedRowsAndRepeats) {
  struct Row {
    int j;
    double R, hi, lo;
  };
  const Row rows[] = {
      {0, 0.43359375, 0, 0},
      {1, 0.42681884765625, 0.006839424531790428, -1.4849618834365666e-12},
      {2, 0.4200439453125, 0.013788284486508928, -8.756318373551771e-13},
      {32, 0.287933349609375, 0.17779104393366651, -9.088176150537483e-14},
      {63, 0.220184326171875, 0.29429661300491716, 9.563003288645716e-14},
      {64, 0.216796875, 0.3010299956640665, -8.532344317057107e-14},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(bits(Log10RcpTable_64f[r.j].R), bits(r.R)) << r.j;
    EXPECT_EQ(bits(Log10RcpTable_64f[r.j].t_hi), bits(r.hi)) << r.j;
    EXPECT_EQ(bits(Log10RcpTable_64f[r.j].t_lo), bits(r.lo)) << r.j;
  }
  // R comes from a rounded integer k, and neighbours can share it: 8192/97 = 84.45 and 8192/98 =
  // 83.59 both round to 84, so rows 33 and 34 are equal.
  const int repeats[][2] = {{33, 34}, {38, 39}, {42, 43}, {46, 47}, {49, 50}, {51, 52},
                            {54, 55}, {56, 57}, {58, 59}, {60, 61}, {62, 63}};
  int equal_neighbours = 0;
  for (int j = 0; j < 64; ++j)
    equal_neighbours += bits(Log10RcpTable_64f[j].R) == bits(Log10RcpTable_64f[j + 1].R);
  // Matching the count to the length of the list shows that no other neighbours repeat.
  EXPECT_EQ(equal_neighbours, 11);
  for (const auto& p : repeats) {
    EXPECT_EQ(bits(Log10RcpTable_64f[p[0]].R), bits(Log10RcpTable_64f[p[1]].R));
    EXPECT_EQ(bits(Log10RcpTable_64f[p[0]].t_hi), bits(Log10RcpTable_64f[p[1]].t_hi));
    EXPECT_EQ(bits(Log10RcpTable_64f[p[0]].t_lo), bits(Log10RcpTable_64f[p[1]].t_lo));
  }
}

TEST(Log10VecTable64f, LayoutAndListedEntries) {
  EXPECT_EQ(offsetof(qx::Log10VecTable64f, zero), 4112u);
  EXPECT_EQ(offsetof(qx::Log10VecTable64f, value), 4160u);
  for (double z : Log10VecTable_64f.zero) EXPECT_EQ(bits(z), 0u);
  EXPECT_EQ(pair_index(256.0), 68);
  EXPECT_EQ(pair_index(257.0), 69);
  EXPECT_EQ(pair_index(444.0), 256);
  struct Pair {
    double cp, hi, lo;
  };
  const Pair pairs[] = {
      {222, -307.652655566817, -1.7718066114995894e-09},
      {223, -307.6546074554126, -1.7737155285488809e-09},
      {256, -307.7145425576764, -1.7735969230559618e-09},
      {300, -307.7834238470841, -1.7736824900697398e-09},
      {444, -307.9536855624792, -1.7735402774599608e-09},
  };
  for (const Pair& p : pairs) {
    EXPECT_EQ(bits(Log10VecTable_64f.pair[pair_index(p.cp)][0]), bits(p.hi)) << p.cp;
    EXPECT_EQ(bits(Log10VecTable_64f.pair[pair_index(p.cp)][1]), bits(p.lo)) << p.cp;
  }
  // c' = 222 and 444 are (-1022, -1023) times (L2hi, L2lo).
  EXPECT_EQ(Log10VecTable_64f.pair[0][0], -1022 * kL2hi);
  EXPECT_EQ(Log10VecTable_64f.pair[256][0], -1023 * kL2hi);
  EXPECT_EQ(Log10VecTable_64f.pair[256][1], -1023 * kL2lo);
  struct Value {
    int c;
    double t;
  };
  // The values change sign between 724 and 725, next to 512 * sqrt(2), where the divisor goes from
  // 512 to 1024; this keeps their magnitudes near 0.15 or below.
  const Value values[] = {{512, 0}, {513, -0.0008474041359855165}, {600, -0.06888128940781288},
                          {724, -0.15046860522131614}, {725, 0.14996195006881827},
                          {1000, 0.010299956639811952}, {1023, 0.00042432292765179444}, {1024, 0}};
  for (const Value& v : values)
    EXPECT_EQ(bits(Log10VecTable_64f.value[v.c - 512]), bits(v.t)) << v.c;
}

#ifdef QX_HAVE_MPFR
// Overwrites v with the nearest multiple of 2^-k, so callers that still need the unrounded value
// pass a copy.
void round_to_multiple(mpfr_t v, long k) {
  mpfr_mul_2si(v, v, k, MPFR_RNDN);
  mpfr_rint(v, v, MPFR_RNDN);
  mpfr_mul_2si(v, v, -k, MPFR_RNDN);
}

TEST(Log10RcpTable64f, RowsFromTheirDefinition) {
  mpfr_t t, h, l;
  mpfr_inits2(300, t, h, l, static_cast<mpfr_ptr>(nullptr));
  // Row 0 must stay out: k = 128 makes t = log10(1) = 0, and a zero has no exponent for
  // mpfr_get_exp to return.
  for (int j : {1, 3, 7, 16, 31, 33, 34, 40, 50, 57, 63, 64}) {
    const long k = (2 * 8192 / (64 + j) + 1) / 2;  // nearest integer (no ties)
    EXPECT_EQ(bits(Log10RcpTable_64f[j].R), bits(111.0 * k / 32768)) << j;
    mpfr_set_si(t, 128, MPFR_RNDN);
    mpfr_div_si(t, t, k, MPFR_RNDN);
    mpfr_log10(t, t, MPFR_RNDN);
    mpfr_set(h, t, MPFR_RNDN);
    // MPFR mantissas lie in [0.5, 1), so the exponent minus 1 is floor(log2(t)). Row 64, with t =
    // 0.301, is rounded to a multiple of 2^-42; row 1, with t = 0.0068, to the coarser 2^-36.
    round_to_multiple(h, 44 + (mpfr_get_exp(t) - 1));
    // The low part takes up what rounding removed from the high part, and is itself rounded to
    // double only in the final comparison.
    mpfr_sub(l, t, h, MPFR_RNDN);
    EXPECT_EQ(mpfr_cmp_d(h, Log10RcpTable_64f[j].t_hi), 0) << j;
    EXPECT_EQ(bits(Log10RcpTable_64f[j].t_lo), bits(mpfr_get_d(l, MPFR_RNDN))) << j;
  }
  mpfr_clears(t, h, l, static_cast<mpfr_ptr>(nullptr));
}

TEST(Log10VecTable64f, EntriesFromTheirDefinition) {
  mpfr_t w, wh, a, b;
  mpfr_inits2(300, w, wh, a, b, static_cast<mpfr_ptr>(nullptr));
  // 222 cannot join this list. Its w is -log10(2), which rounds to -(L2hi + 2^-39) on the 2^-40
  // grid, while the table holds exactly -1022 L2hi there.
  for (double cp : {222.5, 223.0, 230.5, 255.5, 256.0, 257.0, 300.0, 333.0, 400.0, 443.0, 444.0}) {
    // w = log10(c'/444); G_hi = -(1023 L2hi + w to 2^-40); G_lo = -1023 L2lo - (w - w_hi).
    mpfr_set_d(w, cp, MPFR_RNDN);
    mpfr_div_si(w, w, 444, MPFR_RNDN);
    mpfr_log10(w, w, MPFR_RNDN);
    mpfr_set(wh, w, MPFR_RNDN);
    round_to_multiple(wh, 40);
    mpfr_set_d(a, kL2hi, MPFR_RNDN);
    mpfr_mul_si(a, a, 1023, MPFR_RNDN);
    mpfr_add(a, a, wh, MPFR_RNDN);
    mpfr_neg(a, a, MPFR_RNDN);
    mpfr_set_d(b, kL2lo, MPFR_RNDN);
    mpfr_mul_si(b, b, -1023, MPFR_RNDN);
    mpfr_sub(b, b, w, MPFR_RNDN);
    mpfr_add(b, b, wh, MPFR_RNDN);
    // The high part is a multiple of 2^-40 below 512 in magnitude, so it fits a double and must
    // match without rounding.
    EXPECT_EQ(mpfr_cmp_d(a, Log10VecTable_64f.pair[pair_index(cp)][0]), 0) << cp;
    EXPECT_EQ(bits(Log10VecTable_64f.pair[pair_index(cp)][1]), bits(mpfr_get_d(b, MPFR_RNDN))) << cp;
  }
  // 512 and 1024 are left out because negating log10(1) gives -0, whose bits differ from the +0
  // stored at both ends.
  for (int c : {514, 555, 700, 723, 726, 800, 1001, 1022}) {
    mpfr_set_si(w, c, MPFR_RNDN);
    mpfr_div_si(w, w, c <= 724 ? 512 : 1024, MPFR_RNDN);
    mpfr_log10(w, w, MPFR_RNDN);
    mpfr_neg(w, w, MPFR_RNDN);
    EXPECT_EQ(bits(Log10VecTable_64f.value[c - 512]), bits(mpfr_get_d(w, MPFR_RNDN))) << c;
  }
  mpfr_clears(w, wh, a, b, static_cast<mpfr_ptr>(nullptr));
}
#endif

}  // namespace
