/*
 * The configuration layer's per-process record: the settings and the
 * menu as read from the files, and the numbering of the menu's items. Each process that maps the
 * library gets its own copy, initialised from kInitialConfigState; every field
 * starts at zero, so the copy costs the library file nothing.
 */
#include "hooklib.h"

constexpr ConfigState kInitialConfigState = {
    .mainMenuList = nullptr,
    .collectionsList = nullptr,
    .commandIdCounter = 0,
    .commandTable = {},
    .ButtonWidth = 0,
    .appendString = "",
    .logoResourceName = "",
    .productName = "",
    .DefaultURL = "",
    .httpsReader = "",
    .recentLimit = 0,
    .defaultType = 0,
    .searchKey = 0,
    .searchKeyModifiers = 0,
    .savedSearches = {},
    .addAppendPath = "",
    .addMenuItemsSection = "",
    .appendServiceSection = "",
};

/* Zero, as kInitialConfigState is (the state test holds that): so the
 * library runs no constructors, and the record is uninitialised data that
 * takes no room in the file. Named, since with one section per variable the
 * compiler would put it among the initialised data. */
ConfigState configState __attribute__((section(".bss")));
