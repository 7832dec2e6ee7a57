// Log10VecTable_64f: the table block of the Log10 64f kernels, shaped like LogVecTable_64f.
#pragma once

namespace qx {

// 8,264 bytes: pair[i] = (G_hi, G_lo), G = -(1023 log10 2 + log10(c'/444)), for
// c' = 222, 222.5, ..., 256, 257, ..., 444 (i = (bits(c') >> 44) - (bits(222) >> 44)); 48 zero
// bytes; value[c - 512] = T10[c] = -log10(c/512) (c <= 724) or -log10(c/1024) (c > 724).
struct Log10VecTable64f {
  double pair[257][2];
  double zero[6];
  double value[513];
};
static_assert(sizeof(Log10VecTable64f) == 8264);
extern const Log10VecTable64f Log10VecTable_64f;

}  // namespace qx
