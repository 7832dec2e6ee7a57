// qelfx_bench: ns per element of every exported function at n = 1024 (in cache) and
// n = 1,000,000 (memory), with its peers measured in the same run, printed as one table with the
// ratio to the fastest peer of the same or a better accuracy class: u10 peers and exact loops for
// A24/A53 and the operations without levels, also u35 peers and the C library's vector functions
// for A21/A50, every peer for A11/A26. For the simplest operations the copy bound is shown too.
//
//   qelfx_bench [--quick] [--reps N] [--ms T] [--base OTHER/libqelfxr5.so] [FILTER]
//   qelfx_bench --domain [FILTER]
//
// FILTER: a substring of the exported names to measure. --reps, --ms: repetitions per body and
// their least length (on a loaded machine many short ones find more quiet windows). --base: another build of the library,
// measured in the same turns (column "base", ratio "vs base" = this build's time / its time).
// --domain: no timing; what the results of every row's inputs are (the share of NaN, infinite,
// subnormal and zero results), so that a row is seen to time the vector path.
#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "bench/peers.h"
#include "frame/forms.h"
#include "frame/table_macros.h"
#include "qelfx.h"

namespace qxbench {
namespace {

using qx::Form;

struct Fn {
  const char* name;
  const char* record;
  const char* suffix;
  Form form;
  void (*entry)();
};
template <class F> void (*as_entry(F* f))() { return reinterpret_cast<void (*)()>(f); }
const Fn kFunctions[] = {
#define QX_ENTRY_I(op, ty, sfx, form) \
  {"qels" #op "_" #ty #sfx, #op "_" #ty, #sfx, Form::form, as_entry(&qels##op##_##ty##sfx)},
#define QX_ENTRY_J(op, ty, sfx, form) QX_ENTRY_I(op, ty, sfx, form)
#define QX_ENTRY(op, ty, sfx) QX_ENTRY_J(op, ty, sfx, QX_FORM(op, ty))
#include "frame/functions.inc"
#undef QX_ENTRY
};

bool is_single(Form f) {
  switch (f) {
    case Form::Unary_32f: case Form::Binary_32f: case Form::Dual_32f: case Form::Const_32f:
    case Form::Unary_32fc: case Form::Binary_32fc: case Form::CplxToReal_32fc:
    case Form::RealToCplx_32fc: case Form::Const_32fc:
      return true;
    default:
      return false;
  }
}
// Real components per element of the sources and of the first destination (complex: 2); the
// two-destination forms write as many again to the second.
struct Components {
  int src, dst;
};
Components components_of(Form f) {
  switch (f) {
    case Form::Unary_32fc: case Form::Unary_64fc: case Form::Binary_32fc: case Form::Binary_64fc:
    case Form::Const_32fc: case Form::Const_64fc:
      return {2, 2};
    case Form::CplxToReal_32fc: case Form::CplxToReal_64fc:
      return {2, 1};
    case Form::RealToCplx_32fc: case Form::RealToCplx_64fc:
      return {1, 2};
    default:
      return {1, 1};
  }
}
bool two_destinations(Form f) { return f == Form::Dual_32f || f == Form::Dual_64f; }

// The sources of a row: every component uniform in [lo, hi], those of the second source in
// [lo2, hi2] (in [lo, hi] where the row names no second interval); the same seed at every n, so
// the 1024 elements of the first size begin the 10^6 of the second.
void fill_sources(const Mapping* m, bool single, int components, std::vector<unsigned char>& a,
                  std::vector<unsigned char>& b) {
  std::mt19937_64 rng(12345);
  const double lo = m ? m->lo : 0.5, hi = m ? m->hi : 2;
  const double lo2 = m && m->hi2 > m->lo2 ? m->lo2 : lo;
  const double hi2 = m && m->hi2 > m->lo2 ? m->hi2 : hi;
  std::uniform_real_distribution<double> ua(lo, hi), ub(lo2, hi2);
  for (int i = 0; i < components; ++i) {
    const double va = ua(rng), vb = ub(rng);
    if (single) {
      const float fa = static_cast<float>(va), fb = static_cast<float>(vb);
      std::memcpy(&a[4 * i], &fa, 4);
      std::memcpy(&b[4 * i], &fb, 4);
    } else {
      std::memcpy(&a[8 * i], &va, 8);
      std::memcpy(&b[8 * i], &vb, 8);
    }
  }
}

// What the results of a row are (--domain): the share of elements with a NaN, an infinite, a
// subnormal or a zero component. A row measures the vector path only where nearly all its
// results are ordinary numbers; the others time the special-element routine.
struct ResultKinds {
  long elements = 0, nan = 0, inf = 0, subnormal = 0, zero = 0;
};
template <class T>
void count_results(const unsigned char* y, const unsigned char* y2, int n, int comps, ResultKinds& k) {
  for (int i = 0; i < n; ++i) {
    bool nan = false, inf = false, sub = false, zero = false;
    for (const unsigned char* d : {y, y2}) {
      if (d == nullptr) continue;
      for (int c = 0; c < comps; ++c) {
        T v;
        std::memcpy(&v, d + sizeof(T) * (static_cast<std::size_t>(i) * comps + c), sizeof(T));
        switch (std::fpclassify(v)) {
          case FP_NAN: nan = true; break;
          case FP_INFINITE: inf = true; break;
          case FP_SUBNORMAL: sub = true; break;
          case FP_ZERO: zero = true; break;
          default: break;
        }
      }
    }
    ++k.elements;
    k.nan += nan;
    k.inf += inf;
    k.subnormal += sub;
    k.zero += zero;
  }
}

// Runs one qelfx function over n elements; returns its status.
int call_qelfx(const Fn& f, const void* a, const void* b, void* y, void* y2, int n) {
  switch (f.form) {
    case Form::Unary_32f: return reinterpret_cast<qx::Unary_32f*>(f.entry)(static_cast<const float*>(a), static_cast<float*>(y), n);
    case Form::Unary_64f: return reinterpret_cast<qx::Unary_64f*>(f.entry)(static_cast<const double*>(a), static_cast<double*>(y), n);
    case Form::Binary_32f: return reinterpret_cast<qx::Binary_32f*>(f.entry)(static_cast<const float*>(a), static_cast<const float*>(b), static_cast<float*>(y), n);
    case Form::Binary_64f: return reinterpret_cast<qx::Binary_64f*>(f.entry)(static_cast<const double*>(a), static_cast<const double*>(b), static_cast<double*>(y), n);
    case Form::Dual_32f: return reinterpret_cast<qx::Dual_32f*>(f.entry)(static_cast<const float*>(a), static_cast<float*>(y), static_cast<float*>(y2), n);
    case Form::Dual_64f: return reinterpret_cast<qx::Dual_64f*>(f.entry)(static_cast<const double*>(a), static_cast<double*>(y), static_cast<double*>(y2), n);
    case Form::Const_32f: return reinterpret_cast<qx::Const_32f*>(f.entry)(static_cast<const float*>(a), static_cast<float>(g_powx_constant), static_cast<float*>(y), n);
    case Form::Const_64f: return reinterpret_cast<qx::Const_64f*>(f.entry)(static_cast<const double*>(a), g_powx_constant, static_cast<double*>(y), n);
    case Form::Unary_32fc: return reinterpret_cast<qx::Unary_32fc*>(f.entry)(static_cast<const Complex32fc*>(a), static_cast<Complex32fc*>(y), n);
    case Form::Unary_64fc: return reinterpret_cast<qx::Unary_64fc*>(f.entry)(static_cast<const Complex64fc*>(a), static_cast<Complex64fc*>(y), n);
    case Form::Binary_32fc: return reinterpret_cast<qx::Binary_32fc*>(f.entry)(static_cast<const Complex32fc*>(a), static_cast<const Complex32fc*>(b), static_cast<Complex32fc*>(y), n);
    case Form::Binary_64fc: return reinterpret_cast<qx::Binary_64fc*>(f.entry)(static_cast<const Complex64fc*>(a), static_cast<const Complex64fc*>(b), static_cast<Complex64fc*>(y), n);
    case Form::CplxToReal_32fc: return reinterpret_cast<qx::CplxToReal_32fc*>(f.entry)(static_cast<const Complex32fc*>(a), static_cast<float*>(y), n);
    case Form::CplxToReal_64fc: return reinterpret_cast<qx::CplxToReal_64fc*>(f.entry)(static_cast<const Complex64fc*>(a), static_cast<double*>(y), n);
    case Form::RealToCplx_32fc: return reinterpret_cast<qx::RealToCplx_32fc*>(f.entry)(static_cast<const float*>(a), static_cast<Complex32fc*>(y), n);
    case Form::RealToCplx_64fc: return reinterpret_cast<qx::RealToCplx_64fc*>(f.entry)(static_cast<const double*>(a), static_cast<Complex64fc*>(y), n);
    case Form::Const_32fc: return reinterpret_cast<qx::Const_32fc*>(f.entry)(static_cast<const Complex32fc*>(a), Complex32fc{static_cast<float>(g_powx_constant), 0.5f}, static_cast<Complex32fc*>(y), n);
    case Form::Const_64fc: return reinterpret_cast<qx::Const_64fc*>(f.entry)(static_cast<const Complex64fc*>(a), Complex64fc{g_powx_constant, 0.5}, static_cast<Complex64fc*>(y), n);
  }
  return 0;
}

bool g_quick = false;
int g_reps = 0;        // --reps: repetitions per body (default 7, --quick 3)
double g_seconds = 0;  // --ms: least length of one repetition (default 20 ms, --quick 4 ms)

// Times per element of several bodies over n elements, each the best of several repetitions
// long enough to time. The bodies are measured in turns (one repetition of each, then the next
// round), so that a change in the load of a shared machine falls on all of them alike and their
// ratios hold better than their times.
std::vector<double> ns_per_element(const std::vector<std::function<void()>>& bodies, int n) {
  using clock = std::chrono::steady_clock;
  const double min_seconds = g_seconds > 0 ? g_seconds : g_quick ? 0.004 : 0.02;
  const int reps = g_reps > 0 ? g_reps : g_quick ? 3 : 7;
  std::vector<long> calls(bodies.size(), 1);
  for (std::size_t b = 0; b < bodies.size(); ++b) {
    bodies[b]();  // warm up caches and pages
    for (;;) {
      const auto t0 = clock::now();
      for (long i = 0; i < calls[b]; ++i) bodies[b]();
      const double s = std::chrono::duration<double>(clock::now() - t0).count();
      if (s >= min_seconds) break;
      calls[b] *= 2;
    }
  }
  std::vector<double> best(bodies.size(), 1e30);
  for (int r = 0; r < reps; ++r)
    for (std::size_t b = 0; b < bodies.size(); ++b) {
      const auto t0 = clock::now();
      for (long i = 0; i < calls[b]; ++i) bodies[b]();
      const double s = std::chrono::duration<double>(clock::now() - t0).count();
      best[b] = std::min(best[b], s / static_cast<double>(calls[b]));
    }
  for (double& t : best) t *= 1e9 / n;
  return best;
}

// The inputs of a row as the tables show them: "[lo, hi]", then "x [lo2, hi2]" where the second
// source has an interval of its own (both parts of a complex element are drawn from the same one).
std::string interval_of(const Mapping* m) {
  const double lo = m ? m->lo : 0.5, hi = m ? m->hi : 2;
  char s[160];
  if (m && m->hi2 > m->lo2) std::snprintf(s, sizeof s, "[%g, %g] x [%g, %g]", lo, hi, m->lo2, m->hi2);
  else std::snprintf(s, sizeof s, "[%g, %g]", lo, hi);
  return s;
}

std::string level_of(const Fn& f) {
  if (f.suffix[0] == 0) return "exact";
  return std::string(f.suffix + 1);
}
// Peers whose accuracy class counts for the ratio at this level.
bool counts(Class c, const std::string& level) {
  if (c == Class::Copy) return false;
  if (level == "A24" || level == "A53" || level == "exact") return c == Class::Exact || c == Class::U10;
  return true;  // A21/A50: u35 and the vector functions too; A11/A26: every peer is as good
}

}  // namespace
}  // namespace qxbench

int main(int argc, char** argv) {
  using namespace qxbench;
  std::string filter;
  const char* base_path = nullptr;
  bool domain = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--quick") == 0) g_quick = true;
    else if (std::strcmp(argv[i], "--domain") == 0) domain = true;
    else if (std::strcmp(argv[i], "--base") == 0 && i + 1 < argc) base_path = argv[++i];
    else if (std::strcmp(argv[i], "--reps") == 0 && i + 1 < argc) g_reps = std::atoi(argv[++i]);
    else if (std::strcmp(argv[i], "--ms") == 0 && i + 1 < argc) g_seconds = std::atof(argv[++i]) / 1000;
    else filter = argv[i];
  }
  // Another build of the library, measured on the same inputs in the same turns: the column
  // "base" and the ratio "vs base" (in its own link-map namespace, since it has the same soname).
  void* base = nullptr;
  if (base_path != nullptr) {
    base = dlmopen(LM_ID_NEWLM, base_path, RTLD_NOW | RTLD_LOCAL);
    if (base == nullptr) {
      std::fprintf(stderr, "cannot load %s: %s\n", base_path, dlerror());
      return 2;
    }
  }
  // A record may have several input ranges (ordinary and huge arguments, say), each a line.
  std::multimap<std::string, Mapping> map;
  for (Mapping& m : mappings()) map.emplace(m.record, m);
  const char* columns[] = {"sleef", "sleef u05", "sleef u10", "sleef u15", "sleef u35", "libmvec", "libm", "boost", "boost nopromote", "hw sqrt", "hw 1/sqrt", "copy"};
  std::vector<std::string> shown;  // columns that appear in the table
  struct Line {
    std::string name, level;
    int n;
    double qelfx;
    std::map<std::string, double> peers;
    double best;
    double copy;
    double base;
    std::string fastest;  // the peer of the ratio
  };
  std::vector<Line> lines;
  struct DomainLine {
    std::string name;
    int n;
    int status;
    std::string interval;
    ResultKinds kinds;
  };
  std::vector<DomainLine> domains;
  const int sizes[] = {1024, 1000000};
  for (const Fn& f : kFunctions) {
    if (!filter.empty() && std::string(f.name).find(filter) == std::string::npos) continue;
    std::vector<const Mapping*> ranges;
    for (auto r = map.equal_range(f.record); r.first != r.second; ++r.first) ranges.push_back(&r.first->second);
    if (ranges.empty()) ranges.push_back(nullptr);
    for (const Mapping* m : ranges) {
    g_powx_constant = m ? m->constant : 2.5;  // the Powx exponent (2.5 has no path of its own)
    const bool single = is_single(f.form);
    const std::size_t sz = single ? 4 : 8;
    const int comps = components_of(f.form).src;
    for (int n : sizes) {
      // Room for complex elements on either side; the sources hold comps * n components.
      std::vector<unsigned char> a(2 * sz * n), b(2 * sz * n), y(2 * sz * n), y2(2 * sz * n);
      fill_sources(m, single, comps * n, a, b);
      const std::string name = m && m->label[0] ? std::string(f.name) + " (" + m->label + ")" : std::string(f.name);
      if (domain) {
        ResultKinds k;
        const int status = call_qelfx(f, a.data(), b.data(), y.data(), y2.data(), n);
        const unsigned char* second = two_destinations(f.form) ? y2.data() : nullptr;
        if (single) count_results<float>(y.data(), second, n, components_of(f.form).dst, k);
        else count_results<double>(y.data(), second, n, components_of(f.form).dst, k);
        domains.push_back({name, n, status, interval_of(m), k});
        continue;
      }
      Line l{name, level_of(f), n, 0, {}, 1e30, 0, 0, {}};
      std::vector<std::function<void()>> bodies;
      bodies.push_back([&] { call_qelfx(f, a.data(), b.data(), y.data(), y2.data(), n); });
      Fn fb = f;
      if (base != nullptr && (fb.entry = reinterpret_cast<void (*)()>(dlsym(base, f.name))) != nullptr)
        bodies.push_back([&] { call_qelfx(fb, a.data(), b.data(), y.data(), y2.data(), n); });
      const std::size_t first_peer = bodies.size();
      std::vector<const Peer*> measured;
      if (m) {
        for (const Peer& p : m->peers) {
          if (p.cls == Class::Copy && !m->simple) continue;
          bodies.push_back([&, fn = p.fn] { fn(a.data(), b.data(), y.data(), y2.data(), n); });
          measured.push_back(&p);
        }
      }
      const std::vector<double> t = ns_per_element(bodies, n);
      l.qelfx = t[0];
      if (first_peer == 2) l.base = t[1];
      for (std::size_t k = 0; k < measured.size(); ++k) {
        const Peer& p = *measured[k];
        l.peers[p.column] = t[first_peer + k];
        if (p.cls == Class::Copy) l.copy = t[first_peer + k];
        if (counts(p.cls, l.level) && t[first_peer + k] < l.best) {
          l.best = t[first_peer + k];
          l.fastest = p.column;
        }
        if (std::find(shown.begin(), shown.end(), p.column) == shown.end()) shown.push_back(p.column);
      }
      lines.push_back(l);
      std::fprintf(stderr, ".");
    }
    }
  }
  std::fprintf(stderr, "\n");
  if (domain) {
    std::printf("results of every row (share of elements with a NaN, infinite, subnormal or zero component)\n\n");
    std::printf("| function | inputs | n | status | NaN %% | inf %% | subnormal %% | zero %% |\n|---|---|---:|---:|---:|---:|---:|---:|\n");
    for (const DomainLine& d : domains) {
      const double e = static_cast<double>(d.kinds.elements) / 100;
      std::printf("| %s | %s | %d | %d | %.2f | %.2f | %.2f | %.2f |\n", d.name.c_str(), d.interval.c_str(), d.n,
                  d.status, d.kinds.nan / e, d.kinds.inf / e, d.kinds.subnormal / e, d.kinds.zero / e);
    }
    return 0;
  }
  std::vector<std::string> cols;
  for (const char* c : columns)
    if (std::find(shown.begin(), shown.end(), c) != shown.end()) cols.push_back(c);
  std::printf("ns per element (best of repeated runs); ratio = qelfx / fastest peer of the same or a better accuracy class (peer: which)\n\n");
  const bool with_base = base != nullptr;
  std::printf("| function | level | n | qelfx |");
  if (with_base) std::printf(" base |");
  for (const std::string& c : cols) std::printf(" %s |", c.c_str());
  std::printf(" ratio | peer | vs copy |%s\n|---|---|---:|---:|", with_base ? " vs base |" : "");
  if (with_base) std::printf("---:|");
  for (std::size_t i = 0; i < cols.size(); ++i) std::printf("---:|");
  std::printf("---:|---|---:|%s\n", with_base ? "---:|" : "");
  for (const Line& l : lines) {
    std::printf("| %s | %s | %d | %.3f |", l.name.c_str(), l.level.c_str(), l.n, l.qelfx);
    if (with_base) {
      if (l.base > 0) std::printf(" %.3f |", l.base);
      else std::printf(" |");
    }
    for (const std::string& c : cols) {
      auto p = l.peers.find(c);
      if (p == l.peers.end()) std::printf(" |");
      else std::printf(" %.3f |", p->second);
    }
    if (l.best < 1e30) std::printf(" %.2f | %s |", l.qelfx / l.best, l.fastest.c_str());
    else std::printf(" | |");
    if (l.copy > 0) std::printf(" %.2f |", l.qelfx / l.copy);
    else std::printf(" |");
    if (with_base) {
      if (l.base > 0) std::printf(" %.3f |", l.qelfx / l.base);
      else std::printf(" |");
    }
    std::printf("\n");
  }
  return 0;
}
