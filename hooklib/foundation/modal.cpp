/*
 * The modal counter: how many search menus and dialogs of the library are
 * open in this process, and the reload of the settings that waits for the
 * last of them to close. An open menu or dialog holds records and popups of
 * the search menu, so a reload asked for meanwhile is kept here and, once
 * the last one has closed, posted again to every toolbar host of the
 * process; the host's procedure then carries it out.
 */
#include "hooklib.h"

UINT ReloadMessage(void)
{
    /* Registered at the first message the library's procedure sees, not at
     * load: the library does no work there. */
    if (!foundationState.reloadMessage)
        foundationState.reloadMessage = RegisterWindowMessageA(TP_RELOAD_MESSAGE_NAME);
    return foundationState.reloadMessage;
}

void BeginModal(void)
{
    foundationState.modalDepth++;
}

/* Where a reload that waited goes: every toolbar host the library attached
 * in this process, besides the one whose menu or dialog closed last. */
typedef struct WaitedReload {
    HWND closedHost; /* the host whose menu or dialog closed last */
    WPARAM stamp;    /* the stamp of the request that waited */
    int posted;      /* hosts the request was posted to */
} WaitedReload;

static BOOL CALLBACK PostToOtherHost(HWND window, LPARAM param)
{
    WaitedReload *reload = (WaitedReload *)param;
    if (window != reload->closedHost && IsAttachedHost(window) &&
        PostMessageA(window, ReloadMessage(), reload->stamp, TP_RELOAD_NOW))
        reload->posted++;
    return TRUE;
}

/* The hosts lie inside this process's top-level windows; other processes'
 * windows are passed over. */
static BOOL CALLBACK PostInsideOwnWindow(HWND window, LPARAM param)
{
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == GetCurrentProcessId())
        EnumChildWindows(window, PostToOtherHost, param);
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
    EnumWindows(PostInsideOwnWindow, (LPARAM)&reload);
    if (reload.posted == 0) {
        foundationState.reloadWaiting = 1;
        foundationState.reloadWaitingStamp = stamp;
    }
}

void EndModal(HWND host)
{
    if (foundationState.modalDepth > 0)
        foundationState.modalDepth--;
    if (foundationState.modalDepth == 0 && foundationState.reloadWaiting) {
        foundationState.reloadWaiting = 0;
        PostWaitedReload(host, foundationState.reloadWaitingStamp);
    }
}
