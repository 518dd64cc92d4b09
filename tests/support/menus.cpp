/*
 * Popup menus driven from the test's own thread: while the code under test
 * tracks a menu, a timer notes where it opened and presses keys in it; a
 * menu that is not closed by them is ended after a time-out.
 */
#include "support.h"

namespace tpt {

namespace {

struct Watch {
    MenuSeen seen;
    std::vector<UINT> keys;
    DWORD start = 0;
} watch;

BOOL CALLBACK FindMenuWindow(HWND window, LPARAM found)
{
    if (IsWindowClass(window, "#32768") && IsWindowVisible(window)) {
        *(HWND *)found = window;
        return FALSE;
    }
    return TRUE;
}

void CALLBACK MenuTick(HWND, UINT, UINT_PTR, DWORD)
{
    HWND menu = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindMenuWindow, (LPARAM)&menu);
    if (menu && !watch.seen.opened) {
        watch.seen.opened = true;
        GetWindowRect(menu, &watch.seen.rect);
        for (UINT key : watch.keys)
            PostMessageA(menu, WM_KEYDOWN, key, 0);
    } else if (GetTickCount() - watch.start > 5000) {
        EndMenu();
    }
}

} // namespace

MenuSeen WatchMenu(const std::function<void()> &open, const std::vector<UINT> &keys)
{
    watch = Watch();
    watch.keys = keys;
    watch.start = GetTickCount();
    UINT_PTR timer = SetTimer(nullptr, 0, 20, MenuTick);
    open();
    KillTimer(nullptr, timer);
    return watch.seen;
}

} // namespace tpt
