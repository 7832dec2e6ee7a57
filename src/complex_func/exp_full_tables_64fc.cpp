// The pi/32 sine-cosine table of the full-accuracy complex exponential on Complex64fc: row j,
// angle j pi/32, {A, S, s, c} = {cos - c, sin rounded to double, the rest of sin (24
// significant bits), c}, c the power of two nearest to |cos| with the sign of cos. These are
// the rows of SinCosPi32Table_64f (the generated common/sincos_pi32_rows.inc), bit for bit,
// except for the signs of seven zero entries: S and s of rows 0 and 32 are -0, s of rows 16 and
// 48 is -0 and A of row 48 is +0. Rows 0 and 16 are the sine and cosine rows of y = +-0, where
// these signs give e^(x +- 0i) the imaginary part +-0; rows 32 and 48 are their counterparts
// half a turn on. Formed at compile time.
#include "complex_func/exp_full_64fc.h"

namespace qx {
namespace {

constexpr ExpSinCosPi32Rows with_zero_signs() {
  ExpSinCosPi32Rows t = {{
#include "common/sincos_pi32_rows.inc"
  }};
  t.v[0][1] = t.v[0][2] = -0.0;    // S, s of row 0
  t.v[32][1] = t.v[32][2] = -0.0;  // S, s of row 32
  t.v[16][2] = -0.0;               // s of row 16
  t.v[48][2] = -0.0;               // s of row 48
  t.v[48][0] = 0.0;                // A of row 48
  return t;
}

}  // namespace

constinit const ExpSinCosPi32Rows ExpSinCosPi32Table_64fc = with_zero_signs();

}  // namespace qx
