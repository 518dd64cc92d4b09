/*
 * Reading the settings again while the browser's windows stay open. The
 * settings program sends the registered reload message to every toolbar host
 * that carries the library's procedure; the process then frees its search
 * menu and item lists and builds them anew from the files, as at a first
 * attach. The current search is kept when a service of the same label and
 * URL still exists; the logo bitmap and the controls stay as they are.
 *
 * A search menu or dialog that is open holds records and popups of the old
 * menu, so a reload asked for meanwhile waits until the last of them has
 * closed, and is then posted to the host whose menu or dialog closed last.
 */
#include "core.h"

UINT ReloadMessage(void)
{
    /* Registered at the first message the library's procedure sees, not at
     * load: the library does no work there. */
    if (!lib.reloadMessage)
        lib.reloadMessage = RegisterWindowMessageA(TP_RELOAD_MESSAGE_NAME);
    return lib.reloadMessage;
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
        if (IsSearchService(item) && SameText(item->label, label) && SameText(item->url, url))
            return item;
    }
    return nullptr;
}

void ReloadSettings(void)
{
    /* A process with no browser window attached reads everything at its
     * next attach anyway. */
    if (lib.attachCount == 0 || !lib.searchMenu)
        return;
    /* Command ids are handed out afresh, so the current search is found
     * again by what the user sees of it. */
    char label[TP_TEXT_SIZE];
    char url[TP_TEXT_SIZE];
    int hadSearch = lib.currentSearch != nullptr;
    if (hadSearch) {
        TextCopy(label, lib.currentSearch->label, sizeof label);
        TextCopy(url, lib.currentSearch->url, sizeof url);
    }

    /* The teardown of a last detach, then the build of a first attach. */
    FreeSearchMenu();
    lib.searchMenu = nullptr;
    lib.currentSearch = nullptr;
    int collectionId = 0;
    ReadUserState(&lib.saveSetting, &collectionId);
    lib.searchMenu = CreateSearchMenu();

    MenuItem *kept = nullptr;
    if (hadSearch) {
        kept = FindService(lib.mainMenuList, label, url);
        if (!kept)
            kept = FindService(lib.collectionsList, label, url);
    }
    if (kept) {
        lib.currentSearch = kept;
        /* Its command id may have moved with the new menu; a remembered
         * choice follows it, so the next browser process finds it too. */
        if (lib.saveSetting)
            StoreCurrentSearch();
    } else {
        AdoptRememberedSearch(collectionId);
    }
}

/* As sent by the settings program the request is only queued behind what
 * the host already has waiting: a menu command posted by a menu that just
 * closed still carries an id of the old menu, and must be carried out
 * before the ids are handed out again. Every host of a process is asked
 * with the same stamp; the first one reloads for the whole process, and
 * each one lays its toolbar out again, since the button width may have
 * changed. */
LRESULT OnReloadMessage(HWND host, WPARAM stamp, LPARAM when)
{
    if (when != TP_RELOAD_NOW) {
        PostMessageA(host, ReloadMessage(), stamp, TP_RELOAD_NOW);
        return 1;
    }
    if (lib.modalDepth > 0) {
        lib.reloadWaiting = 1;
        lib.reloadWaitingStamp = stamp;
        return 0;
    }
    if (stamp == 0 || stamp != lib.reloadDone) {
        ReloadSettings();
        lib.reloadDone = stamp;
    }
    PostMessageA(host, TP_RELAYOUT_MESSAGE, 0, 0);
    return 1;
}

void BeginModal(void)
{
    lib.modalDepth++;
}

void EndModal(HWND host)
{
    if (lib.modalDepth > 0)
        lib.modalDepth--;
    if (lib.modalDepth == 0 && lib.reloadWaiting) {
        lib.reloadWaiting = 0;
        PostMessageA(host, ReloadMessage(), lib.reloadWaitingStamp, TP_RELOAD_NOW);
    }
}
