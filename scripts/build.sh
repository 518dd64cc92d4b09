#!/bin/bash
# Configures and builds both architectures into build/i686 and build/x86_64,
# and lets one ctest run cover both.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TP_BUILD_DIR:-$root/build}
mkdir -p "$build"
jobs=$(nproc)
for arch in i686 x86_64; do
  cmake -S "$root" -B "$build/$arch" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-$arch.cmake" >/dev/null
  cmake --build "$build/$arch" -j "$jobs" -- --no-print-directory >/dev/null
done
# ctest reads this file in build/ and runs the tests of both trees together.
printf 'subdirs("i686")\nsubdirs("x86_64")\n' > "$build/CTestTestfile.cmake"
