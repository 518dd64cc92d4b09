#!/bin/bash
# The saves that must fail whole, on a real full disk: a tmpfs of a few KB
# is mounted (which needs root), mapped to drive T: of the build's Wine
# prefix, and named to three test programs in TP_FULL_DISK; their FullDisk
# tests put the settings files there, fill the drive and save. Where the
# mount is refused, this entry fails and says why.
# usage: full_disk.sh WINE_RUN PREFIX WINEARCH BIN_DIR
set -u
run=$1 prefix=$2 arch=$3 bin=$4
mnt=$(mktemp -d "${TMPDIR:-/tmp}/tp-full-disk.XXXXXX") || exit 1
if ! why=$(mount -t tmpfs -o size=64k,mode=0777 tp-full-disk "$mnt" 2>&1); then
  echo "full disk: a 64 KB tmpfs cannot be mounted at $mnt (running as $(id -un)):" \
       "${why:-no reason given}; this entry needs root" >&2
  rmdir "$mnt"
  exit 1
fi
drive="$prefix/dosdevices/t:"
cleanup() {
  rm -f "$drive"
  umount -l "$mnt" && rmdir "$mnt"
}
trap cleanup EXIT
# The prefix is made by the runner on first use.
if [ ! -d "$prefix/dosdevices" ]; then
  bash "$run" "$prefix" "$arch" "$bin/tp_settings_tests.exe" --gtest_list_tests >/dev/null
  status=$?
  [ "$status" -eq 0 ] || exit "$status"
fi
if [ -e "$drive" ]; then
  echo "full disk: drive T: of $prefix is taken already" >&2
  exit 1
fi
ln -s "$mnt" "$drive" || exit 1
# Each program must run its FullDisk tests here, not pass with none run.
status=0
log=$mnt.log
for program in tp_config_tests tp_settings_tests tp_menu_tests; do
  TP_FULL_DISK='T:\' bash "$run" "$prefix" "$arch" "$bin/$program.exe" \
      --gtest_filter='*FullDisk*' >"$log" 2>&1
  rc=$?
  cat "$log"
  [ "$rc" -eq 77 ] && { rm -f "$log"; exit 77; }
  if ! grep -q '^\[       OK \] .*FullDisk' "$log"; then
    echo "full disk: $program ran no FullDisk test to its end" >&2
    status=1
  fi
  [ "$rc" -eq 0 ] || status=1
done
rm -f "$log"
exit $status
