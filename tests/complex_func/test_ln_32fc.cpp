// Complex logarithm on Complex32fc: what only these kernels have. A block lane and the
// element-by-element rest give the same bits for every len up to two blocks and one; the
// reciprocal table matches its rule.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "complex_func/ln_tables.h"
#include "qelfx.h"

#if __has_include(<mpfr.h>) && !defined(_WIN32)
#include "../../tools/ln_tables_complex_rules.h"
#define QX_TABLE_RULES 1
#endif

namespace {

using Fn = Status (*)(const Complex32fc*, Complex32fc*, int);

std::uint32_t bits(float v) { return std::bit_cast<std::uint32_t>(v); }

// Elements of every kind the kernels meet: the unit circle, both branches of the real part
// (|s - 1| on both sides of 0.03), every interval of the A24 argument, both signs, and a few
// flagged ones (a zero part, 2^-126, 2^123, infinity, NaN).
std::vector<Complex32fc> mixed_elements(int n) {
  std::mt19937 rng(12345);
  std::uniform_real_distribution<float> u(-3.0f, 3.0f), ang(-3.14159f, 3.14159f),
      rad(0.97f, 1.03f);
  std::vector<Complex32fc> v(n);
  for (int i = 0; i < n; ++i) {
    switch (i % 4) {
      case 0: v[i] = {u(rng), u(rng)}; break;
      case 1: {
        const float a = ang(rng), r = rad(rng);
        v[i] = {r * std::cos(a), r * std::sin(a)};
        break;
      }
      case 2: v[i] = {u(rng) * 1e-20f, u(rng) * 1e20f}; break;
      default: v[i] = {u(rng), u(rng) * 0.375f}; break;
    }
  }
  const float inf = std::bit_cast<float>(0x7f800000u), nan = std::bit_cast<float>(0x7fc00000u);
  const Complex32fc flagged[] = {{1.0f, 0.0f}, {0x1p-126f, 1.0f}, {0x1p123f, -2.0f}, {inf, 1.0f},
                                 {1.0f, nan}};
  for (int k = 0; k < 5; ++k) v[(7 * k + 3) % n] = flagged[k];
  return v;
}

void expect_block_and_rest_agree(Fn fn, int block, const char* name) {
  const int n = 2 * block + 1;
  const std::vector<Complex32fc> src = mixed_elements(n);
  // Each element alone: len 1 is all rest.
  std::vector<Complex32fc> alone(n);
  for (int i = 0; i < n; ++i) ASSERT_EQ(fn(&src[i], &alone[i], 1), StatusOk);
  for (int len = 1; len <= n; ++len) {
    std::vector<Complex32fc> dst(len);
    ASSERT_EQ(fn(src.data(), dst.data(), len), StatusOk);
    for (int i = 0; i < len; ++i) {
      EXPECT_EQ(bits(dst[i].re), bits(alone[i].re)) << name << " len " << len << " element " << i;
      EXPECT_EQ(bits(dst[i].im), bits(alone[i].im)) << name << " len " << len << " element " << i;
    }
  }
}

TEST(Ln32fc, BlockLanesAndTheRestGiveTheSameBits) {
  expect_block_and_rest_agree(qelsLn_32fc_A24, 16, "A24");
  expect_block_and_rest_agree(qelsLn_32fc_A21, 16, "A21");
  expect_block_and_rest_agree(qelsLn_32fc_A11, 8, "A11");
}

TEST(Ln32fc, ReciprocalTableRowsOfItsDefinition) {
  struct Row {
    int j;
    float hi, lo, rcp;
  };
  const Row rows[] = {{0, 0.0f, 0.0f, 1.0f},
                      {1, 0.0157470703125f, 1.2866556744484114e-06f, 0.984375f},
                      {3, 0.04388427734375f, 3.4956592571688816e-05f, 0.95703125f},
                      {64, 0.693115234375f, 3.194618329871446e-05f, 0.5f}};
  for (const Row& r : rows) {
    EXPECT_EQ(bits(qx::LogRcpTable_32f[r.j][0]), bits(r.hi)) << r.j;
    EXPECT_EQ(bits(qx::LogRcpTable_32f[r.j][1]), bits(r.lo)) << r.j;
    EXPECT_EQ(bits(qx::LogRcpTable_32f[r.j][2]), bits(r.rcp)) << r.j;
  }
#ifdef QX_TABLE_RULES
  for (int j = 0; j <= 64; ++j) {
    const qxgen_ln::RcpRow32 r = qxgen_ln::log_rcp_row_32f(j);
    EXPECT_EQ(bits(qx::LogRcpTable_32f[j][0]), bits(r.hi)) << j;
    EXPECT_EQ(bits(qx::LogRcpTable_32f[j][1]), bits(r.lo)) << j;
    EXPECT_EQ(bits(qx::LogRcpTable_32f[j][2]), bits(r.rcp)) << j;
  }
#endif
}

}  // namespace
