/*
 * The library state: each process that maps the library gets its own copy,
 * initialised from kInitialLibraryState, and the one shared host window.
 * Every field starts at zero, so the copy costs the library file nothing
 * (it is uninitialised data); the settings' defaults are given by the
 * first settings load of the process (ApplyDefaultSettings).
 */
#include "hooklib.h"

constexpr LibraryState kInitialLibraryState = {
    .hooksInitialised = 0,
    .libraryModule = nullptr,
    .hookHandle = nullptr,
    .hookInstalled = 0,
    .libraryPinned = 0,
    .platformId = 0,
    .newShellFlag = 0,
    .browserKind = 0,
    .attachCount = 0,
    .countedWindows = {},
    .searchMenu = nullptr,
    .logoBitmap = nullptr,
    .currentSearch = nullptr,
    .saveSetting = 0,
    .mainMenuList = nullptr,
    .collectionsList = nullptr,
    .savedSearchMenu = nullptr,
    .savedSearchAnchor = nullptr,
    .editingItem = nullptr,
    .commandIdCounter = 0,
    .commandTable = {},
    .commonControls = nullptr,
    .relayoutHeld = 0,
    .layoutMemos = {},
    .rightGap = 0,
    .ButtonWidth = 0,
    .appendString = "",
    .logoResourceName = "",
    .productName = "",
    .DefaultURL = "",
    .httpsReader = "",
    .recentLimit = 0,
    .recentStep = {},
    .defaultType = 0,
    .searchKey = 0,
    .searchKeyModifiers = 0,
    .threads = {},
    .enterPressedIn = nullptr,
    .savedSearchesPath = "",
    .savedSearchesSection = "",
    .addAppendPath = "",
    .addMenuItemsSection = "",
    .appendServiceSection = "",
    .detachWalk = {},
    .reloadMessage = 0,
    .reloadDone = 0,
    .reloadWaiting = 0,
    .reloadWaitingStamp = 0,
    .modalDepth = 0,
};

/* Zero, as kInitialLibraryState is (the state test holds that): so the
 * library runs no constructors, and the record is uninitialised data that
 * takes no room in the file. Named, since with one section per variable
 * the compiler would put it among the initialised data. */
LibraryState lib __attribute__((section(".bss")));

/* The library's shared data section holds this value alone. */
HWND hostWindow __attribute__((section(".TPSEC"), shared)) = nullptr;
