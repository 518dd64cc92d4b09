#!/bin/bash
# Shows that the README.TXT checks reject what they are there to reject, on
# spoilt copies of the build's README.TXT and README.md: the fact check must
# fail and name the fact when README.md loses one fact of each kind that
# README.TXT states, or README.TXT gains one README.md lacks; the plain-text
# check must fail on each fault Notepad would show, and pass a line of
# exactly the longest length.
# usage: expect_readme_rejected.sh README_TXT README_MD VERSION
set -u
txt=$1 md=$2 version=$3
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Runs a check that must fail; every PATTERN (a fixed string) must be in
# one of its FAIL lines.
expect_failure() {
  local title=$1 output status pattern
  shift
  output=$("${@:1:$#-1}" 2>&1)
  status=$?
  pattern=${!#}
  if [ "$status" -eq 0 ]; then
    fail "$title: the check passed"
  elif ! grep '^FAIL: ' <<<"$output" | grep -qF -- "$pattern"; then
    fail "$title: no failure names '$pattern'"
    echo "$output"
  else
    echo "rejected: $title"
  fi
}

# README.md without one fact of each kind README.TXT states.
bash "$here/check_readme_facts.sh" "$txt" "$md" "$version" >/dev/null ||
  fail "the build's README.TXT and README.md do not pass to begin with"
list=$(bash "$here/check_readme_facts.sh" --list "$txt" "$version")
# The first fact of each kind.
known=$(bash "$here/check_readme_facts.sh" --flat "$md")
while IFS=$'\t' read -r kind fact; do
  printf '%s\n' "${known//"$fact"/}" >"$scratch/README.md"
  expect_failure "README.md without the $kind $fact" \
    bash "$here/check_readme_facts.sh" "$txt" "$scratch/README.md" "$version" "\"$fact\""
done < <(awk -F'\t' '!seen[$1]++' <<<"$list")

# README.TXT with a fact README.md lacks, or a quote left open.
spoilt=$scratch/README.TXT
while IFS='|' read -r title line pattern; do
  { cat "$txt"; printf '%s\r\n' "$line"; } >"$spoilt"
  expect_failure "README.TXT with $title" \
    bash "$here/check_readme_facts.sh" "$spoilt" "$md" "$version" "$pattern"
done <<'EOF'
a name README.md lacks|Choose "Tarnpoint Express Setup" to begin.|"Tarnpoint Express Setup"
a command README.md lacks|        Tarnpoint.exe /restart|"Tarnpoint.exe /restart"
a file README.md lacks|Then run tpsetup32.exe once.|"tpsetup32.exe"
an address README.md lacks|Or see http://tarnpoint.example/help.|"http://tarnpoint.example/help"
a section README.md lacks|The keys are in [TPHiddenPrefs].|"[TPHiddenPrefs]"
a keyword README.md lacks|An OT_SECRET_URL entry opens it.|"OT_SECRET_URL"
a quote left open|Choose "Tarnpoint Settings to begin.|leaves a double quote open
EOF

# README.TXT with what Notepad would show wrongly.
plain() { bash "$here/check_plain_text.sh" "$spoilt"; }
# README.TXT with one more line, given with printf's escapes.
bad_line() { { cat "$txt"; printf '%b' "$1"; } >"$spoilt"; }
longest=$(printf '%075d' 0)
bad_line "$longest\r\n"
plain >/dev/null || fail "the plain-text check rejects a line of exactly 75 characters"
while IFS='|' read -r title text pattern; do
  bad_line "$text"
  expect_failure "README.TXT with $title" plain "$pattern"
done <<EOF
a line of 76 characters|x$longest\r\n|longer than 75
a line ended by LF alone|one line\nthe next\r\n|do not end with CR LF
a CR inside a line|one\rline\r\n|a CR inside
a tab|one\tline\r\n|a tab
a byte of code page 1252|caf\0351\r\n|above 127
no CR LF at the end|the end|the last line does not end with CR LF
EOF

[ "$failures" -eq 0 ] || { echo "$failures check(s) failed"; exit 1; }
echo "the README.TXT checks reject every planted fault and name it"
