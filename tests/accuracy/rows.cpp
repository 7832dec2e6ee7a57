// The generators of the accuracy rows and the inputs a row names for the suites.
#include "accuracy/rows.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace qxacc {

Gen Bits(double lo, double hi) { return {GenKind::Bits, lo, hi}; }
Gen Linear(double lo, double hi) { return {GenKind::Linear, lo, hi}; }
Gen Edges(double lo, double hi) { return {GenKind::Edges, lo, hi}; }
Gen Points(std::vector<double> points, int neighbours) {
  return {GenKind::Points, 0, 0, std::move(points), neighbours};
}
Gen Specials() { return {GenKind::Specials}; }
Gen NearPowers(double lo, double hi, double width) {
  Gen g{GenKind::NearPowers, lo, hi};
  g.width = width;
  return g;
}
Gen NearMultiples(double step, double lo, double hi, double width) {
  Gen g{GenKind::NearMultiples, lo, hi};
  g.step = step;
  g.width = width;
  return g;
}
Gen LogMag(bool positive) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  // Uniform bit patterns over the finite values are log-uniform in magnitude: every binade
  // holds the same number of values. The bounds are clamped to the format's finite range.
  return {GenKind::Bits, positive ? 0.0 : -inf, inf};
}

const Row* row_of(const std::string& function) {
  for (const Row& r : table())
    if (r.function == function && r.part == nullptr) return &r;
  return nullptr;
}

namespace {

// v rounded to the format and its neighbours within k steps of the format's ordering (finite
// values only; an infinite end is replaced by the largest finite value of its sign).
void add_with_neighbours(std::vector<double>& out, double v, bool single, int k) {
  if (std::isnan(v)) return;
  if (single) {
    float f = static_cast<float>(v);
    if (std::isinf(f)) f = std::copysign(std::numeric_limits<float>::max(), f);
    const std::int32_t b = std::bit_cast<std::int32_t>(f);
    // Ordered integers: negative floats mirror below zero.
    const std::int64_t o = b < 0 ? -static_cast<std::int64_t>(b & 0x7fffffff) : b;
    for (int d = -k; d <= k; ++d) {
      const std::int64_t q = o + d;
      const std::int32_t nb = q < 0 ? static_cast<std::int32_t>(0x80000000u | static_cast<std::uint32_t>(-q))
                                    : static_cast<std::int32_t>(q);
      const float g = std::bit_cast<float>(nb);
      if (std::isfinite(g)) out.push_back(g);
    }
  } else {
    double x = v;
    if (std::isinf(x)) x = std::copysign(std::numeric_limits<double>::max(), x);
    const std::int64_t b = std::bit_cast<std::int64_t>(x);
    const std::int64_t o = b < 0 ? -(b & 0x7fffffffffffffffll) : b;
    for (int d = -k; d <= k; ++d) {
      const std::int64_t q = o + d;
      const std::int64_t nb = q < 0 ? static_cast<std::int64_t>(0x8000000000000000ull |
                                                                static_cast<std::uint64_t>(-q))
                                    : q;
      const double g = std::bit_cast<double>(nb);
      if (std::isfinite(g)) out.push_back(g);
    }
  }
}

void add_interval(std::vector<double>& out, double lo, double hi, bool single) {
  const double flo = single ? -static_cast<double>(std::numeric_limits<float>::max())
                            : -std::numeric_limits<double>::max();
  lo = std::max(lo, flo);
  hi = std::min(hi, -flo);
  add_with_neighbours(out, lo, single, 2);
  add_with_neighbours(out, hi, single, 2);
  // A spread inside: evenly in value, and log-spaced where the interval spans binades.
  for (int i = 1; i < 8; ++i) add_with_neighbours(out, lo + (hi - lo) * i / 8, single, 0);
  if (lo <= 0 && hi >= 0) {
    const double tiny = single ? 1e-40 : 1e-310;  // subnormal inputs
    for (double m : {tiny, 1e-30, 1e-10, 1e-3}) {
      if (m <= hi) add_with_neighbours(out, m, single, 0);
      if (-m >= lo) add_with_neighbours(out, -m, single, 0);
    }
  }
}

}  // namespace

std::vector<std::vector<double>> row_inputs(const Row& row, bool single) {
  std::vector<std::vector<double>> per;
  auto list = [&](std::size_t c) -> std::vector<double>& {
    if (per.size() <= c) per.resize(c + 1);
    return per[c];
  };
  for (const Domain& d : row.domains) {
    for (std::size_t c = 0; c < d.args.size(); ++c) {
      const Gen& g = d.args[c];
      switch (g.kind) {
        case GenKind::Bits:
        case GenKind::Linear:
        case GenKind::Edges:
        case GenKind::NearPowers:
        case GenKind::NearMultiples: add_interval(list(c), g.lo, g.hi, single); break;
        case GenKind::Points:
          for (double p : g.points) add_with_neighbours(list(c), p, single, 1);
          break;
        case GenKind::Specials: break;
      }
    }
  }
  for (double t : row.thresholds) add_with_neighbours(list(0), t, single, 2);
  return per;
}

}  // namespace qxacc
