/*
 * Building the process's search menu anew from the settings files, for the
 * first browser window of the process and for every reload of the
 * settings: the old menu and item lists go, the user state is read, the
 * menu is built, and the current search is chosen.
 */
#include "menu.h"

/* After a build: the search service stored under collectionId (when not 0)
 * becomes the current search; without any, the first collection. */
static void AdoptRememberedSearch(int collectionId)
{
    if (collectionId != 0) {
        /* A stored command id names the same entry only while the menu
         * definitions are unchanged; an id that now names anything but a
         * search service leaves the current search alone. */
        MenuItem *remembered = FindMenuItem(collectionId, configState.mainMenuList);
        if (remembered && IsSearchService(remembered->kind))
            menuState.currentSearch = remembered;
    }
    if (!menuState.currentSearch)
        menuState.currentSearch = configState.collectionsList;
}

/* Byte for byte, case included: "Web" and "web" may be two services. */
static int SameText(const char *a, const char *b)
{
    int i = 0;
    while (a[i] && a[i] == b[i])
        i++;
    return a[i] == b[i];
}

/* The first search service with this label and URL, in build order (a
 * submenu before the entries after its pull-right). */
static MenuItem *FindService(MenuItem *list, const char *label, const char *url)
{
    for (MenuItem *item = list; item; item = item->next) {
        if (item->kind == KIND_PULLRIGHT) {
            MenuItem *found = FindService(item->children, label, url);
            if (found)
                return found;
        }
        if (IsSearchService(item->kind) && SameText(item->label, label) && SameText(item->url, url))
            return item;
    }
    return nullptr;
}

void RebuildSearchMenu(void)
{
    /* Command ids are handed out afresh, so a current search of the old
     * menu is found again by what the user sees of it. A first build has
     * none. */
    char label[TP_TEXT_SIZE];
    char url[TP_TEXT_SIZE];
    int hadSearch = menuState.currentSearch != nullptr;
    if (hadSearch) {
        TextCopy(label, menuState.currentSearch->label, sizeof label);
        TextCopy(url, menuState.currentSearch->url, sizeof url);
    }

    /* The teardown of a last detach, then the build. Building the menu
     * loads the settings and may choose the first search service, before
     * the remembered one is looked at. */
    FreeSearchMenu();
    menuState.searchMenu = nullptr;
    menuState.currentSearch = nullptr;
    int collectionId = 0;
    ReadUserState(&menuState.saveSetting, &collectionId);
    menuState.searchMenu = CreateSearchMenu();

    MenuItem *kept = nullptr;
    if (hadSearch) {
        kept = FindService(configState.mainMenuList, label, url);
        if (!kept)
            kept = FindService(configState.collectionsList, label, url);
    }
    if (kept) {
        menuState.currentSearch = kept;
        /* Its command id may have moved with the new menu; a remembered
         * choice follows it, so the next browser process finds it too. */
        if (menuState.saveSetting)
            StoreCurrentSearch();
    } else {
        AdoptRememberedSearch(collectionId);
    }
}

void RefreshRememberedSearch(void)
{
    int collectionId = 0;
    ReadUserState(&menuState.saveSetting, &collectionId);
    AdoptRememberedSearch(collectionId);
}
