/*
 * The search button's window procedure: a left press submits the query, a
 * right press opens the search menu below the button, and mouse messages are
 * relayed to the tooltip, which asks here for its text.
 */
#include "toolbar.h"

static BOOL TooltipExists(void)
{
    return lib.tooltipWindow && IsWindow(lib.tooltipWindow);
}

/* The tooltip learns of the mouse only through the messages relayed to it;
 * the button itself never sees them, so it is never pressed or captured. */
static LRESULT RelayToTooltip(HWND button, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (!TooltipExists())
        return PassOn(button, msg, wParam, lParam);
    MSG relayed;
    ZeroBytes(&relayed, sizeof relayed);
    relayed.hwnd = button;
    relayed.message = msg;
    relayed.wParam = wParam;
    relayed.lParam = lParam;
    SendMessageA(lib.tooltipWindow, TTM_RELAYEVENT, 0, (LPARAM)&relayed);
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

/* The menu opens with its top-left corner at the button's lower-left corner
 * and sends the chosen command to the toolbar host. */
static LRESULT OnRightButtonDown(HWND button, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (!lib.searchMenu)
        return PassOn(button, msg, wParam, lParam);
    HWND host = GetParent(button);
    RECT rect;
    GetWindowRect(button, &rect);
    UpdateMenuChecks();
    /* A reload asked for while the menu is up waits until it has closed:
     * the menu and its records stay whole while they are shown. */
    BeginModal();
    TrackPopupMenuEx(lib.searchMenu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON, rect.left,
                     rect.bottom, host, nullptr);
    EndModal(host);
    /* The controls may have gone while the menu was up; without a query box
     * the focus is left where it is. */
    HWND queryBox = GetDlgItem(host, TP_ID_QUERY_BOX);
    if (queryBox)
        SetFocus(queryBox);
    return 0;
}

/* The button's tooltip is not destroyed with it by the system (its owner is
 * the browser's frame), so it goes here; the process forgets it. */
static LRESULT OnDestroy(HWND button, UINT msg, WPARAM wParam, LPARAM lParam)
{
    HWND tooltip = (HWND)GetPropA(button, TP_TOOLTIP_PROPERTY);
    RemovePropA(button, TP_TOOLTIP_PROPERTY);
    if (tooltip) {
        if (lib.tooltipWindow == tooltip)
            lib.tooltipWindow = nullptr;
        DestroyWindow(tooltip);
    }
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
    /* looked at, then passed on */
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
