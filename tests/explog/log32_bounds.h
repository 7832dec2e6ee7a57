// The accuracy bounds of the single-precision logarithm kernels, in ulps of the exact value,
// for the accuracy measurements (sampled in the default suite, exhaustive by hand). Each is what
// the level promises: 24 correct bits, an error below 1 ulp; 21 bits, 4 ulps (a relative error
// of 2^-21 at the top of a binade); 11 bits, 4096 ulps (2^-11).
//
// Measured over all 2^32 inputs (worst error, input):
//   Ln     A24 0.931 (2.66885924)  A21 3.937 (0.882568002)  A11 1567.7 (0.778802752)
//   Log10  A24 0.770 (1.00219917)  A21 2.785 (1.33346999)   A11  995.1 (1.33333492)
//   Log1p  A24 0.622 (0.00195376272) A21 1.957 (0.33361432) A11 1567.7 (-0.221197248)
#pragma once

#include "explog/log32_accuracy.h"

#ifdef QX_HAVE_MPFR

namespace qxtest::log32 {

inline const std::vector<LevelCheck>& levels_of(Fn fn) {
  static const std::vector<LevelCheck> ln = {
      {"qelsLn_32f_A24", qelsLn_32f_A24, 1.0},
      {"qelsLn_32f_A21", qelsLn_32f_A21, 4.0},
      {"qelsLn_32f_A11", qelsLn_32f_A11, 4096.0},
  };
  static const std::vector<LevelCheck> log10 = {
      {"qelsLog10_32f_A24", qelsLog10_32f_A24, 1.0},
      {"qelsLog10_32f_A21", qelsLog10_32f_A21, 4.0},
      {"qelsLog10_32f_A11", qelsLog10_32f_A11, 4096.0},
  };
  static const std::vector<LevelCheck> log1p = {
      {"qelsLog1p_32f_A24", qelsLog1p_32f_A24, 1.0},
      {"qelsLog1p_32f_A21", qelsLog1p_32f_A21, 4.0},
      {"qelsLog1p_32f_A11", qelsLog1p_32f_A11, 4096.0},
  };
  return fn == Fn::Ln ? ln : fn == Fn::Log10 ? log10 : log1p;
}

}  // namespace qxtest::log32

#endif
