#!/bin/bash
# Reads the 32-bit setup folder back without running it: its INF copies
# exactly the shipped files, every one of them is in the folder, the programs
# are 32-bit (i386) images, and the INF names the build's version. Then the
# release archive: a zip of the whole folder that fits on one 1.44 MB floppy.
# usage: check_setup_folder.sh OBJDUMP FOLDER VERSION ARCHIVE SHIPPED_FILE...
set -u
objdump=$1 folder=$2 version=$3 archive=$4
shift 4
shipped=("$@")
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# The room for files on a 1.44 MB floppy disk formatted by DOS or Windows:
# 2,847 clusters of 512 bytes once the boot sector, the two FATs and the root
# directory have theirs.
floppy_bytes=1457664

inf=$folder/tarnpoint.inf
[ -f "$inf" ] || { echo "FAIL: no $inf"; exit 1; }
# The names of one section of the INF, sorted, one a line.
section() {
  tr -d '\r' <"$inf" |
    awk -F'[=,]' -v want="[$1]" '/^\[/ { on = ($0 == want); next } on && NF && !/^;/ { print $1 }' |
    sort
}
expected=$(printf '%s\n' "${shipped[@]}" tarnpoint.inf | sort)
[ "$(section SourceDisksFiles)" = "$expected" ] ||
  fail "the INF's source files are not the shipped files: $(section SourceDisksFiles | tr '\n' ' ')"
for file in $(section SourceDisksFiles); do
  [ -f "$folder/$file" ] || fail "$file is missing from the setup folder"
done
for file in "${shipped[@]}"; do
  case $file in
    *.exe|*.dll)
      "$objdump" -f "$folder/$file" 2>/dev/null | grep -q 'file format pei-i386' ||
        fail "$file is not a 32-bit image"
      section Tarnpoint.Programs | grep -qx "$file" || fail "the INF does not install $file" ;;
    *)
      section Tarnpoint.Settings | grep -qx "$file" || fail "the INF does not install $file" ;;
  esac
done
tr -d '\r' <"$inf" | grep -q "DisplayVersion,0,\"$version\"" || fail "the INF does not name version $version"

if [ ! -f "$archive" ]; then
  fail "no release archive $archive"
else
  size=$(stat -c %s "$archive")
  [ "$size" -le "$floppy_bytes" ] ||
    fail "the release archive takes $size bytes, more than the $floppy_bytes of a floppy disk"
  # Every file of the folder, under the folder's own name, and nothing else.
  listed=$(cmake -E tar tf "$archive" | grep -v '/$' | sort)
  inside=$(cd "$folder/.." && find "$(basename "$folder")" -type f | sort)
  [ "$listed" = "$inside" ] || fail "the release archive does not hold the setup folder: $listed"
  echo "release archive: $size of $floppy_bytes bytes"
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "setup folder: all checks passed"
