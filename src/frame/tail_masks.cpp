/*
 * Spells out the tail masks as constant data, so a mask is picked by row index instead of
 * computed.
 */
#include "frame/tail_masks.h"

namespace qx {

namespace {
constexpr std::uint32_t S = 0xffffffffu;
constexpr std::uint64_t D = 0xffffffffffffffffull;
}  // namespace

// Rows are 32 bytes, so the table's alignment holds for each: row 3 starts at byte 96.
alignas(32) const std::uint32_t TailMaskTable_32f[9][8] = {
    {0, 0, 0, 0, 0, 0, 0, 0}, {S, 0, 0, 0, 0, 0, 0, 0}, {S, S, 0, 0, 0, 0, 0, 0},
    {S, S, S, 0, 0, 0, 0, 0}, {S, S, S, S, 0, 0, 0, 0}, {S, S, S, S, S, 0, 0, 0},
    {S, S, S, S, S, S, 0, 0}, {S, S, S, S, S, S, S, 0}, {S, S, S, S, S, S, S, S},
};

alignas(32) const std::uint64_t TailMaskTable_64f[5][4] = {
    {0, 0, 0, 0}, {D, 0, 0, 0}, {D, D, 0, 0}, {D, D, D, 0}, {D, D, D, D},
};

}  // namespace qx
