#!/bin/bash
# Takes the README's picture of Tarnpoint Settings: the sample INI files in a
# Wine prefix of its own (build/shot-prefix), the settings window on a small
# virtual display, and a screenshot of that display into docs/settings.png.
# Needs a build (scripts/build.sh) and the X tools (scripts/setup.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TP_BUILD_DIR:-$root/build}
bin=$build/x86_64/bin
prefix=$build/shot-prefix
server=/usr/lib/wine/wineserver64
shot=${1:-$root/docs/settings.png}

n=120
while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
Xvfb ":$n" -screen 0 640x480x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
stop_all() {
  WINEPREFIX=$prefix "$server" -k >/dev/null 2>&1 || true
  kill "$xvfb_pid" 2>/dev/null || true
}
trap stop_all EXIT
export DISPLAY=":$n"
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.2; done

wine() { timeout 120 "$root/cmake/wine-run.sh" "$prefix" win64 "$@"; }
install_unix=$prefix/drive_c/Tarnpoint
mkdir -p "$prefix"
wine reg add 'HKCU\Software\KestrAva\Tarnpoint' /v InstallDir /d 'C:\Tarnpoint' /f >/dev/null
mkdir -p "$install_unix"
cp "$root"/sample/*.ini "$install_unix/"
wine "$bin/tpsettings.exe" >/dev/null 2>&1 &
# The window needs a moment to come up and paint on a fresh display.
sleep 4
mkdir -p "$(dirname "$shot")"
import -display "$DISPLAY" -window root "$shot"
echo "screenshot: $shot"
