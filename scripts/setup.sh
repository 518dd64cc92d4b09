#!/bin/bash
# Installs what building and testing need on Debian 12, as root, skipping
# what is already there: the mingw-w64 cross compilers, Wine 32- and 64-bit,
# Xvfb, CMake and GoogleTest's sources, NSIS for the 64-bit setup program,
# the tools the run command uses, and the locales whose code pages the tests
# run under (Wine takes a program's code page from its locale). Where the kernel refuses 32-bit
# programs (or TP_GUEST=1 asks for the emulated PC), also what builds and
# boots the emulated PC that runs the 32-bit tests: qemu's full-system
# emulator, qemu-img and debootstrap.
set -euo pipefail

need=()
have() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "ok installed"; }
for pkg in g++-mingw-w64-i686 g++-mingw-w64-x86-64 binutils-mingw-w64-i686 \
           binutils-mingw-w64-x86-64 wine wine32:i386 wine64 xvfb xauth cmake googletest \
           x11-apps imagemagick nsis locales-all; do
  have "$pkg" || need+=("$pkg")
done
install() {
  echo "setup: installing $*"
  export DEBIAN_FRONTEND=noninteractive
  dpkg --add-architecture i386
  [ -n "${updated:-}" ] || apt-get update -qq
  updated=1
  apt-get install -y -qq --no-install-recommends "$@" >/dev/null
}
[ ${#need[@]} -eq 0 ] || install "${need[@]}"

# Wine's 32-bit loader starts only where the kernel runs 32-bit programs.
. "$(dirname "$0")/guest/where.sh"
if i686_in_guest; then
  need=()
  for pkg in qemu-system-x86 qemu-utils debootstrap; do
    have "$pkg" || need+=("$pkg")
  done
  [ ${#need[@]} -eq 0 ] || install "${need[@]}"
fi
