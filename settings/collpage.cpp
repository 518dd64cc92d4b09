/*
 * The Search Services page: the collections section, the services offered
 * to saved searches, as a list with add, edit, remove and move.
 */
#include "settings.h"

static void FillList(HWND page, MenuItem *select)
{
    HWND list = GetDlgItem(page, IDC_LIST);
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    for (MenuItem *item = doc.collectionsList; item; item = item->next) {
        if (item->kind == KIND_NONE)
            continue;
        char text[TP_TEXT_SIZE * 2];
        DescribeEntry(item, text, sizeof text);
        TextAppend(text, "  ", sizeof text);
        TextAppend(text, item->url, sizeof text);
        LRESULT at = SendMessageA(list, LB_ADDSTRING, 0, (LPARAM)text);
        SendMessageA(list, LB_SETITEMDATA, (WPARAM)at, (LPARAM)item);
        if (item == select)
            SendMessageA(list, LB_SETCURSEL, (WPARAM)at, 0);
    }
}

static MenuItem *SelectedService(HWND page)
{
    LRESULT at = SendDlgItemMessageA(page, IDC_LIST, LB_GETCURSEL, 0, 0);
    if (at == LB_ERR)
        return nullptr;
    return (MenuItem *)SendDlgItemMessageA(page, IDC_LIST, LB_GETITEMDATA, (WPARAM)at, 0);
}

static void OnServiceCommand(HWND page, int id)
{
    MenuItem *selected = SelectedService(page);
    if (id == IDC_ADD) {
        MenuItem *item = EditEntry(page, nullptr, 1, 1);
        if (item) {
            InsertEntry(item, selected, nullptr, &doc.collectionsList);
            FillList(page, item);
        }
        return;
    }
    if (!selected)
        return;
    if (id == IDC_EDIT) {
        if (EditEntry(page, selected, 1, 1))
            FillList(page, selected);
    } else if (id == IDC_REMOVE) {
        MenuItem *next = selected->next ? selected->next : selected->prev;
        RemoveEntry(selected);
        FillList(page, next);
    } else if (id == IDC_UP || id == IDC_DOWN) {
        if (MoveEntry(selected, id == IDC_UP ? -1 : 1))
            FillList(page, selected);
    }
}

INT_PTR CALLBACK CollectionsPageProc(HWND page, UINT msg, WPARAM wParam, LPARAM)
{
    switch (msg) {
    /* handled here */
    case WM_INITDIALOG:
        FillList(page, nullptr);
        return FALSE;
    case WM_COMMAND:
        if (HIWORD(wParam) != BN_CLICKED || LOWORD(wParam) == IDC_LIST)
            return FALSE;
        OnServiceCommand(page, LOWORD(wParam));
        return TRUE;
    }
    /* everything else is the dialog manager's */
    return FALSE;
}
