#!/bin/bash
# Shows that the layer check rejects what it is there to reject, on a copy
# of the library: a foundation header that includes the search menu's
# header, the menu's build object placed among the foundation's (it calls
# the configuration's LoadSettings), and the settings module's warning box
# placed with it (it reads the configuration's state record). The check
# must fail and name each file.
# usage: expect_rejected.sh NM HOOKLIB_DIR OBJECT...
set -u
nm=$1 hooklib=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

mkdir -p "$scratch/src" "$scratch/obj"
cp -r "$hooklib"/. "$scratch/src/"
printf '#include "menu/menu.h"\n' >"$scratch/src/foundation/upward.h"
objects=()
for object in "$@"; do
  folder=$(basename "$(dirname "$object")")
  name=$(basename "$object")
  [ "$folder/$name" = menu/build.cpp.obj ] && folder=foundation
  [ "$folder/$name" = config/warning.cpp.obj ] && folder=foundation
  mkdir -p "$scratch/obj/$folder"
  cp "$object" "$scratch/obj/$folder/$name"
  objects+=("$scratch/obj/$folder/$name")
done

output=$(bash "$here/check_layers.sh" "$nm" "$scratch/src" "${objects[@]}" 2>&1)
status=$?
echo "$output"
failures=0
[ "$status" -ne 0 ] || { echo "FAIL: the check passed a library that reaches upward"; failures=1; }
grep -q 'hooklib/foundation/upward.h includes menu/menu.h' <<<"$output" ||
  { echo "FAIL: the upward include was not named"; failures=1; }
grep -q 'hooklib/foundation/build.cpp calls .*LoadSettings' <<<"$output" ||
  { echo "FAIL: the upward call was not named"; failures=1; }
grep -q 'hooklib/foundation/warning.cpp reads .*configState' <<<"$output" ||
  { echo "FAIL: the upward read of a state record was not named"; failures=1; }
[ "$failures" -eq 0 ] && echo "layer check: the upward include, call and read rejected and named"
exit "$failures"
