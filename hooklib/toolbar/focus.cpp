/*
 * The keyboard's way into the search controls and out again: the search key
 * puts the focus into the query box of its browser window with the text
 * selected and remembers where the focus was; Esc takes it back there.
 */
#include "toolbar.h"

HWND TopLevelWindowOf(HWND window)
{
    while (window && (GetWindowLongA(window, GWL_STYLE) & WS_CHILD)) {
        HWND parent = GetParent(window);
        if (!parent)
            break;
        window = parent;
    }
    return window;
}

/* A query box of the library's, beside its search button, that the user
 * can type into now. */
static int IsUsableQueryBox(HWND window)
{
    return GetDlgCtrlID(window) == TP_ID_QUERY_BOX && IsWindowClass(window, "Edit") &&
           GetDlgItem(GetParent(window), TP_ID_SEARCH_BUTTON) && IsWindowVisible(window) &&
           IsWindowEnabled(window);
}

static BOOL CALLBACK FindQueryBoxProc(HWND window, LPARAM found)
{
    if (!IsUsableQueryBox(window))
        return TRUE;
    *(HWND *)found = window;
    return FALSE;
}

int FocusQueryBox(HWND frame)
{
    HWND queryBox = nullptr;
    EnumChildWindows(frame, FindQueryBoxProc, (LPARAM)&queryBox);
    if (!queryBox)
        return 0;
    /* Pressed again in the query box, the key keeps the first way back. */
    HWND previous = GetFocus();
    if (previous != queryBox) {
        if (previous)
            SetPropA(queryBox, TP_FOCUS_BACK_PROPERTY, previous);
        else
            RemovePropA(queryBox, TP_FOCUS_BACK_PROPERTY);
    }
    SetFocus(queryBox);
    if (GetFocus() != queryBox) {
        RemovePropA(queryBox, TP_FOCUS_BACK_PROPERTY);
        return 0;
    }
    SendMessageA(queryBox, EM_SETSEL, 0, -1);
    return 1;
}

/* The window the focus came from, while it is still a window of the same
 * browser window that can take the focus; a handle that has gone, or been
 * given to another window since, does not count. */
static HWND WayBack(HWND queryBox)
{
    HWND previous = (HWND)GetPropA(queryBox, TP_FOCUS_BACK_PROPERTY);
    RemovePropA(queryBox, TP_FOCUS_BACK_PROPERTY);
    if (!previous || previous == queryBox || !IsWindow(previous) ||
        TopLevelWindowOf(previous) != TopLevelWindowOf(queryBox) ||
        !IsWindowVisible(previous) || !IsWindowEnabled(previous))
        return nullptr;
    return previous;
}

void ReturnFocus(HWND queryBox)
{
    HWND target = WayBack(queryBox);
    if (!target) {
        /* The address box's edit, where the user types an address. */
        HWND addressBox = FindAddressBox(GetParent(queryBox));
        HWND edit = addressBox ? GetWindow(addressBox, GW_CHILD) : nullptr;
        target = edit ? edit : addressBox;
    }
    if (target)
        SetFocus(target);
}
