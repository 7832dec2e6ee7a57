// The constant tables of the roots and fractional powers (src/roots/roots_tables.cpp, written
// by tools/gen_roots_tables.cpp). c_j = 1 + j/32 + 1/64 is the centre of the j-th of 32 equal
// pieces of [1, 2); RN is rounding to nearest, RZ toward zero.
#pragma once

namespace qx {

// Three-halves power: R[j] = RN(-1/c_j) (32f) or RN(1/c_j) (64f); (hi, lo) of (2^p c_j)^(3/2).
struct Pow3o2Table32f {
  float R[32];
  float T[64][2];  // pair 32p + j
};
struct Pow3o2Table64f {
  double R[32];
  double T[64][2];  // pair 32p + j
};
extern const Pow3o2Table32f Pow3o2Table_32f;
extern const Pow3o2Table64f Pow3o2Table_64f;

// Cube root and reciprocal cube root: rcp[j] = RN(-1/c_j), then 3 rows (k = 0, 1, 2) of 32
// values RZ((2^k c_j)^(+-1/3)), or of (hi, lo) pairs with hi = RZ, lo = RN(value - hi) >= 0.
struct CbrtTable32f {
  float rcp[32];
  float value[96];  // 32k + j
};
struct CbrtHiLoTable32f {
  float rcp[32];
  float pair[96][2];
};
struct CbrtTable64f {
  double rcp[32];
  double value[96];
};
struct CbrtHiLoTable64f {
  double rcp[32];
  double pair[96][2];
};
static_assert(sizeof(CbrtTable32f) == 128 * 4 && sizeof(CbrtHiLoTable32f) == 224 * 4);
static_assert(sizeof(CbrtTable64f) == 128 * 8 && sizeof(CbrtHiLoTable64f) == 224 * 8);
extern const CbrtTable32f CbrtTable_32f;
extern const CbrtHiLoTable32f CbrtHiLoTable_32f;
extern const CbrtTable64f CbrtTable_64f;
extern const CbrtHiLoTable64f CbrtHiLoTable_64f;
extern const CbrtTable32f InvCbrtTable_32f;
extern const CbrtHiLoTable32f InvCbrtHiLoTable_32f;
extern const CbrtTable64f InvCbrtTable_64f;
extern const CbrtHiLoTable64f InvCbrtHiLoTable_64f;

// The 57 doubles of the double-double cube root.
struct CbrtCoreTable64f {
  double seed[32];      // floor(256 (1 + j/32)^(-1/3)) / 256
  double a[13];         // a_1 high, a_1 low, a_2 .. a_12
  double two300;        // 2^300
  double split27;       // 2^27 + 1
  double split43;       // 2^43 + 1
  double cuberoot2[3][2];  // (C_hi, C_lo) of 2^(k/3)
  double zero;
  double sign[2];       // +1, -1
};
static_assert(sizeof(CbrtCoreTable64f) == 57 * 8);
extern const CbrtCoreTable64f CbrtCoreTable_64f;

// The seed table of the scalar reciprocal cube roots: (2^k (1 + j/32))^(-1/3) on a 2^-8 grid.
extern const double InvCbrtSeedTable_64f[97];

// Power two thirds.
extern const float Pow2o3RemTable_32f[3];       // RN(2^(2k/3))
extern const float Pow2o3RcpTable_32f[32];      // RZ(1/c_j)
extern const float Pow2o3NegRcpTable_32f[32];   // -RN(1/c_j)
extern const float Pow2o3HiLoTable_32f[96][2];  // (2^k c_j)^(2/3), hi RN, lo RN(rest)
extern const double Pow2o3NegRcpTable_64f[32];  // RN(-1/c_j)
extern const double Pow2o3RcpTable_64f[32];     // RN(1/c_j)
extern const double Pow2o3Table_64f[96];        // RN((2^k c_j)^(2/3))
extern const double Pow2o3HiLoTable_64f[96][2];

}  // namespace qx
