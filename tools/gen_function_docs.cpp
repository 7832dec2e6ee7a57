// Writes doc/functions.md, the reference of every exported function: what its operation
// computes (tools/function_docs.h), its element type and argument form (the function table,
// src/*/functions.inc, through the macros of src/frame/table_macros.h), its level, the bound
// its accuracy rows enforce (qxacc::table(), tests/accuracy/rows/*.inc) with the worst error
// each row's comment records, and the statuses it can return.
//
//   gen_function_docs [--check] [source root]
//
// Built with the test suites: `cmake --build <build dir> --target function_docs` writes the
// document; with --check (ctest function_docs_match) it only compares and fails when the file
// in the tree differs from what it would write. The root defaults to the tree it was built from.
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
  const char* form;    // "Unary_32f"
};

#define QXDOC_STR_(x) #x
#define QXDOC_STR(x) QXDOC_STR_(x)
constexpr Function kFunctions[] = {
#define QX_ENTRY(op, ty, sfx) {"qels" #op "_" #ty #sfx, #op, #ty, #sfx, QXDOC_STR(QX_FORM(op, ty))},
#include "frame/functions.inc"
#undef QX_ENTRY
};
#undef QXDOC_STR
#undef QXDOC_STR_

[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "gen_function_docs: %s\n", what.c_str());
  std::exit(2);
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) fail("cannot read " + path);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The accuracy level of a suffix: its rank in the order of the document and its name.
struct Level {
  int rank;
  const char* name;
};
Level level_of(std::string_view suffix) {
  if (suffix.empty()) return {0, "exact"};
  if (suffix == "_A24" || suffix == "_A53") return {0, "full"};
  if (suffix == "_A21" || suffix == "_A50") return {1, "near-full"};
  if (qxdoc::half_level(suffix)) return {2, "half"};
  fail("unknown accuracy suffix " + std::string(suffix));
}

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

std::string bound_text(const qxacc::Bound& b) {
  return b.metric == qxacc::Metric::Ulps ? decimal(b.value) + " ulp" : "rel " + power_of_two(b.value);
}

// ---- The worst errors the rows record ---------------------------------------------------------
//
// A row's source text may carry comments (inside it, or after it on the line where it closes)
// that state the worst error measured: "// measured 0.749 over every input", "// 2^-34.92
// (sampled)", "// the A21 kernel: 2^-22.30". The value is the first number after the word
// "measured", else the first number of the comments: a decimal with a fraction (0.503, 6.6516e-5)
// or a power of two (2^-12.71). Rows without such a comment have none.

struct RowText {
  std::string function;
  std::string comments;
};

bool identifier_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.'; }

// The value token starting at s[i], or empty; `integers` accepts a whole number too.
std::string value_at(const std::string& s, std::size_t i, bool integers) {
  if (i > 0 && identifier_char(s[i - 1])) return {};
  std::size_t j = i;
  if (s.compare(i, 3, "2^-") == 0) {
    j += 3;
    const std::size_t digits = j;
    while (j < s.size() && (std::isdigit(static_cast<unsigned char>(s[j])) || s[j] == '.')) ++j;
    if (j == digits) return {};
  } else {
    while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) ++j;
    if (j == i) return {};
    if (j + 1 < s.size() && s[j] == '.' && std::isdigit(static_cast<unsigned char>(s[j + 1]))) {
      ++j;
      while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) ++j;
    } else if (!integers) {
      return {};
    }
    if (j < s.size() && (s[j] == 'e' || s[j] == 'E')) {
      std::size_t k = j + 1;
      if (k < s.size() && (s[k] == '-' || s[k] == '+')) ++k;
      const std::size_t exponent = k;
      while (k < s.size() && std::isdigit(static_cast<unsigned char>(s[k]))) ++k;
      if (k > exponent) j = k;
    }
  }
  while (j > i && s[j - 1] == '.') --j;  // a sentence's full stop
  if (j < s.size() && (std::isalpha(static_cast<unsigned char>(s[j])) || s[j] == '_')) return {};
  return s.substr(i, j - i);
}

std::string measured_value(const std::string& comments) {
  std::string lower = comments;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const std::size_t word = lower.find("measured");
  if (word != std::string::npos) {
    std::size_t i = word + 8;
    while (i < comments.size() && (comments[i] == ' ' || comments[i] == ':')) ++i;
    if (std::string v = value_at(comments, i, true); !v.empty()) return v;
  }
  for (std::size_t i = 0; i < comments.size(); ++i)
    if (std::string v = value_at(comments, i, false); !v.empty()) return v;
  return {};
}

std::string measured_text(const qxacc::Row& row, const std::string& comments) {
  const std::string v = measured_value(comments);
  if (v.empty()) return {};
  std::string text = v.starts_with("2^") || row.bound.metric == qxacc::Metric::Relative ? "rel " + v : v + " ulp";
  if (comments.find("every input") != std::string::npos) {
    text += " (all inputs)";
  } else if (comments.find("sampled") != std::string::npos || comments.find("samples") != std::string::npos) {
    text += " (sampled)";
  }
  return text;
}

// The rows of one fragment in source order, each with its comments. A row is a brace at the
// outer level whose first string is an exported name; preprocessor lines are passed over.
std::vector<RowText> scan_rows(const std::string& s, const std::string& file) {
  std::vector<RowText> rows;
  int depth = 0;
  RowText* row = nullptr;     // the row being read
  bool closed_line = false;   // a row closed on this line: a comment that follows is its own
  bool line_start = true;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '\n') {
      line_start = true;
      closed_line = false;
      continue;
    }
    if (line_start && c == '#') {  // a directive, with its continuation lines
      while (i < s.size() && !(s[i] == '\n' && s[i - 1] != '\\')) ++i;
      continue;
    }
    if (c != ' ' && c != '\t') line_start = false;
    if (c == '/' && i + 1 < s.size() && (s[i + 1] == '/' || s[i + 1] == '*')) {
      const bool line = s[i + 1] == '/';
      const std::size_t end = line ? std::min(s.find('\n', i), s.size()) : s.find("*/", i + 2);
      if (end == std::string::npos) fail("unterminated comment in " + file);
      RowText* owner = row != nullptr ? row : (closed_line && !rows.empty() ? &rows.back() : nullptr);
      if (owner != nullptr) owner->comments += s.substr(i + 2, end - i - 2) + " ";
      i = line ? end - 1 : end + 1;
      continue;
    }
    if (c == '"') {
      std::size_t end = i + 1;
      while (end < s.size() && s[end] != '"') end += s[end] == '\\' ? 2 : 1;
      if (end >= s.size()) fail("unterminated string in " + file);
      const std::string text = s.substr(i + 1, end - i - 1);
      if (row != nullptr && row->function.empty() && text.starts_with("qels")) row->function = text;
      i = end;
      continue;
    }
    if (c == '{') {
      if (depth++ == 0) {
        rows.push_back({});
        row = &rows.back();
      }
    } else if (c == '}') {
      if (--depth < 0) fail("unbalanced braces in " + file);
      if (depth == 0) {
        if (row->function.empty()) fail("a row without an exported name in " + file);
        row = nullptr;
        closed_line = true;
      }
    }
  }
  if (depth != 0) fail("unbalanced braces in " + file);
  return rows;
}

// The comments of every row of qxacc::table(), in its order: the fragments in the order
// tests/accuracy/table.cpp includes them, the k-th row of a function in the table matched with
// its k-th row in the text.
std::vector<std::string> row_comments(const std::string& root) {
  const std::string table = read_file(root + "/tests/accuracy/table.cpp");
  std::vector<RowText> text;
  const std::string marker = "#include \"accuracy/rows/";
  for (std::size_t at = table.find(marker); at != std::string::npos; at = table.find(marker, at + 1)) {
    const std::size_t begin = at + 10, end = table.find('"', begin);
    const std::string file = root + "/tests/" + table.substr(begin, end - begin);
    for (RowText& r : scan_rows(read_file(file), file)) text.push_back(std::move(r));
  }
  std::map<std::string, std::vector<const RowText*>> by_function;
  for (const RowText& r : text) by_function[r.function].push_back(&r);
  std::map<std::string, std::size_t> seen;
  std::vector<std::string> comments;
  for (const qxacc::Row& row : qxacc::table()) {
    const auto& rows = by_function[row.function];
    const std::size_t k = seen[row.function]++;
    if (k >= rows.size())
      fail("the accuracy table has a row of " + row.function + " that the text of tests/accuracy/rows/*.inc does not show");
    comments.push_back(rows[k]->comments);
  }
  for (const auto& [function, rows] : by_function)
    if (rows.size() != seen[function])
      fail("tests/accuracy/rows/*.inc shows rows of " + function + " that the accuracy table does not hold");
  return comments;
}

// ---- The document -----------------------------------------------------------------------------

// The cells of one function's bound and measured columns, its rows joined; a row for one path
// of a kernel is prefixed with that path's name.
struct AccuracyCells {
  std::string bound, measured;
};
AccuracyCells accuracy_cells(const Function& f, const std::vector<std::string>& comments) {
  AccuracyCells cells;
  const auto& rows = qxacc::table();
  for (int pass = 0; pass < 2; ++pass) {  // the whole-function row first, then the path rows
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const qxacc::Row& row = rows[i];
      if (row.function != f.name || (row.part == nullptr) != (pass == 0)) continue;
      const std::string name = row.part == nullptr ? "" : std::string(row.part) + ": ";
      const auto add = [](std::string& cell, const std::string& text) {
        if (!cell.empty()) cell += "; ";
        cell += text;
      };
      add(cells.bound, name + bound_text(row.bound));
      if (std::string m = measured_text(row, comments[i]); !m.empty()) add(cells.measured, name + m);
    }
  }
  if (cells.bound.empty()) cells.bound = "no row";
  return cells;
}

std::string document(const std::vector<std::string>& comments) {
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
      << "Every one of the " << std::size(kFunctions) << " exported functions is a line of the tables below, grouped by operation. "
      << "A name reads `qels<operation>_<type>_<level>`:\n\n"
      << "- **Type**: `32f` float, `64f` double, `32fc` `Complex32fc`, `64fc` `Complex64fc` (interleaved real and imaginary parts).\n"
      << "- **Form**: one source (`src, dst, len`), two sources (`src1, src2, dst, len`), source and constant (`src, val, dst, len`), "
      << "two destinations (`src, dst1, dst2, len`), complex to real (a complex source, a real destination), real to complex "
      << "(a real source, a complex destination).\n"
      << "- **Level**: full (`A24`, `A53`), near-full (`A21`, `A50`), half (`A11`, `A26`); operations without levels (rounding, "
      << "`Frac`, `Modf`) are exact.\n"
      << "- **Bound**: what the function's accuracy row enforces against a correctly rounded reference (MPFR, MPC): `v ulp` of the "
      << "result, or `rel 2^-k` relative error; complex results per part. Where a kernel has a path of its own with a row of its own, "
      << "that row follows, named after the path.\n"
      << "- **Measured**: the worst error the row records as measured (over every input, or sampled); empty where it records none.\n"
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
        return (std::find(types.begin(), types.end(), f->type) - types.begin()) * 3 + level_of(f->suffix).rank;
      };
      std::stable_sort(fs.begin(), fs.end(), [&](const Function* a, const Function* b) { return rank(a) < rank(b); });
      std::string type_list;
      for (const std::string& t : types) type_list += (type_list.empty() ? "" : ", ") + t;
      out << "\n### " << d.op << " (" << type_list << "): " << d.computes << "\n\n" << d.notes << "\n\n"
          << "| Function | Type | Form | Level | Bound | Measured | Statuses |\n"
          << "| --- | --- | --- | --- | --- | --- | --- |\n";
      for (const Function* f : fs) {
        const Level level = level_of(f->suffix);
        const std::string suffix = *f->suffix ? std::string(f->suffix + 1) + " " : "";
        const AccuracyCells cells = accuracy_cells(*f, comments);
        out << "| `" << f->name << "` | " << f->type << " | " << form_text(f->form) << " | " << suffix << level.name << " | "
            << cells.bound << " | " << cells.measured << " | " << qxdoc::status_list(d.statuses_at(qxdoc::half_level(f->suffix))) << " |\n";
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
  const std::string text = document(row_comments(root));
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
