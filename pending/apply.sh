#!/bin/sh
# Adds Tan and Tanh once TanCore_80f is on main: the full trig core file (with TanhCore_64fc and
# TanCore_64fc) and wrapper file replace the live ones, and the held rows, test and bench peers
# are added; then the header is regenerated.
set -e
cd "$(dirname "$0")/.."
cp pending/src/complex_func/trig_cores_64fc.cpp pending/src/complex_func/wrappers_trig.cpp src/complex_func/
cat pending/functions_rows.inc >> src/complex_func/functions.inc
cat pending/exact_rows.inc >> tests/exact/rows/complex_func.inc
cat pending/accuracy_rows.inc >> tests/accuracy/rows/complex_func.inc
cp pending/tests/complex_func/test_trig_cores.cpp tests/complex_func/
# the four bench rows go before the closing of the peer table (after the Log10 rows)
sed -i '/"Log10_32fc", -10, 10/r pending/bench_rows.txt' bench/peers.h
sh tools/update_header.sh
