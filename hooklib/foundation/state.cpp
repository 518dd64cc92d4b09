/*
 * The library state: each process that maps the library gets its own copy,
 * initialised from kInitialLibraryState, and the one shared host window.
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
    .browserKind = TP_BROWSER_BY_CLASS,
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
    .tooltipWindow = nullptr,
    .commonControls = nullptr,
    .relayoutEnabled = 1,
    .rightGap = 54,
    .ButtonWidth = 70,
    .appendString = "&sv=I2",
    .logoResourceName = "TP_LOGO",
    .productName = "Kestrava Tarnpoint",
    .DefaultURL = "",
    .defaultType = 0,
    .searchKey = 'K',
    .searchKeyModifiers = TP_KEY_CTRL,
    .keyWatches = {},
    .enterPressedIn = nullptr,
    .savedSearchesPath = "",
    .savedSearchesSection = "",
    .addAppendPath = "",
    .addMenuItemsSection = "",
    .appendServiceSection = "",
    .titleBuffer = "",
    .census = {},
    .detachWalk = {},
    .reloadMessage = 0,
    .reloadDone = 0,
    .reloadWaiting = 0,
    .reloadWaitingStamp = 0,
    .modalDepth = 0,
};

/* Constant-initialised: the library runs no constructors. */
LibraryState lib = kInitialLibraryState;

/* The library's shared data section holds this value alone. */
HWND hostWindow __attribute__((section(".TPSEC"), shared)) = nullptr;
