/*
 * Modal dialogs and message boxes driven from the test's own thread: a timer
 * on the thread finds each new dialog once it is up and hands it to the
 * test's action, so no modal box is ever left to block.
 */
#include <gtest/gtest.h>
#include <map>
#include "support.h"

namespace tpt {

static std::function<void(HWND)> driverAction;
static std::vector<HWND> driverSeen;
static std::map<HWND, DWORD> driverHandled; /* dialog -> tick it was handed over */
static UINT_PTR driverTimer;
static int driverBusy;

/* A dialog still up this long after its action is ended, so that a failing
 * test fails instead of hanging: a bound, generous enough for the emulated PC
 * on a busy machine, where a box and its owner take seconds to answer. */
static const DWORD kDialogGiveUpMs = 60000;

static BOOL CALLBACK FindDialog(HWND window, LPARAM found)
{
    char name[16];
    if (GetClassNameA(window, name, sizeof name) && strcmp(name, "#32770") == 0 &&
        IsWindowVisible(window) && IsWindowEnabled(window)) {
        *(HWND *)found = window;
        return FALSE;
    }
    return TRUE;
}

static void CALLBACK DriverTick(HWND, UINT, UINT_PTR, DWORD)
{
    if (driverBusy)
        return;
    for (auto it = driverHandled.begin(); it != driverHandled.end();) {
        if (!IsWindow(it->first)) {
            it = driverHandled.erase(it);
        } else {
            if (GetTickCount() - it->second > kDialogGiveUpMs) {
                ADD_FAILURE() << "a dialog stayed open; ending it";
                EndDialog(it->first, 0);
                DestroyWindow(it->first);
            }
            ++it;
        }
    }
    HWND dialog = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindDialog, (LPARAM)&dialog);
    if (!dialog || driverHandled.count(dialog))
        return;
    driverHandled[dialog] = GetTickCount();
    driverSeen.push_back(dialog);
    driverBusy = 1;
    if (driverAction)
        driverAction(dialog);
    driverBusy = 0;
}

DialogDriver::DialogDriver(std::function<void(HWND)> action)
{
    driverAction = std::move(action);
    driverSeen.clear();
    driverHandled.clear();
    driverTimer = SetTimer(nullptr, 0, 20, DriverTick);
}

DialogDriver::~DialogDriver()
{
    KillTimer(nullptr, driverTimer);
    driverAction = nullptr;
}

const std::vector<HWND> &DialogDriver::Seen() const
{
    return driverSeen;
}

std::string WindowText(HWND window)
{
    char text[1024] = "";
    GetWindowTextA(window, text, sizeof text);
    return text;
}

std::string DialogItemText(HWND dialog, int id)
{
    char text[1024] = "";
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

void ClickButton(HWND dialog, int id)
{
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 (LPARAM)GetDlgItem(dialog, id));
}

std::string BoxText(HWND box)
{
    /* The message text is the box's static that carries text. */
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        char className[32] = "";
        GetClassNameA(child, className, sizeof className);
        std::string text = WindowText(child);
        if (_stricmp(className, "Static") == 0 && !text.empty())
            return text;
    }
    return "";
}

} // namespace tpt
