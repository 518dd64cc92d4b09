#!/bin/bash
# Installs what building and testing need on Debian 12, as root, skipping
# what is already there: the mingw-w64 cross compilers, Wine 32- and 64-bit,
# Xvfb, CMake and GoogleTest's sources, NSIS for the 64-bit setup program,
# the tools the run command uses, and the locales whose code pages the tests
# run under (Wine takes a program's code page from its locale).
set -euo pipefail

need=()
have() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "ok installed"; }
for pkg in g++-mingw-w64-i686 g++-mingw-w64-x86-64 binutils-mingw-w64-i686 \
           binutils-mingw-w64-x86-64 wine wine32:i386 wine64 xvfb xauth cmake googletest \
           x11-apps imagemagick nsis locales-all; do
  have "$pkg" || need+=("$pkg")
done
if [ ${#need[@]} -gt 0 ]; then
  echo "setup: installing ${need[*]}"
  export DEBIAN_FRONTEND=noninteractive
  dpkg --add-architecture i386
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${need[@]}" >/dev/null
fi
