// Special-element routines of the inverse error function kernels: poles, arguments outside the
// domain, infinities, NaNs and the tiny arguments that the piece tables do not cover. Each
// writes its result into *y and returns 0, StatusSingularity or StatusDomain.
#pragma once

namespace qx {

int ErfInvSpecial_32f(float x, float* y);
int ErfcInvSpecial_32f(const float* q, float* y);
int CdfNormInvSpecial_32f(const float* p, float* y);

int ErfInvSpecial_64f(const double* x, double* y);
int ErfcInvSpecial_64f(const double* q, double* y);
int CdfNormInvSpecial_64f(const double* p, double* y);

// The lower tail of erfcinv in double-double for 0 < u <= 1/8: erfcinv(u) = (nh + nl)/(qh + ql).
struct InvErfcTail {
  double nh, nl, qh, ql;
};
InvErfcTail InvErfcTail_64f(double u);

}  // namespace qx
