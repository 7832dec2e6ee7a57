// Constant tables of the single-precision logarithm kernels (Log1p and Log10), each generated
// by tools/gen_log_tables_32f.cpp from the rule stated beside its definition.
#pragma once

namespace qx {

// 65 rows j = 0..64 of (c_j, hi_j, lo_j): c_j = n_j/128 with n_j = rn(8192/(64 + j)),
// hi_j + lo_j = -ln(c_j) with hi_j on a grid of 2^-(19 + e), 2^e <= -ln(c_j) < 2^(e+1).
alignas(16) extern const float Log1pRcpTable_32f[65][3];

// 65 rows j = 0..64 of (rcp_j, T_hi_j, T_lo_j): rcp_j = 111.1796875 * n_j/128 with the same n_j,
// T_hi_j + T_lo_j = log10(128/n_j) with T_hi_j on a grid of 2^-(20 + e).
alignas(16) extern const float Log10RcpTable_32f[65][3];

// 129 rows s = 0..128 of (A_s, B_s) for c_s = 111 + s/2 (s <= 34), s + 94 (s >= 34):
// A_s + B_s = log10(222/c_s) - 127 log10(2), with the split of log10 2 into L_hi and L_lo.
alignas(32) extern const float Log10VecTable_32f[129][2];

}  // namespace qx
