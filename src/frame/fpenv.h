// Floating-point environment guards. Every kernel computes in one fixed mode whatever the
// caller set: the guard's entry establishes it and remembers what it changed, the exit undoes
// the change and leaves the exception flags in a defined state.
//
// Entry, x87 first, then MXCSR; exit: clear the x87 exception flags, reload the caller's x87
// control word if it was changed, reload the caller's MXCSR exactly if it was changed, otherwise
// clear MXCSR's IE, DE, ZE, OE and UE flags if any is set (PE is never cleared).
//
// The register accesses are volatile asm with memory clobbers, so no load from a source array
// moves above the entry and no store to a destination moves below the exit; every computation
// depends on such a load and feeds such a store.
#pragma once

#include <cstdint>

namespace qx {

namespace fpu {

inline std::uint16_t x87_control() {
  std::uint16_t cw;
  asm volatile("fnstcw %0" : "=m"(cw) : : "memory");
  return cw;
}
inline void set_x87_control(std::uint16_t cw) { asm volatile("fldcw %0" : : "m"(cw) : "memory"); }
inline void clear_x87_exceptions() { asm volatile("fnclex" : : : "memory"); }
inline std::uint16_t x87_status() {
  std::uint16_t sw;
  asm volatile("fnstsw %0" : "=m"(sw) : : "memory");
  return sw;
}
inline std::uint32_t mxcsr() {
  std::uint32_t m;
  asm volatile("stmxcsr %0" : "=m"(m) : : "memory");
  return m;
}
inline void set_mxcsr(std::uint32_t m) { asm volatile("ldmxcsr %0" : : "m"(m) : "memory"); }

}  // namespace fpu

// What the entry does with the x87 control word: Masks sets the six exception masks when any
// is clear and leaves precision and rounding control alone; Extended and Double also demand
// rounding to nearest and 64-bit or 53-bit precision (bits 6, 7 and 12-15 are kept).
enum class X87Mode { Masks, Extended, Double };
// What the entry does with MXCSR: Compute establishes the computing mode (masks set, round to
// nearest, no FZ, no DAZ); MasksOnly only sets the six masks, keeping the caller's rounding,
// flush settings and flags.
enum class MxcsrMode { Compute, MasksOnly };

template <X87Mode X, MxcsrMode M>
class BasicFpEnvGuard {
 public:
  static constexpr X87Mode kX87 = X;
  static constexpr MxcsrMode kMxcsr = M;

  BasicFpEnvGuard() {
    const std::uint16_t cw = fpu::x87_control();
    if constexpr (X == X87Mode::Masks) {
      if ((cw & 0x3f) != 0x3f) enter_x87(cw, static_cast<std::uint16_t>(cw | 0x3f));
    } else {
      constexpr std::uint16_t want = X == X87Mode::Extended ? 0x033f : 0x023f;
      if ((cw & 0x0f3f) != want) enter_x87(cw, static_cast<std::uint16_t>((cw & 0xf0c0) | want));
    }
    const std::uint32_t m = fpu::mxcsr();
    if constexpr (M == MxcsrMode::Compute) {
      if ((m & 0xffc0) != 0x1f80) enter_mxcsr(m, (m & 0xffff003fu) | 0x1f80u);
    } else {
      if ((m & 0x1f80) != 0x1f80) enter_mxcsr(m, m | 0x1f80u);
    }
  }

  ~BasicFpEnvGuard() {
    fpu::clear_x87_exceptions();
    if (x87_changed_) fpu::set_x87_control(saved_cw_);
    if (mxcsr_changed_) {
      fpu::set_mxcsr(saved_mxcsr_);
    } else {
      const std::uint32_t m = fpu::mxcsr();
      if (m & 0x1f) fpu::set_mxcsr(m & 0xffffffe0u);
    }
  }

  BasicFpEnvGuard(const BasicFpEnvGuard&) = delete;
  BasicFpEnvGuard& operator=(const BasicFpEnvGuard&) = delete;

 private:
  void enter_x87(std::uint16_t old_cw, std::uint16_t new_cw) {
    fpu::clear_x87_exceptions();
    fpu::set_x87_control(new_cw);
    saved_cw_ = old_cw;
    x87_changed_ = true;
  }
  void enter_mxcsr(std::uint32_t old_m, std::uint32_t new_m) {
    fpu::set_mxcsr(new_m);
    saved_mxcsr_ = old_m;
    mxcsr_changed_ = true;
  }

  std::uint32_t saved_mxcsr_ = 0;
  std::uint16_t saved_cw_ = 0;
  bool x87_changed_ = false;
  bool mxcsr_changed_ = false;
};

using FpEnvGuard = BasicFpEnvGuard<X87Mode::Masks, MxcsrMode::Compute>;
using FpEnvGuardExtended = BasicFpEnvGuard<X87Mode::Extended, MxcsrMode::MasksOnly>;
using FpEnvGuardDouble = BasicFpEnvGuard<X87Mode::Double, MxcsrMode::Compute>;
using FpEnvGuardDoubleMaskOnly = BasicFpEnvGuard<X87Mode::Double, MxcsrMode::MasksOnly>;
using FpEnvGuardMaskOnly = BasicFpEnvGuard<X87Mode::Masks, MxcsrMode::MasksOnly>;

}  // namespace qx
