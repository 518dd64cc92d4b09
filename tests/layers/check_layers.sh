#!/bin/bash
# Holds the hook library to its layers: foundation, config, menu, toolbar,
# lifecycle, each folder of hooklib/ calling and including only its own and
# the ones before it. A file that includes a higher layer's header, or whose
# object refers to a function or variable that a higher layer's object
# defines, is named with what it reaches; so is a file in no layer's folder.
# usage: check_layers.sh NM HOOKLIB_DIR OBJECT...
set -u
nm=$1 hooklib=$2
shift 2
layers=(foundation config menu toolbar lifecycle)
# Folders every layer may include: the resource ids.
shared_folders=" resources "
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
filt=${nm%nm}c++filt
command -v "$filt" >/dev/null || filt=cat

# The rank of a layer folder; empty for any other.
rank() {
  local i
  for i in "${!layers[@]}"; do
    [ "${layers[$i]}" = "$1" ] && { echo "$i"; return; }
  done
}

# Includes, read from the sources.
for file in "$hooklib"/*/*.cpp "$hooklib"/*/*.h; do
  folder=$(basename "$(dirname "$file")")
  [[ $shared_folders == *" $folder "* ]] && continue
  own=$(rank "$folder")
  name=hooklib/$folder/$(basename "$file")
  if [ -z "$own" ]; then
    fail "$name is in no layer's folder (${layers[*]})"
    continue
  fi
  while read -r header; do
    case $header in
      */*) header=${header#../}; target=${header%%/*} ;;
      *) continue ;;
    esac
    [[ $shared_folders == *" $target "* ]] && continue
    other=$(rank "$target")
    [ -n "$other" ] && [ "$other" -gt "$own" ] &&
      fail "$name includes $header: $target is above $folder"
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done

# Calls and references, read from the objects: which layer defines each
# symbol, then what every object leaves undefined.
declare -A defined_in
checked=0
for object in "$@"; do
  folder=$(basename "$(dirname "$object")")
  [ -n "$(rank "$folder")" ] || continue
  while read -r symbol; do
    defined_in[$symbol]="$folder/$(basename "$object" .obj)"
  done < <("$nm" -g --defined-only "$object" | awk 'NF == 3 { print $3 }')
  checked=$((checked + 1))
done
[ "$checked" -gt 0 ] || fail "no object of the library's layers was given"
for object in "$@"; do
  folder=$(basename "$(dirname "$object")")
  own=$(rank "$folder")
  [ -n "$own" ] || continue
  name=hooklib/$folder/$(basename "$object" .obj)
  while read -r symbol; do
    where=${defined_in[$symbol]:-}
    [ -n "$where" ] || continue
    other=$(rank "${where%%/*}")
    [ "$other" -gt "$own" ] &&
      fail "$name calls $(echo "$symbol" | "$filt"), defined in hooklib/$where: ${where%%/*} is above $folder"
  done < <("$nm" -u "$object" | awk '{ print $NF }')
done

if [ "$failures" -ne 0 ]; then
  echo "$failures reach(es) above a layer"
  exit 1
fi
echo "layers: $checked objects in ${layers[*]}, every call and include downward"
