// Fits and writes the piece tables of the inverse error function kernels (ErfInv, ErfcInv,
// CdfNormInv on 32f and 64f at their three levels) as C++ sources.
//
//   g++ -std=c++20 -O2 tools/gen_erfinv_pieces.cpp -lmpfr -lgmp -lpthread -o gen_erfinv_pieces
//   ./gen_erfinv_pieces 32f > src/erfinv/erfinv_pieces_32f.cpp
//   ./gen_erfinv_pieces 64f_a50 > src/erfinv/erfinv_pieces_64f_a50.cpp
//   ./gen_erfinv_pieces 64f_a53 > src/erfinv/erfinv_pieces_64f_a53.cpp
//   ./gen_erfinv_pieces 64f_a26 > src/erfinv/erfinv_pieces_64f_a26.cpp
//
// Every table approximates, piece by piece, g(y) = erfcinv(y)/(1 - y) (-g for ErfcInv,
// sqrt(2) g for CdfNormInv) on the pieces of y that the kernels select by the exponent and the
// leading mantissa bits of y. The fit of a piece:
//   1. g at 48 Chebyshev nodes of the piece, from MPFR at 200 bits (Newton on mpfr_erf for
//      y >= 1/2, on ln mpfr_erfc below), turned into a Chebyshev interpolant in binary128;
//      the interpolant is within about 2^-120 of g on the piece.
//   2. A Remez exchange in binary128 for the polynomial in the piece's own centred variable t
//      that minimises max |P(t)/F(t) - 1| over the closed piece.
//   3. The coefficients rounded to the kernel's format, once (32f A21 and A11, 64f A50 and
//      A26). Where a level keeps its constant and linear terms in two parts (32f A24, 64f A53),
//      the higher coefficients are rounded one at a time from the top, each time refitting the
//      lower ones by the same exchange against what the rounded ones leave, and the constant
//      and linear terms are then split into a head (12 or 26 bits) and a low part.
// The reference rows (the given lists below) are kept as given (the program lists how far its own
// fit of them lies); the derived tables (ErfcInv at A21, A24, A50, A53 and A26) follow from
// the ErfInv table exactly. Each table's largest relative error, evaluated exactly in
// binary128 over a dense grid of every row, goes to stderr and into the file's header.
#include <mpfr.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Q = __float128;

double qd(Q x) { return static_cast<double>(x); }
Q qabs(Q x) { return x < 0 ? -x : x; }

// ---------------------------------------------------------------------------------------------
// g(y) in MPFR.

constexpr mpfr_prec_t kPrec = 200;

Q mpfr_to_q(mpfr_srcptr x) {
  mpfr_t r;
  mpfr_init2(r, kPrec);
  const double hi = mpfr_get_d(x, MPFR_RNDN);
  mpfr_sub_d(r, x, hi, MPFR_RNDN);
  const double mid = mpfr_get_d(r, MPFR_RNDN);
  mpfr_sub_d(r, r, mid, MPFR_RNDN);
  const double lo = mpfr_get_d(r, MPFR_RNDN);
  mpfr_clear(r);
  return static_cast<Q>(hi) + static_cast<Q>(mid) + static_cast<Q>(lo);
}

void q_to_mpfr(mpfr_ptr out, Q x) {
  const double hi = qd(x);
  const double lo = qd(x - hi);
  mpfr_set_d(out, hi, MPFR_RNDN);
  mpfr_add_d(out, out, lo, MPFR_RNDN);
}

// Newton steps at 64 bits until the step stalls, then at kPrec. `step` sets s to the correction.
template <class Step> void newton(mpfr_ptr z, Step step) {
  mpfr_t s;
  mpfr_init2(s, kPrec);
  for (mpfr_prec_t p : {mpfr_prec_t(64), kPrec}) {
    mpfr_prec_round(z, p, MPFR_RNDN);
    mpfr_set_prec(s, p);
    for (int it = 0; it < 100; ++it) {
      step(s, z, p);
      mpfr_sub(z, z, s, MPFR_RNDN);
      if (mpfr_zero_p(s) || mpfr_get_exp(s) < mpfr_get_exp(z) - static_cast<long>(p) + 3) break;
    }
  }
  mpfr_clear(s);
}

// g(y) for 0 < y <= 1, y exact in out's precision.
void g_mpfr(mpfr_ptr out, mpfr_srcptr y) {
  mpfr_t w, z, f, d, e, lq;
  mpfr_inits2(kPrec + 32, w, z, f, d, e, lq, (mpfr_ptr)0);
  mpfr_ui_sub(w, 1, y, MPFR_RNDN);  // 1 - y, exact
  if (mpfr_zero_p(w)) {
    mpfr_const_pi(out, MPFR_RNDN);
    mpfr_sqrt(out, out, MPFR_RNDN);
    mpfr_div_2ui(out, out, 1, MPFR_RNDN);
  } else if (mpfr_cmp_d(w, 0.5) <= 0) {
    // erf(z) = w, from the left: z0 = sqrt(pi)/2 w <= erfinv(w)
    mpfr_mul_d(z, w, 0.886226925452758, MPFR_RNDN);
    newton(z, [&](mpfr_ptr s, mpfr_srcptr zv, mpfr_prec_t p) {
      mpfr_set_prec(f, p + 16);
      mpfr_set_prec(d, p + 16);
      mpfr_erf(f, zv, MPFR_RNDN);
      mpfr_sub(f, f, w, MPFR_RNDN);
      mpfr_sqr(d, zv, MPFR_RNDN);
      mpfr_neg(d, d, MPFR_RNDN);
      mpfr_exp(d, d, MPFR_RNDN);
      mpfr_mul_d(d, d, 1.1283791670955126, MPFR_RNDN);
      mpfr_div(s, f, d, MPFR_RNDN);
    });
    mpfr_div(out, z, w, MPFR_RNDN);
  } else {
    // ln erfc(z) = ln y, from above: z0 = sqrt(-ln y)
    mpfr_log(lq, y, MPFR_RNDN);
    mpfr_neg(z, lq, MPFR_RNDN);
    mpfr_sqrt(z, z, MPFR_RNDN);
    newton(z, [&](mpfr_ptr s, mpfr_srcptr zv, mpfr_prec_t p) {
      mpfr_set_prec(f, p + 16);
      mpfr_set_prec(d, p + 16);
      mpfr_set_prec(e, p + 16);
      mpfr_erfc(e, zv, MPFR_RNDN);
      mpfr_log(f, e, MPFR_RNDN);
      mpfr_sub(f, f, lq, MPFR_RNDN);
      mpfr_sqr(d, zv, MPFR_RNDN);
      mpfr_neg(d, d, MPFR_RNDN);
      mpfr_exp(d, d, MPFR_RNDN);
      mpfr_mul_d(d, d, -1.1283791670955126, MPFR_RNDN);
      mpfr_div(d, d, e, MPFR_RNDN);
      mpfr_div(s, f, d, MPFR_RNDN);
    });
    mpfr_div(out, z, w, MPFR_RNDN);
  }
  mpfr_clears(w, z, f, d, e, lq, (mpfr_ptr)0);
}

// ---------------------------------------------------------------------------------------------
// A piece: y = scale (centre + t), t in [-h, h]; s = t / h in [-1, 1].

struct Piece {
  int binade_exp;  // y = 2^binade_exp (centre + t)
  Q centre;
  Q h;
};

// Chebyshev interpolant of g on the piece, in s.
struct Interp {
  static constexpr int N = 48;
  Q c[N];
  Q operator()(Q s) const {
    Q b1 = 0, b2 = 0;
    for (int k = N - 1; k >= 1; --k) {
      const Q b0 = 2 * s * b1 - b2 + c[k];
      b2 = b1;
      b1 = b0;
    }
    return s * b1 - b2 + c[0];
  }
};

Q q_pi() {
  mpfr_t p;
  mpfr_init2(p, kPrec);
  mpfr_const_pi(p, MPFR_RNDN);
  const Q r = mpfr_to_q(p);
  mpfr_clear(p);
  return r;
}
const Q kPi = q_pi();

Q q_cos(Q x) {  // cos for |x| <= pi, by MPFR
  mpfr_t a;
  mpfr_init2(a, kPrec);
  q_to_mpfr(a, x);
  mpfr_cos(a, a, MPFR_RNDN);
  const Q r = mpfr_to_q(a);
  mpfr_clear(a);
  return r;
}

Interp make_interp(const Piece& pc) {
  constexpr int N = Interp::N;
  Q nodes[N], vals[N];
  mpfr_t y, gv;
  mpfr_init2(y, kPrec + 64);
  mpfr_init2(gv, kPrec);
  for (int i = 0; i < N; ++i) {
    nodes[i] = q_cos(kPi * (i + Q(0.5)) / N);
    // y = 2^e (centre + h s), exactly (centre and h are short; s has 106 bits)
    q_to_mpfr(y, pc.centre + pc.h * nodes[i]);
    mpfr_mul_2si(y, y, pc.binade_exp, MPFR_RNDN);
    g_mpfr(gv, y);
    vals[i] = mpfr_to_q(gv);
  }
  mpfr_clear(y);
  mpfr_clear(gv);
  Interp ip;
  for (int k = 0; k < N; ++k) {
    Q sum = 0;
    for (int i = 0; i < N; ++i) sum += vals[i] * q_cos(kPi * k * (i + Q(0.5)) / N);
    ip.c[k] = sum * 2 / N;
  }
  ip.c[0] /= 2;
  return ip;
}

// ---------------------------------------------------------------------------------------------
// Relative minimax by exchange, in s. Coefficients b[0..n] of sum b_k s^k; `freeset` marks the
// ones to fit, the others stay as given.

Q poly(const std::vector<Q>& b, Q s) {
  Q r = 0;
  for (int k = static_cast<int>(b.size()) - 1; k >= 0; --k) r = r * s + b[k];
  return r;
}

// relative error P/F - 1
Q rel_err(const Interp& f, const std::vector<Q>& b, Q s) { return poly(b, s) / f(s) - 1; }

bool solve(std::vector<std::vector<Q>>& a, std::vector<Q>& x) {
  const int n = static_cast<int>(x.size());
  for (int c = 0; c < n; ++c) {
    int p = c;
    for (int r = c + 1; r < n; ++r)
      if (qabs(a[r][c]) > qabs(a[p][c])) p = r;
    if (a[p][c] == 0) return false;
    std::swap(a[p], a[c]);
    std::swap(x[p], x[c]);
    for (int r = c + 1; r < n; ++r) {
      const Q m = a[r][c] / a[c][c];
      for (int k = c; k < n; ++k) a[r][k] -= m * a[c][k];
      x[r] -= m * x[c];
    }
  }
  for (int c = n - 1; c >= 0; --c) {
    for (int k = c + 1; k < n; ++k) x[c] -= a[c][k] * x[k];
    x[c] /= a[c][c];
  }
  return true;
}

// Local extremum of sign * err on [lo, hi] by golden section.
Q refine(const Interp& f, const std::vector<Q>& b, Q lo, Q hi, int sign) {
  const Q gr = Q(0.6180339887498948482045868343656381);
  Q a = lo, d = hi;
  Q x1 = d - gr * (d - a), x2 = a + gr * (d - a);
  Q f1 = sign * rel_err(f, b, x1), f2 = sign * rel_err(f, b, x2);
  for (int it = 0; it < 60; ++it) {
    if (f1 > f2) {
      d = x2;
      x2 = x1;
      f2 = f1;
      x1 = d - gr * (d - a);
      f1 = sign * rel_err(f, b, x1);
    } else {
      a = x1;
      x1 = x2;
      f1 = f2;
      x2 = a + gr * (d - a);
      f2 = sign * rel_err(f, b, x2);
    }
  }
  return (a + d) / 2;
}

// The extrema of the error over [-1, 1]: a grid, then refinement around every local extremum.
std::vector<Q> extrema(const Interp& f, const std::vector<Q>& b, int grid) {
  std::vector<Q> xs(grid + 1), es(grid + 1);
  for (int i = 0; i <= grid; ++i) {
    xs[i] = -1 + Q(2) * i / grid;
    es[i] = rel_err(f, b, xs[i]);
  }
  std::vector<Q> pts;
  pts.push_back(xs[0]);
  for (int i = 1; i < grid; ++i) {
    const Q dl = es[i] - es[i - 1], dr = es[i + 1] - es[i];
    if (dl >= 0 && dr <= 0) pts.push_back(refine(f, b, xs[i - 1], xs[i + 1], 1));
    else if (dl <= 0 && dr >= 0) pts.push_back(refine(f, b, xs[i - 1], xs[i + 1], -1));
  }
  pts.push_back(xs[grid]);
  return pts;
}

struct FitResult {
  std::vector<Q> b;
  Q err;
};

// Minimise max |P/F - 1| over the coefficients marked free; the others are kept.
FitResult remez(const Interp& f, std::vector<Q> b, const std::vector<bool>& freeset) {
  std::vector<int> fk;
  for (int k = 0; k < static_cast<int>(b.size()); ++k)
    if (freeset[k]) fk.push_back(k);
  const int m = static_cast<int>(fk.size());
  std::vector<Q> ref(m + 1);
  for (int i = 0; i <= m; ++i) ref[i] = -q_cos(kPi * i / m);
  Q E = 0;
  const int grid = 64 * (m + 1) + 256;
  for (int iter = 0; iter < 40; ++iter) {
    std::vector<std::vector<Q>> a(m + 1, std::vector<Q>(m + 1));
    std::vector<Q> rhs(m + 1);
    for (int i = 0; i <= m; ++i) {
      const Q s = ref[i];
      const Q F = f(s);
      Q fixed = 0, sp = 1;
      std::vector<Q> pw(b.size());
      for (size_t k = 0; k < b.size(); ++k) {
        pw[k] = sp;
        sp *= s;
      }
      for (size_t k = 0; k < b.size(); ++k)
        if (!freeset[k]) fixed += b[k] * pw[k];
      for (int j = 0; j < m; ++j) a[i][j] = pw[fk[j]];
      a[i][m] = (i % 2 == 0 ? 1 : -1) * F;  // P(s_i) = F(s_i)(1 + (-1)^i E)
      rhs[i] = F - fixed;
    }
    if (!solve(a, rhs)) break;
    for (int j = 0; j < m; ++j) b[fk[j]] = rhs[j];
    E = rhs[m];
    // the new reference: local extrema at least as large as the levelled error, with the old
    // reference (which is levelled at |E|), so that |E| can only grow
    std::vector<Q> pts;
    for (Q p : extrema(f, b, grid))
      if (qabs(rel_err(f, b, p)) >= qabs(E) * (1 - Q(1e-12))) pts.push_back(p);
    for (Q p : ref) pts.push_back(p);
    std::sort(pts.begin(), pts.end());
    // alternate: merge neighbours of one sign, keeping the larger
    std::vector<Q> alt;
    for (Q p : pts) {
      const Q e = rel_err(f, b, p);
      if (!alt.empty() && ((rel_err(f, b, alt.back()) > 0) == (e > 0))) {
        if (qabs(e) > qabs(rel_err(f, b, alt.back()))) alt.back() = p;
      } else {
        alt.push_back(p);
      }
    }
    if (static_cast<int>(alt.size()) < m + 1) break;
    // keep m + 1 consecutive alternating extrema that hold the global maximum, the window
    // whose smallest magnitude is largest
    int g = 0;
    std::vector<Q> mag(alt.size());
    for (size_t i = 0; i < alt.size(); ++i) {
      mag[i] = qabs(rel_err(f, b, alt[i]));
      if (mag[i] > mag[g]) g = static_cast<int>(i);
    }
    int best = -1;
    Q best_min = -1;
    for (int st = std::max(0, g - m); st <= g && st + m < static_cast<int>(alt.size()); ++st) {
      Q mn = mag[st];
      for (int i = st; i <= st + m; ++i) mn = std::min(mn, mag[i]);
      if (mn > best_min) best_min = mn, best = st;
    }
    alt = std::vector<Q>(alt.begin() + best, alt.begin() + best + m + 1);
    const Q emax = mag[g], emin = best_min;
    ref = alt;
    if (std::getenv("QX_REMEZ_TRACE")) std::fprintf(stderr, "  it %d m %d E %.6g emax %.6g emin %.6g n %zu\n", iter, m, qd(E), qd(emax), qd(emin), pts.size());
    if (emax - emin <= emax * Q(1e-9)) break;
  }
  Q worst = 0;
  for (Q p : extrema(f, b, 4096)) worst = std::max(worst, qabs(rel_err(f, b, p)));
  return {b, worst};
}

// Largest |P/F - 1| of a polynomial in s (exactly evaluated in binary128).
Q max_rel(const Interp& f, const std::vector<Q>& b) {
  Q worst = 0;
  for (Q p : extrema(f, b, 4096)) worst = std::max(worst, qabs(rel_err(f, b, p)));
  return worst;
}

// ---------------------------------------------------------------------------------------------
// Rounding helpers.

float round_bits_f(float x, int bits) {  // to `bits` significant bits, nearest (ties away)
  std::uint32_t u;
  std::memcpy(&u, &x, 4);
  const int drop = 24 - bits;
  u = (u + (1u << (drop - 1))) & ~((1u << drop) - 1u);
  float r;
  std::memcpy(&r, &u, 4);
  return r;
}

double round_bits_d(double x, int bits) {
  std::uint64_t u;
  std::memcpy(&u, &x, 8);
  const int drop = 53 - bits;
  u = (u + (1ull << (drop - 1))) & ~((1ull << drop) - 1ull);
  double r;
  std::memcpy(&r, &u, 8);
  return r;
}

// Coefficients in t from those in s = t/h.
std::vector<Q> to_t(const std::vector<Q>& b, Q h) {
  std::vector<Q> a(b.size());
  Q p = 1;
  for (size_t k = 0; k < b.size(); ++k) {
    a[k] = b[k] / p;
    p *= h;
  }
  return a;
}
std::vector<Q> to_s(const std::vector<Q>& a, Q h) {
  std::vector<Q> b(a.size());
  Q p = 1;
  for (size_t k = 0; k < a.size(); ++k) {
    b[k] = a[k] * p;
    p *= h;
  }
  return b;
}

// Rounds the coefficients of t^n down to t^lowest one at a time, from the top, each time
// refitting the lower ones (minimax again) against the rounded ones; returns coefficients in t
// of which those below `lowest` are still unrounded.
template <class Round>
std::vector<Q> round_down_from_top(const Interp& f, std::vector<Q> b, Q h, int lowest, Round rnd) {
  const int n = static_cast<int>(b.size()) - 1;
  std::vector<bool> fr(n + 1, true);
  for (int c = n; c >= lowest; --c) {
    std::vector<Q> a = to_t(b, h);
    a[c] = rnd(a[c]);
    b = to_s(a, h);
    fr[c] = false;
    b = remez(f, b, fr).b;
  }
  return to_t(b, h);
}

Q sqrt2_q() {
  mpfr_t r;
  mpfr_init2(r, kPrec);
  mpfr_sqrt_ui(r, 2, MPFR_RNDN);
  const Q q = mpfr_to_q(r);
  mpfr_clear(r);
  return q;
}
const Q kSqrt2 = sqrt2_q();

// ---------------------------------------------------------------------------------------------
// Piece sets and parallel fitting.

template <class Fn> void parallel_for(int n, Fn fn) {
  std::atomic<int> next{0};
  std::vector<std::thread> th;
  for (int w = 0; w < 3; ++w)
    th.emplace_back([&] {
      for (int i; (i = next++) < n;) fn(i);
    });
  for (auto& t : th) t.join();
}

// Scaled pieces: y = 2^e (centre + t), t in [-h, h], with per_binade pieces per binade and
// binades e = -1, -2, ..., -nbin. Index i = binade (0 = [1/2, 1)) * per_binade + piece,
// piece 0 the lowest.
std::vector<Piece> pieces(int per_binade, int nbin) {
  std::vector<Piece> v;
  const Q w = Q(1) / per_binade;
  for (int j = 0; j < nbin; ++j)
    for (int k = 0; k < per_binade; ++k) v.push_back({-(j + 1), 1 + w * k + w / 2, w / 2});
  return v;
}

struct Fit {
  Interp f;
  std::vector<Q> b;  // minimax of g in s
  Q err;
};

std::vector<Fit> fit_all(const std::vector<Piece>& ps, int degree) {
  std::vector<Fit> fits(ps.size());
  parallel_for(static_cast<int>(ps.size()), [&](int i) {
    Fit& ft = fits[i];
    ft.f = make_interp(ps[i]);
    std::vector<Q> b0(degree + 1, Q(0));
    FitResult r = remez(ft.f, b0, std::vector<bool>(degree + 1, true));
    ft.b = r.b;
    ft.err = r.err;
  });
  return fits;
}

// Scales an interpolant by a constant (for -g and sqrt(2) g; relative errors are unchanged).
Interp scaled(const Interp& f, Q c) {
  Interp r = f;
  for (Q& x : r.c) x *= c;
  return r;
}

// ---------------------------------------------------------------------------------------------
// Output.

void print_f(float x) { std::printf("%af", static_cast<double>(x)); }
void print_d(double x) { std::printf("%a", x); }

std::uint32_t fbits(float x) {
  std::uint32_t u;
  std::memcpy(&u, &x, 4);
  return u;
}

void header(const char* what) {
  std::printf(
      "// Generated by tools/gen_erfinv_pieces.cpp (%s); do not edit by hand.\n"
      "// Rows of g(y) = erfcinv(y)/(1 - y) (-g for ErfcInv, sqrt(2) g for CdfNormInv), one per\n"
      "// piece of y; see erfinv_pieces.h for the layouts.\n"
      "#include \"erfinv/erfinv_pieces.h\"\n\nnamespace qx {\n\n",
      what);
}

template <class T> void emit_table(const char* type, const char* name, int cols,
                                   const std::vector<std::vector<T>>& rows, const char* note) {
  std::printf("// %s\n", note);
  std::printf("alignas(64) const %s %s[%zu][%d] = {\n", type, name, rows.size(), cols);
  for (size_t r = 0; r < rows.size(); ++r) {
    std::printf("    {");
    for (int c = 0; c < cols; ++c) {
      if constexpr (std::is_same_v<T, float>) print_f(rows[r][c]);
      else print_d(rows[r][c]);
      if (c + 1 < cols) std::printf(", ");
    }
    std::printf("},  // %zu\n", r);
  }
  std::printf("};\n\n");
}

std::string fmt_err(Q e) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.3g (2^%.2f)", qd(e), std::log2(qd(e)));
  return buf;
}

// ---------------------------------------------------------------------------------------------
// 32f tables.

// A21: cubic in t on [-1/16, 1/16], 8 pieces per binade, 24 binades. Row of piece (binade j,
// piece k) = 8 j + 7 - k.
struct Given32 {
  int row;
  std::uint32_t c[8];
};

void gen_32f() {
  header("32f");
  const auto ps8 = pieces(8, 24);
  const auto ps16 = pieces(16, 24);
  std::fprintf(stderr, "fitting 32f A21 (cubic) ...\n");
  const auto fits3 = fit_all(ps8, 3);
  std::fprintf(stderr, "fitting 32f A24 (degree 5) ...\n");
  const auto fits5 = fit_all(ps8, 5);
  std::fprintf(stderr, "fitting 32f A11 (linear) ...\n");
  const auto fits1 = fit_all(ps16, 1);

  // ---- A21
  {
    std::vector<std::vector<float>> erf(192), cdf(192);
    std::vector<Q> ferr(192), cerr(192);
    for (int i = 0; i < 192; ++i) {
      const int j = i / 8, k = i % 8, row = 8 * j + 7 - k;
      const auto a = to_t(fits3[i].b, Q(1) / 16);
      for (int c = 0; c < 4; ++c) {
        erf[row].push_back(static_cast<float>(a[c]));
        cdf[row].push_back(static_cast<float>(a[c] * kSqrt2));
      }
    }
    // reference rows, kept as given
    const Given32 ge[] = {{0, {0x3f62eea0, 0xbbedd656, 0x3d6e7a3e, 0xbb033d31}},
                          {7, {0x3f71c893, 0xbe11fbbe, 0x3dfb0d21, 0xbd8c0ec0}},
                          {8, {0x3f757ef0, 0xbdab8325, 0x3d142c83, 0xbc3b66f9}},
                          {183, {0x406f1bef, 0xbdf991b8, 0x3d63a21f, 0xbd0cd857}},
                          {191, {0x4074ca1d, 0xbdf41f6f, 0x3d5efaf1, 0xbd0a0cc2}}};
    const Given32 gc[] = {{0, {0x3fa0771a, 0xbc282d24, 0x3da8a10a, 0xbb39999b}},
                          {7, {0x3faaf77d, 0xbe4e739f, 0x3e318523, 0xbdc61246}},
                          {183, {0x40a9135f, 0xbe3078db, 0x3da0f606, 0xbd472f5d}}};
    auto apply = [](std::vector<std::vector<float>>& t, const Given32* g, int n, const char* nm) {
      for (int i = 0; i < n; ++i) {
        std::fprintf(stderr, "  %s row %d: fitted vs given (ulps):", nm, g[i].row);
        for (int c = 0; c < 4; ++c) {
          float v;
          std::memcpy(&v, &g[i].c[c], 4);
          std::fprintf(stderr, " %+d", static_cast<int>(fbits(t[g[i].row][c]) - g[i].c[c]));
          t[g[i].row][c] = v;
        }
        std::fprintf(stderr, "\n");
      }
    };
    apply(erf, ge, 5, "ErfInv A21");
    apply(cdf, gc, 3, "CdfNormInv A21");
    Q we = 0, wc = 0;
    int re = 0, rc = 0;
    for (int i = 0; i < 192; ++i) {
      const int j = i / 8, k = i % 8, row = 8 * j + 7 - k;
      std::vector<Q> ae, ac;
      for (int c = 0; c < 4; ++c) {
        ae.push_back(erf[row][c]);
        ac.push_back(cdf[row][c]);
      }
      const Q e1 = max_rel(fits3[i].f, to_s(ae, Q(1) / 16));
      const Q e2 = max_rel(scaled(fits3[i].f, kSqrt2), to_s(ac, Q(1) / 16));
      if (e1 > we) we = e1, re = row;
      if (e2 > wc) wc = e2, rc = row;
    }
    std::fprintf(stderr, "ErfInv A21 rows: max %s at row %d\n", fmt_err(we).c_str(), re);
    std::fprintf(stderr, "CdfNormInv A21 rows: max %s at row %d\n", fmt_err(wc).c_str(), rc);
    std::vector<std::vector<float>> erfc(200, std::vector<float>(4, 0.0f));
    for (int r = 0; r < 192; ++r)
      for (int c = 0; c < 4; ++c) erfc[r + 8][c] = -erf[r][c];
    std::string n1 = "g, cubics in t; largest relative error of a row " + fmt_err(we) +
                     ", row " + std::to_string(re);
    std::string n2 = "-g: eight zero rows, then the rows of ErfInvPieces_32f_A21 negated";
    std::string n3 = "sqrt(2) g; largest relative error of a row " + fmt_err(wc) + ", row " +
                     std::to_string(rc);
    emit_table("float", "ErfInvPieces_32f_A21", 4, erf, n1.c_str());
    emit_table("float", "ErfcInvPieces_32f_A21", 4, erfc, n2.c_str());
    emit_table("float", "CdfNormInvPieces_32f_A21", 4, cdf, n3.c_str());
  }

  // ---- A24: degree 5 with split constant and linear terms.
  {
    std::vector<std::vector<float>> erf(192), cdf(192);
    auto make_row = [](const Interp& f, std::vector<Q> b) {
      // round c2..c5 to float (in t), then refit the constant and linear terms against them
      const Q h = Q(1) / 16;
      std::vector<Q> a = round_down_from_top(f, b, h, 2, [](Q x) { return Q(static_cast<float>(x)); });
      const float c6 = static_cast<float>(a[0]);
      const float c0 = static_cast<float>(a[0] - c6);
      const float c7 = round_bits_f(static_cast<float>(a[1]), 12);
      const float c1 = static_cast<float>(a[1] - c7);
      return std::vector<float>{c0,
                                c1,
                                static_cast<float>(a[2]),
                                static_cast<float>(a[3]),
                                static_cast<float>(a[4]),
                                static_cast<float>(a[5]),
                                c6,
                                c7};
    };
    std::vector<std::vector<float>> tmp_e(192), tmp_c(192);
    parallel_for(192, [&](int i) {
      tmp_e[i] = make_row(fits5[i].f, fits5[i].b);
      std::vector<Q> bc = fits5[i].b;
      for (Q& x : bc) x *= kSqrt2;
      tmp_c[i] = make_row(scaled(fits5[i].f, kSqrt2), bc);
    });
    for (int i = 0; i < 192; ++i) {
      const int row = 8 * (i / 8) + 7 - i % 8;
      erf[row] = tmp_e[i];
      cdf[row] = tmp_c[i];
    }
    struct G24 {
      int row;
      float c[8];
    };
    const G24 ge[] = {
        {0, {-5.51076607e-09f, 1.14865895e-06f, 0.0581905656f, -0.00199967995f, 0.00805986859f,
             -0.000511604885f, 0.886453629f, -0.0072593689f}},
        {7, {6.77662548e-09f, 1.60031668e-05f, 0.122381471f, -0.0681794137f, 0.0517549142f,
             -0.0381223597f, 0.944466889f, -0.142578125f}},
        {8, {1.21765442e-08f, 2.45100782e-05f, 0.0361571498f, -0.0114278682f, 0.00463706581f,
             -0.00188559468f, 0.958968163f, -0.083770752f}},
        {191, {-8.42255403e-08f, 9.47524256e-07f, 0.0543464459f, -0.0336015783f, 0.0235751159f,
               -0.0176523477f, 3.82483625f, -0.11920166f}}};
    const G24 gc[] = {
        {0, {4.48643611e-08f, 6.76843172e-07f, 0.082293883f, -0.0028279745f, 0.011398375f,
             -0.000723518548f, 1.25363469f, -0.0102653503f}},
        {7, {3.09174055e-08f, -1.41650826e-05f, 0.17307353f, -0.0964202583f, 0.0731924996f,
             -0.0539131537f, 1.33567786f, -0.201599121f}},
        {8, {4.68688244e-09f, 3.64964512e-06f, 0.0511339307f, -0.0161614455f, 0.00655780127f,
             -0.00266663358f, 1.35618579f, -0.118438721f}},
        {183, {1.97945567e-07f, 2.70727542e-05f, 0.078461431f, -0.0484821834f, 0.0340025537f,
               -0.025453113f, 5.28361464f, -0.172363281f}}};
    auto apply = [](std::vector<std::vector<float>>& t, const G24* g, int n, const char* nm) {
      for (int i = 0; i < n; ++i) {
        std::fprintf(stderr, "  %s row %d: fitted - given, (c6+c0), (c7+c1), c2..c5 rel:",
                     nm, g[i].row);
        const auto& r = t[g[i].row];
        const double d0 = (double(r[6]) + r[0]) / (double(g[i].c[6]) + g[i].c[0]) - 1;
        const double d1 = (double(r[7]) + r[1]) / (double(g[i].c[7]) + g[i].c[1]) - 1;
        std::fprintf(stderr, " %.2g %.2g", d0, d1);
        for (int c = 2; c < 6; ++c) std::fprintf(stderr, " %.2g", double(r[c]) / g[i].c[c] - 1);
        std::fprintf(stderr, "\n");
        for (int c = 0; c < 8; ++c) t[g[i].row][c] = g[i].c[c];
      }
    };
    apply(erf, ge, 4, "ErfInv A24");
    apply(cdf, gc, 4, "CdfNormInv A24");
    Q we = 0, wc = 0;
    int re = 0, rc = 0;
    for (int i = 0; i < 192; ++i) {
      const int row = 8 * (i / 8) + 7 - i % 8;
      auto poly_of = [](const std::vector<float>& r) {
        return std::vector<Q>{Q(r[6]) + Q(r[0]), Q(r[7]) + Q(r[1]), Q(r[2]), Q(r[3]), Q(r[4]),
                              Q(r[5])};
      };
      const Q e1 = max_rel(fits5[i].f, to_s(poly_of(erf[row]), Q(1) / 16));
      const Q e2 = max_rel(scaled(fits5[i].f, kSqrt2), to_s(poly_of(cdf[row]), Q(1) / 16));
      if (e1 > we) we = e1, re = row;
      if (e2 > wc) wc = e2, rc = row;
    }
    std::fprintf(stderr, "ErfInv A24 rows: max %s at row %d\n", fmt_err(we).c_str(), re);
    std::fprintf(stderr, "CdfNormInv A24 rows: max %s at row %d\n", fmt_err(wc).c_str(), rc);
    std::vector<std::vector<float>> erfc(200, std::vector<float>(8, 0.0f));
    for (int r = 0; r < 192; ++r)
      for (int c = 0; c < 8; ++c) erfc[r + 8][c] = -erf[r][c];
    std::string n1 = "g, degree 5 in t, {c0 low constant, c1 low linear, c2..c5, c6 constant, "
                     "c7 linear head}; largest relative error of a row " +
                     fmt_err(we) + ", row " + std::to_string(re);
    std::string n3 = "sqrt(2) g, same layout; largest relative error of a row " + fmt_err(wc) +
                     ", row " + std::to_string(rc);
    emit_table("float", "ErfInvPieces_32f_A24", 8, erf, n1.c_str());
    emit_table("float", "ErfcInvPieces_32f_A24", 8, erfc,
               "-g: eight zero rows, then the rows of ErfInvPieces_32f_A24 negated");
    emit_table("float", "CdfNormInvPieces_32f_A24", 8, cdf, n3.c_str());
  }

  // ---- A11: linear in t on [-1/32, 1/32], 16 pieces per binade, plain rounding.
  {
    std::vector<std::vector<float>> erfc(400, std::vector<float>(2, 0.0f)), cdf(384);
    for (int i = 0; i < 384; ++i) {
      const int j = i / 16, k = i % 16, row = 16 * j + 15 - k;
      const auto a = to_t(fits1[i].b, Q(1) / 32);
      erfc[16 + row] = {static_cast<float>(-a[0]), static_cast<float>(-a[1])};
      cdf[row] = {static_cast<float>(kSqrt2 * a[0]), static_cast<float>(kSqrt2 * a[1])};
    }
    const Given32 ge[] = {{16, {0xbf62e557, 0x3b6db3b8}}, {31, {0xbf72f8a7, 0x3e1a1790}},
                          {32, {0xbf74d6d7, 0x3da6f869}}, {383, {0xc06f5bb4, 0x3e007a5a}},
                          {399, {0xc075087f, 0x3dfb5bd4}}};
    const Given32 gc[] = {{0, {0x3fa07089, 0xbba814aa}}, {15, {0x3fabce81, 0xbe59eb47}},
                          {16, {0x3fad20a2, 0xbdec21ba}}, {367, {0x40a94077, 0xbe35b1fb}},
                          {383, {0x40ad43be, 0xbe31bcc9}}};
    auto apply = [](std::vector<std::vector<float>>& t, const Given32* g, int n, const char* nm) {
      for (int i = 0; i < n; ++i) {
        std::fprintf(stderr, "  %s row %d: fitted - given (ulps): %+d %+d\n", nm, g[i].row,
                     static_cast<int>(fbits(t[g[i].row][0]) - g[i].c[0]),
                     static_cast<int>(fbits(t[g[i].row][1]) - g[i].c[1]));
        for (int c = 0; c < 2; ++c) std::memcpy(&t[g[i].row][c], &g[i].c[c], 4);
      }
    };
    apply(erfc, ge, 5, "ErfcInv A11");
    apply(cdf, gc, 5, "CdfNormInv A11");
    Q we = 0, wc = 0;
    int re = 0, rc = 0;
    for (int i = 0; i < 384; ++i) {
      const int row = 16 * (i / 16) + 15 - i % 16;
      const Q e1 = max_rel(scaled(fits1[i].f, -1),
                           to_s({Q(erfc[16 + row][0]), Q(erfc[16 + row][1])}, Q(1) / 32));
      const Q e2 = max_rel(scaled(fits1[i].f, kSqrt2),
                           to_s({Q(cdf[row][0]), Q(cdf[row][1])}, Q(1) / 32));
      if (e1 > we) we = e1, re = 16 + row;
      if (e2 > wc) wc = e2, rc = row;
    }
    std::fprintf(stderr, "ErfcInv A11 rows: max %s at row %d\n", fmt_err(we).c_str(), re);
    std::fprintf(stderr, "CdfNormInv A11 rows: max %s at row %d\n", fmt_err(wc).c_str(), rc);
    std::string n1 = "-g, {c0, c1} of c0 + c1 t; sixteen zero rows first; largest relative "
                     "error of a row " + fmt_err(we) + ", row " + std::to_string(re);
    std::string n2 = "sqrt(2) g, same layout; largest relative error of a row " + fmt_err(wc) +
                     ", row " + std::to_string(rc);
    emit_table("float", "ErfcInvPieces_32f_A11", 2, erfc, n1.c_str());
    emit_table("float", "CdfNormInvPieces_32f_A11", 2, cdf, n2.c_str());
  }
  std::printf("}  // namespace qx\n");
}


// ---------------------------------------------------------------------------------------------
// 64f tables.

struct GivenD {
  int row;
  std::vector<double> c;
};

double round26(Q x) { return round_bits_d(qd(x), 26); }

void apply_d(std::vector<std::vector<double>>& t, const std::vector<GivenD>& g, const char* nm) {
  for (const GivenD& gv : g) {
    double worst = 0;
    for (size_t c = 0; c < gv.c.size(); ++c) {
      const double d = gv.c[c] == 0 ? 0 : std::fabs(t[gv.row][c] / gv.c[c] - 1);
      worst = std::max(worst, d);
      t[gv.row][c] = gv.c[c];
    }
    std::fprintf(stderr, "  %s row %d: largest relative coefficient difference fitted/given %.3g\n",
                 nm, gv.row, worst);
  }
}

// Rows in t of 4 pieces a binade, degree 11, plain rounding.
void gen_a50() {
  header("64f_a50");
  const auto ps = pieces(4, 53);
  std::fprintf(stderr, "fitting 64f A50 (degree 11) ...\n");
  const auto fits = fit_all(ps, 11);
  const Q h = Q(1) / 8;
  std::vector<std::vector<double>> erf(212), cdf(212);
  for (int i = 0; i < 212; ++i) {
    const int row = 4 * (i / 4) + 3 - i % 4;
    const auto a = to_t(fits[i].b, h);
    for (int c = 0; c < 12; ++c) {
      erf[row].push_back(qd(a[c]));
      cdf[row].push_back(qd(kSqrt2 * a[c]));
    }
  }
  apply_d(erf, {{0, {0.88713518036451233, -0.014563386046519754, 0.05875579589031904, -0.004039394265801877, 0.0082936016231108228, -0.0010424290017610736, 0.0014660194260780902, -0.00026584536765322537, 0.00029054778489063756, -6.7775800816098771e-05, 6.2516311568326066e-05, -1.7579552134666725e-05}},
                {3, {0.93601892373515772, -0.12801575070107443, 0.11072065841005864, -0.056633050284204629, 0.04128764799396506, -0.02845916614697323, 0.021273529987417068, -0.016045933254868062, 0.012429856892811035, -0.0097550871122329703, 0.0080070824065591358, -0.0064644143785544195}},
                {211, {5.8536731060396479, -0.074863114357962612, 0.032806828335567202, -0.019308851188295069, 0.01281498566898588, -0.0090825766777980904, 0.0067100666633768992, -0.005101239871200273, 0.0039588129947082168, -0.003122347677470644, 0.0025739461494391079, -0.002089018353662033}}},
          "ErfInv A50");
  apply_d(cdf, {{0, {1.2545986037297951, -0.020595738061063327, 0.083093243416114543, -0.0057125661544691255, 0.011728923896322841, -0.0014742172321015573, 0.0020732645550620562, -0.00037596212442925306, 0.00041089661790980026, -9.5849456714824376e-05, 8.8411415689468732e-05, -2.4861241049290576e-05}},
                {207, {8.195381225462123, -0.10691455433607856, 0.046839561944800961, -0.027564407264557882, 0.018292534528266794, -0.012963969527990537, 0.0095771126811233266, -0.0072805814035906882, 0.0056498966146552631, -0.0044559871796459108, 0.0036732469578861495, -0.0029811374586716215}}},
          "CdfNormInv A50");
  Q we = 0, wc = 0;
  int re = 0, rc = 0;
  for (int i = 0; i < 212; ++i) {
    const int row = 4 * (i / 4) + 3 - i % 4;
    std::vector<Q> ae(erf[row].begin(), erf[row].end()), ac(cdf[row].begin(), cdf[row].end());
    const Q e1 = max_rel(fits[i].f, to_s(ae, h));
    const Q e2 = max_rel(scaled(fits[i].f, kSqrt2), to_s(ac, h));
    if (e1 > we) we = e1, re = row;
    if (e2 > wc) wc = e2, rc = row;
  }
  std::fprintf(stderr, "ErfInv A50 rows: max %s = %.3f x 2^-53 at row %d\n", fmt_err(we).c_str(), qd(we) * 0x1p53, re);
  std::fprintf(stderr, "CdfNormInv A50 rows: max %s = %.3f x 2^-53 at row %d\n", fmt_err(wc).c_str(), qd(wc) * 0x1p53, rc);
  std::vector<std::vector<double>> erfc(216, std::vector<double>(12, 0.0));
  for (int r = 0; r < 212; ++r)
    for (int c = 0; c < 12; ++c) erfc[r + 4][c] = -erf[r][c];
  const std::string n1 = "g, degree 11 in t in [-1/8, 1/8]; largest relative error of a row " + fmt_err(we) + ", row " + std::to_string(re);
  const std::string n3 = "sqrt(2) g; largest relative error of a row " + fmt_err(wc) + ", row " + std::to_string(rc);
  emit_table("double", "ErfInvPieces_64f_A50", 12, erf, n1.c_str());
  emit_table("double", "ErfcInvPieces_64f_A50", 12, erfc, "-g: four zero rows, then the rows of ErfInvPieces_64f_A50 negated");
  emit_table("double", "CdfNormInvPieces_64f_A50", 12, cdf, n3.c_str());
  std::printf("}  // namespace qx\n");
}

// Degree 14 with the constant and linear terms as 26-bit heads and double low parts.
void gen_a53() {
  header("64f_a53");
  const auto ps = pieces(4, 53);
  std::fprintf(stderr, "fitting 64f A53 (degree 14) ...\n");
  const auto fits = fit_all(ps, 14);
  const Q h = Q(1) / 8;
  auto make_row = [&](const Interp& f, const std::vector<Q>& b) {
    const std::vector<Q> a = round_down_from_top(f, b, h, 2, [](Q x) { return Q(qd(x)); });
    std::vector<double> r(17);
    r[15] = round26(a[0]);
    r[0] = qd(a[0] - r[15]);
    r[16] = round26(a[1]);
    r[1] = qd(a[1] - r[16]);
    for (int c = 2; c <= 14; ++c) r[c] = qd(a[c]);
    return r;
  };
  std::vector<std::vector<double>> te(212), tc(212), erf(212), cdf(212);
  parallel_for(212, [&](int i) {
    te[i] = make_row(fits[i].f, fits[i].b);
    std::vector<Q> bc = fits[i].b;
    for (Q& x : bc) x *= kSqrt2;
    tc[i] = make_row(scaled(fits[i].f, kSqrt2), bc);
  });
  for (int i = 0; i < 212; ++i) {
    const int row = 4 * (i / 4) + 3 - i % 4;
    erf[row] = te[i];
    cdf[row] = tc[i];
  }
  auto given = [](std::vector<double> v) { return v; };
  apply_d(erf, {{0, given({2.5137890581822675e-09, 4.916799275721886e-11, 0.058755795890318582, -0.0040393942658012993, 0.0082936016234530612, -0.00104242900202547, 0.0014660193326892063, -0.00026584531496444283, 0.00029055929841974586, -6.778096635098589e-05, 6.1862833538458442e-05, -1.7334120581320147e-05, 1.3844056455575122e-05, -4.5205975460772585e-06, 3.2670847279364366e-06, 0.88713517785072327, -0.014563386095687747})},
                {3, given({-5.1503021398082516e-09, 2.1806906152036885e-09, 0.1107206584098875, -0.056633050283706118, 0.041287648121582449, -0.028459166380252844, 0.021273495208856359, -0.016045885815252112, 0.012434135197508498, -0.0097598274210461775, 0.0077653326640380084, -0.0062351133698388943, 0.00505235445769115, -0.0042955069228382686, 0.0035452969727101037, 0.9360189288854599, -0.12801575288176537})},
                {211, given({5.5681513701878533e-09, -8.9503777387150443e-10, 0.032806828335511705, -0.019308851188111358, 0.012814985710367596, -0.0090825767614202552, 0.0067100553864470197, -0.0051012233035387924, 0.0039602001619582867, -0.0031239628781653496, 0.0024955690423999529, -0.0020126882255712096, 0.0016376783231782633, -0.0013986129517181681, 0.0011598992196321361, 5.8536731004714966, -0.074863113462924957})}},
          "ErfInv A53");
  apply_d(cdf, {{0, given({-1.3823915760862766e-08, 1.375448334377981e-10, 0.083093243416113891, -0.0057125661544683085, 0.011728923896806839, -0.0014742172324754702, 0.0020732644229902301, -0.00037596204991606214, 0.00041091290049881602, -9.585676188431864e-05, 8.7487258196917092e-05, -2.4514148417913552e-05, 1.9578452397733137e-05, -6.3930903596929908e-06, 4.6203555316697223e-06, 1.2545986175537109, -0.02059573819860816})},
                {207, given({6.091134095332351e-08, 1.317850977510427e-09, 0.046839561944721768, -0.027564407264295789, 0.018292534587319532, -0.012963969647296561, 0.0095770965886641645, -0.0072805577648883549, 0.005651876136862439, -0.0044582918547035584, 0.0035614008531554488, -0.0028722195333956771, 0.0023370099779989966, -0.0019958158797370651, 0.0016551399160825752, 8.1953811645507812, -0.10691455565392971})}},
          "CdfNormInv A53");
  Q we = 0, wc = 0;
  int re = 0, rc = 0;
  for (int i = 0; i < 212; ++i) {
    const int row = 4 * (i / 4) + 3 - i % 4;
    auto poly_of = [](const std::vector<double>& r) {
      std::vector<Q> a(15);
      a[0] = Q(r[15]) + Q(r[0]);
      a[1] = Q(r[16]) + Q(r[1]);
      for (int c = 2; c <= 14; ++c) a[c] = r[c];
      return a;
    };
    const Q e1 = max_rel(fits[i].f, to_s(poly_of(erf[row]), h));
    const Q e2 = max_rel(scaled(fits[i].f, kSqrt2), to_s(poly_of(cdf[row]), h));
    if (e1 > we) we = e1, re = row;
    if (e2 > wc) wc = e2, rc = row;
  }
  std::fprintf(stderr, "ErfInv A53 rows: max %s at row %d\n", fmt_err(we).c_str(), re);
  std::fprintf(stderr, "CdfNormInv A53 rows: max %s at row %d\n", fmt_err(wc).c_str(), rc);
  std::vector<std::vector<double>> erfc(216, std::vector<double>(17, 0.0));
  for (int r = 0; r < 212; ++r)
    for (int c = 0; c < 17; ++c) erfc[r + 4][c] = -erf[r][c];
  const std::string n1 = "g, degree 14 in t in [-1/8, 1/8], {c0 low const, c1 low linear, c2..c14, c15 const head, c16 linear head}; largest relative error of a row " + fmt_err(we) + ", row " + std::to_string(re);
  const std::string n3 = "sqrt(2) g, same layout; largest relative error of a row " + fmt_err(wc) + ", row " + std::to_string(rc);
  emit_table("double", "ErfInvPieces_64f_A53", 17, erf, n1.c_str());
  emit_table("double", "ErfcInvPieces_64f_A53", 17, erfc, "-g: four zero rows, then the rows of ErfInvPieces_64f_A53 negated");
  emit_table("double", "CdfNormInvPieces_64f_A53", 17, cdf, n3.c_str());
  std::printf("}  // namespace qx\n");
}

// Cubics of 16 pieces a binade over the 53 binades [2^-53, 1).
void gen_a26() {
  header("64f_a26");
  const auto ps = pieces(16, 53);
  std::fprintf(stderr, "fitting 64f A26 (cubic) ...\n");
  const auto fits = fit_all(ps, 3);
  const Q h = Q(1) / 32;
  std::vector<std::vector<double>> erf(849), cdf(848);
  for (int i = 0; i < 848; ++i) {
    const int j = i / 16, k = i % 16;  // binade [2^-(j+1), 2^-j), piece k from the bottom
    const int e = -(j + 1);
    const auto a = to_t(fits[i].b, h);  // scaled t
    // absolute t = 2^e t_scaled: coefficient k divides by 2^(e k)
    erf[16 * (52 - j) + k] = {qd(a[3] / Q(std::ldexp(1.0, 3 * e))), qd(a[2] / Q(std::ldexp(1.0, 2 * e))),
                              qd(a[1] / Q(std::ldexp(1.0, e))), qd(a[0])};
    cdf[16 * j + 15 - k] = {qd(kSqrt2 * a[0]), qd(kSqrt2 * a[1]), qd(kSqrt2 * a[2]), qd(kSqrt2 * a[3])};
  }
  erf[848] = {0, 0, 0, 0.886226925452758};
  apply_d(erf, {{0, {-1.8312137186349692e+46, 3.1652257258618396e+30, -734713380073534.5, 5.8609968327244379}},
                {832, {-0.60061562950783343, 0.5165779016512837, -0.30083438020788966, 0.94904359944715844}},
                {847, {-0.0079817175134286478, 0.232231817839884, -0.0072523736968047392, 0.88628357606557673}}},
          "ErfInv A26");
  apply_d(cdf, {{0, {1.2533942533804652, -0.0051282026207095819, 0.08210634660093051, -0.0014109816448152064}},
                {15, {1.3421503296215507, -0.21272203025905087, 0.18263786863437007, -0.10617484612790401}},
                {831, {8.2058403639944775, -0.11648951007428215, 0.055701124903809747, -0.035772755754871946}},
                {847, {8.2887012098646533, -0.11535679373475227, 0.055174720816703632, -0.035439266167731215}}},
          "CdfNormInv A26");
  std::vector<std::vector<double>> erfc(864, std::vector<double>(4, 0.0));
  for (int j = 0; j < 53; ++j)
    for (int k = 0; k < 16; ++k) {
      const int e = -(j + 1);
      const auto& A = erf[16 * (52 - j) + k];
      erfc[16 * (j + 1) + 15 - k] = {-A[3], -A[2] * std::ldexp(1.0, e), -A[1] * std::ldexp(1.0, 2 * e),
                                     -A[0] * std::ldexp(1.0, 3 * e)};
    }
  Q we = 0, wc = 0;
  int re = 0, rc = 0;
  for (int i = 0; i < 848; ++i) {
    const int j = i / 16, k = i % 16;
    const auto& r1 = erfc[16 * (j + 1) + 15 - k];
    const auto& r2 = cdf[16 * j + 15 - k];
    const Q e1 = max_rel(scaled(fits[i].f, -1), to_s({Q(r1[0]), Q(r1[1]), Q(r1[2]), Q(r1[3])}, h));
    const Q e2 = max_rel(scaled(fits[i].f, kSqrt2), to_s({Q(r2[0]), Q(r2[1]), Q(r2[2]), Q(r2[3])}, h));
    if (e1 > we) we = e1, re = 16 * (52 - j) + k;
    if (e2 > wc) wc = e2, rc = 16 * j + 15 - k;
  }
  std::fprintf(stderr, "ErfInv/ErfcInv A26 rows: max %s at ErfInv row %d\n", fmt_err(we).c_str(), re);
  std::fprintf(stderr, "CdfNormInv A26 rows: max %s at row %d\n", fmt_err(wc).c_str(), rc);
  const std::string n1 = "g, {C0 cubic, C1, C2, C3 constant} in t = y - c (absolute); row 848 serves y = 1; largest relative error of a row " + fmt_err(we) + ", row " + std::to_string(re);
  const std::string n3 = "sqrt(2) g, {C0 constant .. C3 cubic} in scaled t; largest relative error of a row " + fmt_err(wc) + ", row " + std::to_string(rc);
  emit_table("double", "ErfInvPieces_64f_A26", 4, erf, n1.c_str());
  emit_table("double", "ErfcInvPieces_64f_A26", 4, erfc, "-g, {C0 constant .. C3 cubic} in scaled t: sixteen zero rows, then the ErfInv rows negated, rescaled and reversed (exact)");
  emit_table("double", "CdfNormInvPieces_64f_A26", 4, cdf, n3.c_str());
  std::printf("}  // namespace qx\n");
}

// Diagnostics: the degree-5 fits of a few 32f A24 pieces, before and after rounding.
void diag_a24() {
  const auto ps = pieces(8, 24);
  for (int i : {0, 1, 7, 8, 9, 16}) {
    const Interp f = make_interp(ps[i]);
    const FitResult r = remez(f, std::vector<Q>(6, Q(0)), std::vector<bool>(6, true));
    const Q h = Q(1) / 16;
    const std::vector<Q> a = round_down_from_top(f, r.b, h, 2, [](Q x) { return Q(static_cast<float>(x)); });
    std::vector<Q> plain = to_t(r.b, h);
    for (int c = 2; c <= 5; ++c) plain[c] = static_cast<float>(plain[c]);
    const FitResult rf = remez(f, to_s(plain, h), {true, true, false, false, false, false});
    std::fprintf(stderr, "row %d: minimax %s, rounded top-down %s, plain rounding of c2..c5 %s, refit c0 c1 %s (%s)\n",
                 8 * (i / 8) + 7 - i % 8, fmt_err(r.err).c_str(), fmt_err(max_rel(f, to_s(a, h))).c_str(),
                 fmt_err(max_rel(f, to_s(plain, h))).c_str(), fmt_err(rf.err).c_str(), fmt_err(max_rel(f, rf.b)).c_str());
  }
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s 32f|64f_a50|64f_a53|64f_a26\n", argv[0]);
    return 2;
  }
  const std::string what = argv[1];
  if (what == "32f") gen_32f();
  else if (what == "64f_a50") gen_a50();
  else if (what == "64f_a53") gen_a53();
  else if (what == "64f_a26") gen_a26();
  else if (what == "diag_a24") diag_a24();
  else return 2;
  return 0;
}
