/*
 * The Edit Search dialog, opened from Select Search for the editing item:
 * changes a saved search in place or removes it, and has the saved-searches
 * file rewritten at once. A removed saved search is only marked here; it is
 * released once Select Search has returned.
 */
#include "menu.h"
#include "resources/resource.h"

static INT_PTR OnInitEdit(HWND dialog)
{
    InitSearchDialog(dialog);
    const MenuItem *item = menuState.editingItem;
    if (item) {
        SetDlgItemTextA(dialog, TP_ID_SEARCH_LABEL, item->label);
        SetDlgItemTextA(dialog, TP_ID_QUERY, item->query);
        if (item->collection)
            SelectCollection(dialog, item->collection->label);
    }
    return TRUE; /* the first tab stop gets the focus */
}

/* An empty field or no matching service closes the dialog and changes
 * nothing. A change that a saved search cannot hold (a URL too long, a file
 * section that would overflow) is refused with a box saying why, and the
 * dialog stays open with what was typed. */
static void ChangeSavedSearch(HWND dialog)
{
    SearchFields fields;
    ReadSearchFields(dialog, &fields);
    MenuItem *item = menuState.editingItem;
    MenuItem *collection = FindCollectionByPrefix(fields.collectionText);
    if (fields.label[0] == '\0' || fields.query[0] == '\0' || !item || !collection) {
        EndDialog(dialog, 1);
        return;
    }
    char url[TP_TEXT_SIZE];
    if (!SavedSearchWouldFit(dialog, item, &fields, collection, url))
        return;
    /* The command id and the place in the chain stay; a change the file
     * does not take is undone. */
    MenuItem before = *item;
    FillSavedSearch(item, &fields, collection, url);
    if (!SaveSavedSearches(dialog)) {
        *item = before;
        return;
    }
    if (item->commandId != 0)
        ModifyMenuA(menuState.savedSearchMenu, item->commandId, MF_BYCOMMAND | MF_STRING,
                    (UINT_PTR)item->commandId, item->label);
    EndDialog(dialog, 1);
}

static void RemoveSavedSearch(HWND dialog)
{
    MenuItem *item = menuState.editingItem;
    if (item) {
        /* The writer leaves a removed one out; if the file does not take
         * that, the saved search stays. */
        int kind = item->kind;
        item->kind = REMOVED_SEARCH;
        if (!SaveSavedSearches(dialog)) {
            item->kind = kind;
            return;
        }
        if (item->commandId != 0)
            RemoveMenu(menuState.savedSearchMenu, item->commandId, MF_BYCOMMAND);
    }
    EndDialog(dialog, 1);
}

static INT_PTR OnEditCommand(HWND dialog, int id)
{
    if (id == IDOK)
        ChangeSavedSearch(dialog);
    else if (id == TP_ID_REMOVE)
        RemoveSavedSearch(dialog);
    else if (id == IDCANCEL)
        EndDialog(dialog, 0);
    else
        return FALSE;
    return TRUE;
}

INT_PTR CALLBACK EditSearchDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM)
{
    switch (msg) {
    /* handled here */
    case WM_INITDIALOG:
        return OnInitEdit(dialog);
    case WM_COMMAND:
        return OnEditCommand(dialog, LOWORD(wParam));
    }
    /* everything else is the dialog manager's */
    return FALSE;
}
