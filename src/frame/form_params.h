// Parameter and argument lists of the argument forms (see forms.h). Kept free of includes so
// that the export and header generators can preprocess it alone.
#pragma once

// Spells each argument form's C signature twice: as a typed parameter list and as the bare names
// that forward it. forms.h builds its function types from the first list; dispatch.cpp expands it
// in the exported entries, most of which pass the second list to the kernel. The two must agree in
// names and order, since the arguments resolve to the entry's own parameters.
#define QX_PARAMS_Unary_32f const float *src, float *dst, int len
#define QX_PARAMS_Unary_64f const double *src, double *dst, int len
// The complex types are not declared here, so forms.h includes qelfx.h before it expands these
// lists.
#define QX_PARAMS_Unary_32fc const Complex32fc *src, Complex32fc *dst, int len
#define QX_PARAMS_Unary_64fc const Complex64fc *src, Complex64fc *dst, int len
#define QX_PARAMS_Binary_32f const float *src1, const float *src2, float *dst, int len
#define QX_PARAMS_Binary_64f const double *src1, const double *src2, double *dst, int len
#define QX_PARAMS_Binary_32fc const Complex32fc *src1, const Complex32fc *src2, Complex32fc *dst, int len
#define QX_PARAMS_Binary_64fc const Complex64fc *src1, const Complex64fc *src2, Complex64fc *dst, int len
// Differs from Binary_32f in type only by the second pointer, which is not const.
#define QX_PARAMS_Dual_32f const float *src, float *dst1, float *dst2, int len
#define QX_PARAMS_Dual_64f const double *src, double *dst1, double *dst2, int len
#define QX_PARAMS_CplxToReal_32fc const Complex32fc *src, float *dst, int len
#define QX_PARAMS_CplxToReal_64fc const Complex64fc *src, double *dst, int len
#define QX_PARAMS_RealToCplx_32fc const float *src, Complex32fc *dst, int len
#define QX_PARAMS_RealToCplx_64fc const double *src, Complex64fc *dst, int len
#define QX_PARAMS_Const_32f const float *src, float val, float *dst, int len
#define QX_PARAMS_Const_64f const double *src, double val, double *dst, int len
#define QX_PARAMS_Const_32fc const Complex32fc *src, Complex32fc val, Complex32fc *dst, int len
// QX_BODY_POWX64FC in dispatch.cpp uses these four names directly, so renaming one must be matched
// there.
#define QX_PARAMS_Const_64fc const Complex64fc *src, Complex64fc val, Complex64fc *dst, int len

// An entry taking (const float *src, float *dst, int len) thus calls its kernel with (src, dst,
// len).
#define QX_ARGS_Unary_32f src, dst, len
#define QX_ARGS_Unary_64f src, dst, len
#define QX_ARGS_Unary_32fc src, dst, len
#define QX_ARGS_Unary_64fc src, dst, len
#define QX_ARGS_Binary_32f src1, src2, dst, len
#define QX_ARGS_Binary_64f src1, src2, dst, len
#define QX_ARGS_Binary_32fc src1, src2, dst, len
#define QX_ARGS_Binary_64fc src1, src2, dst, len
#define QX_ARGS_Dual_32f src, dst1, dst2, len
#define QX_ARGS_Dual_64f src, dst1, dst2, len
#define QX_ARGS_CplxToReal_32fc src, dst, len
#define QX_ARGS_CplxToReal_64fc src, dst, len
#define QX_ARGS_RealToCplx_32fc src, dst, len
#define QX_ARGS_RealToCplx_64fc src, dst, len
#define QX_ARGS_Const_32f src, val, dst, len
#define QX_ARGS_Const_64f src, val, dst, len
#define QX_ARGS_Const_32fc src, val, dst, len
#define QX_ARGS_Const_64fc src, val, dst, len
