// A recording ErrorHook for the test build: every call is appended to the calling thread's log.
#pragma once

#include <cstdint>
#include <functional>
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

// An optional action run inside each hook call on this thread (after recording it), e.g. to
// look at or change the destination element the kernel stored before the call.
std::function<void(const HookCall&)>& hook_action();

}  // namespace qxtest
