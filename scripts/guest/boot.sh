#!/bin/bash
# Boots the emulated PC once: qemu's full-system x86-64 emulation (TCG; no
# KVM needed) with Debian's own kernel, which runs 32-bit programs where this
# machine's kernel does not. The guest runs SHARE/job.sh from the shared
# folder and powers off; its serial console is written to CONSOLE.
# usage: boot.sh GUEST_DIR SHARE CONSOLE [--write-image]
# The disk is a throw-away overlay over the cached image, unless
# --write-image (used while the image is being built).
# Exits with the job's status, or 125 when the job never reported one.
set -u
guest=$1 share=$2 console=$3 mode=${4:-}
rm -f "$share/status"
if [ "$mode" = --write-image ]; then
  disk="file=$guest/guest.img,format=raw"
  overlay=
else
  overlay=$share.qcow2
  rm -f "$overlay"
  qemu-img create -q -f qcow2 -b "$guest/guest.img" -F raw "$overlay" || exit 125
  disk="file=$overlay,format=qcow2"
fi
# -cpu max alone exposes SMAP, and every 32-bit Wine process then dies in a
# kernel oops at its first return to 32-bit code: hence ",-smap".
# The guest's init powers it off through sysrq once the job is done; the
# power-off runs on while init waits, and where init's wait fails (the
# disks are going) init ends and the kernel panics. Halted, the PC would
# spin until the time-out, an hour and a half later; with "panic=-1" the
# kernel restarts at once, which -no-reboot turns into qemu's end. The job's
# status is on the shared folder by then.
timeout "${TP_GUEST_TIMEOUT:-5400}" qemu-system-x86_64 \
  -machine q35 -accel tcg,thread=multi -cpu max,-smap -smp "$(nproc)" \
  -m "${TP_GUEST_MEMORY:-4G}" -display none -monitor none -nic none -no-reboot \
  -serial "file:$console" \
  -kernel "$guest/vmlinuz" -initrd "$guest/initrd.img" \
  -append "root=/dev/vda rw console=ttyS0 init=/sbin/tp-init quiet loglevel=3 panic=-1" \
  -drive "$disk,if=virtio" \
  -virtfs "local,path=$share,mount_tag=host,security_model=none" </dev/null
qemu_status=$?
[ -n "$overlay" ] && rm -f "$overlay"
if [ -f "$share/status" ]; then
  exit "$(cat "$share/status")"
fi
echo "guest: no status came back (qemu ended with $qemu_status); see $console" >&2
exit 125
