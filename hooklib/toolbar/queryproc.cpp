/*
 * The query box's window procedure: Enter submits the query when the key is
 * released, the carriage-return character is swallowed, Shift+F10, the
 * context-menu key and Alt+Down open the search menu, Esc gives the focus
 * back, Tab hands it to the search button, Up and Down step through the
 * recent searches, and any other activity enables the search button again.
 */
#include "toolbar.h"

static HWND SearchButtonBeside(HWND queryBox)
{
    return SearchButtonOf(GetParent(queryBox));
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

static LRESULT OnChar(HWND queryBox, UINT msg, WPARAM wParam, LPARAM lParam)
{
    /* A one-line edit would only beep at a carriage return, and at the
     * characters of the Esc and Tab keys, which were acted on at key-down. */
    if (wParam == '\r' || wParam == 27 || wParam == '\t')
        return 0;
    EndRecentStep(queryBox);
    return OnOtherMessage(queryBox, msg, wParam, lParam);
}

/* The keyboard's three ways to the search menu: Shift+F10 and the
 * context-menu key, as for any context menu, and Alt+Down, as for a drop-down
 * list. F10 comes as a system key whether Alt is held or not. */
static int IsMenuKey(UINT msg, WPARAM key, LPARAM lParam)
{
    int alt = (HIWORD(lParam) & KF_ALTDOWN) != 0;
    if (key == VK_APPS)
        return msg == WM_KEYDOWN;
    if (key == VK_F10)
        return GetKeyState(VK_SHIFT) < 0 && !alt;
    if (key == VK_DOWN)
        return msg == WM_SYSKEYDOWN && alt;
    return 0;
}

/* The menu opens below the search button. Without a button or a search menu
 * the key is the edit's. */
static int OpenMenu(HWND queryBox)
{
    HWND button = SearchButtonBeside(queryBox);
    return button && ShowSearchMenu(button);
}

static LRESULT OnKeyDown(HWND queryBox, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (IsMenuKey(msg, wParam, lParam) && OpenMenu(queryBox))
        return 0;
    if (msg == WM_KEYDOWN && wParam == VK_ESCAPE) {
        ReturnFocus(queryBox);
        return 0;
    }
    if (msg == WM_KEYDOWN && (wParam == VK_UP || wParam == VK_DOWN) &&
        StepRecentSearches(queryBox, wParam == VK_UP))
        return 0;
    /* Any other key edits or moves: the text is the user's again. */
    EndRecentStep(queryBox);
    if (msg == WM_KEYDOWN && wParam == VK_RETURN)
        toolbarState.enterPressedIn = queryBox;
    HWND button = SearchButtonBeside(queryBox);
    if (msg == WM_KEYDOWN && wParam == VK_TAB && button && IsWindowVisible(button) &&
        IsWindowEnabled(button)) {
        SetFocus(button);
        return 0;
    }
    return OnOtherMessage(queryBox, msg, wParam, lParam);
}

/* The releases of the menu keys are swallowed as well: passed on, the
 * system would make a context-menu message or enter the menu bar from them. */
static LRESULT OnOtherKeyUp(HWND queryBox, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (wParam == VK_APPS || (wParam == VK_F10 && GetKeyState(VK_SHIFT) < 0))
        return 0;
    return OnOtherMessage(queryBox, msg, wParam, lParam);
}

/* The key-down of Enter went to the edit; the submission waits for the
 * release, so one press submits once. A release whose press this box did not
 * see is not a submission: the press chose an entry of the search menu, and
 * the menu gave the focus back to the box before the key came up. */
static LRESULT OnKeyUp(HWND queryBox, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (wParam != VK_RETURN)
        return OnOtherKeyUp(queryBox, msg, wParam, lParam);
    int pressedHere = toolbarState.enterPressedIn == queryBox;
    toolbarState.enterPressedIn = nullptr;
    if (!pressedHere)
        return OnOtherMessage(queryBox, msg, wParam, lParam);
    SubmitQuery(GetParent(queryBox), nullptr);
    return 0;
}

/* A context menu asked for from the keyboard (no mouse position) is the
 * search menu; one asked for with the mouse is the edit's own. */
static LRESULT OnContextMenu(HWND queryBox, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (lParam == -1 && OpenMenu(queryBox))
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
    case WM_CHAR:
        return OnChar(window, msg, wParam, lParam);
    case TP_DETACH_MESSAGE:
        return OnDetach(window);
    case WM_NCDESTROY:
        return ForgetAndPassOn(window, msg, wParam, lParam);
    /* handled here when they are the box's own keys, else passed on */
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        return OnKeyDown(window, msg, wParam, lParam);
    case WM_KEYUP:
        return OnKeyUp(window, msg, wParam, lParam);
    case WM_SYSKEYUP:
        return OnOtherKeyUp(window, msg, wParam, lParam);
    case WM_CONTEXTMENU:
        return OnContextMenu(window, msg, wParam, lParam);
    /* the search button is enabled, then passed on to the edit's procedure */
    default:
        return OnOtherMessage(window, msg, wParam, lParam);
    }
}
