// The pi/32 sine-cosine table of the full-accuracy complex exponential on Complex64fc: row j,
// angle j pi/32, {A, S, s, c} = {cos - c, sin rounded to double, the rest of sin (24
// significant bits), c}, c the power of two nearest to |cos| with the sign of cos. These are
// the rows of SinCosPi32Table_64f (tools/gen_trig_tables.cpp), bit for bit, except for the
// signs of seven zero entries: S and s of rows 0 and 32 are -0, s of rows 16 and 48 is -0 and A
// of row 48 is +0. Rows 0 and 16 are the sine and cosine rows of y = +-0, where these signs
// give e^(x +- 0i) the imaginary part +-0; rows 32 and 48 are their counterparts half a turn on.
// tests/complex_func/test_exp_64fc_full.cpp compares the table with SinCosPi32Table_64f.
#include "complex_func/exp_full_64fc.h"

namespace qx {

alignas(64) const double ExpSinCosPi32Table_64fc[64][4] = {
    {0x0p+0, -0x0p+0, -0x0p+0, 0x1p+0},  // 0: sine parts -0
    {-0x1.3b92e176d6d31p-8, 0x1.917a6bc29b42cp-4, -0x1.e2718ep-60, 0x1p+0},  // 1
    {-0x1.3ad06011469fbp-6, 0x1.8f8b83c69a60bp-3, -0x1.26d19cp-57, 0x1p+0},  // 2
    {-0x1.60bea939d225ap-5, 0x1.294062ed59f06p-2, -0x1.5d28dap-56, 0x1p+0},  // 3
    {-0x1.37ca1866b95cfp-4, 0x1.87de2a6aea963p-2, -0x1.72cedep-57, 0x1p+0},  // 4
    {-0x1.e3a6873fa1279p-4, 0x1.e2b5d3806f63bp-2, 0x1.e0d892p-58, 0x1p+0},  // 5
    {-0x1.592675bc57974p-3, 0x1.1c73b39ae68c8p-1, 0x1.b25dd2p-55, 0x1p+0},  // 6
    {-0x1.d0dfe53aba2fdp-3, 0x1.44cf325091dd6p-1, 0x1.8076a2p-57, 0x1p+0},  // 7
    {0x1.a827999fcef32p-3, 0x1.6a09e667f3bcdp-1, -0x1.bdd342p-55, 0x1p-1},  // 8
    {0x1.133cc94247758p-3, 0x1.8bc806b151741p-1, -0x1.2c5e12p-55, 0x1p-1},  // 9
    {0x1.c73b39ae68c87p-5, 0x1.a9b66290ea1a3p-1, 0x1.9f630ep-60, 0x1p-1},  // 10
    {-0x1.d4a2c7f909c4ep-6, 0x1.c38b2f180bdb1p-1, -0x1.6e0b18p-56, 0x1p-1},  // 11
    {-0x1.e087565455a75p-4, 0x1.d906bcf328d46p-1, 0x1.457e62p-56, 0x1p-1},  // 12
    {0x1.4a03176acf82dp-5, 0x1.e9f4156c62ddap-1, 0x1.760b1ep-55, 0x1p-2},  // 13
    {-0x1.c1d1f0e5967d5p-5, 0x1.f6297cff75cbp-1, 0x1.562172p-56, 0x1p-2},  // 14
    {-0x1.ba1650f592f5p-6, 0x1.fd88da3d12526p-1, -0x1.87df64p-55, 0x1p-3},  // 15
    {0x0p+0, 0x1p+0, -0x0p+0, -0x0p+0},  // 16: sine tail -0
    {0x1.ba1650f592f5p-6, 0x1.fd88da3d12526p-1, -0x1.87df64p-55, -0x1p-3},  // 17
    {0x1.c1d1f0e5967d5p-5, 0x1.f6297cff75cbp-1, 0x1.562172p-56, -0x1p-2},  // 18
    {-0x1.4a03176acf82dp-5, 0x1.e9f4156c62ddap-1, 0x1.760b1ep-55, -0x1p-2},  // 19
    {0x1.e087565455a75p-4, 0x1.d906bcf328d46p-1, 0x1.457e62p-56, -0x1p-1},  // 20
    {0x1.d4a2c7f909c4ep-6, 0x1.c38b2f180bdb1p-1, -0x1.6e0b18p-56, -0x1p-1},  // 21
    {-0x1.c73b39ae68c87p-5, 0x1.a9b66290ea1a3p-1, 0x1.9f630ep-60, -0x1p-1},  // 22
    {-0x1.133cc94247758p-3, 0x1.8bc806b151741p-1, -0x1.2c5e12p-55, -0x1p-1},  // 23
    {-0x1.a827999fcef32p-3, 0x1.6a09e667f3bcdp-1, -0x1.bdd342p-55, -0x1p-1},  // 24
    {0x1.d0dfe53aba2fdp-3, 0x1.44cf325091dd6p-1, 0x1.8076a2p-57, -0x1p+0},  // 25
    {0x1.592675bc57974p-3, 0x1.1c73b39ae68c8p-1, 0x1.b25dd2p-55, -0x1p+0},  // 26
    {0x1.e3a6873fa1279p-4, 0x1.e2b5d3806f63bp-2, 0x1.e0d892p-58, -0x1p+0},  // 27
    {0x1.37ca1866b95cfp-4, 0x1.87de2a6aea963p-2, -0x1.72cedep-57, -0x1p+0},  // 28
    {0x1.60bea939d225ap-5, 0x1.294062ed59f06p-2, -0x1.5d28dap-56, -0x1p+0},  // 29
    {0x1.3ad06011469fbp-6, 0x1.8f8b83c69a60bp-3, -0x1.26d19cp-57, -0x1p+0},  // 30
    {0x1.3b92e176d6d31p-8, 0x1.917a6bc29b42cp-4, -0x1.e2718ep-60, -0x1p+0},  // 31
    {0x0p+0, -0x0p+0, -0x0p+0, -0x1p+0},  // 32: sine parts -0
    {0x1.3b92e176d6d31p-8, -0x1.917a6bc29b42cp-4, 0x1.e2718ep-60, -0x1p+0},  // 33
    {0x1.3ad06011469fbp-6, -0x1.8f8b83c69a60bp-3, 0x1.26d19cp-57, -0x1p+0},  // 34
    {0x1.60bea939d225ap-5, -0x1.294062ed59f06p-2, 0x1.5d28dap-56, -0x1p+0},  // 35
    {0x1.37ca1866b95cfp-4, -0x1.87de2a6aea963p-2, 0x1.72cedep-57, -0x1p+0},  // 36
    {0x1.e3a6873fa1279p-4, -0x1.e2b5d3806f63bp-2, -0x1.e0d892p-58, -0x1p+0},  // 37
    {0x1.592675bc57974p-3, -0x1.1c73b39ae68c8p-1, -0x1.b25dd2p-55, -0x1p+0},  // 38
    {0x1.d0dfe53aba2fdp-3, -0x1.44cf325091dd6p-1, -0x1.8076a2p-57, -0x1p+0},  // 39
    {-0x1.a827999fcef32p-3, -0x1.6a09e667f3bcdp-1, 0x1.bdd342p-55, -0x1p-1},  // 40
    {-0x1.133cc94247758p-3, -0x1.8bc806b151741p-1, 0x1.2c5e12p-55, -0x1p-1},  // 41
    {-0x1.c73b39ae68c87p-5, -0x1.a9b66290ea1a3p-1, -0x1.9f630ep-60, -0x1p-1},  // 42
    {0x1.d4a2c7f909c4ep-6, -0x1.c38b2f180bdb1p-1, 0x1.6e0b18p-56, -0x1p-1},  // 43
    {0x1.e087565455a75p-4, -0x1.d906bcf328d46p-1, -0x1.457e62p-56, -0x1p-1},  // 44
    {-0x1.4a03176acf82dp-5, -0x1.e9f4156c62ddap-1, -0x1.760b1ep-55, -0x1p-2},  // 45
    {0x1.c1d1f0e5967d5p-5, -0x1.f6297cff75cbp-1, -0x1.562172p-56, -0x1p-2},  // 46
    {0x1.ba1650f592f5p-6, -0x1.fd88da3d12526p-1, 0x1.87df64p-55, -0x1p-3},  // 47
    {0x0p+0, -0x1p+0, -0x0p+0, -0x0p+0},  // 48: cosine tail +0, sine tail -0
    {-0x1.ba1650f592f5p-6, -0x1.fd88da3d12526p-1, 0x1.87df64p-55, 0x1p-3},  // 49
    {-0x1.c1d1f0e5967d5p-5, -0x1.f6297cff75cbp-1, -0x1.562172p-56, 0x1p-2},  // 50
    {0x1.4a03176acf82dp-5, -0x1.e9f4156c62ddap-1, -0x1.760b1ep-55, 0x1p-2},  // 51
    {-0x1.e087565455a75p-4, -0x1.d906bcf328d46p-1, -0x1.457e62p-56, 0x1p-1},  // 52
    {-0x1.d4a2c7f909c4ep-6, -0x1.c38b2f180bdb1p-1, 0x1.6e0b18p-56, 0x1p-1},  // 53
    {0x1.c73b39ae68c87p-5, -0x1.a9b66290ea1a3p-1, -0x1.9f630ep-60, 0x1p-1},  // 54
    {0x1.133cc94247758p-3, -0x1.8bc806b151741p-1, 0x1.2c5e12p-55, 0x1p-1},  // 55
    {0x1.a827999fcef32p-3, -0x1.6a09e667f3bcdp-1, 0x1.bdd342p-55, 0x1p-1},  // 56
    {-0x1.d0dfe53aba2fdp-3, -0x1.44cf325091dd6p-1, -0x1.8076a2p-57, 0x1p+0},  // 57
    {-0x1.592675bc57974p-3, -0x1.1c73b39ae68c8p-1, -0x1.b25dd2p-55, 0x1p+0},  // 58
    {-0x1.e3a6873fa1279p-4, -0x1.e2b5d3806f63bp-2, -0x1.e0d892p-58, 0x1p+0},  // 59
    {-0x1.37ca1866b95cfp-4, -0x1.87de2a6aea963p-2, 0x1.72cedep-57, 0x1p+0},  // 60
    {-0x1.60bea939d225ap-5, -0x1.294062ed59f06p-2, 0x1.5d28dap-56, 0x1p+0},  // 61
    {-0x1.3ad06011469fbp-6, -0x1.8f8b83c69a60bp-3, 0x1.26d19cp-57, 0x1p+0},  // 62
    {-0x1.3b92e176d6d31p-8, -0x1.917a6bc29b42cp-4, 0x1.e2718ep-60, 0x1p+0},  // 63
};

}  // namespace qx
