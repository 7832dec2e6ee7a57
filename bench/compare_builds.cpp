// qelfx_compare: runs every exported function of two builds of the shipped library on the same
// inputs and reports every difference in a destination bit, a status or the MXCSR the caller
// sees afterwards. It is how a change meant to leave results alone (a schedule, a compile flag,
// a faster table read) is shown to do so:
//
//   qelfx_compare OLD/libqelfxr5.so NEW/libqelfxr5.so [--elements N] [--exhaustive] [FILTER]
//
// Per function: N elements (default 10^7) in calls of random length (1..4096) over arrays
// refilled in turns with inputs of several kinds (random bit patterns, wide and narrow ranges,
// values near 1 and near 0, integers and halves, specials sprinkled among ordinary values),
// under several caller MXCSR settings (the computing mode with and without flags raised,
// other rounding modes, flush to zero); for the one-source 64f forms also every
// single-precision significand scaled into double inputs (each value the reciprocal estimate
// of the logarithms can see) and the same shifted by -1 (for the log1p reduction); then every
// len 1..70 at four alignments with specials, in place, and with the destination one and three
// elements after or before the source. --exhaustive adds, for the one-source 32f forms, every
// one of the 2^32 inputs (in calls of 4096, under the computing mode). Exit status 1 when
// anything differs.
#include <dlfcn.h>
#include <immintrin.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "frame/forms.h"
#include "frame/table_macros.h"
#include "qelfx.h"

namespace {

using qx::Form;

struct Fn {
  const char* name;
  Form form;
};
const Fn kFunctions[] = {
#define QX_ENTRY_I(op, ty, sfx, form) {"qels" #op "_" #ty #sfx, Form::form},
#define QX_ENTRY_J(op, ty, sfx, form) QX_ENTRY_I(op, ty, sfx, form)
#define QX_ENTRY(op, ty, sfx) QX_ENTRY_J(op, ty, sfx, QX_FORM(op, ty))
#include "frame/functions.inc"
#undef QX_ENTRY
#undef QX_ENTRY_J
#undef QX_ENTRY_I
};

// Shape of a form: component size, sources, destinations, components per source and
// destination element, and the kind of constant.
struct Shape {
  int size;       // 4 or 8
  int nsrc, ndst;
  int src_comps, dst_comps;
  int constant;   // 0 none, 1 real, 2 complex
};
Shape shape_of(Form f) {
  switch (f) {
    case Form::Unary_32f: return {4, 1, 1, 1, 1, 0};
    case Form::Unary_64f: return {8, 1, 1, 1, 1, 0};
    case Form::Unary_32fc: return {4, 1, 1, 2, 2, 0};
    case Form::Unary_64fc: return {8, 1, 1, 2, 2, 0};
    case Form::Binary_32f: return {4, 2, 1, 1, 1, 0};
    case Form::Binary_64f: return {8, 2, 1, 1, 1, 0};
    case Form::Binary_32fc: return {4, 2, 1, 2, 2, 0};
    case Form::Binary_64fc: return {8, 2, 1, 2, 2, 0};
    case Form::Dual_32f: return {4, 1, 2, 1, 1, 0};
    case Form::Dual_64f: return {8, 1, 2, 1, 1, 0};
    case Form::CplxToReal_32fc: return {4, 1, 1, 2, 1, 0};
    case Form::CplxToReal_64fc: return {8, 1, 1, 2, 1, 0};
    case Form::RealToCplx_32fc: return {4, 1, 1, 1, 2, 0};
    case Form::RealToCplx_64fc: return {8, 1, 1, 1, 2, 0};
    case Form::Const_32f: return {4, 1, 1, 1, 1, 1};
    case Form::Const_64f: return {8, 1, 1, 1, 1, 1};
    case Form::Const_32fc: return {4, 1, 1, 2, 2, 2};
    case Form::Const_64fc: return {8, 1, 1, 2, 2, 2};
  }
  return {};
}

// One call of an entry on raw arrays of the form's types.
Status invoke(Form form, void (*entry)(), const void* s1, const void* s2, void* d1, void* d2,
              int n, double c) {
  switch (form) {
#define QX_C1(F, S, D) case Form::F: return reinterpret_cast<qx::F*>(entry)(static_cast<const S*>(s1), static_cast<D*>(d1), n);
#define QX_C2(F, T) case Form::F: return reinterpret_cast<qx::F*>(entry)(static_cast<const T*>(s1), static_cast<const T*>(s2), static_cast<T*>(d1), n);
#define QX_CD(F, T) case Form::F: return reinterpret_cast<qx::F*>(entry)(static_cast<const T*>(s1), static_cast<T*>(d1), static_cast<T*>(d2), n);
    QX_C1(Unary_32f, float, float) QX_C1(Unary_64f, double, double)
    QX_C1(Unary_32fc, Complex32fc, Complex32fc) QX_C1(Unary_64fc, Complex64fc, Complex64fc)
    QX_C1(CplxToReal_32fc, Complex32fc, float) QX_C1(CplxToReal_64fc, Complex64fc, double)
    QX_C1(RealToCplx_32fc, float, Complex32fc) QX_C1(RealToCplx_64fc, double, Complex64fc)
    QX_C2(Binary_32f, float) QX_C2(Binary_64f, double)
    QX_C2(Binary_32fc, Complex32fc) QX_C2(Binary_64fc, Complex64fc)
    QX_CD(Dual_32f, float) QX_CD(Dual_64f, double)
#undef QX_C1
#undef QX_C2
#undef QX_CD
    case Form::Const_32f:
      return reinterpret_cast<qx::Const_32f*>(entry)(static_cast<const float*>(s1), static_cast<float>(c), static_cast<float*>(d1), n);
    case Form::Const_64f:
      return reinterpret_cast<qx::Const_64f*>(entry)(static_cast<const double*>(s1), c, static_cast<double*>(d1), n);
    case Form::Const_32fc:
      return reinterpret_cast<qx::Const_32fc*>(entry)(static_cast<const Complex32fc*>(s1), Complex32fc{static_cast<float>(c), static_cast<float>(c / 2)}, static_cast<Complex32fc*>(d1), n);
    case Form::Const_64fc:
      return reinterpret_cast<qx::Const_64fc*>(entry)(static_cast<const Complex64fc*>(s1), Complex64fc{c, c / 2}, static_cast<Complex64fc*>(d1), n);
  }
  return -1000;
}

const std::uint64_t kSpecials64[] = {
    0, 0x8000000000000000ull, 0x7ff0000000000000ull, 0xfff0000000000000ull,
    0x7ff8000000000000ull, 0xfff8000000000000ull, 0x7ff4000000000001ull, 0x7ff8000000001234ull,
    0x0000000000000001ull, 0x8000000000000001ull, 0x000fffffffffffffull, 0x0010000000000000ull,
    0x7fefffffffffffffull, 0xffefffffffffffffull, 0x3ff0000000000000ull, 0xbff0000000000000ull,
    0x3fefffffffffffffull, 0x3ff0000000000001ull, 0xbfefffffffffffffull, 0x3fe0000000000000ull,
    0x4000000000000000ull, 0x3fe8000000000000ull, 0x40862e42fefa39efull, 0x40862e42fefa39f0ull,
    0xc0874910d52d3051ull, 0xc0874910d52d3052ull, 0x7f3ffffffffff000ull, 0x7f3ffffffffff001ull,
    0x4330000000000000ull, 0x4338000000000000ull, 0x3cb0000000000000ull, 0x3e00000000000000ull};
const std::uint32_t kSpecials32[] = {
    0, 0x80000000u, 0x7f800000u, 0xff800000u, 0x7fc00000u, 0xffc00000u, 0x7fa00001u,
    0x7fc01234u, 0x00000001u, 0x80000001u, 0x007fffffu, 0x00800000u, 0x7f7fffffu, 0xff7fffffu,
    0x3f800000u, 0xbf800000u, 0x3f7fffffu, 0x3f800001u, 0xbf7fffffu, 0x3f000000u, 0x40000000u,
    0x3f400000u, 0x42b17217u, 0x42b17218u, 0xc2cff1b5u, 0xc2cff1b6u, 0x4b000000u, 0x4b400000u,
    0x33800000u, 0x39000000u, 0x3fc00000u, 0xbfc00000u};

constexpr int kKinds = 10;

// Component i of an input of the given kind, as a double (the 32f forms round it, except the
// bit-pattern kinds, which make their own floats).
double input64(int kind, std::mt19937_64& rng) {
  const std::uint64_t r = rng();
  const double u = static_cast<double>(r >> 11) * 0x1p-53;  // [0, 1)
  const double sign = (r & 1) ? -1.0 : 1.0;
  double v;
  switch (kind) {
    case 0: std::memcpy(&v, &r, 8); return v;  // any bit pattern
    case 1: {  // positive, exponent -40..40, 1 in 8 negative
      const std::uint64_t b = ((r >> 12) & 0x000fffffffffffffull) |
                              (static_cast<std::uint64_t>(1023 - 40 + (r % 81)) << 52);
      std::memcpy(&v, &b, 8);
      return (r & 0xe0) == 0 ? -v : v;
    }
    case 2: return 1e-3 + u * (1e3 - 1e-3);  // the logarithms' benchmark interval
    case 3: return 1.0 + sign * u * std::ldexp(1.0, -static_cast<int>(r % 53));  // near 1
    case 4: return sign * std::ldexp(0.5 + u / 2, -static_cast<int>(r % 60));    // near 0
    case 5: {  // a special in 1 of 8 places
      if ((r & 7) == 0) {
        std::memcpy(&v, &kSpecials64[(r >> 3) % 32], 8);
        return v;
      }
      return sign * std::ldexp(0.5 + u / 2, static_cast<int>(r % 64) - 32);
    }
    case 6: return -20.0 + 40.0 * u;
    case 7: return -750.0 + 1500.0 * u;
    case 8: {  // k/64 and k/2 + a few ulps: the rounding edges
      const std::int64_t k = static_cast<std::int64_t>(r % 4000001) - 2000000;
      const double b = (r & 2) ? static_cast<double>(k) / 64.0 : static_cast<double>(k) / 2.0;
      return std::nextafter(b, ((r >> 2) & 3) == 0 ? -1e300 : (((r >> 2) & 3) == 1 ? 1e300 : b));
    }
    default: {  // any finite positive double, subnormals included
      const std::uint64_t b = r & 0x7fefffffffffffffull;
      std::memcpy(&v, &b, 8);
      return v;
    }
  }
}
float input32(int kind, std::mt19937_64& rng) {
  if (kind == 0 || kind == 9) {
    std::uint32_t b = static_cast<std::uint32_t>(rng());
    if (kind == 9) b &= 0x7f7fffffu;
    float f;
    std::memcpy(&f, &b, 4);
    return f;
  }
  if (kind == 5) {
    const std::uint64_t r = rng();
    if ((r & 7) == 0) {
      float f;
      std::memcpy(&f, &kSpecials32[(r >> 3) % 32], 4);
      return f;
    }
  }
  return static_cast<float>(input64(kind, rng));
}

void put(unsigned char* p, int size, double v, float f) {
  if (size == 8) std::memcpy(p, &v, 8);
  else std::memcpy(p, &f, 4);
}
void fill(std::vector<unsigned char>& a, int size, int kind, std::mt19937_64& rng) {
  const std::size_t n = a.size() / size;
  for (std::size_t i = 0; i < n; ++i) {
    if (size == 8) {
      const double v = input64(kind, rng);
      std::memcpy(&a[8 * i], &v, 8);
    } else {
      const float f = input32(kind, rng);
      std::memcpy(&a[4 * i], &f, 4);
    }
  }
}

// Caller MXCSR settings: the computing mode clean and with PE raised, round down, round up,
// toward zero, flush to zero with denormals as zero, and an unmasked-free mode with every flag.
const std::uint32_t kMxcsr[] = {0x1f80, 0x1fa0, 0x3f80, 0x5f80, 0x7f80, 0x9fc0, 0x1fbf};

struct Lib {
  void* handle;
  std::string path;
};

struct Outcome {
  std::vector<unsigned char> dst[2];
  std::vector<std::uint32_t> codes;  // status and MXCSR after each call
};

long g_diffs = 0;

void report(const char* fn, const char* what, long detail) {
  if (++g_diffs <= 40) std::printf("  %s: %s differs (%ld)\n", fn, what, detail);
}

// Walks the arrays in calls of random length; the same seed gives both libraries the same
// calls.
void run_walk(Form form, void (*entry)(), const Shape& s, const std::vector<unsigned char> (&src)[2],
              Outcome& out, std::uint64_t seed, std::uint32_t mx, double constant) {
  const int se = s.size * s.src_comps, de = s.size * s.dst_comps;
  const int n = static_cast<int>(src[0].size() / se);
  for (int d = 0; d < 2; ++d) out.dst[d].assign(static_cast<std::size_t>(n) * de, 0x5a);
  out.codes.clear();
  std::mt19937_64 rng(seed);
  for (int pos = 0; pos < n;) {
    int len = static_cast<int>(rng() % 4096) + 1;
    if (len > n - pos) len = n - pos;
    _mm_setcsr(mx);
    const Status st = invoke(form, entry, src[0].data() + pos * se, src[1].data() + pos * se,
                             out.dst[0].data() + pos * de, out.dst[1].data() + pos * de, len,
                             constant);
    const std::uint32_t after = _mm_getcsr();
    _mm_setcsr(0x1f80);
    out.codes.push_back(static_cast<std::uint32_t>(st));
    out.codes.push_back(after);
    pos += len;
  }
}

bool same(const Outcome& a, const Outcome& b, const char* fn, const char* what) {
  bool ok = true;
  for (int d = 0; d < 2; ++d)
    if (a.dst[d] != b.dst[d]) {
      std::size_t i = 0;
      while (a.dst[d][i] == b.dst[d][i]) ++i;
      report(fn, what, static_cast<long>(i));
      ok = false;
    }
  if (a.codes != b.codes) {
    std::size_t i = 0;
    while (a.codes[i] == b.codes[i]) ++i;
    report(fn, (std::string(what) + (i % 2 ? " MXCSR" : " status")).c_str(), static_cast<long>(i / 2));
    ok = false;
  }
  return ok;
}

// Short calls: every len 1..70 at four alignments, out of place, in place and overlapping.
// Buffer layout: one array holding source and destination, so that the destination can sit on,
// after or before the source.
void run_short(Form form, void (*entry)(), const Shape& s, int len, int align, int mode,
               std::uint64_t seed, double constant, Outcome& out) {
  const int se = s.size * s.src_comps, de = s.size * s.dst_comps;
  const int pad = 8;
  std::vector<unsigned char> buf(static_cast<std::size_t>(3 * (len + 2 * pad)) * 16);
  std::vector<unsigned char> src2(static_cast<std::size_t>(len + 2 * pad) * 16);
  std::mt19937_64 rng(seed);
  for (std::size_t i = 0; i + s.size <= buf.size(); i += s.size) {
    const int kind = (rng() & 1) ? 5 : 1;
    put(&buf[i], s.size, input64(kind, rng), input32(kind, rng));
  }
  for (std::size_t i = 0; i + s.size <= src2.size(); i += s.size) {
    const int kind = (rng() & 1) ? 5 : 2;
    put(&src2[i], s.size, input64(kind, rng), input32(kind, rng));
  }
  unsigned char* src = buf.data() + static_cast<std::size_t>(len + 2 * pad) * 16 + align * s.size;
  // Modes: 0 separate destination, 1 in place (the first source), 2 in place on the second
  // source (two-source forms), 3/4 destination 1 or 3 elements after the source, 5/6 before.
  unsigned char* dst = buf.data() + static_cast<std::size_t>(2 * (len + 2 * pad)) * 16 + align * s.size;
  unsigned char* s2 = src2.data() + pad * 16 + align * s.size;
  const bool same_elem = se == de;
  switch (mode) {
    case 1: if (same_elem) dst = src; break;
    case 2: if (same_elem && s.nsrc == 2) dst = s2; break;
    case 3: if (same_elem) dst = src + 1 * de; break;
    case 4: if (same_elem) dst = src + 3 * de; break;
    case 5: if (same_elem) dst = src - 1 * de; break;
    case 6: if (same_elem) dst = src - 3 * de; break;
    default: break;
  }
  std::vector<unsigned char> dst2(static_cast<std::size_t>(len + 2 * pad) * 16, 0xa5);
  _mm_setcsr(0x1f80);
  const Status st = invoke(form, entry, src, s2, dst, dst2.data() + pad * 16, len, constant);
  const std::uint32_t after = _mm_getcsr();
  _mm_setcsr(0x1f80);
  out.dst[0] = buf;
  out.dst[0].insert(out.dst[0].end(), src2.begin(), src2.end());
  out.dst[1] = dst2;
  out.codes = {static_cast<std::uint32_t>(st), after};
}

// The one-source 64f sweeps: x = v 2^e for every single-precision significand v in [1, 2)
// (its low 29 double bits random), e from -30 to 30; and the same values less 1 at e = 0..10.
void fill_sweep(std::vector<unsigned char>& a, int part, std::mt19937_64& rng) {
  const std::size_t n = a.size() / 8;
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint64_t k = (static_cast<std::uint64_t>(part) * n + i) & 0x7fffff;
    const std::uint64_t r = rng();
    const std::uint64_t bits = 0x3ff0000000000000ull | (k << 29) | (r & 0x1fffffffull);
    double v;
    std::memcpy(&v, &bits, 8);
    if (part % 2 == 0) v = std::ldexp(v, static_cast<int>((r >> 32) % 61) - 30);
    else v = std::ldexp(v, static_cast<int>((r >> 32) % 11)) - 1.0;
    std::memcpy(&a[8 * i], &v, 8);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s OLD.so NEW.so [--elements N] [FILTER]\n", argv[0]);
    return 2;
  }
  long elements = 10000000;
  bool exhaustive = false;
  std::string filter;
  for (int i = 3; i < argc; ++i) {
    if (std::strcmp(argv[i], "--elements") == 0 && i + 1 < argc) elements = std::atol(argv[++i]);
    else if (std::strcmp(argv[i], "--exhaustive") == 0) exhaustive = true;
    else filter = argv[i];
  }
  // Both builds carry the same soname, so each is loaded into a link-map namespace of its own: a
  // plain dlopen may hand back the first build for the second.
  Lib libs[2];
  for (int l = 0; l < 2; ++l) {
    libs[l].path = argv[1 + l];
    libs[l].handle = dlmopen(LM_ID_NEWLM, argv[1 + l], RTLD_NOW | RTLD_LOCAL);
    if (libs[l].handle == nullptr) {
      std::fprintf(stderr, "cannot load %s: %s\n", argv[1 + l], dlerror());
      return 2;
    }
  }
  const double constants[] = {2.5, -1.0, 0.5, 3.0, 1.0 / 3, -2.0, 0.0, 1e10};
  int functions = 0, differing = 0;
  for (const Fn& f : kFunctions) {
    if (!filter.empty() && std::string(f.name).find(filter) == std::string::npos) continue;
    void (*entry[2])();
    bool found = true;
    for (int l = 0; l < 2; ++l) {
      void* p = dlsym(libs[l].handle, f.name);
      entry[l] = reinterpret_cast<void (*)()>(p);
      if (p == nullptr) found = false;
    }
    if (found && entry[0] == entry[1]) {
      std::fprintf(stderr, "%s: both builds resolve to one entry\n", f.name);
      return 2;
    }
    if (!found) {
      std::printf("%-24s missing in one build\n", f.name);
      ++differing;
      continue;
    }
    ++functions;
    const long before = g_diffs;
    const Shape s = shape_of(f.form);
    const int chunk = 1 << 16;
    std::vector<unsigned char> src[2];
    for (int k = 0; k < 2; ++k) src[k].resize(static_cast<std::size_t>(chunk) * s.size * s.src_comps);
    std::mt19937_64 rng(0x5eed + functions);
    long done = 0;
    Outcome out[2];
    for (int round = 0; done < elements; ++round) {
      const int kind = round % kKinds;
      for (int k = 0; k < 2; ++k) fill(src[k], s.size, k == 1 && kind == 0 ? 5 : kind, rng);
      const std::uint32_t mx = kMxcsr[(round / kKinds) % 7];
      const double c = constants[round % 8];
      const std::uint64_t seed = rng();
      for (int l = 0; l < 2; ++l) run_walk(f.form, entry[l], s, src, out[l], seed, mx, c);
      if (!same(out[0], out[1], f.name, ("walk of kind " + std::to_string(kind)).c_str())) break;
      done += chunk;
    }
    if (f.form == Form::Unary_64f) {
      for (int part = 0; part < 2 * (0x800000 / chunk); ++part) {
        fill_sweep(src[0], part, rng);
        const std::uint64_t seed = rng();
        for (int l = 0; l < 2; ++l) run_walk(f.form, entry[l], s, src, out[l], seed, 0x1f80, 0);
        if (!same(out[0], out[1], f.name, "significand sweep")) break;
      }
    }
    if (exhaustive && f.form == Form::Unary_32f) {
      // Every float, 2^16 at a time, each chunk in calls of 4096.
      for (std::uint64_t hi = 0; hi < 0x10000; ++hi) {
        for (std::uint32_t lo = 0; lo < 0x10000; ++lo) {
          const std::uint32_t b = static_cast<std::uint32_t>(hi << 16) | lo;
          std::memcpy(&src[0][4 * lo], &b, 4);
        }
        for (int l = 0; l < 2; ++l) {
          Outcome& o = out[l];
          o.dst[0].assign(4 * 0x10000, 0x5a);
          o.dst[1].clear();
          o.codes.clear();
          for (int pos = 0; pos < 0x10000; pos += 4096) {
            _mm_setcsr(0x1f80);
            const Status st = invoke(f.form, entry[l], src[0].data() + 4 * pos, nullptr,
                                     o.dst[0].data() + 4 * pos, nullptr, 4096, 0);
            o.codes.push_back(static_cast<std::uint32_t>(st));
            o.codes.push_back(_mm_getcsr());
          }
          _mm_setcsr(0x1f80);
        }
        if (!same(out[0], out[1], f.name, ("every float, chunk " + std::to_string(hi)).c_str())) break;
      }
    }
    for (int len = 1; len <= 70; ++len)
      for (int align = 0; align < 4; ++align)
        for (int mode = 0; mode < 7; ++mode) {
          const std::uint64_t seed = 1000003ull * len + 31 * align + mode;
          const double c = constants[(len + mode) % 8];
          for (int l = 0; l < 2; ++l) run_short(f.form, entry[l], s, len, align, mode, seed, c, out[l]);
          same(out[0], out[1], f.name, ("len " + std::to_string(len) + " mode " + std::to_string(mode)).c_str());
        }
    if (g_diffs != before) ++differing;
    std::printf("%-24s %s\n", f.name, g_diffs == before ? "same" : "DIFFERENT");
    std::fflush(stdout);
  }
  std::printf("%d functions compared, %d differ\n", functions, differing);
  return differing == 0 ? 0 : 1;
}
