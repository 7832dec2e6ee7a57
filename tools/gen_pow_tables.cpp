// Generator of the double-precision power tables. Run by hand; its output is committed:
//
//   g++ -std=c++20 -O2 tools/gen_pow_tables.cpp -lmpfr -lgmp -o /tmp/gen_pow_tables
//   /tmp/gen_pow_tables > src/pow/pow_tables.cpp
//
// Every value is computed in 256-bit arithmetic and rounded once as its rule says: to nearest
// with a given number of significant bits, toward zero to a multiple of 2^-42 or to 21
// significant bits, or to nearest double. Entries are hexadecimal floating literals (exact).
#include <mpfr.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr mpfr_prec_t kPrec = 256;

struct Big {
  mpfr_t v;
  Big() { mpfr_init2(v, kPrec); mpfr_set_zero(v, 1); }
  ~Big() { mpfr_clear(v); }
  Big(const Big&) = delete;
  Big& operator=(const Big&) = delete;
};

// num / den rounded to nearest with `bits` significant bits.
double ratio_bits(const Big& num, long den_n, long den_d, int bits) {
  Big q;
  mpfr_mul_si(q.v, num.v, den_d, MPFR_RNDN);
  mpfr_div_si(q.v, q.v, den_n, MPFR_RNDN);
  mpfr_t r;
  mpfr_init2(r, bits);
  mpfr_set(r, q.v, MPFR_RNDN);
  const double d = mpfr_get_d(r, MPFR_RNDN);
  mpfr_clear(r);
  return d;
}

// C = 1/ln 2 truncated to 23 significant bits.
double constant_c() {
  Big l;
  mpfr_const_log2(l.v, MPFR_RNDN);
  mpfr_ui_div(l.v, 1, l.v, MPFR_RNDN);
  mpfr_t r;
  mpfr_init2(r, 23);
  mpfr_set(r, l.v, MPFR_RNDZ);
  const double d = mpfr_get_d(r, MPFR_RNDN);
  mpfr_clear(r);
  return d;
}

// log2(a / b) + add, a and b doubles.
void log2_ratio(Big& out, double a, double b, long add) {
  Big t;
  mpfr_set_d(out.v, a, MPFR_RNDN);
  mpfr_div_d(out.v, out.v, b, MPFR_RNDN);
  mpfr_log2(out.v, out.v, MPFR_RNDN);
  mpfr_add_si(out.v, out.v, add, MPFR_RNDN);
}

// hi = v truncated toward zero to a multiple of 2^-42.
double trunc_multiple(const Big& v, long k) {
  Big t;
  mpfr_mul_2si(t.v, v.v, k, MPFR_RNDN);
  mpfr_trunc(t.v, t.v);
  mpfr_mul_2si(t.v, t.v, -k, MPFR_RNDN);
  return mpfr_get_d(t.v, MPFR_RNDN);
}
// hi = v truncated toward zero to `bits` significant bits.
double trunc_bits(const Big& v, int bits) {
  mpfr_t r;
  mpfr_init2(r, bits);
  mpfr_set(r, v.v, MPFR_RNDZ);
  const double d = mpfr_get_d(r, MPFR_RNDN);
  mpfr_clear(r);
  return d;
}
double rest(const Big& v, double hi) {
  Big t;
  mpfr_sub_d(t.v, v.v, hi, MPFR_RNDN);
  return mpfr_get_d(t.v, MPFR_RNDN);
}
// 2^(j / n)
void exp2_frac(Big& out, long j, long n) {
  mpfr_set_si(out.v, j, MPFR_RNDN);
  mpfr_div_si(out.v, out.v, n, MPFR_RNDN);
  mpfr_exp2(out.v, out.v, MPFR_RNDN);
}

void pd(double d) {
  if (d == 0) std::printf(std::signbit(d) ? "-0x0p+0" : "0x0p+0");
  else std::printf("%a", d);
}
void pair(double hi, double lo) {
  std::printf("{");
  pd(hi);
  std::printf(", ");
  pd(lo);
  std::printf("}");
}

void scalar_table() {
  const double c = constant_c();
  double r1[33], r2[33], r3[129];
  Big one;
  mpfr_set_ui(one.v, 1, MPFR_RNDN);
  Big cc;
  mpfr_set_d(cc.v, c, MPFR_RNDN);
  for (int i = 0; i <= 32; ++i) r1[i] = ratio_bits(one, 32 + i, 32, 15);
  for (int i = 0; i <= 32; ++i)
    r2[i] = i <= 14 ? ratio_bits(one, 512 + i, 512, 15) : ratio_bits(one, 992 + i, 1024, 15);
  for (int i = 0; i <= 128; ++i)
    r3[i] = i <= 60 ? ratio_bits(cc, 32768 + i, 32768, 23) : ratio_bits(cc, 65536 - (128 - i), 65536, 23);
  std::printf("// PowScalarTable_64f: R1, L1, R2, L2, R3, L3, E, then the constants.\n"
              "alignas(64) const PowScalarTable64f PowScalarTable_64f = {\n");
  std::printf("    // R1[i] = 1/(1 + i/32), 15 significant bits\n    {");
  for (int i = 0; i <= 32; ++i) { pd(r1[i]); std::printf(i < 32 ? ", " : "},\n"); }
  std::printf("    // L1[i] = -log2 R1[i] (minus 1 for i >= 16): hi a multiple of 2^-42, lo the rest\n    {");
  for (int i = 0; i <= 32; ++i) {
    Big v;
    log2_ratio(v, 1.0, r1[i], i >= 16 ? -1 : 0);
    const double hi = trunc_multiple(v, 42);
    pair(hi, rest(v, hi));
    std::printf(i < 32 ? ",\n     " : "},\n");
  }
  std::printf("    // R2[i] = 1/(1 + i/512) (i <= 14), 1024/(992 + i) (i >= 15), 15 significant bits\n    {");
  for (int i = 0; i <= 32; ++i) { pd(r2[i]); std::printf(i < 32 ? ", " : "},\n"); }
  std::printf("    // L2[i] = -log2 R2[i]\n    {");
  for (int i = 0; i <= 32; ++i) {
    Big v;
    log2_ratio(v, 1.0, r2[i], 0);
    const double hi = trunc_multiple(v, 42);
    pair(hi, rest(v, hi));
    std::printf(i < 32 ? ",\n     " : "},\n");
  }
  std::printf("    // R3[i] = C/(1 + i/32768) (i <= 60), C/(1 - (128 - i)/65536) (i >= 61), 23 bits\n    {");
  for (int i = 0; i <= 128; ++i) { pd(r3[i]); std::printf(i < 128 ? ", " : "},\n"); }
  std::printf("    // L3[i] = log2(C / R3[i])\n    {");
  for (int i = 0; i <= 128; ++i) {
    Big v;
    log2_ratio(v, c, r3[i], 0);
    const double hi = trunc_multiple(v, 42);
    pair(hi, rest(v, hi));
    std::printf(i < 128 ? ",\n     " : "},\n");
  }
  std::printf("    // E[j] = 2^(j/128): hi rounded to nearest, lo the rest rounded to nearest\n    {");
  for (int j = 0; j < 128; ++j) {
    Big v;
    exp2_frac(v, j, 128);
    const double hi = mpfr_get_d(v.v, MPFR_RNDN);
    pair(hi, rest(v, hi));
    std::printf(j < 127 ? ",\n     " : "},\n");
  }
  std::printf(
      "    {9.5979350332335032e-08, -0.3465736568077919, 0.16015105075870564, -0.08325619496470027},\n"
      "    {0.69314718055994529, 0.24022650695910072, 0.055504108664821583, 0.0096181291076284769,\n"
      "     0.0013333558146428443},\n"
      "    {0x1p+1023, 0x1p-1022},\n"
      "    0x0p+0,\n"
      "    {0x1p+0, -0x1p+0},\n"
      "    0x1.8p+45,\n"
      "    ");
  pd(c);
  std::printf(",\n    0x1.0000002p+27,\n    0x1p+200,\n    0x1p-200,\n};\n\n");
}

void vec_table() {
  const double c = constant_c();
  Big cc;
  mpfr_set_d(cc.v, c, MPFR_RNDN);
  double t0[1025];
  for (int j = 0; j <= 1024; ++j) t0[j] = ratio_bits(cc, 1024 + j, 1024, 23);
  std::printf("// PowVecTable_64f: T0[j] = C/(1 + j/1024) with 23 significant bits; T1[j] = log2(C/T0[j])\n"
              "// (minus 1 for j >= 512), hi truncated to 21 significant bits, lo the rest; T2 = E.\n"
              "alignas(64) const PowVecTable64f PowVecTable_64f = {\n    {");
  for (int j = 0; j <= 1024; ++j) { pd(t0[j]); std::printf(j % 4 == 3 ? ",\n     " : ", "); }
  std::printf("},\n    {},\n    {");
  for (int j = 0; j <= 1024; ++j) {
    Big v;
    log2_ratio(v, c, t0[j], j >= 512 ? -1 : 0);
    const double hi = mpfr_zero_p(v.v) ? 0.0 : trunc_bits(v, 21);
    pair(hi, rest(v, hi));
    std::printf(j < 1024 ? ",\n     " : "},\n");
  }
  std::printf("    {},\n    {");
  for (int j = 0; j < 128; ++j) {
    Big v;
    exp2_frac(v, j, 128);
    const double hi = mpfr_get_d(v.v, MPFR_RNDN);
    pair(hi, rest(v, hi));
    std::printf(j < 127 ? ",\n     " : "},\n");
  }
  std::printf("};\n\n");
}

void near_full_table() {
  std::printf("// PowVecNearFullTable_64f: V[k] = -1023 - log2((512 + k)/1024), hi rounded to nearest with\n"
              "// its last bit cleared (a multiple of 2^-42), lo the rest; then 2^(j/256).\n"
              "alignas(64) const PowVecNearFullTable64f PowVecNearFullTable_64f = {\n    {");
  for (int k = 0; k <= 512; ++k) {
    Big v;
    mpfr_set_si(v.v, 512 + k, MPFR_RNDN);
    mpfr_div_si(v.v, v.v, 1024, MPFR_RNDN);
    mpfr_log2(v.v, v.v, MPFR_RNDN);
    mpfr_neg(v.v, v.v, MPFR_RNDN);
    mpfr_sub_si(v.v, v.v, 1023, MPFR_RNDN);
    const double hi = std::bit_cast<double>(std::bit_cast<std::uint64_t>(mpfr_get_d(v.v, MPFR_RNDN)) & ~1ull);
    pair(hi, rest(v, hi));
    std::printf(k < 512 ? ",\n     " : "},\n");
  }
  std::printf("    {},\n    {");
  for (int j = 0; j < 256; ++j) {
    Big v;
    exp2_frac(v, j, 256);
    pd(mpfr_get_d(v.v, MPFR_RNDN));
    std::printf(j < 255 ? (j % 4 == 3 ? ",\n     " : ", ") : "},\n");
  }
  std::printf("};\n\n");
}

void exp2_table() {
  const double s = std::bit_cast<double>(0x3feffffffc27dd9eull);
  std::printf("// PowExp2Table_64f: entry 0 = 1; entry j = s 2^(j/2048), 2^(j/2048) rounded to nearest, then\n"
              "// the product with s = 0x3feffffffc27dd9e rounded to nearest; entry 1242 one ulp above.\n"
              "alignas(64) const double PowExp2Table_64f[2049] = {\n    ");
  for (int j = 0; j <= 2048; ++j) {
    double d = 1.0;
    if (j > 0) {
      Big v;
      exp2_frac(v, j, 2048);
      const double e = mpfr_get_d(v.v, MPFR_RNDN);
      mpfr_set_d(v.v, e, MPFR_RNDN);
      mpfr_mul_d(v.v, v.v, s, MPFR_RNDN);
      d = mpfr_get_d(v.v, MPFR_RNDN);
      if (j == 1242) d = std::nextafter(d, 2.0);
    }
    pd(d);
    std::printf(j < 2048 ? (j % 4 == 3 ? ",\n    " : ", ") : "};\n\n");
  }
}

// head = v truncated toward zero to a multiple of 2^-q, tail = (v - head) rounded to float.
void pair32(const Big& v, long q, bool nearest_head) {
  Big t;
  mpfr_mul_2si(t.v, v.v, q, MPFR_RNDN);
  if (nearest_head) mpfr_rint(t.v, t.v, MPFR_RNDN);
  else mpfr_trunc(t.v, t.v);
  mpfr_mul_2si(t.v, t.v, -q, MPFR_RNDN);
  const float head = mpfr_get_flt(t.v, MPFR_RNDN);
  Big r;
  mpfr_sub_d(r.v, v.v, head, MPFR_RNDN);
  const float tail = mpfr_get_flt(r.v, MPFR_RNDN);
  std::printf("{%af, %af}", static_cast<double>(head), static_cast<double>(tail));
}

// round(num / v) / den with v = a/b.
float rounded_recip(long num, long a, long b, long den) {
  Big t;
  mpfr_set_si(t.v, num * b, MPFR_RNDN);
  mpfr_div_si(t.v, t.v, a, MPFR_RNDN);
  mpfr_round(t.v, t.v);
  mpfr_div_si(t.v, t.v, den, MPFR_RNDN);
  return mpfr_get_flt(t.v, MPFR_RNDN);
}

void scalar_table_32f() {
  float r1[9], r2[9], r3[17];
  for (int i = 0; i <= 8; ++i) r1[i] = rounded_recip(128, 8 + i, 8, 128);
  for (int i = 0; i <= 8; ++i) r2[i] = i <= 2 ? rounded_recip(64, 32 + i, 32, 64) : rounded_recip(64, 56 + i, 64, 64);
  for (int i = 0; i <= 16; ++i) r3[i] = i <= 4 ? rounded_recip(738, 256 + i, 256, 512) : rounded_recip(738, 496 + i, 512, 512);
  auto list = [](const float* v, int n) {
    std::printf("    {");
    for (int i = 0; i < n; ++i) std::printf("%af%s", static_cast<double>(v[i]), i + 1 < n ? ", " : "},\n");
  };
  auto logs = [](const float* v, int n, double num, int minus_from) {
    std::printf("    {");
    for (int i = 0; i < n; ++i) {
      Big t;
      mpfr_set_d(t.v, num, MPFR_RNDN);
      mpfr_div_d(t.v, t.v, v[i], MPFR_RNDN);
      mpfr_log2(t.v, t.v, MPFR_RNDN);
      if (i >= minus_from) mpfr_sub_ui(t.v, t.v, 1, MPFR_RNDN);
      pair32(t, 17, false);
      std::printf(i + 1 < n ? ",\n     " : "},\n");
    }
  };
  std::printf("// PowScalarTable_32f: R1 = round(128/(1 + i/8))/128, R2 = round(64/v)/64, R3 = round(738/v)/512;\n"
              "// the logarithm heads truncated to multiples of 2^-17, tails rounded; E heads rounded to\n"
              "// multiples of 2^-22, tails rounded; then the constants.\n"
              "alignas(64) const PowScalarTable32f PowScalarTable_32f = {\n");
  list(r1, 9);
  logs(r1, 9, 1.0, 4);
  list(r2, 9);
  logs(r2, 9, 1.0, 99);
  list(r3, 17);
  logs(r3, 17, 1.44140625, 99);
  std::printf("    {");
  for (int j = 0; j < 128; ++j) {
    Big v;
    exp2_frac(v, j, 128);
    pair32(v, 22, true);
    std::printf(j < 127 ? ",\n     " : "},\n");
  }
  std::printf("    {0.000894120487f, -0.347193629f, 0.160581246f, -0.0835545138f},\n"
              "    {0.693147182f, 0.240226507f, 0.0555041097f},\n"
              "    {0x1p+127f, 0x1p-126f},\n    0.0f,\n    {1.0f, -1.0f},\n"
              "    {98304.0f, 1.44140625f, 4097.0f, 0x1p+64f, 0x1p-64f},\n    {0.0f, -0.0f},\n};\n\n");
}

// PowxLnTable_32f: c = round(256/(1 + i/64))/256; head = -ln c rounded down to a multiple of
// 2^-14; tail = (-ln c - head) rounded to float.
void powx_ln_table_32f() {
  std::printf("// PowxLnTable_32f: rows (head, tail, c), c = round(256/(1 + i/64))/256, head = -ln c rounded\n"
              "// down to a multiple of 2^-14, tail = (-ln c - head) rounded to nearest.\n"
              "alignas(64) const float PowxLnTable_32f[65][3] = {\n");
  for (int i = 0; i <= 64; ++i) {
    const float c = rounded_recip(256, 64 + i, 64, 256);
    Big v;
    mpfr_set_d(v.v, c, MPFR_RNDN);
    mpfr_log(v.v, v.v, MPFR_RNDN);
    mpfr_neg(v.v, v.v, MPFR_RNDN);
    Big t;
    mpfr_mul_2si(t.v, v.v, 14, MPFR_RNDN);
    mpfr_floor(t.v, t.v);
    mpfr_mul_2si(t.v, t.v, -14, MPFR_RNDN);
    const float head = mpfr_get_flt(t.v, MPFR_RNDN) + 0.0f;  // row 0: +0
    mpfr_sub_d(t.v, v.v, head, MPFR_RNDN);
    const float tail = mpfr_get_flt(t.v, MPFR_RNDN) + 0.0f;
    std::printf("    {%af, %af, %af},\n", static_cast<double>(head), static_cast<double>(tail), static_cast<double>(c));
  }
  std::printf("};\n\n");
}

}  // namespace

int main() {
  std::printf("// Generated by tools/gen_pow_tables.cpp (MPFR); do not edit.\n#include \"pow/pow_tables.h\"\n\n"
              "namespace qx {\n\n");
  scalar_table();
  vec_table();
  near_full_table();
  exp2_table();
  scalar_table_32f();
  powx_ln_table_32f();
  std::printf("}  // namespace qx\n");
  return 0;
}
