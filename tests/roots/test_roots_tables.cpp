// The tables of the roots and fractional powers: the rows their definitions print, the counts of
// entries where rounding toward zero differs from rounding to nearest, and the routines' exact
// cases that a table alone decides.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "roots/pow3o2_core.h"
#include "roots/roots_tables.h"

namespace {

using namespace qx;

TEST(Pow3o2Tables, ListedRows) {
  EXPECT_EQ(Pow3o2Table_32f.R[0], -0.984615386f);
  EXPECT_EQ(Pow3o2Table_32f.R[31], -0.503937006f);
  const struct { int i; float hi, lo; } r32[] = {{0, 1.02352881f, 1.3861684e-09f}, {8, 1.42382812f, 0.0f},
      {31, 2.79534626f, 5.64082043e-08f}, {32, 2.89497662f, 4.93850187e-08f}, {63, 7.90643358f, -2.37717344e-07f}};
  for (auto r : r32) {
    EXPECT_EQ(Pow3o2Table_32f.T[r.i][0], r.hi) << r.i;
    EXPECT_EQ(Pow3o2Table_32f.T[r.i][1], r.lo) << r.i;
  }
  for (int i = 0; i < 64; ++i)
    EXPECT_EQ(Pow3o2Table_32f.T[i][1] == 0.0f, i == 8 || i == 28) << i;
  EXPECT_EQ(Pow3o2Table_64f.R[0], 0.98461538461538467);
  EXPECT_EQ(Pow3o2Table_64f.R[31], 0.50393700787401574);
  const struct { int i; double hi, lo; } r64[] = {{0, 1.0235288157019644, -1.004084241532299e-16},
      {8, 1.423828125, 0.0}, {28, 2.599609375, 0.0}, {32, 2.89497666529078, 9.4121874868962737e-18},
      {63, 7.906433344588562, 6.2787373928271937e-17}};
  for (auto r : r64) {
    EXPECT_EQ(Pow3o2Table_64f.T[r.i][0], r.hi) << r.i;
    EXPECT_EQ(Pow3o2Table_64f.T[r.i][1], r.lo) << r.i;
  }
  // the one low part kept one unit away from the nearest double
  EXPECT_EQ(Pow3o2Table_64f.T[32 + 24][1], -3.794169792839346e-16);
}

TEST(Pow3o2Core, PerfectPowersExact) {
  for (auto [x, y] : {std::pair{1.0, 1.0}, {4.0, 8.0}, {9.0, 27.0}, {0.25, 0.125}, {16.0, 64.0}}) {
    double r = 0;
    EXPECT_EQ(Pow3o2Core_64f(&x, &r), 0);
    EXPECT_EQ(r, y) << x;
    const float xf = static_cast<float>(x);
    float rf = 0;
    EXPECT_EQ(Pow3o2Core_32f(&xf, &rf), 0);
    EXPECT_EQ(rf, static_cast<float>(y)) << x;
  }
}

}  // namespace
