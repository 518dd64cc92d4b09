/*
 * The search button's window procedure: a left press submits the query, a
 * right press (or Space or Enter while the button has the focus) opens the
 * search menu below the button, and mouse messages are relayed to the
 * tooltip, which asks here for its text.
 */
#include "toolbar.h"

/* The tooltip learns of the mouse only through the messages relayed to it;
 * the button itself never sees them, so it is never pressed or captured.
 * Each button relays to its own thread's tooltip, which knows it. */
static LRESULT RelayToTooltip(HWND button, UINT msg, WPARAM wParam, LPARAM lParam)
{
    HWND tooltip = ButtonTooltip(button);
    if (!tooltip)
        return PassOn(button, msg, wParam, lParam);
    MSG relayed;
    ZeroBytes(&relayed, sizeof relayed);
    relayed.hwnd = button;
    relayed.message = msg;
    relayed.wParam = wParam;
    relayed.lParam = lParam;
    SendMessageA(tooltip, TTM_RELAYEVENT, 0, (LPARAM)&relayed);
    return 0;
}

static LRESULT OnNotify(HWND button, UINT msg, WPARAM wParam, LPARAM lParam)
{
    NMHDR *header = (NMHDR *)lParam;
    if (header && header->code == TTN_NEEDTEXTA)
        ((NMTTDISPINFOA *)lParam)->lpszText = (LPSTR)TP_TOOLTIP_TEXT;
    return PassOn(button, msg, wParam, lParam);
}

static LRESULT OnLeftButtonDown(HWND button)
{
    SubmitQuery(GetParent(button), nullptr);
    return 0;
}

int ShowSearchMenu(HWND button)
{
    if (!menuState.searchMenu)
        return 0;
    HWND host = GetParent(button);
    RECT rect;
    GetWindowRect(button, &rect);
    UpdateMenuChecks();
    /* A reload asked for while the menu is up waits until it has closed:
     * the menu and its records stay whole while they are shown. */
    BeginModal();
    TrackPopupMenuEx(menuState.searchMenu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON,
                     rect.left, rect.bottom, host, nullptr);
    EndModal(host);
    /* The controls may have gone while the menu was up; without a query box
     * the focus is left where it is. */
    HWND queryBox = GetDlgItem(host, TP_ID_QUERY_BOX);
    if (queryBox)
        SetFocus(queryBox);
    return 1;
}

static LRESULT OnRightButtonDown(HWND button, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (!ShowSearchMenu(button))
        return PassOn(button, msg, wParam, lParam);
    return 0;
}

/* The button wants every key, so that a dialog toolbar's keyboard handling
 * leaves Enter, Tab and Esc to it. */
static LRESULT OnGetDlgCode(HWND button, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return PassOn(button, msg, wParam, lParam) | DLGC_WANTALLKEYS;
}

/* With the focus on the button, Space or Enter opens the search menu, as a
 * right click does, when the key is released, as a button is clicked: by
 * then the character the key made has been delivered, and does not reach
 * the menu. Neither the press nor the release reaches the button, so it is
 * never clicked by them. Tab goes back to the query box, Esc to where the
 * search key came from. */
static LRESULT OnKey(HWND button, UINT msg, WPARAM wParam, LPARAM lParam)
{
    HWND queryBox = GetDlgItem(GetParent(button), TP_ID_QUERY_BOX);
    switch (wParam) {
    case VK_SPACE:
    case VK_RETURN:
        /* Without a search menu the button keeps its own keys. */
        if (!menuState.searchMenu)
            break;
        if (msg == WM_KEYUP)
            ShowSearchMenu(button);
        return 0;
    case VK_TAB:
        if (msg == WM_KEYDOWN && queryBox) {
            SetFocus(queryBox);
            return 0;
        }
        break;
    case VK_ESCAPE:
        if (msg == WM_KEYDOWN && queryBox) {
            ReturnFocus(queryBox);
            return 0;
        }
        break;
    }
    return PassOn(button, msg, wParam, lParam);
}

/* The thread's tooltip outlives the button; the button stops being a tool
 * of it. */
static LRESULT OnDestroy(HWND button, UINT msg, WPARAM wParam, LPARAM lParam)
{
    ForgetButtonTool(button);
    return PassOn(button, msg, wParam, lParam);
}

/* The characters of Space and Enter belong to the keys that open the menu. */
static LRESULT OnChar(HWND button, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (menuState.searchMenu && (wParam == ' ' || wParam == '\r'))
        return 0;
    return PassOn(button, msg, wParam, lParam);
}

static LRESULT OnDetach(HWND button)
{
    RestoreWindowProc(button);
    return 0;
}

LRESULT CALLBACK SearchButtonProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    /* handled here, not passed on (passed on when there is no tooltip or no
     * search menu) */
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
        return RelayToTooltip(window, msg, wParam, lParam);
    case WM_LBUTTONDOWN:
        return OnLeftButtonDown(window);
    case WM_RBUTTONDOWN:
        return OnRightButtonDown(window, msg, wParam, lParam);
    case TP_DETACH_MESSAGE:
        return OnDetach(window);
    /* handled here when they are the button's keys, else passed on */
    case WM_KEYDOWN:
    case WM_KEYUP:
        return OnKey(window, msg, wParam, lParam);
    case WM_CHAR:
        return OnChar(window, msg, wParam, lParam);
    /* looked at, then passed on */
    case WM_GETDLGCODE:
        return OnGetDlgCode(window, msg, wParam, lParam);
    case WM_NOTIFY:
        return OnNotify(window, msg, wParam, lParam);
    case WM_DESTROY:
        return OnDestroy(window, msg, wParam, lParam);
    case WM_NCDESTROY:
        return ForgetAndPassOn(window, msg, wParam, lParam);
    /* passed on to the button's own procedure */
    default:
        return PassOn(window, msg, wParam, lParam);
    }
}
