#!/bin/sh
# Compares the outputs of every exported function between the Linux and the Windows build:
#   tools/compare_digests.sh LINUX_BUILD_DIR WINDOWS_BUILD_DIR
# runs LINUX_BUILD_DIR/qelfx_digest natively and WINDOWS_BUILD_DIR/qelfx_digest.exe under wine,
# and fails with a diff when any line differs.
set -eu
if [ $# -ne 2 ]; then
  echo "usage: $0 LINUX_BUILD_DIR WINDOWS_BUILD_DIR" >&2
  exit 2
fi
linux=$1/qelfx_digest
windows=$2/qelfx_digest.exe
for f in "$linux" "$windows"; do
  if [ ! -x "$f" ] && [ ! -f "$f" ]; then
    echo "missing $f: build both trees first" >&2
    exit 2
  fi
done
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$linux" > "$tmp/linux"
WINEDEBUG=-all wine "$windows" | tr -d '\r' > "$tmp/windows"
if ! diff -u "$tmp/linux" "$tmp/windows"; then
  echo "the Linux and the Windows build give different results (lines above)" >&2
  exit 1
fi
echo "the Linux and the Windows build agree on all $(wc -l < "$tmp/linux") exported functions"
