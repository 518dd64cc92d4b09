/*
 * The toolbar host's procedure: which messages it acts on and passes on,
 * when it enables the search button, the detach message that leaves nothing
 * behind, and a toolbar that stops laying out once nothing changes.
 */
#include <functional>
#include "toolbars.h"

namespace {

/* A line of an expected sequence, with the window named by its role in the
 * toolbar: h host, a address box, e its edit. */
struct Step {
    UINT message;
    int flags;
    char role;
    bool checkParams;
    WPARAM wParam;
    LPARAM lParam;
};

class HostProc : public tbt::ToolbarTest {
  protected:
    /* A dialog toolbar with spies under the library's procedures, attached
     * and settled. */
    tbt::Toolbar Spied(const std::vector<UINT> &hostWatch)
    {
        tbt::Toolbar bar = Dialog();
        tpt::SpyOn(bar.host, hostWatch);
        tpt::SpyOn(bar.address, {WM_SETTEXT});
        tpt::SpyOn(bar.edit, {WM_KEYDOWN});
        spyProc_ = (WNDPROC)GetWindowLongPtrA(bar.host, GWLP_WNDPROC);
        Attach(&bar);
        Settle();
        return bar;
    }
    /* Settled: nothing is left in the thread's queue or to be painted, and
     * no layout is queued for any host. A layout that keeps asking for
     * another never gets there, and the wait fails. */
    static bool Idle()
    {
        if (HIWORD(GetQueueStatus(QS_ALLINPUT)) != 0)
            return false;
        for (const LayoutMemo &memo : toolbarState.layoutMemos)
            if (memo.host && memo.queued)
                return false;
        return true;
    }
    static void WaitUntilIdle()
    {
        EXPECT_TRUE(tpt::PumpUntil(Idle, tpt::kSettleMs)) << "the toolbar never settled";
    }
    static void Settle()
    {
        WaitUntilIdle();
        tpt::SpyClear();
    }
    static void Expect(const tbt::Toolbar &bar, const std::vector<Step> &steps, const char *what)
    {
        std::vector<tpt::Expected> expected;
        for (const Step &s : steps) {
            HWND w = s.role == 'h' ? bar.host : s.role == 'a' ? bar.address : bar.edit;
            expected.push_back({s.message, s.flags, w, s.checkParams, s.wParam, s.lParam});
        }
        tpt::ExpectSequence(expected, what);
    }
    /* Disables the button without a message to the host, whose procedure
     * would enable it again at once. */
    static void QuietlyDisable(HWND button)
    {
        SetWindowLongA(button, GWL_STYLE, GetWindowLongA(button, GWL_STYLE) | WS_DISABLED);
    }
    WNDPROC spyProc_ = nullptr;
};

const UINT kRelayout = TP_RELAYOUT_MESSAGE;
const int S = tpt::SENT, P = tpt::POSTED;

using tbt::ThreadTooltip;

int CountOf(UINT message)
{
    return tbt::CountLogged(message);
}

} // namespace

TEST_F(HostProc, MessageTable)
{
    const WPARAM goTo = TP_FIRST_COMMAND_ID, separator = TP_FIRST_COMMAND_ID + 1,
                 empty = TP_FIRST_COMMAND_ID + 2;
    struct Case {
        const char *what;
        UINT message;
        WPARAM wParam;
        std::vector<Step> steps;
        LRESULT result;  /* -1: not compared */
    } cases[] = {
        {"size", WM_SIZE, 0, {{WM_SIZE, S, 'h', true, 0, 0}, {kRelayout, P, 'h', true, 0, 0}}, -1},
        {"Enter submits, then the key is passed on and a layout queued",
         WM_KEYDOWN,
         VK_RETURN,
         {{WM_SETTEXT, S, 'a', false, 0, 0},
          {WM_KEYDOWN, S, 'h', true, VK_RETURN, 0},
          {WM_KEYDOWN, P, 'e', true, VK_RETURN, 0},
          {kRelayout, P, 'h', true, 0, 0}},
         -1},
        {"another key", WM_KEYDOWN, 'A', {{WM_KEYDOWN, S, 'h', true, 'A', 0}}, -1},
        /* The button submits on its own press and never sends this. */
        {"the search button's command is only passed on",
         WM_COMMAND,
         MAKEWPARAM(TP_ID_SEARCH_BUTTON, 0),
         {{WM_COMMAND, S, 'h', true, MAKEWPARAM(TP_ID_SEARCH_BUTTON, 0), 0}},
         -1},
        {"the search button with another notification",
         WM_COMMAND,
         MAKEWPARAM(TP_ID_SEARCH_BUTTON, BN_DOUBLECLICKED),
         {{WM_COMMAND, S, 'h', true, MAKEWPARAM(TP_ID_SEARCH_BUTTON, BN_DOUBLECLICKED), 0}},
         -1},
        {"a handled menu command is not passed on",
         WM_COMMAND,
         goTo,
         {{WM_SETTEXT, S, 'a', false, 0, 0}, {WM_KEYDOWN, P, 'e', true, VK_RETURN, 0}},
         0},
        {"an unhandled menu command is", WM_COMMAND, separator,
         {{WM_COMMAND, S, 'h', true, separator, 0}}, -1},
        {"a command id without an item", WM_COMMAND, empty, {{WM_COMMAND, S, 'h', true, empty, 0}},
         -1},
        {"below the command ids", WM_COMMAND, TP_FIRST_COMMAND_ID - 1,
         {{WM_COMMAND, S, 'h', true, TP_FIRST_COMMAND_ID - 1, 0}}, -1},
        {"a menu id with a notification code", WM_COMMAND, MAKEWPARAM(goTo, 1),
         {{WM_COMMAND, S, 'h', true, MAKEWPARAM(goTo, 1), 0}}, -1},
        {"the relayout message is passed on after the layout", kRelayout, 0,
         {{kRelayout, S, 'h', true, 0, 0}}, -1},
        {"any other message", WM_USER + 5, 7, {{WM_USER + 5, S, 'h', true, 7, 0}}, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        tbt::Toolbar bar =
            Spied({WM_SIZE, WM_KEYDOWN, WM_COMMAND, kRelayout, WM_USER + 5, TP_DETACH_MESSAGE});
        MenuItem *goToItem = Search(KIND_OT_GOTO, "http://goto.example/", "");
        MenuItem *separatorItem = Search(KIND_SEPARATOR, "", "");
        configState.commandTable[goTo - TP_FIRST_COMMAND_ID] = goToItem;
        configState.commandTable[separator - TP_FIRST_COMMAND_ID] = separatorItem;
        TextCopy(configState.DefaultURL, "http://home.example/", TP_TEXT_SIZE);
        QuietlyDisable(bar.button);
        ASSERT_FALSE(IsWindowEnabled(bar.button));

        LRESULT result = SendMessageA(bar.host, c.message, c.wParam, 0);
        tpt::PumpPending();
        Expect(bar, c.steps, c.what);
        if (c.result != -1) {
            EXPECT_EQ(result, c.result);
        }
        EXPECT_TRUE(IsWindowEnabled(bar.button)) << "the search button is enabled";
        EXPECT_EQ(toolbarState.relayoutHeld, 0);
        for (int i = 0; i < TP_COMMAND_TABLE_SIZE; i++)
            configState.commandTable[i] = nullptr;
    }
}

TEST_F(HostProc, PassesTheBrowsersResultBack)
{
    tbt::Toolbar bar = Spied({WM_GETTEXTLENGTH});
    SetWindowTextA(bar.host, "Location bar");
    EXPECT_EQ(SendMessageA(bar.host, WM_GETTEXTLENGTH, 0, 0), 12);
}

/* A repaint asks for a layout only when the toolbar changed since the last
 * one without the host being told (here a window of the browser's is moved
 * and shown); a repaint that follows no change asks for none. */
TEST_F(HostProc, PaintQueuesALayoutOnlyAfterAChange)
{
    tbt::Toolbar bar = Spied({WM_PAINT, kRelayout});
    HWND go = tbt::AddButton(bar.host, 380, 8, 30, 24, "Go", false);
    /* Laid out since the button came. */
    SendMessageA(bar.host, kRelayout, 0, 0);
    Settle();
    InvalidateRect(bar.host, nullptr, TRUE);
    tpt::PumpPending();
    Expect(bar, {{WM_PAINT, P, 'h', false, 0, 0}}, "paint without a change");

    struct Change {
        const char *what;
        std::function<void()> make;
    } changes[] = {
        {"a button shown", [&] { ShowWindow(go, SW_SHOWNA); }},
        {"a button moved", [&] { SetWindowPos(go, nullptr, 390, 8, 0, 0,
                                              SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE); }},
        {"the address box moved", [&] { SetWindowPos(bar.address, nullptr, 70, 8, 0, 0,
                                                     SWP_NOSIZE | SWP_NOZORDER); }},
        {"a window destroyed", [&] { DestroyWindow(go); }},
    };
    for (const Change &change : changes) {
        SCOPED_TRACE(change.what);
        tpt::SpyClear();
        change.make();
        InvalidateRect(bar.host, nullptr, TRUE);
        InvalidateRect(bar.host, nullptr, TRUE);
        tpt::PumpPending();
        /* One layout however often the host is painted before it runs. */
        EXPECT_EQ(CountOf(kRelayout), 1) << tpt::DescribeLog();
        tpt::SpyClear();
        InvalidateRect(bar.host, nullptr, TRUE);
        tpt::PumpPending();
        EXPECT_EQ(CountOf(kRelayout), 0) << "after the layout, no change: " << tpt::DescribeLog();
    }
}

/* The hosts' last layouts are kept in a small table. With every slot taken
 * by a live host a new one is remembered nowhere and asks at every repaint,
 * as a toolbar did before; a slot whose host is gone is taken again. */
TEST_F(HostProc, WithoutARememberedLayoutEveryPaintAsks)
{
    std::vector<HWND> others;
    for (int i = 0; i < TP_LAYOUT_MEMOS; i++)
        others.push_back(Keep(tpt::MakeWindow("TpPlain", "another host", WS_POPUP)));
    tbt::Toolbar bar = Dialog();
    tpt::SpyOn(bar.host, {WM_PAINT, kRelayout});
    for (int i = 0; i < TP_LAYOUT_MEMOS; i++) {
        toolbarState.layoutMemos[i].host = others[i];
        toolbarState.layoutMemos[i].queued = 0;
    }
    Attach(&bar);
    Settle();
    InvalidateRect(bar.host, nullptr, TRUE);
    tpt::PumpPending();
    EXPECT_EQ(CountOf(kRelayout), 1) << "a full table: " << tpt::DescribeLog();

    DestroyWindow(others[3]);
    SendMessageA(bar.host, kRelayout, 0, 0);
    EXPECT_EQ(toolbarState.layoutMemos[3].host, bar.host) << "the slot of a host that went";
    Settle();
    InvalidateRect(bar.host, nullptr, TRUE);
    tpt::PumpPending();
    EXPECT_EQ(CountOf(kRelayout), 0) << "remembered now: " << tpt::DescribeLog();
}

/* Requests that come while one is queued wait for it: the host is laid out
 * once, whatever asked. */
TEST_F(HostProc, RequestsWaitForTheQueuedOne)
{
    tbt::Toolbar bar = Spied({WM_SIZE, kRelayout});
    SendMessageA(bar.host, WM_SIZE, 0, 0);
    SetWindowPos(bar.address, nullptr, 0, 0, 250, 24, SWP_NOMOVE | SWP_NOZORDER);
    SendMessageA(bar.host, WM_SIZE, 0, 0);
    tpt::PumpPending();
    Expect(bar,
           {{WM_SIZE, S, 'h', true, 0, 0},
            {WM_SIZE, S, 'h', true, 0, 0},
            {kRelayout, P, 'h', true, 0, 0}},
           "three asks, one layout");
    /* Once it has run, the next ask is queued again. */
    tpt::SpyClear();
    SendMessageA(bar.host, WM_SIZE, 0, 0);
    tpt::PumpPending();
    Expect(bar, {{WM_SIZE, S, 'h', true, 0, 0}, {kRelayout, P, 'h', true, 0, 0}}, "again");
}

TEST_F(HostProc, DetachRestoresTheHostAndDestroysBothControls)
{
    tbt::Toolbar bar = Spied({TP_DETACH_MESSAGE, WM_SIZE});
    SendMessageA(bar.button, WM_MOUSEMOVE, 0, 0);
    HWND tooltip = ThreadTooltip();
    ASSERT_NE(tooltip, nullptr);
    tpt::SpyOn(bar.button, {WM_DESTROY});
    tpt::SpyOn(bar.query, {WM_DESTROY});

    /* What the detach pass sends: the detach message and a WM_SIZE to the
     * host, then the detach message to the address box. */
    EXPECT_EQ(SendMessageA(bar.host, TP_DETACH_MESSAGE, 0, 0), 0);
    SendMessageA(bar.host, WM_SIZE, 0, 0);
    EXPECT_EQ(SendMessageA(bar.address, TP_DETACH_MESSAGE, 0, 0), 0);
    tpt::PumpPending();
    tpt::ExpectSequence({{WM_DESTROY, S, bar.query, false, 0, 0},
                         {WM_DESTROY, S, bar.button, false, 0, 0},
                         {WM_SIZE, S, bar.host, true, 0, 0}},
                        "query box, then button, then the browser's own WM_SIZE");
    EXPECT_EQ((WNDPROC)GetWindowLongPtrA(bar.host, GWLP_WNDPROC), spyProc_);
    EXPECT_EQ(GetDlgItem(bar.host, TP_ID_SEARCH_BUTTON), nullptr);
    EXPECT_EQ(GetDlgItem(bar.host, TP_ID_QUERY_BOX), nullptr);
    EXPECT_FALSE(IsWindow(tooltip));
}

TEST_F(HostProc, DetachDoesNotEnableTheButton)
{
    /* The query box enables the button on its own messages, so it goes
     * first; then the host alone handles the detach message. */
    tbt::Toolbar bar = Spied({TP_DETACH_MESSAGE});
    DestroyWindow(bar.query);
    QuietlyDisable(bar.button);
    tpt::SpyOn(bar.button, {WM_ENABLE, WM_DESTROY});
    SendMessageA(bar.host, TP_DETACH_MESSAGE, 0, 0);
    tpt::ExpectSequence({{WM_DESTROY, S, bar.button, false, 0, 0}}, "no WM_ENABLE");
}

namespace {
std::vector<std::string> foreignProperties;
BOOL CALLBACK NoteProperty(HWND, LPSTR name, HANDLE, ULONG_PTR)
{
    if (IS_INTRESOURCE(name))
        return TRUE;
    std::string text(name);
    if (text.find("KESTRAVA") != std::string::npos)
        foreignProperties.push_back(text);
    return TRUE;
}
BOOL CALLBACK NoteTooltip(HWND w, LPARAM list)
{
    if (IsWindowClass(w, "tooltips_class32"))
        ((std::vector<HWND> *)list)->push_back(w);
    return TRUE;
}
BOOL CALLBACK CheckWindow(HWND w, LPARAM)
{
    EnumPropsExA(w, NoteProperty, 0);
    return TRUE;
}
} // namespace

TEST_F(HostProc, NothingStaysOnTheBrowsersWindowsAfterDetach)
{
    for (bool extended : {false, true}) {
        SCOPED_TRACE(extended ? "extended combo box" : "dialog");
        /* A short toolbar, so the layout narrows and remembers a width. */
        tbt::Toolbar bar = extended ? Extended(300) : Dialog(250, 0, 101);
        WNDPROC hostOwn = (WNDPROC)GetWindowLongPtrA(bar.host, GWLP_WNDPROC);
        WNDPROC addressOwn = (WNDPROC)GetWindowLongPtrA(bar.address, GWLP_WNDPROC);
        Attach(&bar);
        Settle();
        ASSERT_NE(GetPropA(bar.address, "KESTRAVADLL_LAYOUTWIDTH"), nullptr);
        /* The mouse came to the button: the thread has its tooltip. */
        SendMessageA(bar.button, WM_MOUSEMOVE, 0, 0);
        ASSERT_NE(ThreadTooltip(), nullptr);

        SendMessageA(bar.host, TP_DETACH_MESSAGE, 0, 0);
        SendMessageA(bar.host, WM_SIZE, 0, 0);
        SendMessageA(bar.address, TP_DETACH_MESSAGE, 0, 0);
        tpt::PumpPending();
        foreignProperties.clear();
        CheckWindow(bar.frame, 0);
        EnumChildWindows(bar.frame, CheckWindow, 0);
        EXPECT_TRUE(foreignProperties.empty()) << foreignProperties.front();
        EXPECT_EQ((WNDPROC)GetWindowLongPtrA(bar.host, GWLP_WNDPROC), hostOwn);
        EXPECT_EQ((WNDPROC)GetWindowLongPtrA(bar.address, GWLP_WNDPROC), addressOwn);
        /* Only the browser's windows are left, owned popups included. */
        std::vector<HWND> owned;
        EnumThreadWindows(GetCurrentThreadId(), NoteTooltip, (LPARAM)&owned);
        EXPECT_TRUE(owned.empty()) << "a tooltip was left behind";
    }
}

TEST_F(HostProc, RelayoutRecreatesMissingControls)
{
    tbt::Toolbar bar = Spied({TP_DETACH_MESSAGE});
    DestroyWindow(bar.query);
    DestroyWindow(bar.button);
    SendMessageA(bar.host, WM_SIZE, 0, 0);
    tpt::PumpPending();
    HWND button = GetDlgItem(bar.host, TP_ID_SEARCH_BUTTON);
    HWND query = GetDlgItem(bar.host, TP_ID_QUERY_BOX);
    ASSERT_NE(button, nullptr);
    ASSERT_NE(query, nullptr);
    EXPECT_TRUE(IsWindowVisible(button));
    EXPECT_TRUE(IsWindowVisible(query));
    EXPECT_EQ(tbt::Where(button).left, tbt::Where(bar.address).right + 2);
    /* The host's next message enables the new button, not the one that went. */
    EnableWindow(button, FALSE);
    SendMessageA(bar.host, WM_NULL, 0, 0);
    EXPECT_TRUE(IsWindowEnabled(button));
}

namespace {
/* Under the address box's procedure: each width it is given, and whether a
 * layout could be asked for at that moment. */
std::vector<std::pair<int, int>> addressSizes;
WNDPROC addressOwn;
LRESULT CALLBACK NoteAddressSize(HWND w, UINT m, WPARAM wp, LPARAM lp)
{
    if (m == WM_SIZE)
        addressSizes.push_back({LOWORD(lp), !toolbarState.relayoutHeld});
    return CallWindowProcA(addressOwn, w, m, wp, lp);
}
} // namespace

TEST_F(HostProc, LayoutsOwnResizingAsksForNoFurtherLayout)
{
    /* A short toolbar: a new width from the browser is narrowed by the
     * layout that the address box asks for, while no layout can be asked. */
    tbt::Toolbar bar = Dialog(250, 0, 101);
    addressOwn = (WNDPROC)SetWindowLongPtrA(bar.address, GWLP_WNDPROC, (LONG_PTR)NoteAddressSize);
    Attach(&bar);
    Settle();
    addressSizes.clear();
    SetWindowPos(bar.address, nullptr, 0, 0, 90, 24, SWP_NOMOVE | SWP_NOZORDER);
    WaitUntilIdle();
    std::vector<std::pair<int, int>> expected = {{90, 1}, {60, 0}};
    EXPECT_EQ(addressSizes, expected);
    EXPECT_EQ(tbt::WidthOf(bar.address), 60);
}

TEST_F(HostProc, IdleToolbarStopsLayingOut)
{
    struct Case {
        const char *what;
        bool extended;
        int width;
        int newShell;
    } cases[] = {
        {"dialog", false, 600, 0},
        {"dialog, new shell", false, 600, 1},
        {"short dialog", false, 250, 1},
        {"extended combo box", true, 400, 1},
        {"short extended combo box", true, 200, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        foundationState.newShellFlag = c.newShell;
        tbt::Toolbar bar = c.extended ? Extended(c.width) : Dialog(c.width, 0, 101);
        tpt::SpyOn(bar.host, {kRelayout});
        Attach(&bar);
        /* The browser resizes and repaints its toolbar; then nothing more. */
        RECT client;
        GetClientRect(bar.host, &client);
        SendMessageA(bar.host, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
        RedrawWindow(bar.frame, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_ERASE);
        WaitUntilIdle();
        int width = tbt::WidthOf(bar.address);
        tpt::SpyClear();
        /* Idle: a repaint that follows no change asks for no layout. */
        RedrawWindow(bar.frame, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_ERASE);
        WaitUntilIdle();
        EXPECT_EQ(CountOf(kRelayout), 0) << "layouts while idle";
        EXPECT_EQ(tbt::WidthOf(bar.address), width);
        EXPECT_GT(width, 0);
    }
}

TEST_F(HostProc, BrowsersResizeIsNarrowedOnceAndThenSettles)
{
    /* The extended combo box gives its combo box the host's full width at
     * every resize; the layout narrows that once each time. */
    tbt::Toolbar bar = Extended(300);
    Attach(&bar);
    Settle();
    EXPECT_EQ(tbt::WidthOf(bar.address), 200);
    for (int width : {330, 240, 300}) {
        SetWindowPos(bar.host, nullptr, 0, 0, width, 22, SWP_NOMOVE | SWP_NOZORDER);
        Settle();
        EXPECT_EQ(tbt::WidthOf(bar.address), width / 3 * 2) << "host width " << width;
    }
}
