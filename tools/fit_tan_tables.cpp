// Builds the tables of the Tan kernels and writes src/common/tan_tables.cpp. Run by hand from
// the repository root; the output is committed:
//
//   g++ -std=c++20 -O2 tools/fit_tan_tables.cpp -lmpfr -lgmp -o /tmp/fit_tan_tables
//   /tmp/fit_tan_tables .
//
// Tables by rule (exact values from a 256-bit pi, rounded once):
//   TanPi32Table_32f  tan(k pi/32) as float pairs; row 0 = -0, row 16 = -FLT_MAX, -2^104;
//   TanPi16Table_64f  tan(k pi/16) as double pairs; row 0 = -0, row 8 = -DBL_MAX, -2^971.
// Tables by fit (discrete Remez exchange in 256-bit MPFR, 4096 Chebyshev-spaced points, for the
// smallest largest error relative to |tan(a_j + r)|):
//   TanPi128Table_32f  128 rows, a_j = j pi/128, |r| <= pi/256: degree 4 in r fitted to the
//                      smooth part S_j(a_j + r) = tan(a_j + r) - k_j/(pi/2 - a_j - r) (k_j = 1
//                      in rows 32..95); base_hi and slope_head by their rules, the fit's constant
//                      and slope minus them, and c2..c4, each rounded to float;
//   TanPi256Table_64f  256 rows, a_j = j pi/256, |r| <= pi/512: degree 7 in r fitted to
//                      g_j(r) = tan(a_j + r) - w_j/(pi/2 - a_j - r) (w_j = 1 in rows 64..191);
//                      c0_hi and c1_head by their rules, the fit's constant and slope minus them,
//                      and c2..c7, each rounded to double. The kernels read c0_hi alone as the
//                      constant, and the stated errors are those of that polynomial.
// Rows 0 and 64 of the float table and rows 0 and 128 of the double table are odd in r (their
// constant and even terms vanish); row 0 keeps the slope 1 exactly.
// Only rows 0..64 and 96 (float) and 0..128 and 192 (double) are fitted: the others are their
// mirrors, row 128 - j (256 - j) with pole_hi/dist, base/c0 and the even powers negated, so that
// both kernels' results are odd in x bit for bit.
// The rows that the kernels' definitions print are used as printed (their rule columns are
// checked against the rules); for each the tool reports the error of the printed row next to
// that of its own fit. Every row's largest error, relative to |tan(a_j + r)| and with the
// stored values evaluated exactly (16384 points), is printed to stderr.
#include "mpfr_real.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace fit;

R tanr(const R& a) { R r; mpfr_tan(r.v, a.v, MPFR_RNDN); return r; }
R powr(const R& a, int n) { R r; mpfr_pow_si(r.v, a.v, n, MPFR_RNDN); return r; }
R pi() { R r; mpfr_const_pi(r.v, MPFR_RNDN); return r; }
// A low part: 0 where the exact value is the high part itself (tan(pi/4) = 1, say), which the
// 256-bit pi leaves about 2^-250 away.
R low(const R& v) { return absr(v) < R(0x1p-200) ? R(0) : v; }

// The power of two nearest to |v| in plain distance (1.5 * 2^k rounds up), with the sign of v.
double nearest_power_of_two(const R& v) {
  if (sgn(v) == 0) return 0.0;
  mpfr_exp_t e;
  const double m = mpfr_get_d_2exp(&e, v.v, MPFR_RNDN);  // |m| in [0.5, 1)
  const double p = std::ldexp(1.0, static_cast<int>(e) - (std::fabs(m) >= 0.75 ? 0 : 1));
  return m < 0 ? -p : p;
}

// One row's problem: the smooth part of the tangent about the angle a, pole weight w:
// f(r) = tan(a + r) - w/(pi/2 - a - r), on |r| <= h; errors are weighted by 1/|tan(a + r)|.
struct Row {
  R a, h;
  bool pole;
};

void target(const Row& p, const R& r, R& f, R& t) {
  t = tanr(p.a + r);
  f = t;
  if (p.pole) f = f - R(1) / (pi() / R(2) - p.a - r);
}

// The exact value of the smooth part at r = 0 and its first derivative.
void taylor01(const Row& p, R& g0, R& g1) {
  const R half_pi = pi() / R(2);
  const R d = half_pi - p.a;
  if (p.pole && sgn(absr(d) - R(1e-30)) < 0) {  // a = pi/2: -cot r + 1/r = r/3 + ...
    g0 = R(0);
    g1 = R(1) / R(3);
    return;
  }
  const R t = tanr(p.a);
  g0 = t;
  g1 = R(1) + t * t;
  if (p.pole) {
    g0 = g0 - R(1) / d;
    g1 = g1 - R(1) / (d * d);
  }
}

// Discrete Remez: the coefficients c_i of r^e_i (e in `exps`) minimising the largest
// |sum c_i r^e_i - (f(r) - fixed(r))| / |tan(a + r)| on the grid.
std::vector<R> remez(const Row& p, const std::vector<int>& exps, const std::vector<R>& fixed) {
  const int m = 4096;
  std::vector<R> rs(m), gs(m), ws(m);
  const double kPi = 3.14159265358979323846;
  // An odd problem (odd powers, odd smooth part) is solved on (0, h], where its reference
  // points are not mirrored pairs.
  bool odd = fixed.size() <= 2 && (fixed.empty() || sgn(fixed[0]) == 0);
  for (int e : exps) odd = odd && e % 2 == 1;
  for (int i = 0; i < m; ++i) {
    const R u = odd ? R(0.5 - 0.5 * std::cos(kPi * (i + 1) / m))
                    : R(-std::cos(kPi * i / (m - 1)));  // m even: never 0
    rs[i] = p.h * u;
    R f, t;
    target(p, rs[i], f, t);
    R fx(0);
    for (size_t k = 0; k < fixed.size(); ++k) fx = fx + fixed[k] * powr(rs[i], static_cast<int>(k));
    gs[i] = f - fx;
    ws[i] = R(1) / absr(t);
  }
  const int n = static_cast<int>(exps.size());
  const auto eval = [&](const std::vector<R>& c, const R& r) {
    R s(0);
    for (int i = 0; i < n; ++i) s = s + c[i] * powr(r, exps[i]);
    return s;
  };
  std::vector<int> ref;
  for (int j = 0; j <= n; ++j) ref.push_back(static_cast<int>(std::lround((m - 1) * (0.5 - 0.5 * std::cos(kPi * j / n)))));
  std::vector<R> c(n);
  for (int it = 0; it < 60; ++it) {
    std::vector<std::vector<R>> a(n + 1, std::vector<R>(n + 1));
    std::vector<R> b(n + 1);
    for (int j = 0; j <= n; ++j) {
      const R& r = rs[ref[j]];
      for (int i = 0; i < n; ++i) a[j][i] = powr(r, exps[i]);
      a[j][n] = R(j % 2 ? 1.0 : -1.0) / ws[ref[j]];
      b[j] = gs[ref[j]];
    }
    const std::vector<R> y = solve(a, b);
    for (int i = 0; i < n; ++i) c[i] = y[i];
    std::vector<R> e(m);
    for (int k = 0; k < m; ++k) e[k] = ws[k] * (eval(c, rs[k]) - gs[k]);
    std::vector<int> ext;
    int k = 0;
    while (k < m) {
      const int s = sgn(e[k]);
      int best = k, j = k;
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
    if (static_cast<int>(ext.size()) < n + 1) break;
    R emax(0), emin(1e300);
    for (int idx : ext) {
      const R ae = absr(e[idx]);
      if (emax < ae) emax = ae;
      if (ae < emin) emin = ae;
    }
    ref = ext;
    if ((emax - emin) / emax < R(1e-6)) break;
  }
  return c;
}

// Largest error, relative to |tan(a + r)|, of the polynomial sum c_i r^i (exact) to the smooth
// part, on |r| <= h.
double row_error(const Row& p, const std::vector<R>& c) {
  double worst = 0;
  const int m = 16384;
  for (int i = 0; i <= m; ++i) {
    const R r = p.h * R(2.0 * i / m - 1.0);
    if (sgn(r) == 0) continue;
    R f, t;
    target(p, r, f, t);
    R s(0);
    for (int k = static_cast<int>(c.size()) - 1; k >= 0; --k) s = s * r + c[k];
    worst = std::max(worst, absr((s - f) / t).d());
  }
  return worst;
}

void check(bool ok, const char* what, int row) {
  if (!ok) {
    std::fprintf(stderr, "printed row %d: %s differs from its rule\n", row, what);
    std::exit(1);
  }
}

// ---- TanPi128Table_32f ---------------------------------------------------------------------
// Columns: pole_hi, pole_lo, pole_coef, base_hi, base_lo, slope_head, slope_tail, c2, c3, c4.
struct Printed128 {
  int j;
  float c[10];
};
const Printed128 kPrinted128[] = {
    {0, {1.57079637f, -4.37113883e-08f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.333350092f, 0.0f}},
    {1, {1.54625261f, 2.58894701e-08f, 0.0f, 0.0245486218f, 2.59299082e-10f, 1.0f, 0.000602632761f, 0.0245633963f, 0.334171563f, 0.0166460183f}},
    {31, {0.809941828f, 2.77527334e-08f, 0.0f, 0.952079117f, 2.94023952e-08f, 2.0f, -0.0935453176f, 1.81509578f, 2.36422133f, 2.85583687f}},
    {32, {0.785398185f, -2.18556941e-08f, 1.0f, -0.273239553f, 8.23945712e-09f, 0.5f, -0.121138938f, -0.0640982017f, 0.0385719985f, -0.0128668388f}},
    {63, {0.0245436933f, -6.82990442e-10f, 1.0f, -0.00818155985f, 4.11671974e-10f, 0.25f, 0.0833734944f, -0.00163639709f, 0.0222533438f, -0.00157095504f}},
    {64, {0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.25f, 0.0833333358f, 0.0f, 0.0222027507f, 0.0f}},
    {96, {-0.785398185f, 2.18556941e-08f, 0.0f, -1.0f, 6.8567374e-13f, 2.0f, -2.98023224e-08f, -2.0f, 2.66746712f, -3.33409762f}},
    {127, {-1.54625261f, -2.58894701e-08f, 0.0f, -0.0245486218f, -2.59299082e-10f, 1.0f, 0.000602632761f, -0.0245633963f, 0.334171563f, -0.0166460183f}},
};

std::vector<R> poly128(const float* c) {  // the row's polynomial in r
  return {R(c[3]) + R(c[4]), R(c[5]) + R(c[6]), R(c[7]), R(c[8]), R(c[9])};
}

void table128(FILE* out) {
  const R P = pi();
  std::vector<std::vector<float>> rows(128, std::vector<float>(10, 0.0f));
  const auto fit_row = [&](int j) {
    Row p;
    const int jj = j >= 96 ? j - 128 : j;
    p.a = P * R(jj) / R(128);
    p.h = P / R(256);
    p.pole = j >= 32 && j <= 95;
    const R delta = P * R(64 - j) / R(128);
    std::vector<float> c(10);
    c[0] = delta.f();
    c[1] = low(delta - R(c[0])).f();
    c[2] = p.pole ? 1.0f : 0.0f;
    R g0, g1;
    taylor01(p, g0, g1);
    c[3] = g0.f();
    c[5] = static_cast<float>(nearest_power_of_two(g1));
    std::vector<R> fit;
    if (j == 0) {  // r + c3 r^3
      const std::vector<R> q = remez(p, {3}, {R(0), R(1)});
      fit = {R(0), R(1), R(0), q[0], R(0)};
    } else if (j == 64) {  // c1 r + c3 r^3
      const std::vector<R> q = remez(p, {1, 3}, {});
      fit = {R(0), q[0], R(0), q[1], R(0)};
    } else {
      fit = remez(p, {0, 1, 2, 3, 4}, {});
    }
    c[4] = low(fit[0] - R(c[3])).f();
    c[6] = (fit[1] - R(c[5])).f();
    c[7] = fit[2].f();
    c[8] = fit[3].f();
    c[9] = fit[4].f();
    double own = row_error(p, poly128(c.data()));
    double used = own;
    for (const Printed128& pr : kPrinted128)
      if (pr.j == j) {
        check(pr.c[0] == c[0] && pr.c[1] == c[1] && pr.c[2] == c[2] && pr.c[3] == c[3] &&
                  pr.c[5] == c[5], "a rule column", j);
        std::vector<float> q(pr.c, pr.c + 10);
        used = row_error(p, poly128(q.data()));
        std::fprintf(stderr, "TanPi128Table_32f row %3d: printed %.3g, own fit %.3g\n", j, used, own);
        if (own > 5.3e-10) {  // the fit, checked on the rows printed for it
          std::fprintf(stderr, "row %d: own fit above 5.3e-10\n", j);
          std::exit(1);
        }
        c = q;
      }
    std::fprintf(stderr, "TanPi128Table_32f row %3d: %.3g\n", j, used);
    return std::make_pair(c, used);
  };
  double worst = 0;
  for (int j = 0; j <= 64; ++j) {
    auto [c, e] = fit_row(j);
    rows[j] = c;
    worst = std::max(worst, e);
  }
  {
    auto [c, e] = fit_row(96);
    rows[96] = c;
    worst = std::max(worst, e);
  }
  for (int j = 65; j < 128; ++j) {
    if (j == 96) continue;
    const std::vector<float>& m = rows[128 - j];
    std::vector<float> c = m;
    for (int k : {0, 1, 3, 4, 7, 9}) c[k] = -m[k];
    for (const Printed128& pr : kPrinted128)
      if (pr.j == j)
        for (int k = 0; k < 10; ++k) check(pr.c[k] == c[k], "the mirror of its partner row", j);
    rows[j] = c;
  }
  std::fprintf(stderr, "TanPi128Table_32f: largest error %.3g of |tan|\n", worst);
  if (worst > 5.3e-10) std::exit(1);
  std::fprintf(out,
               "// Row j, angle a_j = j pi/128 (mod pi), |r| <= pi/256: pole_hi, pole_lo, pole_coef,\n"
               "// base_hi, base_lo, slope_head, slope_tail, c2, c3, c4. Largest error of the row's\n"
               "// polynomial to the smooth part: %.3g of |tan(a_j + r)|.\n",
               worst);
  std::fprintf(out, "alignas(64) const float TanPi128Table_32f[128][10] = {\n");
  for (int j = 0; j < 128; ++j) {
    std::fprintf(out, "    {");
    for (int k = 0; k < 10; ++k) std::fprintf(out, "%a%s", static_cast<double>(rows[j][k]), k < 9 ? ", " : "");
    std::fprintf(out, "},  // %d\n", j);
  }
  std::fprintf(out, "};\n\n");
}

// ---- TanPi256Table_64f ---------------------------------------------------------------------
// Columns: dist_hi, dist_lo, pole, c0_hi, c0_lo, c1_head, c1_tail, c2..c7.
struct Printed256 {
  int j;
  double c[13];
};
const Printed256 kPrinted256[] = {
    {0, {1.5707963267948966, 6.123233995736766e-17, 0, 0, 0, 1, 0, 0, 0.33333333333333354, 0, 0.13333333329957756, 0, 0.053969822841774005}},
    {1, {1.5585244804918115, 1.9120598878007353e-17, 0, 0.012272462379566276, -3.5440691863268951e-19, 1, 0.00015061333285787404, 0.012274310776027423, 0.33353417379416228, 0.0081847225334271967, 0.13350410436825297, 0.004639432392276455, 0.053676102064190545}},
    {64, {0.78539816339744828, 3.061616997868383e-17, 1, -0.27323954473516271, 2.3203535712732553e-17, 0.5, -0.12113893827740434, -0.064098203724767308, 0.03857520946653395, -0.012856637152844774, 0.0061653148958709641, -0.0024166626756291789, 0.00048283642032612053}},
    {128, {0, 0, 1, 0, 0, 0.25, 0.083333333333333329, 0, 0.022222222222957992, 0, 0.002116368680154209, 0, 0.00067123484540492721}},
    {192, {-0.78539816339744828, -3.061616997868383e-17, 0, -1, 1.3940820876527176e-19, 2, 0, -2.0000000000001181, 2.6666666666667513, -3.3333333176832753, 4.2666666508622368, -5.4228858287701867, 6.9087136745559841}},
};

// The polynomial the kernels evaluate: c0_hi + (c1_head + c1_tail) r + c2 r^2 + ... + c7 r^7.
std::vector<R> poly256(const double* c) {
  std::vector<R> p = {R(c[3]), R(c[5]) + R(c[6])};
  for (int k = 7; k < 13; ++k) p.emplace_back(c[k]);
  return p;
}

void table256(FILE* out) {
  const R P = pi();
  std::vector<std::vector<double>> rows(256, std::vector<double>(13, 0.0));
  const auto fit_row = [&](int j) {
    Row p;
    p.a = P * R(j) / R(256);
    p.h = P / R(512);
    p.pole = j >= 64 && j <= 191;
    const R dist = P / R(2) - p.a;
    std::vector<double> c(13);
    c[0] = dist.d();
    c[1] = low(dist - R(c[0])).d();
    c[2] = p.pole ? 1.0 : 0.0;
    R g0, g1;
    taylor01(p, g0, g1);
    c[3] = g0.d();
    c[4] = low(g0 - R(c[3])).d();  // the odd rows: 0
    c[5] = nearest_power_of_two(g1);
    std::vector<R> fit(8, R(0));
    if (j == 0) {  // r + c3 r^3 + c5 r^5 + c7 r^7
      const std::vector<R> q = remez(p, {3, 5, 7}, {R(0), R(1)});
      fit[1] = R(1);
      fit[3] = q[0], fit[5] = q[1], fit[7] = q[2];
    } else if (j == 128) {
      const std::vector<R> q = remez(p, {1, 3, 5, 7}, {});
      fit[1] = q[0], fit[3] = q[1], fit[5] = q[2], fit[7] = q[3];
    } else {
      // The constant is fitted too (monomials without one are no Haar system about r = 0);
      // the kernels read c0_hi, the fit's constant minus it goes to c0_lo.
      fit = remez(p, {0, 1, 2, 3, 4, 5, 6, 7}, {});
      c[4] = low(fit[0] - R(c[3])).d();
    }
    c[6] = (fit[1] - R(c[5])).d();
    for (int k = 2; k <= 7; ++k) c[5 + k] = fit[k].d();
    const double own = row_error(p, poly256(c.data()));
    double used = own;
    for (const Printed256& pr : kPrinted256)
      if (pr.j == j) {
        check(pr.c[0] == c[0] && pr.c[1] == c[1] && pr.c[2] == c[2] && pr.c[3] == c[3] &&
                  pr.c[5] == c[5], "a rule column", j);
        std::vector<double> q(pr.c, pr.c + 13);
        used = row_error(p, poly256(q.data()));
        std::fprintf(stderr, "TanPi256Table_64f row %3d: printed %.3g, own fit %.3g\n", j, used, own);
        c = q;
      }
    std::fprintf(stderr, "TanPi256Table_64f row %3d: %.3g\n", j, used);
    return std::make_pair(c, used);
  };
  double worst = 0;
  for (int j = 0; j <= 128; ++j) {
    auto [c, e] = fit_row(j);
    rows[j] = c;
    worst = std::max(worst, e);
  }
  {
    auto [c, e] = fit_row(192);
    rows[192] = c;
    worst = std::max(worst, e);
  }
  for (int j = 129; j < 256; ++j) {
    if (j == 192) continue;
    const std::vector<double>& m = rows[256 - j];
    std::vector<double> c = m;
    for (int k : {0, 1, 3, 4, 7, 9, 11}) c[k] = -m[k];
    rows[j] = c;
  }
  std::fprintf(stderr, "TanPi256Table_64f: largest error %.3g of |tan|\n", worst);
  std::fprintf(out,
               "// Row j, angle a_j = j pi/256, |r| <= pi/512: dist_hi, dist_lo, pole, c0_hi, c0_lo,\n"
               "// c1_head, c1_tail, c2..c7. Largest error of c0_hi + c1 r + ... + c7 r^7 to the smooth\n"
               "// part: %.3g of |tan(a_j + r)|.\n",
               worst);
  std::fprintf(out, "alignas(64) const double TanPi256Table_64f[256][13] = {\n");
  for (int j = 0; j < 256; ++j) {
    std::fprintf(out, "    {");
    for (int k = 0; k < 13; ++k) std::fprintf(out, "%a%s", rows[j][k], k < 12 ? ", " : "");
    std::fprintf(out, "},  // %d\n", j);
  }
  std::fprintf(out, "};\n\n");
}

// ---- the tables by rule --------------------------------------------------------------------
void table32(FILE* out) {
  const R P = pi();
  float hi[32], lo[32];
  for (int k = 0; k < 32; ++k) {
    if (k == 0) {
      hi[k] = lo[k] = -0.0f;
    } else if (k == 16) {
      hi[k] = std::bit_cast<float>(0xff7fffffu);
      lo[k] = std::bit_cast<float>(0xf3800000u);
    } else {
      const R t = tanr(P * R(k) / R(32));
      hi[k] = t.f();
      lo[k] = low(t - R(hi[k])).f();
    }
  }
  check(std::bit_cast<std::uint32_t>(hi[1]) == 0x3dc9b5dcu && std::bit_cast<std::uint32_t>(lo[1]) == 0x3145b2dau &&
            std::bit_cast<std::uint32_t>(hi[15]) == 0x41227363u && std::bit_cast<std::uint32_t>(lo[15]) == 0xb454a046u &&
            hi[8] == 1.0f && lo[8] == 0.0f,
        "TanPi32Table_32f", 1);
  std::fprintf(out,
               "// tan(k pi/32): T_hi[0..31] then T_lo[0..31]; row 0 = -0, row 16 = -FLT_MAX, -2^104.\n"
               "alignas(64) const float TanPi32Table_32f[64] = {\n");
  for (int k = 0; k < 64; ++k)
    std::fprintf(out, "    %a,  // %s %d\n", static_cast<double>(k < 32 ? hi[k] : lo[k - 32]), k < 32 ? "hi" : "lo", k % 32);
  std::fprintf(out, "};\n\n");
}

void table16(FILE* out) {
  const R P = pi();
  double hi[16], lo[16];
  for (int k = 0; k < 16; ++k) {
    if (k == 0) {
      hi[k] = lo[k] = -0.0;
    } else if (k == 8) {
      hi[k] = std::bit_cast<double>(0xffefffffffffffffull);
      lo[k] = std::bit_cast<double>(0xfca0000000000000ull);
    } else {
      const R t = tanr(P * R(k) / R(16));
      hi[k] = t.d();
      lo[k] = low(t - R(hi[k])).d();
    }
  }
  check(hi[1] == 0.19891236737965801 && lo[1] == 8.3917944776365378e-19 && hi[7] == 5.0273394921258481 &&
            lo[7] == 2.9537918103736698e-17 && hi[4] == 1.0 && lo[4] == 0.0,
        "TanPi16Table_64f", 1);
  std::fprintf(out,
               "// tan(k pi/16): hi[0..15] then lo[0..15]; row 0 = -0, row 8 = -DBL_MAX, -2^971.\n"
               "alignas(64) const double TanPi16Table_64f[32] = {\n");
  for (int k = 0; k < 32; ++k) std::fprintf(out, "    %a,  // %s %d\n", k < 16 ? hi[k] : lo[k - 16], k < 16 ? "hi" : "lo", k % 16);
  std::fprintf(out, "};\n\n");
}

}  // namespace

int main(int argc, char** argv) {
  const std::string root = argc > 1 ? argv[1] : ".";
  const std::string path = root + "/src/common/tan_tables.cpp";
  FILE* f = std::fopen(path.c_str(), "w");
  if (f == nullptr) {
    std::perror(path.c_str());
    return 1;
  }
  std::fprintf(f,
               "// Generated by tools/fit_tan_tables.cpp (exact values and relative-minimax fits, "
               "MPFR); do not edit.\n#include \"common/tan_tables.h\"\n\nnamespace qx {\n\n");
  table32(f);
  table16(f);
  table128(f);
  table256(f);
  std::fprintf(f, "}  // namespace qx\n");
  std::fclose(f);
  return 0;
}
