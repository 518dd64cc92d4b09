/*
 * The Select Search dialog: lists the saved searches of the saved-search
 * chain and opens Edit Search for the one the user picks.
 */
#include "menu.h"
#include "resources/resource.h"

static INT_PTR OnInitPick(HWND dialog)
{
    SetDlgItemTextA(dialog, TP_ID_PRODUCT_NAME, configState.productName);
    for (MenuItem *item = menuState.savedSearchAnchor; item; item = item->next)
        if (IsMatchedSavedSearch(item->kind))
            SendDlgItemMessageA(dialog, TP_ID_SAVED_LIST, LB_ADDSTRING, 0, (LPARAM)item->label);
    return TRUE; /* the first tab stop gets the focus */
}

/* The saved search is found again by its label: the first one, in chain
 * order, whose label begins with the entry's text, ignoring case. */
static MenuItem *FindPickedSearch(HWND dialog)
{
    HWND list = GetDlgItem(dialog, TP_ID_SAVED_LIST);
    LRESULT index = SendMessageA(list, LB_GETCARETINDEX, 0, 0);
    LRESULT length = SendMessageA(list, LB_GETTEXTLEN, (WPARAM)index, 0);
    char text[TP_TEXT_SIZE];
    /* LB_GETTEXT takes no size: only an entry known to fit is read. */
    if (index < 0 || length < 0 || length >= TP_TEXT_SIZE ||
        SendMessageA(list, LB_GETTEXT, (WPARAM)index, (LPARAM)text) == LB_ERR)
        return nullptr;
    int n = TextLength(text);
    for (MenuItem *item = menuState.savedSearchAnchor; item; item = item->next)
        if (IsMatchedSavedSearch(item->kind) && TextEqualNoCase(text, item->label, n) == 0)
            return item;
    return nullptr;
}

/* Closes whatever Edit Search did, or when nothing was picked. */
static void EditPickedSearch(HWND dialog)
{
    MenuItem *item = FindPickedSearch(dialog);
    HINSTANCE module = LibraryResources();
    if (item && module) {
        menuState.editingItem = item;
        DialogBoxParamA(module, TP_EDIT_SEARCH_DIALOG, dialog, EditSearchDlgProc, 0);
        menuState.editingItem = nullptr;
    }
    EndDialog(dialog, 1);
}

static INT_PTR OnPickCommand(HWND dialog, int id)
{
    /* The list box's notifications, double clicks included, do nothing. */
    if (id == IDOK)
        EditPickedSearch(dialog);
    else if (id == IDCANCEL)
        EndDialog(dialog, 0);
    else
        return FALSE;
    return TRUE;
}

INT_PTR CALLBACK PickSearchDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM)
{
    switch (msg) {
    /* handled here */
    case WM_INITDIALOG:
        return OnInitPick(dialog);
    case WM_COMMAND:
        return OnPickCommand(dialog, LOWORD(wParam));
    }
    /* everything else is the dialog manager's */
    return FALSE;
}
