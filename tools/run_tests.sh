#!/bin/sh
# The test command (what CI runs): builds the Linux library and the Windows DLL with their test
# suites and runs both, the Linux suite natively, the Windows suite under wine, then compares the
# two builds' outputs. Exits non-zero when a package is missing, a build or suite fails, or a
# suite could not be built (the builds are configured with QELFX_REQUIRE_TESTS=ON).
# On Debian it first installs the packages it needs when they are missing and it may (as root,
# or through sudo without a password); otherwise it stops at once with the apt-get line to run.
# Usage: tools/run_tests.sh [build-dir-prefix]   (default: build, giving build/ and build-win/)
#        tools/run_tests.sh --packages           (prints the Debian packages it needs)
# QELFX_JOBS sets the number of parallel build and test jobs (default: every processor).
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
prefix=${1:-$root/build}
jobs=${QELFX_JOBS:-$(nproc 2>/dev/null || echo 4)}
export WINEDEBUG=-all
status=0

# What the builds and the suites use: compilers, CMake and Ninja, pkg-config (install test),
# GoogleTest (installed for Linux, its sources for Windows), MPFR and MPC (accuracy oracle),
# mingw-w64 (compiler, windres, objdump) and wine.
packages="g++ cmake ninja-build pkgconf libgtest-dev googletest libmpfr-dev libmpc-dev
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine wine64"
if [ "${1:-}" = "--packages" ]; then  # the list alone, for CI's own apt-get
  echo $packages
  exit 0
fi
if command -v dpkg-query >/dev/null 2>&1; then
  missing=""
  for p in $packages; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" ||
      missing="$missing $p"
  done
  if [ -n "$missing" ]; then
    if [ "$(id -u)" -eq 0 ]; then
      sudo=""
    elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
      sudo="sudo -n"
    else
      echo "Missing Debian packages. Install them, then run this again:"
      echo "  sudo apt-get install$missing"
      exit 1
    fi
    echo "== Installing missing Debian packages:$missing"
    if ! { $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq &&
           $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing >/dev/null; }; then
      echo "apt-get install$missing failed"
      exit 1
    fi
  fi
else
  echo "== Not a Debian system: the builds need the equivalents of: $(echo $packages)"
fi

# A build tree made before (e.g. by the README's first command, with make) keeps its generator.
generator() { [ -f "$1/CMakeCache.txt" ] || echo "-G Ninja"; }

echo "== Linux build (libqelfxr5.so) and suite"
if cmake -S "$root" -B "$prefix" $(generator "$prefix") -DCMAKE_BUILD_TYPE=Release -DQELFX_BUILD_TESTS=ON -DQELFX_REQUIRE_TESTS=ON >/dev/null &&
   cmake --build "$prefix" -j "$jobs"; then
  (cd "$prefix" && ctest --output-on-failure --no-tests=error -j "$jobs") || status=1
else
  echo "Linux build failed"; status=1
fi

echo "== Windows build (qelfxr5.dll, mingw-w64) and suite under wine"
if cmake -S "$root" -B "$prefix-win" $(generator "$prefix-win") -DCMAKE_BUILD_TYPE=Release -DQELFX_BUILD_TESTS=ON -DQELFX_REQUIRE_TESTS=ON \
         -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" >/dev/null &&
   cmake --build "$prefix-win" -j "$jobs"; then
  wine cmd /c exit >/dev/null 2>&1 || true   # create the wine prefix once, before the timed tests
  (cd "$prefix-win" && ctest --output-on-failure --no-tests=error) || status=1
else
  echo "Windows build failed"; status=1
fi

if [ $status -eq 0 ]; then
  echo "== Linux and Windows builds give the same bits"
  "$root/tools/compare_digests.sh" "$prefix" "$prefix-win" || status=1
fi

[ $status -eq 0 ] && echo "== all suites passed" || echo "== FAILED"
exit $status
