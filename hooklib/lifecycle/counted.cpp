/*
 * The record of the browser windows this process has counted in the attach
 * count: a small table in the library state, so that nothing of it is left
 * on the browser's windows. A window is counted once however often its
 * created event comes, and only a counted window is counted down.
 */
#include "lifecycle.h"

static int FindCounted(HWND window)
{
    for (int i = 0; i < TP_COUNTED_WINDOWS; i++) {
        if (lifecycleState.countedWindows[i] == window)
            return i;
    }
    return -1;
}

/* A counted window that went while no hook watched (the host was closed and
 * started again meanwhile) never sends its destroyed event; its slot is
 * given up and it leaves the count. */
static void ForgetVanishedWindows(void)
{
    for (int i = 0; i < TP_COUNTED_WINDOWS; i++) {
        HWND window = lifecycleState.countedWindows[i];
        if (window && !IsWindow(window)) {
            lifecycleState.countedWindows[i] = nullptr;
            if (lifecycleState.attachCount > 0)
                lifecycleState.attachCount--;
        }
    }
}

int IsCountedWindow(HWND window)
{
    return window && FindCounted(window) >= 0;
}

int CountWindow(HWND window)
{
    if (IsCountedWindow(window))
        return 0;
    ForgetVanishedWindows();
    int free = -1;
    for (int i = 0; free < 0 && i < TP_COUNTED_WINDOWS; i++) {
        if (!lifecycleState.countedWindows[i])
            free = i;
    }
    /* With every slot taken the window is counted all the same, and never
     * counted down: it keeps the menu and the logo alive until the process
     * ends, which is safer than a teardown while its controls still show. */
    if (free >= 0)
        lifecycleState.countedWindows[free] = window;
    return 1;
}

int UncountWindow(HWND window)
{
    int slot = window ? FindCounted(window) : -1;
    if (slot < 0)
        return 0;
    lifecycleState.countedWindows[slot] = nullptr;
    return 1;
}

int CountedWindowsOfThread(DWORD threadId)
{
    int count = 0;
    for (int i = 0; i < TP_COUNTED_WINDOWS; i++) {
        HWND window = lifecycleState.countedWindows[i];
        if (window && GetWindowThreadProcessId(window, nullptr) == threadId)
            count++;
    }
    return count;
}
