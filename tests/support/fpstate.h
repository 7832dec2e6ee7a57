// Reading and setting the caller's floating-point state around a call.
#pragma once

#include <cstdint>

#include "frame/fpenv.h"

namespace qxtest {

// The library's own register accessors (volatile asm with memory clobbers).
inline std::uint32_t get_mxcsr() { return qx::fpu::mxcsr(); }
inline void set_mxcsr(std::uint32_t m) { qx::fpu::set_mxcsr(m); }
inline std::uint16_t get_x87_cw() { return qx::fpu::x87_control(); }
inline void set_x87_cw(std::uint16_t cw) { qx::fpu::set_x87_control(cw); }
inline std::uint16_t get_x87_sw() { return qx::fpu::x87_status(); }
inline void clear_x87_exceptions() { qx::fpu::clear_x87_exceptions(); }
// Raise x87 exception flags without trapping: load an environment whose status word has them.
inline void raise_x87_flags(std::uint16_t flags) {
  struct { std::uint32_t cw, sw, tag, ip, cs, dp, ds; } env;
  asm volatile("fnstenv %0" : "=m"(env) : : "memory");
  env.sw = (env.sw & ~0x3fu) | (flags & 0x3fu);
  asm volatile("fldenv %0" : : "m"(env) : "memory");
}

inline constexpr std::uint32_t kMxcsrDefault = 0x1f80;  // masks set, nearest, no FZ/DAZ
inline constexpr std::uint32_t kMxcsrFtzDaz = 0x1f80 | 0x8000 | 0x0040;
inline constexpr std::uint32_t kMxcsrTowardZero = 0x1f80 | 0x6000;
inline constexpr std::uint32_t kMxcsrUp = 0x1f80 | 0x4000;
inline constexpr std::uint32_t kMxcsrDown = 0x1f80 | 0x2000;
inline constexpr std::uint32_t kMxcsrUnmasked = 0x0000;  // every exception unmasked

// Restores MXCSR and the x87 control word on scope exit, so a failing test leaves no state.
class FpStateRestorer {
 public:
  FpStateRestorer() : mxcsr_(get_mxcsr()), cw_(get_x87_cw()) {}
  ~FpStateRestorer() {
    set_mxcsr(mxcsr_);
    clear_x87_exceptions();
    set_x87_cw(cw_);
  }

 private:
  std::uint32_t mxcsr_;
  std::uint16_t cw_;
};

}  // namespace qxtest
