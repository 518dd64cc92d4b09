/*
 * The browser of the test-only family, built from real windows: a frame, a
 * toolbar window, a caption and an address edit that goes where its text
 * says when Enter reaches it.
 */
#include "family_tests.h"
#include <gtest/gtest.h>
#include "support.h"

static WNDPROC editProc;

std::vector<std::string> &Navigations()
{
    static std::vector<std::string> navigations;
    return navigations;
}

/* The browser's own address edit: Enter navigates to the text. */
static LRESULT CALLBACK AddressEditProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_KEYDOWN && wParam == VK_RETURN)
        Navigations().push_back(tpt::WindowText(window));
    return CallWindowProcA(editProc, window, msg, wParam, lParam);
}

EditBarTree MakeEditBarTree()
{
    EditBarTree tree = {};
    tree.frame = tpt::MakeWindow(kEditBarFrameClass, "An edit bar browser",
                                 WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr, 0, 0, 0, 800, 200);
    EXPECT_NE(tree.frame, nullptr);
    tree.host = tpt::MakeWindow(kEditBarHostClass, "", WS_CHILD | WS_VISIBLE, tree.frame, 1001, 0,
                                0, 780, 30);
    EXPECT_NE(tree.host, nullptr);
    CreateWindowExA(0, "Static", "Address", WS_CHILD | WS_VISIBLE, 4, 6, 50, 16, tree.host,
                    nullptr, GetModuleHandleA(nullptr), nullptr);
    tree.address = CreateWindowExA(0, "Edit", "http://start.example/",
                                   WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, 60, 4, 400,
                                   22, tree.host, (HMENU)1002, GetModuleHandleA(nullptr), nullptr);
    EXPECT_NE(tree.address, nullptr);
    editProc = (WNDPROC)SetWindowLongPtrA(tree.address, GWLP_WNDPROC, (LONG_PTR)AddressEditProc);
    Navigations().clear();
    return tree;
}
