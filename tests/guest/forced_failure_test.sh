#!/bin/bash
# A failure inside the emulated PC reaches this machine: with
# TP_FORCE_FAILURE=1, i686.foundation fails in the guest (its ForcedFailure test),
# and the runner must exit non-zero, with the entry's name and its output in
# the log it prints and in the ctest.log and LastTest.log it brings back.
# usage: forced_failure_test.sh BUILD
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$1
out=$build/guest/forced-failure
log=$out.log
TP_FORCE_FAILURE=1 bash "$root/scripts/guest/i686-tests.sh" "$build" "$out" \
  -R '^i686\.foundation$' >"$log" 2>&1
status=$?

failures=0
check() { # check WHAT COMMAND...
  local what=$1
  shift
  if "$@"; then
    echo "ok: $what"
  else
    echo "FAILED: $what"
    failures=$((failures + 1))
  fi
}
check "the runner fails (status $status)" test "$status" -ne 0
check "the host's log names the failed entry" grep -Eq 'i686\.foundation .*Failed' "$log"
check "the host's log shows the test's output" grep -q 'failed on purpose: TP_FORCE_FAILURE=1' "$log"
check "ctest.log came back with it" grep -Eq 'i686\.foundation .*Failed' "$out/ctest.log"
check "LastTest.log came back with the output" \
  grep -q 'failed on purpose: TP_FORCE_FAILURE=1' "$out/LastTest.log"
check "the other tests of the entry ran and passed" grep -q '\[  PASSED  \]' "$log"
if [ "$failures" -ne 0 ]; then
  echo "the runner's log ($log):"
  tail -n 60 "$log"
  exit 1
fi
echo "forced failure: all checks passed"
