// The exact cases of the error functions (tests/exact/rows/erf.inc), each placed at several
// positions of blocks and tail groups among ordinary elements: the result bits, the status and
// the hook calls (one, at the element's index, for a nonzero code; none otherwise), and the
// result and status of the same call in place.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "support/function_table.h"
#include "support/recording_hook.h"

namespace {

struct ExactCase {
  const char* function;
  std::vector<std::uint64_t> in;
  std::vector<std::uint64_t> out;
  int code;
};

const ExactCase kCases[] = {
#include "exact/rows/erf.inc"
};

const qxtest::ExportedFunction* find(const char* name) {
  for (const auto& f : qxtest::exported_functions())
    if (f.name == name) return &f;
  return nullptr;
}

template <class T, class U>
void run_case(const qxtest::ExportedFunction& f, const ExactCase& c) {
  const int shapes[][2] = {{1, 0}, {7, 6}, {9, 8}, {17, 16}, {33, 0}, {33, 13}, {33, 31}, {40, 35}};
  for (const auto& sh : shapes) {
    const int len = sh[0], at = sh[1];
    std::vector<T> src(len, T(0.75)), dst(len, T(-7));
    const U in = static_cast<U>(c.in[0]);
    std::memcpy(&src[at], &in, sizeof in);
    qxtest::clear_hook_calls();
    const Status st = qxtest::call(f, src.data(), nullptr, dst.data(), nullptr, len);
    U got;
    std::memcpy(&got, &dst[at], sizeof got);
    EXPECT_EQ(got, static_cast<U>(c.out[0]))
        << f.name << " in " << std::hex << c.in[0] << " len " << std::dec << len << " at " << at;
    EXPECT_EQ(st, c.code) << f.name << " in " << std::hex << c.in[0];
    const auto& calls = qxtest::hook_calls();
    if (c.code != 0) {
      ASSERT_EQ(calls.size(), 1u) << f.name << " in " << std::hex << c.in[0];
      EXPECT_EQ(calls[0].code, c.code);
      EXPECT_EQ(calls[0].index, at);
    } else {
      EXPECT_TRUE(calls.empty()) << f.name << " in " << std::hex << c.in[0];
    }
    // the same in place
    EXPECT_EQ(qxtest::call(f, src.data(), nullptr, src.data(), nullptr, len), c.code);
    std::memcpy(&got, &src[at], sizeof got);
    EXPECT_EQ(got, static_cast<U>(c.out[0])) << f.name << " in place, in " << std::hex << c.in[0];
  }
}

TEST(ErfExactLocal, EveryCaseAtBlockAndTailPositions) {
  int ran = 0;
  for (const ExactCase& c : kCases) {
    const qxtest::ExportedFunction* f = find(c.function);
    ASSERT_NE(f, nullptr) << c.function;
    if (f->info().scalar == qxtest::Scalar::F32) run_case<float, std::uint32_t>(*f, c);
    else run_case<double, std::uint64_t>(*f, c);
    ++ran;
  }
  EXPECT_GT(ran, 500);
}

}  // namespace
