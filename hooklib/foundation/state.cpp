/*
 * The foundation layer's per-process record, and the one value every
 * process shares: the host program's window. Each process that maps the
 * library gets its own copy, initialised from kInitialFoundationState; every field
 * starts at zero, so the copy costs the library file nothing.
 */
#include "hooklib.h"

constexpr FoundationState kInitialFoundationState = {
    .platformId = 0,
    .newShellFlag = 0,
    .browserKind = 0,
    .threads = {},
    .reloadMessage = 0,
    .reloadWaiting = 0,
    .reloadWaitingStamp = 0,
    .modalDepth = 0,
};

/* Zero, as kInitialFoundationState is (the state test holds that): so the
 * library runs no constructors, and the record is uninitialised data that
 * takes no room in the file. Named, since with one section per variable the
 * compiler would put it among the initialised data. */
FoundationState foundationState __attribute__((section(".bss")));

/* The library's shared data section holds this value alone, for every
 * process that maps the library. The library itself only stores it, so it
 * is marked as reached from outside, or the optimiser that links the whole
 * library would drop it with its section. */
HWND hostWindow __attribute__((section(".TPSEC"), shared, used, externally_visible)) = nullptr;
