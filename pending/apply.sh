#!/bin/sh
# Moves the held-back wrappers and cores into the tree once the extended routines they call
# (SinhCoshCore_80f and the other hyperbolic routines, TanCore_80f, Atan2Core_80f) are on main.
set -e
cd "$(dirname "$0")/.."
cp pending/src/complex_func/*.cpp src/complex_func/
# functions.inc: the 54 wrapper rows below whatever rows main holds by then.
sed -n '/^\/\/ The per-element wrappers/,$p' pending/src/complex_func/functions.inc >> src/complex_func/functions.inc
# exact and accuracy rows: the wrapper blocks appended to the subsystem's files.
sed -n '/^\/\/ The per-element wrappers/,$p' pending/tests/exact/rows/complex_func.inc >> tests/exact/rows/complex_func.inc
sed -n '/^\/\/ The per-element wrappers/,$p' pending/tests/accuracy/rows/complex_func.inc >> tests/accuracy/rows/complex_func.inc
cp pending/tests/complex_func/test_trig_cores.cpp tests/complex_func/
patch -p1 < pending/bench/peers.patch
sh tools/update_header.sh
