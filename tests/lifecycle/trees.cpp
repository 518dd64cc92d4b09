/*
 * Browser-like window trees built from real windows: the frames and address
 * toolbars the hook core's tests attach to and detach from.
 */
#include "lifecycle_tests.h"
#include <commctrl.h>
#include <gtest/gtest.h>
#include "support.h"

IeTree MakeIeTree(const char *title)
{
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_USEREX_CLASSES};
    InitCommonControlsEx(&controls);
    IeTree tree = {};
    tree.frame = tpt::MakeWindow("IEFrame", title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr, 0,
                                 0, 0, 800, 200);
    EXPECT_NE(tree.frame, nullptr);
    tree.host = CreateWindowExA(0, WC_COMBOBOXEXA, "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, 10,
                                10, 700, 200, tree.frame, (HMENU)1001, GetModuleHandleA(nullptr),
                                nullptr);
    EXPECT_NE(tree.host, nullptr);
    tree.comboBox = (HWND)SendMessageA(tree.host, CBEM_GETCOMBOCONTROL, 0, 0);
    EXPECT_NE(tree.comboBox, nullptr);
    return tree;
}

NetscapeTree MakeNetscapeTree(const char *title)
{
    NetscapeTree tree = {};
    tree.frame = tpt::MakeWindow("TpNetscapeFrame", title, WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                 nullptr, 0, 0, 0, 800, 200);
    EXPECT_NE(tree.frame, nullptr);
    tree.host = CreateWindowExA(0, "#32770", "", WS_CHILD | WS_VISIBLE, 0, 0, 780, 30,
                                tree.frame, (HMENU)1002, GetModuleHandleA(nullptr), nullptr);
    EXPECT_NE(tree.host, nullptr);
    static const char *const buttons[] = {"Back", "Forward", "Home", "Reload", "Stop"};
    int x = 0;
    for (const char *caption : buttons) {
        CreateWindowExA(0, "Button", caption, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, x, 2, 40, 24,
                        tree.host, nullptr, GetModuleHandleA(nullptr), nullptr);
        x += 42;
    }
    CreateWindowExA(0, "Static", "Location:", WS_CHILD | WS_VISIBLE, x, 6, 60, 16, tree.host,
                    nullptr, GetModuleHandleA(nullptr), nullptr);
    tree.comboBox = CreateWindowExA(0, "ComboBox", "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWN,
                                    x + 64, 3, 400, 200, tree.host, (HMENU)1001,
                                    GetModuleHandleA(nullptr), nullptr);
    EXPECT_NE(tree.comboBox, nullptr);
    return tree;
}

static BOOL CALLBACK CountId(HWND window, LPARAM found)
{
    int *count = (int *)found;
    if (GetDlgCtrlID(window) == count[0])
        count[1]++;
    return TRUE;
}

int CountDescendantsWithId(HWND parent, int id)
{
    int count[2] = {id, 0};
    EnumChildWindows(parent, CountId, (LPARAM)count);
    return count[1];
}
