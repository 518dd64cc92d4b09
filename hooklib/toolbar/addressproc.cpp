/*
 * The procedure the layout gives the browser's address box: when the
 * browser resizes the box, the toolbar host is asked to lay out again; in a
 * host that sizes the box to its own width, the box takes the layout's
 * width in that same move.
 */
#include "toolbar.h"

static LRESULT OnPosChanging(HWND addressBox, UINT msg, WPARAM wParam, LPARAM lParam)
{
    TakeLayoutWidth(addressBox, (WINDOWPOS *)lParam);
    return PassOn(addressBox, msg, wParam, lParam);
}

static LRESULT OnSize(HWND addressBox, UINT msg, WPARAM wParam, LPARAM lParam)
{
    /* The layout's own resizing of the box asks for no further layout. */
    AskForLayout(GetParent(addressBox), 1);
    return PassOn(addressBox, msg, wParam, lParam);
}

static LRESULT OnDetach(HWND addressBox)
{
    RestoreWindowProc(addressBox);
    return 0;
}

LRESULT CALLBACK AddressBoxProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    /* handled here */
    case TP_DETACH_MESSAGE:
        return OnDetach(window);
    /* looked at, then passed on */
    case WM_WINDOWPOSCHANGING:
        return OnPosChanging(window, msg, wParam, lParam);
    case WM_SIZE:
        return OnSize(window, msg, wParam, lParam);
    case WM_NCDESTROY:
        return ForgetAndPassOn(window, msg, wParam, lParam);
    /* passed on to the browser's procedure */
    default:
        return PassOn(window, msg, wParam, lParam);
    }
}
