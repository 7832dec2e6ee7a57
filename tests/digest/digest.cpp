// qelfx_digest: one line per exported function of the shipped library, with a digest of its
// outputs and statuses on a fixed set of inputs. The Linux and the Windows build must print the
// same lines (tools/compare_digests.sh compares them). The inputs come from integer arithmetic
// only, so that both builds feed the same bits.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "frame/forms.h"
#include "frame/table_macros.h"
#include "qelfx.h"

namespace {

using qx::Form;

// Calls each listed function on the same generated inputs and prints its name, a hash of statuses
// and outputs, and a second number folded from the statuses alone. main fills two source buffers
// per function, with value32 or value64 as single decides, then runs invoke over the lengths and,
// for constant forms, over eight constants. The entry pointer has lost its type and invoke
// restores it from form, so the two fields must agree. Both destinations are refilled before a
// call and hashed whole, so bytes written beyond the n results also change the hash.
struct Fn {
  const char* name;
  Form form;
  void (*entry)();
};

// A function pointer converted to another function type and back is the original pointer, but
// calling it through void (*)() is undefined, so the result is good only for the casts in invoke.
template <class F> void (*as_entry(F* f))() { return reinterpret_cast<void (*)()>(f); }

// Name and address come from the same three tokens: op Erf, ty 32f and sfx _A24 give the string
// qelsErf_32f_A24 and that function. The order in functions.inc is the order of the printed lines.
const Fn kFunctions[] = {
#define QX_ENTRY_I(op, ty, sfx, form) {"qels" #op "_" #ty #sfx, Form::form, as_entry(&qels##op##_##ty##sfx)},
#define QX_ENTRY_J(op, ty, sfx, form) QX_ENTRY_I(op, ty, sfx, form)
#define QX_ENTRY(op, ty, sfx) QX_ENTRY_J(op, ty, sfx, QX_FORM(op, ty))
#include "frame/functions.inc"
#undef QX_ENTRY
};

// FNV-1a over bytes.
struct Digest {
  std::uint64_t h = 0xcbf29ce484222325ull;
  void add(const void* p, std::size_t n) {
    const unsigned char* b = static_cast<const unsigned char*>(p);
    // The unsigned product wraps modulo 2^64 under any compiler. The state carries over between
    // calls, so the order of the adds matters, but not how the bytes are split among them.
    for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 0x100000001b3ull;
  }
};

std::uint64_t mix(std::uint64_t x) {
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
  return x ^ (x >> 31);
}

// Value i of the input pattern for one component: specials, random bit patterns, and values of
// ordinary size made from integers (k / 64 and 2^e multiples), by turns.
double value64(std::uint64_t i, std::uint64_t salt) {
  static const std::uint64_t specials[] = {
      0, 0x8000000000000000ull, 0x7ff0000000000000ull, 0xfff0000000000000ull,
      0x7ff8000000000000ull, 0x7ff4000000000001ull, 0x0000000000000001ull, 0x000fffffffffffffull,
      0x0010000000000000ull, 0x7fefffffffffffffull, 0x3ff0000000000000ull, 0xbff0000000000000ull,
      0x3fe0000000000000ull, 0x4086232bdd7abcd2ull, 0xc0874910d52d3051ull, 0x3cb0000000000000ull};
  // The two sources use different salts, which changes r but not the choice of special below, so
  // at i % 4 == 0 both hold the same special.
  const std::uint64_t r = mix(i * 0x9e3779b97f4a7c15ull + salt);
  double v;
  switch (i % 4) {
    case 0: std::memcpy(&v, &specials[(i / 4) % 16], 8); return v;
    case 1: std::memcpy(&v, &r, 8); return v;
    // r % 2001 lies in 0 to 2000, so this gives -15.625 to 15.625 in steps of 1/64, exact in float
    // as well.
    case 2: return static_cast<double>(static_cast<std::int64_t>(r % 2001) - 1000) / 64.0;
    default: {
      const int e = static_cast<int>(r % 41) - 20;
      const double m = 1.0 + static_cast<double>(r >> 40) * 0x1p-24;
      double p = 1.0;
      // Repeated doubling is exact and needs no pow, whose last bit may differ between math
      // libraries. For e = -3, p ends at 8 and the factor is 0.125.
      for (int k = 0; k < (e < 0 ? -e : e); ++k) p *= 2.0;
      return (r & 1 ? -m : m) * (e < 0 ? 1.0 / p : p);
    }
  }
}
float value32(std::uint64_t i, std::uint64_t salt) {
  static const std::uint32_t specials[] = {0, 0x80000000u, 0x7f800000u, 0xff800000u, 0x7fc00000u,
                                           0x7fa00001u, 0x00000001u, 0x007fffffu, 0x00800000u,
                                           0x7f7fffffu, 0x3f800000u, 0xbf800000u, 0x3f000000u,
                                           0x42b17218u, 0xc2cff1b5u, 0x33800000u};
  if (i % 4 == 0) {
    float v;
    std::memcpy(&v, &specials[(i / 4) % 16], 4);
    return v;
  }
  if (i % 4 == 1) {
    const std::uint32_t b = static_cast<std::uint32_t>(mix(i * 0x9e3779b97f4a7c15ull + salt));
    float v;
    std::memcpy(&v, &b, 4);
    return v;
  }
  // Only i % 4 of 2 or 3 gets here, so value64 returns an ordinary value below 2^21 in size, which
  // cannot overflow a float.
  return static_cast<float>(value64(i, salt));
}

constexpr int kMax = 1000;

// Calls an entry with raw arrays of the form's types.
Status invoke(const Fn& f, const void* s1, const void* s2, void* d1, void* d2, int n, double c) {
  switch (f.form) {
// Form::F and the function type qx::F share a name, so one macro argument picks both the case and
// the cast. Arguments that a form does not take are ignored.
#define QX_C1(F, S, D) case Form::F: return reinterpret_cast<qx::F*>(f.entry)(static_cast<const S*>(s1), static_cast<D*>(d1), n);
#define QX_C2(F, T) case Form::F: return reinterpret_cast<qx::F*>(f.entry)(static_cast<const T*>(s1), static_cast<const T*>(s2), static_cast<T*>(d1), n);
#define QX_CD(F, T) case Form::F: return reinterpret_cast<qx::F*>(f.entry)(static_cast<const T*>(s1), static_cast<T*>(d1), static_cast<T*>(d2), n);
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
      return reinterpret_cast<qx::Const_32f*>(f.entry)(static_cast<const float*>(s1), static_cast<float>(c), static_cast<float*>(d1), n);
    case Form::Const_64f:
      return reinterpret_cast<qx::Const_64f*>(f.entry)(static_cast<const double*>(s1), c, static_cast<double*>(d1), n);
    case Form::Const_32fc:
      return reinterpret_cast<qx::Const_32fc*>(f.entry)(static_cast<const Complex32fc*>(s1), Complex32fc{static_cast<float>(c), static_cast<float>(c / 2)}, static_cast<Complex32fc*>(d1), n);
    case Form::Const_64fc:
      return reinterpret_cast<qx::Const_64fc*>(f.entry)(static_cast<const Complex64fc*>(s1), Complex64fc{c, c / 2}, static_cast<Complex64fc*>(d1), n);
  }
  return -1000;
}

// True for the forms with float components. A form missing from this list gets its sources filled
// with doubles.
bool single(Form f) {
  switch (f) {
    case Form::Unary_32f: case Form::Unary_32fc: case Form::Binary_32f: case Form::Binary_32fc:
    case Form::Dual_32f: case Form::CplxToReal_32fc: case Form::RealToCplx_32fc:
    case Form::Const_32f: case Form::Const_32fc:
      return true;
    default:
      return false;
  }
}

}  // namespace

int main() {
  // Components per element and destination element sizes are at most 2 doubles: allocate for
  // the widest form.
  std::vector<unsigned char> src[2], dst[2];
  for (int k = 0; k < 2; ++k) {
    src[k].resize(kMax * 16);
    dst[k].resize(kMax * 16);
  }
  const double constants[] = {1.5, -1.0, -2.0, 0.5, -0.5, 3.0, 1.0 / 3, 0.0};
  const int lens[] = {1, 3, 4, 7, 8, 9, 15, 16, 17, 31, 32, 33, 63, 100, 1000};
  for (const Fn& f : kFunctions) {
    const bool sp = single(f.form);
    const bool constant = f.form == Form::Const_32f || f.form == Form::Const_64f ||
                          f.form == Form::Const_32fc || f.form == Form::Const_64fc;
    // Fill both sources with 2 * kMax components (enough for complex elements).
    for (int k = 0; k < 2; ++k)
      for (int i = 0; i < 2 * kMax; ++i) {
        if (sp) {
          const float v = value32(static_cast<std::uint64_t>(i), 17u + k);
          std::memcpy(src[k].data() + 4 * i, &v, 4);
        } else {
          const double v = value64(static_cast<std::uint64_t>(i), 17u + k);
          std::memcpy(src[k].data() + 8 * i, &v, 8);
        }
      }
    Digest d;
    std::uint64_t statuses = 0;
    // Must equal the length of constants. The other forms run once, and invoke ignores the
    // constant it is given.
    const int nc = constant ? 8 : 1;
    for (int ci = 0; ci < nc; ++ci)
      for (int n : lens) {
        for (int k = 0; k < 2; ++k) std::memset(dst[k].data(), 0x5a, dst[k].size());
        const Status s = invoke(f, src[0].data(), src[1].data(), dst[0].data(), dst[1].data(), n, constants[ci]);
        d.add(&s, sizeof s);
        // Folds in call order: 17 then 0 gives 17 * 31 + 0 = 527. The result stays 0 as long as
        // the statuses are 0.
        statuses = statuses * 31 + static_cast<std::uint32_t>(s);
        d.add(dst[0].data(), dst[0].size());
        d.add(dst[1].data(), dst[1].size());
      }
    std::printf("%-24s %016llx %016llx\n", f.name, static_cast<unsigned long long>(d.h),
                static_cast<unsigned long long>(statuses));
  }
  return 0;
}
