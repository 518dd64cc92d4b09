/*
 * The search controls: how they are created in a toolbar host, the tooltip
 * and its text, and what the search button, the query box and the address
 * box do with the messages they receive.
 */
#include <thread>
#include "toolbars.h"

namespace {

class Controls : public tbt::ToolbarTest {
  protected:
    void TearDown() override
    {
        ToolbarTest::TearDown();
        if (bitmap_)
            DeleteObject(bitmap_);
        if (menu_)
            DestroyMenu(menu_);
    }
    /* Two frames of the test's thread, each with an attached toolbar. */
    void TwoFrames(tbt::Toolbar *first, tbt::Toolbar *second)
    {
        *first = Dialog();
        Attach(first);
        *second = Dialog();
        Attach(second);
    }
    HBITMAP bitmap_ = nullptr;
    HMENU menu_ = nullptr;
};

using tbt::Hover;
using tbt::ThreadTooltip;

/* The tooltip windows the test's thread has, owned or not. */
BOOL CALLBACK NoteTooltip(HWND w, LPARAM list)
{
    if (IsWindowClass(w, "tooltips_class32"))
        ((std::vector<HWND> *)list)->push_back(w);
    return TRUE;
}
std::vector<HWND> TooltipsOfThread()
{
    std::vector<HWND> found;
    EnumThreadWindows(GetCurrentThreadId(), NoteTooltip, (LPARAM)&found);
    return found;
}

/* The text the tooltip shows for the button's tool. */
std::string ToolText(HWND tooltip, HWND button)
{
    char text[80] = "";
    TOOLINFOA tool;
    ZeroMemory(&tool, sizeof tool);
    tool.cbSize = TTTOOLINFOA_V1_SIZE;
    tool.hwnd = button;
    tool.uId = (UINT_PTR)button;
    tool.lpszText = text;
    SendMessageA(tooltip, TTM_GETTEXTA, sizeof text, (LPARAM)&tool);
    return text;
}

int CountChildren(HWND host)
{
    int n = 0;
    for (HWND c = GetWindow(host, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        n++;
    return n;
}

} // namespace

TEST_F(Controls, CreatedWithTheirIdsClassesAndStyles)
{
    /* The controls take the host's instance handle, not the library's. */
    HINSTANCE hostInstance = GetModuleHandleA("comctl32.dll");
    ASSERT_NE(hostInstance, GetModuleHandleA(nullptr));
    for (int newShell : {0, 1}) {
        tpt::ResetLibraryState();
        foundationState.newShellFlag = newShell;
        if (!bitmap_)
            bitmap_ = CreateBitmap(60, 12, 1, 1, nullptr);
        toolbarState.logoBitmap = bitmap_;
        tbt::Toolbar bar = Dialog();
        SetWindowLongPtrA(bar.host, GWLP_HINSTANCE, (LONG_PTR)hostInstance);
        CreateSearchControls(bar.host);
        HWND button = GetDlgItem(bar.host, TP_ID_SEARCH_BUTTON);
        HWND query = GetDlgItem(bar.host, TP_ID_QUERY_BOX);
        ASSERT_NE(button, nullptr);
        ASSERT_NE(query, nullptr);
        SCOPED_TRACE(newShell ? "new shell" : "old shell");

        EXPECT_TRUE(IsWindowClass(button, "Button"));
        EXPECT_EQ(tpt::WindowText(button), "Kestrava");
        DWORD style = (DWORD)GetWindowLongA(button, GWL_STYLE);
        EXPECT_EQ(style, newShell ? 0x40010080u : 0x40010000u);
        EXPECT_EQ(GetWindowLongA(button, GWL_EXSTYLE) & ~WS_EX_NOPARENTNOTIFY, 0);
        EXPECT_EQ((HINSTANCE)GetWindowLongPtrA(button, GWLP_HINSTANCE), hostInstance);
        RECT r = tbt::Where(button);
        EXPECT_EQ(r.left, 0);
        EXPECT_EQ(r.top, 0);
        EXPECT_EQ(r.right, 40);
        EXPECT_EQ(r.bottom, 21);
        EXPECT_EQ((HBITMAP)SendMessageA(button, BM_GETIMAGE, IMAGE_BITMAP, 0),
                  newShell ? bitmap_ : nullptr);
        EXPECT_EQ((WNDPROC)GetWindowLongPtrA(button, GWLP_WNDPROC), SearchButtonProc);

        EXPECT_TRUE(IsWindowClass(query, "Edit"));
        EXPECT_EQ(tpt::WindowText(query), "");
        style = (DWORD)GetWindowLongA(query, GWL_STYLE);
        EXPECT_EQ(style & (WS_CHILD | ES_NOHIDESEL | ES_AUTOHSCROLL | WS_VISIBLE),
                  (DWORD)(WS_CHILD | ES_NOHIDESEL | ES_AUTOHSCROLL));
        EXPECT_TRUE(GetWindowLongA(query, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
        EXPECT_EQ((HINSTANCE)GetWindowLongPtrA(query, GWLP_HINSTANCE), hostInstance);
        r = tbt::Where(query);
        EXPECT_EQ(r.right - r.left, 40);
        EXPECT_EQ(r.bottom - r.top, 20);
        EXPECT_EQ((WNDPROC)GetWindowLongPtrA(query, GWLP_WNDPROC), QueryBoxProc);
        EXPECT_EQ(SendMessageA(query, EM_GETLIMITTEXT, 0, 0) >= 30000, true)
            << "no text limit of its own";
        EXPECT_FALSE(IsWindowVisible(button));
        EXPECT_FALSE(IsWindowVisible(query));
    }
}

TEST_F(Controls, TooltipComesWithTheMouseAndHoldsTheButtonAsACallbackTool)
{
    tbt::Toolbar bar = Dialog();
    CreateSearchControls(bar.host);
    HWND button = GetDlgItem(bar.host, TP_ID_SEARCH_BUTTON);
    EXPECT_EQ(ThreadTooltip(), nullptr) << "no window is made before the mouse comes";
    EXPECT_TRUE(TooltipsOfThread().empty());
    Hover(button);
    HWND tooltip = ThreadTooltip();
    ASSERT_NE(tooltip, nullptr);
    EXPECT_TRUE(IsWindowClass(tooltip, "tooltips_class32"));
    EXPECT_TRUE(GetWindowLongA(tooltip, GWL_STYLE) & TTS_ALWAYSTIP);
    EXPECT_EQ(GetWindow(tooltip, GW_OWNER), nullptr)
        << "owned by a frame, it would go with that frame";
    EXPECT_EQ(SendMessageA(tooltip, TTM_GETTOOLCOUNT, 0, 0), 1);
    Hover(button);
    EXPECT_EQ(ThreadTooltip(), tooltip);
    EXPECT_EQ(SendMessageA(tooltip, TTM_GETTOOLCOUNT, 0, 0), 1) << "a tool once per button";

    TOOLINFOA tool;
    ZeroMemory(&tool, sizeof tool);
    tool.cbSize = TTTOOLINFOA_V1_SIZE;
    ASSERT_TRUE(SendMessageA(tooltip, TTM_ENUMTOOLSA, 0, (LPARAM)&tool));
    EXPECT_EQ(tool.uFlags & TTF_IDISHWND, (UINT)TTF_IDISHWND);
    EXPECT_EQ(tool.hwnd, button);
    EXPECT_EQ(tool.uId, (UINT_PTR)button);

    /* The tool's text is asked of the button each time: the tooltip sends
     * it TTN_NEEDTEXT, and the text comes back. */
    SpyBeneath(button, SearchButtonProc, {WM_NOTIFY});
    for (int round = 0; round < 2; round++)
        EXPECT_EQ(ToolText(tooltip, button), "Right-Click to use the Search Menu");
    EXPECT_EQ(tpt::SpyLog().size(), 2u) << tpt::DescribeLog();
}

/* One tooltip serves every search button of the thread, in any of its
 * frames: closing one frame leaves it to the others, and it goes with the
 * last button. */
TEST_F(Controls, TooltipOutlivesAFrameAndGoesWithTheThreadsLastButton)
{
    tbt::Toolbar first, second;
    TwoFrames(&first, &second);
    Hover(first.button);
    Hover(second.button);
    HWND tooltip = ThreadTooltip();
    ASSERT_NE(tooltip, nullptr);
    EXPECT_EQ(TooltipsOfThread().size(), 1u) << "one tooltip for the thread";
    EXPECT_EQ(SendMessageA(tooltip, TTM_GETTOOLCOUNT, 0, 0), 2);
    EXPECT_EQ(ToolText(tooltip, first.button), "Right-Click to use the Search Menu");

    DestroyWindow(first.frame);
    ASSERT_TRUE(IsWindow(tooltip)) << "the first frame took the tooltip along";
    EXPECT_EQ(ThreadTooltip(), tooltip);
    EXPECT_EQ(SendMessageA(tooltip, TTM_GETTOOLCOUNT, 0, 0), 1);
    EXPECT_EQ(ToolText(tooltip, second.button), "Right-Click to use the Search Menu");
    Hover(second.button);
    EXPECT_EQ(ThreadTooltip(), tooltip);

    DestroyWindow(second.frame);
    EXPECT_FALSE(IsWindow(tooltip));
    EXPECT_EQ(ThreadTooltip(), nullptr);
    EXPECT_TRUE(TooltipsOfThread().empty());
    for (const BrowserThread &thread : foundationState.threads)
        EXPECT_EQ(thread.threadId, 0u) << "the thread's record is given up";
}

TEST_F(Controls, TooltipTextIsHandedOutOnRequest)
{
    tbt::Toolbar bar = Dialog();
    CreateSearchControls(bar.host);
    HWND button = GetDlgItem(bar.host, TP_ID_SEARCH_BUTTON);
    struct Case {
        UINT code;
        const char *text;
    } cases[] = {
        {TTN_NEEDTEXTA, "Right-Click to use the Search Menu"},
        {TTN_SHOW, nullptr},
        {NM_CLICK, nullptr},
    };
    for (const Case &c : cases) {
        NMTTDISPINFOA info;
        ZeroMemory(&info, sizeof info);
        info.hdr.hwndFrom = ThreadTooltip();
        info.hdr.idFrom = (UINT_PTR)button;
        info.hdr.code = c.code;
        SendMessageA(button, WM_NOTIFY, 0, (LPARAM)&info);
        if (c.text)
            EXPECT_STREQ(info.lpszText, c.text);
        else
            EXPECT_EQ(info.lpszText, nullptr) << "code " << (int)c.code;
    }
}

TEST_F(Controls, SecondCreationMakesNothing)
{
    tbt::Toolbar bar = Dialog();
    CreateSearchControls(bar.host);
    int children = CountChildren(bar.host);
    CreateSearchControls(bar.host);
    EXPECT_EQ(CountChildren(bar.host), children);
    EXPECT_TRUE(TooltipsOfThread().empty());
    /* Also when the query box has gone: the button alone stops it. */
    DestroyWindow(GetDlgItem(bar.host, TP_ID_QUERY_BOX));
    CreateSearchControls(bar.host);
    EXPECT_EQ(CountChildren(bar.host), children - 1);
    EXPECT_EQ(GetDlgItem(bar.host, TP_ID_QUERY_BOX), nullptr);
}

namespace {
/* Vetoes the creation of the window with this control id. */
INT_PTR refusedId;
LRESULT CALLBACK RefuseCreation(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND) {
        CBT_CREATEWNDA *create = (CBT_CREATEWNDA *)lParam;
        if ((create->lpcs->style & WS_CHILD) && (INT_PTR)create->lpcs->hMenu == refusedId)
            return 1;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
} // namespace

TEST_F(Controls, ControlThatCannotBeCreatedLeavesTheToolbarAsItWas)
{
    for (INT_PTR id : {TP_ID_SEARCH_BUTTON, TP_ID_QUERY_BOX}) {
        SCOPED_TRACE(id);
        tbt::Toolbar bar = Dialog();
        RECT address = tbt::Where(bar.address);
        int children = CountChildren(bar.host);
        refusedId = id;
        HHOOK hook = SetWindowsHookExA(WH_CBT, RefuseCreation, nullptr, GetCurrentThreadId());
        ASSERT_NE(hook, nullptr);
        CreateSearchControls(bar.host);
        LayoutToolbar(bar.host);
        UnhookWindowsHookEx(hook);

        EXPECT_EQ(CountChildren(bar.host), children) << "no half pair is left behind";
        EXPECT_TRUE(TooltipsOfThread().empty());
        EXPECT_EQ(ThreadTooltip(), nullptr);
        RECT now = tbt::Where(bar.address);
        EXPECT_TRUE(EqualRect(&now, &address)) << "the address box is not moved";

        /* The next try, with nothing in the way, makes both. */
        CreateSearchControls(bar.host);
        EXPECT_NE(GetDlgItem(bar.host, TP_ID_SEARCH_BUTTON), nullptr);
        EXPECT_NE(GetDlgItem(bar.host, TP_ID_QUERY_BOX), nullptr);
    }
}

namespace {
std::vector<MSG> relayed;
std::vector<HWND> relayedTo;
WNDPROC tooltipProc;
LRESULT CALLBACK RecordRelay(HWND w, UINT m, WPARAM wp, LPARAM lp)
{
    if (m == TTM_RELAYEVENT) {
        relayed.push_back(*(MSG *)lp);
        relayedTo.push_back(w);
    }
    return CallWindowProcA(tooltipProc, w, m, wp, lp);
}
void RecordRelaysOf(HWND tooltip)
{
    tooltipProc = (WNDPROC)SetWindowLongPtrA(tooltip, GWLP_WNDPROC, (LONG_PTR)RecordRelay);
}
} // namespace

TEST_F(Controls, MouseMessagesAreRelayedToTheTooltip)
{
    tbt::Toolbar bar = Dialog();
    Attach(&bar);
    Hover(bar.button);
    relayed.clear();
    relayedTo.clear();
    RecordRelaysOf(ThreadTooltip());
    SpyBeneath(bar.button, SearchButtonProc, {WM_MOUSEMOVE, WM_LBUTTONUP, WM_RBUTTONUP});
    const UINT messages[] = {WM_MOUSEMOVE, WM_LBUTTONUP, WM_RBUTTONUP};
    for (UINT m : messages)
        EXPECT_EQ(SendMessageA(bar.button, m, MK_SHIFT, MAKELPARAM(5, 6)), 0);
    ASSERT_EQ(relayed.size(), 3u);
    for (size_t i = 0; i < relayed.size(); i++) {
        EXPECT_EQ(relayed[i].hwnd, bar.button);
        EXPECT_EQ(relayed[i].message, messages[i]);
        EXPECT_EQ(relayed[i].wParam, (WPARAM)MK_SHIFT);
        EXPECT_EQ(relayed[i].lParam, MAKELPARAM(5, 6));
        EXPECT_EQ(relayed[i].time, 0u);
        EXPECT_EQ(relayed[i].pt.x, 0);
        EXPECT_EQ(relayed[i].pt.y, 0);
    }
    tpt::ExpectSequence({}, "relayed messages are not passed on");

    /* Without a tooltip the button gets them itself: here every thread
     * record is taken by other threads, and none is left for a new one. */
    SetWindowLongPtrA(ThreadTooltip(), GWLP_WNDPROC, (LONG_PTR)tooltipProc);
    DestroyWindow(ThreadTooltip());
    FoundationState saved = foundationState;
    for (size_t i = 0; i < TP_BROWSER_THREADS; i++) {
        foundationState.threads[i].threadId = GetCurrentThreadId() + 1000 + (DWORD)i;
        foundationState.threads[i].tooltip = nullptr;
        foundationState.threads[i].keyHook = nullptr;
    }
    for (UINT m : messages)
        SendMessageA(bar.button, m, 0, 0);
    foundationState = saved;
    EXPECT_EQ(relayed.size(), 3u);
    tpt::ExpectSequence({{WM_MOUSEMOVE, tpt::SENT, bar.button, false, 0, 0},
                         {WM_LBUTTONUP, tpt::SENT, bar.button, false, 0, 0},
                         {WM_RBUTTONUP, tpt::SENT, bar.button, false, 0, 0}},
                        "no tooltip");
}

/* Each button relays to its own thread's tooltip, which knows it as a tool:
 * a tooltip that does not know the button it is relayed for shows nothing. */
TEST_F(Controls, TwoToolbarsOfAThreadRelayToItsOneTooltip)
{
    tbt::Toolbar first, second;
    TwoFrames(&first, &second);
    Hover(second.button);
    HWND tooltip = ThreadTooltip();
    ASSERT_NE(tooltip, nullptr);
    relayed.clear();
    relayedTo.clear();
    RecordRelaysOf(tooltip);
    SendMessageA(first.button, WM_MOUSEMOVE, 0, 0);
    SendMessageA(second.button, WM_MOUSEMOVE, 0, 0);
    ASSERT_EQ(relayed.size(), 2u);
    EXPECT_EQ(relayed[0].hwnd, first.button);
    EXPECT_EQ(relayed[1].hwnd, second.button);
    EXPECT_EQ(relayedTo[0], tooltip);
    EXPECT_EQ(relayedTo[1], tooltip);
    EXPECT_EQ(SendMessageA(tooltip, TTM_GETTOOLCOUNT, 0, 0), 2) << "both buttons are tools";
    EXPECT_EQ(ToolText(tooltip, first.button), "Right-Click to use the Search Menu");
    SetWindowLongPtrA(tooltip, GWLP_WNDPROC, (LONG_PTR)tooltipProc);
}

/* A browser thread of its own has a tooltip of its own. */
TEST_F(Controls, EachThreadHasItsOwnTooltip)
{
    tbt::Toolbar here = Dialog();
    Attach(&here);
    Hover(here.button);
    HWND mine = ThreadTooltip();
    ASSERT_NE(mine, nullptr);
    HWND theirs = nullptr;
    int theirCount = 0;
    bool theirsGone = false;
    std::thread other([&] {
        tbt::Toolbar there;
        there.frame = tbt::MakeFrame(700);
        there.host = tbt::MakeDialogHost(there.frame, 0, 0, 600);
        tbt::AddAddressBox(there.host, 60, 8, 300);
        CreateSearchControls(there.host);
        LayoutToolbar(there.host);
        Hover(GetDlgItem(there.host, TP_ID_SEARCH_BUTTON));
        theirs = ThreadTooltip();
        theirCount = theirs ? (int)SendMessageA(theirs, TTM_GETTOOLCOUNT, 0, 0) : -1;
        DestroyWindow(there.frame);
        theirsGone = theirs && !IsWindow(theirs);
    });
    other.join();
    ASSERT_NE(theirs, nullptr);
    EXPECT_NE(theirs, mine);
    EXPECT_EQ(theirCount, 1);
    EXPECT_TRUE(theirsGone);
    EXPECT_EQ(ThreadTooltip(), mine);
    EXPECT_EQ(SendMessageA(mine, TTM_GETTOOLCOUNT, 0, 0), 1);
}

TEST_F(Controls, LeftPressSubmitsAndIsNotPassedOn)
{
    tbt::Toolbar bar = Dialog();
    Attach(&bar);
    TextCopy(configState.DefaultURL, "http://home.example/", TP_TEXT_SIZE);
    SpyBeneath(bar.button, SearchButtonProc, {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK});
    EXPECT_EQ(SendMessageA(bar.button, WM_LBUTTONDOWN, MK_LBUTTON, 0), 0);
    tpt::PumpPending();
    EXPECT_EQ(tpt::WindowText(bar.address), "http://home.example/");
    EXPECT_EQ(GetCapture(), nullptr) << "the button was never pressed";
    SendMessageA(bar.button, WM_LBUTTONDBLCLK, MK_LBUTTON, 0);
    tpt::ExpectSequence({{WM_LBUTTONDBLCLK, tpt::SENT, bar.button, false, 0, 0}},
                        "only the double click reaches the button");
    ReleaseCapture();
}

TEST_F(Controls, RightPressWithoutSearchMenuIsPassedOn)
{
    tbt::Toolbar bar = Dialog();
    Attach(&bar);
    SpyBeneath(bar.button, SearchButtonProc, {WM_RBUTTONDOWN});
    ASSERT_EQ(menuState.searchMenu, nullptr);
    SendMessageA(bar.button, WM_RBUTTONDOWN, MK_RBUTTON, 0);
    tpt::ExpectSequence({{WM_RBUTTONDOWN, tpt::SENT, bar.button, true, MK_RBUTTON, 0}},
                        "no search menu");
}

TEST_F(Controls, RightPressOpensTheSearchMenuBelowTheButton)
{
    tbt::Toolbar bar = Dialog();
    tpt::SpyOn(bar.host, {WM_COMMAND});
    Attach(&bar);
    menu_ = CreatePopupMenu();
    AppendMenuA(menu_, MF_STRING, TP_FIRST_COMMAND_ID + 3, "A search service");
    menuState.searchMenu = menu_;
    SetFocus(bar.button);

    tpt::MenuSeen menu = tpt::WatchMenu(
        [&] { EXPECT_EQ(SendMessageA(bar.button, WM_RBUTTONDOWN, MK_RBUTTON, 0), 0); },
        {VK_DOWN, VK_RETURN});

    ASSERT_TRUE(menu.opened) << "the menu did not open";
    RECT button;
    GetWindowRect(bar.button, &button);
    EXPECT_EQ(menu.rect.left, button.left);
    EXPECT_EQ(menu.rect.top, button.bottom);
    EXPECT_EQ(GetFocus(), bar.query) << "the query box has the focus afterwards";
    /* The chosen entry reaches the toolbar host, the menu's owner. */
    EXPECT_TRUE(tpt::PumpUntil([] { return !tpt::SpyLog().empty(); }, 2000));
    EXPECT_TRUE(tpt::PumpUntil([] { return tpt::SpyLog().size() >= 2; }, 2000));
    tpt::ExpectSequence({{WM_COMMAND, tpt::SENT, bar.host, true, MAKEWPARAM(TP_ID_QUERY_BOX, EN_SETFOCUS),
                          (LPARAM)bar.query},
                         {WM_COMMAND, tpt::POSTED, bar.host, true, TP_FIRST_COMMAND_ID + 3, 0}},
                        "focus, then the menu command");
}

TEST_F(Controls, EnterSubmitsOnceAtKeyUpAndTheCarriageReturnIsSwallowed)
{
    tbt::Toolbar bar = Dialog();
    tpt::SpyOn(bar.address, {WM_SETTEXT});
    tpt::SpyOn(bar.edit, {WM_KEYDOWN});
    Attach(&bar);
    SpyBeneath(bar.query, QueryBoxProc, {WM_KEYDOWN, WM_CHAR, WM_KEYUP});
    menuState.currentSearch = Search(KIND_OT_SEARCH, "http://s.example/?q=", "");
    SetWindowTextA(bar.query, "tarn");
    tpt::PumpPending();
    tpt::SpyClear();

    /* The keyboard's messages, as the browser's loop would queue them; the
     * pump translates the key-down into a second carriage return. */
    PostMessageA(bar.query, WM_KEYDOWN, VK_RETURN, 0x001C0001);
    PostMessageA(bar.query, WM_CHAR, '\r', 0x001C0001);
    PostMessageA(bar.query, WM_KEYUP, VK_RETURN, 0xC01C0001);
    tpt::PumpPending();
    tpt::ExpectSequence({{WM_KEYDOWN, tpt::POSTED, bar.query, true, VK_RETURN, 0x001C0001},
                         {WM_SETTEXT, tpt::SENT, bar.address, false, 0, 0},
                         {WM_KEYDOWN, tpt::POSTED, bar.edit, true, VK_RETURN, 0}},
                        "one press of Enter");
    EXPECT_EQ(tpt::WindowText(bar.address), "http://s.example/?q=tarn");
    EXPECT_EQ(tpt::WindowText(bar.query), "tarn");
}

TEST_F(Controls, QueryBoxPassesOtherKeysOnAndEnablesTheButton)
{
    /* Without the host's procedure, which would enable the button too. */
    tbt::Toolbar bar = Dialog();
    Attach(&bar, false);
    SpyBeneath(bar.query, QueryBoxProc, {WM_CHAR, WM_KEYUP});
    struct Case {
        UINT message;
        WPARAM wParam;
        bool passedOn;
        bool enabled;
    } cases[] = {
        {WM_CHAR, 'a', true, true},
        {WM_KEYUP, 'A', true, true},
        {WM_CHAR, '\r', false, false},
        /* A release of Enter whose press the box never saw (the press chose
         * an entry of the search menu) submits nothing and is passed on. */
        {WM_KEYUP, VK_RETURN, true, true},
        {WM_CHAR, '\n', true, true},
    };
    for (const Case &c : cases) {
        EnableWindow(bar.button, FALSE);
        tpt::SpyClear();
        SendMessageA(bar.query, c.message, c.wParam, 0);
        EXPECT_EQ(tpt::SpyLog().size(), c.passedOn ? 1u : 0u)
            << "message " << c.message << " key " << c.wParam;
        EXPECT_EQ(IsWindowEnabled(bar.button) != FALSE, c.enabled)
            << "message " << c.message << " key " << c.wParam;
    }
    EXPECT_EQ(tpt::WindowText(bar.query), "a");
}

TEST_F(Controls, QueryBoxWantsAllKeys)
{
    tbt::Toolbar bar = Dialog();
    Attach(&bar);
    LRESULT own = CallWindowProcA(SavedWindowProc(bar.query), bar.query, WM_GETDLGCODE, 0, 0);
    EXPECT_EQ(own & DLGC_WANTALLKEYS, 0) << "an edit alone does not ask for them";
    EXPECT_EQ(SendMessageA(bar.query, WM_GETDLGCODE, 0, 0), own | DLGC_WANTALLKEYS);
}

TEST_F(Controls, AddressBoxAsksForLayoutWhenResized)
{
    tbt::Toolbar bar = Dialog();
    tpt::SpyOn(bar.host, {TP_RELAYOUT_MESSAGE});
    tpt::SpyOn(bar.address, {WM_SIZE});
    Attach(&bar, false);
    tpt::PumpPending();
    ASSERT_EQ((WNDPROC)GetWindowLongPtrA(bar.address, GWLP_WNDPROC), AddressBoxProc);

    tpt::SpyClear();
    SetWindowPos(bar.address, nullptr, 0, 0, 250, 24, SWP_NOMOVE | SWP_NOZORDER);
    tpt::PumpPending();
    tpt::ExpectSequence({{WM_SIZE, tpt::SENT, bar.address, false, 0, 0},
                         {TP_RELAYOUT_MESSAGE, tpt::POSTED, bar.host, true, 0, 0}},
                        "relayout enabled");

    tpt::SpyClear();
    toolbarState.relayoutHeld = 1;
    SetWindowPos(bar.address, nullptr, 0, 0, 200, 24, SWP_NOMOVE | SWP_NOZORDER);
    tpt::PumpPending();
    tpt::ExpectSequence({{WM_SIZE, tpt::SENT, bar.address, false, 0, 0}}, "relayout held");
}

TEST_F(Controls, DetachPutsEachControlsProcedureBack)
{
    tbt::Toolbar bar = Dialog();
    tpt::SpyOn(bar.address, {TP_DETACH_MESSAGE});
    WNDPROC addressSpy = (WNDPROC)GetWindowLongPtrA(bar.address, GWLP_WNDPROC);
    Attach(&bar, false);
    WNDPROC buttonOwn = SavedWindowProc(bar.button);
    WNDPROC queryOwn = SavedWindowProc(bar.query);
    ASSERT_NE(buttonOwn, nullptr);
    ASSERT_NE(queryOwn, nullptr);

    tpt::SpyClear();
    EXPECT_EQ(SendMessageA(bar.address, TP_DETACH_MESSAGE, 0, 0), 0);
    EXPECT_EQ(SendMessageA(bar.button, TP_DETACH_MESSAGE, 0, 0), 0);
    EXPECT_EQ(SendMessageA(bar.query, TP_DETACH_MESSAGE, 0, 0), 0);
    tpt::ExpectSequence({}, "the detach message is not passed on");
    EXPECT_EQ((WNDPROC)GetWindowLongPtrA(bar.address, GWLP_WNDPROC), addressSpy);
    EXPECT_EQ((WNDPROC)GetWindowLongPtrA(bar.button, GWLP_WNDPROC), buttonOwn);
    EXPECT_EQ((WNDPROC)GetWindowLongPtrA(bar.query, GWLP_WNDPROC), queryOwn);
    for (HWND w : {bar.address, bar.button, bar.query})
        EXPECT_EQ(GetPropA(w, TP_DEFPROC_PROPERTY), nullptr);
}
