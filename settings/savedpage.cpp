/*
 * The Saved Searches page: the saved searches of the saved-searches file,
 * edited and removed under the rules of the add-on's Edit Search dialog:
 * a label, a query and a search service it offers, a search address that
 * fits, and a section that still holds them all.
 */
#include "settings.h"

static void FillSaved(HWND page, MenuItem *select)
{
    HWND list = GetDlgItem(page, IDC_SAVED_LIST);
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    if (!doc.savedSearchAnchor)
        return;
    for (MenuItem *item = doc.savedSearchAnchor->next; item; item = item->next) {
        if (!IsSavedSearchEntry(item->kind))
            continue;
        char text[TP_TEXT_SIZE * 3 + 8];
        TextCopy(text, item->label, sizeof text);
        TextAppend(text, "   (", sizeof text);
        TextAppend(text, item->collectionLabel, sizeof text);
        TextAppend(text, ": ", sizeof text);
        TextAppend(text, item->query, sizeof text);
        TextAppend(text, ")", sizeof text);
        LRESULT at = SendMessageA(list, LB_ADDSTRING, 0, (LPARAM)text);
        SendMessageA(list, LB_SETITEMDATA, (WPARAM)at, (LPARAM)item);
        if (item == select)
            SendMessageA(list, LB_SETCURSEL, (WPARAM)at, 0);
    }
}

static MenuItem *SelectedSaved(HWND page)
{
    LRESULT at = SendDlgItemMessageA(page, IDC_SAVED_LIST, LB_GETCURSEL, 0, 0);
    if (at == LB_ERR)
        return nullptr;
    return (MenuItem *)SendDlgItemMessageA(page, IDC_SAVED_LIST, LB_GETITEMDATA, (WPARAM)at, 0);
}

static INT_PTR OnInitSavedEdit(HWND dialog, MenuItem *item)
{
    SetWindowLongPtrA(dialog, DWLP_USER, (LONG_PTR)item);
    SendDlgItemMessageA(dialog, IDC_LABEL, EM_LIMITTEXT, 2 * TP_TEXT_SIZE, 0);
    SendDlgItemMessageA(dialog, IDC_QUERY, EM_LIMITTEXT, 2 * TP_TEXT_SIZE, 0);
    SetDlgItemTextA(dialog, IDC_LABEL, item->label);
    SetDlgItemTextA(dialog, IDC_QUERY, item->query);
    for (MenuItem *service = doc.collectionsList; service; service = service->next)
        if (service->kind != KIND_NONE)
            SendDlgItemMessageA(dialog, IDC_COLLECTION, CB_ADDSTRING, 0, (LPARAM)service->label);
    MenuItem *collection = FindCollectionByLabel(doc.collectionsList, item->collectionLabel);
    if (collection)
        SendDlgItemMessageA(dialog, IDC_COLLECTION, CB_SELECTSTRING, (WPARAM)-1,
                            (LPARAM)collection->label);
    return TRUE;
}

/* Every field is checked, so every message shows at once; nothing changes
 * while one shows. */
static void OnSavedOk(HWND dialog, MenuItem *item)
{
    char label[TP_TEXT_SIZE], query[TP_TEXT_SIZE], service[TP_TEXT_SIZE], url[TP_TEXT_SIZE];
    int ok = ReadField(dialog, IDC_LABEL, label, 1);
    ok &= ReadField(dialog, IDC_QUERY, query, 1);
    GetDlgItemTextA(dialog, IDC_COLLECTION, service, sizeof service);
    MenuItem *collection =
        service[0] ? FindCollectionByLabel(doc.collectionsList, service) : nullptr;
    const char *problem = nullptr;
    int refusal = ok && collection ? SavedSearchRefusal(doc.savedSearchAnchor, item, label,
                                                        collection, query, url)
                                   : SAVED_ACCEPTED;
    if (!collection)
        problem = "Choose one of the search services.";
    else if (refusal == SAVED_URL_TOO_LONG)
        problem = "The search address would be longer than " TP_SPELLED(TP_TEXT_LIMIT)
                  " characters.";
    else if (refusal == SAVED_SECTION_FULL)
        problem = "The saved searches would no longer fit the file's section.";
    ShowFieldMessage(dialog, IDC_COLLECTION, problem);
    if (!ok || problem)
        return;
    TextCopy(item->label, label, sizeof item->label);
    TextCopy(item->collectionLabel, collection->label, sizeof item->collectionLabel);
    TextCopy(item->query, query, sizeof item->query);
    doc.savedChanged = 1;
    EndDialog(dialog, 1);
}

static INT_PTR CALLBACK SavedDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam)
{
    MenuItem *item = (MenuItem *)GetWindowLongPtrA(dialog, DWLP_USER);
    switch (msg) {
    /* handled here */
    case WM_INITDIALOG:
        return OnInitSavedEdit(dialog, (MenuItem *)lParam);
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK && item)
            OnSavedOk(dialog, item);
        else if (LOWORD(wParam) == IDCANCEL)
            EndDialog(dialog, 0);
        else
            return FALSE;
        return TRUE;
    }
    /* everything else is the dialog manager's */
    return FALSE;
}

static void RemoveSaved(MenuItem *item)
{
    MenuItem *before = item->prev;
    if (!before)
        return;
    before->next = item->next;
    if (item->next)
        item->next->prev = before;
    item->next = item->prev = nullptr;
    FreeItems(&item, 0);
    doc.savedChanged = 1;
}

static void OnSavedCommand(HWND page, int id)
{
    MenuItem *selected = SelectedSaved(page);
    if (!selected)
        return;
    if (id == IDC_EDIT) {
        if (DialogBoxParamA(GetModuleHandleA(nullptr), TPS_SAVED_DIALOG, page, SavedDlgProc,
                            (LPARAM)selected) == 1)
            FillSaved(page, selected);
    } else if (id == IDC_REMOVE) {
        MenuItem *next = selected->next;
        RemoveSaved(selected);
        FillSaved(page, next);
    }
}

INT_PTR CALLBACK SavedPageProc(HWND page, UINT msg, WPARAM wParam, LPARAM)
{
    switch (msg) {
    /* handled here */
    case WM_INITDIALOG:
        FillSaved(page, nullptr);
        return FALSE;
    case WM_COMMAND:
        if (HIWORD(wParam) != BN_CLICKED || LOWORD(wParam) == IDC_SAVED_LIST)
            return FALSE;
        OnSavedCommand(page, LOWORD(wParam));
        return TRUE;
    }
    /* everything else is the dialog manager's */
    return FALSE;
}
