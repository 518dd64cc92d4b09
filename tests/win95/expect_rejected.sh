#!/bin/bash
# Shows that the Windows 95 / NT 4 level check can fail: it is run on a
# binary built above the level and must reject it, naming every fault given.
# usage: expect_rejected.sh CHECK OBJDUMP ALLOWED_IMPORTS BINARY PATTERN...
# Each PATTERN is an extended regular expression one of its FAIL lines must
# match.
set -u
check=$1 objdump=$2 allowed=$3 binary=$4
shift 4
output=$(bash "$check" "$objdump" "$allowed" "$binary" 2>&1)
status=$?
echo "$output"
failures=0
if [ "$status" -eq 0 ]; then
  echo "FAIL: the check accepted $(basename "$binary")"
  failures=$((failures + 1))
fi
for pattern in "$@"; do
  if ! grep -E '^FAIL: ' <<<"$output" | grep -qE -- "$pattern"; then
    echo "FAIL: no failure names '$pattern'"
    failures=$((failures + 1))
  fi
done
[ "$failures" -eq 0 ] || exit 1
echo "the check rejects $(basename "$binary") for every planted fault"
