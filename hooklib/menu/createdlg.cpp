/*
 * The Create Search dialog: a new saved search (a label, a search service
 * from the collections list and a question) goes to the end of the saved-search
 * chain and of the saved-search menu, and the saved-searches file is
 * rewritten at once.
 */
#include "menu.h"
#include "resources/resource.h"

static INT_PTR OnInitCreate(HWND dialog)
{
    InitSearchDialog(dialog);
    return TRUE; /* the first tab stop gets the focus */
}

/* The search menu's ids come back only when it is built again, after every
 * browser window has closed; removing a saved search makes the next build
 * number one record fewer. */
static const char kNoCommandId[] =
    "The search menu has no room for another entry. Remove a saved search with Edit Search, "
    "then close every browser window before you create this one.";

/* An empty field leaves the dialog open and says nothing, as the user
 * sees at once what is missing. A saved search that could not be kept
 * whole (a URL longer than it holds, a file section that would overflow, a
 * command table with no id left, a file the system will not write) is
 * refused with a box saying why, and the
 * dialog stays open with what was typed. */
static void CreateSavedSearch(HWND dialog)
{
    SearchFields fields;
    ReadSearchFields(dialog, &fields);
    if (fields.label[0] == '\0' || fields.query[0] == '\0' || !menuState.savedSearchAnchor)
        return;
    MenuItem *last = menuState.savedSearchAnchor;
    while (last->next)
        last = last->next;
    MenuItem *collection = FindCollectionByPrefix(fields.collectionText);
    if (!collection) {
        EndDialog(dialog, 1);
        return;
    }
    char url[TP_TEXT_SIZE];
    if (!SavedSearchWouldFit(dialog, nullptr, &fields, collection, url))
        return;
    MenuItem *item;
    NewMenuItem(&item);
    if (!item)
        return;
    if (!AssignCommandId(item)) {
        FreeMenuItem(item);
        ExplainRefusal(dialog, kNoCommandId);
        return;
    }
    FillSavedSearch(item, &fields, collection, url);
    item->ownerMenu = menuState.savedSearchMenu;
    last->next = item;
    item->prev = last;
    /* A file that cannot be written keeps the new search out of the menu
     * as well, and the dialog open. */
    if (!SaveSavedSearches(dialog)) {
        last->next = nullptr;
        ReleaseCommandId();
        FreeMenuItem(item);
        return;
    }
    AppendMenuA(menuState.savedSearchMenu, MF_STRING, (UINT_PTR)item->commandId, item->label);
    EndDialog(dialog, 1);
}

static INT_PTR OnCreateCommand(HWND dialog, int id)
{
    if (id == IDOK)
        CreateSavedSearch(dialog);
    else if (id == IDCANCEL)
        EndDialog(dialog, 0);
    else
        return FALSE;
    return TRUE;
}

INT_PTR CALLBACK CreateSearchDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM)
{
    switch (msg) {
    /* handled here */
    case WM_INITDIALOG:
        return OnInitCreate(dialog);
    case WM_COMMAND:
        return OnCreateCommand(dialog, LOWORD(wParam));
    }
    /* everything else is the dialog manager's */
    return FALSE;
}
