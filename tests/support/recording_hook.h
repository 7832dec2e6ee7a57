// A recording ErrorHook for the test build: every call is appended to the calling thread's log.
#pragma once

#include <cstdint>
#include <vector>

namespace qxtest {

struct HookCall {
  int code;
  int index;
  const void* src1;
  const void* src2;
  const void* dst1;
  const void* dst2;
  const std::uint32_t* hook_word;
};

// The calls recorded on this thread since the last clear.
std::vector<HookCall>& hook_calls();
inline void clear_hook_calls() { hook_calls().clear(); }

}  // namespace qxtest
