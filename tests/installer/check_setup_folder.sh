#!/bin/bash
# Reads the 32-bit setup folder back without running it: every file its INF
# copies is there, the programs are 32-bit (i386) images, and the INF names
# the build's version.
# usage: check_setup_folder.sh OBJDUMP FOLDER VERSION
set -u
objdump=$1 folder=$2 version=$3
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

inf=$folder/tarnpoint.inf
[ -f "$inf" ] || { echo "FAIL: no $inf"; exit 1; }
files=$(tr -d '\r' <"$inf" |
        awk -F= '/^\[/ { on = ($0 == "[SourceDisksFiles]"); next } on && NF > 1 && !/^;/ { print $1 }')
[ -n "$files" ] || fail "the INF lists no source files"
for file in $files; do
  [ -f "$folder/$file" ] || fail "$file is missing from the setup folder"
done
for program in Tarnpoint.exe tp32hook.dll tpcheck.exe tpsettings.exe; do
  "$objdump" -f "$folder/$program" 2>/dev/null | grep -q 'file format pei-i386' ||
    fail "$program is not a 32-bit image"
done
tr -d '\r' <"$inf" | grep -q "DisplayVersion,0,\"$version\"" || fail "the INF does not name version $version"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "setup folder: all checks passed"
