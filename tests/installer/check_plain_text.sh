#!/bin/bash
# Checks that a text file reads as it should in the Notepad of Windows 95:
# printable ASCII only (no tabs, no bytes of a code page), every line ended
# by CR LF, the last one too, and no line longer than Notepad shows whole in
# its default window.
# usage: check_plain_text.sh FILE
set -u
file=$1
name=$(basename "$file")
# The longest line, in characters, without its CR LF.
longest=75
failures=0
fail() { echo "FAIL: $name: $*"; failures=$((failures + 1)); }

[ -s "$file" ] || { echo "FAIL: $name is missing or empty"; exit 1; }
export LC_ALL=C
# Line numbers of the first few lines that break a rule.
first() { cut -d: -f1 | head -5 | tr '\n' ' '; }

bad=$(grep -n $'[^ -~\r]' "$file" | first)
[ -z "$bad" ] || fail "a tab, a control character or a byte above 127 on line(s) $bad"
bad=$(grep -n -v $'\r$' "$file" | first)
[ -z "$bad" ] || fail "line(s) $bad do not end with CR LF"
bad=$(grep -n $'\r.' "$file" | first)
[ -z "$bad" ] || fail "a CR inside line(s) $bad"
[ "$(tail -c 2 "$file" | od -An -c | tr -d ' ')" = '\r\n' ] ||
  fail "the last line does not end with CR LF"
bad=$(tr -d '\r' <"$file" | awk -v most="$longest" 'length($0) > most { print NR ": " length($0) }' |
      head -5 | tr '\n' ' ')
[ -z "$bad" ] || fail "line(s) longer than $longest characters (line: length): $bad"

[ "$failures" -eq 0 ] || exit 1
echo "$name: plain ASCII, CR LF line ends, no line over $longest characters"
