/*
 * A toolbar's opening: the browser makes its frame hidden, the attachment
 * gives the toolbar its controls, and the frame is shown and painted. The
 * toolbar host is laid out once on the way, from the queue after the show
 * (a hidden toolbar is not laid out at the attach: the show may resize it);
 * nothing is left queued afterwards. A toolbar that already shows at the
 * attach is laid out within it.
 */
#include "toolbars.h"

namespace {

const UINT kRelayout = TP_RELAYOUT_MESSAGE;
const int S = tpt::SENT, P = tpt::POSTED;

class Opening : public tbt::ToolbarTest {
  protected:
    /* A hidden frame, as a browser makes it before showing it. */
    HWND HiddenFrame(int width)
    {
        return Keep(tpt::MakeWindow("TpTestFrame", "Frame", WS_POPUP, nullptr, 0, 0, 0, width,
                                    120));
    }
};

/* A line of an expected sequence: h the host, a its address box. */
struct Step {
    UINT message;
    int flags;
    char role;
};

} // namespace

TEST_F(Opening, AtMostOneLayoutFromAttachThroughShow)
{
    struct Case {
        const char *what;
        bool extended;
        int width;
        int addressWidth;
        bool queryShows;
        std::vector<Step> steps;
    } cases[] = {
        /* A dialog's address box counts only while it shows: the attach in
         * the hidden frame places nothing, and the paint of the shown frame
         * asks for the layout that does. The spy sits beneath the library's
         * procedure, which lays out before it passes the relayout message
         * on: the address box's resizing comes first in the log. */
        {"dialog", false, 600, 300, true, {{WM_PAINT, S, 'h'}, {kRelayout, P, 'h'}}},
        {"short dialog", false, 250, 101, false,
         {{WM_PAINT, S, 'h'}, {WM_SIZE, S, 'a'}, {kRelayout, P, 'h'}, {WM_PAINT, P, 'h'}}},
        /* An extended combo box in a hidden frame is placed by the layout
         * the attach asked for, once the frame shows: the paint finds it
         * already asked for, and the layout narrows the address box
         * without a further request. */
        {"extended combo box", true, 400, 0, true,
         {{WM_PAINT, S, 'h'}, {WM_SIZE, S, 'a'}, {kRelayout, P, 'h'}, {WM_PAINT, P, 'h'}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        tpt::ResetLibraryState();
        foundationState.newShellFlag = 1;
        tbt::Toolbar bar;
        bar.frame = HiddenFrame(c.width + 100);
        if (c.extended) {
            HWND band = tbt::MakeChild("TpBand", bar.frame, 10, 0, c.width + 20, 60);
            bar.host = tbt::MakeExtendedHost(band, 0, 0, c.width);
            bar.address = tbt::InnerCombo(bar.host);
        } else {
            bar.host = tbt::MakeDialogHost(bar.frame, 0, 0, c.width);
            tbt::AddStatic(bar.host, 0, 10, 50);
            bar.address = tbt::AddAddressBox(bar.host, 60, 8, c.addressWidth);
        }
        tpt::SpyClear();
        tpt::SpyOn(bar.host, {WM_SIZE, WM_PAINT, kRelayout});
        tpt::SpyOn(bar.address, {WM_SIZE});

        /* The attach pass, as the hook runs it on the new frame. */
        EnumChildWindows(bar.frame, ToolbarEnumProc, 0);
        ASSERT_EQ((WNDPROC)GetWindowLongPtrA(bar.host, GWLP_WNDPROC), WindowProc);
        ShowWindow(bar.frame, SW_SHOW);
        UpdateWindow(bar.frame);
        tpt::PumpPending();

        std::vector<tpt::Expected> expected;
        for (const Step &s : c.steps)
            expected.push_back({s.message, s.flags, s.role == 'h' ? bar.host : bar.address,
                                false, 0, 0});
        tpt::ExpectSequence(expected, c.what);
        EXPECT_LE(tbt::CountLogged(kRelayout), 1);
        /* Placed and shown, and nothing more asked for. */
        HWND button = GetDlgItem(bar.host, TP_ID_SEARCH_BUTTON);
        HWND query = GetDlgItem(bar.host, TP_ID_QUERY_BOX);
        EXPECT_TRUE(IsWindowVisible(button));
        EXPECT_EQ(IsWindowVisible(query) != FALSE, c.queryShows);
        EXPECT_EQ(tbt::Where(button).left, tbt::Where(bar.address).right + 2);
        MSG left;
        EXPECT_FALSE(PeekMessageA(&left, bar.host, kRelayout, kRelayout, PM_NOREMOVE));
        tpt::SpyClear();
        tpt::PumpUntil([] { return false; }, 300);
        EXPECT_EQ(tbt::CountLogged(kRelayout), 0) << "idle after the opening";
        SendMessageA(bar.host, TP_DETACH_MESSAGE, 0, 0);
        SendMessageA(bar.address, TP_DETACH_MESSAGE, 0, 0);
        tpt::SpyOff(bar.address);
        tpt::SpyOff(bar.host);
    }
}

/* Where the created event comes once the frame shows (Windows NT sends it
 * at the show), the toolbar is laid out within the attach itself: placed
 * and shown before any message is handled, with nothing left to ask for. */
TEST_F(Opening, AToolbarThatShowsIsLaidOutAtTheAttach)
{
    tpt::ResetLibraryState();
    foundationState.newShellFlag = 1;
    tbt::Toolbar bar;
    bar.frame = Keep(tpt::MakeWindow("TpTestFrame", "Frame", WS_POPUP | WS_VISIBLE, nullptr, 0,
                                     0, 0, 500, 120));
    HWND band = tbt::MakeChild("TpBand", bar.frame, 10, 0, 420, 60);
    bar.host = tbt::MakeExtendedHost(band, 0, 0, 400);
    bar.address = tbt::InnerCombo(bar.host);
    ASSERT_TRUE(IsWindowVisible(bar.host));

    EnumChildWindows(bar.frame, ToolbarEnumProc, 0);
    HWND button = GetDlgItem(bar.host, TP_ID_SEARCH_BUTTON);
    HWND query = GetDlgItem(bar.host, TP_ID_QUERY_BOX);
    ASSERT_NE(button, nullptr);
    ASSERT_NE(query, nullptr);
    EXPECT_TRUE(IsWindowVisible(button));
    EXPECT_TRUE(IsWindowVisible(query));
    EXPECT_EQ(tbt::Where(button).left, tbt::Where(bar.address).right + 2);
    MSG left;
    EXPECT_FALSE(PeekMessageA(&left, bar.host, kRelayout, kRelayout, PM_NOREMOVE))
        << "a layout asked for besides the attach's own";
    SendMessageA(bar.host, TP_DETACH_MESSAGE, 0, 0);
    SendMessageA(bar.address, TP_DETACH_MESSAGE, 0, 0);
}

/* A browser closed maximized opens again: its hidden frame is sized as it
 * shows, and the extended combo box sizes its combo box and that box's edit
 * to its new width while it is itself being sized. The address box takes
 * the layout's width in that move, so the toolbar's own windows move as
 * often as with no add-on, each once, and the layout from the queue moves
 * only the two controls. */
TEST_F(Opening, AToolbarSizedAsItShowsMovesItsOwnWindowsOnce)
{
    for (bool attached : {false, true}) {
        SCOPED_TRACE(attached ? "attached" : "no add-on");
        tpt::ResetLibraryState();
        foundationState.newShellFlag = 1;
        tbt::Toolbar bar;
        bar.frame = HiddenFrame(800);
        HWND band = tbt::MakeChild("TpBand", bar.frame, 10, 0, 720, 60);
        bar.host = tbt::MakeExtendedHost(band, 0, 0, 400);
        bar.address = tbt::InnerCombo(bar.host);
        bar.edit = tbt::InnerEdit(bar.address);
        /* The spies sit beneath the library's procedures. */
        for (HWND w : {bar.host, bar.address, bar.edit})
            tpt::SpyOn(w, {WM_WINDOWPOSCHANGED});
        if (attached)
            EnumChildWindows(bar.frame, ToolbarEnumProc, 0);
        HWND button = GetDlgItem(bar.host, TP_ID_SEARCH_BUTTON);
        HWND query = GetDlgItem(bar.host, TP_ID_QUERY_BOX);
        ASSERT_EQ(button != nullptr, attached);
        if (attached) {
            tpt::SpyOn(button, {WM_WINDOWPOSCHANGED});
            tpt::SpyOn(query, {WM_WINDOWPOSCHANGED});
        }
        tpt::SpyClear();

        SetWindowPos(bar.host, nullptr, 0, 0, 700, 200, SWP_NOMOVE | SWP_NOZORDER);
        EXPECT_EQ(tbt::WidthOf(bar.address), attached ? 466 : 700)
            << "the box's width as the host's own move leaves it";
        ShowWindow(bar.frame, SW_SHOW);
        UpdateWindow(bar.frame);
        tpt::PumpPending();

        const tpt::Expected moved = {WM_WINDOWPOSCHANGED, S, nullptr, false, 0, 0};
        std::vector<tpt::Expected> expected;
        std::vector<HWND> order = {bar.address, bar.edit, bar.host};
        if (attached)
            order.insert(order.end(), {button, query});
        for (HWND w : order) {
            expected.push_back(moved);
            expected.back().window = w;
        }
        tpt::ExpectSequence(expected, "moves at opening");
        if (attached) {
            EXPECT_EQ(tbt::WidthOf(bar.address), 466);
            RECT e = tbt::Where(bar.edit);
            EXPECT_LE(e.right, 466 - 20) << "the edit ends inside the narrowed box";
            EXPECT_TRUE(IsWindowVisible(button));
            EXPECT_TRUE(IsWindowVisible(query));
            EXPECT_EQ(tbt::Where(button).left, 466 + 2);
            EXPECT_EQ(tbt::Where(query).right, 700);
            SendMessageA(bar.host, TP_DETACH_MESSAGE, 0, 0);
            SendMessageA(bar.address, TP_DETACH_MESSAGE, 0, 0);
        }
        for (HWND w : {bar.host, bar.address, bar.edit})
            tpt::SpyOff(w);
    }
}
