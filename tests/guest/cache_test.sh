#!/bin/bash
# The emulated PC's cache, for real but cheaply: scripts/guest/image.sh runs
# on a copy of the recipe with a cache folder of its own, and a stand-in
# builder (TP_GUEST_BUILDER) that counts its calls instead of debootstrapping.
# A cached guest is not built again, a changed recipe builds a new one, a
# failed build leaves nothing that counts as built, and only the two most
# recently used guests are kept.
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/tree/scripts/guest" "$work/tree/cmake"
cp "$root"/scripts/guest/* "$work/tree/scripts/guest/"
cp "$root/cmake/wine-prefix.sh" "$work/tree/cmake/"
image=$work/tree/scripts/guest/image.sh
export TP_GUEST_CACHE=$work/cache
export TP_GUEST_BUILDER=$work/builder
cat >"$TP_GUEST_BUILDER" <<'STUB'
#!/bin/bash
echo built >>"$TP_GUEST_CACHE.calls"
[ -z "${STUB_FAILS:-}" ] || exit 1
echo "stand-in guest" >"$1/guest.img"
STUB
chmod +x "$TP_GUEST_BUILDER"

failures=0
check() { # check WHAT EXPECTED ACTUAL
  if [ "$2" = "$3" ]; then
    echo "ok: $1"
  else
    echo "FAILED: $1: expected '$2', got '$3'"
    failures=$((failures + 1))
  fi
}
builds() { cat "$TP_GUEST_CACHE.calls" 2>/dev/null | wc -l; }

first=$(bash "$image" ensure 2>"$work/err")
check "a missing guest is built" 1 "$(builds)"
check "it lands in the folder its recipe's key names" "$TP_GUEST_CACHE/$(bash "$image" key)" "$first"
check "and is complete" "stand-in guest" "$(cat "$first/guest.img")"

again=$(bash "$image" ensure 2>"$work/err")
check "a cached guest is not built again" 1 "$(builds)"
check "the cached guest is the one used" "$first" "$again"
check "the run says it is cached" 1 "$(grep -c "cached: $first" "$work/err")"

echo "file" >>"$work/tree/scripts/guest/packages"
changed=$(bash "$image" ensure 2>"$work/err")
check "a changed package list builds a new guest" 2 "$(builds)"
check "under another key" 1 "$([ "$changed" != "$first" ] && [ -f "$changed/ready" ] && echo 1)"

echo "# a comment" >>"$work/tree/cmake/wine-prefix.sh"
STUB_FAILS=1 bash "$image" ensure >/dev/null 2>&1
check "a failed build reports failure" 1 "$?"
check "and leaves no guest that counts as built" "" \
  "$(ls "$TP_GUEST_CACHE/$(bash "$image" key)/ready" 2>/dev/null)"
third=$(bash "$image" ensure 2>"$work/err")
check "the next run builds it again" 4 "$(builds)"
check "the prefix maker is part of the recipe" 1 \
  "$([ "$third" != "$changed" ] && [ "$third" != "$first" ] && echo 1)"
check "only the two most recently used guests are kept" \
  "$(printf '%s\n' "$(basename "$changed")" "$(basename "$third")" | sort | tr '\n' ' ' |
     sed 's/ $//')" \
  "$(cd "$TP_GUEST_CACHE" && ls -d */ | tr -d / | grep -vx "$(basename "$first")" | sort |
     tr '\n' ' ' | sed 's/ $//')"
check "the oldest is gone" "" "$(ls -d "$first" 2>/dev/null)"

[ "$failures" -eq 0 ] && echo "guest cache: all checks passed"
exit $((failures > 0))
