// Fits the piecewise polynomials of the Tanh kernels and writes src/hyperbolic/tanh_tables.cpp.
// Run by hand from the repository root; the output is committed:
//
//   g++ -std=c++20 -O2 tools/fit_tanh_tables.cpp -lmpfr -lgmp -o /tmp/fit_tanh_tables
//   /tmp/fit_tanh_tables .
//
// Every fit is a discrete Remez exchange, in 256-bit MPFR arithmetic, for the smallest largest
// relative error to tanh on the record's interval (4096 points, Chebyshev-spaced, refined
// around each extremum):
//   TanhTable_32f_A21  134 cubics in a = |x|: record 0 on [0, 1/32) with c0 = 0, records
//                      1-132 on 16 intervals per binade from 1/32 to 10, record 133 = 1;
//   TanhTable_32f_A24  27 records of degree 6 (c7 = 0): record 0 on [0, 1/8) with c0 = 0,
//                      records 1-25 on 4 intervals per binade from 1/8 to 10, record 26 = 1;
//   TanhTable_64f      60 records of degree 10 in t = |x| - m_k: record 0 on [0, 1/8) through
//                      the origin with slope 1, records 1-57 about the midpoints of 8 intervals
//                      per binade from 1/8 to 18, record 58 on [18, 20) about the midpoint of
//                      [18, 27.5 ln2], record 59 = 1. c0 + c0lo is the fit's value at m_k as
//                      two doubles; the other coefficients are rounded to double.
// The rows that the kernels' definitions print are used as printed; for each the tool reports
// the error of the printed row next to that of its own fit. Every record's largest relative
// error is measured with the coefficients as stored (exact evaluation, 16384 points) and
// printed to stderr.
#include "mpfr_real.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace fit;

R tanhr(const R& a) { R r; mpfr_tanh(r.v, a.v, MPFR_RNDN); return r; }

// The problem: p(t) = sum_i c_i t^i (i = 0..n-1) approximates g(t) with weighted error
// w(t) (p(t) - g(t)), t in [lo, hi]; x = t + shift is the argument of tanh.
enum class Kind {
  Relative,     // g = tanh(x), w = 1/tanh(x)
  OverX,        // p is q in a q(a) = tanh a: g = tanh(x)/x, w = x/tanh(x)
  SlopeOne,     // p is q in x + x^2 q(x) = tanh x: g = (tanh x - x)/x^2, w = x^2/tanh x
};

struct Problem {
  Kind kind;
  int n;
  R lo, hi, shift;
};

void gw(const Problem& p, const R& t, R& g, R& w) {
  const R x = t + p.shift;
  if (sgn(x) == 0) {  // limits at the origin
    g = p.kind == Kind::OverX ? R(1) : R(0);
    w = p.kind == Kind::SlopeOne ? R(0) : R(1);
    return;
  }
  const R th = tanhr(x);
  switch (p.kind) {
    case Kind::Relative: g = th; w = R(1) / th; break;
    case Kind::OverX: g = th / x; w = x / th; break;
    case Kind::SlopeOne: g = (th - x) / (x * x); w = (x * x) / th; break;
  }
}

R horner(const std::vector<R>& c, const R& t) {
  R s = c.back();
  for (int i = static_cast<int>(c.size()) - 2; i >= 0; --i) s = s * t + c[i];
  return s;
}

struct Grid {
  std::vector<R> t, g, w;
};

Grid make_grid(const Problem& p, int m) {
  Grid G;
  const double pi = 3.14159265358979323846;
  for (int i = 0; i < m; ++i) {
    const R u = R(0.5 - 0.5 * std::cos(pi * i / (m - 1)));
    const R t = p.lo + (p.hi - p.lo) * u;
    R g, w;
    gw(p, t, g, w);
    G.t.push_back(t);
    G.g.push_back(g);
    G.w.push_back(w);
  }
  return G;
}

// Discrete Remez on the grid; returns the coefficients.
std::vector<R> remez(const Problem& p) {
  const Grid G = make_grid(p, 4096);
  const int m = static_cast<int>(G.t.size());
  const int n = p.n;
  // Initial reference: n + 1 Chebyshev-spaced grid points.
  std::vector<int> ref;
  for (int j = 0; j <= n; ++j) ref.push_back(static_cast<int>(std::lround((m - 1) * j / double(n))));
  std::vector<R> c(n);
  for (int it = 0; it < 40; ++it) {
    std::vector<std::vector<R>> a(n + 1, std::vector<R>(n + 1));
    std::vector<R> b(n + 1);
    for (int j = 0; j <= n; ++j) {
      const R& t = G.t[ref[j]];
      R pw(1);
      for (int i = 0; i < n; ++i) { a[j][i] = pw; pw = pw * t; }
      // w (p - g) = (-1)^j E  ->  p - (-1)^j E / w = g
      R wj = G.w[ref[j]];
      if (sgn(wj) == 0) wj = R(1e-300);
      a[j][n] = R(j % 2 ? 1.0 : -1.0) / wj;
      b[j] = G.g[ref[j]];
    }
    const std::vector<R> y = solve(a, b);
    for (int i = 0; i < n; ++i) c[i] = y[i];
    // Error on the grid; one extremum per run of constant sign.
    std::vector<R> e(m);
    for (int k = 0; k < m; ++k) e[k] = G.w[k] * (horner(c, G.t[k]) - G.g[k]);
    std::vector<int> ext;
    int k = 0;
    while (k < m) {
      const int s = sgn(e[k]);
      int best = k;
      int j = k;
      while (j < m && (sgn(e[j]) == s || sgn(e[j]) == 0)) {
        if (absr(e[best]) < absr(e[j])) best = j;
        ++j;
      }
      ext.push_back(best);
      k = j;
    }
    while (static_cast<int>(ext.size()) > n + 1) {
      if (absr(e[ext.front()]) < absr(e[ext.back()])) ext.erase(ext.begin());
      else ext.pop_back();
    }
    if (static_cast<int>(ext.size()) < n + 1) break;  // levelled as far as the grid shows
    R emax(0), emin(1e300);
    for (int idx : ext) {
      const R ae = absr(e[idx]);
      if (emax < ae) emax = ae;
      if (ae < emin) emin = ae;
    }
    ref = ext;
    if ((emax - emin) / emax < R(1e-4)) break;
  }
  return c;
}

// Largest relative error of the stored polynomial (in t, with stored coefficients evaluated
// exactly) to tanh(t + shift) over [lo, hi].
double stored_error(const std::vector<R>& stored, const R& lo, const R& hi, const R& shift) {
  double worst = 0;
  const int m = 16384;
  for (int i = 0; i <= m; ++i) {
    const R t = lo + (hi - lo) * R(double(i) / m);
    const R x = t + shift;
    if (sgn(x) == 0) continue;
    const R th = tanhr(x);
    const double e = absr((horner(stored, t) - th) / th).d();
    worst = std::max(worst, e);
  }
  return worst;
}

float from_bits(std::uint32_t b) { return std::bit_cast<float>(b); }
double from_bits64(std::uint64_t b) { return std::bit_cast<double>(b); }

std::vector<R> as_r(const std::vector<double>& v) {
  std::vector<R> r;
  for (double d : v) r.emplace_back(d);
  return r;
}

// The 32f records: coefficients of p(a), rounded to double.
std::vector<double> fit32(int degree, bool origin, const R& lo, const R& hi) {
  std::vector<double> out;
  if (origin) {
    const std::vector<R> q = remez({Kind::OverX, degree, lo, hi, R(0)});
    out.push_back(0.0);
    for (const R& c : q) out.push_back(c.d());
  } else {
    const std::vector<R> c = remez({Kind::Relative, degree + 1, lo, hi, R(0)});
    for (const R& v : c) out.push_back(v.d());
  }
  return out;
}

struct Printed32 {
  int k;
  std::vector<double> c;
};

void emit32(FILE* f, const char* name, int records, int width, const std::vector<std::vector<double>>& rows) {
  std::fprintf(f, "alignas(64) const double %s[%d][%d] = {\n", name, records, width);
  for (int k = 0; k < records; ++k) {
    std::fprintf(f, "    {");
    for (int i = 0; i < width; ++i) std::fprintf(f, "%a%s", rows[k][i], i + 1 < width ? ", " : "");
    std::fprintf(f, "},  // %d\n", k);
  }
  std::fprintf(f, "};\n\n");
}

void tables32(FILE* f, bool full) {
  const int records = full ? 27 : 134;
  const int width = full ? 8 : 4;
  const int degree = full ? 6 : 3;
  const std::uint32_t base = full ? 0x3de00000u : 0x3cf80000u;
  const std::uint32_t step = full ? 0x200000u : 0x80000u;
  const double first = full ? 0.125 : 0.03125;
  std::vector<Printed32> printed;
  if (!full) {
    printed = {{0, {0.0, 1.0000000080972835, -3.8282289125186144e-06, -0.33309708258468135}},
               {1, {-1.8473839563304073e-08, 1.0000021512359671, -8.906031613262944e-05, -0.33195076126442213}},
               {80, {-0.08000554894805263, 1.364963464031719, -0.625101917705882, 0.10173815834187391}},
               {132, {0.9999899835164849, 2.9174104711285036e-06, -2.839493400307523e-07, 9.233192745401905e-09}}};
  } else {
    printed = {{0, {0.0, 1.0000000000965834, -5.576198911165821e-08, -0.33332811536435064, -0.00017871682066632896, 0.13610485446766843, -0.01988131767817308, 0.0}},
               {13, {0.010129890425879345, 0.9197992974443941, 0.27090066831866394, -0.8350690432750513, 0.5340519735691764, -0.15668473304807845, 0.01846610250339546, 0.0}},
               {25, {0.9975820321463517, 0.0015078285922746656, -0.0003930435469050952, 5.4795559491202845e-05, -4.307563496220413e-06, 1.809828683198534e-07, -3.174178875721673e-09, 0.0}}};
  }
  std::vector<std::vector<double>> rows(records, std::vector<double>(width, 0.0));
  double worst_all = 0;
  for (int k = 0; k + 1 < records; ++k) {
    const R lo = k == 0 ? R(0) : R(static_cast<double>(from_bits(base + k * step)));
    const R hi = k == 0 ? R(first) : R(static_cast<double>(from_bits(base + (k + 1) * step)));
    const R hi_used = (k + 2 == records) ? R(10.0) : hi;
    std::vector<double> c = fit32(degree, k == 0, lo, hi_used);
    c.resize(width, 0.0);
    const double own = stored_error(as_r(c), lo, hi_used, R(0));
    double used = own;
    for (const auto& p : printed)
      if (p.k == k) {
        used = stored_error(as_r(p.c), lo, hi_used, R(0));
        std::fprintf(stderr, "%s record %d: printed row error %.3g, own fit %.3g\n",
                     full ? "A24" : "A21", k, used, own);
        c = p.c;
      }
    worst_all = std::max(worst_all, used);
    rows[k] = c;
  }
  rows[records - 1][0] = 1.0;
  std::fprintf(stderr, "%s: largest relative error over the fitted records %.3g\n",
               full ? "TanhTable_32f_A24" : "TanhTable_32f_A21", worst_all);
  emit32(f, full ? "TanhTable_32f_A24" : "TanhTable_32f_A21", records, width, rows);
}

struct Printed64 {
  int k;
  double c0lo, c[11], field12;
};

void table64(FILE* f) {
  const Printed64 printed[] = {
      {0, 0.0, {0.0, 1.0, -2.264132406596103e-14, -0.33333333332733495, -6.165791385711494e-10, 0.13333336553530611, -9.66802156387986e-07, -0.05395055916051593, -0.0002008940439550829, 0.023253339490596985, -0.00532000281158629}, 0.0},
      {1, 1.2486633753371638e-18, {0.13203707039220292, 0.9825662120422445, -0.129735164104422, -0.3103922196855486, 0.0842283340612869, 0.11417761546709672, -0.04603479285115948, -0.040958016017993704, 0.022899219705835677, 0.014030516357845817, -0.01071246110873285}, -0.1328125},
      {32, 1.1697114826263858e-17, {0.9593352933146825, 0.0796757950008321, -0.07643580216720379, 0.04676896435820624, -0.019388517418201245, 0.004781007481284861, 0.0001776765426044646, -0.0008934367007839659, 0.0005287930851093571, -0.00018523448167089446, 3.0205888861471822e-05}, -1.9375},
      {58, 6.157069264461989e-17, {0.9999999999999998, 3.209478247225076e-16, -3.2094782471034977e-16, 2.1396520500284237e-16, -1.0698260284680292e-16, 4.279326904335079e-17, -1.4264419580749163e-17, 4.0737000299658215e-18, -1.0184389399752018e-18, 2.328791246104219e-19, -4.6556039649086543e-20}, -18.53077373269925},
  };
  std::fprintf(f, "alignas(64) const double TanhTable_64f[60][16] = {\n");
  double worst1 = 0, worst0 = 0;
  for (int k = 0; k < 60; ++k) {
    double rec[16] = {};
    if (k == 59) {
      rec[1] = 1.0;
    } else {
      R lo, hi, mid;
      if (k == 0) {
        lo = R(0); hi = R(0.125); mid = R(0);
      } else {
        const std::uint64_t zk = std::uint64_t{0x3fbe0000u + static_cast<std::uint32_t>(k) * 0x20000u} << 32;
        const std::uint64_t zk1 = std::uint64_t{0x3fbe0000u + static_cast<std::uint32_t>(k + 1) * 0x20000u} << 32;
        lo = R(from_bits64(zk));
        hi = R(from_bits64(zk1));
        if (k == 58) {
          R ln2;
          mpfr_const_log2(ln2.v, MPFR_RNDN);
          mid = R(((R(18) + R(27.5) * ln2) / R(2)).d());
        } else {
          mid = R(((lo + hi) / R(2)).d());
        }
      }
      std::vector<R> c;
      if (k == 0) {
        const std::vector<R> q = remez({Kind::SlopeOne, 9, lo, hi, R(0)});
        c.push_back(R(0));
        c.push_back(R(1));
        for (const R& v : q) c.push_back(v);
      } else {
        c = remez({Kind::Relative, 11, lo - mid, hi - mid, mid});
      }
      // Store: c0 as two doubles, the others rounded.
      const double c0 = c[0].d();
      const double c0lo = (c[0] - R(c0)).d();
      rec[0] = c0lo;
      rec[1] = c0;
      for (int i = 1; i <= 10; ++i) rec[1 + i] = c[i].d();
      rec[12] = -mid.d();
      rec[13] = 1.0;
      for (const auto& p : printed)
        if (p.k == k) {
          rec[0] = p.c0lo;
          for (int i = 0; i <= 10; ++i) rec[1 + i] = p.c[i];
          rec[12] = p.field12;
        }
      std::vector<R> stored;
      stored.push_back(R(rec[1]) + R(rec[0]));
      for (int i = 1; i <= 10; ++i) stored.emplace_back(rec[1 + i]);
      const R shift = R(-rec[12]);
      const double err = stored_error(stored, lo - shift, hi - shift, shift);
      std::fprintf(stderr, "TanhTable_64f record %2d: relative error %.3g\n", k, err);
      if (k == 0) worst0 = err;
      else worst1 = std::max(worst1, err);
    }
    std::fprintf(f, "    {");
    for (int i = 0; i < 16; ++i) std::fprintf(f, "%a%s", rec[i], i < 15 ? ", " : "");
    std::fprintf(f, "},  // %d\n", k);
  }
  std::fprintf(f, "};\n\n");
  std::fprintf(stderr, "TanhTable_64f: record 0 %.3g, records 1-58 at most %.3g\n", worst0, worst1);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string root = argc > 1 ? argv[1] : ".";
  const std::string path = root + "/src/hyperbolic/tanh_tables.cpp";
  FILE* f = std::fopen(path.c_str(), "w");
  if (f == nullptr) {
    std::perror(path.c_str());
    return 1;
  }
  std::fprintf(f,
               "// Generated by tools/fit_tanh_tables.cpp (relative-minimax fits, MPFR); do not "
               "edit.\n#include \"hyperbolic/tanh_tables.h\"\n\nnamespace qx {\n\n");
  tables32(f, false);
  tables32(f, true);
  table64(f);
  std::fprintf(f, "}  // namespace qx\n");
  std::fclose(f);
  return 0;
}
