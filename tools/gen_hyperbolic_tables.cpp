// Generates the tables of the Sinh and Cosh kernels from exact values computed with MPFR. Run
// by hand from the repository root; the output is committed:
//
//   g++ -std=c++20 -O2 tools/gen_hyperbolic_tables.cpp -lmpfr -lgmp -o /tmp/gen_hyperbolic_tables
//   /tmp/gen_hyperbolic_tables .
//
// writes src/hyperbolic/sinh_cosh_tables.cpp:
//   SinhTable_32f_A24    256 cubics (T0, T1, T2, T3) about c_i = i ln2/16, |r| <= h = ln2/32
//   CoshCubicTable_32f   256 cubics (c0, c1, c2, c3) about x_K = K ln2/16, the same grid
//   SinhTable_64f_A50    128 rows (sinh(j ln2/128), 2^(-j/128)/2)
//   SinhTable_64f_A53    columns ph, pl, qh, ql of 2^(j/16)/2 and 2^(-j/16)/2, j = 0..15
//   CoshTable_64f_A53    128 rows (ph, pl, q) of 2^(j/128)/2 and 2^(-j/128)/2
//   CoshTable_64f_A26    257 entries 2^(i/256)/2
//
// The cubics come from the degree-5 Taylor expansion about the node, economised to a cubic on
// [-h, h] with the Chebyshev polynomials T4 and T5 (f = S or C the node's sinh or cosh, g the
// other): constant f(1 - h^4/192), slope g(1 - h^4/384), r^2 coefficient f/2 (1 + h^2/12), r^3
// coefficient g/6 (1 + h^2/16), each rounded once to float. Where a row is one of the rows the
// kernel's definition prints, the printed row is used instead (kPrinted*), and the tool reports
// how far the construction lies from it.
#include <mpfr.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr mpfr_prec_t kWide = 256;

struct Wide {
  mpfr_t v;
  Wide() { mpfr_init2(v, kWide); }
  explicit Wide(double d) { mpfr_init2(v, kWide); mpfr_set_d(v, d, MPFR_RNDN); }
  ~Wide() { mpfr_clear(v); }
  Wide(const Wide&) = delete;
};

float to_float(const mpfr_t x) {
  mpfr_t f;
  mpfr_init2(f, 24);
  mpfr_set(f, x, MPFR_RNDN);
  const float r = mpfr_get_flt(f, MPFR_RNDN);
  mpfr_clear(f);
  return r;
}
double to_double(const mpfr_t x) { return mpfr_get_d(x, MPFR_RNDN); }

// 2^(j/n)/2 to 256 bits.
void half_exp2(mpfr_t out, long j, long n) {
  mpfr_set_si(out, j, MPFR_RNDN);
  mpfr_div_si(out, out, n, MPFR_RNDN);
  mpfr_exp2(out, out, MPFR_RNDN);
  mpfr_div_2ui(out, out, 1, MPFR_RNDN);
}

struct Cubic {
  float c[4];
};

// The economised cubic about node = i ln2/16: returns (constant, slope, r^2, r^3) coefficients
// for f(node + r) with f = sinh (odd = true) or cosh, to 256 bits, in k[0..3].
void economised(long i, bool sinh_fn, Wide (&k)[4], Wide& node) {
  Wide ln2, h, h2, h4, s, c, t;
  mpfr_const_log2(ln2.v, MPFR_RNDN);
  mpfr_mul_si(node.v, ln2.v, i, MPFR_RNDN);
  mpfr_div_ui(node.v, node.v, 16, MPFR_RNDN);
  mpfr_div_ui(h.v, ln2.v, 32, MPFR_RNDN);
  mpfr_sqr(h2.v, h.v, MPFR_RNDN);
  mpfr_sqr(h4.v, h2.v, MPFR_RNDN);
  mpfr_sinh_cosh(s.v, c.v, node.v, MPFR_RNDN);
  const mpfr_ptr f = sinh_fn ? s.v : c.v;  // the function at the node
  const mpfr_ptr g = sinh_fn ? c.v : s.v;  // its derivative
  // constant f (1 - h^4/192)
  mpfr_div_ui(t.v, h4.v, 192, MPFR_RNDN);
  mpfr_ui_sub(t.v, 1, t.v, MPFR_RNDN);
  mpfr_mul(k[0].v, f, t.v, MPFR_RNDN);
  // slope g (1 - h^4/384)
  mpfr_div_ui(t.v, h4.v, 384, MPFR_RNDN);
  mpfr_ui_sub(t.v, 1, t.v, MPFR_RNDN);
  mpfr_mul(k[1].v, g, t.v, MPFR_RNDN);
  // f/2 (1 + h^2/12)
  mpfr_div_ui(t.v, h2.v, 12, MPFR_RNDN);
  mpfr_add_ui(t.v, t.v, 1, MPFR_RNDN);
  mpfr_mul(k[2].v, f, t.v, MPFR_RNDN);
  mpfr_div_ui(k[2].v, k[2].v, 2, MPFR_RNDN);
  // g/6 (1 + h^2/16)
  mpfr_div_ui(t.v, h2.v, 16, MPFR_RNDN);
  mpfr_add_ui(t.v, t.v, 1, MPFR_RNDN);
  mpfr_mul(k[3].v, g, t.v, MPFR_RNDN);
  mpfr_div_ui(k[3].v, k[3].v, 6, MPFR_RNDN);
}

// Row i of SinhTable_32f_A24 by the construction: rows 0-31 approximate sinh(c + r) - (c + r)
// as T0 + T1 r + T2 r^2 + T3 r^3; rows 32-255 approximate sinh(c + r) as 2 T2 + T0 + ... with
// T0 = K - 2 RN(T2).
Cubic sinh_row(long i) {
  Wide k[4], node, t;
  economised(i, true, k, node);
  Cubic out;
  out.c[2] = to_float(k[2].v);
  out.c[3] = to_float(k[3].v);
  if (i < 32) {
    mpfr_sub(t.v, k[0].v, node.v, MPFR_RNDN);
    out.c[0] = to_float(t.v);
    mpfr_sub_ui(t.v, k[1].v, 1, MPFR_RNDN);
    out.c[1] = to_float(t.v);
  } else {
    mpfr_set_flt(t.v, out.c[2], MPFR_RNDN);
    mpfr_mul_2ui(t.v, t.v, 1, MPFR_RNDN);
    mpfr_sub(t.v, k[0].v, t.v, MPFR_RNDN);
    out.c[0] = to_float(t.v);
    out.c[1] = to_float(k[1].v);
  }
  return out;
}

// Record K of CoshCubicTable_32f by the construction: cosh(x_K + r) as (2 c2 + c0) + c1 r +
// c2 r^2 + c3 r^3, c0 = K - 2 RN(c2), c1 = RN(sinh(x_K)).
Cubic cosh_row(long i) {
  Wide k[4], node, t;
  economised(i, false, k, node);
  Cubic out;
  // The slope is sinh(x_K) rounded: its factor 1 - h^4/384 lies below half a float ulp and
  // would only pull some records one ulp under sinh(x_K), outside the record relations.
  Wide s;
  mpfr_sinh(s.v, node.v, MPFR_RNDN);
  out.c[1] = to_float(s.v);
  out.c[2] = to_float(k[2].v);
  out.c[3] = to_float(k[3].v);
  mpfr_set_flt(t.v, out.c[2], MPFR_RNDN);
  mpfr_mul_2ui(t.v, t.v, 1, MPFR_RNDN);
  mpfr_sub(t.v, k[0].v, t.v, MPFR_RNDN);
  out.c[0] = to_float(t.v);
  return out;
}

struct PrintedRow {
  long index;
  std::uint32_t bits[4];
};

// The rows of SinhTable_32f_A24 its definition prints (decimal, nine digits: each reads back
// as one float).
struct PrintedDecimalRow {
  long index;
  const char* v[4];
};
constexpr PrintedDecimalRow kPrintedSinh[] = {
    {0, {"0", "2.84947237e-14", "-2.19558781e-11", "0.166668624"}},
    {1, {"1.35520731e-05", "0.000938540441", "0.021668274", "0.166798979"}},
    {31, {"0.441699684", "1.04574084", "0.892344177", "0.340795785"}},
    {32, {"-7.33158668e-05", "2.125", "0.937536657", "0.354172081"}},
    {128, {"-0.0050050295", "128.001953", "64.0015259", "21.3339844"}},
    {240, {"-0.640659034", "16384", "8192.32031", "2730.74731"}},
    {255, {"-1.22644508", "31378.7441", "15689.9854", "5230.30322"}},
};

// The records of CoshCubicTable_32f its definition prints, as bit patterns. Record 0 is fitted
// on the one-sided interval [0, h] and has no construction here.
constexpr PrintedRow kPrintedCosh[] = {
    {0, {0x384cffec, 0x33e35aa1, 0x3efffccc, 0x3aec9983}},
    {1, {0xb82404a3, 0x3d31804e, 0x3f002009, 0x3bec9e23}},
    {16, {0xb84d018a, 0x3f400000, 0x3f20019a, 0x3e000080}},
    {100, {0xbac344bf, 0x42183136, 0x41984031, 0x40cafa15}},
    {239, {0xbf1cfad9, 0x4675257d, 0x45f527f1, 0x4523719c}},
    {240, {0xbf24003b, 0x46800000, 0x46000148, 0x452aaab5}},
    {255, {0xbf9cfba1, 0x46f5257d, 0x467527f1, 0x45a37219}},
};

long ulp_distance(float a, float b) {
  const auto key = [](float f) {
    const std::int32_t i = std::bit_cast<std::int32_t>(f);
    return i < 0 ? static_cast<long>(INT32_MIN) - i : static_cast<long>(i);
  };
  return std::labs(key(a) - key(b));
}

void emit_cubics(FILE* f, const char* name, const Cubic* rows, int n) {
  std::fprintf(f, "alignas(64) const float %s[%d][4] = {\n", name, n);
  for (int i = 0; i < n; ++i)
    std::fprintf(f, "    {%a, %a, %a, %a},  // %d\n", rows[i].c[0], rows[i].c[1], rows[i].c[2],
                 rows[i].c[3], i);
  std::fprintf(f, "};\n\n");
}

}  // namespace

int main(int argc, char** argv) {
  const std::string root = argc > 1 ? argv[1] : ".";
  const std::string path = root + "/src/hyperbolic/sinh_cosh_tables.cpp";
  FILE* f = std::fopen(path.c_str(), "w");
  if (f == nullptr) {
    std::perror(path.c_str());
    return 1;
  }
  std::fprintf(f,
               "// Generated by tools/gen_hyperbolic_tables.cpp from exact values (MPFR); do not "
               "edit.\n#include \"hyperbolic/sinh_cosh_tables.h\"\n\nnamespace qx {\n\n");

  static Cubic sinh_rows[256], cosh_rows[256];
  for (int i = 0; i < 256; ++i) {
    sinh_rows[i] = sinh_row(i);
    cosh_rows[i] = cosh_row(i);
  }
  for (const auto& p : kPrintedSinh) {
    Cubic given;
    for (int c = 0; c < 4; ++c) given.c[c] = std::strtof(p.v[c], nullptr);
    std::fprintf(stderr, "SinhTable_32f_A24 row %3ld: construction - printed in ulps:", p.index);
    for (int c = 0; c < 4; ++c)
      std::fprintf(stderr, " %ld", ulp_distance(sinh_rows[p.index].c[c], given.c[c]));
    std::fprintf(stderr, "\n");
    sinh_rows[p.index] = given;
  }
  for (const auto& p : kPrintedCosh) {
    Cubic given;
    for (int c = 0; c < 4; ++c) given.c[c] = std::bit_cast<float>(p.bits[c]);
    std::fprintf(stderr, "CoshCubicTable_32f rec %3ld: construction - printed in ulps:", p.index);
    for (int c = 0; c < 4; ++c)
      std::fprintf(stderr, " %ld", ulp_distance(cosh_rows[p.index].c[c], given.c[c]));
    std::fprintf(stderr, "\n");
    cosh_rows[p.index] = given;
  }
  std::fprintf(f,
               "// Row i: cubic about i ln2/16 (rows 0-31: sinh - identity; rows 32-255: sinh "
               "less 2 T2 in T0).\n");
  emit_cubics(f, "SinhTable_32f_A24", sinh_rows, 256);
  std::fprintf(f, "// Record K: cosh(K ln2/16 + r) as (2 c2 + c0) + c1 r + c2 r^2 + c3 r^3.\n");
  emit_cubics(f, "CoshCubicTable_32f", cosh_rows, 256);

  Wide v, w, ln2;
  mpfr_const_log2(ln2.v, MPFR_RNDN);
  // SinhTable_64f_A50: (sinh(j ln2/128), 2^(-j/128)/2).
  std::fprintf(f, "alignas(64) const double SinhTable_64f_A50[128][2] = {\n");
  for (int j = 0; j < 128; ++j) {
    mpfr_mul_si(v.v, ln2.v, j, MPFR_RNDN);
    mpfr_div_ui(v.v, v.v, 128, MPFR_RNDN);
    mpfr_sinh(v.v, v.v, MPFR_RNDN);
    half_exp2(w.v, -j, 128);
    std::fprintf(f, "    {%a, %a},  // %d\n", to_double(v.v), to_double(w.v), j);
  }
  std::fprintf(f, "};\n\n");
  // SinhTable_64f_A53: columns ph, pl, qh, ql.
  std::fprintf(f, "alignas(64) const double SinhTable_64f_A53[4][16] = {\n");
  for (int col = 0; col < 4; ++col) {
    std::fprintf(f, "    {");
    for (int j = 0; j < 16; ++j) {
      half_exp2(v.v, col < 2 ? j : -j, 16);
      const double hi = to_double(v.v);
      double out = hi;
      if (col % 2 == 1) {
        mpfr_sub_d(w.v, v.v, hi, MPFR_RNDN);
        out = to_double(w.v);
      }
      std::fprintf(f, "%a%s", out, j < 15 ? ", " : "");
      if (j % 4 == 3 && j < 15) std::fprintf(f, "\n     ");
    }
    std::fprintf(f, "},\n");
  }
  std::fprintf(f, "};\n\n");
  // CoshTable_64f_A53: (ph, pl, q).
  std::fprintf(f, "alignas(64) const double CoshTable_64f_A53[128][3] = {\n");
  for (int j = 0; j < 128; ++j) {
    half_exp2(v.v, j, 128);
    const double ph = to_double(v.v);
    mpfr_sub_d(w.v, v.v, ph, MPFR_RNDN);
    const double pl = to_double(w.v);
    half_exp2(v.v, -j, 128);
    std::fprintf(f, "    {%a, %a, %a},  // %d\n", ph, pl, to_double(v.v), j);
  }
  std::fprintf(f, "};\n\n");
  // CoshTable_64f_A26: 2^(i/256)/2.
  std::fprintf(f, "alignas(64) const double CoshTable_64f_A26[257] = {\n");
  for (int i = 0; i <= 256; ++i) {
    half_exp2(v.v, i, 256);
    std::fprintf(f, "%s%a,%s", i % 4 == 0 ? "    " : " ", to_double(v.v),
                 (i % 4 == 3 || i == 256) ? "\n" : "");
  }
  std::fprintf(f, "};\n\n}  // namespace qx\n");
  std::fclose(f);
  return 0;
}
