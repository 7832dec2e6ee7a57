// The table of exact cases, run for every row at every position of a block and of the tail:
// the element sits among elements holding the kernel's filler, and its result bits, the
// returned status and the hook calls (one, with the element's index, its code and the kernel's
// own HookWord, when the code is nonzero; none otherwise) must be the row's. Rows live in
// tests/exact/rows/<subsystem>.inc; see exact_case.h for their layout.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "exact/exact_case.h"
#include "qelfx.h"
#include "support/function_table.h"
#include "support/recording_hook.h"

namespace qxexact {

namespace {
const ExactCase kRows[] = {
#include "exact/rows/explog.inc"
#include "exact/rows/trig.inc"
#include "exact/rows/roots.inc"
#include "exact/rows/pow.inc"
#include "exact/rows/invtrig.inc"
#include "exact/rows/hyperbolic.inc"
#include "exact/rows/erf.inc"
#include "exact/rows/erfinv.inc"
#include "exact/rows/complex_arith.inc"
#include "exact/rows/complex_func.inc"
};
}  // namespace

std::span<const ExactCase> exact_cases() { return kRows; }

namespace {

const qxtest::ExportedFunction* find_function(const std::string& name) {
  static const std::map<std::string, const qxtest::ExportedFunction*> by_name = [] {
    std::map<std::string, const qxtest::ExportedFunction*> m;
    for (const auto& f : qxtest::exported_functions()) m[f.name] = &f;
    return m;
  }();
  const auto it = by_name.find(name);
  return it == by_name.end() ? nullptr : it->second;
}

std::string hex(std::uint64_t v) {
  char b[24];
  std::snprintf(b, sizeof b, "0x%llx", static_cast<unsigned long long>(v));
  return b;
}

// Arrays of one call: `len` elements of every source filled with the kernel's filler, the
// row's element at `pos`.
struct Call {
  const qxtest::ExportedFunction& f;
  const qxtest::FormInfo fi;
  const int width;                  // bytes per scalar
  const int src_parts, dst_parts;   // scalars per source and destination element
  std::vector<unsigned char> src[2], dst[2], constant;

  explicit Call(const qxtest::ExportedFunction& fn)
      : f(fn), fi(fn.info()), width(fi.scalar == qxtest::Scalar::F32 ? 4 : 8),
        src_parts(static_cast<int>(fi.src_size) / width),
        dst_parts(static_cast<int>(fi.dst_size) / width) {}

  std::size_t inputs() const { return fi.sources * src_parts + (fi.has_constant ? src_parts : 0); }
  std::size_t outputs() const { return fi.destinations * dst_parts; }

  void put(unsigned char* p, std::uint64_t bits) const { std::memcpy(p, &bits, width); }
  std::uint64_t get(const unsigned char* p) const {
    std::uint64_t v = 0;
    std::memcpy(&v, p, width);
    return v;
  }
  std::uint64_t filler_bits() const {
    const double fill = f.kinfo->filler;
    return width == 4 ? std::bit_cast<std::uint32_t>(static_cast<float>(fill))
                      : std::bit_cast<std::uint64_t>(fill);
  }

  // Runs the row's element at pos in an array of len; returns a description of the first
  // difference, or "".
  std::string run(const ExactCase& c, int len, int pos) {
    const std::uint64_t fill = filler_bits();
    for (int s = 0; s < fi.sources; ++s) {
      src[s].assign(fi.src_size * len, 0);
      for (int i = 0; i < len * src_parts; ++i) put(&src[s][i * width], fill);
      for (int k = 0; k < src_parts; ++k)
        put(&src[s][(pos * src_parts + k) * width], c.in.begin()[s * src_parts + k]);
    }
    if (fi.sources < 2) src[1] = src[0];
    constant.assign(fi.src_size, 0);
    if (fi.has_constant)
      for (int k = 0; k < src_parts; ++k)
        put(&constant[k * width], c.in.begin()[fi.sources * src_parts + k]);
    for (int d = 0; d < 2; ++d) dst[d].assign(fi.dst_size * len, 0x5a);
    qxtest::clear_hook_calls();
    const Status st = qxtest::call_with_constant(
        f, src[0].data(), src[1].data(), dst[0].data(),
        fi.destinations > 1 ? dst[1].data() : dst[0].data(), len,
        fi.has_constant ? constant.data() : nullptr);
    const auto calls = qxtest::hook_calls();
    qxtest::clear_hook_calls();
    std::string where = " (len " + std::to_string(len) + ", index " + std::to_string(pos) + ")";
    for (int d = 0; d < fi.destinations; ++d)
      for (int k = 0; k < dst_parts; ++k) {
        const std::uint64_t got = get(&dst[d][(pos * dst_parts + k) * width]);
        const std::uint64_t want = c.out.begin()[d * dst_parts + k];
        if (got != want)
          return "output " + std::to_string(d * dst_parts + k) + " is " + hex(got) + ", expected " +
                 hex(want) + where;
      }
    if (st != c.status)
      return "status " + std::to_string(st) + ", expected " + std::to_string(c.status) + where;
    if (c.status == 0) {
      if (!calls.empty())
        return "hook called (code " + std::to_string(calls[0].code) + ", index " +
               std::to_string(calls[0].index) + ") for a case without a code" + where;
      return "";
    }
    if (calls.size() != 1) return std::to_string(calls.size()) + " hook calls, expected one" + where;
    const qxtest::HookCall& h = calls[0];
    if (h.code != c.status || h.index != pos)
      return "hook called with code " + std::to_string(h.code) + " index " +
             std::to_string(h.index) + where;
    if (h.hook_word != f.kinfo->hook_word) return "hook word is not the kernel's own" + where;
    const void* src2 = fi.sources > 1 ? src[1].data() : src[0].data();
    const void* dst2 = fi.destinations > 1 ? dst[1].data() : dst[0].data();
    if (h.src1 != src[0].data() || h.src2 != src2 || h.dst1 != dst[0].data() || h.dst2 != dst2)
      return "hook called with other arrays than the call's" + where;
    return "";
  }
};

// The lengths a row is run at, each at every position: one element; one whole block; a block
// and a tail of more than half a block (tail groups or the element-by-element remainder).
std::vector<int> lengths_for(const qxtest::ExportedFunction& f) {
  const int b = f.kinfo->block;
  if (b <= 1) return {1, 3};
  return {1, b, b + b / 2 + 1};
}

TEST(ExactCases, EveryRowAtEveryPosition) {
  int rows = 0;
  std::set<std::string> functions;
  for (const ExactCase& c : exact_cases()) {
    const qxtest::ExportedFunction* f = find_function(c.function);
    ASSERT_NE(f, nullptr) << c.function << ": no such exported function";
    Call call(*f);
    ASSERT_EQ(c.in.size(), call.inputs()) << c.function << ": number of inputs";
    ASSERT_EQ(c.out.size(), call.outputs()) << c.function << ": number of outputs";
    ++rows;
    functions.insert(c.function);
    bool failed = false;
    for (int len : lengths_for(*f)) {
      for (int pos = 0; pos < len && !failed; ++pos) {
        const std::string d = call.run(c, len, pos);
        if (!d.empty()) {
          std::string in;
          for (std::uint64_t v : c.in) in += " " + hex(v);
          ADD_FAILURE() << c.function << "(" << in << " ): " << d;
          failed = true;
        }
      }
    }
  }
  std::printf("exact cases: %d rows over %zu functions\n", rows, functions.size());
}

// Every kernel passes its own HookWord: two functions share one only when they are one kernel
// standing in two entries of the same record (a struct's HookWord is the struct's own).
TEST(ExactCases, EveryKernelHasItsOwnHookWord) {
  std::map<const void*, const qxtest::ExportedFunction*> owner;
  for (const auto& f : qxtest::exported_functions()) {
    ASSERT_NE(f.kinfo->hook_word, nullptr) << f.name;
    const auto [it, fresh] = owner.emplace(f.kinfo->hook_word, &f);
    if (!fresh) {
      EXPECT_EQ(it->second->record, f.record)
          << f.name << " shares its hook word with " << it->second->name;
    }
  }
}

}  // namespace
}  // namespace qxexact
