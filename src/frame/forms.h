// The argument forms of the exported array functions. A form names the C signature of every
// function of a dispatch record; QX_PARAMS_<form> and QX_ARGS_<form> spell its parameter list
// and the matching argument list for the generated entries and declarations.
#pragma once

#include "qelfx.h"

#include "frame/form_params.h"

#ifdef __cplusplus
namespace qx {

// Function types, one per form: a kernel is declared as `Unary_32f Exp_32f_A21;`.
using Unary_32f = Status(QX_PARAMS_Unary_32f);
using Unary_64f = Status(QX_PARAMS_Unary_64f);
using Unary_32fc = Status(QX_PARAMS_Unary_32fc);
using Unary_64fc = Status(QX_PARAMS_Unary_64fc);
using Binary_32f = Status(QX_PARAMS_Binary_32f);
using Binary_64f = Status(QX_PARAMS_Binary_64f);
using Binary_32fc = Status(QX_PARAMS_Binary_32fc);
using Binary_64fc = Status(QX_PARAMS_Binary_64fc);
using Dual_32f = Status(QX_PARAMS_Dual_32f);
using Dual_64f = Status(QX_PARAMS_Dual_64f);
using CplxToReal_32fc = Status(QX_PARAMS_CplxToReal_32fc);
using CplxToReal_64fc = Status(QX_PARAMS_CplxToReal_64fc);
using RealToCplx_32fc = Status(QX_PARAMS_RealToCplx_32fc);
using RealToCplx_64fc = Status(QX_PARAMS_RealToCplx_64fc);
using Const_32f = Status(QX_PARAMS_Const_32f);
using Const_64f = Status(QX_PARAMS_Const_64f);
using Const_32fc = Status(QX_PARAMS_Const_32fc);
using Const_64fc = Status(QX_PARAMS_Const_64fc);

// The form of a function type, as a value the tests can switch on.
enum class Form {
  Unary_32f, Unary_64f, Unary_32fc, Unary_64fc,
  Binary_32f, Binary_64f, Binary_32fc, Binary_64fc,
  Dual_32f, Dual_64f,
  CplxToReal_32fc, CplxToReal_64fc, RealToCplx_32fc, RealToCplx_64fc,
  Const_32f, Const_64f, Const_32fc, Const_64fc,
};

}  // namespace qx
#endif
