/* Placeholders until the search menu lands; this file is removed with it. */
#include "hooklib.h"
HMENU CreateSearchMenu(void) { return nullptr; }
void UpdateMenuChecks(void) {}
void FreeSearchMenu(void) {}
void PurgeRemovedSearches(void) {}
int HandleMenuCommand(HWND, int) { return 0; }
