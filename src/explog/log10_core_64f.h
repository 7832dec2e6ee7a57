// Log10Core_64f: the scalar common logarithm of one double, for the lanes that the Log10 64f
// kernels flag (zeros, negative numbers, infinities, NaNs and positive subnormals).
#pragma once

namespace qx {

// One row of Log10RcpTable_64f: R = 0.43359375 k/128 with k = round(8192/(64 + j)), and
// log10(128/k) as t_hi + t_lo.
struct Log10RcpRow {
  double R;
  double t_hi;
  double t_lo;
};
extern const Log10RcpRow Log10RcpTable_64f[65];

// log10 *x with the C99 special values; always writes *y and returns 0, 18 (a zero: -inf) or
// 19 (a negative number or -inf: the quiet NaN 0x7ff8000000000000).
int Log10Core_64f(const double* x, double* y);

}  // namespace qx
