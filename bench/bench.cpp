// qelfx_bench: ns per element of every exported function at n = 1024 (in cache) and
// n = 1,000,000 (memory), with its peers measured in the same run, printed as one table with the
// ratio to the fastest peer of the same or a better accuracy class: u10 peers and exact loops for
// A24/A53 and the operations without levels, also u35 peers and the C library's vector functions
// for A21/A50, every peer for A11/A26. For the simplest operations the copy bound is shown too.
//
//   qelfx_bench [--quick] [FILTER]   (FILTER: a substring of the exported names to measure)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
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
// Real components per element of the sources (complex forms: 2).
int src_components(Form f) {
  switch (f) {
    case Form::Unary_32fc: case Form::Unary_64fc: case Form::Binary_32fc: case Form::Binary_64fc:
    case Form::CplxToReal_32fc: case Form::CplxToReal_64fc: case Form::Const_32fc: case Form::Const_64fc:
      return 2;
    default:
      return 1;
  }
}

// The constant of the Powx forms: an exponent without a special path.
constexpr double kPowxConstant = 2.5;

// Runs one qelfx function over n elements.
void call_qelfx(const Fn& f, const void* a, const void* b, void* y, void* y2, int n) {
  switch (f.form) {
    case Form::Unary_32f: reinterpret_cast<qx::Unary_32f*>(f.entry)(static_cast<const float*>(a), static_cast<float*>(y), n); break;
    case Form::Unary_64f: reinterpret_cast<qx::Unary_64f*>(f.entry)(static_cast<const double*>(a), static_cast<double*>(y), n); break;
    case Form::Binary_32f: reinterpret_cast<qx::Binary_32f*>(f.entry)(static_cast<const float*>(a), static_cast<const float*>(b), static_cast<float*>(y), n); break;
    case Form::Binary_64f: reinterpret_cast<qx::Binary_64f*>(f.entry)(static_cast<const double*>(a), static_cast<const double*>(b), static_cast<double*>(y), n); break;
    case Form::Dual_32f: reinterpret_cast<qx::Dual_32f*>(f.entry)(static_cast<const float*>(a), static_cast<float*>(y), static_cast<float*>(y2), n); break;
    case Form::Dual_64f: reinterpret_cast<qx::Dual_64f*>(f.entry)(static_cast<const double*>(a), static_cast<double*>(y), static_cast<double*>(y2), n); break;
    case Form::Const_32f: reinterpret_cast<qx::Const_32f*>(f.entry)(static_cast<const float*>(a), static_cast<float>(kPowxConstant), static_cast<float*>(y), n); break;
    case Form::Const_64f: reinterpret_cast<qx::Const_64f*>(f.entry)(static_cast<const double*>(a), kPowxConstant, static_cast<double*>(y), n); break;
    case Form::Unary_32fc: reinterpret_cast<qx::Unary_32fc*>(f.entry)(static_cast<const Complex32fc*>(a), static_cast<Complex32fc*>(y), n); break;
    case Form::Unary_64fc: reinterpret_cast<qx::Unary_64fc*>(f.entry)(static_cast<const Complex64fc*>(a), static_cast<Complex64fc*>(y), n); break;
    case Form::Binary_32fc: reinterpret_cast<qx::Binary_32fc*>(f.entry)(static_cast<const Complex32fc*>(a), static_cast<const Complex32fc*>(b), static_cast<Complex32fc*>(y), n); break;
    case Form::Binary_64fc: reinterpret_cast<qx::Binary_64fc*>(f.entry)(static_cast<const Complex64fc*>(a), static_cast<const Complex64fc*>(b), static_cast<Complex64fc*>(y), n); break;
    case Form::CplxToReal_32fc: reinterpret_cast<qx::CplxToReal_32fc*>(f.entry)(static_cast<const Complex32fc*>(a), static_cast<float*>(y), n); break;
    case Form::CplxToReal_64fc: reinterpret_cast<qx::CplxToReal_64fc*>(f.entry)(static_cast<const Complex64fc*>(a), static_cast<double*>(y), n); break;
    case Form::RealToCplx_32fc: reinterpret_cast<qx::RealToCplx_32fc*>(f.entry)(static_cast<const float*>(a), static_cast<Complex32fc*>(y), n); break;
    case Form::RealToCplx_64fc: reinterpret_cast<qx::RealToCplx_64fc*>(f.entry)(static_cast<const double*>(a), static_cast<Complex64fc*>(y), n); break;
    case Form::Const_32fc: reinterpret_cast<qx::Const_32fc*>(f.entry)(static_cast<const Complex32fc*>(a), Complex32fc{static_cast<float>(kPowxConstant), 0.5f}, static_cast<Complex32fc*>(y), n); break;
    case Form::Const_64fc: reinterpret_cast<qx::Const_64fc*>(f.entry)(static_cast<const Complex64fc*>(a), Complex64fc{kPowxConstant, 0.5}, static_cast<Complex64fc*>(y), n); break;
  }
}

bool g_quick = false;

// The best (smallest) time per element over several repetitions, each long enough to time.
template <class Body> double ns_per_element(Body body, int n) {
  using clock = std::chrono::steady_clock;
  const double min_seconds = g_quick ? 0.004 : 0.02;
  const int reps = g_quick ? 3 : 7;
  body();  // warm up caches and pages
  long calls = 1;
  for (;;) {
    const auto t0 = clock::now();
    for (long i = 0; i < calls; ++i) body();
    const double s = std::chrono::duration<double>(clock::now() - t0).count();
    if (s >= min_seconds) break;
    calls *= 2;
  }
  double best = 1e30;
  for (int r = 0; r < reps; ++r) {
    const auto t0 = clock::now();
    for (long i = 0; i < calls; ++i) body();
    const double s = std::chrono::duration<double>(clock::now() - t0).count();
    best = std::min(best, s / static_cast<double>(calls));
  }
  return best * 1e9 / n;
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
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--quick") == 0) g_quick = true;
    else filter = argv[i];
  }
  std::map<std::string, Mapping> map;
  for (Mapping& m : mappings()) map[m.record] = m;
  const char* columns[] = {"sleef", "sleef u05", "sleef u10", "sleef u15", "sleef u35", "libmvec", "libm", "hw sqrt", "hw 1/sqrt", "copy"};
  std::vector<std::string> shown;  // columns that appear in the table
  struct Line {
    std::string name, level;
    int n;
    double qelfx;
    std::map<std::string, double> peers;
    double best;
    double copy;
  };
  std::vector<Line> lines;
  const int sizes[] = {1024, 1000000};
  for (const Fn& f : kFunctions) {
    if (!filter.empty() && std::string(f.name).find(filter) == std::string::npos) continue;
    auto it = map.find(f.record);
    const bool single = is_single(f.form);
    const std::size_t sz = single ? 4 : 8;
    const int comps = src_components(f.form);
    for (int n : sizes) {
      // Room for complex elements on either side; the sources hold comps * n components.
      std::vector<unsigned char> a(2 * sz * n), b(2 * sz * n), y(2 * sz * n), y2(2 * sz * n);
      std::mt19937_64 rng(12345);
      const double lo = it != map.end() ? it->second.lo : 0.5, hi = it != map.end() ? it->second.hi : 2;
      const double lo2 = it != map.end() && it->second.hi2 > it->second.lo2 ? it->second.lo2 : lo;
      const double hi2 = it != map.end() && it->second.hi2 > it->second.lo2 ? it->second.hi2 : hi;
      std::uniform_real_distribution<double> ua(lo, hi), ub(lo2, hi2);
      for (int i = 0; i < comps * n; ++i) {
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
      Line l{f.name, level_of(f), n, 0, {}, 1e30, 0};
      l.qelfx = ns_per_element([&] { call_qelfx(f, a.data(), b.data(), y.data(), y2.data(), n); }, n);
      if (it != map.end()) {
        for (const Peer& p : it->second.peers) {
          if (p.cls == Class::Copy && !it->second.simple) continue;
          const double t = ns_per_element([&] { p.fn(a.data(), b.data(), y.data(), y2.data(), n); }, n);
          l.peers[p.column] = t;
          if (p.cls == Class::Copy) l.copy = t;
          if (counts(p.cls, l.level)) l.best = std::min(l.best, t);
          if (std::find(shown.begin(), shown.end(), p.column) == shown.end()) shown.push_back(p.column);
        }
      }
      lines.push_back(l);
      std::fprintf(stderr, ".");
    }
  }
  std::fprintf(stderr, "\n");
  std::vector<std::string> cols;
  for (const char* c : columns)
    if (std::find(shown.begin(), shown.end(), c) != shown.end()) cols.push_back(c);
  std::printf("ns per element (best of repeated runs); ratio = qelfx / fastest peer of the same or a better accuracy class\n\n");
  std::printf("| function | level | n | qelfx |");
  for (const std::string& c : cols) std::printf(" %s |", c.c_str());
  std::printf(" ratio | vs copy |\n|---|---|---:|---:|");
  for (std::size_t i = 0; i < cols.size(); ++i) std::printf("---:|");
  std::printf("---:|---:|\n");
  for (const Line& l : lines) {
    std::printf("| %s | %s | %d | %.3f |", l.name.c_str(), l.level.c_str(), l.n, l.qelfx);
    for (const std::string& c : cols) {
      auto p = l.peers.find(c);
      if (p == l.peers.end()) std::printf(" |");
      else std::printf(" %.3f |", p->second);
    }
    if (l.best < 1e30) std::printf(" %.2f |", l.qelfx / l.best);
    else std::printf(" |");
    if (l.copy > 0) std::printf(" %.2f |\n", l.qelfx / l.copy);
    else std::printf(" |\n");
  }
  return 0;
}
