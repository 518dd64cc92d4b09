/*
 * Finding the windows of the programs that the host program's tests drive;
 * every wait pumps this thread's messages and ends after a time-out.
 */
#include "host_tests.h"
#include <gtest/gtest.h>
#include "support.h"

namespace {

// Carries the criteria into EnumWindows through its LPARAM and the match back out; a null title
// accepts any title.
struct TopLevelSearch {
    DWORD processId;
    const char *className;
    const char *title;
    HWND found;
};

// Returning FALSE stops the enumeration at the first window of that process with the class and,
// when one is given, exactly that title.
BOOL CALLBACK MatchTopLevel(HWND window, LPARAM param)
{
    TopLevelSearch *search = (TopLevelSearch *)param;
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != search->processId || !IsWindowClass(window, search->className))
        return TRUE;
    if (search->title && TextOf(window) != search->title)
        return TRUE;
    search->found = window;
    return FALSE;
}

struct DescendantSearch {
    const char *className;
    // Zero accepts any control id.
    int id;
    HWND found;
};

BOOL CALLBACK MatchDescendant(HWND window, LPARAM param)
{
    DescendantSearch *search = (DescendantSearch *)param;
    if (IsWindowClass(window, search->className) &&
        (search->id == 0 || GetDlgCtrlID(window) == search->id)) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

} // namespace

HWND WaitForTopLevel(DWORD processId, const char *className, const char *title, DWORD timeoutMs)
{
    TopLevelSearch search = {processId, className, title, nullptr};
    tpt::PumpUntil(
        [&search] {
            search.found = nullptr;
            EnumWindows(MatchTopLevel, (LPARAM)&search);
            return search.found != nullptr;
        },
        timeoutMs);
    return search.found;
}

HWND FindDescendant(HWND root, const char *className, int id)
{
    DescendantSearch search = {className, id, nullptr};
    // EnumChildWindows visits nested descendants as well as direct children, so the first match in
    // its order wins.
    EnumChildWindows(root, MatchDescendant, (LPARAM)&search);
    return search.found;
}

std::string TextOf(HWND window)
{
    // WM_GETTEXT fills at most 511 characters plus the terminator, so a longer title is cut off
    // and compares unequal.
    char text[512] = "";
    DWORD_PTR length = 0;
    // If the target is hung or the call times out, text stays empty and "" is returned.
    SendMessageTimeoutA(window, WM_GETTEXT, sizeof text, (LPARAM)text, SMTO_ABORTIFHUNG,
                        tpt::kProcessWaitMs, &length);
    return text;
}

