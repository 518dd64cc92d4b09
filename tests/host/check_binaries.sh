#!/bin/bash
# Reads tp32hook.dll and Tarnpoint.exe back with objdump, with no need to run
# them: the library's module name, export names and ordinals and its shared
# section; the host's exports and its imports of the library by ordinal;
# and that none of them, nor any other shipped binary given, links a C
# runtime library or carries zero-filled data in its file.
# usage: check_binaries.sh OBJDUMP TP32HOOK.DLL TARNPOINT.EXE [SHIPPED...]
set -u
objdump=$1 dll=$2 exe=$3
shift 3
# Kept apart: the checks below use "set --" for their pairs.
files=("$dll" "$exe" "$@")
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

dll_p=$("$objdump" -p "$dll") || { echo "cannot read $dll"; exit 1; }
exe_p=$("$objdump" -p "$exe") || { echo "cannot read $exe"; exit 1; }

# The export directory's own name, its ordinal base and its size.
exports_of() { sed -n '/^The Export Tables/,/^The Import Tables\|^PE File Base Relocations/p' <<<"$1"; }
dll_exports=$(exports_of "$dll_p")
exe_exports=$(exports_of "$exe_p")
grep -qE '^Name[[:space:]]+[0-9a-f]+ tp32hook\.dll$' <<<"$dll_exports" || fail "library module name"
grep -qE '^Ordinal Base[[:space:]]+1$' <<<"$dll_exports" || fail "library ordinal base"
grep -qE 'Export Address Table[[:space:]]+0+6$' <<<"$dll_exports" || fail "library export count"
# objdump lists "[ordinal - base] Name"; the names are undecorated.
for pair in "0 WEP" "1 InitHooksDll" "2 InstallFilter" "3 WindowProc" "4 TPShellHook" \
            "5 TPDebugHook"; do
  set -- $pair
  grep -qE "^[[:space:]]*\[ *$1\] $2\$" <<<"$dll_exports" || fail "library export $2 at ordinal $(($1 + 1))"
done
grep -qE '\] [A-Za-z_]*@[0-9]+$' <<<"$dll_exports" && fail "decorated export names"

grep -qE '^Name[[:space:]]+[0-9a-f]+ TARNPOINT\.EXE$' <<<"$exe_exports" || fail "host module name"
for pair in "0 WndProc" "1 About"; do
  set -- $pair
  grep -qE "^[[:space:]]*\[ *$1\] $2\$" <<<"$exe_exports" || fail "host export $2 at ordinal $(($1 + 1))"
done

# The host takes InitHooksDll (2) and InstallFilter (3) by ordinal alone.
imports=$(awk '/DLL Name: tp32hook.dll/ {on = 1; next} on && /DLL Name:|^$/ {on = 0} on' <<<"$exe_p" |
          grep -v 'Hint/Ord')
ordinals=$(awk '{print $2 + 0}' <<<"$imports" | sort | tr '\n' ' ')
[ "$ordinals" = "2 3 " ] || fail "host imports from tp32hook.dll: '$ordinals'"
grep -qv '<none>' <<<"$imports" && fail "host imports from tp32hook.dll by name"

# The host window lives in a shared data section.
"$objdump" -h "$dll" | grep -A1 -E '[[:space:]]\.TPSEC[[:space:]]' | grep -q 'DATA, SHARED' ||
  fail ".TPSEC is not a shared data section"

# Only system libraries, no C runtime.
for file in "${files[@]}"; do
  for lib in $("$objdump" -p "$file" | sed -n 's/^[[:space:]]*DLL Name: //p'); do
    case "${lib,,}" in
      kernel32.dll|user32.dll|gdi32.dll|advapi32.dll|comctl32.dll|tp32hook.dll) ;;
      *) fail "$(basename "$file") imports $lib" ;;
    esac
  done
done

# The library loads the common controls at its first browser toolbar; an
# import would map them into every program the hook reaches.
grep -qiE 'DLL Name: comctl32\.dll' <<<"$dll_p" && fail "$(basename "$dll") imports comctl32.dll"

# Zero-filled data belongs in .bss, which takes no room in the file: no
# shipped binary carries a section of 4 KB or more whose bytes are all zero.
for file in "${files[@]}"; do
  while read -r name size offset; do
    size=$((16#$size)) offset=$((16#$offset))
    [ "$size" -ge 4096 ] || continue
    nonzero=$(tail -c +$((offset + 1)) "$file" | head -c "$size" | tr -d '\0' | wc -c)
    [ "$nonzero" -eq 0 ] && fail "$(basename "$file") carries $size zero bytes in $name"
  done < <("$objdump" -h "$file" |
           awk '/^ *[0-9]+ / {name = $2; size = $3; off = $6; next}
                /CONTENTS/ {print name, size, off}')
done

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "binaries: all checks passed"
