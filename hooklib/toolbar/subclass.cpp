/*
 * Subclassing by window property: a window's previous procedure is kept in
 * the property "KESTRAVADLL_DEFPROC" on the window itself, so no table of
 * subclassed windows is needed and no window is subclassed twice.
 */
#include "toolbar.h"

/* A previous procedure of 0 is stored as this value: a property of 0 could
 * not be told from an absent one. */
static const LONG_PTR kNoPreviousProc = 1;

void SubclassWindow(HWND window, WNDPROC proc)
{
    /* The first subclassing stays; its stored procedure is not touched. */
    if (GetPropA(window, TP_DEFPROC_PROPERTY))
        return;
    SetLastError(0);
    LONG_PTR previous = SetWindowLongPtrA(window, GWLP_WNDPROC, (LONG_PTR)proc);
    /* 0 with an error means the procedure was not replaced (a window of
     * another process refuses); the window is then not subclassed at all. */
    if (previous == 0 && GetLastError() != 0)
        return;
    HANDLE stored = (HANDLE)(previous ? previous : kNoPreviousProc);
    /* Without the property the previous procedure could never be called or
     * put back, so a window that cannot take it gets its procedure back. */
    if (!SetPropA(window, TP_DEFPROC_PROPERTY, stored))
        SetWindowLongPtrA(window, GWLP_WNDPROC, previous);
}

void RestoreWindowProc(HWND window)
{
    LONG_PTR stored = (LONG_PTR)GetPropA(window, TP_DEFPROC_PROPERTY);
    if (!stored)
        return;
    SetLastError(0);
    LONG_PTR replaced = SetWindowLongPtrA(window, GWLP_WNDPROC,
                                          stored == kNoPreviousProc ? 0 : stored);
    /* A window whose procedure could not be set back stays subclassed, and
     * keeps the property that says so. */
    if (replaced == 0 && GetLastError() != 0)
        return;
    ForgetProperties(window);
}

void ForgetProperties(HWND window)
{
    RemovePropA(window, TP_DEFPROC_PROPERTY);
    RemovePropA(window, TP_LAYOUT_WIDTH_PROPERTY);
    RemovePropA(window, TP_FOCUS_BACK_PROPERTY);
}

WNDPROC SavedWindowProc(HWND window)
{
    LONG_PTR stored = (LONG_PTR)GetPropA(window, TP_DEFPROC_PROPERTY);
    if (stored == kNoPreviousProc)
        return nullptr;
    return (WNDPROC)stored;
}

LRESULT PassOn(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    WNDPROC saved = SavedWindowProc(window);
    if (!saved)
        return DefWindowProcA(window, msg, wParam, lParam);
    return CallWindowProcA(saved, window, msg, wParam, lParam);
}

LRESULT ForgetAndPassOn(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    WNDPROC saved = SavedWindowProc(window);
    /* The window goes: nothing of the library's may stay on it. */
    ForgetProperties(window);
    if (!saved)
        return DefWindowProcA(window, msg, wParam, lParam);
    return CallWindowProcA(saved, window, msg, wParam, lParam);
}
