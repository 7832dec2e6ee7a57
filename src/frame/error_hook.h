// The error hook: called once for every reported special element, after its result was stored
// and before it is read back. The library's own hook does nothing; a test build links a
// recording one in its place (tests/support/recording_hook.cpp).
#pragma once

#include <cstdint>

namespace qx {

void ErrorHook(int code, int index, const void* src1, const void* src2, const void* dst1,
               const void* dst2, std::uint32_t* hookWord);

// One zero word per reporting kernel; only its address is used.
template <class Kernel> inline std::uint32_t HookWord = 0;

}  // namespace qx
