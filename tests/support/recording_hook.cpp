#include "support/recording_hook.h"

#include "frame/error_hook.h"

namespace qxtest {

std::vector<HookCall>& hook_calls() {
  thread_local std::vector<HookCall> calls;
  return calls;
}

std::function<void(const HookCall&)>& hook_action() {
  thread_local std::function<void(const HookCall&)> action;
  return action;
}

}  // namespace qxtest

namespace qx {

void ErrorHook(int code, int index, const void* src1, const void* src2, const void* dst1,
               const void* dst2, std::uint32_t* hookWord) {
  qxtest::hook_calls().push_back({code, index, src1, src2, dst1, dst2, hookWord});
  if (qxtest::hook_action()) qxtest::hook_action()(qxtest::hook_calls().back());
}

}  // namespace qx
