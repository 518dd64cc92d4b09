/*
 * Windows of other processes, found from a test: a program's top-level
 * windows, the first visible one of a class (waited for), and everything
 * below a window in the system's enumeration order.
 */
#include "support.h"

namespace tpt {

std::string ClassOf(HWND window)
{
    char name[128] = "";
    GetClassNameA(window, name, sizeof name);
    return name;
}

static BOOL CALLBACK CollectTop(HWND window, LPARAM param)
{
    auto *found = (std::pair<DWORD, std::vector<HWND> *> *)param;
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == found->first)
        found->second->push_back(window);
    return TRUE;
}

std::vector<HWND> TopWindowsOf(DWORD processId)
{
    std::vector<HWND> windows;
    std::pair<DWORD, std::vector<HWND> *> param(processId, &windows);
    EnumWindows(CollectTop, (LPARAM)&param);
    return windows;
}

HWND WaitForTopWindow(DWORD processId, const char *className, DWORD timeoutMs)
{
    HWND found = nullptr;
    PumpUntil(
        [&] {
            for (HWND window : TopWindowsOf(processId))
                if (IsWindowVisible(window) && (!className || ClassOf(window) == className)) {
                    found = window;
                    return true;
                }
            return false;
        },
        timeoutMs);
    return found;
}

static BOOL CALLBACK CollectChild(HWND window, LPARAM param)
{
    ((std::vector<HWND> *)param)->push_back(window);
    return TRUE;
}

std::vector<HWND> Descendants(HWND root)
{
    std::vector<HWND> windows;
    EnumChildWindows(root, CollectChild, (LPARAM)&windows);
    return windows;
}

} // namespace tpt
