#!/bin/bash
# Holds the setup folder's README.TXT to README.md, so that neither changes
# a fact the other keeps: every name README.TXT gives in double quotes,
# every command it shows (a line indented by eight blanks), file name, web
# address, settings section and menu keyword must stand in README.md too,
# whatever README.md's markup and line breaks. The build's version in
# README.TXT reads as "<version>", as README.md writes it.
# usage: check_readme_facts.sh README_TXT README_MD VERSION
#        check_readme_facts.sh --list README_TXT VERSION
#        check_readme_facts.sh --flat README_MD
# --list prints the facts, one a line: its kind, a tab, the fact; --flat
# prints README.md as the check reads it.
set -u
kinds=(name command file address section keyword)

# The facts of a README.TXT, each once, in the order they come.
facts() {
  local text
  text=$(tr -d '\r' <"$1" | sed "s/${2//./\\.}/<version>/g")
  {
    grep -o '"[^"]*"' <<<"$text" | tr -d '"' | sed 's/^/name\t/'
    grep -E '^ {8}[^ ]' <<<"$text" | sed -E 's/^ +//; s/ +$//; s/^/command\t/'
    grep -oiE '[A-Za-z0-9_<>.-]+\.(exe|dll|ini|inf|zip|txt)\b' <<<"$text" | sed 's/^/file\t/'
    grep -oE 'https?://[^ "]*' <<<"$text" | sed -E 's/[.,;:)]+$//; s/^/address\t/'
    grep -oE '\[[A-Za-z]+\]' <<<"$text" | sed 's/^/section\t/'
    grep -oE '\b[A-Z][A-Z0-9]*_[A-Z0-9_]+\b' <<<"$text" | sed 's/^/keyword\t/'
  } | awk '!seen[$0]++'
}

# README.md as one line of words, without its markup: code marks, bold and
# italics, and the & that marks a menu label's access key.
flat() {
  tr -d '\r`*&' <"$1" | tr -s ' \t\n' ' '
}

case ${1:-} in
  --list) facts "$2" "$3"; exit ;;
  --flat) flat "$2"; exit ;;
esac

txt=$1 md=$2 version=$3
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
[ -s "$txt" ] || { echo "FAIL: no $txt"; exit 1; }
[ -s "$md" ] || { echo "FAIL: no $md"; exit 1; }

# A name in quotes is a fact only when it ends on its line.
bad=$(tr -d '\r' <"$txt" | awk '{ if (gsub(/"/, "\"") % 2) printf "%d ", NR }')
[ -z "$bad" ] || fail "README.TXT leaves a double quote open on line(s) $bad"

known=$(flat "$md")
list=$(facts "$txt" "$version")
for kind in "${kinds[@]}"; do
  grep -q "^$kind"$'\t' <<<"$list" || fail "README.TXT states no $kind, or this check no longer reads it"
done
count=0
while IFS=$'\t' read -r kind fact; do
  count=$((count + 1))
  fact=$(tr -s ' ' <<<"$fact")
  [[ $known == *"$fact"* ]] || fail "README.md does not state the $kind \"$fact\" of README.TXT"
done <<<"$list"

[ "$failures" -eq 0 ] || { echo "$failures check(s) failed"; exit 1; }
echo "README.TXT: all $count facts it states stand in README.md"
