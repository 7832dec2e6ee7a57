// The statuses every exported function returns, against those its description lists
// (tools/function_docs.h, the text of doc/functions.md): each function runs, one element a call,
// on a grid of special and domain-edge inputs of its form (signed zeros, infinities, quiet and
// signalling NaNs, the subnormal and normal extremes, unit values and their neighbours, the
// documented overflow and underflow limits, the thresholds and interval ends of its accuracy
// rows) and on random bit patterns, and the set of positive codes seen must equal the listed set:
// a code the description leaves out fails with the input that produced it, and a listed code
// that no input of the grid returns fails too.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <map>
#include <random>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "../../tools/function_docs.h"
#include "accuracy/rows.h"
#include "support/function_table.h"

namespace {

using qxtest::ExportedFunction;

template <class T> using BitsOf = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;

template <class T> T from_bits(BitsOf<T> b) { return std::bit_cast<T>(b); }
template <class T> T signalling_nan() {
  if constexpr (sizeof(T) == 4) return from_bits<T>(0x7fa00000u);
  else return from_bits<T>(0x7ff4000000000000ull);
}

// A list of values of one format without repeats (compared by their bits).
template <class T> class Values {
 public:
  void add(T v) {
    if (seen_.insert(std::bit_cast<BitsOf<T>>(v)).second) list_.push_back(v);
  }
  // v and its neighbours within k steps on each side.
  void add_near(T v, int k) {
    add(v);
    T up = v, down = v;
    for (int i = 0; i < k; ++i) {
      up = std::nextafter(up, std::numeric_limits<T>::infinity());
      down = std::nextafter(down, -std::numeric_limits<T>::infinity());
      add(up);
      add(down);
    }
  }
  void add_all(const Values& o) {
    for (T v : o.list()) add(v);
  }
  const std::vector<T>& list() const { return list_; }

 private:
  std::vector<T> list_;
  std::set<BitsOf<T>> seen_;
};

// The values of every grid: the specials, both signs of the extremes, and small integers and
// fractions where domains end (0, +-1, 2, 0.25 ...), each with its neighbours.
template <class T> Values<T> specials() {
  using L = std::numeric_limits<T>;
  Values<T> v;
  const T largest_subnormal = from_bits<T>(std::bit_cast<BitsOf<T>>(L::min()) - 1);
  for (T x : {T(0), L::infinity(), L::quiet_NaN(), L::denorm_min(), largest_subnormal, L::min(), L::max()}) {
    v.add(x);
    v.add(-x);
  }
  v.add(signalling_nan<T>());
  v.add(-signalling_nan<T>());
  for (T x : {T(1), T(-1), T(0.5), T(-0.5), T(2), T(-2), T(0.25), T(-0.25), T(1.5), T(3), T(-3)})
    v.add_near(x, 1);
  for (double x : {10.0, -10.0, 100.0, -100.0, 1e3, -1e3, 1e5, -1e5, 128000.0, 1e10, -1e10, 1e20, 1e30, -1e30,
                   1e38, 1e100, 1e300, -1e300, 1e-5, -1e-5, 1e-20, 1e-30, 1e-40, 1e-300, 1e-310,
                   1.5707963267948966, 3.141592653589793, -3.141592653589793})
    v.add(static_cast<T>(x));
  return v;
}

// The limits the descriptions name: where Exp, Expm1, Sinh, Cosh, Erfc and CdfNorm overflow or
// underflow, where e^x turns subnormal or 0, the flush limit of Pow3o2 64f; each in the format
// (a limit of the other format rounds to a nearby value) with its neighbours.
template <class T> Values<T> documented_limits() {
  Values<T> v;
  for (double x : {88.7228317, 88.7228394, -87.3365402, -103.972076, 89.4159927368164, -89.4159927368164,
                   709.782712893384, -708.3964185322641, -745.1332191019411, 710.475860073944,
                   -710.475860073944, 10.0541945, 27.226017111108366, -14.1701851, -38.485408335567335,
                   2.8951698254848321e-216})
    v.add_near(static_cast<T>(x), 2);
  return v;
}

// A small set for the cross products of four parts and of complex constants.
template <class T> Values<T> few() {
  using L = std::numeric_limits<T>;
  Values<T> v;
  for (T x : {T(0), -T(0), T(1), T(-1), T(0.5), T(2), L::max(), -L::max(), L::infinity(), -L::infinity(),
              L::quiet_NaN(), L::denorm_min()})
    v.add(x);
  return v;
}

// What a function's accuracy rows name: their inputs (one list per input component) and the
// constants of the constant forms, over every row of the function (the rows of its paths too).
struct RowValues {
  std::vector<std::vector<double>> inputs;
  std::vector<double> constants;
};
RowValues row_values(const ExportedFunction& f, bool single) {
  RowValues r;
  for (const qxacc::Row& row : qxacc::table()) {
    if (row.function != f.name) continue;
    const std::vector<std::vector<double>> lists = qxacc::row_inputs(row, single);
    if (r.inputs.size() < lists.size()) r.inputs.resize(lists.size());
    for (std::size_t c = 0; c < lists.size(); ++c)
      r.inputs[c].insert(r.inputs[c].end(), lists[c].begin(), lists[c].end());
    r.constants.insert(r.constants.end(), row.constants.begin(), row.constants.end());
  }
  return r;
}

template <class T> std::string describe(const T* parts, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) {
    char buf[64];
    if constexpr (sizeof(T) == 4)
      std::snprintf(buf, sizeof buf, "%s0x%08x (%.9g)", i ? ", " : "",
                    static_cast<unsigned>(std::bit_cast<std::uint32_t>(parts[i])), static_cast<double>(parts[i]));
    else
      std::snprintf(buf, sizeof buf, "%s0x%016llx (%.17g)", i ? ", " : "",
                    static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(parts[i])), parts[i]);
    s += buf;
  }
  return s;
}

// Calls one function on one element at a time and keeps, for each status code returned, the
// first input that returned it.
template <class T> class Probe {
 public:
  explicit Probe(const ExportedFunction& f) : f_(f) {
    const qxtest::FormInfo fi = f.info();
    per_source_ = fi.complex_src ? 2 : 1;
    parts_ = per_source_ * fi.sources;
    constant_parts_ = fi.has_constant ? (fi.complex_dst ? 2 : 1) : 0;
  }
  int parts() const { return parts_; }
  int constant_parts() const { return constant_parts_; }

  // in: the source parts (src1's, then src2's); c: the constant's parts, or null.
  void run(const T* in, const T* c) {
    T src1[2] = {in[0], per_source_ > 1 ? in[1] : T(0)};
    T src2[2] = {T(0), T(0)};
    if (parts_ > per_source_) {
      src2[0] = in[per_source_];
      if (per_source_ > 1) src2[1] = in[per_source_ + 1];
    }
    T dst1[2] = {}, dst2[2] = {};
    const Status s = qxtest::call_with_constant(f_, src1, src2, dst1, dst2, 1, c);
    ++calls_;
    if (s == StatusOk) return;
    auto [it, fresh] = first_.try_emplace(s);
    if (!fresh) return;
    it->second = "source parts " + describe(in, parts_);
    if (c != nullptr) it->second += ", constant " + describe(c, constant_parts_);
  }
  const std::map<int, std::string>& seen() const { return first_; }
  long calls() const { return calls_; }

 private:
  const ExportedFunction& f_;
  int per_source_, parts_, constant_parts_;
  std::map<int, std::string> first_;
  long calls_ = 0;
};

// "Overflow (12)", or the bare code of one the descriptions do not name.
std::string status_name(int code) {
  for (const qxdoc::StatusName& s : qxdoc::kStatusNames)
    if (s.code == code) return std::string(s.name) + " (" + std::to_string(code) + ")";
  return "status " + std::to_string(code);
}

template <class T> T random_value(std::mt19937_64& rng) {
  return from_bits<T>(static_cast<BitsOf<T>>(sizeof(T) == 4 ? rng() >> 32 : rng()));
}

// Every tuple of parts from `sets` (one set per part).
template <class T, class Fn> void cross(const std::vector<const std::vector<T>*>& sets, Fn&& fn) {
  std::vector<T> in(sets.size());
  std::vector<std::size_t> at(sets.size(), 0);
  for (const auto* s : sets)
    if (s->empty()) return;
  for (;;) {
    for (std::size_t k = 0; k < sets.size(); ++k) in[k] = (*sets[k])[at[k]];
    fn(in.data());
    std::size_t k = 0;
    while (k < sets.size() && ++at[k] == sets[k]->size()) at[k++] = 0;
    if (k == sets.size()) return;
  }
}

// The constants of a constant form: the rows' ones and the exponents with paths of their own
// or special values of pow (real); for complex constants both parts from a small set and the
// rows' (c, c/2).
template <class T> std::vector<std::vector<T>> constants_of(const Probe<T>& p, const RowValues& rv) {
  std::vector<std::vector<T>> out;
  if (p.constant_parts() == 0) return out;
  constexpr T inf = std::numeric_limits<T>::infinity();
  if (p.constant_parts() == 1) {
    Values<T> c;
    for (double b : rv.constants) c.add(static_cast<T>(b));
    for (double b : {0.0, -0.0, 1.0, 2.0, -1.0, 0.5, -0.5, 1.5, 3.0, 4.0, 5.0, 7.0, 9.0, -2.0, -3.0, -4.0,
                     1.0 / 3, 2.0 / 3, -1.0 / 3, -2.0 / 3, 2.5, -2.5, 0.75, 1e3, -1e3, 1e30, -1e30})
      c.add(static_cast<T>(b));
    using L = std::numeric_limits<T>;
    for (T b : {L::quiet_NaN(), signalling_nan<T>(), inf, -inf, L::max(), -L::max(), L::denorm_min()})
      c.add(b);
    for (T b : c.list()) out.push_back({b});
    return out;
  }
  Values<T> parts;
  for (T x : {T(0), -T(0), T(1), T(-1), T(0.5), T(2), T(-2), T(3), T(1e3), T(-1e3), inf, -inf,
              std::numeric_limits<T>::quiet_NaN()})
    parts.add(x);
  for (T re : parts.list())
    for (T im : parts.list()) out.push_back({re, im});
  for (double b : rv.constants) out.push_back({static_cast<T>(b), static_cast<T>(b / 2)});
  return out;
}

// Runs f over its grid. The source grid by the number of source parts: one part takes every
// special, limit and row value; two parts the cross product of the specials and limits; four
// parts the cross product of a small set. Each row value also runs with the other parts set to
// companions from a small set, and random bit patterns fill every part.
template <class T> void run_grid(Probe<T>& p, const ExportedFunction& f) {
  const bool single = sizeof(T) == 4;
  const RowValues rv = row_values(f, single);
  Values<T> base = specials<T>();
  base.add_all(documented_limits<T>());
  const Values<T> small = few<T>();
  const int n = p.parts();

  std::vector<std::vector<T>> row_lists;
  for (const auto& l : rv.inputs) {
    Values<T> v;
    for (double x : l) v.add(static_cast<T>(x));
    row_lists.push_back(v.list());
  }
  auto row_list = [&](int part) -> const std::vector<T>& {
    static const std::vector<T> none;
    if (row_lists.empty()) return none;
    return row_lists[std::min<std::size_t>(part, row_lists.size() - 1)];
  };

  const std::vector<std::vector<T>> constants = constants_of(p, rv);
  std::mt19937_64 rng(0x5eed5eedu + f.record_index);
  std::vector<T> random_in(n);

  auto sources = [&](const T* c, bool wide, int random_count) {
    if (n == 1) {
      Values<T> all = base;
      for (T x : row_list(0)) all.add(x);
      for (T x : all.list()) p.run(&x, c);
    } else {
      const std::vector<T>& set = n == 2 && wide ? base.list() : small.list();
      cross<T>(std::vector<const std::vector<T>*>(n, &set), [&](const T* in) { p.run(in, c); });
      if (wide) {
        std::vector<T> in(n);
        for (int k = 0; k < n; ++k)
          for (T x : row_list(k))
            for (T w : {T(1), T(-1), T(0.5), T(2), T(0), std::numeric_limits<T>::max()}) {
              for (int j = 0; j < n; ++j) in[j] = j == k ? x : w;
              p.run(in.data(), c);
            }
      }
    }
    for (int i = 0; i < random_count; ++i) {
      for (int k = 0; k < n; ++k) random_in[k] = random_value<T>(rng);
      p.run(random_in.data(), c);
    }
  };

  if (constants.empty()) {
    sources(nullptr, true, 4096);
    return;
  }
  // Complex constants: the two-part sources from the small set at every constant, the wide
  // grid at the rows' constants.
  const bool complex_constant = p.constant_parts() == 2;
  for (const std::vector<T>& c : constants) sources(c.data(), !complex_constant, 64);
  if (complex_constant) {
    for (double b : rv.constants) {
      const T c[2] = {static_cast<T>(b), static_cast<T>(b / 2)};
      sources(c, true, 1024);
    }
  }
}

TEST(StatusSets, EqualTheDocumentedListsOnEdgeInputs) {
  long calls = 0;
  for (const ExportedFunction& f : qxtest::exported_functions()) {
    const std::string op = f.record.substr(0, f.record.rfind('_'));
    const std::string type = f.record.substr(f.record.rfind('_') + 1);
    const qxdoc::OperationDoc* doc = qxdoc::find(op, type);
    ASSERT_NE(doc, nullptr) << "tools/function_docs.h describes no " << op << " on " << type;
    const unsigned listed = doc->statuses_at(f.half_level());

    std::map<int, std::string> seen;
    if (f.info().scalar == qxtest::Scalar::F32) {
      Probe<float> p(f);
      run_grid(p, f);
      seen = p.seen();
      calls += p.calls();
    } else {
      Probe<double> p(f);
      run_grid(p, f);
      seen = p.seen();
      calls += p.calls();
    }

    for (const auto& [code, input] : seen) {
      EXPECT_GT(code, 0) << f.name << " returns the argument error " << code << " for " << input;
      if (code > 0) {
        EXPECT_TRUE(qxdoc::lists(listed, code))
            << f.name << " returns " << status_name(code) << " for " << input
            << "; its description lists " << qxdoc::status_list(listed);
      }
    }
    for (const qxdoc::StatusName& s : qxdoc::kStatusNames) {
      if (listed & s.bit) {
        EXPECT_TRUE(seen.count(s.code))
            << f.name << " lists " << s.name << " (" << qxdoc::status_list(listed)
            << "), but no input of the grid returns it";
      }
    }
  }
  // The whole table ran, each function on more than its specials.
  EXPECT_GT(calls, static_cast<long>(qxtest::exported_functions().size()) * 4096);
}

}  // namespace
