#!/bin/bash
# Runs the i686 ctest entries inside the emulated PC, for machines whose
# kernel refuses 32-bit programs. The source tree and build/i686 go into the
# guest through the shared folder and are unpacked at the same absolute
# paths (ctest's files hold them); the Wine prefix made with the guest
# becomes the build tree's; ctest runs in a virtual display there, and its
# output and LastTest.log come back to OUT (ctest.log, LastTest.log, and the
# guest's serial console in console.log).
# usage: i686-tests.sh BUILD OUT [CTEST_ARGS...]
# TP_FORCE_FAILURE=1 makes one i686 entry (i686.foundation) fail inside the guest,
# to show that a failure there reaches this machine's log and exit code.
# TP_GUEST_JOB, a shell command, runs instead of ctest (the run command's
# 32-bit demo); it finds the Wine prefix made with the guest in
# /opt/tp/prefix32 and writes what it brings back into /host.
# Exits with ctest's status in the guest (125: the guest did not report).
set -u
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$(cd "$1" && pwd)
out=$2
shift 2
tree=$build/i686
mkdir -p "$out" && out=$(cd "$out" && pwd)
share=$out/share

guest=$(bash "$here/image.sh" ensure) || { echo "guest: no guest to run the tests in" >&2; exit 125; }
rm -rf "$out"/*
mkdir -p "$share"

# Everything the entries read, without the prefix and the results of
# earlier runs (the layer check reads the library's objects).
tar -C / -cf "$share/tree.tar" --exclude="${root#/}/.git" --exclude="${build#/}" \
    "${root#/}" || exit 125
tar -C / -rf "$share/tree.tar" --exclude="${tree#/}/wineprefix" \
    --exclude="${tree#/}/wineprefix.lock" --exclude="${tree#/}/Testing" --exclude="${out#/}" \
    "${tree#/}" || exit 125

args=""
for a in "$@"; do args="$args '$(printf '%s' "$a" | sed "s/'/'\\\\''/g")'"; done
if [ -n "${TP_GUEST_JOB:-}" ]; then
  { echo "tar -C / -xf /host/tree.tar || exit 125"
    echo "{ ( $TP_GUEST_JOB ) 2>&1; echo \$? > /tmp/job-status; } | tee /host/job.log"
    echo "exit \$(cat /tmp/job-status)"
  } >"$share/job.sh"
else
  cat >"$share/job.sh" <<JOB
tar -C / -xf /host/tree.tar || exit 125
rm -rf '$tree/wineprefix'
mv /opt/tp/prefix32 '$tree/wineprefix' || exit 125
export TP_FORCE_FAILURE='${TP_FORCE_FAILURE:-}'
[ -n "\$TP_FORCE_FAILURE" ] || unset TP_FORCE_FAILURE
echo "guest: \$(nproc) processors, \$(free -m | awk '/^Mem/ { print \$2 }') MB; ctest begins"
{ xvfb-run -a -s '-screen 0 1280x1024x24' \\
    ctest --test-dir '$tree' --output-on-failure --timeout 3600 $args 2>&1
  echo \$? > /tmp/ctest-status; } | tee /host/ctest.log
cp '$tree/Testing/Temporary/LastTest.log' /host/ 2>/dev/null
exit \$(cat /tmp/ctest-status)
JOB
fi

start=$(date +%s)
bash "$here/boot.sh" "$guest" "$share" "$out/console.log"
status=$?
echo "guest: ran for $(($(date +%s) - start)) s, status $status"
for f in "$share"/*; do
  case $f in */tree.tar|*/job.sh|*/status) ;; *) mv "$f" "$out/" ;; esac
done
rm -rf "$share"
if [ -f "$out/ctest.log" ]; then
  cat "$out/ctest.log"
elif [ -f "$out/job.log" ]; then
  cat "$out/job.log"
else
  echo "guest: no ctest output came back; the console's last lines:"
  tail -n 40 "$out/console.log"
fi
exit $status
