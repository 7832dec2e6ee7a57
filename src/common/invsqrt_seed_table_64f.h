// InvSqrtSeedTable_64f: the seed of the scalar reciprocal square root. Entry k = 1/sqrt(M_k) on a
// 2^-13 grid, M_k = 1 + k/32 (k = 0..32) and 2 (1 + (k - 32)/32) (k = 32..64); rows 0..31 serve
// an even exponent, 32..63 an odd one, 64 (M = 4, 0.5) the round-up of an odd one. Every entry
// has at most 13 significant bits, so its square is exact.
#pragma once

namespace qx {

extern const double InvSqrtSeedTable_64f[65];

}  // namespace qx
