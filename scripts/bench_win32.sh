#!/bin/bash
# Runs the i686 desktop benchmark (bench/desktop_bench.cpp) where 32-bit
# programs run: natively, or inside the emulated PC when this machine's
# kernel refuses them. Arguments go to the benchmark (e.g. /rounds:5).
# Needs a build (scripts/build.sh). Emulation slows every condition alike;
# read the ratios, which are taken within one run.
# Output: the benchmark's report, also in build/bench-win32/job.log.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${TP_BUILD_DIR:-$root/build}" && pwd)
bin=$build/i686/bin
[ -f "$bin/tp_desktop_bench.exe" ] || { echo "bench: build first (scripts/build.sh)" >&2; exit 1; }
args=$(printf " '%s'" "$@")
[ $# -gt 0 ] || args=
bench="cd '$bin' && xvfb-run -a -s '-screen 0 1280x1024x24' \
  '$root/cmake/wine-run.sh' \"\$prefix\" win32 '$bin/tp_desktop_bench.exe' $args"
. "$root/scripts/guest/where.sh"
if ! i686_in_guest; then
  prefix=$build/i686/wineprefix
  mkdir -p "$build/bench-win32"
  eval "$bench" | tee "$build/bench-win32/job.log"
else
  TP_GUEST_JOB="prefix=/opt/tp/prefix32 && $bench" \
    bash "$root/scripts/guest/i686-tests.sh" "$build" "$build/bench-win32"
fi
