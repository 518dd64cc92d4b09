#!/bin/bash
# The run command: installs what is missing (as root on Debian 12), builds,
# installs a sample through the setup program in a Wine prefix of its own and
# gives it the demo's own configuration, starts the host program, Wine's
# Internet Explorer and a Netscape-style browser stand-in, types a sample
# query into both search boxes and takes a screenshot.
# With DISPLAY set the windows stay open to be tried; without, it runs in a
# virtual display of its own and stops everything at the end.
# --win32 shows the 32-bit build instead: installed through its INF by the
# system's own setup engine, with Wine's 32-bit Internet Explorer. Where the
# kernel refuses 32-bit programs it runs inside the emulated PC
# (scripts/guest/), and the screenshot comes back from there.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TP_BUILD_DIR:-$root/build}
win32=0
[ "${1:-}" = --win32 ] && win32=1
if [ "$win32" = 1 ]; then
  arch=win32 tree=i686
  prefix=$build/demo-prefix-win32
  shot=$build/demo/screenshot-win32.png
else
  arch=win64 tree=x86_64
  prefix=$build/demo-prefix
  shot=$build/demo/screenshot.png
fi
query=${TP_DEMO_QUERY:-Tarnpoint in Wine}
install_win='C:\Program Files\Kestrava\Tarnpoint'
install_unix="$prefix/drive_c/Program Files/Kestrava/Tarnpoint"
server=/usr/lib/wine/wineserver64
# The steps' time limits: bounds, eight times longer in the emulated PC.
scale=1
[ "${TP_IN_GUEST:-0}" = 1 ] && scale=8

say() { echo "run: $*"; }

# 1. What building and the demo need (inside the emulated PC, what its
#    image holds: TP_IN_GUEST=1).
if [ "${TP_IN_GUEST:-0}" = 1 ]; then
  :
elif [ "$(id -u)" -eq 0 ]; then
  bash "$root/scripts/setup.sh"
else
  for tool in x86_64-w64-mingw32-g++-posix i686-w64-mingw32-g++-posix cmake Xvfb import \
              makensis /usr/lib/wine/wine64; do
    command -v "$tool" >/dev/null || { echo "run: $tool is missing; run this once as root" \
                                            "(it installs what is missing)" >&2; exit 1; }
  done
fi

# 2. Both architectures; the demo runs the 64-bit build. TP_SKIP_BUILD=1
#    runs the demo again on what an earlier run built.
if [ "${TP_SKIP_BUILD:-0}" != 1 ]; then
  say "building into $build"
  bash "$root/scripts/build.sh"
fi
bin=$build/$tree/bin

# The 32-bit build on a kernel that refuses 32-bit programs: the same demo,
# inside the emulated PC, with a Wine prefix made from the guest's own.
. "$root/scripts/guest/where.sh"
if [ "$win32" = 1 ] && [ "${TP_IN_GUEST:-0}" != 1 ] && i686_in_guest; then
  say "running the demo in an emulated PC (this kernel refuses 32-bit programs, or TP_GUEST=1)"
  out=$build/demo/guest
  mkdir -p "$out"
  status=0
  TP_GUEST_JOB="rm -rf '$prefix' && mv /opt/tp/prefix32 '$prefix' &&
    TP_IN_GUEST=1 TP_SKIP_BUILD=1 TP_DEMO_QUERY='$query' bash '$root/scripts/run.sh' --win32 &&
    cp '${shot%.png}.xwd' /host/screenshot.xwd" \
    bash "$root/scripts/guest/i686-tests.sh" "$build" "$out" || status=$?
  [ "$status" -eq 0 ] && [ -f "$out/screenshot.xwd" ] ||
    { echo "run: the demo failed in the emulated PC ($status); see $out/console.log" >&2; exit 1; }
  /usr/bin/convert "xwd:$out/screenshot.xwd" "$shot"
  say "screenshot: $shot"
  exit 0
fi

# 3. A display: the user's, or a virtual one of our own.
xvfb_pid=
stop_all() {
  if [ -n "$xvfb_pid" ]; then
    WINEPREFIX=$prefix "$server" -k >/dev/null 2>&1 || true
    kill "$xvfb_pid" 2>/dev/null || true
  fi
}
trap stop_all EXIT
if [ -z "${DISPLAY:-}" ]; then
  n=90
  while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
  Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  export DISPLAY=":$n"
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.2; done
  say "no DISPLAY: using a virtual display $DISPLAY"
fi

wine() { "$root/cmake/wine-run.sh" "$prefix" "$arch" "$@"; }
# A step that must end: a stalled one fails the run instead of hanging it.
wine_step() {
  local seconds=$1
  shift
  timeout "$seconds" "$root/cmake/wine-run.sh" "$prefix" "$arch" "$@" ||
    { echo "run: failed or timed out after ${seconds}s: $*" >&2; return 1; }
}

# 4. A sample installation, from scratch, through the setup of the
#    architecture shown: the demo prefix's programs are stopped, an earlier
#    demo installation and the product's registry key are removed, setup
#    installs silently (the 64-bit setup program, or the 32-bit INF through
#    the system's own engine), and the demo's own configuration
#    (tools/tpdemo/config, with example addresses) goes over the settings
#    files it installed, its check value stored with tpcheck.
say "installing the sample through the setup in $prefix"
WINEPREFIX=$prefix "$server" -k >/dev/null 2>&1 || true
[ -f "$prefix/.tp-ready" ] || say "creating the Wine prefix (once; takes a few seconds)"
rm -rf "$install_unix"
wine_step 600 reg delete 'HKCU\Software\KestrAva' /f >/dev/null 2>&1 || true
if [ "$win32" = 1 ]; then
  inf=$(ls "$build"/i686/setup/Tarnpoint-*-win32/tarnpoint.inf 2>/dev/null | tail -n 1)
  [ -n "$inf" ] || { echo "run: no setup INF in $build/i686/setup" >&2; exit 1; }
  wine_step 600 rundll32.exe advpack.dll,LaunchINFSection "Z:${inf//\//\\},DefaultInstall,1"
  [ -f "$install_unix/Tarnpoint.exe" ] ||
    { echo "run: the INF did not install Tarnpoint" >&2; exit 1; }
else
  setup_program=$(ls "$build"/x86_64/setup/Tarnpoint-*-setup-x64.exe 2>/dev/null | tail -n 1)
  [ -n "$setup_program" ] || { echo "run: no setup program in $build/x86_64/setup" >&2; exit 1; }
  # 3010: installed, but a library in use is replaced at the next restart.
  status=0
  timeout 300 "$root/cmake/wine-run.sh" "$prefix" win64 "$setup_program" /S /NOLOGON || status=$?
  [ "$status" -eq 0 ] || [ "$status" -eq 3010 ] ||
    { echo "run: the setup program failed ($status)" >&2; exit 1; }
fi
cp "$root"/tools/tpdemo/config/*.ini "$install_unix/"
wine_step $((120 * scale)) "$install_win\\tpcheck.exe" /write "$install_win\\tpmain.ini"

# 5. The host first, then the browsers, then the query.
say "starting the host program and two browsers"
wine "$install_win\\Tarnpoint.exe" >/dev/null 2>&1 &
wine_step $((120 * scale)) "$bin/tpdemo.exe" host $((30 * scale)) || { echo "run: the host program did not start" >&2; exit 1; }
wine iexplore.exe about:blank >/dev/null 2>&1 &
wine "$bin/tp_browser_fixture.exe" netscape4 >/dev/null 2>&1 &
say "typing \"$query\" into both search boxes"
wine_step $((180 * scale)) "$bin/tpdemo.exe" search /browsers 2 /arrange /query "$query" \
  /timeout $((60 * scale))

# 6. The result.
mkdir -p "$(dirname "$shot")"
sleep 1 # let both browsers repaint after navigating
if [ "${TP_IN_GUEST:-0}" = 1 ]; then
  # The guest has no image converter: the host converts the X dump.
  xwd -root -silent -display "$DISPLAY" >"${shot%.png}.xwd"
else
  import -display "$DISPLAY" -window root "$shot"
fi
say "screenshot: $shot"

if [ -n "$xvfb_pid" ]; then
  wine_step $((60 * scale)) "$bin/tpdemo.exe" close $((10 * scale)) || true
  say "done"
else
  trap - EXIT
  say "the windows stay open: type into a query box, or right-click the search button."
  say "to stop: WINEPREFIX=$prefix $server -k"
fi
