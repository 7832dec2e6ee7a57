// The special-element routine of the single-precision sine, cosine (and tangent) kernels, for lanes
// whose exponent field is all ones: an infinity gives x * (+0), the default NaN 0xffc00000,
// and code 19 (StatusDomain); a NaN gives x * x, quiet with its sign and payload, and code 0;
// a finite x is left alone (nothing written, code 0).
#pragma once

namespace qx {

int CosSpecialElement_32f(const float* x, float* result);

}  // namespace qx
