#!/bin/bash
# Where the 32-bit programs run, decided in one place for every script:
# sourced, it defines i686_in_guest, true when they run in the emulated PC.
# That is where this machine's kernel refuses 32-bit programs (Wine's 32-bit
# loader does not start), or where TP_GUEST=1 asks for it: a developer whose
# kernel runs them checks the emulated PC's path as a machine without would.
i686_in_guest() {
  [ "${TP_GUEST:-0}" = 1 ] && return 0
  ! /usr/lib/wine/wine --version >/dev/null 2>&1
}
