#!/usr/bin/env python3
"""Raises the measured figures the accuracy rows record to what a run of the table found.

    build/tests/accuracy/qelfx_accuracy > run.txt
    tools/refresh_measured.py run.txt            # rewrites tests/accuracy/rows/*.inc
    cmake --build build --target function_docs   # and the reference that shows them

Each row's bound carries the worst error recorded as measured, Sampled(v) or AllInputs(v)
(tests/accuracy/rows.h). For every row the run printed ("measured <function> [<part>] <worst>"),
the figure becomes the larger of the recorded one and the run's worst, rounded toward the larger
error (ulps up to three decimals; a relative error's exponent to two), so that the reference never
shows a figure below what the row's own run finds. A figure over every input is never lowered;
a row that records none gets Sampled(worst).
"""
import decimal
import math
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ROWS = os.path.join(ROOT, "tests", "accuracy", "rows")
TABLE = os.path.join(ROOT, "tests", "accuracy", "table.cpp")
BOUND = re.compile(r"\b(Ulps|Relative|NormUlps|NormRelative)\(")
FIGURE = re.compile(r"\b(Sampled|AllInputs)\(")


def fragments():
    """The row fragments in the order table.cpp includes them."""
    return [os.path.join(ROOT, "tests", m) for m in re.findall(r'#include "(accuracy/rows/[^"]+)"', open(TABLE).read())]


def scan_rows(text):
    """(function, start, end) of every row: an outer brace whose first string names a function;
    preprocessor lines and comments are passed over."""
    rows, depth, i, n, line_start, cur = [], 0, 0, len(text), True, None
    while i < n:
        c = text[i]
        if c == "\n":
            line_start, i = True, i + 1
            continue
        if line_start and c == "#":
            while i < n and not (text[i] == "\n" and text[i - 1] != "\\"):
                i += 1
            continue
        if c not in " \t":
            line_start = False
        if text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
            continue
        if text.startswith("/*", i):
            i = text.index("*/", i) + 2
            continue
        if c == '"':
            j = i + 1
            while text[j] != '"':
                j += 2 if text[j] == "\\" else 1
            if cur is not None and cur[0] is None and text[i + 1:j].startswith("qels"):
                cur[0] = text[i + 1:j]
            i = j + 1
            continue
        if c == "{":
            if depth == 0:
                cur = [None, i]
            depth += 1
        elif c == "}":
            depth -= 1
            if depth == 0:
                rows.append((cur[0], cur[1], i))
                cur = None
        i += 1
    return rows


def call_end(text, open_paren):
    """Index of the parenthesis closing the one at open_paren."""
    depth, j = 0, open_paren
    while True:
        if text[j] == "(":
            depth += 1
        elif text[j] == ")":
            depth -= 1
            if depth == 0:
                return j
        j += 1


def value_of(expr):
    """The value of a C++ constant expression of the rows: decimals, hexadecimal floats,
    std::exp2(...), sums and products of them."""
    py = re.sub(r"0x[0-9a-fA-F.]+p[-+]?[0-9]+", lambda m: "float.fromhex('%s')" % m.group(0), expr)
    py = py.replace("std::exp2", "2.0 ** ").replace("kInf", "float('inf')")
    return float(eval(py, {"__builtins__": {"float": float}}))


def written(v, relative, bound):
    """v as the rows write it, rounded toward the larger error: ulps to three decimals, a
    relative error's exponent to two; more digits where that rounding would pass the bound."""
    if v == 0:
        return "0"
    if relative:
        for digits in range(2, 16):
            scale = 10 ** digits
            shown = math.ceil(math.log2(v) * scale) / scale
            if 2.0 ** shown <= bound or v > bound:
                break
        return "std::exp2(%.*f)" % (digits, shown)
    exact = decimal.Decimal(v)
    for digits in range(3, 18):
        shown = exact.quantize(decimal.Decimal(1).scaleb(-digits), rounding=decimal.ROUND_CEILING)
        if float(shown) <= bound or v > bound:
            break
    return str(shown)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    worst = {}  # function -> [worst of its k-th row in the table's order]
    for line in open(sys.argv[1]):
        m = re.match(r"\s+measured (qels\S+)(?: (\S+))? (\S+)$", line)
        if m:
            worst.setdefault(m.group(1), []).append(float(m.group(3)))
    seen, changed = {}, 0
    for path in fragments():
        text = open(path).read()
        edits = []
        for function, start, end in scan_rows(text):
            k = seen.get(function, 0)
            seen[function] = k + 1
            if function not in worst:
                continue
            if k >= len(worst[function]):
                sys.exit("%s: the run shows fewer rows of %s than the table" % (path, function))
            run = worst[function][k]
            b = BOUND.search(text, start, end)
            if b is None:
                sys.exit("%s: a row of %s without a bound" % (path, function))
            relative = "Relative" in b.group(1)
            close = call_end(text, b.end() - 1)
            f = FIGURE.search(text, b.end(), close)
            bound = value_of(text[b.end():f.start() if f else close].rstrip().rstrip(","))
            if f is None:
                edits.append((close, close, ", Sampled(%s)" % written(run, relative, bound)))
                continue
            f_close = call_end(text, f.end() - 1)
            recorded = value_of(text[f.end():f_close])
            if run > recorded:
                edits.append((f.end(), f_close, written(run, relative, bound)))
        for a, b, new in sorted(edits, reverse=True):
            text = text[:a] + new + text[b:]
        changed += len(edits)
        open(path, "w").write(text)
    print("%d figures raised or added" % changed)


if __name__ == "__main__":
    main()
