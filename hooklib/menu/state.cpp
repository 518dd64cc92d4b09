/*
 * The search menu layer's per-process record: the popup, the current
 * search and the saved searches. Each process that maps the
 * library gets its own copy, initialised from kInitialMenuState; every field
 * starts at zero, so the copy costs the library file nothing.
 */
#include "hooklib.h"

constexpr MenuState kInitialMenuState = {
    .searchMenu = nullptr,
    .currentSearch = nullptr,
    .saveSetting = 0,
    .savedSearchMenu = nullptr,
    .savedSearchAnchor = nullptr,
    .editingItem = nullptr,
};

/* Zero, as kInitialMenuState is (the state test holds that): so the
 * library runs no constructors, and the record is uninitialised data that
 * takes no room in the file. Named, since with one section per variable the
 * compiler would put it among the initialised data. */
MenuState menuState __attribute__((section(".bss")));
