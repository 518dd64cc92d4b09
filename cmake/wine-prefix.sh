#!/bin/bash
# Creates a Wine prefix the way every test and demo run expects it, and marks
# it ready: made by wineboot, no window manager stalls (Managed=N), and in a
# 32-bit prefix the Windows NT 4.0 the 32-bit build is made for.
# usage: wine-prefix.sh PREFIX win32|win64
# The caller holds any lock; the loaders are Debian's, named directly.
set -u
prefix=$1 arch=$2
if [ "$arch" = win64 ]; then
  loader=/usr/lib/wine/wine64
else
  loader=/usr/lib/wine/wine
fi
export WINEPREFIX=$prefix WINEARCH=$arch
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree=;mshtml=;winemenubuilder.exe=d"
"$loader" wineboot -i </dev/null >/dev/null 2>&1 9>&- || exit 1
# Without a window manager, every window close otherwise stalls 2 s.
"$loader" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f \
  </dev/null >/dev/null 2>&1 9>&- || exit 1
# A 32-bit prefix accepts the old versions: Wine then reports platform 2,
# version 4.0, and the code takes the paths it takes on NT 4.
if [ "$arch" = win32 ]; then
  "$loader" reg add 'HKCU\Software\Wine' /v Version /d nt40 /f \
    </dev/null >/dev/null 2>&1 9>&- || exit 1
fi
touch "$prefix/.tp-ready"
