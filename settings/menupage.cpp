/*
 * The Search Menu page: the main-menu section and the sections its submenus
 * name, as a tree showing each entry's kind, with add, edit, remove, move
 * and the choice of the first search service.
 */
#include "settings.h"

static void InsertTree(HWND tree, HTREEITEM parent, MenuItem *first, MenuItem *select,
                       HTREEITEM *selected)
{
    for (MenuItem *item = first; item; item = item->next) {
        if (item->kind == KIND_NONE)
            continue;
        char text[TP_TEXT_SIZE + 64];
        DescribeEntry(item, text, sizeof text);
        TVINSERTSTRUCTA insert;
        ZeroBytes(&insert, sizeof insert);
        insert.hParent = parent;
        insert.hInsertAfter = TVI_LAST;
        insert.item.mask = TVIF_TEXT | TVIF_PARAM;
        insert.item.pszText = text;
        insert.item.lParam = (LPARAM)item;
        HTREEITEM node = (HTREEITEM)SendMessageA(tree, TVM_INSERTITEMA, 0, (LPARAM)&insert);
        if (item == select)
            *selected = node;
        if (item->kind == KIND_PULLRIGHT && node) {
            InsertTree(tree, node, item->children, select, selected);
            SendMessageA(tree, TVM_EXPAND, TVE_EXPAND, (LPARAM)node);
        }
    }
}

static void FillTree(HWND page, MenuItem *select)
{
    HWND tree = GetDlgItem(page, IDC_TREE);
    HTREEITEM selected = nullptr;
    SendMessageA(tree, WM_SETREDRAW, FALSE, 0);
    SendMessageA(tree, TVM_DELETEITEM, 0, (LPARAM)TVI_ROOT);
    InsertTree(tree, TVI_ROOT, doc.mainMenuList, select, &selected);
    SendMessageA(tree, WM_SETREDRAW, TRUE, 0);
    if (selected)
        SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, (LPARAM)selected);
    InvalidateRect(tree, nullptr, TRUE);
}

static MenuItem *SelectedEntry(HWND page)
{
    HWND tree = GetDlgItem(page, IDC_TREE);
    TVITEMA item;
    ZeroBytes(&item, sizeof item);
    item.hItem = (HTREEITEM)SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CARET, 0);
    item.mask = TVIF_PARAM;
    if (!item.hItem || !SendMessageA(tree, TVM_GETITEMA, 0, (LPARAM)&item))
        return nullptr;
    return (MenuItem *)item.lParam;
}

static void Tell(HWND page, const char *text)
{
    SetDlgItemTextA(GetParent(page), IDC_STATUS, text);
}

/* A new entry goes after the one selected; with a submenu selected, at the
 * end of that submenu; with nothing selected, at the end of the menu. */
static void AddEntry(HWND page)
{
    MenuItem *selected = SelectedEntry(page);
    int into = selected && selected->kind == KIND_PULLRIGHT;
    int depth = selected ? EntryDepth(selected) + into : 1;
    MenuItem *item = EditEntry(page, nullptr, 0, depth);
    if (!item)
        return;
    InsertEntry(item, into ? nullptr : selected, into ? selected : nullptr, &doc.mainMenuList);
    FillTree(page, item);
}

static void OnMenuCommand(HWND page, int id)
{
    MenuItem *selected = SelectedEntry(page);
    if (id == IDC_ADD) {
        AddEntry(page);
        return;
    }
    if (!selected) {
        Tell(page, "Select an entry first.");
        return;
    }
    Tell(page, "");
    if (id == IDC_EDIT) {
        if (EditEntry(page, selected, 0, EntryDepth(selected)))
            FillTree(page, selected);
    } else if (id == IDC_REMOVE) {
        MenuItem *next = selected->next ? selected->next : selected->prev;
        if (!next)
            next = selected->parent;
        RemoveEntry(selected);
        FillTree(page, next);
    } else if (id == IDC_UP || id == IDC_DOWN) {
        if (MoveEntry(selected, id == IDC_UP ? -1 : 1))
            FillTree(page, selected);
    } else if (id == IDC_FIRST) {
        if (!IsSearchService(selected->kind)) {
            Tell(page, "Only a search service can be the first search service.");
            return;
        }
        MoveToFront(selected);
        FillTree(page, selected);
    }
}

INT_PTR CALLBACK MenuPageProc(HWND page, UINT msg, WPARAM wParam, LPARAM)
{
    switch (msg) {
    /* handled here */
    case WM_INITDIALOG:
        FillTree(page, doc.mainMenuList);
        return FALSE;
    case WM_COMMAND:
        if (HIWORD(wParam) != BN_CLICKED)
            return FALSE;
        OnMenuCommand(page, LOWORD(wParam));
        return TRUE;
    }
    /* everything else is the dialog manager's */
    return FALSE;
}
