/*
 * Turns the function table into a list of callable records and runs them through one generic
 * signature. functions.inc is expanded twice: first into declarations of the exported entries,
 * then, inside build, into one ExportedFunction per row. Each record keeps its function pointers
 * type-erased beside a Form value, and invoke uses that value to restore the exact type before
 * calling. form_info and fill_source work from the same Form, so array sizes and source contents
 * match the signature being called.
 */
#include "support/function_table.h"

#include <immintrin.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

// Declarations of the exported entries, from the function table.
#define QX_ENTRY(op, ty, sfx) extern "C" Status qels##op##_##ty##sfx(QX_PARAMS(QX_FORM(op, ty)));
#include "frame/functions.inc"
#undef QX_ENTRY

namespace qxtest {

// Sizes are per element and a complex element counts both components, so CplxToReal_32fc reads 8
// bytes and writes 4. With two sources or two destinations the size holds for each array, not for
// their sum.
FormInfo form_info(qx::Form form) {
  using F = qx::Form;
  constexpr std::size_t s = 4, d = 8, cs = 8, cd = 16;
  switch (form) {
    case F::Unary_32f: return {1, 1, s, s, Scalar::F32, false, false, false};
    case F::Unary_64f: return {1, 1, d, d, Scalar::F64, false, false, false};
    case F::Unary_32fc: return {1, 1, cs, cs, Scalar::F32, false, true, true};
    case F::Unary_64fc: return {1, 1, cd, cd, Scalar::F64, false, true, true};
    case F::Binary_32f: return {2, 1, s, s, Scalar::F32, false, false, false};
    case F::Binary_64f: return {2, 1, d, d, Scalar::F64, false, false, false};
    case F::Binary_32fc: return {2, 1, cs, cs, Scalar::F32, false, true, true};
    case F::Binary_64fc: return {2, 1, cd, cd, Scalar::F64, false, true, true};
    case F::Dual_32f: return {1, 2, s, s, Scalar::F32, false, false, false};
    case F::Dual_64f: return {1, 2, d, d, Scalar::F64, false, false, false};
    case F::CplxToReal_32fc: return {1, 1, cs, s, Scalar::F32, false, true, false};
    case F::CplxToReal_64fc: return {1, 1, cd, d, Scalar::F64, false, true, false};
    case F::RealToCplx_32fc: return {1, 1, s, cs, Scalar::F32, false, false, true};
    case F::RealToCplx_64fc: return {1, 1, d, cd, Scalar::F64, false, false, true};
    case F::Const_32f: return {1, 1, s, s, Scalar::F32, true, false, false};
    case F::Const_64f: return {1, 1, d, d, Scalar::F64, true, false, false};
    case F::Const_32fc: return {1, 1, cs, cs, Scalar::F32, true, true, true};
    case F::Const_64fc: return {1, 1, cd, cd, Scalar::F64, true, true, true};
  }
  return {};
}

namespace {

// Has no general definition, so build can use only the forms specialized below. Each name is both
// a function type and a Form enumerator, and the specialization ties the two together.
template <class T> qx::Form form_of();
#define QX_FORM_OF(name) \
  template <> [[maybe_unused]] qx::Form form_of<qx::name>() { return qx::Form::name; }
QX_FORM_OF(Unary_32f) QX_FORM_OF(Unary_64f) QX_FORM_OF(Unary_32fc) QX_FORM_OF(Unary_64fc)
QX_FORM_OF(Binary_32f) QX_FORM_OF(Binary_64f) QX_FORM_OF(Binary_32fc) QX_FORM_OF(Binary_64fc)
QX_FORM_OF(Dual_32f) QX_FORM_OF(Dual_64f)
QX_FORM_OF(CplxToReal_32fc) QX_FORM_OF(CplxToReal_64fc)
QX_FORM_OF(RealToCplx_32fc) QX_FORM_OF(RealToCplx_64fc)
QX_FORM_OF(Const_32f) QX_FORM_OF(Const_64f) QX_FORM_OF(Const_32fc) QX_FORM_OF(Const_64fc)
#undef QX_FORM_OF

template <class F> AnyFn as_entry(F* f) { return reinterpret_cast<AnyFn>(f); }

std::vector<ExportedFunction> build() {
  std::vector<ExportedFunction> v;
// The row Exp, 32f, _A21 gives the name qelsExp_32f_A21, the record Exp_32f and the suffix _A21,
// and pairs the exported function with the kernel qx::Exp_32f_A21.
#define QX_ENTRY_I(op, ty, sfx, slot, form)                                                   \
  v.push_back({"qels" #op "_" #ty #sfx, #op "_" #ty, #sfx, qx_slot_##slot, form_of<qx::form>(), \
               as_entry(&qels##op##_##ty##sfx), as_entry(&qx::op##_##ty##sfx),                \
               static_cast<int>(qx::Rec::op##_##ty), &qx::info_##op##_##ty##sfx});
// This extra step lets QX_SLOT and QX_FORM expand before QX_ENTRY_I pastes its arguments; without
// it, qx_slot_ would be joined to the unexpanded text QX_SLOT.
#define QX_ENTRY_J(op, ty, sfx, slot, form) QX_ENTRY_I(op, ty, sfx, slot, form)
#define QX_ENTRY(op, ty, sfx) QX_ENTRY_J(op, ty, sfx, QX_SLOT(sfx), QX_FORM(op, ty))
  [[maybe_unused]] constexpr int qx_slot_nearFull = 0, qx_slot_full = 1, qx_slot_half = 2;
#include "frame/functions.inc"
#undef QX_ENTRY
#undef QX_ENTRY_J
#undef QX_ENTRY_I
  return v;
}

template <class T> T constant_of(const void* bytes, T value) {
  if (bytes != nullptr) std::memcpy(&value, bytes, sizeof value);
  return value;
}

// The double constant narrowed to float without touching the caller's MXCSR: the conversion
// runs in the default mode and the register (flags included) is put back, so a test that calls
// under unmasked exceptions or with live flags sees only what the kernel does (1/3, say, is
// inexact in float).
float narrow_quietly(double c) {
  const unsigned saved = _mm_getcsr();
  // Rounding to nearest gives the kernel the same float in every caller mode. Under round-down,
  // 1/3 would narrow to 0x3eaaaaaa instead of 0x3eaaaaab, and results would differ through the
  // constant alone.
  _mm_setcsr(0x1f80);
  volatile float f = static_cast<float>(c);
  _mm_setcsr(saved);
  return f;
}

// The form must be the one the pointer was erased from, since the cast back is unchecked.
// Arguments the form lacks are ignored: s2 without a second source, d2 without a second
// destination, c and cb without a constant.
Status invoke(AnyFn e, qx::Form form, const void* s1, const void* s2, void* d1,
              void* d2, int len, double c, const void* cb = nullptr) {
  using F = qx::Form;
  switch (form) {
#define QX_CALL1(name, S, D) \
  case F::name: return reinterpret_cast<qx::name*>(e)(static_cast<const S*>(s1), static_cast<D*>(d1), len);
#define QX_CALL2(name, T) \
  case F::name: return reinterpret_cast<qx::name*>(e)(static_cast<const T*>(s1), static_cast<const T*>(s2), static_cast<T*>(d1), len);
#define QX_CALLD(name, T) \
  case F::name: return reinterpret_cast<qx::name*>(e)(static_cast<const T*>(s1), static_cast<T*>(d1), static_cast<T*>(d2), len);
    QX_CALL1(Unary_32f, float, float)
    QX_CALL1(Unary_64f, double, double)
    QX_CALL1(Unary_32fc, Complex32fc, Complex32fc)
    QX_CALL1(Unary_64fc, Complex64fc, Complex64fc)
    QX_CALL1(CplxToReal_32fc, Complex32fc, float)
    QX_CALL1(CplxToReal_64fc, Complex64fc, double)
    QX_CALL1(RealToCplx_32fc, float, Complex32fc)
    QX_CALL1(RealToCplx_64fc, double, Complex64fc)
    QX_CALL2(Binary_32f, float)
    QX_CALL2(Binary_64f, double)
    QX_CALL2(Binary_32fc, Complex32fc)
    QX_CALL2(Binary_64fc, Complex64fc)
    QX_CALLD(Dual_32f, float)
    QX_CALLD(Dual_64f, double)
#undef QX_CALL1
#undef QX_CALL2
#undef QX_CALLD
    case F::Const_32f:
      return reinterpret_cast<qx::Const_32f*>(e)(static_cast<const float*>(s1), constant_of(cb, narrow_quietly(c)),
                                                 static_cast<float*>(d1), len);
    case F::Const_64f:
      return reinterpret_cast<qx::Const_64f*>(e)(static_cast<const double*>(s1), constant_of(cb, c),
                                                 static_cast<double*>(d1), len);
    case F::Const_32fc:
      // Halving a double in the normal range is exact, so c / 2 raises no flag in the caller's
      // mode; only the narrowing needs protection.
      return reinterpret_cast<qx::Const_32fc*>(e)(
          static_cast<const Complex32fc*>(s1),
          constant_of(cb, Complex32fc{narrow_quietly(c), narrow_quietly(c / 2)}),
          static_cast<Complex32fc*>(d1), len);
    case F::Const_64fc:
      return reinterpret_cast<qx::Const_64fc*>(e)(static_cast<const Complex64fc*>(s1),
                                                  constant_of(cb, Complex64fc{c, c / 2}),
                                                  static_cast<Complex64fc*>(d1), len);
  }
  // No case matched, so nothing was called and the destinations are untouched.
  return -1000;
}

}  // namespace

// Copies the entry's bytes instead of converting it; the assertion stops the build if an entry
// stops being exactly one pointer wide.
AnyFn entry_pointer(const qx::KernelEntry& e) {
  AnyFn p;
  static_assert(sizeof p == sizeof e);
  std::memcpy(&p, &e, sizeof p);
  return p;
}

// Built once, on first use, and never changed afterwards, so references and pointers to its
// elements stay valid; the thread suite keeps such pointers.
const std::vector<ExportedFunction>& exported_functions() {
  static const std::vector<ExportedFunction> v = build();
  return v;
}

Status call(const ExportedFunction& f, const void* s1, const void* s2, void* d1, void* d2, int len,
            double c) {
  return invoke(f.entry, f.form, s1, s2, d1, d2, len, c);
}

// The bytes replace the 1.5, which remains in effect only when constant is null. They must cover a
// whole source element, 4 to 16 bytes depending on the form.
Status call_with_constant(const ExportedFunction& f, const void* s1, const void* s2, void* d1,
                          void* d2, int len, const void* constant) {
  return invoke(f.entry, f.form, s1, s2, d1, d2, len, 1.5, constant);
}

Status call_kernel(const ExportedFunction& f, const void* s1, const void* s2, void* d1, void* d2,
                   int len, double c) {
  return invoke(f.kernel, f.form, s1, s2, d1, d2, len, c);
}

// The index i counts components, so a special value may land in just one half of a complex
// element. With which = 0, specials start at i = 3 (0.0), then i = 10 (-0.0) and i = 17
// (infinity); which = 1 starts at i = 4 with -0.0.
void fill_source(const ExportedFunction& f, void* src, int n, int which) {
  const FormInfo fi = f.info();
  const int per = static_cast<int>(fi.src_size / (fi.scalar == Scalar::F32 ? 4 : 8));
  static const double specials[] = {0.0, -0.0, std::numeric_limits<double>::infinity(),
                                    -std::numeric_limits<double>::infinity(),
                                    std::numeric_limits<double>::quiet_NaN(), -1.25, 1e30, -3e5};
  for (int i = 0; i < n * per; ++i) {
    double v = 0.5 + std::fmod(0.37 * (i + 1) + 0.11 * which, 1.5);
    if (i % 7 == 3 + which % 3) v = specials[(i / 7 + which) % 8];
    // Comes last, so it overrides a special value: at i = 31 with which = 0 the NaN gives way to
    // the subnormal. These positions are the same for both sources.
    if (i % 13 == 5) v = (fi.scalar == Scalar::F32) ? 1e-40 : 1e-310;  // subnormal
    if (fi.scalar == Scalar::F32) {
      // Narrows in the current MXCSR mode, so sources must be filled before a test changes it;
      // flush-to-zero would turn 1e-40 into zero.
      const float x = static_cast<float>(v);
      std::memcpy(static_cast<char*>(src) + 4 * i, &x, 4);
    } else {
      std::memcpy(static_cast<char*>(src) + 8 * i, &v, 8);
    }
  }
}

}  // namespace qxtest
