/*
 * The query box's window procedure: Enter submits the query when the key is
 * released, the carriage-return character is swallowed, and any other
 * activity enables the search button again.
 */
#include "toolbar.h"

static HWND SearchButtonBeside(HWND queryBox)
{
    return GetDlgItem(GetParent(queryBox), TP_ID_SEARCH_BUTTON);
}

/* Typing, focus and the rest: the search button is usable again. */
static LRESULT OnOtherMessage(HWND queryBox, UINT msg, WPARAM wParam, LPARAM lParam)
{
    HWND button = SearchButtonBeside(queryBox);
    if (button)
        EnableWindow(button, TRUE);
    return PassOn(queryBox, msg, wParam, lParam);
}

/* The box is in a dialog or toolbar that would take Enter and Tab for
 * itself; it asks for every key. */
static LRESULT OnGetDlgCode(HWND queryBox, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return PassOn(queryBox, msg, wParam, lParam) | DLGC_WANTALLKEYS;
}

/* The key-down of Enter went to the edit; the submission waits for the
 * release, so one press submits once. */
static LRESULT OnKeyUp(HWND queryBox, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (wParam != VK_RETURN)
        return OnOtherMessage(queryBox, msg, wParam, lParam);
    SubmitQuery(GetParent(queryBox), nullptr);
    return 0;
}

static LRESULT OnChar(HWND queryBox, UINT msg, WPARAM wParam, LPARAM lParam)
{
    /* A one-line edit would only beep at a carriage return. */
    if (wParam == '\r')
        return 0;
    return OnOtherMessage(queryBox, msg, wParam, lParam);
}

static LRESULT OnDetach(HWND queryBox)
{
    RestoreWindowProc(queryBox);
    return 0;
}

LRESULT CALLBACK QueryBoxProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    /* handled here */
    case WM_GETDLGCODE:
        return OnGetDlgCode(window, msg, wParam, lParam);
    case WM_KEYUP:
        return OnKeyUp(window, msg, wParam, lParam);
    case WM_CHAR:
        return OnChar(window, msg, wParam, lParam);
    case TP_DETACH_MESSAGE:
        return OnDetach(window);
    case WM_NCDESTROY:
        return ForgetAndPassOn(window, msg, wParam, lParam);
    /* the search button is enabled, then passed on to the edit's procedure */
    default:
        return OnOtherMessage(window, msg, wParam, lParam);
    }
}
