/*
 * Reading the settings again while the browser's windows stay open. The
 * settings program sends the registered reload message to every toolbar host
 * that carries the library's procedure; the process then builds its search
 * menu anew from the files, as at a first attach. The current search is
 * kept when a service of the same label and URL still exists; the logo
 * bitmap and the controls stay as they are.
 *
 * A search menu or dialog that is open holds records and popups of the old
 * menu, so a reload asked for meanwhile waits (the modal counter keeps it)
 * until the last of them has closed, and is then posted again to every
 * toolbar host of the process: the first to get it reads the files, and
 * each lays its toolbar out anew.
 */
#include "toolbar.h"

void ReloadSettings(void)
{
    /* A process without its search menu (its last browser window
     * detached, which releases it) reads everything at its next attach
     * anyway. */
    if (!menuState.searchMenu)
        return;
    RebuildSearchMenu();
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
    if (foundationState.modalDepth > 0) {
        foundationState.reloadWaiting = 1;
        foundationState.reloadWaitingStamp = stamp;
        return 0;
    }
    if (stamp == 0 || stamp != toolbarState.reloadDone) {
        ReloadSettings();
        toolbarState.reloadDone = stamp;
    }
    AskForLayout(host, 1);
    return 1;
}
