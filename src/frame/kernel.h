// The kernel frame, written once: argument checks, the floating-point guard, the block loop,
// the masked tail with its filler, and the special-element protocol with the error hook and the
// status rule. A vector kernel is a small struct that the frame runs:
//
//   struct ExpNearFull32f {
//     using T = float;                        // element type (float or double)
//     static constexpr int kBlock = 32;       // elements per block, a multiple of the width
//     static constexpr double kFiller = 0.75; // optional: value of inactive tail lanes
//     using Guard = FpEnvGuard;               // optional: the guard variant
//     static F32x8 lanes(F32x8 x);            // the vector formula
//     static F32x8 special(F32x8 x);          // optional: all-ones lanes to recompute
//     static constexpr bool kLanesFlag = true;// optional: lanes(x, F32x8& flag) reports too
//     static int element(const float* x, float* y);  // recompute one lane, return its code
//   };                                        // (void element(...) for one that never reports)
//
// Two-source kernels take (V a, V b) in lanes and special and (const T* a, const T* b, T* y) in
// element; two-destination kernels return the first result of lanes(V x, V& y2) and take
// (const T* x, T* y1, T* y2) in element; kernels with a constant take (V x, V c) and
// (const T* x, T c, T* y). run_unary, run_binary, run_dual and run_const run them. Kernels with
// loops of their own (complex elements) use check_arguments, a guard and report_element.
//
// Protocol (per block, then per tail group): all sources are loaded before anything is stored;
// the lanes that special() selects are visited in increasing order; element() recomputes each
// from the loaded input into the block's result; for a nonzero code the result is stored to the
// destination, ErrorHook is called, the status becomes the code and the destination element is
// read back into the result. Then the whole block (the tail group under its mask) is stored.
// The status returned is the last nonzero code in index order, or StatusOk.
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "frame/dispatch.h"
#include "frame/error_hook.h"
#include "frame/fpenv.h"
#include "frame/simd.h"
#include "frame/tail_masks.h"
#include "qelfx.h"

namespace qx {

template <class T> struct LaneTraits;

template <> struct LaneTraits<float> {
  using V = F32x8;
  using M = I32x8;
  static constexpr int W = 8;
  QX_INLINE static M tail_mask(int count) { return load_i32(TailMaskTable_32f[count]); }
  QX_INLINE static V splat(float a) { return f32x8(a); }
};

template <> struct LaneTraits<double> {
  using V = F64x4;
  using M = I64x4;
  static constexpr int W = 4;
  QX_INLINE static M tail_mask(int count) { return load_i64(TailMaskTable_64f[count]); }
  QX_INLINE static V splat(double a) { return f64x4(a); }
};

namespace frame_detail {

template <class K> constexpr double filler() {
  if constexpr (requires { K::kFiller; }) return K::kFiller;
  else return 0.75;
}

template <class K> struct GuardOf { using type = FpEnvGuard; };
template <class K> requires requires { typename K::Guard; } struct GuardOf<K> {
  using type = typename K::Guard;
};

template <class K> constexpr bool has_special_test() {
  if constexpr (requires { K::special; }) return true;
  else return false;
}

// A kernel whose lane formula sees on the way which lanes it cannot serve (an overflow in an
// intermediate product, say) sets kLanesFlag and takes one more argument, V& flag, last: lanes
// it sets to all ones are recomputed, together with those special() selects if it has one.
template <class K> constexpr bool lanes_flag() {
  if constexpr (requires { K::kLanesFlag; }) return K::kLanesFlag;
  else return false;
}

template <class K> constexpr bool has_special() { return has_special_test<K>() || lanes_flag<K>(); }

// NS sources, ND destinations; with HasConst one constant passed by value (lanes(x, c) and
// element(x, c, y)).
template <class K, int NS, int ND, bool HasConst = false>
struct Engine {
  using T = typename K::T;
  using L = LaneTraits<T>;
  using V = typename L::V;
  using M = typename L::M;
  static constexpr int W = L::W;
  static constexpr int B = K::kBlock;
  static constexpr int NV = B / W;
  static_assert(B % W == 0 && B >= 4 && B <= 32, "block of 4 to 32 elements, whole vectors");

  struct Arrays {
    const T* src[NS];
    T* dst[ND];
    T constant;
  };

  // The lane formula on one vector of each source; sp receives the lanes to recompute.
  QX_INLINE static void compute(const V* x, V* y, V& sp, V c) {
    V flag = L::splat(T(0));
    if constexpr (HasConst) {
      static_assert(NS == 1 && ND == 1);
      if constexpr (lanes_flag<K>()) y[0] = K::lanes(x[0], c, flag);
      else y[0] = K::lanes(x[0], c);
      if constexpr (has_special_test<K>()) sp = K::special(x[0], c);
    } else if constexpr (NS == 1 && ND == 1) {
      if constexpr (lanes_flag<K>()) y[0] = K::lanes(x[0], flag);
      else y[0] = K::lanes(x[0]);
      if constexpr (has_special_test<K>()) sp = K::special(x[0]);
    } else if constexpr (NS == 2 && ND == 1) {
      if constexpr (lanes_flag<K>()) y[0] = K::lanes(x[0], x[1], flag);
      else y[0] = K::lanes(x[0], x[1]);
      if constexpr (has_special_test<K>()) sp = K::special(x[0], x[1]);
    } else {
      static_assert(NS == 1 && ND == 2);
      if constexpr (lanes_flag<K>()) y[0] = K::lanes(x[0], y[1], flag);
      else y[0] = K::lanes(x[0], y[1]);
      if constexpr (has_special_test<K>()) sp = K::special(x[0]);
    }
    if constexpr (lanes_flag<K>()) {
      if constexpr (has_special_test<K>()) sp = sp | flag;
      else sp = flag;
    }
  }

  QX_INLINE static auto call_element(const T* const* x, T* const* y, T c) {
    if constexpr (HasConst) return K::element(x[0], c, y[0]);
    else if constexpr (NS == 1 && ND == 1) return K::element(x[0], y[0]);
    else if constexpr (NS == 2 && ND == 1) return K::element(x[0], x[1], y[0]);
    else return K::element(x[0], y[0], y[1]);
  }

  // Recompute the selected lanes of one block or tail group of N lanes starting at `base`;
  // xin and yout hold the loaded inputs and the vector results, lane j at [..][j].
  template <int N>
  [[gnu::noinline, gnu::cold]] static void special_lanes(unsigned mask, T (&xin)[NS][N],
                                                         T (&yout)[ND][N], int base,
                                                         const Arrays& a, Status& status) {
    while (mask != 0) {
      const int j = __builtin_ctz(mask);
      mask &= mask - 1;
      const T* x[NS];
      T* y[ND];
      for (int s = 0; s < NS; ++s) x[s] = &xin[s][j];
      for (int d = 0; d < ND; ++d) y[d] = &yout[d][j];
      if constexpr (std::is_void_v<decltype(call_element(x, y, a.constant))>) {
        call_element(x, y, a.constant);
      } else {
        const int code = call_element(x, y, a.constant);
        if (code != 0) {
          const int i = base + j;
          for (int d = 0; d < ND; ++d) a.dst[d][i] = yout[d][j];
          ErrorHook(code, i, a.src[0], a.src[NS - 1], a.dst[0], a.dst[ND - 1], &HookWord<K>);
          status = code;
          for (int d = 0; d < ND; ++d) yout[d][j] = a.dst[d][i];
        }
      }
    }
  }

  template <int N>
  QX_INLINE static void handle_special(unsigned mask, V (&x)[NS][NV], V (&y)[ND][NV], int nv,
                                       int base, const Arrays& a, Status& status) {
    alignas(32) T xin[NS][N];
    alignas(32) T yout[ND][N];
    // Unrolled, so that the block's vectors stay in registers on the path without specials.
#pragma GCC unroll 8
    for (int v = 0; v < nv; ++v) {
      for (int s = 0; s < NS; ++s) store(&xin[s][v * W], x[s][v]);
      for (int d = 0; d < ND; ++d) store(&yout[d][v * W], y[d][v]);
    }
    special_lanes<N>(mask, xin, yout, base, a, status);
#pragma GCC unroll 8
    for (int v = 0; v < nv; ++v)
      for (int d = 0; d < ND; ++d) y[d][v] = load(&yout[d][v * W]);
  }

  QX_INLINE static Status run(const Arrays& a, int len) {
    Status status = StatusOk;
    const V c = L::splat(a.constant);
    const int n = len - len % B;
    for (int k = 0; k < n; k += B) {
      V x[NS][NV];
      V y[ND][NV];
      V sp[NV];
      unsigned mask = 0;
#pragma GCC unroll 8
      for (int v = 0; v < NV; ++v)
        for (int s = 0; s < NS; ++s) x[s][v] = load(a.src[s] + k + v * W);
#pragma GCC unroll 8
      for (int v = 0; v < NV; ++v) {
        V xv[NS], yv[ND];
        for (int s = 0; s < NS; ++s) xv[s] = x[s][v];
        compute(xv, yv, sp[v], c);
        for (int d = 0; d < ND; ++d) y[d][v] = yv[d];
        if constexpr (has_special<K>()) mask |= bits_of(sp[v]) << (v * W);
      }
      if constexpr (has_special<K>()) {
        if (mask != 0) [[unlikely]]
          handle_special<B>(mask, x, y, NV, k, a, status);
      }
#pragma GCC unroll 8
      for (int v = 0; v < NV; ++v)
        for (int d = 0; d < ND; ++d) store(a.dst[d] + k + v * W, y[d][v]);
    }
    // Masked tail: groups of W lanes from n upward; inactive lanes are not read, hold the
    // filler while computing, and are not written.
    const V fill = L::splat(static_cast<T>(filler<K>()));
    for (int s0 = n; s0 < len; s0 += W) {
      const int count = len - s0 < W ? len - s0 : W;
      const M lanes = L::tail_mask(count);
      V x[NS][NV];
      V y[ND][NV];
      V sp;
      for (int s = 0; s < NS; ++s) x[s][0] = select(lanes, maskload(a.src[s] + s0, lanes), fill);
      V xv[NS], yv[ND];
      for (int s = 0; s < NS; ++s) xv[s] = x[s][0];
      compute(xv, yv, sp, c);
      for (int d = 0; d < ND; ++d) y[d][0] = yv[d];
      if constexpr (has_special<K>()) {
        const unsigned mask = bits_of(sp) & ((1u << count) - 1u);
        if (mask != 0) [[unlikely]]
          handle_special<W>(mask, x, y, 1, s0, a, status);
      }
      for (int d = 0; d < ND; ++d) maskstore(a.dst[d] + s0, lanes, y[d][0]);
    }
    return status;
  }
};

}  // namespace frame_detail

// One source, one destination: (src, dst, len).
template <class K>
Status run_unary(const typename K::T* src, typename K::T* dst, int len) {
  if (len <= 0) return StatusSizeError;
  if (src == nullptr) return StatusNullPointer;
  if (dst == nullptr) return StatusNullPointer;
  typename frame_detail::GuardOf<K>::type guard;
  return frame_detail::Engine<K, 1, 1>::run({{src}, {dst}, {}}, len);
}

// Two sources, one destination: (src1, src2, dst, len).
template <class K>
Status run_binary(const typename K::T* src1, const typename K::T* src2, typename K::T* dst,
                  int len) {
  if (len <= 0) return StatusSizeError;
  if (src1 == nullptr) return StatusNullPointer;
  if (src2 == nullptr) return StatusNullPointer;
  if (dst == nullptr) return StatusNullPointer;
  typename frame_detail::GuardOf<K>::type guard;
  return frame_detail::Engine<K, 2, 1>::run({{src1, src2}, {dst}, {}}, len);
}

// One source, two destinations: (src, dst1, dst2, len). dst1 is stored before dst2.
template <class K>
Status run_dual(const typename K::T* src, typename K::T* dst1, typename K::T* dst2, int len) {
  if (len <= 0) return StatusSizeError;
  if (src == nullptr) return StatusNullPointer;
  if (dst1 == nullptr) return StatusNullPointer;
  if (dst2 == nullptr) return StatusNullPointer;
  typename frame_detail::GuardOf<K>::type guard;
  return frame_detail::Engine<K, 1, 2>::run({{src}, {dst1, dst2}, {}}, len);
}

// One source and one constant passed by value: (src, val, dst, len). The constant is not
// checked; the hook receives the source as both source arrays.
template <class K>
Status run_const(const typename K::T* src, typename K::T val, typename K::T* dst, int len) {
  if (len <= 0) return StatusSizeError;
  if (src == nullptr) return StatusNullPointer;
  if (dst == nullptr) return StatusNullPointer;
  typename frame_detail::GuardOf<K>::type guard;
  return frame_detail::Engine<K, 1, 1, true>::run({{src}, {dst}, val}, len);
}

// For kernels that run their own loop (the complex kernels, whose blocks and tails are their
// own): the checks in argument order, the count first, then every pointer.
template <class... P>
QX_INLINE Status check_arguments(int len, const P*... pointers) {
  if (len <= 0) return StatusSizeError;
  if (((pointers == nullptr) || ...)) return StatusNullPointer;
  return StatusOk;
}

// The report of one element by such a kernel, after it stored the element: the hook, then the
// status. The caller reads the element back if it keeps it in a register.
template <class K>
[[gnu::cold]] inline void report_element(int code, int index, const void* src1, const void* src2,
                                         const void* dst1, const void* dst2, Status& status) {
  ErrorHook(code, index, src1, src2, dst1, dst2, &HookWord<K>);
  status = code;
}


// ---------------------------------------------------------------------------------------------
// Kernels on whole blocks of elements with an element-by-element remainder and no lane masks:
// the shape of the complex kernels (interleaved re/im data), whatever the element types.
//
//   struct MulFull32fc {
//     using Src = Complex32fc;                 // source element type
//     using Dst = Complex32fc;                 // destination element type (float for Abs, Arg)
//     static constexpr int kBlock = 32;        // elements per block
//     // kBlock elements from the sources into y (a stack buffer); bit j of the result flags
//     // element j for the special pass (a kernel without one returns void, and then writes
//     // straight to the destination: it must load a whole block before it stores any of it).
//     static unsigned block(const Complex32fc* a, const Complex32fc* b, Complex32fc* y);
//     // one element of the remainder, the same arithmetic; true flags it (or void)
//     static bool one(const Complex32fc* a, const Complex32fc* b, Complex32fc* y);
//     // the special routine of a flagged element: its inputs as loaded, its slot; the code
//     static int element(const Complex32fc* a, const Complex32fc* b, Complex32fc* y);
//   };
//
// Two-source kernels take (a, b, y), one-source (a, y), kernels with a constant (a, c, y), the
// constant by value. The special pass visits the flagged elements of a block in increasing
// order over a stack copy of the block's sources as loaded; the protocol for a nonzero code is
// that of the vector frame: the element is stored, ErrorHook called, the status set and the
// element read back; then the block is stored. A flagged remainder element goes through the
// routine with a one-element slot in the same way.
//
// Kernels that compute one element at a time (the per-element wrappers) have only
//     static int element(const Src* a, [const Src* b | Src c,] Dst* y);
// and no kBlock: each element is computed into a slot, stored, and reported if its code is
// nonzero.

namespace frame_detail {

template <class K> constexpr bool is_vector_kernel() {
  if constexpr (requires { typename K::T; }) return true;
  else return false;
}
template <class K> constexpr bool is_blocked_kernel() {
  if constexpr (requires { K::block; }) return true;
  else return false;
}

template <class K, int NS, bool HasConst>
struct ElementEngine {
  using Src = typename K::Src;
  using Dst = typename K::Dst;
  struct Arrays {
    const Src* src[NS];
    Dst* dst;
    Src constant;
  };

  QX_INLINE static auto block(const Arrays& a, int i, Dst* y) {
    if constexpr (HasConst) return K::block(a.src[0] + i, a.constant, y);
    else if constexpr (NS == 1) return K::block(a.src[0] + i, y);
    else return K::block(a.src[0] + i, a.src[1] + i, y);
  }
  QX_INLINE static auto one(const Arrays& a, int i, Dst* y) {
    if constexpr (HasConst) return K::one(a.src[0] + i, a.constant, y);
    else if constexpr (NS == 1) return K::one(a.src[0] + i, y);
    else return K::one(a.src[0] + i, a.src[1] + i, y);
  }
  QX_INLINE static auto element(const Src* const* x, Src c, Dst* y) {
    if constexpr (HasConst) return K::element(x[0], c, y);
    else if constexpr (NS == 1) return K::element(x[0], y);
    else return K::element(x[0], x[1], y);
  }
  static constexpr bool kReports =
      !std::is_void_v<decltype(element(std::declval<const Src* const*>(), std::declval<Src>(),
                                       std::declval<Dst*>()))>;

  // The special routine on element j of a buffer whose first element has index base.
  QX_INLINE static void special(const Src* const* x, Dst* y, int index, const Arrays& a,
                                Status& status) {
    if constexpr (!kReports) {
      element(x, a.constant, y);
    } else {
      const int code = element(x, a.constant, y);
      if (code != 0) {
        a.dst[index] = *y;
        ErrorHook(code, index, a.src[0], a.src[NS - 1], a.dst, a.dst, &HookWord<K>);
        status = code;
        *y = a.dst[index];
      }
    }
  }

  [[gnu::noinline, gnu::cold]] static void special_pass(unsigned mask, int base, Dst* y,
                                                        const Arrays& a, Status& status) {
    constexpr int B = K::kBlock;
    Src xin[NS][B];
    for (int s = 0; s < NS; ++s) std::memcpy(xin[s], a.src[s] + base, sizeof xin[s]);
    while (mask != 0) {
      const int j = __builtin_ctz(mask);
      mask &= mask - 1;
      const Src* x[NS];
      for (int s = 0; s < NS; ++s) x[s] = &xin[s][j];
      special(x, &y[j], base + j, a, status);
    }
  }

  [[gnu::noinline, gnu::cold]] static void special_one(int i, Dst* y, const Arrays& a,
                                                       Status& status) {
    Src xin[NS];
    const Src* x[NS];
    for (int s = 0; s < NS; ++s) xin[s] = a.src[s][i], x[s] = &xin[s];
    special(x, y, i, a, status);
  }

  static Status run_blocked(const Arrays& a, int len) {
    constexpr int B = K::kBlock;
    static_assert(B >= 1 && B <= 32, "a block of at most 32 elements");
    Status status = StatusOk;
    const int n = len - len % B;
    using BlockResult = decltype(block(a, 0, a.dst));
    for (int k = 0; k < n; k += B) {
      if constexpr (std::is_void_v<BlockResult>) {
        block(a, k, a.dst + k);
      } else {
        Dst y[B];
        const unsigned mask = block(a, k, y);
        if (mask != 0) [[unlikely]]
          special_pass(mask, k, y, a, status);
        std::memcpy(a.dst + k, y, sizeof y);
      }
    }
    for (int i = n; i < len; ++i) {
      if constexpr (std::is_void_v<decltype(one(a, i, a.dst))>) {
        one(a, i, a.dst + i);
      } else {
        Dst y;
        if (one(a, i, &y)) [[unlikely]]
          special_one(i, &y, a, status);
        a.dst[i] = y;
      }
    }
    return status;
  }

  static Status run_elements(const Arrays& a, int len) {
    Status status = StatusOk;
    for (int i = 0; i < len; ++i) {
      const Src* x[NS];
      for (int s = 0; s < NS; ++s) x[s] = a.src[s] + i;
      Dst y;
      if constexpr (!kReports) {
        element(x, a.constant, &y);
        a.dst[i] = y;
      } else {
        const int code = element(x, a.constant, &y);
        a.dst[i] = y;
        if (code != 0) [[unlikely]] {
          ErrorHook(code, i, a.src[0], a.src[NS - 1], a.dst, a.dst, &HookWord<K>);
          status = code;
        }
      }
    }
    return status;
  }

  static Status run(const Arrays& a, int len) {
    if constexpr (is_blocked_kernel<K>()) return run_blocked(a, len);
    else return run_elements(a, len);
  }
};

}  // namespace frame_detail

// One source of K::Src, one destination of K::Dst: blocks and remainder, or element by element.
template <class K>
Status run_each(const typename K::Src* src, typename K::Dst* dst, int len) {
  if (len <= 0) return StatusSizeError;
  if (src == nullptr) return StatusNullPointer;
  if (dst == nullptr) return StatusNullPointer;
  typename frame_detail::GuardOf<K>::type guard;
  return frame_detail::ElementEngine<K, 1, false>::run({{src}, dst, {}}, len);
}

// Two sources.
template <class K>
Status run_each2(const typename K::Src* src1, const typename K::Src* src2, typename K::Dst* dst,
                 int len) {
  if (len <= 0) return StatusSizeError;
  if (src1 == nullptr) return StatusNullPointer;
  if (src2 == nullptr) return StatusNullPointer;
  if (dst == nullptr) return StatusNullPointer;
  typename frame_detail::GuardOf<K>::type guard;
  return frame_detail::ElementEngine<K, 2, false>::run({{src1, src2}, dst, {}}, len);
}

// One source and a constant by value (not checked; the hook receives the source twice).
template <class K>
Status run_each_const(const typename K::Src* src, typename K::Src val, typename K::Dst* dst,
                      int len) {
  if (len <= 0) return StatusSizeError;
  if (src == nullptr) return StatusNullPointer;
  if (dst == nullptr) return StatusNullPointer;
  typename frame_detail::GuardOf<K>::type guard;
  return frame_detail::ElementEngine<K, 1, true>::run({{src}, dst, val}, len);
}

// ---------------------------------------------------------------------------------------------
// From a kernel struct to an exported function. In a kernel file, inside namespace qx,
//
//   QX_KERNEL(Exp, 32f, _A21, Exp32f<ExpSet32f::NearFull>)
//
// defines the kernel qx::Exp_32f_A21 of the function table's row QX_ENTRY(Exp, 32f, _A21): the
// frame runs the struct in the form of record Exp_32f (a struct of the wrong shape for that
// form does not compile), and the row's KernelInfo comes from the struct. A function written
// by hand (one that chooses between kernels, say) is given its KernelInfo by
// QX_KERNEL_INFO(op, ty, sfx, K) with the struct whose blocks, filler and guard it uses.

namespace frame_detail {

template <class K> constexpr KernelInfo kernel_info() {
  KernelInfo info{};
  if constexpr (requires { K::kBlock; }) info.block = K::kBlock;
  else info.block = 1;
  info.filler = filler<K>();
  if constexpr (requires { K::kInPlace; }) info.in_place = K::kInPlace;
  else info.in_place = true;
  if constexpr (requires { K::kCallerMode; }) info.caller_mode = K::kCallerMode;
  else info.caller_mode = GuardOf<K>::type::kMxcsr == MxcsrMode::MasksOnly;
  if constexpr (requires { K::kX87Rounding; }) info.x87_rounding = K::kX87Rounding;
  else info.x87_rounding = false;
  info.hook_word = &HookWord<K>;
  return info;
}

template <class F> struct FormRun;

// One source, one destination.
template <class S, class D> struct FormRun<Status(const S*, D*, int)> {
  template <class K> QX_INLINE static Status run(const S* src, D* dst, int len) {
    if constexpr (is_vector_kernel<K>()) return run_unary<K>(src, dst, len);
    else return run_each<K>(src, dst, len);
  }
};
// Two sources.
template <class S> struct FormRun<Status(const S*, const S*, S*, int)> {
  template <class K> QX_INLINE static Status run(const S* a, const S* b, S* dst, int len) {
    if constexpr (is_vector_kernel<K>()) return run_binary<K>(a, b, dst, len);
    else return run_each2<K>(a, b, dst, len);
  }
};
// Two destinations.
template <class S> struct FormRun<Status(const S*, S*, S*, int)> {
  template <class K> QX_INLINE static Status run(const S* src, S* d1, S* d2, int len) {
    return run_dual<K>(src, d1, d2, len);
  }
};
// One constant.
template <class S> struct FormRun<Status(const S*, S, S*, int)> {
  template <class K> QX_INLINE static Status run(const S* src, S c, S* dst, int len) {
    if constexpr (is_vector_kernel<K>()) return run_const<K>(src, c, dst, len);
    else return run_each_const<K>(src, c, dst, len);
  }
};

}  // namespace frame_detail

}  // namespace qx

#define QX_KERNEL_INFO(op, ty, sfx, ...)                                           \
  constinit const KernelInfo info_##op##_##ty##sfx = ::qx::frame_detail::kernel_info<__VA_ARGS__>();

#define QX_KERNEL_I(op, ty, sfx, form, ...)                                                   \
  Status op##_##ty##sfx(QX_PARAMS_##form) {                                                  \
    return ::qx::frame_detail::FormRun<::qx::form>::template run<__VA_ARGS__>(QX_ARGS_##form); \
  }                                                                                          \
  QX_KERNEL_INFO(op, ty, sfx, __VA_ARGS__)
#define QX_KERNEL_J(op, ty, sfx, form, ...) QX_KERNEL_I(op, ty, sfx, form, __VA_ARGS__)
#define QX_KERNEL(op, ty, sfx, ...) QX_KERNEL_J(op, ty, sfx, QX_FORM(op, ty), __VA_ARGS__)
