#include "support/recording_hook.h"

#include "frame/error_hook.h"

namespace qxtest {

#if defined(_WIN32)
// The mingw-w64 runtime runs the destructors of thread_local objects unreliably at thread exit
// (under wine a thread that recorded a call crashed on leaving), so on Windows the per-thread
// log lives behind a trivially destructible thread_local pointer and each thread's log stays
// allocated until the process ends.
std::vector<HookCall>& hook_calls() {
  thread_local std::vector<HookCall>* calls = nullptr;
  if (calls == nullptr) calls = new std::vector<HookCall>();
  return *calls;
}

std::function<void(const HookCall&)>& hook_action() {
  thread_local std::function<void(const HookCall&)>* action = nullptr;
  if (action == nullptr) action = new std::function<void(const HookCall&)>();
  return *action;
}
#else
std::vector<HookCall>& hook_calls() {
  thread_local std::vector<HookCall> calls;
  return calls;
}

std::function<void(const HookCall&)>& hook_action() {
  thread_local std::function<void(const HookCall&)> action;
  return action;
}
#endif

}  // namespace qxtest

namespace qx {

void ErrorHook(int code, int index, const void* src1, const void* src2, const void* dst1,
               const void* dst2, std::uint32_t* hookWord) {
  qxtest::hook_calls().push_back({code, index, src1, src2, dst1, dst2, hookWord});
  if (qxtest::hook_action()) qxtest::hook_action()(qxtest::hook_calls().back());
}

}  // namespace qx
