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

# The rank of each layer folder; none for any other.
declare -A rank_of
for i in "${!layers[@]}"; do
  rank_of[${layers[$i]}]=$i
done

# Includes, read from the sources.
for file in "$hooklib"/*/*.cpp "$hooklib"/*/*.h; do
  folder=${file%/*}
  folder=${folder##*/}
  [[ $shared_folders == *" $folder "* ]] && continue
  own=${rank_of[$folder]:-}
  name=hooklib/$folder/${file##*/}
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
    other=${rank_of[$target]:-}
    [ -n "$other" ] && [ "$other" -gt "$own" ] &&
      fail "$name includes $header: $target is above $folder"
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done

# Calls and references, read from the objects: which layer defines each
# symbol, then what every object leaves undefined. One nm run each, every
# line led by its object's path.
declare -A defined_in kind_of
layered=()
for object in "$@"; do
  folder=${object%/*}
  folder=${folder##*/}
  [ -n "${rank_of[$folder]:-}" ] || continue
  # An object that is not there would read as one that calls nothing.
  [ -r "$object" ] || { fail "${object##*/}: no such object"; continue; }
  layered+=("$object")
done
[ "${#layered[@]}" -gt 0 ] || fail "no object of the library's layers was given"
# "path/folder/file.cpp.obj" to "folder/file.cpp".
source_of() {
  local folder=${1%/*} name=${1##*/}
  source="${folder##*/}/${name%.obj}"
}
while IFS=: read -r object line; do
  set -- $line
  [ $# -eq 3 ] || continue
  source_of "$object"
  defined_in[$3]=$source
  # Code is called; data (a layer's state record, a table) is read.
  case $2 in
    [Tt]) kind_of[$3]=calls ;;
    *) kind_of[$3]=reads ;;
  esac
done < <("$nm" -A -g --defined-only "${layered[@]}" 2>/dev/null)
while IFS=: read -r object line; do
  set -- $line
  symbol=${!#}
  where=${defined_in[$symbol]:-}
  [ -n "$where" ] || continue
  source_of "$object"
  own=${rank_of[${source%%/*}]}
  other=${rank_of[${where%%/*}]}
  [ "$other" -gt "$own" ] &&
    fail "hooklib/$source ${kind_of[$symbol]} $(echo "$symbol" | "$filt"), defined in hooklib/$where: ${where%%/*} is above ${source%%/*}"
done < <("$nm" -A -u "${layered[@]}" 2>/dev/null)

if [ "$failures" -ne 0 ]; then
  echo "layers: $failures failure(s)"
  exit 1
fi
echo "layers: ${#layered[@]} objects in ${layers[*]}, every call, read and include downward"
