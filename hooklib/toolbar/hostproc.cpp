/*
 * The toolbar host's window procedure, in front of the browser's own: keeps
 * the search controls laid out on every resize and repaint, submits on Enter,
 * hands search-menu commands to their handler, and carries out the library's
 * two private messages. The search button submits on its own (buttonproc.cpp):
 * it keeps the press from the button, which therefore never sends its
 * command here.
 */
#include "toolbar.h"

/* Most messages end here: the search button found when the message arrived
 * is enabled, and the browser's procedure gets the message unchanged. */
static LRESULT EnableAndPassOn(HWND host, HWND button, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (button)
        EnableWindow(button, TRUE);
    return PassOn(host, msg, wParam, lParam);
}

/* A resize always asks for a layout; a repaint only when the toolbar
 * changed since the last one. */
static LRESULT OnSizeOrPaint(HWND host, HWND button, UINT msg, WPARAM wParam, LPARAM lParam)
{
    AskForLayout(host, msg == WM_SIZE);
    return EnableAndPassOn(host, button, msg, wParam, lParam);
}

/* The host's coming rectangle is noted while it is sized (relayout.cpp),
 * for the address box it sizes meanwhile (TakeLayoutWidth, layout.cpp). */
static LRESULT OnPosChanging(HWND host, HWND button, UINT msg, WPARAM wParam, LPARAM lParam)
{
    NoteHostSizing(host, (const WINDOWPOS *)lParam);
    LRESULT result = EnableAndPassOn(host, button, msg, wParam, lParam);
    NoteHostSizing(host, nullptr);
    return result;
}

/* Enter submits first; the key still reaches the browser afterwards. */
static LRESULT OnKeyDown(HWND host, HWND button, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (wParam == VK_RETURN) {
        SubmitQuery(host, nullptr);
        AskForLayout(host, 1);
    }
    return EnableAndPassOn(host, button, msg, wParam, lParam);
}

/* An extended combo box takes every notification it does not know for one
 * of its own edit's, passes it to its parent and then moves the focus into
 * its edit. The query box's notifications (focus gained, text changed) are
 * kept from it, or the query box could never keep the focus while the user
 * types. */
static int IsQueryBoxNotice(HWND host, int code, int id, LPARAM lParam)
{
    return code != 0 && id == TP_ID_QUERY_BOX && lParam &&
           (HWND)lParam == GetDlgItem(host, TP_ID_QUERY_BOX) &&
           (HostTraits(host) & HOST_TAKES_NOTICES);
}

int CarryOutMenuCommand(HWND host, int id)
{
    char page[TP_ADDRESS_LIMIT + 1];
    char url[TP_URL_SIZE];
    ReadPageAddress(host, page);
    int handled = HandleMenuCommand(host, id, page, url, sizeof url);
    if (url[0] != '\0')
        SubmitQuery(host, url);
    return handled;
}

static LRESULT OnCommand(HWND host, HWND button, UINT msg, WPARAM wParam, LPARAM lParam)
{
    int code = HIWORD(wParam);
    int id = LOWORD(wParam);
    int handled = 0;
    if (IsQueryBoxNotice(host, code, id, lParam))
        handled = 1;
    else if (code == 0 && id >= TP_FIRST_COMMAND_ID && id <= TP_LAST_COMMAND_ID)
        handled = CarryOutMenuCommand(host, id);
    if (!handled)
        return EnableAndPassOn(host, button, msg, wParam, lParam);
    if (button)
        EnableWindow(button, TRUE);
    return 0;
}

static LRESULT OnRelayout(HWND host, HWND button, UINT msg, WPARAM wParam, LPARAM lParam)
{
    RunQueuedLayout(host);
    return EnableAndPassOn(host, button, msg, wParam, lParam);
}

/* The browser's procedure comes back first, so the destruction of the
 * controls is seen by the browser alone. */
static LRESULT OnDetach(HWND host)
{
    RestoreWindowProc(host);
    ForgetLayout(host);
    HWND queryBox = GetDlgItem(host, TP_ID_QUERY_BOX);
    if (queryBox)
        DestroyWindow(queryBox);
    HWND button = GetDlgItem(host, TP_ID_SEARCH_BUTTON);
    if (button)
        DestroyWindow(button);
    return 0;
}

static LRESULT OnNcDestroy(HWND host, UINT msg, WPARAM wParam, LPARAM lParam)
{
    ForgetLayout(host);
    return ForgetAndPassOn(host, msg, wParam, lParam);
}

extern "C" LRESULT CALLBACK WindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    HWND button = SearchButtonOf(window);
    /* handled here: the settings program's request to read the settings
     * again (a registered message, so it cannot be a case below) */
    if (msg == ReloadMessage())
        return OnReloadMessage(window, wParam, lParam);
    switch (msg) {
    /* handled here, not passed on */
    case TP_DETACH_MESSAGE:
        return OnDetach(window);
    /* acted on, then passed on to the browser's procedure */
    case WM_SIZE:
    case WM_PAINT:
        return OnSizeOrPaint(window, button, msg, wParam, lParam);
    case WM_WINDOWPOSCHANGING:
        return OnPosChanging(window, button, msg, wParam, lParam);
    case WM_KEYDOWN:
        return OnKeyDown(window, button, msg, wParam, lParam);
    case WM_COMMAND:
        return OnCommand(window, button, msg, wParam, lParam);
    case TP_RELAYOUT_MESSAGE:
        return OnRelayout(window, button, msg, wParam, lParam);
    case WM_NCDESTROY:
        return OnNcDestroy(window, msg, wParam, lParam);
    /* passed on to the browser's procedure */
    default:
        return EnableAndPassOn(window, button, msg, wParam, lParam);
    }
}
