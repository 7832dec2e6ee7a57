// Writes doc/functions.md, the reference of every exported function: what its operation
// computes (tools/function_docs.h), its element type and argument form (the function table,
// src/*/functions.inc, through the macros of src/frame/table_macros.h), its level, the bound
// its accuracy rows enforce (qxacc::table(), tests/accuracy/rows/*.inc) with the inputs it
// holds on and the worst error each row records as measured, and the statuses it can return.
//
//   gen_function_docs [--check] [source root]
//
// Every native Linux configure has it, built on demand: `cmake --build <build dir> --target
// function_docs` writes the document; with --check (ctest function_docs_match, with the test
// suites) it only compares and fails when the file in the tree differs from what it would write.
// The root defaults to the tree it was built from.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "accuracy/rows.h"
#include "frame/table_macros.h"
#include "function_docs.h"

namespace {

constexpr const char* kDocument = "doc/functions.md";
constexpr const char* kRegenerate = "cmake --build <build dir> --target function_docs";

struct Function {
  const char* name;
  const char* op;
  const char* type;
  const char* suffix;  // "_A21", or "" for the operations without levels
  const char* slot;    // the record's entry the suffix selects: "full", "nearFull", "half"
  const char* form;    // "Unary_32f"
};

#define QXDOC_STR_(x) #x
#define QXDOC_STR(x) QXDOC_STR_(x)
constexpr Function kFunctions[] = {
#define QX_ENTRY(op, ty, sfx) {"qels" #op "_" #ty #sfx, #op, #ty, #sfx, QXDOC_STR(QX_SLOT(sfx)), QXDOC_STR(QX_FORM(op, ty))},
#include "frame/functions.inc"
#undef QX_ENTRY
};
#undef QXDOC_STR
#undef QXDOC_STR_

[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "gen_function_docs: %s\n", what.c_str());
  std::exit(2);
}

// The accuracy level of a function: its rank in the order of the document and its name.
struct Level {
  int rank;
  const char* name;
};
Level level_of(const Function& f) {
  const std::string_view slot = f.slot;
  if (*f.suffix == '\0') return {0, "exact"};
  if (slot == "full") return {0, "full"};
  if (slot == "nearFull") return {1, "near-full"};
  if (slot == "half") return {2, "half"};
  fail("unknown level " + std::string(slot) + " of " + f.name);
}
bool half_level(const Function& f) { return std::string_view(f.slot) == "half"; }

std::string form_text(std::string_view form) {
  const std::string_view kind = form.substr(0, form.find('_'));
  if (kind == "Unary") return "one source";
  if (kind == "Binary") return "two sources";
  if (kind == "Const") return "source and constant";
  if (kind == "Dual") return "two destinations";
  if (kind == "CplxToReal") return "complex to real";
  if (kind == "RealToCplx") return "real to complex";
  fail("unknown argument form " + std::string(form));
}

std::string format(const char* fmt, double v) {
  char b[64];
  std::snprintf(b, sizeof b, fmt, v);
  return b;
}

// v with at most six significant digits; a value those digits do not give exactly (0.5 + 2^-40)
// is written as the digits plus the power of two they miss.
std::string decimal(double v) {
  const std::string text = format("%.6g", v);
  const double rest = v - std::strtod(text.c_str(), nullptr);
  if (rest == 0) return text;
  int e = 0;
  if (std::frexp(rest, &e) == 0.5) return text + " + 2^" + std::to_string(e - 1);
  return "about " + text;
}

// Relative(v) as a power of two, 2^-k with k to two decimals.
std::string power_of_two(double v) {
  const double k = -std::log2(v);
  std::string text = format("%.2f", k);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return "2^-" + text;
}

// The bound as the document writes it; complex results say whether each part is held in its
// own ulps (per part) or in those of the larger part (normwise).
std::string bound_text(const qxacc::Bound& b, bool complex_result) {
  std::string text = qxacc::relative(b.metric) ? "rel " + power_of_two(b.value) : decimal(b.value) + " ulp";
  if (complex_result) text += qxacc::normwise(b.metric) ? " normwise" : " per part";
  return text;
}

// A recorded measured figure, never written below its value and, where the rounding would
// carry it past the bound it lies within, with the digits that keep it there: ulps to three
// decimals rounded up (0.50000000000000044 within 0.5 + 2^-40 keeps thirteen), a relative error
// as 2^-k with k to two decimals rounded toward the larger error.
std::string measured_text(const qxacc::Bound& b) {
  const double v = b.measured.value;
  if (v < 0) return {};
  std::string text;
  if (v == 0) {
    text = qxacc::relative(b.metric) ? "rel 0" : "0 ulp";
  } else if (qxacc::relative(b.metric)) {
    const double k = -std::log2(v);
    for (int digits = 2; digits <= 15; ++digits) {
      const double scale = std::pow(10.0, digits);
      const double shown = std::floor(k * scale) / scale;
      text = "rel 2^-" + format(("%." + std::to_string(digits) + "f").c_str(), shown);
      if (std::exp2(-shown) <= b.value || v > b.value) break;
    }
  } else {
    for (int digits = v < 100 ? 3 : 0; digits <= 17; ++digits) {
      const std::string fmt = "%." + std::to_string(digits) + "f";
      text = format(fmt.c_str(), v);
      // %f rounds to nearest: step up one unit of the last digit where that fell below v.
      if (std::strtod(text.c_str(), nullptr) < v) text = format(fmt.c_str(), v + std::pow(10.0, -digits) / 2);
      if (std::strtod(text.c_str(), nullptr) <= b.value || v > b.value) break;
    }
    text += " ulp";
  }
  return text + (b.measured.all_inputs ? " (all inputs)" : " (sampled)");
}

// ---- Where a bound holds ----------------------------------------------------------------------
//
// A row reaches every input when one of its domains draws every input component over the whole
// finite range (log-uniform bit patterns: every binade alike), or, for one real source, when its
// domains' intervals together cover the line. A row that reaches less says where it holds in its
// `over` text; the generator stops on a row that has neither.

bool whole_range(const qxacc::Gen& g) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  return g.kind == qxacc::GenKind::Bits && g.lo == -inf && g.hi == inf;
}

// The number of real input components of a form: "Binary_64fc" has four.
int input_components(std::string_view form) {
  const std::string_view kind = form.substr(0, form.find('_'));
  const int per_element = form.ends_with("c") && kind != "RealToCplx" ? 2 : 1;
  return (kind == "Binary" ? 2 : 1) * per_element;
}

bool reaches_every_input(const qxacc::Row& row, int components) {
  for (const qxacc::Domain& d : row.domains) {
    bool all = !d.args.empty();
    for (int c = 0; c < components && all; ++c) all = whole_range(d.args[std::min<std::size_t>(c, d.args.size() - 1)]);
    if (all) return true;
  }
  if (components != 1) return false;
  std::vector<std::pair<double, double>> intervals;
  for (const qxacc::Domain& d : row.domains) {
    const qxacc::Gen& g = d.args.front();
    if (g.kind == qxacc::GenKind::Bits || g.kind == qxacc::GenKind::Linear) intervals.push_back({g.lo, g.hi});
  }
  std::sort(intervals.begin(), intervals.end());
  double reached = -std::numeric_limits<double>::infinity();
  bool started = false;
  for (const auto& [lo, hi] : intervals) {
    if (!started && lo != reached) return false;
    if (started && lo > reached) return false;
    started = true;
    reached = std::max(reached, hi);
  }
  return started && reached == std::numeric_limits<double>::infinity();
}

std::vector<std::string> g_row_faults;  // rows without a statement of where they hold, reported together

std::string holds_text(const qxacc::Row& row, const Function& f) {
  const bool every = row.part == nullptr && row.accept == nullptr && row.constants.empty() &&
                     reaches_every_input(row, input_components(f.form));
  if (row.over != nullptr) {
    if (every) g_row_faults.push_back(row.function + ": the row reaches every input, its `over` text says less");
    return row.over;
  }
  if (!every)
    g_row_faults.push_back(row.function + (row.part ? std::string(" ") + row.part : std::string()) +
                           ": the row's domains do not reach every input; say where its bound holds (Row::over)");
  return "every input";
}

// ---- The document -----------------------------------------------------------------------------

// The cells of one function's bound, inputs and measured columns, its rows joined; a row for
// one path of a kernel is prefixed with that path's name.
struct AccuracyCells {
  std::string bound, holds, measured;
};
AccuracyCells accuracy_cells(const Function& f) {
  AccuracyCells cells;
  const bool complex_result = !std::string_view(f.form).starts_with("CplxToReal") && std::string_view(f.type).ends_with("c");
  const auto& rows = qxacc::table();
  for (int pass = 0; pass < 2; ++pass) {  // the whole-function row first, then the path rows
    for (const qxacc::Row& row : rows) {
      if (row.function != f.name || (row.part == nullptr) != (pass == 0)) continue;
      const std::string name = row.part == nullptr ? "" : std::string(row.part) + ": ";
      const auto add = [](std::string& cell, const std::string& text) {
        if (!cell.empty()) cell += "; ";
        cell += text;
      };
      add(cells.bound, name + bound_text(row.bound, complex_result));
      std::string holds;  // a table cell: its bars escaped
      for (const char c : holds_text(row, f)) {
        if (c == '|') holds += '\\';
        holds += c;
      }
      add(cells.holds, name + holds);
      if (std::string m = measured_text(row.bound); !m.empty()) add(cells.measured, name + m);
    }
  }
  if (cells.bound.empty()) cells.bound = "no row";
  return cells;
}

std::string document() {
  // Every function under exactly one entry, every entry with a function.
  std::vector<std::vector<const Function*>> under(std::size(qxdoc::kOperations));
  for (const Function& f : kFunctions) {
    const qxdoc::OperationDoc* d = qxdoc::find(f.op, f.type);
    if (d == nullptr) fail(std::string("tools/function_docs.h describes no ") + f.op + " on " + f.type + " (" + f.name + ")");
    under[d - qxdoc::kOperations].push_back(&f);
  }
  for (std::size_t i = 0; i < std::size(qxdoc::kOperations); ++i)
    if (under[i].empty())
      fail(std::string("tools/function_docs.h describes ") + qxdoc::kOperations[i].op + " on " + qxdoc::kOperations[i].types +
           ", which the function table does not hold");

  std::ostringstream out;
  out << "# Function reference\n\n"
      << "Generated by `tools/gen_function_docs.cpp` from the function table (`src/*/functions.inc`), the accuracy table "
      << "(`tests/accuracy/rows/*.inc`) and the operation descriptions (`tools/function_docs.h`); do not edit it by hand. "
      << "Regenerate it with `" << kRegenerate << "`; the test `function_docs_match` fails until then.\n\n"
      << "The library exports " << std::size(kFunctions) << " array functions and the version query `qelfxGetLibVersion` "
      << "(its own section below). Every array function is a line of the tables below, grouped by operation. "
      << "A name reads `qels<operation>_<type>_<level>`:\n\n"
      << "- **Type**: `32f` float, `64f` double, `32fc` `Complex32fc`, `64fc` `Complex64fc` (interleaved real and imaginary parts).\n"
      << "- **Form**: one source (`src, dst, len`), two sources (`src1, src2, dst, len`), source and constant (`src, val, dst, len`), "
      << "two destinations (`src, dst1, dst2, len`), complex to real (a complex source, a real destination), real to complex "
      << "(a real source, a complex destination).\n"
      << "- **Level**: full (`A24`, `A53`), near-full (`A21`, `A50`), half (`A11`, `A26`); operations without levels (rounding, "
      << "`Frac`, `Modf`) are exact.\n"
      << "- **Bound**: what the function's accuracy row enforces against a correctly rounded reference (MPFR, MPC): `v ulp` of the "
      << "result, or `rel 2^-k` relative error. A complex result is held *per part* (each part in its own ulps, or relative to "
      << "itself) or *normwise* (each part in the ulps of, or relative to, the larger part: a part much smaller than the other "
      << "then carries an error of the larger part's size). Where a kernel has a path of its own with a row of its own, that row "
      << "follows, named after the path.\n"
      << "- **Holds for**: the inputs the bound is stated for: every input of the format (the row samples every binade of every "
      << "input component, and its thresholds, edges and special values), or the domain named there; beyond it README.md (Known "
      << "limits) says what happens.\n"
      << "- **Measured**: the worst error the row records as measured: over all 2^32 inputs (one-source `32f` functions), or the "
      << "worst of the row's sampled runs; empty where it records none.\n"
      << "- **Statuses**: the codes an element can report. `Ok` is `StatusOk` (0), `Overflow` `StatusOverflow` (12), `Underflow` "
      << "`StatusUnderflow` (17), `Singularity` `StatusSingularity` (18), `Domain` `StatusDomain` (19). A call returns the last "
      << "nonzero code in index order, or `StatusOk`; every element is written either way.\n\n"
      << "Every function also returns the argument errors `StatusSizeError` (-6) for `len <= 0` and `StatusNullPointer` (-8) for a "
      << "null array pointer, checked before anything is read or written; they are not repeated below. Results do not depend on "
      << "the caller's rounding mode or flush-to-zero setting except where README.md (Known limits) says so.\n\n";

  // Contents: each section (its heading's anchor) with its operations.
  for (std::size_t s = 0; s < std::size(qxdoc::kSectionTitles); ++s) {
    std::string anchor;
    for (const char* c = qxdoc::kSectionTitles[s]; *c; ++c)
      if (std::isalnum(static_cast<unsigned char>(*c))) anchor += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
      else if (*c == ' ') anchor += '-';
    out << "- [" << qxdoc::kSectionTitles[s] << "](#" << anchor << "):";
    const char* sep = " ";
    for (const qxdoc::OperationDoc& d : qxdoc::kOperations)
      if (static_cast<std::size_t>(d.section) == s) {
        out << sep << d.op;
        sep = ", ";
      }
    out << "\n";
  }
  out << "- [The version query](#the-version-query): qelfxGetLibVersion\n";

  out << "\n## The version query\n\n"
      << "`const LibVersion* qelfxGetLibVersion(void)` returns a pointer to a constant record of the build, valid for the life of "
      << "the program (never null, nothing to free, callable from any thread): `versionMajor`, `versionMinor`, `versionPatch` "
      << "(2022, 0, 0), `buildNumber`, `targetCode` (four characters, \"r5\" and two NULs), `libraryName`, `versionText` and "
      << "`buildDate` (NUL-terminated texts).\n";

  for (std::size_t s = 0; s < std::size(qxdoc::kSectionTitles); ++s) {
    out << "\n## " << qxdoc::kSectionTitles[s] << "\n";
    for (std::size_t i = 0; i < std::size(qxdoc::kOperations); ++i) {
      const qxdoc::OperationDoc& d = qxdoc::kOperations[i];
      if (static_cast<std::size_t>(d.section) != s) continue;
      std::vector<const Function*> fs = under[i];
      // The entry's types in its order, each at its levels from full to half.
      std::vector<std::string> types;
      std::istringstream words(d.types);
      for (std::string w; words >> w;) types.push_back(w);
      const auto rank = [&](const Function* f) {
        return (std::find(types.begin(), types.end(), f->type) - types.begin()) * 3 + level_of(*f).rank;
      };
      std::stable_sort(fs.begin(), fs.end(), [&](const Function* a, const Function* b) { return rank(a) < rank(b); });
      std::string type_list;
      for (const std::string& t : types) type_list += (type_list.empty() ? "" : ", ") + t;
      out << "\n### " << d.op << " (" << type_list << "): " << d.computes << "\n\n" << d.notes << "\n\n"
          << "| Function | Type | Form | Level | Bound | Holds for | Measured | Statuses |\n"
          << "| --- | --- | --- | --- | --- | --- | --- | --- |\n";
      for (const Function* f : fs) {
        const Level level = level_of(*f);
        const std::string suffix = *f->suffix ? std::string(f->suffix + 1) + " " : "";
        const AccuracyCells cells = accuracy_cells(*f);
        out << "| `" << f->name << "` | " << f->type << " | " << form_text(f->form) << " | " << suffix << level.name << " | "
            << cells.bound << " | " << cells.holds << " | " << cells.measured << " | "
            << qxdoc::status_list(d.statuses_at(half_level(*f))) << " |\n";
      }
    }
  }
  return out.str();
}

}  // namespace

int main(int argc, char** argv) {
  bool check = false;
  std::string root = QELFX_SOURCE_DIR;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (a == "--check") {
      check = true;
    } else if (!a.starts_with("-")) {
      root = a;
    } else {
      std::fprintf(stderr, "usage: gen_function_docs [--check] [source root]\n");
      return 2;
    }
  }
  const std::string text = document();
  if (!g_row_faults.empty()) {
    for (const std::string& f : g_row_faults) std::fprintf(stderr, "gen_function_docs: %s\n", f.c_str());
    return 2;
  }
  const std::string path = root + "/" + kDocument;
  if (check) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream current;
    if (in) current << in.rdbuf();
    if (current.str() != text) {
      // The first line that differs, to show what changed.
      std::istringstream a(current.str()), b(text);
      std::string la, lb;
      for (int line = 1;; ++line) {
        const bool ga = static_cast<bool>(std::getline(a, la)), gb = static_cast<bool>(std::getline(b, lb));
        if (!ga && !gb) break;
        if (!ga || !gb || la != lb) {
          std::fprintf(stderr, "%s:%d\n  in the tree: %s\n  generated:   %s\n", kDocument, line, ga ? la.c_str() : "(end of file)",
                       gb ? lb.c_str() : "(end of file)");
          break;
        }
      }
      std::fprintf(stderr, "%s does not match the function and accuracy tables: run `%s` to regenerate it\n", kDocument, kRegenerate);
      return 1;
    }
    std::printf("%s describes the %zu functions of the table\n", kDocument, std::size(kFunctions));
    return 0;
  }
  std::ofstream out(path, std::ios::binary);
  out << text;
  if (!out) fail("cannot write " + path);
  std::printf("wrote %s (%zu functions)\n", path.c_str(), std::size(kFunctions));
  return 0;
}
