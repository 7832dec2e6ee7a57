// Lane masks of the masked tail: row k has its first k lanes set (all ones) and the rest clear.
#pragma once

#include <cstdint>

namespace qx {

alignas(32) extern const std::uint32_t TailMaskTable_32f[9][8];
alignas(32) extern const std::uint64_t TailMaskTable_64f[5][4];

}  // namespace qx
