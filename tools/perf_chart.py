#!/usr/bin/env python3
"""The performance chart and tables of doc/performance.md, from the output of qelfx_bench.

    tools/perf_chart.py RUN.txt [RUN2.txt ...] [--svg OUT.svg] [--summary] [--table]

Reads the bench's table (one or more runs of it: a row's ratio is then the median over the
runs), groups the functions by family and accuracy level and
  --svg OUT    writes the chart: per family and level the median ratio at n = 1024 and at
               n = 10^6, with the range over the family's functions, on a log scale with a
               line at 1 (below it qelfx is the faster);
  --summary    prints the summary table (median and range per family and level, the peers);
  --table      prints the table of every row (qelfx's time per element and the ratio at both
               sizes, the medians over the runs, and the peer).
Only the standard library is used.
"""
import argparse
import html
import math
import re
import statistics
import sys

# Families in the order of the chart: (name, operations, element types, row label or None); a
# family may take several lines. A row with a label (a second interval of its record) belongs to
# the family that names the label; rows with labels no family names ("within 8000", "near")
# appear in --table only.
REAL = ("32f", "64f")
CPLX = ("32fc", "64fc")
FAMILIES = [
    ("arithmetic", {"Abs", "Add", "Sub", "Mul", "Sqr", "Div", "Inv"}, REAL, None),
    ("rounding", {"Floor", "Ceil", "Trunc", "Rint", "NearbyInt", "Round", "Frac", "Modf"}, REAL, None),
    ("Exp, Expm1", {"Exp", "Expm1"}, REAL, None),
    ("logarithms", {"Ln", "Log10", "Log1p"}, REAL, None),
    ("trigonometric", {"Sin", "Cos", "SinCos", "Tan"}, REAL, None),
    ("trigonometric", {"CIS"}, CPLX, None),
    ("trigonometric, huge x", {"Sin", "Cos", "SinCos", "Tan"}, REAL, "huge"),
    ("trigonometric, huge x", {"CIS"}, CPLX, "huge"),
    ("inverse trigonometric", {"Asin", "Acos", "Atan", "Atan2"}, REAL, None),
    ("roots", {"Sqrt", "InvSqrt", "Cbrt", "InvCbrt", "Pow2o3", "Pow3o2", "Hypot"}, REAL, None),
    ("Pow, Powx", {"Pow", "Powx"}, REAL, None),
    ("Powx, exponents with a path", {"Powx"}, REAL, "b="),
    ("hyperbolic", {"Sinh", "Cosh", "Tanh", "Asinh", "Acosh", "Atanh"}, REAL, None),
    ("erf, erfc, cdfnorm", {"Erf", "Erfc", "CdfNorm"}, REAL, None),
    ("inverse erf", {"ErfInv", "ErfcInv", "CdfNormInv"}, REAL, None),
    ("complex arithmetic", {"Add", "Sub", "Conj", "Mul", "MulByConj", "Div", "Abs", "Arg"}, CPLX, None),
    ("complex Exp, Ln, Sqrt", {"Exp", "Ln", "Sqrt"}, CPLX, None),
    ("complex, per element (x87)",
     {"Cos", "Cosh", "Sin", "Sinh", "Tan", "Tanh", "Log10", "Pow", "Powx",
      "Acos", "Acosh", "Asin", "Asinh", "Atan", "Atanh"}, CPLX, None),
]
FAMILY_NAMES = list(dict.fromkeys(family[0] for family in FAMILIES))
# Levels in the order of the chart: the single-precision ones, then the double-precision ones,
# then the functions without levels ("exact", one column per type).
LEVELS = ["A11", "A21", "A24", "A26", "A50", "A53", "exact 32f", "exact 64f"]
SIZES = (1024, 1000000)
SIZE_NAMES = {1024: "n = 1024", 1000000: "n = 10^6"}

NAME = re.compile(r"^qels([A-Za-z0-9]+?)_(32fc|64fc|32f|64f)(?:_(A\d\d))?(?: \((.*)\))?$")


def read_runs(paths):
    """{(name, n): [ratio per run]}, {(name, n): [peer per run]}, the order of the names,
    {(name, n): [qelfx ns per element per run]}."""
    ratios, peers, order, times = {}, {}, [], {}
    for path in paths:
        columns = None
        with open(path, encoding="utf-8") as f:
            for line in f:
                if not line.startswith("|"):
                    continue
                cells = [c.strip() for c in line.strip().strip("|").split("|")]
                if cells[0] == "function":
                    columns = {c: i for i, c in enumerate(cells)}
                    continue
                if columns is None or not cells[0].startswith("qels"):
                    continue
                ratio = cells[columns["ratio"]]
                if not ratio:
                    continue
                key = (cells[0], int(cells[columns["n"]]))
                if cells[0] not in order:
                    order.append(cells[0])
                ratios.setdefault(key, []).append(float(ratio))
                peers.setdefault(key, []).append(cells[columns["peer"]] if "peer" in columns else "")
                times.setdefault(key, []).append(float(cells[columns["qelfx"]]))
    return ratios, peers, order, times


def classify(name):
    """(family, level) of a row, or None where no family takes it."""
    m = NAME.match(name)
    if not m:
        return None
    op, ty, level, label = m.groups()
    level = level or "exact " + ty
    for family, ops, types, want in FAMILIES:
        if op not in ops or ty not in types:
            continue
        if want is None and label is None:
            return family, level
        if want is not None and label is not None and label.startswith(want):
            return family, level
    return None


def most_common(values):
    counts = {}
    for v in values:
        counts[v] = counts.get(v, 0) + 1
    return sorted(counts.items(), key=lambda kv: (-kv[1], kv[0]))


def groups(ratios, peers, order):
    """[(family, level, {n: [ratios]}, [the peer of each function], [names])] in chart order."""
    found = {}
    for name in order:
        where = classify(name)
        if where is None:
            continue
        g = found.setdefault(where, ({n: [] for n in SIZES}, [], []))
        g[2].append(name)
        named = []
        for n in SIZES:
            if (name, n) in ratios:
                g[0][n].append(statistics.median(ratios[(name, n)]))
                named.extend(peers[(name, n)])
        if named:
            g[1].append(most_common(named)[0][0])  # the function's peer: the most frequent one
    out = []
    for family in FAMILY_NAMES:
        for level in LEVELS:
            if (family, level) in found:
                by_n, ps, names = found[(family, level)]
                out.append((family, level, by_n, ps, names))
    return out


def fmt(x):
    return f"{x:.2f}"


def fmt_ns(x):
    """A time per element to three significant digits, at most three decimals (0.081, 1.23,
    12.3, 523)."""
    decimals = min(3, max(0, 2 - math.floor(math.log10(x)))) if x > 0 else 3
    return f"{x:.{decimals}f}"


def print_summary(gs):
    print("| family | level | functions | n = 1024: median (range) | n = 10^6: median (range) | fastest peer (functions) |")
    print("|---|---|---:|---|---|---|")
    for family, level, by_n, ps, names in gs:
        cells = []
        for n in SIZES:
            v = by_n[n]
            cells.append(f"{fmt(statistics.median(v))} ({fmt(min(v))}-{fmt(max(v))})" if v else "")
        peer = ", ".join(f"{p} {c}" for p, c in most_common(ps))
        print(f"| {family} | {level} | {len(names)} | {cells[0]} | {cells[1]} | {peer} |")


def print_table(ratios, peers, order, times):
    """Every row, by family (in the chart's order), then in the bench's order: qelfx's time per
    element and the ratio at both sizes (medians over the runs), and the peer."""
    def family_of(name):
        where = classify(name) or classify(name.split(" (")[0])
        return where[0] if where else ""

    def place(name):
        family = family_of(name)
        return FAMILY_NAMES.index(family) if family else len(FAMILY_NAMES), order.index(name)

    rows = sorted(order, key=place)
    print("| family | function | ns n = 1024 | ns n = 10^6 | ratio n = 1024 | ratio n = 10^6 | peer |")
    print("|---|---|---:|---:|---:|---:|---|")
    for name in rows:
        ns, cells, ps = [], [], []
        for n in SIZES:
            t = times.get((name, n))
            ns.append(fmt_ns(statistics.median(t)) if t else "")
            r = ratios.get((name, n))
            cells.append(fmt(statistics.median(r)) if r else "")
            ps.extend(peers.get((name, n), []))
        peer = " / ".join(p for p, _ in most_common(ps))
        print(f"| {family_of(name)} | {name} | {ns[0]} | {ns[1]} | {cells[0]} | {cells[1]} | {peer} |")


def write_svg(gs, path, panels=2):
    col_w, gap = 19, 12               # a level's column; the space between families
    left, right, head = 64, 24, 76    # margins; the title, the note and the legend above
    plot_h, level_h, family_h = 300, 40, 104  # a panel: the plot, its level labels, its families
    panel_h = plot_h + level_h + family_h
    ticks = [0.01, 0.02, 0.05, 0.1, 0.2, 0.5, 1, 2, 5, 10, 20, 50]
    values = [r for _, _, by_n, _, _ in gs for n in SIZES for r in by_n[n]]
    lo = max([t for t in ticks if t <= min(values) / 1.1] or [ticks[0]])
    hi = min([t for t in ticks if t >= max(values) * 1.1] or [ticks[-1]])
    ticks = [t for t in ticks if lo <= t <= hi]

    # the families split into panels of about the same number of columns
    families = list(dict.fromkeys(g[0] for g in gs))
    columns = {f: sum(1 for g in gs if g[0] == f) for f in families}
    per_panel, rows, count = sum(columns.values()) / panels, [[]], 0
    for f in families:
        if rows[-1] and count + columns[f] / 2 > per_panel * len(rows) and len(rows) < panels:
            rows.append([])
        rows[-1].append(f)
        count += columns[f]

    # x positions per panel: the columns of a family side by side, a gap between families
    layout = []  # per panel: [(group, x)], [(family, x0, x1)], width
    for fams in rows:
        cols, spans, x = [], [], left + gap / 2
        for f in fams:
            spans.append([f, x, x])
            for g in gs:
                if g[0] == f:
                    cols.append((g, x + col_w / 2))
                    x += col_w
            spans[-1][2] = x
            x += gap
        layout.append((cols, spans, x - gap / 2))
    width = int(max(w for _, _, w in layout) + right)
    height = head + panels * panel_h
    colours = {1024: "#1f5fa8", 1000000: "#d9731a"}
    offset = {1024: -4.0, 1000000: 4.0}

    out = []
    add = out.append
    add(f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
        f'viewBox="0 0 {width} {height}" font-family="DejaVu Sans, Arial, sans-serif" font-size="11">')
    add(f'<rect width="{width}" height="{height}" fill="#ffffff"/>')
    add(f'<text x="{left}" y="20" font-size="15" font-weight="bold">qelfx time / time of the fastest peer '
        f'of the same or a better accuracy class</text>')
    add(f'<text x="{left}" y="38" fill="#333333">per family and level (A11, A21, A24: 32f; A26, A50, A53: 64f; '
        f'32f, 64f: exact): the mark is the median over the family\'s functions, the bar their range; '
        f'log scale</text>')
    lx, ly = left, 60
    for i, n in enumerate(SIZES):
        x0 = lx + i * 120
        c = colours[n]
        if n == 1024:
            add(f'<circle cx="{x0}" cy="{ly - 4}" r="3.6" fill="{c}"/>')
        else:
            add(f'<rect x="{x0 - 3.3}" y="{ly - 7.3}" width="6.6" height="6.6" fill="{c}"/>')
        add(f'<line x1="{x0 + 12}" y1="{ly - 10}" x2="{x0 + 12}" y2="{ly + 2}" stroke="{c}" '
            f'stroke-width="2" stroke-opacity="0.55"/>')
        add(f'<text x="{x0 + 20}" y="{ly}">{SIZE_NAMES[n]}</text>')

    for k, (cols, spans, panel_w) in enumerate(layout):
        top = head + k * panel_h

        def y_of(r):
            r = min(max(r, lo), hi)
            return top + plot_h * (math.log(hi) - math.log(r)) / (math.log(hi) - math.log(lo))

        y1 = y_of(1.0)
        plot_l, plot_r = left, panel_w
        # the two halves: ahead (below 1) and behind (above 1), then every other family shaded
        add(f'<rect x="{plot_l}" y="{y1:.1f}" width="{plot_r - plot_l:.1f}" height="{top + plot_h - y1:.1f}" '
            f'fill="#e9f5e9"/>')
        add(f'<rect x="{plot_l}" y="{top}" width="{plot_r - plot_l:.1f}" height="{y1 - top:.1f}" fill="#fbeaea"/>')
        for j, (family, a, b) in enumerate(spans):
            if j % 2 == 1:
                add(f'<rect x="{a - gap / 2:.1f}" y="{top}" width="{b - a + gap:.1f}" height="{plot_h}" '
                    f'fill="#000000" fill-opacity="0.045"/>')
        for t in ticks:
            y = y_of(t)
            if t != 1:
                add(f'<line x1="{plot_l}" y1="{y:.1f}" x2="{plot_r:.1f}" y2="{y:.1f}" stroke="#999999" '
                    f'stroke-width="0.5" stroke-dasharray="3,3"/>')
            add(f'<text x="{plot_l - 6}" y="{y + 4:.1f}" text-anchor="end">{t:g}</text>')
        add(f'<line x1="{plot_l}" y1="{y1:.1f}" x2="{plot_r:.1f}" y2="{y1:.1f}" stroke="#000000" stroke-width="1.4"/>')
        add(f'<text transform="translate(18 {(top + y1) / 2:.1f}) rotate(-90)" text-anchor="middle" '
            f'fill="#a03030" font-weight="bold">qelfx slower</text>')
        add(f'<text transform="translate(18 {(y1 + top + plot_h) / 2:.1f}) rotate(-90)" text-anchor="middle" '
            f'fill="#2f7a2f" font-weight="bold">qelfx faster</text>')
        for (family, level, by_n, _, _), cx in cols:
            for n in SIZES:
                v = by_n[n]
                if not v:
                    continue
                px = cx + offset[n]
                med = statistics.median(v)
                c = colours[n]
                add(f'<line x1="{px:.1f}" y1="{y_of(min(v)):.1f}" x2="{px:.1f}" y2="{y_of(max(v)):.1f}" '
                    f'stroke="{c}" stroke-width="2" stroke-opacity="0.55"/>')
                tip = html.escape(f"{family}, {level}, {SIZE_NAMES[n]}: median {fmt(med)}, "
                                  f"{fmt(min(v))}-{fmt(max(v))} over {len(v)} functions")
                if n == 1024:
                    add(f'<circle cx="{px:.1f}" cy="{y_of(med):.1f}" r="3.6" fill="{c}"><title>{tip}</title></circle>')
                else:
                    add(f'<rect x="{px - 3.3:.1f}" y="{y_of(med) - 3.3:.1f}" width="6.6" height="6.6" fill="{c}">'
                        f'<title>{tip}</title></rect>')
            add(f'<text transform="translate({cx + 3.5:.1f} {top + plot_h + 6}) rotate(-90)" text-anchor="end" '
                f'font-size="10" fill="#333333">{html.escape(level.replace("exact ", ""))}</text>')
        add(f'<rect x="{plot_l}" y="{top}" width="{plot_r - plot_l:.1f}" height="{plot_h}" fill="none" '
            f'stroke="#666666"/>')
        for family, a, b in spans:
            fy = top + plot_h + level_h
            add(f'<line x1="{a + 2:.1f}" y1="{fy - 4}" x2="{b - 2:.1f}" y2="{fy - 4}" stroke="#666666"/>')
            add(f'<text transform="translate({(a + b) / 2 + 4:.1f} {fy + 4}) rotate(-30)" text-anchor="end">'
                f'{html.escape(family)}</text>')
    add('</svg>')
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("runs", nargs="+", help="outputs of qelfx_bench")
    ap.add_argument("--svg", help="write the chart here")
    ap.add_argument("--summary", action="store_true", help="print the summary per family and level")
    ap.add_argument("--table", action="store_true", help="print the ratios of every row")
    args = ap.parse_args()
    ratios, peers, order, times = read_runs(args.runs)
    if not ratios:
        sys.exit("no rows with a ratio in " + ", ".join(args.runs))
    gs = groups(ratios, peers, order)
    if args.svg:
        write_svg(gs, args.svg)
    if args.summary:
        print_summary(gs)
    if args.table:
        if args.summary:
            print()
        print_table(ratios, peers, order, times)


if __name__ == "__main__":
    main()
