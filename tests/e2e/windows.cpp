/*
 * Windows of other processes: finding them, reading them through their own
 * process (WM_GETTEXT), and driving them with posted keystrokes and mouse
 * presses, which reach the window whatever has the keyboard focus.
 */
#include "e2e.h"

namespace e2e {

std::string TextOf(HWND window)
{
    char text[2048] = "";
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutA(window, WM_GETTEXT, sizeof text, (LPARAM)text, SMTO_ABORTIFHUNG,
                             kActionTimeoutMs, &length))
        return "<no answer>";
    return text;
}

RECT RectInParent(HWND window)
{
    RECT rect = {};
    GetWindowRect(window, &rect);
    MapWindowPoints(nullptr, GetParent(window), (POINT *)&rect, 2);
    return rect;
}

HWND FindDescendant(HWND root, const char *className, int id)
{
    for (HWND window : Descendants(root))
        if (ClassOf(window) == className && (id < 0 || GetDlgCtrlID(window) == id))
            return window;
    return nullptr;
}

std::string DescribeTree(HWND root)
{
    std::string text = ClassOf(root) + " \"" + TextOf(root) + "\"\n";
    for (HWND window : Descendants(root)) {
        int depth = 0;
        for (HWND up = GetParent(window); up && up != root; up = GetParent(up))
            depth++;
        RECT at = RectInParent(window);
        text += std::string(2 * depth + 2, ' ') + ClassOf(window) + " id " +
                std::to_string(GetDlgCtrlID(window)) + (IsWindowVisible(window) ? "" : " hidden") +
                " at " + std::to_string(at.left) + "," + std::to_string(at.top) + "-" +
                std::to_string(at.right) + "," + std::to_string(at.bottom) + "\n";
    }
    return text;
}

void TypeText(HWND window, const std::string &text)
{
    for (unsigned char c : text)
        PostMessageA(window, WM_CHAR, c, 1);
}

/* A key press as the keyboard driver delivers it: scan code, repeat count
 * 1, and for the release the previous-state and transition bits. */
void PressKey(HWND window, UINT virtualKey)
{
    LPARAM scan = (LPARAM)MapVirtualKeyA(virtualKey, 0) << 16;
    PostMessageA(window, WM_KEYDOWN, virtualKey, scan | 1);
    PostMessageA(window, WM_KEYUP, virtualKey, scan | 1 | 0xC0000000);
}

static HWND VisibleMenuOf(DWORD processId)
{
    for (HWND window : TopWindowsOf(processId))
        if (ClassOf(window) == "#32768" && IsWindowVisible(window))
            return window;
    return nullptr;
}

HWND OpenSearchMenu(const SearchControls &controls, DWORD processId)
{
    PostMessageA(controls.button, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(4, 4));
    HWND menu = nullptr;
    tpt::PumpUntil([&] { return (menu = VisibleMenuOf(processId)) != nullptr; },
                   kActionTimeoutMs);
    return menu;
}

bool ChooseInMenu(HWND menuWindow, const std::vector<UINT> &keys)
{
    for (UINT key : keys)
        PressKey(menuWindow, key);
    return tpt::PumpUntil([&] { return !IsWindow(menuWindow) || !IsWindowVisible(menuWindow); },
                          kActionTimeoutMs);
}

HWND WaitForDialog(DWORD processId, const char *caption, DWORD timeoutMs)
{
    HWND found = nullptr;
    tpt::PumpUntil(
        [&] {
            for (HWND window : TopWindowsOf(processId))
                if (ClassOf(window) == "#32770" && IsWindowVisible(window) &&
                    TextOf(window) == caption) {
                    found = window;
                    return true;
                }
            return false;
        },
        timeoutMs);
    return found;
}

} // namespace e2e
