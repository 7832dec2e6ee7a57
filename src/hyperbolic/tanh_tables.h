// Piecewise polynomial tables of the Tanh kernels, fitted by tools/fit_tanh_tables.cpp.
#pragma once

namespace qx {

// Record k = 0..133, (c0, c1, c2, c3): tanh a ~ c0 + c1 a + c2 a^2 + c3 a^3 on record k's
// interval: [0, 1/32) for k = 0 (c0 = 0), 16 equal intervals per binade from 1/32 to 10 for
// k = 1..132, and the constant 1 from 10 on (k = 133).
alignas(64) extern const double TanhTable_32f_A21[134][4];

// Record k = 0..26, (c0, ..., c7), c7 = 0: degree 6 in a on [0, 1/8) (k = 0, c0 = 0), on 4
// equal intervals per binade from 1/8 to 10 (k = 1..25), the constant 1 from 10 on (k = 26).
alignas(64) extern const double TanhTable_32f_A24[27][8];

// Record k = 0..59 of 16 doubles: c0lo, c0, c1..c10, -m_k, then unread fields. tanh |x| ~
// (c0 + c0lo) + c1 t + ... + c10 t^10 with t = |x| - m_k: record 0 on [0, 1/8) (m = 0, through
// the origin with slope 1), 8 intervals per binade from 1/8 to 20 (k = 1..58), 1 from 20 on.
alignas(64) extern const double TanhTable_64f[60][16];

}  // namespace qx
