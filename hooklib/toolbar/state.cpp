/*
 * The toolbar layer's per-process record: the logo, the layouts and the
 * query box's state. Each process that maps the
 * library gets its own copy, initialised from kInitialToolbarState; every field
 * starts at zero, so the copy costs the library file nothing.
 */
#include "hooklib.h"

constexpr ToolbarState kInitialToolbarState = {
    .logoBitmap = nullptr,
    .commonControls = nullptr,
    .relayoutHeld = 0,
    .layoutMemos = {},
    .subclassed = {},
    .rightGap = 0,
    .recentStep = {},
    .enterPressedIn = nullptr,
    .reloadDone = 0,
};

/* Zero, as kInitialToolbarState is (the state test holds that): so the
 * library runs no constructors, and the record is uninitialised data that
 * takes no room in the file. Named, since with one section per variable the
 * compiler would put it among the initialised data. */
ToolbarState toolbarState __attribute__((section(".bss")));
