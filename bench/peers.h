// The peers each exported function is measured against, by (operation, type): SLEEF's AVX2
// functions (u10: within 1.0 ulp, u35: within 3.5 ulps), the C library's vector functions
// (libmvec, within 4 ulps), a plain loop over the C library's scalar function (or the C
// operator), and for the simplest operations the copy bound (memcpy of the same bytes).
#pragma once

#include <boost/math/special_functions/erf.hpp>
#include <immintrin.h>
#include <sleef.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

extern "C" {
// libmvec, AVX2 variants (declared by hand: the C library ships no header for them).
__m256d _ZGVdN4v_exp(__m256d);
// The names follow the x86 vector function ABI: d selects the AVX2 variant, N means no mask
// argument, 4 is the lane count, and one v stands for each vector argument, followed by the scalar
// function's name. With no header to check against, a wrong signature here would still link, so
// argument and return types must match that scheme exactly.
__m256d _ZGVdN4v_expm1(__m256d);
__m256d _ZGVdN4v_log(__m256d);
__m256d _ZGVdN4v_log10(__m256d);
__m256d _ZGVdN4v_log1p(__m256d);
__m256d _ZGVdN4v_sin(__m256d);
__m256d _ZGVdN4v_cos(__m256d);
__m256d _ZGVdN4v_tan(__m256d);
__m256d _ZGVdN4v_cbrt(__m256d);
__m256d _ZGVdN4v_asin(__m256d);
__m256d _ZGVdN4v_acos(__m256d);
__m256d _ZGVdN4v_atan(__m256d);
__m256d _ZGVdN4v_sinh(__m256d);
__m256d _ZGVdN4v_cosh(__m256d);
__m256d _ZGVdN4v_tanh(__m256d);
__m256d _ZGVdN4v_asinh(__m256d);
__m256d _ZGVdN4v_acosh(__m256d);
__m256d _ZGVdN4v_atanh(__m256d);
__m256d _ZGVdN4v_erf(__m256d);
__m256d _ZGVdN4v_erfc(__m256d);
// Two v letters mean two vector arguments, taken in the order of the scalar function: base then
// exponent for pow, y then x for atan2.
__m256d _ZGVdN4vv_pow(__m256d, __m256d);
__m256d _ZGVdN4vv_atan2(__m256d, __m256d);
__m256d _ZGVdN4vv_hypot(__m256d, __m256d);
// The float variants have 8 lanes per __m256 and carry the scalar function's f suffix, so expf is
// reached as _ZGVdN8v_expf. QX_VECF relies on this pattern to build the name from the stem alone.
__m256 _ZGVdN8v_expf(__m256);
__m256 _ZGVdN8v_expm1f(__m256);
__m256 _ZGVdN8v_logf(__m256);
__m256 _ZGVdN8v_log10f(__m256);
__m256 _ZGVdN8v_log1pf(__m256);
__m256 _ZGVdN8v_sinf(__m256);
__m256 _ZGVdN8v_cosf(__m256);
__m256 _ZGVdN8v_tanf(__m256);
__m256 _ZGVdN8v_cbrtf(__m256);
__m256 _ZGVdN8v_asinf(__m256);
__m256 _ZGVdN8v_acosf(__m256);
__m256 _ZGVdN8v_atanf(__m256);
__m256 _ZGVdN8v_sinhf(__m256);
__m256 _ZGVdN8v_coshf(__m256);
__m256 _ZGVdN8v_tanhf(__m256);
__m256 _ZGVdN8v_asinhf(__m256);
__m256 _ZGVdN8v_acoshf(__m256);
__m256 _ZGVdN8v_atanhf(__m256);
__m256 _ZGVdN8v_erff(__m256);
__m256 _ZGVdN8v_erfcf(__m256);
__m256 _ZGVdN8vv_powf(__m256, __m256);
__m256 _ZGVdN8vv_atan2f(__m256, __m256);
__m256 _ZGVdN8vv_hypotf(__m256, __m256);
}

namespace qxbench {

// Accuracy class of a peer: Exact and U10 count as full accuracy, U35 and Vec as near-full.
enum class Class { Exact, U10, U35, Vec, Copy };

// One peer: y = f(x1, x2) over n elements (n a multiple of 8).
using PeerFn = void (*)(const void* x1, const void* x2, void* y, void* y2, int n);
// One row of the table holds several of these. They are built positionally in mappings() and by
// the QX_ macros, so the field order is part of how they are written.
struct Peer {
  // A pointer to a string literal in this header; nothing owns or frees it. The text does not
  // determine the class: "libm" labels both Exact peers, such as the operator loops, and U10
  // peers, such as std::exp.
  const char* column;  // "sleef u10", "sleef u35", "libmvec", "libm", "copy"
  // Set by hand for each peer rather than derived from the function, so a peer that changes its
  // accuracy needs its class changed with it.
  Class cls;
  // A type-erased loop: the element type is fixed by the template instance, so the caller must
  // pass buffers of the type that the row's record is about. One-source functions ignore x2 and
  // single-destination ones ignore y2.
  PeerFn fn;
};

// Applies a one-argument AVX2 double function to four elements at a time. F is a template
// argument, so the call target is fixed at compile time and the loop adds no indirect call per
// vector. There is no scalar tail: with n = 6 the second step would read and write elements 4 to
// 7, which is why n has to be a multiple of the vector width.
template <auto F> void d4(const void* a, const void*, void* y, void*, int n) {
  const double* x = static_cast<const double*>(a);
  double* r = static_cast<double*>(y);
  // The unaligned load and store accept any buffer address, so callers need not align their arrays
  // for this loop. With n = 0 nothing is touched.
  for (int i = 0; i < n; i += 4) _mm256_storeu_pd(r + i, F(_mm256_loadu_pd(x + i)));
}
// The two-source form of d4. The first source becomes F's first argument, so for pow it supplies
// the bases and for atan2 the y values; swapping the sources would measure a different function.
template <auto F> void d4b(const void* a, const void* b, void* y, void*, int n) {
  const double* x = static_cast<const double*>(a);
  const double* z = static_cast<const double*>(b);
  double* r = static_cast<double*>(y);
  for (int i = 0; i < n; i += 4) _mm256_storeu_pd(r + i, F(_mm256_loadu_pd(x + i), _mm256_loadu_pd(z + i)));
}
// The float counterpart of d4, with eight elements per step. This is the widest step among the
// peers and the source of the multiple-of-8 rule; the double loops then run twice for n = 8.
template <auto F> void f8(const void* a, const void*, void* y, void*, int n) {
  const float* x = static_cast<const float*>(a);
  float* r = static_cast<float*>(y);
  for (int i = 0; i < n; i += 8) _mm256_storeu_ps(r + i, F(_mm256_loadu_ps(x + i)));
}
// The two-source float form, with the same argument order as d4b and the same need for n to be a
// multiple of 8.
template <auto F> void f8b(const void* a, const void* b, void* y, void*, int n) {
  const float* x = static_cast<const float*>(a);
  const float* z = static_cast<const float*>(b);
  float* r = static_cast<float*>(y);
  for (int i = 0; i < n; i += 8) _mm256_storeu_ps(r + i, F(_mm256_loadu_ps(x + i), _mm256_loadu_ps(z + i)));
}
// A plain loop over a scalar function or operator.
template <class T, T (*F)(T)> void loop1(const void* a, const void*, void* y, void*, int n) {
  // F has the exact type T (*)(T), which also picks the overload when an overloaded name is given:
  // loop1<double, std::exp> resolves to the double version. Since the step is one element, this
  // loop would be correct for any n.
  const T* x = static_cast<const T*>(a);
  T* r = static_cast<T*>(y);
  for (int i = 0; i < n; ++i) r[i] = F(x[i]);
}
// The two-argument scalar loop. As in loop1, the parameter type selects the overload, so loop2<D,
// std::pow> binds to pow(double, double), while the operators come in through the op_ templates
// because a built-in operator has no address.
template <class T, T (*F)(T, T)> void loop2(const void* a, const void* b, void* y, void*, int n) {
  const T* x = static_cast<const T*>(a);
  const T* z = static_cast<const T*>(b);
  T* r = static_cast<T*>(y);
  for (int i = 0; i < n; ++i) r[i] = F(x[i], z[i]);
}
// The exponent of the Powx rows (set per row by the bench): x^b through the peers' power
// functions, and through qelfx's Powx.
inline double g_powx_constant = 2.5;
// Measures a two-argument power function with a fixed exponent. The second source is ignored; the
// exponent comes from g_powx_constant, so the caller must set that global for the row before it
// calls this function.
template <auto F> void d4_pow_const(const void* a, const void*, void* y, void*, int n) {
  const double* x = static_cast<const double*>(a);
  double* r = static_cast<double*>(y);
  // The exponent is read and broadcast to the four lanes once per call, outside the loop. A change
  // to the global therefore takes effect at the next call and the loop itself measures just the
  // load, the power and the store.
  const __m256d c = _mm256_set1_pd(g_powx_constant);
  for (int i = 0; i < n; i += 4) _mm256_storeu_pd(r + i, F(_mm256_loadu_pd(x + i), c));
}
// The float form of d4_pow_const, driven by the same double global.
template <auto F> void f8_pow_const(const void* a, const void*, void* y, void*, int n) {
  const float* x = static_cast<const float*>(a);
  float* r = static_cast<float*>(y);
  // The exponent is rounded to float here. The default 2.5 is exact in both types, but a value
  // such as 1/3 would become the nearest float, a slightly different exponent from the one the
  // double rows use.
  const __m256 c = _mm256_set1_ps(static_cast<float>(g_powx_constant));
  for (int i = 0; i < n; i += 8) _mm256_storeu_ps(r + i, F(_mm256_loadu_ps(x + i), c));
}
// The scalar peer of the constant-exponent rows, for either real type, reading the same global as
// the vector versions so that the peers of a row compute the same power.
template <class T> void pow_const_loop(const void* a, const void*, void* y, void*, int n) {
  const T* x = static_cast<const T*>(a);
  T* r = static_cast<T*>(y);
  // The conversion to T keeps both arguments of std::pow in one type. With a double exponent,
  // std::pow of a float would be computed in double precision and the float row would measure the
  // wrong function.
  const T b = static_cast<T>(g_powx_constant);
  for (int i = 0; i < n; ++i) r[i] = std::pow(x[i], b);
}
// sin and cos into two destinations, and cos + i sin interleaved, from the peers' sincos.
template <auto F> void sincos_d4(const void* a, const void*, void* y, void* y2, int n) {
  // F returns a pair of vectors, with the sines in x and the cosines in y. They go to y and y2 in
  // that order, the same layout as sincos_loop, so the SLEEF and scalar peers fill the
  // destinations alike.
  const double* x = static_cast<const double*>(a);
  for (int i = 0; i < n; i += 4) {
    // One call yields both results, and the source vector is loaded before either store of the
    // step.
    const auto r = F(_mm256_loadu_pd(x + i));
    _mm256_storeu_pd(static_cast<double*>(y) + i, r.x);
    _mm256_storeu_pd(static_cast<double*>(y2) + i, r.y);
  }
}
// The float form of sincos_d4, eight elements per step, again with sines to y and cosines to y2.
template <auto F> void sincos_f8(const void* a, const void*, void* y, void* y2, int n) {
  const float* x = static_cast<const float*>(a);
  for (int i = 0; i < n; i += 8) {
    const auto r = F(_mm256_loadu_ps(x + i));
    _mm256_storeu_ps(static_cast<float*>(y) + i, r.x);
    _mm256_storeu_ps(static_cast<float*>(y2) + i, r.y);
  }
}
// Turns a sincos result into interleaved complex numbers cos + i sin. The destination receives two
// doubles per input element, so it must have room for 2n doubles; y2 is not used.
template <auto F> void cis_d4(const void* a, const void*, void* y, void*, int n) {
  const double* x = static_cast<const double*>(a);
  double* r = static_cast<double*>(y);
  for (int i = 0; i < n; i += 4) {
    const auto sc = F(_mm256_loadu_pd(x + i));
    // The cosines (sc.y) go first because the real part comes first in a complex number. Unpacking
    // works within each 128-bit half, so the pairs come out of order: lo holds c0 s0 c2 s2 and hi
    // holds c1 s1 c3 s3.
    const __m256d lo = _mm256_unpacklo_pd(sc.y, sc.x), hi = _mm256_unpackhi_pd(sc.y, sc.x);
    // Selector 0x20 joins the low halves of lo and hi, giving c0 s0 c1 s1. The offset is 2 * i
    // since each input element fills two output slots.
    _mm256_storeu_pd(r + 2 * i, _mm256_permute2f128_pd(lo, hi, 0x20));
    // Selector 0x31 joins the high halves, giving c2 s2 c3 s3, stored one vector further on. For i
    // = 4 the two stores start at r + 8 and r + 12.
    _mm256_storeu_pd(r + 2 * i + 4, _mm256_permute2f128_pd(lo, hi, 0x31));
  }
}
// The float form of cis_d4, with room needed for 2n floats in the destination.
template <auto F> void cis_f8(const void* a, const void*, void* y, void*, int n) {
  const float* x = static_cast<const float*>(a);
  float* r = static_cast<float*>(y);
  for (int i = 0; i < n; i += 8) {
    const auto sc = F(_mm256_loadu_ps(x + i));
    // With eight lanes each 128-bit half holds two pairs: lo is c0 s0 c1 s1 then c4 s4 c5 s5, and
    // hi is c2 s2 c3 s3 then c6 s6 c7 s7. Without the permutes below, elements 2 and 3 would trade
    // places with 4 and 5.
    const __m256 lo = _mm256_unpacklo_ps(sc.y, sc.x), hi = _mm256_unpackhi_ps(sc.y, sc.x);
    // The low halves give elements 0 to 3 in order, and the next store takes the high halves for
    // elements 4 to 7.
    _mm256_storeu_ps(r + 2 * i, _mm256_permute2f128_ps(lo, hi, 0x20));
    _mm256_storeu_ps(r + 2 * i + 8, _mm256_permute2f128_ps(lo, hi, 0x31));
  }
}
// The scalar peer makes separate sin and cos calls in the source, where the SLEEF peers make one
// combined call. The std overloads keep a float row in single precision.
template <class T> void sincos_loop(const void* a, const void*, void* y, void* y2, int n) {
  const T* x = static_cast<const T*>(a);
  for (int i = 0; i < n; ++i) {
    // The source element is read again for the cosine after this store, so y must not be the
    // source array: an in-place call would take the cosine of the sine just written.
    static_cast<T*>(y)[i] = std::sin(x[i]);
    static_cast<T*>(y2)[i] = std::cos(x[i]);
  }
}
// Writes the pair for element i at 2i and 2i + 1, real part first, which is the layout the vector
// cis loops produce. Like them it needs a destination of 2n values.
template <class T> void cis_loop(const void* a, const void*, void* y, void*, int n) {
  const T* x = static_cast<const T*>(a);
  T* r = static_cast<T*>(y);
  for (int i = 0; i < n; ++i) {
    // With x = 0 the first pair is 1, 0: cosine in the real slot, sine in the imaginary one. As in
    // sincos_loop, the source is read again after the first store, so the buffers must not
    // overlap.
    r[2 * i] = std::cos(x[i]);
    r[2 * i + 1] = std::sin(x[i]);
  }
}
// The lower bound on time for a one-source function: the same bytes in and out with no arithmetic.
// memcpy requires that the source and destination do not overlap. The cast to size_t comes before
// the multiplication, so the byte count is not formed in int.
template <class T> void copy(const void* a, const void*, void* y, void*, int n) {
  std::memcpy(y, a, sizeof(T) * static_cast<std::size_t>(n));
}
// The copy bound of a two-source function moves the same bytes: both sources read, one
// destination written (a bitwise OR of the two, as cheap as a copy per byte).
template <class T> void copy2(const void* a, const void* b, void* y, void*, int n) {
  // The length is worked out in bytes because the OR ignores the element type. The result means
  // nothing as a number; it exists so that both sources really have to be loaded.
  const std::size_t bytes = sizeof(T) * static_cast<std::size_t>(n);
  const char* p = static_cast<const char*>(a);
  const char* q = static_cast<const char*>(b);
  char* r = static_cast<char*>(y);
  std::size_t i = 0;
  // The test is written as i + 32 <= bytes rather than i <= bytes - 32, since the unsigned
  // subtraction would wrap round for fewer than 32 bytes and let the loop run past the buffers.
  for (; i + 32 <= bytes; i += 32)
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(r + i),
                        _mm256_or_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i)),
                                        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(q + i))));
  // Finishes any bytes left after the last full vector. With n a multiple of 8 there are none: 8
  // floats make 32 bytes and 8 doubles make 64, so the timed work is entirely in the vector loop.
  for (; i < bytes; ++i) r[i] = static_cast<char>(p[i] | q[i]);
}
// ... and of a two-destination function: one source read, both destinations written.
template <class T> void copy_dual(const void* a, const void*, void* y, void* y2, int n) {
  // Here the byte count is that of one destination; the function writes twice as much as it reads,
  // as sincos and modf do with their two outputs.
  const std::size_t bytes = sizeof(T) * static_cast<std::size_t>(n);
  const char* p = static_cast<const char*>(a);
  char* r = static_cast<char*>(y);
  char* r2 = static_cast<char*>(y2);
  std::size_t i = 0;
  for (; i + 32 <= bytes; i += 32) {
    // The source is loaded once and stored twice, so the bound does not charge for a second read.
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(r + i), v);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(r2 + i), v);
  }
  // A byte tail as in copy2, empty for n a multiple of 8. The chained assignment gives both
  // destinations the same byte.
  for (; i < bytes; ++i) r[i] = r2[i] = p[i];
}
// Complex peers: a plain C99 _Complex loop (products and quotients as the compiler emits them,
// with their Annex G recovery calls; cabs and carg from the C library), and the copy bound of
// the same bytes (two real components per element).
template <class T> struct CxOf;
// Maps a real type to its C99 complex type. The primary template is declared without a definition,
// so using another element type, such as long double, fails at compile time instead of choosing a
// wrong type.
template <> struct CxOf<double> { using type = _Complex double; };
// C99 fixes the layout as two reals, real part first, so these pointers can walk the same
// interleaved buffers that the cis loops write and the complex copies move.
template <> struct CxOf<float> { using type = _Complex float; };
// Because T appears here behind a nested type, it cannot be deduced from a Cx<T> argument. The
// templates below are therefore named with T spelled out, as in cx_fn<D, ccos>.
template <class T> using Cx = typename CxOf<T>::type;
inline Cx<double> cx_conj1(Cx<double> z) { return __builtin_conj(z); }
// The pair of overloads lets a template call cx_conj1 for either type and still reach the builtin
// of the right precision. The other helpers ending in 1 follow the same scheme.
inline Cx<float> cx_conj1(Cx<float> z) { return __builtin_conjf(z); }
// From here on n counts complex elements, so with T = double and n = 8 each source and the
// destination span 16 doubles, or 128 bytes.
template <class T> void cx_add(const void* a, const void* b, void* y, void*, int n) {
  const Cx<T>* x = static_cast<const Cx<T>*>(a);
  const Cx<T>* z = static_cast<const Cx<T>*>(b);
  Cx<T>* r = static_cast<Cx<T>*>(y);
  // Addition works on the real and imaginary parts separately with one rounding each, so the loop
  // can serve as an Exact peer with nothing beyond the operator.
  for (int i = 0; i < n; ++i) r[i] = x[i] + z[i];
}
// The same shape as cx_add, computing first source minus second; the order of the sources matters
// here.
template <class T> void cx_sub(const void* a, const void* b, void* y, void*, int n) {
  const Cx<T>* x = static_cast<const Cx<T>*>(a);
  const Cx<T>* z = static_cast<const Cx<T>*>(b);
  Cx<T>* r = static_cast<Cx<T>*>(y);
  for (int i = 0; i < n; ++i) r[i] = x[i] - z[i];
}
// The C library's complex functions (ccos, csinh, ctanh, clog10, cpow and their f forms) in a
// loop: the peers of the per-element wrappers.
extern "C" {
// C linkage makes these refer to the library's own symbols even though the declarations sit inside
// namespace qxbench. clog10 is a GNU extension rather than standard C, so these peers tie the
// bench to a C library that provides it.
_Complex double ccos(_Complex double), ccosh(_Complex double), csin(_Complex double),
    csinh(_Complex double), ctan(_Complex double), ctanh(_Complex double), clog10(_Complex double),
    cpow(_Complex double, _Complex double);
// The single-precision forms are needed in their own right: cx_fn<F, ...> takes a function over
// _Complex float, and the double versions would not match its parameter type.
_Complex float ccosf(_Complex float), ccoshf(_Complex float), csinf(_Complex float),
    csinhf(_Complex float), ctanf(_Complex float), ctanhf(_Complex float), clog10f(_Complex float),
    cpowf(_Complex float, _Complex float);
// The inverse functions have branch cuts, and their rows draw both parts from [-2, 2] so that
// inputs fall on either side of the ends of the cuts.
_Complex double cacos(_Complex double), cacosh(_Complex double), casin(_Complex double),
    casinh(_Complex double), catan(_Complex double), catanh(_Complex double);
_Complex float cacosf(_Complex float), cacoshf(_Complex float), casinf(_Complex float),
    casinhf(_Complex float), catanf(_Complex float), catanhf(_Complex float);
}
template <class T, Cx<T> (*F)(Cx<T>)>
void cx_fn(const void* a, const void*, void* y, void*, int n) {
  // F is fixed by the template, as in loop1, so each table entry such as cx_fn<D, csinh> becomes a
  // loop of direct library calls.
  const Cx<T>* x = static_cast<const Cx<T>*>(a);
  Cx<T>* r = static_cast<Cx<T>*>(y);
  for (int i = 0; i < n; ++i) r[i] = F(x[i]);
}
template <class T, Cx<T> (*F)(Cx<T>, Cx<T>)>
void cx_fn2(const void* a, const void* b, void* y, void*, int n) {
  // The two-source form, used for cpow: x holds the bases and e the exponents. In the Pow rows the
  // base parts come from [0.5, 2] and the exponent parts from [-1, 1].
  const Cx<T>* x = static_cast<const Cx<T>*>(a);
  const Cx<T>* e = static_cast<const Cx<T>*>(b);
  Cx<T>* r = static_cast<Cx<T>*>(y);
  for (int i = 0; i < n; ++i) r[i] = F(x[i], e[i]);
}
// Powx's peer: cpow with the row's constant b + 0.5i, the constant the bench passes to qelfx.
template <class T, Cx<T> (*F)(Cx<T>, Cx<T>)>
void cx_pow_const(const void* a, const void*, void* y, void*, int n) {
  // The second source is ignored, since the exponent is the same for the whole row.
  const Cx<T>* x = static_cast<const Cx<T>*>(a);
  Cx<T>* r = static_cast<Cx<T>*>(y);
  Cx<T> c;
  // The two parts are assigned one by one through the GNU part operators, so no complex arithmetic
  // is involved in building the constant. With the default global it is 2.5 + 0.5i.
  __real__ c = static_cast<T>(g_powx_constant);
  __imag__ c = static_cast<T>(0.5);
  // The constant is built before the loop and passed to the general power function for each
  // element; the peer has no shortcut for a fixed exponent at this level.
  for (int i = 0; i < n; ++i) r[i] = F(x[i], c);
}
// A product needs (ac - bd) + (ad + bc)i. With parts within 100 neither component can exceed 20000
// in size, so the inputs of the Mul rows do not overflow and the recovery path for infinities is
// not what gets measured.
template <class T> void cx_mul(const void* a, const void* b, void* y, void*, int n) {
  const Cx<T>* x = static_cast<const Cx<T>*>(a);
  const Cx<T>* z = static_cast<const Cx<T>*>(b);
  Cx<T>* r = static_cast<Cx<T>*>(y);
  for (int i = 0; i < n; ++i) r[i] = x[i] * z[i];
}
// Multiplies the first source by the conjugate of the second. For x = 1 + 2i and z = 3 + 4i the
// result is (1 + 2i)(3 - 4i) = 11 + 2i; conjugating x instead would give 11 - 2i.
template <class T> void cx_mulbyconj(const void* a, const void* b, void* y, void*, int n) {
  const Cx<T>* x = static_cast<const Cx<T>*>(a);
  const Cx<T>* z = static_cast<const Cx<T>*>(b);
  Cx<T>* r = static_cast<Cx<T>*>(y);
  for (int i = 0; i < n; ++i) r[i] = x[i] * cx_conj1(z[i]);
}
// First source divided by second. The Div rows draw the divisor from [0.5, 2], away from zero, so
// the timing reflects ordinary quotients rather than division by zero or overflow.
template <class T> void cx_div(const void* a, const void* b, void* y, void*, int n) {
  const Cx<T>* x = static_cast<const Cx<T>*>(a);
  const Cx<T>* z = static_cast<const Cx<T>*>(b);
  Cx<T>* r = static_cast<Cx<T>*>(y);
  for (int i = 0; i < n; ++i) r[i] = x[i] / z[i];
}
// Conjugation changes just the sign of the imaginary part, so it does no rounding; that makes it
// cheap enough for its rows to show the copy bound as well.
template <class T> void cx_conj(const void* a, const void*, void* y, void*, int n) {
  const Cx<T>* x = static_cast<const Cx<T>*>(a);
  Cx<T>* r = static_cast<Cx<T>*>(y);
  for (int i = 0; i < n; ++i) r[i] = cx_conj1(x[i]);
}
// Takes the modulus through the library instead of sqrt(re * re + im * im), whose squares could
// overflow or underflow although the modulus itself is representable.
inline double cx_abs1(Cx<double> z) { return __builtin_cabs(z); }
inline float cx_abs1(Cx<float> z) { return __builtin_cabsf(z); }
// The argument is atan2 of the imaginary and real parts, in the range from -pi to pi, so the signs
// of both parts decide the quadrant.
inline double cx_arg1(Cx<double> z) { return __builtin_carg(z); }
inline float cx_arg1(Cx<float> z) { return __builtin_cargf(z); }
// The source is complex but the destination is real: 2n values are read and n written. The output
// pointer must therefore be T and not Cx<T>, or the results would land two slots apart.
template <class T> void cx_abs(const void* a, const void*, void* y, void*, int n) {
  const Cx<T>* x = static_cast<const Cx<T>*>(a);
  T* r = static_cast<T*>(y);
  for (int i = 0; i < n; ++i) r[i] = cx_abs1(x[i]);
}
// As in cx_abs, one real value is written per complex input.
template <class T> void cx_arg(const void* a, const void*, void* y, void*, int n) {
  const Cx<T>* x = static_cast<const Cx<T>*>(a);
  T* r = static_cast<T*>(y);
  for (int i = 0; i < n; ++i) r[i] = cx_arg1(x[i]);
}
// Complex exponential: a loop over the C library's cexp and cexpf.
inline Cx<double> cx_exp1(Cx<double> z) { return __builtin_cexp(z); }
// The builtin forms become calls to the library functions without needing a declaration, which is
// why cexp, clog and csqrt are absent from the extern block above.
inline Cx<float> cx_exp1(Cx<float> z) { return __builtin_cexpf(z); }
// The library evaluates e to the real part times cos and sin of the imaginary part. With parts in
// [-10, 10] the factor stays between about 4.5e-5 and 22026, far from overflow in either
// precision.
template <class T> void cx_exp(const void* a, const void*, void* y, void*, int n) {
  const Cx<T>* x = static_cast<const Cx<T>*>(a);
  Cx<T>* r = static_cast<Cx<T>*>(y);
  for (int i = 0; i < n; ++i) r[i] = cx_exp1(x[i]);
}
// Complex logarithm: the C library's clog/clogf in a loop.
inline Cx<double> cx_log1(Cx<double> z) { return __builtin_clog(z); }
// The logarithm's real part is ln of the modulus and its imaginary part the argument. Near modulus
// 1 the real part goes to zero, which makes relative accuracy hard to keep there.
inline Cx<float> cx_log1(Cx<float> z) { return __builtin_clogf(z); }
// Serves both the ordinary Ln rows and the ones labelled "near", whose parts lie within 1.01; the
// loop is the same and just the inputs differ.
template <class T> void cx_ln(const void* a, const void*, void* y, void*, int n) {
  const Cx<T>* x = static_cast<const Cx<T>*>(a);
  Cx<T>* r = static_cast<Cx<T>*>(y);
  for (int i = 0; i < n; ++i) r[i] = cx_log1(x[i]);
}
// Complex square root: a plain loop over the C library's csqrt and csqrtf.
inline Cx<double> cx_sqrt1(Cx<double> z) { return __builtin_csqrt(z); }
// csqrt returns the principal root, whose real part is not negative. For -4 + 0i that is 0 + 2i.
inline Cx<float> cx_sqrt1(Cx<float> z) { return __builtin_csqrtf(z); }
// The Sqrt rows draw both parts from [-100, 100], so negative real parts are included and both
// signs of the imaginary part occur.
template <class T> void cx_sqrt(const void* a, const void*, void* y, void*, int n) {
  const Cx<T>* x = static_cast<const Cx<T>*>(a);
  Cx<T>* r = static_cast<Cx<T>*>(y);
  for (int i = 0; i < n; ++i) r[i] = cx_sqrt1(x[i]);
}
// Doubles the count, since a complex element is two reals: 8 complex doubles become a copy of 16
// doubles, 128 bytes. The real templates then serve as the complex bound without a version of
// their own.
template <class T> void cx_copy(const void* a, const void* b, void* y, void* y2, int n) { copy<T>(a, b, y, y2, 2 * n); }
// The two-source bound with the same doubling. The sources are combined by a bitwise OR, so this
// sets a time to compare with and not a value to check.
template <class T> void cx_copy2(const void* a, const void* b, void* y, void* y2, int n) { copy2<T>(a, b, y, y2, 2 * n); }
// Splits each value into its integral part in y and its fractional part in y2. Both keep the sign
// of the input: -3.75 gives -3 and -0.75.
template <class T> void modf_loop(const void* a, const void*, void* y, void* y2, int n) {
  const T* x = static_cast<const T*>(a);
  T* r = static_cast<T*>(y);
  T* f = static_cast<T*>(y2);
  // std::modf returns the fraction and writes the integral part through its pointer, hence the
  // crossed destinations. The argument is passed by value, so it is read before either result is
  // stored.
  for (int i = 0; i < n; ++i) f[i] = std::modf(x[i], &r[i]);
}
// Produces the layout of modf_loop from SLEEF's combined call, four elements at a time, so that
// both peers of the Modf rows fill y and y2 in the same way.
inline void modf_d4(const void* a, const void*, void* y, void* y2, int n) {
  const double* x = static_cast<const double*>(a);
  for (int i = 0; i < n; i += 4) {
    const Sleef___m256d_2 r = Sleef_modfd4_avx2(_mm256_loadu_pd(x + i));
    // The returned pair has the fraction in x and the integral part in y, so x goes to the second
    // destination and y to the first. Storing them in member order would swap the outputs relative
    // to the scalar peer.
    _mm256_storeu_pd(static_cast<double*>(y2) + i, r.x);
    _mm256_storeu_pd(static_cast<double*>(y) + i, r.y);
  }
}
// The float form of modf_d4 with the same crossed stores, eight elements per step.
inline void modf_f8(const void* a, const void*, void* y, void* y2, int n) {
  const float* x = static_cast<const float*>(a);
  for (int i = 0; i < n; i += 8) {
    const Sleef___m256_2 r = Sleef_modff8_avx2(_mm256_loadu_ps(x + i));
    _mm256_storeu_ps(static_cast<float*>(y2) + i, r.x);
    _mm256_storeu_ps(static_cast<float*>(y) + i, r.y);
  }
}

// The processor's square-root instruction: the bound of the correctly rounded square roots.
inline __m256d hw_sqrt_d4(__m256d x) { return _mm256_sqrt_pd(x); }
// Wrapped as an ordinary function so that it can be a template argument: f8<hw_sqrt_f8> then runs
// the instruction in the same loop as the library peers.
inline __m256 hw_sqrt_f8(__m256 x) { return _mm256_sqrt_ps(x); }
// The root and the quotient are each correctly rounded, but the two roundings together need not
// give the correctly rounded result, so this peer is listed as U10 while the plain root is Exact.
// Zero would give infinity; the rows start at 1e-3.
inline __m256d hw_rsqrt_d4(__m256d x) { return _mm256_div_pd(_mm256_set1_pd(1.0), _mm256_sqrt_pd(x)); }
// Uses the full-precision root and division, not the approximate reciprocal square root
// instruction, whose roughly 12 bits would not reach this accuracy class.
inline __m256 hw_rsqrt_f8(__m256 x) { return _mm256_div_ps(_mm256_set1_ps(1.0f), _mm256_sqrt_ps(x)); }

// These templates give the operators an address, so op_add<double> can be passed to loop2 as its
// F. They take and return T, which keeps the float rows in single precision.
template <class T> T op_add(T a, T b) { return a + b; }
template <class T> T op_sub(T a, T b) { return a - b; }
template <class T> T op_mul(T a, T b) { return a * b; }
template <class T> T op_div(T a, T b) { return a / b; }
// A one-source function, so it runs in loop1 and is compared with the one-source copy bound,
// unlike op_mul.
template <class T> T op_sqr(T a) { return a * a; }
// T(1) keeps the division in the element type; a literal 1.0 would turn the float row into a
// double division followed by a narrowing.
template <class T> T op_inv(T a) { return T(1) / a; }
// Truncation rounds toward zero, so the fraction takes the sign of the input: 2.75 gives 0.75 and
// -2.75 gives -0.75. Using floor would give 0.25 for the second.
template <class T> T op_frac(T a) { return a - std::trunc(a); }
// Two library-level roundings, root then quotient, the scalar equivalent of hw_rsqrt_d4.
template <class T> T op_inv_sqrt(T a) { return T(1) / std::sqrt(a); }
// There is no direct peer for the reciprocal cube root, so it is composed from cbrt and a
// division. The rows keep the input at 1e-3 or more, away from the division by zero.
template <class T> T op_inv_cbrt(T a) { return T(1) / std::cbrt(a); }
// Squaring first makes negative inputs valid: -8 gives 64 and then 4, where std::pow(-8, 2.0 / 3)
// would be NaN. The square could overflow for very large inputs, but with the row's limit of 1e6
// it reaches just 1e12.
template <class T> T op_pow2o3(T a) { return std::cbrt(a * a); }
// Cubing the root avoids a general power call: 4 gives the root 2 and the result 8. A negative
// input would give NaN, and the rows start at 0.
template <class T> T op_pow3o2(T a) { T s = std::sqrt(a); return s * s * s; }
// Phi(x) = erfc(-x/sqrt 2)/2 through the peers' erfc.
template <class T> T op_cdfnorm(T a) { return T(0.5) * std::erfc(-a * T(0.70710678118654752440)); }
// Wraps a vector erfc into a function of the same shape, so it nests inside the ordinary loop as
// d4<cdfnorm_d4<F>>. Going through erfc keeps the lower tail: near x = -12 the result is about
// 1.8e-33, which 0.5 * (1 + erf) would cancel to zero. At x = 0 it gives 0.5 * erfc(0) = 0.5.
template <auto F> __m256d cdfnorm_d4(__m256d x) {
  // The minus sign is folded into the scaling constant, so the argument -x/sqrt 2 costs one
  // multiplication. Dropping it would return the upper tail, 1 - Phi(x).
  return _mm256_mul_pd(_mm256_set1_pd(0.5), F(_mm256_mul_pd(x, _mm256_set1_pd(-0.70710678118654752440))));
}
// The float version, with the constants rounded to single precision. At x = -12 the result is
// still within the normal range of float, so the row's lower end is not dominated by subnormals.
template <auto F> __m256 cdfnorm_f8(__m256 x) {
  return _mm256_mul_ps(_mm256_set1_ps(0.5f), F(_mm256_mul_ps(x, _mm256_set1_ps(-0.70710678f))));
}
// The m_ templates give each std function one address per type; inside them the argument type
// selects the float or the double overload.
template <class T> T m_fabs(T a) { return std::fabs(a); }
// Rounds toward plus infinity: -2.5 gives -2, where m_floor gives -3 and m_trunc gives -2.
template <class T> T m_ceil(T a) { return std::ceil(a); }
template <class T> T m_floor(T a) { return std::floor(a); }
template <class T> T m_trunc(T a) { return std::trunc(a); }
// Halves go away from zero whatever the rounding mode: 2.5 gives 3 and -2.5 gives -3.
template <class T> T m_round(T a) { return std::round(a); }
template <class T> T m_rint(T a) { return std::rint(a); }
// Gives the same values as m_rint but does not raise the inexact flag. The SLEEF peer of the
// NearbyInt rows is its rint function for that reason: the values agree.
template <class T> T m_nearbyint(T a) { return std::nearbyint(a); }

// Boost.Math's scalar inverses, in a loop: the peers of the inverse error functions, which
// neither SLEEF nor the C library has. "boost" is the default policy, which evaluates a double
// in long double and a float in double; "boost nopromote" the policy of a caller after speed, no
// promotion and every error ignored. Measured on the rows' inputs (3 million random elements
// per row, against the long double evaluation): the default within 0.500 ulp, 1.81 ulp for
// CdfNormInv (its scaling by -sqrt(2) after the call); no promotion up to 3.09 ulp, 3.69 for
// CdfNormInv, so that one counts as a near-full peer, at the reduced levels only.
namespace bpol = boost::math::policies;
using NoPromote = bpol::policy<bpol::promote_double<false>, bpol::promote_float<false>,
                               bpol::domain_error<bpol::ignore_error>, bpol::pole_error<bpol::ignore_error>,
                               bpol::overflow_error<bpol::ignore_error>, bpol::underflow_error<bpol::ignore_error>,
                               bpol::evaluation_error<bpol::ignore_error>>;
// The inverse of erf is finite only strictly between -1 and 1, and the default policy reports bad
// arguments by throwing. The ErfInv rows stay within 0.999, so the timed loop does not reach those
// cases.
template <class T> T b_erfinv(T a) { return boost::math::erf_inv(a); }
// The inverse of erfc takes arguments strictly between 0 and 2; the rows use 0.001 to 1.999.
template <class T> T b_erfcinv(T a) { return boost::math::erfc_inv(a); }
// Inverts Phi(x) = erfc(-x/sqrt 2)/2, giving x = -sqrt 2 times erfc_inv(2p). For p = 0.5 this is
// erfc_inv(1) = 0. The sum a + a doubles exactly, and the rows' range of 0.0005 to 0.9995 becomes
// the 0.001 to 1.999 of the ErfcInv rows.
template <class T> T b_cdfinv(T a) { return T(-1.4142135623730951) * boost::math::erfc_inv(a + a); }
// The policy object is empty and acts through its type, so the choice of evaluation is made at
// compile time and costs nothing in the loop.
template <class T> T b_erfinv_np(T a) { return boost::math::erf_inv(a, NoPromote()); }
template <class T> T b_erfcinv_np(T a) { return boost::math::erfc_inv(a, NoPromote()); }
// The same identity as b_cdfinv without promotion; the scaling adds its own rounding on top of the
// larger error, and its rows use class Vec where the other nopromote peers use U35.
template <class T> T b_cdfinv_np(T a) { return T(-1.4142135623730951) * boost::math::erfc_inv(a + a, NoPromote()); }

// One row of the benchmark. Rows are written as positional lists in mappings(), so inserting or
// reordering fields here changes the meaning of each list. The fields with defaults must stay at
// the end, where a row can leave them out.
struct Mapping {
  // The suffix gives the element type: 64f is double, 32f float, and a final c marks complex data.
  // The peers of the row must be instances for that type, since their signatures do not show it.
  std::string record;      // "Exp_64f"
  // Chosen inside each function's domain, for example from 1 for Acosh and within 0.99 for Atanh.
  // In complex rows the range applies to each part.
  double lo, hi;           // the inputs: uniform in [lo, hi] (second source: [lo2, hi2])
  // Rows with one source leave both at 0, and their peers ignore the second source.
  double lo2, hi2;
  // True for the rows whose peer list ends with a Copy entry; the two have to be kept in step when
  // a row is edited.
  bool simple;             // the copy bound is shown
  std::vector<Peer> peers;
  // Distinguishes rows that share a record, as in Sin_64f with and without "huge", so a record
  // name alone does not identify a row.
  const char* label = "";  // a second range of one record is a row of its own ("huge")
  // Has to be placed in g_powx_constant before the row's peers run, because they read the global
  // and not this field. Being the last field, it can be given in a positional list only together
  // with a label.
  double constant = 2.5;   // Powx rows: the exponent
};

// Used where the scalar peer is an operator or a composed function. The argument must not contain
// a comma outside parentheses, since the preprocessor would split it; op_sqr<D> is fine.
#define QX_LIBM(T, f) Peer{"libm", Class::Exact, loop1<T, f>}
// The name is pasted between the fixed parts: QX_U10D(exp) becomes Sleef_expd4_u10avx2. A function
// without a u10 version fails to compile here, so Sqrt, Hypot and Erfc write their SLEEF entries
// out in full.
#define QX_U10D(name) Peer{"sleef u10", Class::U10, d4<Sleef_##name##d4_u10avx2>}
// Used only in rows whose function is also offered at 3.5 ulps; Exp and Asinh, for example, list
// no such peer.
#define QX_U35D(name) Peer{"sleef u35", Class::U35, d4<Sleef_##name##d4_u35avx2>}
// The float stem has f8 in place of d4, so QX_U10F(exp) becomes Sleef_expf8_u10avx2.
#define QX_U10F(name) Peer{"sleef u10", Class::U10, f8<Sleef_##name##f8_u10avx2>}
#define QX_U35F(name) Peer{"sleef u35", Class::U35, f8<Sleef_##name##f8_u35avx2>}
#define QX_VECD(name) Peer{"libmvec", Class::Vec, d4<_ZGVdN4v_##name>}
// Adds the f suffix itself: QX_VECF(exp) becomes _ZGVdN8v_expf. Pass the bare name, without std::
// or a leading ::.
#define QX_VECF(name) Peer{"libmvec", Class::Vec, f8<_ZGVdN8v_##name##f>}
// The name is used as written, so callers pass std::exp and the double parameter of loop1 picks
// the overload.
#define QX_SCALAR(name) Peer{"libm", Class::U10, loop1<double, name>}
// Pasting joins f to the last token of the argument, so ::exp becomes ::expf, the C library's
// float function in the global namespace.
#define QX_SCALARF(name) Peer{"libm", Class::U10, loop1<float, name##f>}
// T must match the row's type, as it decides the number of bytes moved: 8 per element for D, 4 for
// F. The complex rows use cx_copy instead, which doubles the count.
#define QX_COPY(T) Peer{"copy", Class::Copy, copy<T>}
// For rows with two sources; using QX_COPY there would leave out the second source's memory
// traffic and set the bound too low.
#define QX_COPY2(T) Peer{"copy", Class::Copy, copy2<T>}
// For Modf, the real operation with a copy bound that writes two destinations.
#define QX_COPY_DUAL(T) Peer{"copy", Class::Copy, copy_dual<T>}

// Builds the whole table anew at each call and returns it by value, with a string and a peer
// vector per row, so a caller does best to call it once outside any timed region and keep the
// result.
inline std::vector<Mapping> mappings() {
  using D = double;
  using F = float;
  // Each entry gives the record, the first range, the second range, the simple flag and the peers,
  // then optionally a label and a Powx exponent. "huge" rows stop at 1e38 for float and 1e300 for
  // double, below the largest finite values of about 3.4e38 and 1.8e308. A new row needs peers of
  // the record's element type and source count, because PeerFn erases both and the compiler cannot
  // catch a mismatch. The Powx rows with special exponents repeat one peer list and differ in
  // label and constant.
  return {
      // Real arithmetic and rounding: exact results; the loop is the C operator or function.
      {"Abs_64f", -100, 100, 0, 0, true, {Peer{"sleef", Class::Exact, d4<Sleef_fabsd4_avx2>}, QX_LIBM(D, m_fabs<D>), QX_COPY(D)}},
      {"Abs_32f", -100, 100, 0, 0, true, {Peer{"sleef", Class::Exact, f8<Sleef_fabsf8_avx2>}, QX_LIBM(F, m_fabs<F>), QX_COPY(F)}},
      {"Add_64f", -100, 100, -100, 100, true, {Peer{"libm", Class::Exact, loop2<D, op_add<D>>}, QX_COPY2(D)}},
      {"Add_32f", -100, 100, -100, 100, true, {Peer{"libm", Class::Exact, loop2<F, op_add<F>>}, QX_COPY2(F)}},
      {"Sub_64f", -100, 100, -100, 100, true, {Peer{"libm", Class::Exact, loop2<D, op_sub<D>>}, QX_COPY2(D)}},
      {"Sub_32f", -100, 100, -100, 100, true, {Peer{"libm", Class::Exact, loop2<F, op_sub<F>>}, QX_COPY2(F)}},
      {"Mul_64f", -100, 100, -100, 100, true, {Peer{"libm", Class::Exact, loop2<D, op_mul<D>>}, QX_COPY2(D)}},
      {"Mul_32f", -100, 100, -100, 100, true, {Peer{"libm", Class::Exact, loop2<F, op_mul<F>>}, QX_COPY2(F)}},
      {"Sqr_64f", -100, 100, 0, 0, true, {QX_LIBM(D, op_sqr<D>), QX_COPY(D)}},
      {"Sqr_32f", -100, 100, 0, 0, true, {QX_LIBM(F, op_sqr<F>), QX_COPY(F)}},
      {"Div_64f", -100, 100, 0.5, 2, true, {Peer{"libm", Class::Exact, loop2<D, op_div<D>>}, QX_COPY2(D)}},
      {"Div_32f", -100, 100, 0.5, 2, true, {Peer{"libm", Class::Exact, loop2<F, op_div<F>>}, QX_COPY2(F)}},
      {"Inv_64f", 0.5, 100, 0, 0, true, {QX_LIBM(D, op_inv<D>), QX_COPY(D)}},
      {"Inv_32f", 0.5, 100, 0, 0, true, {QX_LIBM(F, op_inv<F>), QX_COPY(F)}},
      {"Ceil_64f", -100, 100, 0, 0, true, {Peer{"sleef", Class::Exact, d4<Sleef_ceild4_avx2>}, QX_LIBM(D, m_ceil<D>), QX_COPY(D)}},
      {"Ceil_32f", -100, 100, 0, 0, true, {Peer{"sleef", Class::Exact, f8<Sleef_ceilf8_avx2>}, QX_LIBM(F, m_ceil<F>), QX_COPY(F)}},
      {"Floor_64f", -100, 100, 0, 0, true, {Peer{"sleef", Class::Exact, d4<Sleef_floord4_avx2>}, QX_LIBM(D, m_floor<D>), QX_COPY(D)}},
      {"Floor_32f", -100, 100, 0, 0, true, {Peer{"sleef", Class::Exact, f8<Sleef_floorf8_avx2>}, QX_LIBM(F, m_floor<F>), QX_COPY(F)}},
      {"Trunc_64f", -100, 100, 0, 0, true, {Peer{"sleef", Class::Exact, d4<Sleef_truncd4_avx2>}, QX_LIBM(D, m_trunc<D>), QX_COPY(D)}},
      {"Trunc_32f", -100, 100, 0, 0, true, {Peer{"sleef", Class::Exact, f8<Sleef_truncf8_avx2>}, QX_LIBM(F, m_trunc<F>), QX_COPY(F)}},
      {"Round_64f", -100, 100, 0, 0, true, {Peer{"sleef", Class::Exact, d4<Sleef_roundd4_avx2>}, QX_LIBM(D, m_round<D>), QX_COPY(D)}},
      {"Round_32f", -100, 100, 0, 0, true, {Peer{"sleef", Class::Exact, f8<Sleef_roundf8_avx2>}, QX_LIBM(F, m_round<F>), QX_COPY(F)}},
      {"Rint_64f", -100, 100, 0, 0, true, {Peer{"sleef", Class::Exact, d4<Sleef_rintd4_avx2>}, QX_LIBM(D, m_rint<D>), QX_COPY(D)}},
      {"Rint_32f", -100, 100, 0, 0, true, {Peer{"sleef", Class::Exact, f8<Sleef_rintf8_avx2>}, QX_LIBM(F, m_rint<F>), QX_COPY(F)}},
      {"NearbyInt_64f", -100, 100, 0, 0, true, {Peer{"sleef", Class::Exact, d4<Sleef_rintd4_avx2>}, QX_LIBM(D, m_nearbyint<D>), QX_COPY(D)}},
      {"NearbyInt_32f", -100, 100, 0, 0, true, {Peer{"sleef", Class::Exact, f8<Sleef_rintf8_avx2>}, QX_LIBM(F, m_nearbyint<F>), QX_COPY(F)}},
      {"Frac_64f", -100, 100, 0, 0, true, {QX_LIBM(D, op_frac<D>), QX_COPY(D)}},
      {"Frac_32f", -100, 100, 0, 0, true, {QX_LIBM(F, op_frac<F>), QX_COPY(F)}},
      {"Modf_64f", -100, 100, 0, 0, true, {Peer{"sleef", Class::Exact, modf_d4}, Peer{"libm", Class::Exact, modf_loop<D>}, QX_COPY_DUAL(D)}},
      {"Modf_32f", -100, 100, 0, 0, true, {Peer{"sleef", Class::Exact, modf_f8}, Peer{"libm", Class::Exact, modf_loop<F>}, QX_COPY_DUAL(F)}},
      // Exponentials and logarithms.
      {"Exp_64f", -20, 20, 0, 0, false, {QX_U10D(exp), QX_VECD(exp), QX_SCALAR(std::exp)}},
      {"Exp_32f", -20, 20, 0, 0, false, {QX_U10F(exp), QX_VECF(exp), QX_SCALARF(::exp)}},
      {"Expm1_64f", -5, 5, 0, 0, false, {QX_U10D(expm1), QX_VECD(expm1), QX_SCALAR(std::expm1)}},
      {"Expm1_32f", -5, 5, 0, 0, false, {QX_U10F(expm1), QX_VECF(expm1), QX_SCALARF(::expm1)}},
      {"Ln_64f", 1e-3, 1e3, 0, 0, false, {QX_U10D(log), QX_U35D(log), QX_VECD(log), QX_SCALAR(std::log)}},
      {"Ln_32f", 1e-3, 1e3, 0, 0, false, {QX_U10F(log), QX_U35F(log), QX_VECF(log), QX_SCALARF(::log)}},
      {"Log10_64f", 1e-3, 1e3, 0, 0, false, {QX_U10D(log10), QX_VECD(log10), QX_SCALAR(std::log10)}},
      {"Log10_32f", 1e-3, 1e3, 0, 0, false, {QX_U10F(log10), QX_VECF(log10), QX_SCALARF(::log10)}},
      {"Log1p_64f", -0.5, 10, 0, 0, false, {QX_U10D(log1p), QX_VECD(log1p), QX_SCALAR(std::log1p)}},
      {"Log1p_32f", -0.5, 10, 0, 0, false, {QX_U10F(log1p), QX_VECF(log1p), QX_SCALARF(::log1p)}},
      // Later subsystems: the peers that exist for them, so that their kernels are measured as
      // they land.
      {"Sin_32f", -1e4, 1e4, 0, 0, false, {QX_U10F(sin), QX_U35F(sin), QX_VECF(sin), QX_SCALARF(::sin)}},
      {"Sin_32f", 1e5, 1e38, 0, 0, false, {QX_U10F(sin), QX_U35F(sin), QX_VECF(sin), QX_SCALARF(::sin)}, "huge"},
      // The trigonometric functions on |x| < 10^4 and, as a second row, on huge x.
      {"Cos_64f", -1e4, 1e4, 0, 0, false, {QX_U10D(cos), QX_U35D(cos), QX_VECD(cos), QX_SCALAR(std::cos)}},
      {"Cos_64f", 1e5, 1e300, 0, 0, false, {QX_U10D(cos), QX_U35D(cos), QX_VECD(cos), QX_SCALAR(std::cos)}, "huge"},
      {"Sin_64f", -1e4, 1e4, 0, 0, false, {QX_U10D(sin), QX_U35D(sin), QX_VECD(sin), QX_SCALAR(std::sin)}},
      {"Sin_64f", 1e5, 1e300, 0, 0, false, {QX_U10D(sin), QX_U35D(sin), QX_VECD(sin), QX_SCALAR(std::sin)}, "huge"},
      {"SinCos_64f", -1e4, 1e4, 0, 0, false, {Peer{"sleef u10", Class::U10, sincos_d4<Sleef_sincosd4_u10avx2>}, Peer{"sleef u35", Class::U35, sincos_d4<Sleef_sincosd4_u35avx2>}, Peer{"libm", Class::U10, sincos_loop<D>}}},
      {"SinCos_64f", 1e5, 1e300, 0, 0, false, {Peer{"sleef u10", Class::U10, sincos_d4<Sleef_sincosd4_u10avx2>}, Peer{"sleef u35", Class::U35, sincos_d4<Sleef_sincosd4_u35avx2>}, Peer{"libm", Class::U10, sincos_loop<D>}}, "huge"},
      {"Cos_32f", -1e4, 1e4, 0, 0, false, {QX_U10F(cos), QX_U35F(cos), QX_VECF(cos), QX_SCALARF(::cos)}},
      {"Cos_32f", 1e5, 1e38, 0, 0, false, {QX_U10F(cos), QX_U35F(cos), QX_VECF(cos), QX_SCALARF(::cos)}, "huge"},
      {"SinCos_32f", -1e4, 1e4, 0, 0, false, {Peer{"sleef u10", Class::U10, sincos_f8<Sleef_sincosf8_u10avx2>}, Peer{"sleef u35", Class::U35, sincos_f8<Sleef_sincosf8_u35avx2>}, Peer{"libm", Class::U10, sincos_loop<F>}}},
      {"SinCos_32f", 1e5, 1e38, 0, 0, false, {Peer{"sleef u10", Class::U10, sincos_f8<Sleef_sincosf8_u10avx2>}, Peer{"sleef u35", Class::U35, sincos_f8<Sleef_sincosf8_u35avx2>}, Peer{"libm", Class::U10, sincos_loop<F>}}, "huge"},
      {"CIS_32fc", -1e4, 1e4, 0, 0, false, {Peer{"sleef u10", Class::U10, cis_f8<Sleef_sincosf8_u10avx2>}, Peer{"sleef u35", Class::U35, cis_f8<Sleef_sincosf8_u35avx2>}, Peer{"libm", Class::U10, cis_loop<F>}}},
      {"CIS_32fc", 1e5, 1e38, 0, 0, false, {Peer{"sleef u10", Class::U10, cis_f8<Sleef_sincosf8_u10avx2>}, Peer{"sleef u35", Class::U35, cis_f8<Sleef_sincosf8_u35avx2>}, Peer{"libm", Class::U10, cis_loop<F>}}, "huge"},
      {"CIS_64fc", -1e4, 1e4, 0, 0, false, {Peer{"sleef u10", Class::U10, cis_d4<Sleef_sincosd4_u10avx2>}, Peer{"sleef u35", Class::U35, cis_d4<Sleef_sincosd4_u35avx2>}, Peer{"libm", Class::U10, cis_loop<D>}}},
      {"CIS_64fc", 1e5, 1e300, 0, 0, false, {Peer{"sleef u10", Class::U10, cis_d4<Sleef_sincosd4_u10avx2>}, Peer{"sleef u35", Class::U35, cis_d4<Sleef_sincosd4_u35avx2>}, Peer{"libm", Class::U10, cis_loop<D>}}, "huge"},
      {"Tan_64f", -1e4, 1e4, 0, 0, false, {QX_U10D(tan), QX_U35D(tan), QX_VECD(tan), QX_SCALAR(std::tan)}},
      {"Tan_64f", 1e5, 1e300, 0, 0, false, {QX_U10D(tan), QX_U35D(tan), QX_VECD(tan), QX_SCALAR(std::tan)}, "huge"},
      {"Tan_32f", -1e4, 1e4, 0, 0, false, {QX_U10F(tan), QX_U35F(tan), QX_VECF(tan), QX_SCALARF(::tan)}},
      {"Tan_32f", 1e5, 1e38, 0, 0, false, {QX_U10F(tan), QX_U35F(tan), QX_VECF(tan), QX_SCALARF(::tan)}, "huge"},
      {"Tan_32f", -8000, 8000, 0, 0, false, {QX_U10F(tan), QX_U35F(tan), QX_VECF(tan), QX_SCALARF(::tan)}, "within 8000"},
      {"Sqrt_64f", 0, 1e6, 0, 0, false, {Peer{"hw sqrt", Class::Exact, d4<hw_sqrt_d4>}, Peer{"sleef u05", Class::U10, d4<Sleef_sqrtd4_u05avx2>}, QX_U35D(sqrt), QX_SCALAR(std::sqrt)}},
      {"Sqrt_32f", 0, 1e6, 0, 0, false, {Peer{"hw sqrt", Class::Exact, f8<hw_sqrt_f8>}, Peer{"sleef u05", Class::U10, f8<Sleef_sqrtf8_u05avx2>}, QX_U35F(sqrt), QX_SCALARF(::sqrt)}},
      {"InvSqrt_64f", 1e-3, 1e6, 0, 0, false, {Peer{"hw 1/sqrt", Class::U10, d4<hw_rsqrt_d4>}, QX_LIBM(D, op_inv_sqrt<D>)}},
      {"InvSqrt_32f", 1e-3, 1e6, 0, 0, false, {Peer{"hw 1/sqrt", Class::U10, f8<hw_rsqrt_f8>}, QX_LIBM(F, op_inv_sqrt<F>)}},
      {"Cbrt_64f", -1e6, 1e6, 0, 0, false, {QX_U10D(cbrt), QX_U35D(cbrt), QX_VECD(cbrt), QX_SCALAR(std::cbrt)}},
      {"Cbrt_32f", -1e6, 1e6, 0, 0, false, {QX_U10F(cbrt), QX_U35F(cbrt), QX_VECF(cbrt), QX_SCALARF(::cbrt)}},
      {"InvCbrt_64f", 1e-3, 1e6, 0, 0, false, {QX_LIBM(D, op_inv_cbrt<D>)}},
      {"InvCbrt_32f", 1e-3, 1e6, 0, 0, false, {QX_LIBM(F, op_inv_cbrt<F>)}},
      {"Pow2o3_64f", -1e6, 1e6, 0, 0, false, {QX_LIBM(D, op_pow2o3<D>)}},
      {"Pow2o3_32f", -1e6, 1e6, 0, 0, false, {QX_LIBM(F, op_pow2o3<F>)}},
      {"Pow3o2_64f", 0, 1e6, 0, 0, false, {QX_LIBM(D, op_pow3o2<D>)}},
      {"Pow3o2_32f", 0, 1e6, 0, 0, false, {QX_LIBM(F, op_pow3o2<F>)}},
      {"Hypot_64f", -1e3, 1e3, -1e3, 1e3, false, {Peer{"sleef u05", Class::U10, d4b<Sleef_hypotd4_u05avx2>}, Peer{"sleef u35", Class::U35, d4b<Sleef_hypotd4_u35avx2>}, Peer{"libmvec", Class::Vec, d4b<_ZGVdN4vv_hypot>}, Peer{"libm", Class::U10, loop2<D, std::hypot>}}},
      {"Hypot_32f", -1e3, 1e3, -1e3, 1e3, false, {Peer{"sleef u05", Class::U10, f8b<Sleef_hypotf8_u05avx2>}, Peer{"sleef u35", Class::U35, f8b<Sleef_hypotf8_u35avx2>}, Peer{"libmvec", Class::Vec, f8b<_ZGVdN8vv_hypotf>}, Peer{"libm", Class::U10, loop2<F, ::hypotf>}}},
      {"Pow_64f", 0.1, 10, -10, 10, false, {Peer{"sleef u10", Class::U10, d4b<Sleef_powd4_u10avx2>}, Peer{"libmvec", Class::Vec, d4b<_ZGVdN4vv_pow>}, Peer{"libm", Class::U10, loop2<D, std::pow>}}},
      {"Pow_32f", 0.1, 10, -10, 10, false, {Peer{"sleef u10", Class::U10, f8b<Sleef_powf8_u10avx2>}, Peer{"libmvec", Class::Vec, f8b<_ZGVdN8vv_powf>}, Peer{"libm", Class::U10, loop2<F, ::powf>}}},
      {"Powx_64f", 0.1, 10, 0, 0, false, {Peer{"sleef u10", Class::U10, d4_pow_const<Sleef_powd4_u10avx2>}, Peer{"libmvec", Class::Vec, d4_pow_const<_ZGVdN4vv_pow>}, Peer{"libm", Class::U10, pow_const_loop<D>}}},
      // Powx with the exponents that have a path of their own at some level (a copy, a square,
      // a product chain, a hand-off to another kernel), against the same power peers.
#define QX_POWX64_ROW(label, b) \
      {"Powx_64f", 0.1, 10, 0, 0, false, {Peer{"sleef u10", Class::U10, d4_pow_const<Sleef_powd4_u10avx2>}, Peer{"libmvec", Class::Vec, d4_pow_const<_ZGVdN4vv_pow>}, Peer{"libm", Class::U10, pow_const_loop<D>}}, label, b}
      QX_POWX64_ROW("b=1", 1.0), QX_POWX64_ROW("b=2", 2.0), QX_POWX64_ROW("b=3", 3.0), QX_POWX64_ROW("b=7", 7.0),
      QX_POWX64_ROW("b=0.5", 0.5), QX_POWX64_ROW("b=-0.5", -0.5), QX_POWX64_ROW("b=1.5", 1.5),
      QX_POWX64_ROW("b=-1", -1.0), QX_POWX64_ROW("b=-2", -2.0), QX_POWX64_ROW("b=-4", -4.0),
      QX_POWX64_ROW("b=1/3", 1.0 / 3), QX_POWX64_ROW("b=-1/3", -1.0 / 3), QX_POWX64_ROW("b=2/3", 2.0 / 3),
#undef QX_POWX64_ROW
      {"Powx_32f", 0.1, 10, 0, 0, false, {Peer{"sleef u10", Class::U10, f8_pow_const<Sleef_powf8_u10avx2>}, Peer{"libmvec", Class::Vec, f8_pow_const<_ZGVdN8vv_powf>}, Peer{"libm", Class::U10, pow_const_loop<F>}}},
      {"Asin_64f", -1, 1, 0, 0, false, {QX_U10D(asin), QX_U35D(asin), QX_VECD(asin), QX_SCALAR(std::asin)}},
      {"Asin_32f", -1, 1, 0, 0, false, {QX_U10F(asin), QX_U35F(asin), QX_VECF(asin), QX_SCALARF(::asin)}},
      {"Acos_64f", -1, 1, 0, 0, false, {QX_U10D(acos), QX_U35D(acos), QX_VECD(acos), QX_SCALAR(std::acos)}},
      {"Acos_32f", -1, 1, 0, 0, false, {QX_U10F(acos), QX_U35F(acos), QX_VECF(acos), QX_SCALARF(::acos)}},
      {"Atan_64f", -10, 10, 0, 0, false, {QX_U10D(atan), QX_U35D(atan), QX_VECD(atan), QX_SCALAR(std::atan)}},
      {"Atan_32f", -10, 10, 0, 0, false, {QX_U10F(atan), QX_U35F(atan), QX_VECF(atan), QX_SCALARF(::atan)}},
      {"Atan2_64f", -10, 10, -10, 10, false, {Peer{"sleef u10", Class::U10, d4b<Sleef_atan2d4_u10avx2>}, Peer{"sleef u35", Class::U35, d4b<Sleef_atan2d4_u35avx2>}, Peer{"libmvec", Class::Vec, d4b<_ZGVdN4vv_atan2>}, Peer{"libm", Class::U10, loop2<D, std::atan2>}}},
      {"Atan2_32f", -10, 10, -10, 10, false, {Peer{"sleef u10", Class::U10, f8b<Sleef_atan2f8_u10avx2>}, Peer{"sleef u35", Class::U35, f8b<Sleef_atan2f8_u35avx2>}, Peer{"libmvec", Class::Vec, f8b<_ZGVdN8vv_atan2f>}, Peer{"libm", Class::U10, loop2<F, ::atan2f>}}},
      {"Sinh_64f", -10, 10, 0, 0, false, {QX_U10D(sinh), QX_U35D(sinh), QX_VECD(sinh), QX_SCALAR(std::sinh)}},
      {"Sinh_32f", -10, 10, 0, 0, false, {QX_U10F(sinh), QX_U35F(sinh), QX_VECF(sinh), QX_SCALARF(::sinh)}},
      {"Cosh_64f", -10, 10, 0, 0, false, {QX_U10D(cosh), QX_U35D(cosh), QX_VECD(cosh), QX_SCALAR(std::cosh)}},
      {"Cosh_32f", -10, 10, 0, 0, false, {QX_U10F(cosh), QX_U35F(cosh), QX_VECF(cosh), QX_SCALARF(::cosh)}},
      {"Tanh_64f", -10, 10, 0, 0, false, {QX_U10D(tanh), QX_U35D(tanh), QX_VECD(tanh), QX_SCALAR(std::tanh)}},
      {"Tanh_32f", -10, 10, 0, 0, false, {QX_U10F(tanh), QX_U35F(tanh), QX_VECF(tanh), QX_SCALARF(::tanh)}},
      {"Asinh_64f", -10, 10, 0, 0, false, {QX_U10D(asinh), QX_VECD(asinh), QX_SCALAR(std::asinh)}},
      {"Asinh_32f", -10, 10, 0, 0, false, {QX_U10F(asinh), QX_VECF(asinh), QX_SCALARF(::asinh)}},
      {"Acosh_64f", 1, 100, 0, 0, false, {QX_U10D(acosh), QX_VECD(acosh), QX_SCALAR(std::acosh)}},
      {"Acosh_32f", 1, 100, 0, 0, false, {QX_U10F(acosh), QX_VECF(acosh), QX_SCALARF(::acosh)}},
      {"Atanh_64f", -0.99, 0.99, 0, 0, false, {QX_U10D(atanh), QX_VECD(atanh), QX_SCALAR(std::atanh)}},
      {"Atanh_32f", -0.99, 0.99, 0, 0, false, {QX_U10F(atanh), QX_VECF(atanh), QX_SCALARF(::atanh)}},
      {"Erf_64f", -5, 5, 0, 0, false, {QX_U10D(erf), QX_VECD(erf), QX_SCALAR(std::erf)}},
      {"Erf_32f", -5, 5, 0, 0, false, {QX_U10F(erf), QX_VECF(erf), QX_SCALARF(::erf)}},
      {"Erfc_64f", -5, 20, 0, 0, false, {Peer{"sleef u15", Class::U10, d4<Sleef_erfcd4_u15avx2>}, QX_VECD(erfc), QX_SCALAR(std::erfc)}},
      {"Erfc_32f", -5, 9, 0, 0, false, {Peer{"sleef u15", Class::U10, f8<Sleef_erfcf8_u15avx2>}, QX_VECF(erfc), QX_SCALARF(::erfc)}},
      {"CdfNorm_64f", -12, 8, 0, 0, false, {Peer{"sleef u15", Class::U10, d4<cdfnorm_d4<Sleef_erfcd4_u15avx2>>}, Peer{"libmvec", Class::Vec, d4<cdfnorm_d4<_ZGVdN4v_erfc>>}, Peer{"libm", Class::U10, loop1<double, op_cdfnorm<double>>}}},
      {"CdfNorm_32f", -12, 8, 0, 0, false, {Peer{"sleef u15", Class::U10, f8<cdfnorm_f8<Sleef_erfcf8_u15avx2>>}, Peer{"libmvec", Class::Vec, f8<cdfnorm_f8<_ZGVdN8v_erfcf>>}, Peer{"libm", Class::U10, loop1<float, op_cdfnorm<float>>}}},
      {"ErfInv_64f", -0.999, 0.999, 0, 0, false, {Peer{"boost", Class::U10, loop1<D, b_erfinv<D>>}, Peer{"boost nopromote", Class::U35, loop1<D, b_erfinv_np<D>>}}},
      {"ErfInv_32f", -0.999, 0.999, 0, 0, false, {Peer{"boost", Class::U10, loop1<F, b_erfinv<F>>}, Peer{"boost nopromote", Class::U35, loop1<F, b_erfinv_np<F>>}}},
      {"ErfcInv_64f", 0.001, 1.999, 0, 0, false, {Peer{"boost", Class::U10, loop1<D, b_erfcinv<D>>}, Peer{"boost nopromote", Class::U35, loop1<D, b_erfcinv_np<D>>}}},
      {"ErfcInv_32f", 0.001, 1.999, 0, 0, false, {Peer{"boost", Class::U10, loop1<F, b_erfcinv<F>>}, Peer{"boost nopromote", Class::U35, loop1<F, b_erfcinv_np<F>>}}},
      {"CdfNormInv_64f", 0.0005, 0.9995, 0, 0, false, {Peer{"boost", Class::U10, loop1<D, b_cdfinv<D>>}, Peer{"boost nopromote", Class::Vec, loop1<D, b_cdfinv_np<D>>}}},
      {"CdfNormInv_32f", 0.0005, 0.9995, 0, 0, false, {Peer{"boost", Class::U10, loop1<F, b_cdfinv<F>>}, Peer{"boost nopromote", Class::Vec, loop1<F, b_cdfinv_np<F>>}}},
      {"Add_64fc", -100, 100, -100, 100, true, {Peer{"libm", Class::Exact, cx_add<D>}, Peer{"copy", Class::Copy, cx_copy2<D>}}},
      {"Sub_64fc", -100, 100, -100, 100, true, {Peer{"libm", Class::Exact, cx_sub<D>}, Peer{"copy", Class::Copy, cx_copy2<D>}}},
      {"Conj_64fc", -100, 100, 0, 0, true, {Peer{"libm", Class::Exact, cx_conj<D>}, Peer{"copy", Class::Copy, cx_copy<D>}}},
      {"Mul_64fc", -100, 100, -100, 100, false, {Peer{"libm", Class::Exact, cx_mul<D>}}},
      {"MulByConj_64fc", -100, 100, -100, 100, false, {Peer{"libm", Class::Exact, cx_mulbyconj<D>}}},
      {"Div_64fc", -100, 100, 0.5, 2, false, {Peer{"libm", Class::Exact, cx_div<D>}}},
      {"Abs_64fc", -100, 100, 0, 0, false, {Peer{"libm", Class::U10, cx_abs<D>}}},
      {"Arg_64fc", -100, 100, 0, 0, false, {Peer{"libm", Class::U10, cx_arg<D>}}},
      {"Add_32fc", -100, 100, -100, 100, true, {Peer{"libm", Class::Exact, cx_add<F>}, Peer{"copy", Class::Copy, cx_copy2<F>}}},
      {"Sub_32fc", -100, 100, -100, 100, true, {Peer{"libm", Class::Exact, cx_sub<F>}, Peer{"copy", Class::Copy, cx_copy2<F>}}},
      {"Conj_32fc", -100, 100, 0, 0, true, {Peer{"libm", Class::Exact, cx_conj<F>}, Peer{"copy", Class::Copy, cx_copy<F>}}},
      {"Mul_32fc", -100, 100, -100, 100, false, {Peer{"libm", Class::Exact, cx_mul<F>}}},
      {"MulByConj_32fc", -100, 100, -100, 100, false, {Peer{"libm", Class::Exact, cx_mulbyconj<F>}}},
      {"Div_32fc", -100, 100, 0.5, 2, false, {Peer{"libm", Class::Exact, cx_div<F>}}},
      {"Abs_32fc", -100, 100, 0, 0, false, {Peer{"libm", Class::U10, cx_abs<F>}}},
      {"Arg_32fc", -100, 100, 0, 0, false, {Peer{"libm", Class::U10, cx_arg<F>}}},
      {"Cos_64fc", -10, 10, 0, 0, false, {Peer{"libm", Class::U10, cx_fn<D, ccos>}}},
      {"Cosh_64fc", -10, 10, 0, 0, false, {Peer{"libm", Class::U10, cx_fn<D, ccosh>}}},
      {"Sin_64fc", -10, 10, 0, 0, false, {Peer{"libm", Class::U10, cx_fn<D, csin>}}},
      {"Sinh_64fc", -10, 10, 0, 0, false, {Peer{"libm", Class::U10, cx_fn<D, csinh>}}},
      {"Log10_64fc", -10, 10, 0, 0, false, {Peer{"libm", Class::U10, cx_fn<D, clog10>}}},
      {"Pow_64fc", 0.5, 2, -1, 1, false, {Peer{"libm", Class::U10, cx_fn2<D, cpow>}}},
      {"Cos_32fc", -10, 10, 0, 0, false, {Peer{"libm", Class::U10, cx_fn<F, ccosf>}}},
      {"Cosh_32fc", -10, 10, 0, 0, false, {Peer{"libm", Class::U10, cx_fn<F, ccoshf>}}},
      {"Sin_32fc", -10, 10, 0, 0, false, {Peer{"libm", Class::U10, cx_fn<F, csinf>}}},
      {"Sinh_32fc", -10, 10, 0, 0, false, {Peer{"libm", Class::U10, cx_fn<F, csinhf>}}},
      {"Log10_32fc", -10, 10, 0, 0, false, {Peer{"libm", Class::U10, cx_fn<F, clog10f>}}},
      {"Tan_64fc", -10, 10, 0, 0, false, {Peer{"libm", Class::U10, cx_fn<D, ctan>}}},
      {"Tanh_64fc", -10, 10, 0, 0, false, {Peer{"libm", Class::U10, cx_fn<D, ctanh>}}},
      {"Tan_32fc", -10, 10, 0, 0, false, {Peer{"libm", Class::U10, cx_fn<F, ctanf>}}},
      {"Tanh_32fc", -10, 10, 0, 0, false, {Peer{"libm", Class::U10, cx_fn<F, ctanhf>}}},
      {"Pow_32fc", 0.5, 2, -1, 1, false, {Peer{"libm", Class::U10, cx_fn2<F, cpowf>}}},
      {"Powx_64fc", 0.5, 2, 0, 0, false, {Peer{"libm", Class::U10, cx_pow_const<D, cpow>}}},
      {"Powx_32fc", 0.5, 2, 0, 0, false, {Peer{"libm", Class::U10, cx_pow_const<F, cpowf>}}},
      // The inverse functions: both parts uniform in [-2, 2] (both sides of the cuts at +-1).
      {"Acos_64fc", -2, 2, 0, 0, false, {Peer{"libm", Class::U10, cx_fn<D, cacos>}}},
      {"Acosh_64fc", -2, 2, 0, 0, false, {Peer{"libm", Class::U10, cx_fn<D, cacosh>}}},
      {"Asin_64fc", -2, 2, 0, 0, false, {Peer{"libm", Class::U10, cx_fn<D, casin>}}},
      {"Asinh_64fc", -2, 2, 0, 0, false, {Peer{"libm", Class::U10, cx_fn<D, casinh>}}},
      {"Atan_64fc", -2, 2, 0, 0, false, {Peer{"libm", Class::U10, cx_fn<D, catan>}}},
      {"Atanh_64fc", -2, 2, 0, 0, false, {Peer{"libm", Class::U10, cx_fn<D, catanh>}}},
      {"Acos_32fc", -2, 2, 0, 0, false, {Peer{"libm", Class::U10, cx_fn<F, cacosf>}}},
      {"Acosh_32fc", -2, 2, 0, 0, false, {Peer{"libm", Class::U10, cx_fn<F, cacoshf>}}},
      {"Asin_32fc", -2, 2, 0, 0, false, {Peer{"libm", Class::U10, cx_fn<F, casinf>}}},
      {"Asinh_32fc", -2, 2, 0, 0, false, {Peer{"libm", Class::U10, cx_fn<F, casinhf>}}},
      {"Atan_32fc", -2, 2, 0, 0, false, {Peer{"libm", Class::U10, cx_fn<F, catanf>}}},
      {"Atanh_32fc", -2, 2, 0, 0, false, {Peer{"libm", Class::U10, cx_fn<F, catanhf>}}},
      // Complex exponential: both parts uniform in [-10, 10] (the vector paths).
      {"Exp_32fc", -10, 10, 0, 0, false, {Peer{"libm", Class::U10, cx_exp<F>}}},
      {"Exp_64fc", -10, 10, 0, 0, false, {Peer{"libm", Class::U10, cx_exp<D>}}},
      // Complex logarithm: parts uniform in [-10, 10] and on the unit circle's band.
      {"Ln_32fc", -10, 10, 0, 0, false, {Peer{"libm", Class::U10, cx_ln<F>}}},
      {"Ln_32fc", -1.01, 1.01, 0, 0, false, {Peer{"libm", Class::U10, cx_ln<F>}}, "near"},
      {"Ln_64fc", -10, 10, 0, 0, false, {Peer{"libm", Class::U10, cx_ln<D>}}},
      {"Ln_64fc", -1.01, 1.01, 0, 0, false, {Peer{"libm", Class::U10, cx_ln<D>}}, "near"},
      // Complex square root against the C library's loop.
      {"Sqrt_64fc", -100, 100, 0, 0, false, {Peer{"libm", Class::U10, cx_sqrt<D>}}},
      {"Sqrt_32fc", -100, 100, 0, 0, false, {Peer{"libm", Class::U10, cx_sqrt<F>}}},
  };
}

}  // namespace qxbench
