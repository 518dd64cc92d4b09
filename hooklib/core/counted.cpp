/*
 * The record of the browser windows this process has counted in the attach
 * count: a property of the library's own on each counted top-level window.
 * A window is counted once however often its created event comes, and only
 * a counted window is counted down.
 */
#include "core.h"

/* The property's value names the counting process, so that a window that
 * another process marked is never taken for one of this process's. */
static HANDLE OwnMark(void)
{
    return (HANDLE)(ULONG_PTR)GetCurrentProcessId();
}

int IsCountedWindow(HWND window)
{
    return GetPropA(window, TP_COUNTED_PROPERTY) == OwnMark();
}

int CountWindow(HWND window)
{
    if (IsCountedWindow(window))
        return 0;
    /* Should the mark not stick, the window is counted all the same: it then
     * keeps the menu and the logo alive until the process ends, which is
     * safer than a teardown while its controls are still showing. */
    SetPropA(window, TP_COUNTED_PROPERTY, OwnMark());
    return 1;
}

int UncountWindow(HWND window)
{
    if (!IsCountedWindow(window))
        return 0;
    RemovePropA(window, TP_COUNTED_PROPERTY);
    return 1;
}
