#!/bin/bash
# The test command: installs what is missing, builds both architectures and
# runs every test under Wine in a virtual X display, ending with ctest's
# summary line.
# Where this machine's kernel refuses 32-bit programs, the i686 entries run
# inside an emulated PC instead (scripts/guest/), beside the native x86_64
# run; the guest is built on first use and cached outside the clone.
# TP_GUEST=1 takes that path on a kernel that runs 32-bit programs too.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TP_BUILD_DIR:-$root/build}
bash "$root/scripts/setup.sh" || exit 1
. "$root/scripts/guest/where.sh"
native32=1
i686_in_guest && native32=0
mkdir -p "$build"
build=$(cd "$build" && pwd)
# A guest not yet cached is built while the compilers run (the runner
# below waits for it).
if [ "$native32" = 0 ]; then
  mkdir -p "$build/guest"
  bash "$root/scripts/guest/image.sh" ensure >"$build/guest/image.log" 2>&1 &
fi
bash "$root/scripts/build.sh" || { echo "build failed"; exit 1; }

stop_wine() {
  for prefix in "$build"/*/wineprefix; do
    [ -d "$prefix" ] && WINEPREFIX=$prefix /usr/lib/wine/wineserver64 -k >/dev/null 2>&1
  done
  return 0
}
stop_wine
log=$build/ctest.log
# One display for the whole run; each prefix keeps one wineserver on it.
native_ctest() {
  xvfb-run -a -s "-screen 0 1280x1024x24" \
    ctest --test-dir "$build" --output-on-failure -j "$(nproc)" --timeout 600 "$@" 2>&1 |
    tee "$log"
  return "${PIPESTATUS[0]}"
}

if [ "$native32" = 1 ]; then
  native_ctest
  status=$?
  stop_wine
  # ctest lists skipped tests after its summary; the summary closes the run.
  grep -E '^[0-9]+% tests passed' "$log" | tail -n 1
  exit $status
fi

# The i686 entries in the emulated PC, the x86_64 ones natively meanwhile;
# then the runner's own check, that a failure in the guest fails this
# command (it boots the guest once more, for one entry).
echo "test: the i686 entries run in an emulated PC (this kernel refuses 32-bit programs, or TP_GUEST=1)"
guest_out=$build/guest/i686
guest_log=$build/guest/i686.log
( bash "$root/scripts/guest/i686-tests.sh" "$build" "$guest_out" >"$guest_log" 2>&1
  echo $? >"$build/guest/i686.status"
  bash "$root/tests/guest/forced_failure_test.sh" "$build" >"$build/guest/forced-failure.checks" 2>&1
  echo $? >"$build/guest/forced-failure.status" ) &
guest_pid=$!
native_ctest -R '^x86_64\.'
status=$?
stop_wine
echo "---- the emulated PC's cache ----"
bash "$root/tests/guest/cache_test.sh"
cache_status=$?
echo "test: waiting for the emulated PC (its progress: $guest_log, $guest_out/console.log)"
wait "$guest_pid"
guest_status=$(cat "$build/guest/i686.status" 2>/dev/null || echo 125)
forced_status=$(cat "$build/guest/forced-failure.status" 2>/dev/null || echo 125)
echo "---- the i686 entries, in the emulated PC ----"
cat "$guest_log"
echo "(the guest's LastTest.log: $guest_out/LastTest.log)"
echo "---- a failure forced in the emulated PC ----"
cat "$build/guest/forced-failure.checks"
echo "----"
echo "x86_64, natively: $(grep -E '^[0-9]+% tests passed' "$log" | tail -n 1)"
echo "i686, emulated:   $(grep -E '^[0-9]+% tests passed' "$guest_out/ctest.log" 2>/dev/null |
                          tail -n 1)"
[ "$guest_status" -eq 0 ] || echo "test: the i686 entries failed in the emulated PC ($guest_status)"
[ "$cache_status" -eq 0 ] || echo "test: the emulated PC's cache checks failed"
[ "$forced_status" -eq 0 ] || echo "test: a failure forced in the emulated PC did not come through"
[ "$status" -eq 0 ] && [ "$guest_status" -eq 0 ] && [ "$cache_status" -eq 0 ] &&
  [ "$forced_status" -eq 0 ]
