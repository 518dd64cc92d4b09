#!/bin/bash
# The emulated PC's disk: Debian 12 with Wine 32-bit, built from Debian's
# packages on first use and kept in a cache folder outside the clone, so that
# later runs and other clones reuse it. The folder is named by a hash of the
# recipe (this script, the package list, the guest's init and the prefix
# maker), so a changed recipe builds a new guest and an unchanged one never
# does.
# usage: image.sh key      print the recipe's key
#        image.sh dir      print the cache folder the recipe's guest lives in
#        image.sh ensure   build the guest unless it is cached; print its folder
# TP_GUEST_CACHE names the cache folder (default /var/cache/tarnpoint-guest).
# A guest holds: guest.img (raw ext4), vmlinuz, initrd.img, and the 32-bit
# Wine prefix at /opt/tp/prefix32, made once when the guest is built.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
recipe=("$here/image.sh" "$here/packages" "$here/init" "$root/cmake/wine-prefix.sh")
suite=bookworm
keep=2 # guests kept in the cache: this recipe's and the one before

say() { echo "guest: $*" >&2; }

cache_root() {
  if [ -n "${TP_GUEST_CACHE:-}" ]; then
    echo "$TP_GUEST_CACHE"
  elif mkdir -p /var/cache/tarnpoint-guest 2>/dev/null && [ -w /var/cache/tarnpoint-guest ]; then
    echo /var/cache/tarnpoint-guest
  else
    echo "${XDG_CACHE_HOME:-$HOME/.cache}/tarnpoint-guest"
  fi
}

# The key: the recipe files' names and contents, and the Debian release.
recipe_key() {
  { echo "$suite"
    for f in "${recipe[@]}"; do
      echo "== $(basename "$f")"
      cat "$f"
    done
  } | sha256sum | cut -c1-16
}

# The host's own Debian mirror for the release, read from its apt sources.
host_mirror() {
  local uri
  uri=$(awk -v s="$suite" '
          /^URIs:/ { u = $2 }
          /^Suites:/ { for (i = 2; i <= NF; i++) if ($i == s) { print u; exit } }
        ' /etc/apt/sources.list.d/*.sources 2>/dev/null || true)
  [ -n "$uri" ] || uri=$(awk -v s="$suite" '$1 == "deb" && $3 == s { print $2; exit }' \
                           /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null || true)
  [ -n "$uri" ] || { say "no apt source for $suite on this machine"; return 1; }
  echo "$uri"
}

# Debootstrap, the packages in a chroot, the disk made without loop mounts,
# then one boot that creates the 32-bit Wine prefix inside the guest (the
# host cannot run its 32-bit programs).
build_guest() {
  local work=$1 rootfs=$1/rootfs mirror pkgs
  mirror=$(host_mirror)
  pkgs=$(grep -v '^#' "$here/packages" | xargs)
  say "debootstrap $suite"
  debootstrap --variant=minbase --arch=amd64 "$suite" "$rootfs" "$mirror" >"$work/debootstrap.log" 2>&1 ||
    { tail -n 20 "$work/debootstrap.log" >&2; return 1; }
  # The guest takes its packages from the same sources as the host.
  if ls /etc/apt/sources.list.d/*.sources >/dev/null 2>&1; then
    rm -f "$rootfs/etc/apt/sources.list"
    cp /etc/apt/sources.list.d/*.sources "$rootfs/etc/apt/sources.list.d/"
  fi
  mount --bind /proc "$rootfs/proc"
  mount --bind /sys "$rootfs/sys"
  mount --bind /dev "$rootfs/dev"
  mount --bind /dev/pts "$rootfs/dev/pts"
  local status=0
  say "installing $pkgs"
  chroot "$rootfs" /bin/sh -c "dpkg --add-architecture i386 && apt-get update -qq &&
      DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $pkgs &&
      apt-get clean" >"$work/packages.log" 2>&1 || status=$?
  umount "$rootfs/dev/pts" "$rootfs/dev" "$rootfs/sys" "$rootfs/proc"
  [ "$status" -eq 0 ] || { tail -n 20 "$work/packages.log" >&2; return 1; }
  install -m 755 "$here/init" "$rootfs/sbin/tp-init"
  install -D -m 755 "$root/cmake/wine-prefix.sh" "$rootfs/opt/tp/wine-prefix.sh"
  cp -L "$rootfs/vmlinuz" "$work/vmlinuz"
  cp -L "$rootfs/initrd.img" "$work/initrd.img"
  say "making the disk"
  mkfs.ext4 -q -F -L tpguest -d "$rootfs" "$work/guest.img" 10G
  rm -rf "$rootfs"
  say "first boot: creating the 32-bit Wine prefix (a few minutes)"
  mkdir -p "$work/share"
  cat >"$work/share/job.sh" <<'JOB'
xvfb-run -a /opt/tp/wine-prefix.sh /opt/tp/prefix32 win32 || exit 1
WINEPREFIX=/opt/tp/prefix32 /usr/lib/wine/wineserver64 -w
test -f /opt/tp/prefix32/.tp-ready
JOB
  bash "$here/boot.sh" "$work" "$work/share" "$work/first-boot.log" --write-image ||
    { say "the first boot failed:"; tail -n 20 "$work/first-boot.log" >&2; return 1; }
  rm -rf "$work/share"
}

# Older guests beyond the newest $keep are removed.
prune() {
  local cache=$1
  ls -1dt "$cache"/*/ready 2>/dev/null | tail -n +$((keep + 1)) | while read -r stale; do
    say "removing the old guest $(dirname "$stale")"
    rm -rf "$(dirname "$stale")"
  done
}

ensure() {
  local cache key dir start
  cache=$(cache_root)
  key=$(recipe_key)
  dir=$cache/$key
  mkdir -p "$cache"
  exec 8>"$cache/.lock"
  flock 8 # one builder at a time; the others then find it cached
  if [ -f "$dir/ready" ]; then
    say "cached: $dir"
  else
    start=$(date +%s)
    say "building the guest for recipe $key into $cache (once)"
    rm -rf "$dir.build"
    mkdir -p "$dir.build"
    if [ -n "${TP_GUEST_BUILDER:-}" ]; then
      "$TP_GUEST_BUILDER" "$dir.build" # the cache's own tests build a stand-in
    else
      build_guest "$dir.build"
    fi || { say "building failed; kept in $dir.build"; return 1; }
    rm -rf "$dir"
    mv "$dir.build" "$dir"
    echo "$(($(date +%s) - start))" > "$dir/build-seconds"
    touch "$dir/ready"
    say "built in $(cat "$dir/build-seconds") s: $dir"
    prune "$cache"
  fi
  touch "$dir/ready" # the most recently used guests are the ones kept
  exec 8>&-
  echo "$dir"
}

case "${1:-}" in
  key) recipe_key ;;
  dir) echo "$(cache_root)/$(recipe_key)" ;;
  ensure) ensure ;;
  *) echo "usage: $0 key|dir|ensure" >&2; exit 2 ;;
esac
