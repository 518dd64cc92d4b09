/*
 * Carrying out a command of the search menu for the toolbar host whose
 * popup it came from: choose the current search, toggle the save setting,
 * or open a dialog, then remember the current search in the registry while
 * the save setting is on; the address of a link, or of the page shown
 * through a page service, is handed back, for the toolbar to send the
 * browser there.
 */
#include "menu.h"
#include "resources/resource.h"

static void OpenDialog(HWND owner, const char *name, DLGPROC proc)
{
    HINSTANCE module = LibraryResources();
    if (!module)
        return;
    /* The dialogs hold records of the menu: a reload waits for them. */
    BeginModal();
    DialogBoxParamA(module, name, owner, proc, 0);
    EndModal(owner);
}

/* The key is opened, never created, here: a key that is gone counts as a
 * failed write. A save setting that cannot be stored ends off, whatever the
 * user chose, so no remembered-choice write and no second warning follow. */
static void ToggleSaveSetting(void)
{
    menuState.saveSetting = menuState.saveSetting ? 0 : 1;
    if (StoreUserSetting(USER_SAVE_SETTING, (DWORD)menuState.saveSetting, 0) != ERROR_SUCCESS) {
        WarnNotStored(USER_SAVE_SETTING);
        menuState.saveSetting = 0;
    }
}

/* Without a current search there is nothing to remember: 0 is stored, the
 * value the attach sequence reads as none. */
void StoreCurrentSearch(void)
{
    DWORD id = menuState.currentSearch ? (DWORD)menuState.currentSearch->commandId : 0;
    if (StoreUserSetting(USER_COLLECTION, id, 0) != ERROR_SUCCESS)
        WarnNotStored(USER_COLLECTION);
}

/* The go-to URL, with the append string behind it for kind 102. The buffer
 * holds the 255 characters of a url and of the append string whole, so the
 * browser never gets a URL cut short or cut inside an escape. A go-to entry
 * without a url sends nothing, whatever its kind. */
static void GotoUrl(char *url, int size, const MenuItem *item, int withAppendString)
{
    if (item->url[0] == '\0')
        return;
    TextCopy(url, item->url, size);
    if (withAppendString)
        TextAppend(url, configState.appendString, size);
}

int HandleMenuCommand(HWND host, int id, const char *page, char *url, int size)
{
    url[0] = '\0';
    if (id < TP_FIRST_COMMAND_ID || id > TP_LAST_COMMAND_ID)
        return 0;
    /* A slot without a record can only come from some other control of
     * the host; its command is the browser's. */
    MenuItem *item = configState.commandTable[id - TP_FIRST_COMMAND_ID];
    if (!item)
        return 0;
    int handled = 1;
    switch (item->kind) {
    case KIND_KV_GOTO:
        GotoUrl(url, size, item, 1);
        break;
    case KIND_OT_GOTO:
        GotoUrl(url, size, item, 0);
        break;
    case KIND_PAGE_SERVICE:
        BuildPageUrl(url, size, item, page);
        break;
    case KIND_KV_SEARCH:
    case KIND_OT_SEARCH:
        /* Only the choice changes; the query box is not sent again. */
        menuState.currentSearch = item;
        break;
    case KIND_SAVE_SETTING:
        ToggleSaveSetting();
        break;
    case KIND_ABOUT:
        OpenDialog(host, TP_ABOUT_DIALOG, AboutDlgProc);
        break;
    case KIND_CREATE_SEARCH:
        OpenDialog(host, TP_CREATE_SEARCH_DIALOG, CreateSearchDlgProc);
        break;
    case KIND_SEARCH_SETTINGS:
        StartSettingsProgram();
        break;
    case KIND_CLEAR_RECENT:
        ClearRecentSearches();
        break;
    case KIND_EDIT_SEARCH:
        /* Edit Search only marks what it removes; the records go here, once
         * no dialog refers to them any more. */
        OpenDialog(host, TP_PICK_SEARCH_DIALOG, PickSearchDlgProc);
        PurgeRemovedSearches();
        break;
    default:
        handled = 0;
        break;
    }
    if (menuState.saveSetting)
        StoreCurrentSearch();
    return handled;
}
