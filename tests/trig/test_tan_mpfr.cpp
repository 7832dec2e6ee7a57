// The tangent kernels against MPFR (whose reduction is exact at any size) where their paths
// meet: each fast bound and its neighbour, the huge arguments, the neighbours of the poles and
// the regime boundaries of the double reductions. The values the definitions print for the
// table paths of A21 and A24 (8256.0009765625 and the largest float) are the correctly rounded
// tangents; A11 and the huge path of Tan 64f follow the reciprocal estimate, so their bounds
// are tested, not their bits (Linux only: MPFR).
#if __has_include(<mpfr.h>) && !defined(_WIN32)

#include <gtest/gtest.h>
#include <mpfr.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "frame/dispatch.h"
#include "support/mpfr_ulp.h"

namespace {

struct Exact {
  mpfr_t x, t, s;
  Exact() { mpfr_inits2(320, x, t, s, static_cast<mpfr_ptr>(nullptr)); }
  ~Exact() { mpfr_clears(x, t, s, static_cast<mpfr_ptr>(nullptr)); }
  // tan x correctly rounded to 320 bits.
  void tan_of(double v) {
    mpfr_set_d(x, v, MPFR_RNDN);
    mpfr_tan(t, x, MPFR_RNDN);
  }
  double ulps(double y, long prec, long emin) { return qxtest::mpfr_ulp_error(y, t, prec, emin, s); }
  double relative(double y) {
    mpfr_set_d(s, y, MPFR_RNDN);
    mpfr_sub(s, s, t, MPFR_RNDN);
    mpfr_div(s, s, t, MPFR_RNDN);
    return std::fabs(mpfr_get_d(s, MPFR_RNDU));
  }
  float rounded32() { return mpfr_get_flt(t, MPFR_RNDN); }
};

float next_up(float v) { return std::nextafter(v, std::numeric_limits<float>::infinity()); }
float next_down(float v) { return std::nextafter(v, -std::numeric_limits<float>::infinity()); }
double next_up(double v) { return std::nextafter(v, std::numeric_limits<double>::infinity()); }
double next_down(double v) { return std::nextafter(v, -std::numeric_limits<double>::infinity()); }

template <class T>
std::vector<T> with_neighbours_and_negations(std::initializer_list<T> core) {
  std::vector<T> v;
  for (T c : core)
    for (T x : {c, next_up(c), next_down(c)}) {
      if (!std::isfinite(x)) continue;
      v.push_back(x);
      v.push_back(-x);
    }
  return v;
}

std::vector<float> points32() {
  return with_neighbours_and_negations<float>(
      {8256.0f, 10000.0f, 8388608.0f, 16777216.0f, 1e22f, 0x1p127f, 3.40282347e38f,
       1.57079637f, 4.71238899f, 252.898209f, 3.14159274f, 1.0f, 0.785398185f, 1e-30f});
}

// 64f: the fast bounds, the regime boundaries 2^-252, 2^17, 2^23, 2^30, huge arguments and the
// doubles nearest pi/2 and 3pi/2.
std::vector<double> points64() {
  return with_neighbours_and_negations<double>(
      {65536.00349206588, 128000.0, 0x1p-252, 131072.0, 8388608.0, 0x1p30, 1e22, 0x1p1023,
       5.319372648326541e+255, 1e300, 1.7976931348623157e308, 1.5707963267948966,
       4.71238898038469, 1.0, 65536.0});
}

using U32 = Status (*)(const float*, float*, int);
using U64 = Status (*)(const double*, double*, int);

template <class T, class K>
std::vector<T> run(K kernel, const std::vector<T>& x) {
  std::vector<T> y(x.size());
  EXPECT_EQ(kernel(x.data(), y.data(), static_cast<int>(x.size())), StatusOk);
  return y;
}

TEST(TanMpfr, SinglePrecisionWithinTheirBounds) {
  const std::vector<float> x = points32();
  const auto a21 = run(U32(qx::Tan_32f_A21), x);
  const auto a24 = run(U32(qx::Tan_32f_A24), x);
  const auto a11 = run(U32(qx::Tan_32f_A11), x);
  Exact ex;
  for (std::size_t i = 0; i < x.size(); ++i) {
    ex.tan_of(x[i]);
    EXPECT_LE(ex.ulps(a24[i], 24, -149), 0.51) << "A24 " << x[i];
    EXPECT_LE(ex.ulps(a21[i], 24, -149), 3.66) << "A21 " << x[i];
    // A11: its two-part reduction leaves 7e-5 of r next to 161 pi/2 (252.898209).
    EXPECT_LE(ex.relative(a11[i]), 0x1p-13) << "A11 " << x[i];
  }
}

// The table paths' printed values are the correctly rounded tangents, at both levels.
TEST(TanMpfr, SingleTablePathsCorrectlyRounded) {
  const std::vector<float> x = {8256.0009765625f, -8256.0009765625f, 3.40282347e38f, -3.40282347e38f};
  const auto a21 = run(U32(qx::Tan_32f_A21), x);
  const auto a24 = run(U32(qx::Tan_32f_A24), x);
  Exact ex;
  for (std::size_t i = 0; i < x.size(); ++i) {
    ex.tan_of(x[i]);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(a21[i]), std::bit_cast<std::uint32_t>(ex.rounded32())) << x[i];
    EXPECT_EQ(std::bit_cast<std::uint32_t>(a24[i]), std::bit_cast<std::uint32_t>(ex.rounded32())) << x[i];
  }
}

TEST(TanMpfr, DoublePrecisionWithinTheirBounds) {
  const std::vector<double> x = points64();
  const auto a53 = run(U64(qx::Tan_64f_A53), x);
  const auto a50 = run(U64(qx::Tan_64f_A50), x);
  const auto a26 = run(U64(qx::Tan_64f_A26), x);
  Exact ex;
  for (std::size_t i = 0; i < x.size(); ++i) {
    ex.tan_of(x[i]);
    EXPECT_LE(ex.ulps(a53[i], 53, -1074), 0.52) << "A53 " << x[i];
    EXPECT_LE(ex.ulps(a50[i], 53, -1074), 3.2) << "A50 " << x[i];
    // A26: 2^-35 relative on the fast path, the near-full huge path above 128000.
    if (std::fabs(x[i]) > 128000.0) EXPECT_LE(ex.ulps(a26[i], 53, -1074), 3.2) << "A26 " << x[i];
    else EXPECT_LE(ex.relative(a26[i]), 0x1p-35) << "A26 " << x[i];
  }
}

}  // namespace

#endif
