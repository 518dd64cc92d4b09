#!/bin/bash
# Runs one Windows program under Wine in a prefix of the build tree's own.
# usage: wine-run.sh PREFIX win32|win64 PROGRAM [ARGS...]
# The prefix is made once under a lock; the wineserver is kept one per display.
# Exits 77 (a skipped test) when this machine cannot run the architecture.
set -u
prefix=$1 arch=$2
shift 2
# Debian's "wine" always starts the 32-bit loader first; name each directly.
if [ "$arch" = win64 ]; then
  loader=/usr/lib/wine/wine64
else
  loader=/usr/lib/wine/wine
fi
server=/usr/lib/wine/wineserver64
[ -x "$server" ] || server=/usr/lib/wine/wineserver32
if ! "$loader" --version >/dev/null 2>&1; then
  echo "wine-run: this machine cannot run $arch programs ($loader does not start)" >&2
  exit 77
fi
export WINEPREFIX=$prefix WINEARCH=$arch
export WINEDEBUG=${WINEDEBUG:--all}
# No debugger: a program that dies of an exception ends at once, Wine saying
# which on standard error, instead of waiting for a debugger no one answers.
export WINEDLLOVERRIDES="mscoree=;mshtml=;winemenubuilder.exe=d;winedbg.exe=d"
[ -n "${DISPLAY:-}" ] || { echo "wine-run: no DISPLAY (run under xvfb-run)" >&2; exit 125; }

mkdir -p "$(dirname "$prefix")"
(
  flock 9
  if [ ! -f "$prefix/.tp-ready" ]; then
    "$(dirname "$0")/wine-prefix.sh" "$prefix" "$WINEARCH" 9>&-
  fi
  # A wineserver started on another display makes new windows fail or stall.
  if [ "$(cat "$prefix/.tp-display" 2>/dev/null)" != "$DISPLAY" ]; then
    "$server" -k >/dev/null 2>&1
    "$server" -w >/dev/null 2>&1
    echo "$DISPLAY" > "$prefix/.tp-display"
  fi
  # Nothing started here may keep the lock's descriptor open.
  # Keep the server and its helper processes alive, with their output away
  # from the test's pipes, so that ctest does not wait on them.
  "$server" -p </dev/null >/dev/null 2>&1 9>&-
  "$loader" rundll32.exe user32.dll,GetDesktopWindow </dev/null >/dev/null 2>&1 9>&-
) 9>"$prefix.lock"

exec "$loader" "$@"
