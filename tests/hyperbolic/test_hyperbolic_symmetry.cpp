// The hyperbolic kernels compute on |x| and put the sign back: odd functions give f(-x) = -f(x)
// and cosh gives cosh(-x) = cosh(x), bit for bit, on every path (vector lanes, flagged lanes,
// tail groups); and the entries that share one computation give identical bits.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

#include "qelfx.h"
#include "support/recording_hook.h"

namespace {

template <class T> using Kernel = Status (*)(const T*, T*, int);
using U32 = std::uint32_t;
using U64 = std::uint64_t;

// Bit patterns spread over every binade of positive non-NaN values, plus the edges.
template <class T>
std::vector<T> samples() {
  using U = std::conditional_t<sizeof(T) == 4, U32, U64>;
  const U inf = sizeof(T) == 4 ? U(0x7f800000u) : U(0x7ff0000000000000ull);
  std::vector<T> v;
  // The fixed starting value gives each run the same inputs, so a failing pattern can be
  // reproduced.
  U64 s = 0x9e3779b97f4a7c15ull;
  for (int i = 0; i < 20000; ++i) {
    s = s * 6364136223846793005ull + 1442695040888963407ull;
    const U b = static_cast<U>((s >> 11) % inf);
    v.push_back(std::bit_cast<T>(b));
  }
  // Zero, the smallest subnormal, the largest finite value (the pattern just below infinity's) and
  // infinity are added by hand, so their presence does not depend on the generator.
  for (U b : {U(0), U(1), U(inf - 1), inf}) v.push_back(std::bit_cast<T>(b));
  // a few values near the usual thresholds
  for (double d : {0.0625, 0.125, 1.0, 10.0, 20.0, 87.3365249633789, 88.701171875, 89.41598510742188,
                   669.775390625, 707.7001953125, 710.4758600739439})
    v.push_back(static_cast<T>(d));
  return v;
}

// Runs f on the samples and on their negations in two arrays of equal length, so x and -x share an
// index and therefore the same lane or tail position. Only result bits are compared here; the
// returned statuses are dropped.
template <class T>
void expect_symmetry(Kernel<T> f, bool odd, const char* name) {
  using U = std::conditional_t<sizeof(T) == 4, U32, U64>;
  // The top bit alone: 1 << 31 for float, 1 << 63 for double. Flipping it negates without
  // arithmetic, so an odd function that gives +0 for x must give -0 for -x.
  const U sign = U(1) << (8 * sizeof(T) - 1);
  std::vector<T> x = samples<T>();
  std::vector<T> xn(x.size()), y(x.size()), yn(x.size());
  for (size_t i = 0; i < x.size(); ++i) xn[i] = -x[i];
  const int n = static_cast<int>(x.size());
  f(x.data(), y.data(), n);
  f(xn.data(), yn.data(), n);
  int bad = 0;
  for (size_t i = 0; i < x.size(); ++i) {
    const U a = std::bit_cast<U>(y[i]), b = std::bit_cast<U>(yn[i]);
    if (y[i] != y[i] && yn[i] != yn[i]) continue;  // a domain error's NaN has one fixed pattern
    // The && reaches the increment only on a mismatch, so bad counts differences and just the
    // first three are printed.
    if ((odd ? (a ^ sign) : a) != b && ++bad <= 3)
      ADD_FAILURE() << name << " at 0x" << std::hex << std::bit_cast<U>(x[i]) << ": 0x" << a
                    << " and 0x" << b;
  }
}

template <class T>
void expect_same(Kernel<T> f, Kernel<T> g, const char* name) {
  using U = std::conditional_t<sizeof(T) == 4, U32, U64>;
  std::vector<T> x = samples<T>();
  // n is read once, before the loop, because push_back grows x; a bound of x.size() would move
  // ahead of i for ever.
  for (size_t i = 0, n = x.size(); i < n; ++i) x.push_back(-x[i]);
  std::vector<T> y(x.size()), z(x.size());
  const int n = static_cast<int>(x.size());
  EXPECT_EQ(f(x.data(), y.data(), n), g(x.data(), z.data(), n)) << name;
  // Comparing bytes is stricter than ==: +0 and -0 differ, while NaNs with the same pattern count
  // as equal.
  EXPECT_EQ(std::memcmp(y.data(), z.data(), y.size() * sizeof(T)), 0) << name;
  (void)sizeof(U);
}

// Sinh_64f_A26, Cosh_64f_A50, Tanh_64f_A26 and Tanh_32f_A11 are absent from these lists. The next
// test ties each of them, bit for bit and on both signs, to an entry that is listed, so a pair
// dropped there also loses its symmetry check.
TEST(HyperbolicSymmetry, OddAndEvenBitForBit) {
  const struct { Kernel<float> f; bool odd; const char* name; } k32[] = {
      {qelsSinh_32f_A21, true, "Sinh_32f_A21"}, {qelsSinh_32f_A24, true, "Sinh_32f_A24"},
      {qelsSinh_32f_A11, true, "Sinh_32f_A11"}, {qelsCosh_32f_A21, false, "Cosh_32f_A21"},
      {qelsCosh_32f_A24, false, "Cosh_32f_A24"}, {qelsCosh_32f_A11, false, "Cosh_32f_A11"},
      {qelsTanh_32f_A21, true, "Tanh_32f_A21"}, {qelsTanh_32f_A24, true, "Tanh_32f_A24"},
      {qelsAsinh_32f_A21, true, "Asinh_32f_A21"}, {qelsAsinh_32f_A24, true, "Asinh_32f_A24"},
      {qelsAsinh_32f_A11, true, "Asinh_32f_A11"}, {qelsAtanh_32f_A21, true, "Atanh_32f_A21"},
      {qelsAtanh_32f_A24, true, "Atanh_32f_A24"}, {qelsAtanh_32f_A11, true, "Atanh_32f_A11"},
  };
  for (const auto& k : k32) expect_symmetry<float>(k.f, k.odd, k.name);
  const struct { Kernel<double> f; bool odd; const char* name; } k64[] = {
      {qelsSinh_64f_A50, true, "Sinh_64f_A50"}, {qelsSinh_64f_A53, true, "Sinh_64f_A53"},
      {qelsCosh_64f_A53, false, "Cosh_64f_A53"}, {qelsCosh_64f_A26, false, "Cosh_64f_A26"},
      {qelsTanh_64f_A50, true, "Tanh_64f_A50"}, {qelsTanh_64f_A53, true, "Tanh_64f_A53"},
      {qelsAsinh_64f_A50, true, "Asinh_64f_A50"}, {qelsAsinh_64f_A53, true, "Asinh_64f_A53"},
      {qelsAsinh_64f_A26, true, "Asinh_64f_A26"},
  };
  for (const auto& k : k64) expect_symmetry<double>(k.f, k.odd, k.name);
}

TEST(HyperbolicSymmetry, SharedComputationsGiveTheSameBits) {
  expect_same<double>(qelsSinh_64f_A50, qelsSinh_64f_A26, "Sinh_64f A50/A26");
  expect_same<double>(qelsCosh_64f_A50, qelsCosh_64f_A26, "Cosh_64f A50/A26");
  expect_same<double>(qelsTanh_64f_A50, qelsTanh_64f_A26, "Tanh_64f A50/A26");
  expect_same<float>(qelsTanh_32f_A21, qelsTanh_32f_A11, "Tanh_32f A21/A11");
}

// The entries that share one computation still report through a hook word of their own.
TEST(HyperbolicSymmetry, SharedComputationsHaveTheirOwnHookWord) {
  // Just past the last argument with a finite result (710.4758600739439 in the samples), so the
  // single element overflows and makes exactly one hook call.
  const double x[1] = {710.475860073944};
  double y[1];
  // Clears the recorder before calling f, so the two calls inside one EXPECT_NE may run in either
  // order. The failed expectations do not leave the lambda, hence the empty check before element 0
  // is read; if neither kernel reports, both words are null and EXPECT_NE fails as well.
  const auto word = [&](Kernel<double> f) {
    qxtest::clear_hook_calls();
    EXPECT_EQ(f(x, y, 1), StatusOverflow);
    EXPECT_EQ(qxtest::hook_calls().size(), 1u);
    return qxtest::hook_calls().empty() ? nullptr : qxtest::hook_calls()[0].hook_word;
  };
  EXPECT_NE(word(qelsSinh_64f_A50), word(qelsSinh_64f_A26));
  EXPECT_NE(word(qelsCosh_64f_A50), word(qelsCosh_64f_A26));
  EXPECT_NE(word(qelsCosh_64f_A50), word(qelsCosh_64f_A53));
}

}  // namespace
