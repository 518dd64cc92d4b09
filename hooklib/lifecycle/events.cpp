/*
 * Where the system's window events enter the library: the two hook
 * procedures, and the attach and detach sequences they run for browser
 * windows that open and close in this process.
 */
#include "lifecycle.h"

/* Prepares what all browser windows of the process share, attaches every
 * toolbar host inside the window and counts the window. Runs at every
 * created event of the window: Windows NT sends one each time an unowned
 * window is shown after being hidden, and Wine one at the end of
 * CreateWindowEx. A repeated event refreshes the shared things and walks the
 * window again (a toolbar attached before fails the census, so only one that
 * came since gets controls), but counts the window only once. */
void AttachSequence(HWND window)
{
    CheckPlatform(&foundationState.newShellFlag, &foundationState.platformId);
    /* The first browser window of the process builds the search menu (the
     * settings are loaded then, before the logo is looked at); a later one
     * reads the remembered search again. */
    if (!menuState.searchMenu)
        RebuildSearchMenu();
    else
        RefreshRememberedSearch();
    if (!toolbarState.logoBitmap)
        LoadLogoBitmap();
    EnumChildWindows(window, ToolbarEnumProc, PASS_ATTACH);
    /* Counted whether or not a toolbar host was found; its thread is
     * watched for the search key from now on. */
    if (CountWindow(window))
        lifecycleState.attachCount++;
    WatchThreadKeys(window);
}

/* Counts a departing window down, if this process counted it, and releases
 * the shared things when it was the last. A window that was never counted
 * (it was there before the hook reached the process) changes nothing, and
 * a counted one is counted down even when its title no longer looks like a
 * browser's; so no teardown comes while counted windows still show their
 * controls, and the count never falls below 0. The window's own children,
 * the subclassed ones among them, go with it. */
void DetachSequence(HWND window)
{
    if (!UncountWindow(window))
        return;
    ReleaseThreads();
    if (lifecycleState.attachCount > 0)
        lifecycleState.attachCount--;
    if (lifecycleState.attachCount != 0)
        return;
    FreeSearchMenu();
    menuState.searchMenu = nullptr;
    menuState.currentSearch = nullptr;
    if (toolbarState.logoBitmap)
        DeleteObject(toolbarState.logoBitmap);
    toolbarState.logoBitmap = nullptr;
}

/* One top-level window created or destroyed, for either hook procedure.
 * Returns 1 when a browser window was created and attached. */
static int WindowEvent(int event, HWND window)
{
    if (event == HSHELL_WINDOWCREATED) {
        if (!IsBrowserWindow(window))
            return 0;
        AttachSequence(window);
        return 1;
    }
    if (event == HSHELL_WINDOWDESTROYED)
        DetachSequence(window);
    return 0;
}

/* The WH_SHELL hook procedure, on Windows NT and every platform but the
 * Windows 95 family. A new browser window is posted a WM_ACTIVATE naming
 * itself once it is attached; a frame that leaves the message to the
 * default window procedure takes the keyboard focus with it. No other
 * window gets it: a program that makes a hidden helper window while the
 * user types would lose the focus to that helper. */
extern "C" LRESULT CALLBACK TPShellHook(int nCode, WPARAM wParam, LPARAM lParam)
{
    if (nCode >= 0) {
        HWND window = (HWND)wParam;
        if (WindowEvent(nCode, window))
            PostMessageA(window, WM_ACTIVATE, WA_ACTIVE, (LPARAM)window);
    }
    return CallNextHookEx(lifecycleState.hookHandle, nCode, wParam, lParam);
}

/* The WH_DEBUG hook procedure, on the Windows 95 family, where the library
 * watches the system's calls of WH_SHELL hooks: the DEBUGHOOKINFO describes
 * the pending call. Nothing is posted here. */
extern "C" LRESULT CALLBACK TPDebugHook(int nCode, WPARAM wParam, LPARAM lParam)
{
    if (nCode >= 0 && wParam == WH_SHELL && lParam) {
        const DEBUGHOOKINFO *pending = (const DEBUGHOOKINFO *)lParam;
        WindowEvent(pending->code, (HWND)pending->wParam);
    }
    return CallNextHookEx(lifecycleState.hookHandle, nCode, wParam, lParam);
}
