/*
 * The lifecycle layer's per-process record: the hook, the library's pin,
 * the counted windows and the uninstall's walk. Each process that maps the
 * library gets its own copy, initialised from kInitialLifecycleState; every field
 * starts at zero, so the copy costs the library file nothing.
 */
#include "hooklib.h"

constexpr LifecycleState kInitialLifecycleState = {
    .hooksInitialised = 0,
    .libraryModule = nullptr,
    .hookHandle = nullptr,
    .hookInstalled = 0,
    .libraryPinned = 0,
    .attachCount = 0,
    .countedWindows = {},
    .detachWalk = {},
};

/* Zero, as kInitialLifecycleState is (the state test holds that): so the
 * library runs no constructors, and the record is uninitialised data that
 * takes no room in the file. Named, since with one section per variable the
 * compiler would put it among the initialised data. */
LifecycleState lifecycleState __attribute__((section(".bss")));
