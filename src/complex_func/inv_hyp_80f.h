// The table of the extended inverse hyperbolic sine's logarithm.
#pragma once

namespace qx {

// AsinhLogTable_80f[j] = (a_j, b_j): -ln LogRcpTable_80f[j] = a_j + b_j (to within 2.6e-23),
// b_j its 21-bit truncation and a_j > 0 the rest. The small part stands first: AsinhCore_80f
// hands the table to LnTableStep_80f as it is, so a_j joins E ln2_hi in the high sum and b_j
// the low sum.
extern const double AsinhLogTable_80f[256][2];

}  // namespace qx
