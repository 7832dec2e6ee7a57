#!/bin/sh
# Builds the Linux library and the Windows DLL with their test suites and runs both: the Linux
# suite natively, the Windows suite under wine. Exits non-zero when either build or suite fails.
# Usage: tools/run_tests.sh [build-dir-prefix]   (default: build, giving build/ and build-win/)
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
prefix=${1:-$root/build}
jobs=$(nproc 2>/dev/null || echo 4)
export WINEDEBUG=-all
status=0

echo "== Linux build (libqelfxr5.so) and suite"
if cmake -S "$root" -B "$prefix" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null &&
   cmake --build "$prefix" -j "$jobs"; then
  (cd "$prefix" && ctest --output-on-failure -j "$jobs") || status=1
else
  echo "Linux build failed"; status=1
fi

echo "== Windows build (qelfxr5.dll, mingw-w64) and suite under wine"
if cmake -S "$root" -B "$prefix-win" -G Ninja -DCMAKE_BUILD_TYPE=Release \
         -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" >/dev/null &&
   cmake --build "$prefix-win" -j "$jobs"; then
  wine cmd /c exit >/dev/null 2>&1 || true   # create the wine prefix once, before the timed tests
  (cd "$prefix-win" && ctest --output-on-failure) || status=1
else
  echo "Windows build failed"; status=1
fi

if [ -x "$root/tools/compare_digests.sh" ] && [ $status -eq 0 ]; then
  echo "== Linux and Windows builds give the same bits"
  "$root/tools/compare_digests.sh" "$prefix" "$prefix-win" || status=1
fi

[ $status -eq 0 ] && echo "== all suites passed" || echo "== FAILED"
exit $status
