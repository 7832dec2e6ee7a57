#!/bin/sh
# Writes the declarations of the function table into include/qelfx.h, between the markers
# BEGIN FUNCTIONS and END FUNCTIONS, sorted by name. With --check, only compares and fails when
# the header differs from the table.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
cxx=${CXX:-g++}
header="$root/include/qelfx.h"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$cxx" -E -P -x c -I"$root/src" "$root/tools/header_decls.in" | grep '^QELFX_API' | LC_ALL=C sort > "$tmp/decls"
awk -v decls="$tmp/decls" '
  /BEGIN FUNCTIONS/ { print; while ((getline line < decls) > 0) print line; skip = 1; next }
  /END FUNCTIONS/ { skip = 0 }
  !skip { print }' "$header" > "$tmp/header"
if [ "${1:-}" = "--check" ]; then
  if ! diff -u "$header" "$tmp/header"; then
    echo "include/qelfx.h does not match the function table: run tools/update_header.sh" >&2
    exit 1
  fi
  echo "include/qelfx.h declares the $(wc -l < "$tmp/decls") functions of the table"
else
  cp "$tmp/header" "$header"
fi
