/*
 * A browser family added as one record and nothing else: its browser, whose
 * address box is a plain "Edit" in a toolbar window, is recognised, gets the
 * search controls and their layout, searches, runs the search menu and is
 * detached by the same code as the real families.
 */
#include <gtest/gtest.h>
#include "family_tests.h"
#include "lifecycle/lifecycle.h"
#include "support.h"
#include "../lifecycle/lifecycle_tests.h"

namespace {

bool Subclassed(HWND window)
{
    return GetPropA(window, TP_DEFPROC_PROPERTY) != nullptr;
}

/* Left, top, right and bottom of a window in its parent's client area. */
RECT Where(HWND window)
{
    RECT rect;
    GetWindowRect(window, &rect);
    MapWindowPoints(nullptr, GetParent(window), (POINT *)&rect, 2);
    return rect;
}

class EditBar : public BrowserProcess {
  protected:
    void SetUp() override
    {
        BrowserProcess::SetUp();
        /* The family's tail is the one its record names. */
        std::string dir = tpt::ScratchDir() + "browser\\";
        tpt::WriteMainSettings(dir,
                               {"ProductName=Kestrava Tarnpoint", "IE_SVX=&svx=IE",
                                "NS_SVX=&svx=EditBar"},
                               kMenus);
    }
    /* The tree, attached, with its controls and the queue read. */
    EditBarTree Attached()
    {
        EditBarTree tree = MakeEditBarTree();
        Keep(tree.frame);
        Created(tree.frame);
        tpt::PumpPending();
        button_ = GetDlgItem(tree.host, TP_ID_SEARCH_BUTTON);
        query_ = GetDlgItem(tree.host, TP_ID_QUERY_BOX);
        return tree;
    }
    HWND button_ = nullptr;
    HWND query_ = nullptr;
};

} // namespace

/* Recognition: the frame by its class, the toolbar by a census that looks
 * for the family's address box, an "Edit" that is its own edit. */
TEST_F(EditBar, FrameAndToolbarAreRecognisedByTheRecord)
{
    EditBarTree tree = MakeEditBarTree();
    Keep(tree.frame);
    foundationState.browserKind = 0;
    EXPECT_TRUE(IsBrowserWindow(tree.frame));
    EXPECT_EQ(foundationState.browserKind, kEditBarKind);
    EXPECT_EQ(FamilyOfHost(tree.host), &kEditBarFamily);
    EXPECT_TRUE(IsToolbarHost(tree.host, &kEditBarFamily));
    /* The real families find no address box of theirs in it. */
    EXPECT_FALSE(IsToolbarHost(tree.host, &kNavigatorFamily));

    struct Case {
        const char *what;
        int edits;
        bool host;
    } cases[] = {
        {"no address edit", 0, false},
        {"two edits", 2, false},
    };
    for (const Case &c : cases) {
        HWND host = Keep(tpt::MakeWindow(kEditBarHostClass, "", WS_POPUP));
        for (int i = 0; i < c.edits; i++)
            CreateWindowExA(0, "Edit", "", WS_CHILD, 0, 0, 50, 20, host, nullptr, nullptr,
                            nullptr);
        EXPECT_EQ(IsToolbarHost(host, &kEditBarFamily), c.host) << c.what;
    }
}

/* The attach gives the toolbar window both controls beside the address
 * edit, in its row and within the toolbar, and subclasses the window and
 * the edit. */
TEST_F(EditBar, AttachPlacesTheControlsBesideTheAddressEdit)
{
    EditBarTree tree = Attached();
    EXPECT_EQ(lifecycleState.attachCount, 1);
    EXPECT_EQ(foundationState.browserKind, kEditBarKind);
    ASSERT_NE(button_, nullptr);
    ASSERT_NE(query_, nullptr);
    EXPECT_TRUE(Subclassed(tree.host));
    EXPECT_TRUE(Subclassed(tree.address));
    EXPECT_TRUE(IsWindowVisible(button_));
    EXPECT_TRUE(IsWindowVisible(query_));

    RECT address = Where(tree.address), button = Where(button_), query = Where(query_);
    RECT host;
    GetClientRect(tree.host, &host);
    EXPECT_GE(button.left, address.right);
    EXPECT_GE(query.left, button.right);
    EXPECT_LE(query.right, host.right);
    EXPECT_EQ(button.top, address.top);
    EXPECT_EQ(button.bottom - button.top, address.bottom - address.top);
    EXPECT_GT(query.bottom, address.top);
    EXPECT_LT(query.top, address.bottom);
}

/* Enter in the query box: the address goes into the address edit itself,
 * and the edit's Enter is posted, by which the browser navigates there. */
TEST_F(EditBar, EnterInTheQueryBoxNavigatesThroughTheAddressEdit)
{
    EditBarTree tree = MakeEditBarTree();
    Keep(tree.frame);
    tpt::SpyOn(tree.address, {WM_SETTEXT, WM_KEYDOWN});
    Created(tree.frame);
    tpt::PumpPending();
    HWND query = GetDlgItem(tree.host, TP_ID_QUERY_BOX);
    ASSERT_NE(query, nullptr);
    SetWindowTextA(query, "frog legs");
    tpt::SpyClear();

    PostMessageA(query, WM_KEYDOWN, VK_RETURN, 0x001C0001);
    PostMessageA(query, WM_CHAR, '\r', 0x001C0001);
    PostMessageA(query, WM_KEYUP, VK_RETURN, 0xC01C0001);
    tpt::PumpPending();
    tpt::ExpectSequence({{WM_SETTEXT, tpt::SENT, tree.address, false, 0, 0},
                         {WM_KEYDOWN, tpt::POSTED, tree.address, true, VK_RETURN, 0}},
                        "the address set, then Enter queued");
    ASSERT_EQ(Navigations().size(), 1u);
    std::string tail = configState.appendString;
    EXPECT_EQ(tail.substr(tail.size() - 12), "&svx=EditBar") << tail;
    EXPECT_EQ(Navigations()[0], "http://search.example/find?q=frog+legs&from=tp" + tail);
}

/* The search menu opens under the button; a link chosen there is handed in
 * the same way. */
TEST_F(EditBar, ALinkOfTheSearchMenuNavigates)
{
    EditBarTree tree = Attached();
    ASSERT_NE(button_, nullptr);
    ASSERT_NE(menuState.searchMenu, nullptr);
    SetFocus(button_);

    /* Web search, Other engine, (the separator), Home. */
    tpt::MenuSeen menu = tpt::WatchMenu(
        [&] { SendMessageA(button_, WM_RBUTTONDOWN, MK_RBUTTON, 0); },
        {VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN});
    ASSERT_TRUE(menu.opened) << "the menu did not open";
    RECT button;
    GetWindowRect(button_, &button);
    EXPECT_EQ(menu.rect.top, button.bottom);
    EXPECT_TRUE(tpt::PumpUntil([] { return !Navigations().empty(); }, 5000));
    ASSERT_EQ(Navigations().size(), 1u);
    EXPECT_EQ(Navigations()[0], std::string("http://home.example/") + configState.appendString);
    EXPECT_EQ(tpt::WindowText(tree.address), Navigations()[0]);
}

/* The detach pass gives the toolbar window and the edit their own
 * procedures back and takes the controls away; the last window's close
 * releases what the process held. */
TEST_F(EditBar, DetachLeavesTheBrowserAsItWas)
{
    EditBarTree tree = MakeEditBarTree();
    Keep(tree.frame);
    LONG_PTR hostProc = GetWindowLongPtrA(tree.host, GWLP_WNDPROC);
    LONG_PTR editProc = GetWindowLongPtrA(tree.address, GWLP_WNDPROC);
    Created(tree.frame);
    tpt::PumpPending();
    ASSERT_TRUE(Subclassed(tree.host));
    ASSERT_TRUE(Subclassed(tree.address));

    EnumChildWindows(tree.frame, ToolbarEnumProc, PASS_DETACH);
    tpt::PumpPending();
    EXPECT_EQ(GetDlgItem(tree.host, TP_ID_SEARCH_BUTTON), nullptr);
    EXPECT_EQ(GetDlgItem(tree.host, TP_ID_QUERY_BOX), nullptr);
    EXPECT_FALSE(Subclassed(tree.host));
    EXPECT_FALSE(Subclassed(tree.address));
    EXPECT_EQ(GetWindowLongPtrA(tree.host, GWLP_WNDPROC), hostProc);
    EXPECT_EQ(GetWindowLongPtrA(tree.address, GWLP_WNDPROC), editProc);

    Destroyed(tree.frame);
    EXPECT_EQ(lifecycleState.attachCount, 0);
    EXPECT_EQ(menuState.searchMenu, nullptr);
}
