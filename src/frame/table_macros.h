// What the function table's rows imply, spelled for the preprocessor. A row is
// QX_ENTRY(operation, type, suffix), e.g. QX_ENTRY(Exp, 32f, _A21) or QX_ENTRY(Floor, 32f, );
// from it follow the exported name qels<op>_<type><suffix>, the kernel qx::<op>_<type><suffix>,
// the record <op>_<type> with its form QX_FORM(op, type), and the record's entry the suffix
// selects, QX_SLOT(suffix). Free of includes but record_forms.h and form_params.h, so that the
// export and header generators can preprocess it alone.
#pragma once

#include "frame/form_params.h"
#include "frame/record_forms.h"

#define QX_CAT_(a, b) a##b
#define QX_CAT(a, b) QX_CAT_(a, b)

// The argument form of record op_ty, e.g. Unary_32f.
#define QX_FORM(op, ty) QX_FORM_##op##_##ty
// Parameter and argument lists of a form given as a macro argument (expanded first).
#define QX_PARAMS(form) QX_CAT(QX_PARAMS_, form)
#define QX_ARGS(form) QX_CAT(QX_ARGS_, form)

// The entry of a record that an accuracy suffix selects: A21/A50 near-full, A24/A53 (and no
// suffix) full, A11/A26 half.
#define QX_SLOT(sfx) QX_SLOT_##sfx
#define QX_SLOT_ full
#define QX_SLOT__A24 full
#define QX_SLOT__A53 full
#define QX_SLOT__A21 nearFull
#define QX_SLOT__A50 nearFull
#define QX_SLOT__A11 half
#define QX_SLOT__A26 half
