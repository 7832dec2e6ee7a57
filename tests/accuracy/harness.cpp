/*
 * Measures how far array functions stray from exact results and reports the worst error with the
 * input that caused it. check_row tells in words whether a row can be run and run_row throws on
 * most of the same faults, so a caller checks first. run_row turns domains into jobs of at most
 * 4096 elements, which worker threads take from one atomic counter. A worker builds the inputs,
 * calls the target, and has an Evaluator judge the outputs by a long-double reference or, if that
 * cannot settle it, by MPFR. Thread results are merged under a mutex, and format_result prints the
 * total.
 */
#include "accuracy/harness.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "support/function_table.h"
#include "support/recording_hook.h"

namespace qxacc {

namespace oracle = qxtest::oracle;
using oracle::precision;

namespace {

// ---- Formats and bit patterns -------------------------------------------------------------

double max_of(Fmt f) { return oracle::max_finite(f); }

// Monotone integer key of a finite value: consecutive representable values have consecutive
// keys, -0 and +0 share key 0.
std::int64_t key_of(double x, Fmt f) {
  if (f == Fmt::F32) {
    const std::uint32_t b = std::bit_cast<std::uint32_t>(static_cast<float>(x));
    // Without the sign bit the pattern grows with the magnitude, so negating it for negative
    // values gives one ordered line of integers. 1.0f has the pattern 0x3f800000 and the key
    // 1065353216; -1.0f has the key -1065353216. The smallest subnormals of either sign have the
    // keys 1 and -1, with both zeros at 0 between them.
    const std::int64_t m = b & 0x7fffffffu;
    return (b >> 31) ? -m : m;
  }
  const std::uint64_t b = std::bit_cast<std::uint64_t>(x);
  const std::int64_t m = static_cast<std::int64_t>(b & 0x7fffffffffffffffull);
  return (b >> 63) ? -m : m;
}
// Inverse of key_of, except that key 0 comes back as +0, so -0 is lost on a round trip. The key
// must lie in the range of the format: for F32 the magnitude is cut to 32 bits.
double value_of(std::int64_t k, Fmt f) {
  const bool neg = k < 0;
  const std::uint64_t m = static_cast<std::uint64_t>(neg ? -k : k);
  if (f == Fmt::F32)
    return std::bit_cast<float>(static_cast<std::uint32_t>(m | (neg ? 0x80000000u : 0u)));
  return std::bit_cast<double>(m | (neg ? 0x8000000000000000ull : 0ull));
}
// Turns infinite interval ends into the largest finite values. Without this, key_of would give
// infinity the key just above the largest finite value and a Bits draw could return it. A NaN
// fails both comparisons and passes through.
double clamp_finite(double x, Fmt f) {
  const double m = max_of(f);
  return x < -m ? -m : (x > m ? m : x);
}
double to_fmt(double x, Fmt f) { return f == Fmt::F32 ? static_cast<double>(static_cast<float>(x)) : x; }
// Moves k representable values up or down, through zero if need be, and stops at the largest
// finite magnitude, so a neighbour of the maximum is the maximum again and not infinity. Lists
// built with it may therefore hold duplicates. Infinities and NaNs have no usable key and are
// returned as they are.
double step_ulps(double x, int k, Fmt f) {
  if (!std::isfinite(x)) return x;
  std::int64_t key = key_of(x, f) + k;
  const std::int64_t lim = key_of(max_of(f), f);
  key = std::clamp(key, -lim, lim);
  return value_of(key, f);
}

std::uint64_t bits_of(double x, Fmt f) {
  if (f == Fmt::F32) return std::bit_cast<std::uint32_t>(static_cast<float>(x));
  return std::bit_cast<std::uint64_t>(x);
}

// ---- Random numbers (splitmix64: each chunk has its own seed, so results do not depend on the
// number of threads) --------------------------------------------------------------------------

struct Rng {
  std::uint64_t s;
  std::uint64_t next() {
    std::uint64_t z = (s += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
  }
  // The top 53 bits scaled by 2^-53 convert without rounding, so the result lies in [0, 1) and
  // never reaches 1; its largest value is 1 - 2^-53.
  double unit() { return static_cast<double>(next() >> 11) * 0x1p-53; }
  std::int64_t between(std::int64_t lo, std::int64_t hi) {  // inclusive
    // Unsigned arithmetic keeps hi - lo from overflowing a signed integer. For lo = -2 and hi = 2
    // the span is 5, and next() % 5 adds 0 to 4 to lo. A span of 0 means the full 2^64 range
    // wrapped round, where next() is used directly because a modulo by zero is undefined. lo must
    // not exceed hi.
    const std::uint64_t span = static_cast<std::uint64_t>(hi) - static_cast<std::uint64_t>(lo) + 1;
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(lo) + (span == 0 ? next() : next() % span));
  }
};

std::uint64_t hash_str(const std::string& s) {
  // Depends on nothing but the bytes of the name, so a function draws the same samples in each
  // run; std::hash gives no such promise between programs.
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (unsigned char c : s) h = (h ^ c) * 0x100000001b3ull;
  return h;
}

// ---- Enumerated generators -----------------------------------------------------------------

std::vector<double> enumerate(const Gen& g, Fmt f) {
  std::vector<double> v;
  const double inf = std::numeric_limits<double>::infinity();
  switch (g.kind) {
    case GenKind::Specials: {
      const double nan = std::numeric_limits<double>::quiet_NaN();
      v = {0.0, -0.0, inf, -inf, nan, -nan, oracle::min_subnormal(f), -oracle::min_subnormal(f),
           oracle::min_normal(f), -oracle::min_normal(f), max_of(f), -max_of(f), 1.0, -1.0,
           0.5, -0.5, 2.0};
      break;
    }
    case GenKind::Points:
      for (double p : g.points) {
        const double x = to_fmt(p, f);
        v.push_back(x);
        // Neighbours are taken on both sides, so one point yields 1 + 2 * neighbours values; the
        // 64 that run_row asks for around a threshold make 129.
        for (int k = 1; k <= g.neighbours; ++k) {
          v.push_back(step_ulps(x, k, f));
          v.push_back(step_ulps(x, -k, f));
        }
      }
      break;
    case GenKind::Edges: {
      const int emin = f == Fmt::F32 ? -149 : -1074, emax = f == Fmt::F32 ? 127 : 1023;
      const double lo = std::max(g.lo, -max_of(f)), hi = std::min(g.hi, max_of(f));
      auto add = [&](double x) {
        if (x >= lo && x <= hi) v.push_back(x);
      };
      // Starts at the exponent of the smallest subnormal and takes each power of two with two
      // neighbours on either side, in both signs: ten candidates per exponent, which add filters
      // by the interval. Near zero the steps cross over, so both zeros and repeated values can
      // turn up.
      for (int e = emin; e <= emax; ++e) {
        const double p = std::ldexp(1.0, e);
        for (int k = -2; k <= 2; ++k) {
          add(step_ulps(p, k, f));
          add(-step_ulps(p, k, f));
        }
      }
      // The ends go in as well because they need not lie near a power of two. They pass through
      // the same filter, so an end that rounds outward in F32 is dropped.
      add(to_fmt(lo, f));
      add(to_fmt(hi, f));
      break;
    }
    default:
      break;
  }
  return v;
}

bool enumerated(const Gen& g) {
  return g.kind == GenKind::Edges || g.kind == GenKind::Points || g.kind == GenKind::Specials;
}

double draw(const Gen& g, Fmt f, Rng& rng) {
  switch (g.kind) {
    case GenKind::Bits: {
      const double lo = clamp_finite(g.lo, f), hi = clamp_finite(g.hi, f);
      // Uniform over representable values, not over the real line, so each full binade gets the
      // same share. For F32 on [1, 4], about half the draws fall below 2, although [1, 2) is a
      // third of the length. -0 is not drawn, since key 0 maps to +0.
      return value_of(rng.between(key_of(lo, f), key_of(hi, f)), f);
    }
    case GenKind::Linear: {
      const double x = g.lo + (g.hi - g.lo) * rng.unit();
      return to_fmt(std::clamp(x, g.lo, g.hi), f);
    }
    case GenKind::NearPowers: {
      // The binades the interval reaches, by magnitude, each drawn alike; then a relative
      // offset whose magnitude is log-uniform between one ulp and the width, on either side.
      const double lo = clamp_finite(g.lo, f), hi = clamp_finite(g.hi, f);
      const double top = std::max(std::fabs(lo), std::fabs(hi));
      // An interval that touches or spans zero has no lowest binade by its ends, and ilogb(0) is
      // no usable exponent, so the smallest subnormal stands in. The extra 1 in e1 reaches values
      // just below the next power: with top = 3.9, candidates 4(1 - u) are needed to come near the
      // upper end.
      const double bottom = lo <= 0 && hi >= 0 ? oracle::min_subnormal(f) : std::min(std::fabs(lo), std::fabs(hi));
      const int e0 = std::ilogb(bottom), e1 = std::ilogb(top) + 1;
      const int p = precision(f);
      for (int attempt = 0; attempt < 64; ++attempt) {
        const int e = static_cast<int>(rng.between(e0, e1));
        // With rng.unit() = t this is 2^-p (width 2^p)^t, running from 2^-p at t = 0 to the width
        // as t nears 1. For p = 24 and a width of 2^-4, t = 0.5 gives 2^-14, so small and large
        // offsets are equally well covered.
        const double u = std::ldexp(1.0, -p) * std::pow(g.width * std::ldexp(1.0, p), rng.unit());
        const double m = rng.next() & 1 ? 1 + u : 1 - u;
        double x = to_fmt(std::ldexp(m, e), f);
        if (lo < 0 && (hi <= 0 || (rng.next() & 2))) x = -x;
        if (x >= lo && x <= hi && std::isfinite(x)) return x;
      }
      // After 64 rejected candidates the lower end is used, so an interval that holds few such
      // values still yields a sample and cannot loop forever.
      return to_fmt(lo, f);
    }
    case GenKind::NearMultiples: {
      const long k0 = static_cast<long>(std::ceil(g.lo / g.step)), k1 = static_cast<long>(std::floor(g.hi / g.step));
      const int p = precision(f);
      for (int attempt = 0; attempt < 64; ++attempt) {
        // The product is formed in long double so that its own rounding stays small beside an
        // offset of about one ulp; the sum is rounded to the format at the end. Adding min_normal
        // below keeps ilogb away from zero when the multiple is 0. For F64 near 3.14, ilogb is 1
        // and the ulp is 2^(1 - 53 + 1) = 2^-51.
        const long double c = static_cast<long double>(g.step) * rng.between(k0, k1);
        // one ulp of the multiple (at least the smallest normal's) up to the width
        const double ulp = std::ldexp(1.0, std::max(std::ilogb(static_cast<double>(std::fabs(c)) + oracle::min_normal(f)) - p + 1,
                                                    oracle::min_normal_exp(f) - p + 1));
        const double u = ulp * std::pow(std::max(g.width / ulp, 1.0), rng.unit());
        const double x = to_fmt(static_cast<double>(rng.next() & 1 ? c + u : c - u), f);
        if (x >= g.lo && x <= g.hi) return x;
      }
      return to_fmt(g.lo, f);
    }
    default:
      return 0;
  }
}

// ---- Layout of a form ------------------------------------------------------------------------

struct Layout {
  Fmt fmt;
  int sources;      // arrays
  int src_comps;    // real components per source element
  int dsts;
  int dst_comps;
  bool constant;
  int const_comps;  // 1 (real) or 2 (complex)
  // Fixes the order of an input record: the components of the sources first, then those of the
  // constant. Two complex sources and no constant make 4; one real source with a constant makes 2,
  // the constant at index 1. fill_sample, run_row and run_chunk index by this order.
  int in_comps() const { return sources * src_comps + (constant ? const_comps : 0); }
  int out_comps() const { return dsts * dst_comps; }
  int scalar_bytes() const { return fmt == Fmt::F32 ? 4 : 8; }
};

Layout layout_of(qx::Form form) {
  const qxtest::FormInfo fi = qxtest::form_info(form);
  Layout l;
  l.fmt = fi.scalar == qxtest::Scalar::F32 ? Fmt::F32 : Fmt::F64;
  l.sources = fi.sources;
  l.src_comps = fi.complex_src ? 2 : 1;
  l.dsts = fi.destinations;
  l.dst_comps = fi.complex_dst ? 2 : 1;
  l.constant = fi.has_constant;
  l.const_comps = fi.complex_src ? 2 : 1;
  return l;
}

// "qelsExp_32fc_A21" -> ("Exp", complex)
void parse_name(const std::string& name, std::string& op, bool& complex) {
  const std::size_t u = name.find('_');
  // rfind with position 0 can match at the very start alone, so it is a prefix test. The type text
  // runs from the first underscore to the second, or to the end of the name: "32fc" is longer than
  // three characters and ends in c, hence complex, while "32f" is not.
  if (name.rfind("qels", 0) != 0 || u == std::string::npos)
    throw std::runtime_error("not an exported array function: " + name);
  op = name.substr(4, u - 4);
  const std::size_t u2 = name.find('_', u + 1);
  const std::string ty = name.substr(u + 1, u2 == std::string::npos ? std::string::npos : u2 - u - 1);
  complex = ty.size() > 3 && ty.back() == 'c';
}

// An explicit option wins, then the environment variable, then the hardware count. Text that is no
// number gives 0 from atoi and is passed over like a negative value; hardware_concurrency may
// return 0 when it cannot tell, hence the fallback of 4.
int thread_count(const Options& o) {
  if (o.threads > 0) return o.threads;
  if (const char* e = std::getenv("QELFX_THREADS")) {
    const int n = std::atoi(e);
    if (n > 0) return n;
  }
  const unsigned hw = std::thread::hardware_concurrency();
  return hw == 0 ? 4 : static_cast<int>(hw);
}

// ---- Evaluation of one element ----------------------------------------------------------------

struct ThreadState {
  Result r;
  // The pointers refer to the elements of storage, in the form that fn.eval takes for its outputs.
  // storage must therefore not be resized while out is in use, and the destructor has to clear the
  // numbers, whose limbs the vector does not own.
  std::vector<mpfr_ptr> out;
  std::vector<mpfr_t> storage;
  double fast_worst = 0;  // largest error accepted by the fast filter, and where
  Sample fast_at;
  explicit ThreadState(int nout, Fmt f) : out(nout), storage(nout) {
    for (int k = 0; k < nout; ++k) {
      mpfr_init2(storage[k], oracle::working_precision(f));
      out[k] = storage[k];
    }
  }
  ~ThreadState() {
    for (auto& s : storage) mpfr_clear(s);
  }
};

// Margin of the fast filter, in the row's metric: far above the error of the long-double
// references (a few units of 2^-64 relative), far below any bound.
double margin(Metric m, Fmt f, bool exact) {
  if (exact) return 0;
  if (relative(m)) return 0x1p-54;
  return f == Fmt::F32 ? 1e-3 : 0.02;
}

bool signs_differ(double a, double b) { return std::signbit(a) != std::signbit(b); }

// The larger exact part in magnitude, the scale of the normwise metrics.
long double larger_part(const long double* ref, int n) {
  long double scale = 0;
  for (int k = 0; k < n; ++k) scale = std::max(scale, std::fabs(ref[k]));
  return scale;
}

// Judges elements in two stages: element() tries fast() and falls back on exact(). One object is
// shared by the worker threads, which is sound because its methods are const and write to the
// caller's ThreadState alone. fn is a reference and must outlive the run.
struct Evaluator {
  const oracle::Function& fn;
  Layout lay;
  Bound bound;

  // Decides one element from the fast reference; false = ask MPFR. An element is accepted
  // when its error against the reference, plus the filter margin (far above the reference's
  // own error), stays below the bound and below the larger of the worst error MPFR has found
  // and half the bound. The largest accepted error is kept too: it is the worst when every
  // error stays below half the bound, exact to within the margin.
  bool fast(const double* in, const double* got, ThreadState& ts) const {
    if (fn.fast == nullptr) return false;
    long double ref[2];
    if (!fn.fast(in, ref, lay.fmt)) return false;
    const double m = margin(bound.metric, lay.fmt, fn.fast_exact);
    // With a bound of 4 ulps in F64 and a worst of 1 so far, the limit is min(4, max(1, 2)) - 0.02
    // = 1.98: an error of 1.5 is settled here, one of 2.5 goes to MPFR. That raises the worst to
    // 2.5 and the limit to 2.48, so MPFR is asked less often as the run goes on.
    const double limit = std::min(bound.value, std::max(ts.r.worst, bound.value / 2)) - m;
    long double worst_here = 0;
    int worst_k = 0;
    const long double scale = larger_part(ref, fn.nout);
    for (int k = 0; k < fn.nout; ++k) {
      const double g = got[k];
      const long double e = ref[k];
      if (std::isnan(g) && std::isnan(e)) continue;
      if (std::isnan(g) || std::isnan(e)) return false;
      // Overflow: an infinity is right when the exact value lies clearly beyond the rounding
      // threshold 2^(emax+1) (1 - 2^-(p+1)); near the threshold MPFR decides.
      if (std::isinf(g)) {
        const long double t = std::ldexp(1.0L - std::ldexp(1.0L, -precision(lay.fmt) - 1),
                                         lay.fmt == Fmt::F32 ? 128 : 1024);
        if ((std::isinf(e) || std::fabs(e) > t * (1 + 0x1p-40L)) && !signs_differ(g, static_cast<double>(e)))
          continue;
        return false;
      }
      if (std::isinf(e) || std::fabs(e) > max_of(lay.fmt)) return false;
      if (g == 0 && e == 0) {
        if (signs_differ(g, static_cast<double>(e))) return false;
        continue;
      }
      if (g == 0 && signs_differ(g, static_cast<double>(e))) return false;
      // The test below is written as !(err <= limit) so that a NaN error also goes to MPFR. The
      // limit itself can be negative: a bound of 0.03 ulp in F64 gives 0.015 - 0.02, and then just
      // an error of zero is accepted, as 0.03 is above the margin.
      const long double err = error(g, e, scale);
      // An error of exactly zero against the reference is accepted even when the margin is
      // zero: the exact error is then below the margin.
      if (!(err <= limit) && !(err == 0 && bound.value > m)) return false;
      if (err > worst_here) {
        worst_here = err;
        worst_k = k;
      }
    }
    // Reached after all components were accepted, so an element passed on to MPFR leaves no trace
    // here. The value stays apart from r.worst, which feeds the limit and must come from MPFR
    // while samples are running; run_row joins the two at the end.
    if (worst_here > ts.fast_worst) {
      ts.fast_worst = static_cast<double>(worst_here);
      Sample& s = ts.fast_at;
      std::copy(in, in + lay.in_comps(), s.in);
      for (int k = 0; k < fn.nout; ++k) {
        s.got[k] = got[k];
        s.want[k] = lay.fmt == Fmt::F32 ? static_cast<double>(static_cast<float>(ref[k]))
                                        : static_cast<double>(ref[k]);
      }
      s.component = worst_k;
    }
    return true;
  }

  // The error of one component in the row's metric (scale: the larger exact part), against the
  // long-double reference or MPFR's value.
  template <class Exact>
  auto error(double g, Exact e, Exact scale) const -> decltype(oracle::ulp_error(g, e, Fmt::F32)) {
    if (!relative(bound.metric)) return ulps(g, e, scale);
    return normwise(bound.metric) ? oracle::norm_rel_error(g, e, scale, lay.fmt) : oracle::rel_error(g, e, lay.fmt);
  }
  // The same error in ulps, per part or normwise as the row measures (a relative row reports it too).
  template <class Exact>
  auto ulps(double g, Exact e, Exact scale) const -> decltype(oracle::ulp_error(g, e, Fmt::F32)) {
    return normwise(bound.metric) ? oracle::norm_ulp_error(g, e, scale, lay.fmt) : oracle::ulp_error(g, e, lay.fmt);
  }

  void exact(const double* in, const double* got, ThreadState& ts) const {
    ++ts.r.oracle_calls;
    fn.eval(in, ts.out.data());
    // The larger finite exact part in magnitude (normwise metrics).
    mpfr_srcptr scale = ts.out[0];
    for (int k = 1; k < fn.nout; ++k)
      if (mpfr_number_p(ts.out[k]) && (!mpfr_number_p(scale) || mpfr_cmpabs(ts.out[k], scale) > 0)) scale = ts.out[k];
    Sample s;
    std::copy(in, in + lay.in_comps(), s.in);
    for (int k = 0; k < fn.nout; ++k) {
      // The sample is filled for both parts before any is compared, so a record of part 0 also
      // shows part 1. Later copies differ in the component index alone.
      s.got[k] = got[k];
      s.want[k] = oracle::round_to(ts.out[k], lay.fmt);
    }
    for (int k = 0; k < fn.nout; ++k) {
      mpfr_srcptr e = ts.out[k];
      const double g = got[k], w = s.want[k];
      s.component = k;
      if (mpfr_nan_p(e) || std::isnan(g)) {
        if (!(mpfr_nan_p(e) && std::isnan(g))) {
          if (ts.r.nan_mismatches++ == 0) ts.r.nan_at = s;
        }
        continue;
      }
      // A finite exact value may still round to infinity. For F32 and an exact 2^130, w is
      // infinite, so an infinite result of the same sign is right and has no error to measure. The
      // largest finite float for the same input does not enter this branch, and its distance is
      // measured in ulps.
      if (mpfr_inf_p(e) || std::isinf(g)) {
        // An infinite result must be the exact one, or the correct rounding of a finite one;
        // a finite result of an overflowing exact value is measured in ulps below.
        if (std::isinf(g) ? !(std::isinf(w) && !signs_differ(g, w)) : mpfr_inf_p(e)) {
          if (ts.r.inf_mismatches++ == 0) ts.r.inf_at = s;
          continue;
        }
        if (std::isinf(g)) continue;
      }
      // Normwise, a part far below the modulus may round to a zero of either sign: only an
      // exact zero's sign is held.
      if (g == 0 && w == 0 && signs_differ(g, w) && (!normwise(bound.metric) || mpfr_zero_p(e))) {
        if (ts.r.zero_mismatches++ == 0) ts.r.zero_at = s;
        continue;
      }
      const double err = error(g, e, scale);
      if (err > ts.r.worst) {
        ts.r.worst = err;
        ts.r.worst_at = s;
        // In a relative row this is the ulp error of the sample with the largest relative error,
        // which need not be the largest ulp error seen.
        ts.r.worst_ulps = relative(bound.metric) ? ulps(g, e, scale) : err;
      }
    }
  }

  void element(const double* in, const double* got, ThreadState& ts) const {
    ++ts.r.samples;
    if (!fast(in, got, ts)) exact(in, got, ts);
  }
};

// ---- Chunks ------------------------------------------------------------------------------------

constexpr int kChunk = 4096;

struct Buffers {
  std::vector<unsigned char> src[2], dst[2];
  explicit Buffers(const Layout& l) {
    // Sized for the widest case, two components of 8 bytes per element, so the same buffers fit
    // any layout. The idx of put and get counts real components, not elements, and memcpy moves
    // values in and out of the byte arrays without aliasing trouble.
    for (int s = 0; s < 2; ++s) src[s].resize(static_cast<std::size_t>(kChunk) * 2 * 8);
    for (int d = 0; d < 2; ++d) dst[d].resize(static_cast<std::size_t>(kChunk) * 2 * 8);
    (void)l;
  }
  void put(const Layout& l, int s, std::size_t idx, double v) {
    if (l.fmt == Fmt::F32) {
      const float x = static_cast<float>(v);
      std::memcpy(src[s].data() + 4 * idx, &x, 4);
    } else {
      std::memcpy(src[s].data() + 8 * idx, &v, 8);
    }
  }
  double get(const Layout& l, int d, std::size_t idx) const {
    if (l.fmt == Fmt::F32) {
      float x;
      std::memcpy(&x, dst[d].data() + 4 * idx, 4);
      return x;
    }
    double x;
    std::memcpy(&x, dst[d].data() + 8 * idx, 8);
    return x;
  }
};

// One chunk of n elements: in[i * in_comps + c] holds the inputs (the constant last).
void run_chunk(const Evaluator& ev, const Target& t, Buffers& b, const std::vector<double>& in,
               int n, ThreadState& ts) {
  const Layout& l = ev.lay;
  const int ic = l.in_comps();
  // Splits the records into one interleaved array per source. With two complex sources ic is 4,
  // and the imaginary part of source 1 in element 3 moves from in[3 * 4 + 2 + 1] = in[15] to
  // position 3 * 2 + 1 = 7 of src[1].
  for (int i = 0; i < n; ++i)
    for (int s = 0; s < l.sources; ++s)
      for (int c = 0; c < l.src_comps; ++c)
        b.put(l, s, static_cast<std::size_t>(i) * l.src_comps + c, in[i * ic + s * l.src_comps + c]);
  // Read from the first record, since a job has a single constant. In the call below, the index
  // sources - 1 makes the second pointer equal the first for a form with one source; the
  // destinations work alike.
  const double constant = l.constant ? in[l.sources * l.src_comps] : 0.0;
  t.call(b.src[0].data(), b.src[l.sources - 1].data(), b.dst[0].data(), b.dst[l.dsts - 1].data(),
         n, constant);
  qxtest::clear_hook_calls();  // the test build's hook records every report: keep memory flat
  double got[2];
  for (int i = 0; i < n; ++i) {
    for (int d = 0; d < l.dsts; ++d)
      for (int c = 0; c < l.dst_comps; ++c)
        got[d * l.dst_comps + c] = b.get(l, d, static_cast<std::size_t>(i) * l.dst_comps + c);
    ev.element(&in[static_cast<std::size_t>(i) * ic], got, ts);
  }
}

// A domain prepared for sampling: the enumerations of its enumerated generators.
struct Prepared {
  std::vector<Gen> gens;                   // one per source component
  std::vector<std::vector<double>> lists;  // enumerations (empty for random generators)
  long count;
};

Prepared prepare(const Domain& d, const Layout& l, double scale) {
  Prepared p;
  const int nc = l.sources * l.src_comps;
  long product = 1;
  for (int c = 0; c < nc; ++c) {
    // A domain with fewer generators than components repeats its last one, so args must not be
    // empty.
    const Gen& g = d.args[std::min<std::size_t>(c, d.args.size() - 1)];
    p.gens.push_back(g);
    p.lists.push_back(enumerated(g) ? enumerate(g, l.fmt) : std::vector<double>{});
    if (enumerated(g)) product *= std::max<long>(1, static_cast<long>(p.lists.back().size()));
  }
  // A given count is scaled, while a count of 0 means one pass over the combinations of the
  // enumerated lists, whatever the scale. Two Specials lists of 17 values give 289 samples; a
  // random component multiplies by 1.
  p.count = d.count > 0 ? static_cast<long>(static_cast<double>(d.count) * scale) : product;
  if (p.count < 1) p.count = 1;
  return p;
}

void fill_sample(const Prepared& p, long index, Rng& rng, double* in, Fmt f) {
  // The index is read as a mixed-radix number whose first enumerated component is the fastest
  // digit. With lists of 3 and 2 values, index 4 picks entry 4 % 3 = 1, leaves 4 / 3 = 1, and
  // picks entry 1 of the second list. Indices 0 to 5 visit each pair once and higher ones start
  // over.
  long rest = index;
  for (std::size_t c = 0; c < p.gens.size(); ++c) {
    if (!p.lists[c].empty()) {
      const long sz = static_cast<long>(p.lists[c].size());
      in[c] = p.lists[c][rest % sz];
      rest /= sz;
    } else {
      in[c] = draw(p.gens[c], f, rng);
    }
  }
}

void merge(Result& into, const Result& r) {
  into.samples += r.samples;
  into.oracle_calls += r.oracle_calls;
  // samples has already been added, so equality means that into was empty before: the first result
  // then hands over its sample even when its worst error is 0.
  if (r.worst > into.worst || (into.samples == r.samples && r.worst >= into.worst)) {
    into.worst = r.worst;
    into.worst_at = r.worst_at;
    into.worst_ulps = r.worst_ulps;
  }
  auto mm = [](long& n, Sample& at, long rn, const Sample& rat) {
    if (n == 0 && rn > 0) at = rat;
    n += rn;
  };
  mm(into.nan_mismatches, into.nan_at, r.nan_mismatches, r.nan_at);
  mm(into.inf_mismatches, into.inf_at, r.inf_mismatches, r.inf_at);
  mm(into.zero_mismatches, into.zero_at, r.zero_mismatches, r.zero_at);
}

std::string hex(double x, Fmt f) {
  char buf[96];
  if (f == Fmt::F32)
    std::snprintf(buf, sizeof buf, "%a (0x%08llx)", x, static_cast<unsigned long long>(bits_of(x, f)));
  else
    std::snprintf(buf, sizeof buf, "%a (0x%016llx)", x, static_cast<unsigned long long>(bits_of(x, f)));
  return buf;
}

}  // namespace

// The lambda keeps a pointer into the table of exported_functions(), which must stay in place as
// long as the Target is used. An unknown name gives a null call and a placeholder form, so test
// the call before passing the Target to run_row.
Target target_for(const std::string& name) {
  for (const qxtest::ExportedFunction& f : qxtest::exported_functions()) {
    if (f.name != name) continue;
    const qxtest::ExportedFunction* fp = &f;
    return {name, f.form,
            [fp](const void* s1, const void* s2, void* d1, void* d2, int len, double c) {
              return qxtest::call(*fp, s1, s2, d1, d2, len, c);
            }};
  }
  return {name, qx::Form::Unary_32f, nullptr};
}

std::string check_row(const Row& row, qx::Form form) {
  std::string op;
  bool complex;
  try {
    parse_name(row.function, op, complex);
  } catch (const std::exception& e) {
    return e.what();
  }
  const oracle::Function* fn = oracle::find(op, complex);
  if (fn == nullptr) return "no oracle function for " + row.function;
  const Layout lay = layout_of(form);
  if (fn->nin != lay.in_comps() || fn->nout != lay.out_comps())
    return "oracle function and form disagree for " + row.function;
  if (lay.constant && row.constants.empty()) return row.function + ": a Powx row lists its constants";
  if (row.domains.empty()) return row.function + ": no domain";
  return "";
}

Result run_row(const Row& row, const Target& target, const Options& opt) {
  std::string op;
  bool complex;
  parse_name(row.function, op, complex);
  const oracle::Function* fn = oracle::find(op, complex);
  if (fn == nullptr) throw std::runtime_error("no oracle function for " + row.function);
  const Layout lay = layout_of(target.form);
  if (fn->nin != lay.in_comps() || fn->nout != lay.out_comps())
    throw std::runtime_error("oracle function and form disagree for " + row.function);
  const Evaluator ev{*fn, lay, row.bound};

  // The work: (constant, domain) passes, each cut into chunks.
  std::vector<Domain> domains = row.domains;
  // The extra domains go after the row's own, because the domain index is part of the random seed:
  // switching specials or thresholds on leaves the samples of the other domains unchanged.
  if (row.specials) domains.push_back(D(Specials()));
  if (!row.thresholds.empty()) domains.push_back(D(Points(row.thresholds, 64)));
  std::vector<double> constants = row.constants;
  if (!lay.constant) constants = {0.0};
  if (constants.empty()) throw std::runtime_error(row.function + ": a Powx row lists its constants");

  // Trying every bit pattern is feasible for a single real F32 argument, 2^32 values or 2^20 jobs
  // per constant. Other forms answer the same option with 64 times their scaled sample counts.
  const bool exhaustive = opt.exhaustive && lay.fmt == Fmt::F32 && lay.sources == 1 && lay.src_comps == 1;
  const double scale = opt.scale * (opt.exhaustive && !exhaustive ? 64.0 : 1.0);
  std::vector<Prepared> prepared;
  for (const Domain& d : domains) prepared.push_back(prepare(d, lay, scale));

  struct Job {
    int constant;
    int domain;  // -1: exhaustive range
    long start;
    int n;
  };
  std::vector<Job> jobs;
  for (int c = 0; c < static_cast<int>(constants.size()); ++c) {
    if (exhaustive) {
      for (long s = 0; s < (1l << 32); s += kChunk) jobs.push_back({c, -1, s, kChunk});
      continue;
    }
    for (int d = 0; d < static_cast<int>(prepared.size()); ++d)
      for (long s = 0; s < prepared[d].count; s += kChunk)
        jobs.push_back({c, d, s, static_cast<int>(std::min<long>(kChunk, prepared[d].count - s))});
  }

  const auto t0 = std::chrono::steady_clock::now();
  std::atomic<std::size_t> next{0};
  std::mutex mu;
  Result total;
  const std::uint64_t seed = hash_str(row.function);
  auto worker = [&]() {
    ThreadState ts(fn->nout, lay.fmt);
    Buffers buf(lay);
    const int ic = lay.in_comps();
    std::vector<double> in(static_cast<std::size_t>(kChunk) * ic);
    for (;;) {
      const std::size_t j = next.fetch_add(1);
      if (j >= jobs.size()) break;
      const Job& job = jobs[j];
      // Seeded by the job and not by the thread, so a chunk holds the same inputs whoever runs it.
      // The domain sits in the top byte, the constant from bit 48 and the start below; adding 1
      // maps the exhaustive domain -1 to 0.
      Rng rng{seed ^ (static_cast<std::uint64_t>(job.domain + 1) << 56) ^
              (static_cast<std::uint64_t>(job.constant) << 48) ^ static_cast<std::uint64_t>(job.start)};
      for (int i = 0; i < job.n; ++i) {
        double* x = &in[static_cast<std::size_t>(i) * ic];
        if (job.domain < 0) {
          x[0] = std::bit_cast<float>(static_cast<std::uint32_t>(job.start + i));
        } else {
          const Prepared& p = prepared[job.domain];
          fill_sample(p, job.start + i, rng, x, lay.fmt);
          // Rounds to the format once more so that the oracle judges exactly the value that put()
          // stores for the function; a difference here would count as error of the function.
          for (int c = 0; c < lay.sources * lay.src_comps; ++c) x[c] = to_fmt(x[c], lay.fmt);
        }
        if (lay.constant) {
          const double k = to_fmt(constants[job.constant], lay.fmt);
          x[lay.sources * lay.src_comps] = k;
          // The oracle gets k/2 as the imaginary part while run_chunk passes k alone, so the
          // target call has to form the same pair for the comparison to mean anything.
          if (lay.const_comps == 2) x[lay.sources * lay.src_comps + 1] = to_fmt(k / 2, lay.fmt);
        }
      }
      int n = job.n;
      // Keep the inputs of the measured path only (|x| <= within) and those the row accepts.
      if (row.part != nullptr || row.accept != nullptr) {
        int kept = 0;
        for (int i = 0; i < job.n; ++i) {
          const double* x = &in[static_cast<std::size_t>(i) * ic];
          // Written as a negated <= so that a NaN argument is dropped too. Kept records move to
          // the front of the same array; kept never passes i, so no unread record is overwritten.
          if (row.part != nullptr && !(std::fabs(x[0]) <= row.within)) continue;
          if (row.accept != nullptr && !row.accept(x)) continue;
          std::copy(x, x + ic, &in[static_cast<std::size_t>(kept++) * ic]);
        }
        n = kept;
        if (n == 0) continue;
      }
      run_chunk(ev, target, buf, in, n, ts);
    }
    // Errors accepted by the filter count for the worst only here, when they exceed what MPFR
    // found in this thread. They are exact to within the margin.
    if (ts.fast_worst > ts.r.worst) {
      ts.r.worst = ts.fast_worst;
      ts.r.worst_at = ts.fast_at;
      ts.r.worst_ulps = ts.fast_worst;  // relative rows: filled in below from the sample
      if (relative(row.bound.metric)) {
        const double g = ts.fast_at.got[ts.fast_at.component];
        long double ref[2];
        // The sample keeps the reference rounded to the format, which is too coarse for an ulp
        // error, so the long-double value is computed again.
        ts.r.worst_ulps = fn->fast(ts.fast_at.in, ref, lay.fmt)
                              ? static_cast<double>(ev.ulps(g, ref[ts.fast_at.component], larger_part(ref, fn->nout)))
                              : 0;
      }
    }
    std::lock_guard<std::mutex> lock(mu);
    merge(total, ts.r);
    mpfr_free_cache2(MPFR_FREE_LOCAL_CACHE);  // MPFR's per-thread constants would outlive the thread
  };
  // Starts no more threads than there are jobs, but at least one, so a small row does not pay for
  // idle threads.
  const int nt = std::min<int>(thread_count(opt), static_cast<int>(std::max<std::size_t>(1, jobs.size())));
  std::vector<std::thread> threads;
  for (int i = 0; i < nt; ++i) threads.emplace_back(worker);
  for (std::thread& t : threads) t.join();

  total.function = row.function;
  total.part = row.part ? row.part : "";
  total.bound = row.bound;
  total.exhaustive = exhaustive;
  total.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  (void)complex;
  return total;
}

std::string format_result(const Result& r, long allowed) {
  std::string op;
  bool complex;
  parse_name(r.function, op, complex);
  const Target t = target_for(r.function);
  const Fmt f = (r.function.find("_32f") != std::string::npos) ? Fmt::F32 : Fmt::F64;
  const oracle::Function* fn = oracle::find(op, complex);
  const int nin = fn ? fn->nin : 1;
  char line[512];
  std::string s;
  auto metric = [&](double v) {
    char b[64];
    const char* norm = normwise(r.bound.metric) ? " norm" : "";
    if (!relative(r.bound.metric)) std::snprintf(b, sizeof b, "%.3f ulp%s", v, norm);
    else if (v == 0) std::snprintf(b, sizeof b, "0 rel%s", norm);
    else std::snprintf(b, sizeof b, "2^%.2f rel%s", std::log2(v), norm);
    return std::string(b);
  };
  std::snprintf(line, sizeof line, "%-22s bound %-13s worst %-13s %s  n=%ld%s mpfr=%ld %.1fs",
                (r.part.empty() ? r.function : r.function + " " + r.part).c_str(),
                metric(r.bound.value).c_str(), metric(r.worst).c_str(),
                r.passed(allowed) ? "ok  " : "FAIL", r.samples, r.exhaustive ? " (all inputs)" : "",
                r.oracle_calls, r.seconds);
  s += line;
  auto sample = [&](const char* what, const Sample& x) {
    s += "\n    ";
    s += what;
    s += " at";
    for (int c = 0; c < nin; ++c) s += (c ? ", " : " ") + hex(x.in[c], f);
    s += ": got " + hex(x.got[x.component], f) + ", exact rounded " + hex(x.want[x.component], f);
    if (fn && fn->nout > 1) s += " (component " + std::to_string(x.component) + ")";
  };
  if (r.worst > 0) {
    sample("worst", r.worst_at);
    if (relative(r.bound.metric)) {
      std::snprintf(line, sizeof line, " = %.3f ulp", r.worst_ulps);
      s += line;
    }
  }
  if (r.mismatches() > 0) {
    std::snprintf(line, sizeof line, "\n    special-value mismatches: NaN %ld, infinity %ld, zero sign %ld (allowed %ld)",
                  r.nan_mismatches, r.inf_mismatches, r.zero_mismatches, allowed);
    s += line;
    if (r.nan_mismatches) sample("NaN mismatch", r.nan_at);
    if (r.inf_mismatches) sample("infinity mismatch", r.inf_at);
    if (r.zero_mismatches) sample("zero-sign mismatch", r.zero_at);
  }
  (void)t;
  return s;
}

}  // namespace qxacc
