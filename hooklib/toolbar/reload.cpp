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
 * closed, and is then posted again to every toolbar host of the process:
 * the first to get it reads the files, and each lays its toolbar out anew.
 */
#include "lifecycle/lifecycle.h"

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

/* Where a reload that waited goes: every toolbar host below the counted
 * browser windows, besides the one whose menu or dialog closed last. */
typedef struct WaitedReload {
    HWND closedHost; /* the host whose menu or dialog closed last */
    WPARAM stamp;    /* the stamp of the request that waited */
    int posted;      /* hosts the request was posted to */
} WaitedReload;

static BOOL CALLBACK PostToOtherHost(HWND window, LPARAM param)
{
    WaitedReload *reload = (WaitedReload *)param;
    if (window != reload->closedHost && SavedWindowProc(window) &&
        GetDlgItem(window, TP_ID_SEARCH_BUTTON) &&
        PostMessageA(window, ReloadMessage(), reload->stamp, TP_RELOAD_NOW))
        reload->posted++;
    return TRUE;
}

/* The host whose dialog closed last may be gone with its browser window
 * (closing the window ends its dialogs), and the other hosts of the process
 * were told to wait: each gets the request again. With no host left the
 * request keeps waiting; a first attach reads the files anyway. */
static void PostWaitedReload(HWND closedHost, WPARAM stamp)
{
    WaitedReload reload = {closedHost, stamp, 0};
    if (IsWindow(closedHost) &&
        PostMessageA(closedHost, ReloadMessage(), stamp, TP_RELOAD_NOW))
        reload.posted++;
    for (int i = 0; i < TP_COUNTED_WINDOWS; i++) {
        if (lib.countedWindows[i] && IsWindow(lib.countedWindows[i]))
            EnumChildWindows(lib.countedWindows[i], PostToOtherHost, (LPARAM)&reload);
    }
    if (reload.posted == 0) {
        lib.reloadWaiting = 1;
        lib.reloadWaitingStamp = stamp;
    }
}

void EndModal(HWND host)
{
    if (lib.modalDepth > 0)
        lib.modalDepth--;
    if (lib.modalDepth == 0 && lib.reloadWaiting) {
        lib.reloadWaiting = 0;
        PostWaitedReload(host, lib.reloadWaitingStamp);
    }
}
