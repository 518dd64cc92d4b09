/*
 * The main window of "Tarnpoint Settings": four pages under tabs (the search
 * menu, the search services for saved searches, the preferences and the
 * saved searches) and the Save that writes them and has every open browser
 * read them again.
 */
#include "settings.h"

/* The pages in the order of their tabs. */
typedef struct Page {
    const char *title;
    const char *dialog;
    DLGPROC proc;
} Page;

static const Page kPages[] = {
    {"Search Menu", TPS_MENU_PAGE, MenuPageProc},
    {"Search Services", TPS_COLLECTIONS_PAGE, CollectionsPageProc},
    {"Preferences", TPS_PREFS_PAGE, PrefsPageProc},
    {"Saved Searches", TPS_SAVED_PAGE, SavedPageProc},
};
enum { PAGE_COUNT = sizeof kPages / sizeof kPages[0], PAGE_PREFS = 2 };

/* The page windows, made when the main window is. */
static HWND pageWindows[PAGE_COUNT];

static void ShowPage(HWND dialog, int index)
{
    SendDlgItemMessageA(dialog, IDC_TABS, TCM_SETCURSEL, (WPARAM)index, 0);
    for (int i = 0; i < PAGE_COUNT; i++)
        ShowWindow(pageWindows[i], i == index ? SW_SHOW : SW_HIDE);
}

/* The pages are children of the main window laid over the tab control's
 * display area, so they come after it in the window order. */
static INT_PTR OnInitMain(HWND dialog)
{
    HINSTANCE instance = GetModuleHandleA(nullptr);
    SendMessageA(dialog, WM_SETICON, ICON_BIG, (LPARAM)LoadIconA(instance, TPS_ICON));
    HWND tabs = GetDlgItem(dialog, IDC_TABS);
    RECT area;
    GetWindowRect(tabs, &area);
    MapWindowPoints(nullptr, dialog, (POINT *)&area, 2);
    for (int i = 0; i < PAGE_COUNT; i++) {
        TCITEMA tab;
        ZeroBytes(&tab, sizeof tab);
        tab.mask = TCIF_TEXT;
        tab.pszText = (LPSTR)kPages[i].title;
        SendMessageA(tabs, TCM_INSERTITEMA, (WPARAM)i, (LPARAM)&tab);
    }
    SendMessageA(tabs, TCM_ADJUSTRECT, FALSE, (LPARAM)&area);
    for (int i = 0; i < PAGE_COUNT; i++) {
        pageWindows[i] = CreateDialogParamA(instance, kPages[i].dialog, dialog, kPages[i].proc, 0);
        SetWindowPos(pageWindows[i], HWND_TOP, area.left, area.top, area.right - area.left,
                     area.bottom - area.top, SWP_NOACTIVATE);
    }
    ShowPage(dialog, 0);
    SetDlgItemTextA(dialog, IDC_FILE, doc.mainPath);
    if (GetFileAttributesA(doc.mainPath) == INVALID_FILE_ATTRIBUTES)
        SetDlgItemTextA(dialog, IDC_STATUS, "The main settings file does not exist yet; "
                                            "saving makes it.");
    else if (!doc.checkMatched)
        SetDlgItemTextA(dialog, IDC_STATUS, "The add-on ignores these preferences now: their "
                                            "check value does not fit. Saving stores it.");
    return TRUE;
}

static void OnSave(HWND dialog)
{
    if (!ReadPrefsPage(pageWindows[PAGE_PREFS])) {
        ShowPage(dialog, PAGE_PREFS);
        SetDlgItemTextA(dialog, IDC_STATUS, "Not saved: see the message beside the field.");
        return;
    }
    char message[TP_TEXT_SIZE];
    int saved = SaveDocument(message);
    SetDlgItemTextA(dialog, IDC_STATUS, message);
    /* A write the system refused is told in a box too: the files are as
     * they were, the edits are still here, and the user can free space or
     * close the file and save again. */
    if (saved < 0) {
        char caption[64];
        GetWindowTextA(dialog, caption, sizeof caption);
        MessageBoxA(dialog, message, caption, MB_ICONWARNING | MB_OK);
    }
}

static INT_PTR OnMainNotify(HWND dialog, const NMHDR *header)
{
    if (header->idFrom != IDC_TABS || header->code != TCN_SELCHANGE)
        return FALSE;
    ShowPage(dialog, (int)SendDlgItemMessageA(dialog, IDC_TABS, TCM_GETCURSEL, 0, 0));
    return TRUE;
}

static INT_PTR CALLBACK MainDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    /* handled here */
    case WM_INITDIALOG:
        return OnInitMain(dialog);
    case WM_NOTIFY:
        return OnMainNotify(dialog, (const NMHDR *)lParam);
    case WM_COMMAND:
        if (LOWORD(wParam) == IDC_SAVE)
            OnSave(dialog);
        else if (LOWORD(wParam) == IDCANCEL)
            EndDialog(dialog, 0);
        else
            return FALSE;
        return TRUE;
    }
    /* everything else is the dialog manager's */
    return FALSE;
}

HWND CreateSettingsWindow(HINSTANCE instance)
{
    return CreateDialogParamA(instance, TPS_MAIN_DIALOG, nullptr, MainDlgProc, 0);
}

INT_PTR RunSettingsWindow(HINSTANCE instance)
{
    return DialogBoxParamA(instance, TPS_MAIN_DIALOG, nullptr, MainDlgProc, 0);
}
