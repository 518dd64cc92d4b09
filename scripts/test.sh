#!/bin/bash
# The test command: installs what is missing, builds both architectures and
# runs every test under Wine in a virtual X display, ending with ctest's
# summary line.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TP_BUILD_DIR:-$root/build}
bash "$root/scripts/setup.sh" || exit 1
bash "$root/scripts/build.sh" || { echo "build failed"; exit 1; }

stop_wine() {
  for prefix in "$build"/*/wineprefix; do
    [ -d "$prefix" ] && WINEPREFIX=$prefix /usr/lib/wine/wineserver64 -k >/dev/null 2>&1
  done
  return 0
}
stop_wine
# One display for the whole run; each prefix keeps one wineserver on it.
log=$build/ctest.log
xvfb-run -a -s "-screen 0 1280x1024x24" \
  ctest --test-dir "$build" --output-on-failure -j "$(nproc)" --timeout 600 2>&1 | tee "$log"
status=${PIPESTATUS[0]}
stop_wine
# ctest lists skipped tests after its summary; the summary closes the run.
grep -E '^[0-9]+% tests passed' "$log" | tail -n 1
exit $status
