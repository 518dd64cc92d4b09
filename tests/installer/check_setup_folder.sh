#!/bin/bash
# Reads the 32-bit setup folder back without running it: its INF copies
# exactly the shipped files, every one of them is in the folder, the programs
# are 32-bit (i386) images, and the INF names the build's version. Beside
# them the folder holds its README.TXT and nothing else: a plain text for
# Notepad (check_plain_text.sh) that names no file the folder lacks, and
# that the INF does not install. Then the release archive: a zip of the
# whole folder, README.TXT as it is in the folder, that fits on one 1.44 MB
# floppy.
# usage: check_setup_folder.sh OBJDUMP FOLDER VERSION ARCHIVE README SHIPPED_FILE...
set -u
objdump=$1 folder=$2 version=$3 archive=$(realpath -m "$4") readme=$5
shift 5
shipped=("$@")
here=$(cd "$(dirname "$0")" && pwd)
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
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

# README.TXT: in the folder, readable in Notepad, and naming only the files
# a user finds beside it (or the archive that brings them).
readme_name=$(basename "$readme")
[ "$(dirname "$readme")" -ef "$folder" ] || fail "$readme is not in the setup folder"
if [ ! -f "$readme" ]; then
  fail "$readme_name is missing from the setup folder"
else
  bash "$here/check_plain_text.sh" "$readme" || failures=$((failures + 1))
  archive_name=$(basename "$archive")
  archive_name=${archive_name//$version/<version>}
  while IFS=$'\t' read -r kind name; do
    if [ "$kind" != file ] || [ "$name" = "$archive_name" ]; then continue; fi
    [ -f "$folder/$name" ] || fail "$readme_name names $name, which the setup folder lacks"
  done < <(bash "$here/check_readme_facts.sh" --list "$readme" "$version")
fi
# The folder holds the INF's source files and README.TXT, nothing more.
allowed=$( (section SourceDisksFiles; echo "$readme_name") | sort)
present=$(find "$folder" -type f -printf '%f\n' | sort)
[ "$present" = "$allowed" ] ||
  fail "the setup folder holds other files than the INF's and $readme_name: $(tr '\n' ' ' <<<"$present")"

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
  # The user's copy of README.TXT, as the zip gives it back.
  in_zip=$(basename "$folder")/$readme_name
  if ! grep -qxF "$in_zip" <<<"$listed"; then
    fail "the release archive does not hold $in_zip"
  elif ! (cd "$scratch" && cmake -E tar xf "$archive" "$in_zip") ||
       ! cmp -s "$scratch/$in_zip" "$readme"; then
    fail "the release archive's $in_zip is not the setup folder's"
  fi
  echo "release archive: $size of $floppy_bytes bytes"
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "setup folder: all checks passed"
