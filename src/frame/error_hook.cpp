/*
 * Ignores its arguments, so the hook word is never touched here.
 */
#include "frame/error_hook.h"

namespace qx {

void ErrorHook(int, int, const void*, const void*, const void*, const void*, std::uint32_t*) {}

}  // namespace qx
