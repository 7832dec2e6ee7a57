// The caller's floating-point environment: every kernel gives the bits it gives in the default
// mode whatever the caller set (flush-to-zero and denormals-are-zero, each rounding mode, every
// exception unmasked, x87 precision and rounding changed), never traps, and hands back the
// caller's MXCSR and x87 control word exactly. The functions whose guards keep the caller's
// MXCSR mode (mode_dependent) are checked for the state and the absence of traps only; those
// whose results follow the caller's x87 rounding control are compared only where it is the
// default rounding to nearest (under any x87 precision and exception mask). Each
// function runs on the generic fill_source patterns and on the values its accuracy row names
// (lane-test thresholds and domain ends, where results turn subnormal or overflow).
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "suites/suite_util.h"
#include "support/fpstate.h"

#if !defined(_WIN32)
#include <unistd.h>
#endif

namespace qxsuite {
namespace {

using namespace qxtest;

struct Env {
  const char* name;
  std::uint32_t mxcsr;
  std::uint16_t x87;
};

// 0x037f: the x87 default (all masked, 64-bit precision, nearest).
const Env kEnvs[] = {
    {"FTZ+DAZ", kMxcsrFtzDaz, 0x037f},
    {"round up", kMxcsrUp, 0x037f},
    {"round down", kMxcsrDown, 0x037f},
    {"round toward zero", kMxcsrTowardZero, 0x037f},
    {"MXCSR exceptions unmasked", kMxcsrUnmasked, 0x037f},
    {"unmasked, toward zero, FTZ+DAZ", kMxcsrUnmasked | 0x6000 | 0x8040, 0x037f},
    {"x87 exceptions unmasked", kMxcsrDefault, 0x0340},
    {"x87 53-bit precision, toward zero", kMxcsrDefault, 0x0e7f},
    {"x87 24-bit precision, unmasked", kMxcsrDefault, 0x0040},
    {"everything unmasked", kMxcsrUnmasked | 0x2000, 0x0240},
};

const char* volatile g_current = "";

#if !defined(_WIN32)
void on_sigfpe(int) {
  const char* msg = "floating-point trap in ";
  (void)!write(2, msg, std::strlen(msg));
  (void)!write(2, g_current, std::strlen(g_current));
  (void)!write(2, "\n", 1);
  _exit(3);
}
#endif

class Environment : public testing::Test {
 protected:
  void SetUp() override {
#if !defined(_WIN32)
    std::signal(SIGFPE, on_sigfpe);
#endif
  }
  FpStateRestorer restore_;
};

const int kLens[] = {3, 77};

TEST_F(Environment, ResultsAndStateDoNotDependOnTheCaller) {
  for (const ExportedFunction& f : exported_functions()) {
    g_current = f.name.c_str();
    const bool dependent = mode_dependent(f);
    const bool x87_dependent = x87_rounding_dependent(f);
    const RowInputs row_in = row_inputs_for(f);
    for (double c : constants_for(f)) {
      for (int n : {kLens[0], kLens[1], -1}) {
        // The fill_source patterns, then the values of the function's accuracy row.
        const Inputs in = n < 0 ? row_in.in : Inputs(f, n);
        if (n < 0) n = row_in.count;
        set_mxcsr(kMxcsrDefault);
        set_x87_cw(0x037f);
        const Outcome ref = call_separate(f, in, n, c);
        for (const Env& e : kEnvs) {
          clear_x87_exceptions();
          set_x87_cw(e.x87);
          set_mxcsr(e.mxcsr);
          const Outcome got = call_separate(f, in, n, c);
          const std::uint32_t m = get_mxcsr();
          const std::uint16_t cw = get_x87_cw();
          set_mxcsr(kMxcsrDefault);
          clear_x87_exceptions();
          set_x87_cw(0x037f);
          EXPECT_EQ(cw, e.x87) << f.name << " under " << e.name << ": x87 control word";
          if (dependent) {
            EXPECT_EQ(m & 0xffc0u, e.mxcsr & 0xffc0u) << f.name << " under " << e.name;
          } else if ((e.mxcsr & 0xffc0u) != kMxcsrDefault) {
            EXPECT_EQ(m, e.mxcsr) << f.name << " under " << e.name << ": MXCSR not restored exactly";
          } else {
            // MXCSR already in the computing mode: left alone, only the inexact flag may be new.
            EXPECT_EQ(m & ~0x20u, e.mxcsr) << f.name << " under " << e.name << ": MXCSR";
          }
          if (!dependent && !(x87_dependent && (e.x87 & 0x0c00u) != 0)) {
            EXPECT_TRUE(got == ref) << f.name << " under " << e.name << ", len " << n
                                    << ": results differ from the default mode";
          }
        }
      }
    }
  }
}

// In the computing mode itself the guard changes nothing, and its exit clears the invalid,
// denormal, divide-by-zero, overflow and underflow flags (the caller's included) but never the
// inexact flag.
TEST_F(Environment, DefaultModeClearsAllFlagsButInexact) {
  for (const ExportedFunction& f : exported_functions()) {
    if (mode_dependent(f)) continue;
    g_current = f.name.c_str();
    const Inputs in(f, 77);
    set_mxcsr(kMxcsrDefault | 0x3f);
    call_separate(f, in, 77, constants_for(f)[0]);
    const std::uint32_t m = get_mxcsr();
    set_mxcsr(kMxcsrDefault);
    EXPECT_EQ(m, kMxcsrDefault | 0x20u) << f.name;
  }
}

}  // namespace
}  // namespace qxsuite
