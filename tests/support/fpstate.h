// Reading and setting the caller's floating-point state around a call.
#pragma once

#include <cstdint>

namespace qxtest {

inline std::uint32_t get_mxcsr() {
  std::uint32_t m;
  asm volatile("stmxcsr %0" : "=m"(m) : : "memory");
  return m;
}
inline void set_mxcsr(std::uint32_t m) { asm volatile("ldmxcsr %0" : : "m"(m) : "memory"); }
inline std::uint16_t get_x87_cw() {
  std::uint16_t cw;
  asm volatile("fnstcw %0" : "=m"(cw) : : "memory");
  return cw;
}
inline void set_x87_cw(std::uint16_t cw) { asm volatile("fldcw %0" : : "m"(cw) : "memory"); }
inline std::uint16_t get_x87_sw() {
  std::uint16_t sw;
  asm volatile("fnstsw %0" : "=m"(sw) : : "memory");
  return sw;
}
inline void clear_x87_exceptions() { asm volatile("fnclex" : : : "memory"); }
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
