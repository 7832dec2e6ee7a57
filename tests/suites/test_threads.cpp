// Sixteen threads, each in its own floating-point mode, call every exported function over and
// over: each call gives the bits the single-threaded call gave in the default mode (the
// functions that keep the caller's MXCSR mode run in the default mode here).
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "suites/suite_util.h"
#include "support/fpstate.h"

namespace qxsuite {
namespace {

using namespace qxtest;

TEST(Threads, SixteenThreadsInMixedModesGiveTheSingleThreadBits) {
  const std::vector<ExportedFunction>& fns = exported_functions();
  struct Case {
    const ExportedFunction* f;
    double constant;
    int n;
    Inputs in;
    Outcome ref;
  };
  std::vector<Case> cases;
  {
    FpStateRestorer restore;
    set_mxcsr(kMxcsrDefault);
    for (const ExportedFunction& f : fns)
      for (double c : constants_for(f))
        for (int n : {1, 37, 300}) {
          Inputs in(f, n);
          Outcome ref = call_separate(f, in, n, c);
          cases.push_back({&f, c, n, std::move(in), std::move(ref)});
        }
  }
  const std::uint32_t modes[] = {kMxcsrDefault, kMxcsrFtzDaz, kMxcsrUp, kMxcsrDown,
                                 kMxcsrTowardZero, kMxcsrUnmasked, kMxcsrFtzDaz | 0x6000,
                                 kMxcsrUnmasked | 0x4000};
  std::atomic<int> failures{0};
  std::atomic<const char*> first{nullptr};
  std::vector<std::thread> threads;
  for (int t = 0; t < 16; ++t) {
    threads.emplace_back([&, t] {
      FpStateRestorer restore;
      const std::uint32_t mode = modes[t % 8];
      for (int round = 0; round < 4; ++round) {
        // Each thread walks the cases in its own order, so that different kernels overlap.
        for (std::size_t k = 0; k < cases.size(); ++k) {
          const Case& c = cases[(k * 7 + static_cast<std::size_t>(t) * 13) % cases.size()];
          set_mxcsr(mode_dependent(*c.f) ? kMxcsrDefault : mode);
          const Outcome got = call_separate(*c.f, c.in, c.n, c.constant);
          if (!(got == c.ref)) {
            failures.fetch_add(1);
            const char* expected = nullptr;
            first.compare_exchange_strong(expected, c.f->name.c_str());
          }
        }
      }
    });
  }
  for (std::thread& th : threads) th.join();
  EXPECT_EQ(failures.load(), 0) << "first differing function: " << (first.load() ? first.load() : "");
}

}  // namespace
}  // namespace qxsuite
