/*
 * The toolbar layout on real dialog and extended combo box hosts: the right
 * gap, the narrowing of the address box, where the search controls go and
 * when they show, the font they take, and that repeated layouts settle.
 */
#include "toolbars.h"

namespace {

class Layout : public tbt::ToolbarTest {
  protected:
    /* A dialog host with children made from a string, one letter each in
     * creation order: s static, b visible button, h hidden button, x
     * visible "eXcite" button, c address box, i hidden address box. */
    HWND Build(const char *children, int width = 600)
    {
        HWND frame = Keep(tbt::MakeFrame(width + 100));
        HWND host = tbt::MakeDialogHost(frame, 0, 0, width);
        int x = 0;
        for (const char *p = children; *p; p++, x += 70) {
            switch (*p) {
            case 's': tbt::AddStatic(host, x, 10, 60); break;
            case 'b': tbt::AddButton(host, x, 6, 60, 26); break;
            case 'h': tbt::AddButton(host, x, 6, 60, 26, "Go", false); break;
            case 'x': tbt::AddButton(host, x, 6, 60, 26, "EXCITE search"); break;
            case 'c': tbt::AddAddressBox(host, x, 8, 60); break;
            case 'i': tbt::AddAddressBox(host, x, 8, 60, false); break;
            }
        }
        return host;
    }
};

bool Visible(HWND w)
{
    return (GetWindowLongA(w, GWL_STYLE) & WS_VISIBLE) != 0;
}

/* Text heights as the query box's device context reports them. */
int FontHeightIn(HWND w, HGDIOBJ font)
{
    HDC dc = GetDC(w);
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICA tm;
    GetTextMetricsA(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(w, dc);
    return tm.tmHeight;
}

} // namespace

TEST_F(Layout, RightGap)
{
    struct Case {
        const char *children;
        int gap;
    } cases[] = {
        {"sbc", 54},   /* a visible button and a static */
        {"scb", 54},   /* a button after the address box still counts */
        {"sxc", 54},   /* so does an "eXcite" button */
        {"shc", 34},   /* a hidden button does not */
        {"bc", 34},    /* a button without a static */
        {"sc", 34},
        {"ssc", 0},    /* two statics and no visible button */
        {"sshc", 0},
        {"ssbc", 54},
        {"sssc", 34},
        {"", 34},
        {"ss", 0},     /* whether or not there is anything to follow */
    };
    for (const Case &c : cases) {
        HWND host = Build(c.children);
        CreateSearchControls(host);
        toolbarState.rightGap = -1;
        LayoutToolbar(host);
        EXPECT_EQ(toolbarState.rightGap, c.gap) << "children \"" << c.children << "\"";
    }
    tbt::Toolbar ext = Extended();
    Attach(&ext);
    EXPECT_EQ(toolbarState.rightGap, 0) << "extended combo box";
}

TEST_F(Layout, NarrowingOfTheAddressBox)
{
    /* The box ends at 60 + width; with the right gap of 34 it is narrowed
     * when that end + 154 reaches the host's right edge in its parent. */
    struct Case {
        int hostX, hostWidth, addressWidth;
        int narrowed;
    } cases[] = {
        {0, 300, 101, 66},
        {0, 300, 100, 66},
        {0, 200, 3, 2},
        {0, 200, 2, 0},
        {0, 200, 1, 0},
        {0, 315, 101, 66},   /* 315 reaches 315 */
        {0, 316, 101, 101},  /* 316 does not */
        /* The comparison takes the host's right edge in its parent, not
         * its width: the same host further right keeps its box whole. */
        {50, 300, 101, 101},
        {0, 800, 400, 400},
    };
    for (const Case &c : cases) {
        tbt::Toolbar bar = Dialog(c.hostWidth, c.hostX, c.addressWidth);
        ASSERT_EQ(tbt::WidthOf(bar.address), c.addressWidth);
        Attach(&bar, false);
        RECT a = tbt::Where(bar.address);
        EXPECT_EQ(a.right - a.left, c.narrowed)
            << "host " << c.hostX << "+" << c.hostWidth << ", box " << c.addressWidth;
        EXPECT_EQ(a.left, 60);
        EXPECT_EQ(a.top, 8);
    }
}

TEST_F(Layout, RepeatedLayoutsDoNotWearTheAddressBoxAway)
{
    /* A toolbar so short that the box, once narrowed, still ends within
     * reach of the host's end: only a width the browser gave is narrowed. */
    tbt::Toolbar bar = Dialog(250, 0, 101);
    Attach(&bar, false);
    EXPECT_EQ(tbt::WidthOf(bar.address), 66);
    for (int i = 0; i < 10; i++)
        LayoutToolbar(bar.host);
    EXPECT_EQ(tbt::WidthOf(bar.address), 66);

    /* A new width from the browser is narrowed once more, and then stays. */
    SetWindowPos(bar.address, nullptr, 0, 0, 90, 24, SWP_NOMOVE | SWP_NOZORDER);
    for (int i = 0; i < 10; i++)
        LayoutToolbar(bar.host);
    EXPECT_EQ(tbt::WidthOf(bar.address), 60);
}

TEST_F(Layout, PositionsWithTheNewShell)
{
    foundationState.newShellFlag = 1;
    tbt::Toolbar bar = Dialog();
    RECT a = tbt::Where(bar.address);
    Attach(&bar, false);
    int limit = 600 - 34;
    RECT s = tbt::Where(bar.button), q = tbt::Where(bar.query);
    EXPECT_EQ(s.left, a.right + 2);
    EXPECT_EQ(s.top, a.top);
    EXPECT_EQ(s.right - s.left, 70) << "ButtonWidth";
    EXPECT_EQ(s.bottom - s.top, a.bottom - a.top);
    EXPECT_EQ(q.left, s.right + 2) << "one gap after the button";
    EXPECT_EQ(q.top, s.top - 1) << "one pixel higher than the button";
    EXPECT_EQ(q.right, limit);
    EXPECT_EQ(q.bottom - q.top, 20) << "no font found: the creation height stays";
    EXPECT_TRUE(Visible(bar.button));
    EXPECT_TRUE(Visible(bar.query));

    configState.ButtonWidth = 90;
    LayoutToolbar(bar.host);
    EXPECT_EQ(tbt::WidthOf(bar.button), 90);
    EXPECT_EQ(tbt::Where(bar.query).left, a.right + 2 + 90 + 2);
}

TEST_F(Layout, PositionsWithoutTheNewShell)
{
    tbt::Toolbar bar = Dialog();
    RECT a = tbt::Where(bar.address);
    Attach(&bar, false);
    int limit = 600 - 34;
    RECT s = tbt::Where(bar.button), q = tbt::Where(bar.query);
    EXPECT_EQ(s.left, a.right + 2);
    EXPECT_EQ(s.top, a.top);
    EXPECT_EQ(s.right - s.left, ButtonTextWidth(bar.button)) << "the caption's width";
    EXPECT_NE(s.right - s.left, 70);
    EXPECT_EQ(q.left, s.right + 4) << "two gaps after the button";
    EXPECT_EQ(q.top, s.top);
    EXPECT_EQ(q.right, limit);
    EXPECT_TRUE(Visible(bar.button));
    EXPECT_TRUE(Visible(bar.query));
}

TEST_F(Layout, ButtonWidthFollowsItsCaptionInTheToolbarsFont)
{
    tbt::Toolbar bar = Dialog();
    Attach(&bar, false);
    HDC dc = GetDC(bar.button);
    SIZE size;
    GetTextExtentPoint32A(dc, "Kestrava", 8, &size);
    ReleaseDC(bar.button, dc);
    EXPECT_EQ(ButtonTextWidth(bar.button), size.cx + 20);
    int plain = tbt::WidthOf(bar.button);

    SendMessageA(bar.address, WM_SETFONT, (WPARAM)tbt::TestFont(30), FALSE);
    LayoutToolbar(bar.host);
    EXPECT_EQ((HFONT)SendMessageA(bar.button, WM_GETFONT, 0, 0), tbt::TestFont(30));
    EXPECT_GT(tbt::WidthOf(bar.button), plain);
    EXPECT_EQ(tbt::WidthOf(bar.button), ButtonTextWidth(bar.button));
}

TEST_F(Layout, FontIsCopiedAndTheQueryBoxFitted)
{
    for (int newShell : {0, 1}) {
        SCOPED_TRACE(newShell ? "new shell" : "old shell");
        foundationState.newShellFlag = newShell;
        tbt::Toolbar bar = Dialog();
        HFONT font = tbt::TestFont(22);
        SendMessageA(bar.address, WM_SETFONT, (WPARAM)font, FALSE);
        Attach(&bar, false);
        EXPECT_EQ((HFONT)SendMessageA(bar.query, WM_GETFONT, 0, 0), font);
        HFONT buttonFont = (HFONT)SendMessageA(bar.button, WM_GETFONT, 0, 0);
        if (newShell) {
            EXPECT_NE(buttonFont, font) << "a bitmap button takes no font";
        } else {
            EXPECT_EQ(buttonFont, font);
        }
        int ts = FontHeightIn(bar.query, GetStockObject(SYSTEM_FONT));
        int tf = FontHeightIn(bar.query, font);
        int height = tf + std::min(ts, tf) / 2;
        if (newShell)
            height += 2 * GetSystemMetrics(SM_CYEDGE);
        EXPECT_EQ(tbt::HeightOf(bar.query), height);
        EXPECT_NE(height, 20);
    }
}

TEST_F(Layout, ControlsHideAtTheLimit)
{
    /* Host width 600, right gap 34: the limit is 566; the box ends at 360. */
    foundationState.newShellFlag = 1;
    struct Case {
        int buttonWidth;
        bool button, query;
    } cases[] = {
        {162, true, true},    /* query box 40 wide */
        {163, true, false},   /* 39 */
        {204, true, false},   /* the button ends at the limit */
        {205, false, false},  /* one past it */
    };
    for (const Case &c : cases) {
        tbt::Toolbar bar = Dialog();
        configState.ButtonWidth = c.buttonWidth;
        Attach(&bar, false);
        ASSERT_EQ(tbt::Where(bar.address).right, 360);
        EXPECT_EQ(Visible(bar.button), c.button) << "ButtonWidth " << c.buttonWidth;
        EXPECT_EQ(Visible(bar.query), c.query) << "ButtonWidth " << c.buttonWidth;
        if (c.query) {
            EXPECT_EQ(tbt::WidthOf(bar.query), 40);
        }
    }
}

TEST_F(Layout, QueryBoxHidesBelowFortyWithoutTheNewShell)
{
    /* The host stands 100 to the right, so its box is never narrowed; the
     * final width of the query box is 566 - 364 - bw - 2 - (width - 600). */
    for (int wanted : {40, 39}) {
        tbt::Toolbar bar = Dialog(600, 100);
        Attach(&bar, false);
        int bw = tbt::WidthOf(bar.button);
        int width = 600 - (566 - 364 - bw - 2 - wanted);
        SetWindowPos(bar.host, nullptr, 0, 0, width, 40, SWP_NOMOVE | SWP_NOZORDER);
        LayoutToolbar(bar.host);
        ASSERT_EQ(tbt::WidthOf(bar.address), 300);
        EXPECT_EQ(tbt::WidthOf(bar.query), wanted);
        EXPECT_EQ(Visible(bar.query), wanted >= 40) << "width " << wanted;
        EXPECT_TRUE(Visible(bar.button));
    }
}

TEST_F(Layout, NothingToFollowMovesNothing)
{
    /* Only a hidden address box and a hidden button: nothing qualifies. */
    HWND host = Build("sih");
    HWND address = FindAddressBox(host);
    CreateSearchControls(host);
    HWND button = GetDlgItem(host, TP_ID_SEARCH_BUTTON);
    HWND query = GetDlgItem(host, TP_ID_QUERY_BOX);
    LayoutToolbar(host);
    RECT s = tbt::Where(button), q = tbt::Where(query);
    EXPECT_EQ(s.left, 0);
    EXPECT_EQ(s.right, 40);
    EXPECT_EQ(q.left, 0);
    EXPECT_EQ(q.bottom - q.top, 20);
    EXPECT_FALSE(Visible(button));
    EXPECT_FALSE(Visible(query));
    EXPECT_EQ(GetPropA(address, TP_DEFPROC_PROPERTY), nullptr) << "a hidden box is not taken";
    EXPECT_EQ(toolbarState.rightGap, 34);
}

TEST_F(Layout, HostWithoutControlsOnlyTakesTheAddressBox)
{
    /* The box is within reach of the end, but nothing is moved. */
    tbt::Toolbar bar = Dialog(300, 0, 101);
    LayoutToolbar(bar.host);
    EXPECT_EQ(tbt::WidthOf(bar.address), 101);
    EXPECT_EQ((WNDPROC)GetWindowLongPtrA(bar.address, GWLP_WNDPROC), AddressBoxProc);
    EXPECT_EQ(toolbarState.rightGap, 34);
    EXPECT_EQ(GetPropA(bar.address, "KESTRAVADLL_LAYOUTWIDTH"), nullptr);
}

TEST_F(Layout, ReferenceButtonsWithoutAnAddressBox)
{
    foundationState.newShellFlag = 1;
    struct Case {
        const char *what;
        std::vector<RECT> buttons;
        RECT search;  /* left, top, right, bottom expected */
    } cases[] = {
        {"one button", {{10, 6, 60, 32}}, {70, 6, 140, 32}},
        /* the second follows the first: gap 10, top stays the larger 6 */
        {"two buttons", {{10, 6, 60, 32}, {70, 4, 110, 34}}, {120, 6, 190, 36}},
        {"a button left of the first", {{100, 6, 150, 32}, {10, 8, 50, 30}}, {250, 8, 320, 30}},
    };
    for (const Case &c : cases) {
        HWND host = Build("s");
        for (const RECT &r : c.buttons)
            tbt::AddButton(host, r.left, r.top, r.right - r.left, r.bottom - r.top);
        CreateSearchControls(host);
        LayoutToolbar(host);
        RECT s = tbt::Where(GetDlgItem(host, TP_ID_SEARCH_BUTTON));
        EXPECT_EQ(s.left, c.search.left) << c.what;
        EXPECT_EQ(s.top, c.search.top) << c.what;
        EXPECT_EQ(s.right, c.search.right) << c.what;
        EXPECT_EQ(s.bottom, c.search.bottom) << c.what;
        EXPECT_EQ(toolbarState.rightGap, 54);
    }
}

TEST_F(Layout, AddressBoxWinsOverButtonsAndEXciteIsNeverFollowed)
{
    foundationState.newShellFlag = 1;
    /* A button before the box is overridden by it, one after is ignored. */
    tbt::Toolbar bar = Dialog();
    tbt::AddButton(bar.host, 400, 2, 50, 30);
    RECT a = tbt::Where(bar.address);
    Attach(&bar, false);
    EXPECT_EQ(tbt::Where(bar.button).left, a.right + 2);
    EXPECT_EQ(tbt::Where(bar.button).top, a.top);

    HWND host = Build("sx");
    CreateSearchControls(host);
    LayoutToolbar(host);
    EXPECT_EQ(tbt::Where(GetDlgItem(host, TP_ID_SEARCH_BUTTON)).left, 0) << "nothing followed";
    EXPECT_FALSE(Visible(GetDlgItem(host, TP_ID_SEARCH_BUTTON)));
}

TEST_F(Layout, ExtendedHostAndTheWorkerCase)
{
    foundationState.newShellFlag = 1;
    for (bool worker : {false, true}) {
        SCOPED_TRACE(worker ? "worker" : "plain band");
        tbt::Toolbar bar = Extended(400, worker);
        RECT a = tbt::Where(bar.address);
        ASSERT_EQ(a.left, 0);
        ASSERT_EQ(a.right, 400);
        Attach(&bar, false);
        /* 400 + 0 + 120 reaches 400: the box gives up a third. */
        int aw = 266;
        EXPECT_EQ(tbt::WidthOf(bar.address), aw);
        RECT e = tbt::Where(bar.edit);
        EXPECT_EQ(e.left, worker ? 22 : 2);
        EXPECT_EQ(e.top, 4);
        EXPECT_EQ(e.right - e.left, aw - (worker ? 42 : 22));
        EXPECT_EQ(e.bottom - e.top, (a.bottom - a.top) - 8);
        RECT s = tbt::Where(bar.button), q = tbt::Where(bar.query);
        EXPECT_EQ(s.left, aw + 2);
        EXPECT_EQ(q.left, aw + 2 + 70 + 2);
        EXPECT_EQ(q.right, 400) << "no right gap in an extended combo box";
        HFONT font = (HFONT)SendMessageA(bar.address, WM_GETFONT, 0, 0);
        ASSERT_NE(font, nullptr);
        EXPECT_EQ((HFONT)SendMessageA(bar.query, WM_GETFONT, 0, 0), font);
    }
}

TEST_F(Layout, InnerEditIsPlacedInsideItsOwnBox)
{
    /* The edit's position is inside the address box: an address box that
     * does not stand at the host's origin leaves the edit where it belongs. */
    tbt::Toolbar bar = Extended(400);
    SetWindowPos(bar.address, nullptr, 6, 3, 400, 22, SWP_NOZORDER);
    Attach(&bar, false);
    RECT e = tbt::Where(bar.edit);
    EXPECT_EQ(e.left, 2);
    EXPECT_EQ(e.top, 4);
}

TEST_F(Layout, WindowsAreMovedInOrder)
{
    foundationState.newShellFlag = 1;
    tbt::Toolbar bar = Extended(400);
    tpt::SpyOn(bar.address, {WM_WINDOWPOSCHANGED});
    tpt::SpyOn(bar.edit, {WM_WINDOWPOSCHANGED});
    CreateSearchControls(bar.host);
    HWND button = GetDlgItem(bar.host, TP_ID_SEARCH_BUTTON);
    HWND query = GetDlgItem(bar.host, TP_ID_QUERY_BOX);
    tpt::SpyOn(button, {WM_WINDOWPOSCHANGED, WM_SHOWWINDOW});
    tpt::SpyOn(query, {WM_WINDOWPOSCHANGED, WM_SHOWWINDOW});
    tpt::SpyClear();
    LayoutToolbar(bar.host);
    const tpt::Expected moved = {WM_WINDOWPOSCHANGED, tpt::SENT, nullptr, false, 0, 0};
    auto at = [](tpt::Expected e, HWND w) { e.window = w; return e; };
    /* Each window is moved once: the query box takes its height from the
     * font in the same move, and each control is shown in its move. */
    tpt::ExpectSequence({at(moved, bar.address), at(moved, bar.edit), at(moved, button),
                         at(moved, query)},
                        "layout order");
    EXPECT_TRUE(GetWindowLongA(button, GWL_STYLE) & WS_VISIBLE);
    EXPECT_TRUE(GetWindowLongA(query, GWL_STYLE) & WS_VISIBLE);
}

TEST_F(Layout, WindowsInPlaceAreNotTouched)
{
    /* A second run finds everything in place: no window is moved, shown or
     * even asked, so nothing is repainted. */
    const std::vector<UINT> watch = {WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_SHOWWINDOW};
    for (int newShell : {0, 1}) {
        foundationState.newShellFlag = newShell;
        for (bool extended : {false, true}) {
            tbt::Toolbar bar = extended ? Extended(400) : Dialog(250, 0, 101);
            tpt::SpyOn(bar.address, watch);
            tpt::SpyOn(bar.edit, watch);
            Attach(&bar, false);
            tpt::SpyOn(bar.button, watch);
            tpt::SpyOn(bar.query, watch);
            tpt::SpyClear();
            LayoutToolbar(bar.host);
            tpt::ExpectSequence({}, extended ? "extended, nothing to move" : "dialog, nothing to move");
        }
    }
}

/* The extended combo box sizes its edit itself whenever it sizes the box.
 * An edit it left showing and ending where the layout ends it, or before,
 * stays as it is; one reaching past that (over the box's drop button), or
 * hidden, is placed. */
TEST_F(Layout, InnerEditIsPlacedWhereItReachesPastItsPlace)
{
    foundationState.newShellFlag = 1;
    struct Case {
        const char *what;
        RECT edit;
        bool visible;
        bool placed;
    } cases[] = {
        {"reaching past its place", {7, 5, 300, 19}, true, true},
        {"ending at its place", {7, 5, 246, 19}, true, false},
        {"ending before it", {3, 3, 200, 19}, true, false},
        {"hidden", {7, 5, 200, 19}, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        tbt::Toolbar bar = Extended(400);
        Attach(&bar, false);
        ASSERT_EQ(tbt::WidthOf(bar.address), 266);
        const RECT &r = c.edit;
        SetWindowPos(bar.edit, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                     SWP_NOZORDER | SWP_NOACTIVATE | (c.visible ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
        LayoutToolbar(bar.host);
        RECT e = tbt::Where(bar.edit);
        RECT placed = {2, 4, 2 + 266 - 22, 4 + tbt::HeightOf(bar.address) - 8};
        const RECT &want = c.placed ? placed : c.edit;
        EXPECT_EQ(e.left, want.left);
        EXPECT_EQ(e.top, want.top);
        EXPECT_EQ(e.right, want.right);
        EXPECT_EQ(e.bottom, want.bottom);
        EXPECT_TRUE(GetWindowLongA(bar.edit, GWL_STYLE) & WS_VISIBLE);
    }
}

/* A host that sizes its address box to its own width as it is sized gives
 * the box the layout's width within that move, measured against where the
 * host is going to end; no other box is sized by the library before the
 * layout runs from the queue. */
TEST_F(Layout, AHostSizingItsBoxGivesItTheLayoutsWidthInTheSameMove)
{
    struct Case {
        const char *what;
        bool extended;
        int hostX;    /* where the host starts, in its band */
        int newHostX; /* where the browser moves it (extended), -1: not moved */
        int newWidth; /* the new width of the host (extended) or the box (dialog) */
        int boxWidth; /* the box's width right after the move */
        int laidOut;  /* ... and once the layout from the queue ran */
        int boxMoves; /* the box's moves in the host's move (extended) */
    } cases[] = {
        {"extended host at its band's start", true, 0, -1, 600, 400, 400, 1},
        {"extended host far from its band's start", true, 130, -1, 600, 600, 600, 1},
        {"extended host moved away as it is sized", true, 0, 130, 600, 600, 600, 1},
        /* 400 wide before (too far from the start to narrow); 600 narrowed is 400 */
        {"extended host moved to its band's start", true, 130, 0, 600, 400, 400, 0},
        {"dialog: the browser sizes the box", false, 0, -1, 500, 500, 332, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        tbt::Toolbar bar;
        if (c.extended) {
            bar.frame = Keep(tbt::MakeFrame(900));
            HWND band = tbt::MakeChild("TpBand", bar.frame, 10, 0, 800, 60);
            bar.host = tbt::MakeExtendedHost(band, c.hostX, 0, 400);
            bar.address = tbt::InnerCombo(bar.host);
            bar.edit = tbt::InnerEdit(bar.address);
        } else {
            bar = Dialog(600, 0, 300);
        }
        Attach(&bar, true);
        tpt::SpyOn(bar.address, {WM_WINDOWPOSCHANGED});
        tpt::SpyClear();
        if (c.extended) {
            UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | (c.newHostX < 0 ? SWP_NOMOVE : 0);
            SetWindowPos(bar.host, nullptr, c.newHostX, 0, c.newWidth, 200, flags);
        } else {
            SetWindowPos(bar.address, nullptr, 0, 0, c.newWidth, 22,
                         SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
        }
        EXPECT_EQ(tbt::WidthOf(bar.address), c.boxWidth);
        /* The extended combo box sizes its box again once its own new
         * rectangle is set; the box, given its width the first time, is
         * not moved again then. */
        if (c.extended) {
            EXPECT_EQ(tbt::CountLogged(WM_WINDOWPOSCHANGED), c.boxMoves) << "the box's moves";
        }
        tpt::PumpPending();
        EXPECT_EQ(tbt::WidthOf(bar.address), c.laidOut) << "after the layout from the queue";
        tpt::SpyOff(bar.address);
        SendMessageA(bar.host, TP_DETACH_MESSAGE, 0, 0);
        SendMessageA(bar.address, TP_DETACH_MESSAGE, 0, 0);
    }
}

namespace {

WNDPROC hostBeneath;
HWND hostSizedMeanwhile;

/* Beneath the library's procedure of one host: while that host is being
 * sized, another host is sized too, as the browser's threads size their
 * toolbars at once when the taskbar tiles their windows. */
LRESULT CALLBACK SizesAnotherHost(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_WINDOWPOSCHANGING && hostSizedMeanwhile) {
        HWND other = hostSizedMeanwhile;
        hostSizedMeanwhile = nullptr;
        SetWindowPos(other, nullptr, 0, 0, 500, 200, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return CallWindowProcA(hostBeneath, window, msg, wParam, lParam);
}

} // namespace

/* Each host's address box is measured against its own host's coming edge,
 * whatever other host is sized meanwhile: the first host moves away from
 * its band's start (no narrowing there), the second is sized in place (its
 * box narrowed). */
TEST_F(Layout, EachBoxIsMeasuredAgainstItsOwnHostWhileAnotherIsSized)
{
    tbt::Toolbar first;
    first.frame = Keep(tbt::MakeFrame(900));
    HWND band = tbt::MakeChild("TpBand", first.frame, 10, 0, 800, 60);
    first.host = tbt::MakeExtendedHost(band, 0, 0, 400);
    first.address = tbt::InnerCombo(first.host);
    hostBeneath = (WNDPROC)SetWindowLongPtrA(first.host, GWLP_WNDPROC, (LONG_PTR)SizesAnotherHost);
    tbt::Toolbar second = Extended(400);
    Attach(&first, true);
    Attach(&second, true);
    ASSERT_EQ(tbt::WidthOf(first.address), 266);

    hostSizedMeanwhile = second.host;
    tpt::SpyOn(first.address, {WM_WINDOWPOSCHANGED});
    tpt::SpyClear();
    SetWindowPos(first.host, nullptr, 130, 0, 600, 200, SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(hostSizedMeanwhile, nullptr) << "the second host was sized meanwhile";
    EXPECT_EQ(tbt::WidthOf(first.address), 600);
    EXPECT_EQ(tbt::CountLogged(WM_WINDOWPOSCHANGED), 1) << "given its width at the first sizing";
    EXPECT_EQ(tbt::WidthOf(second.address), 332);
    tpt::SpyOff(first.address);
    for (const tbt::Toolbar *bar : {&first, &second}) {
        SendMessageA(bar->host, TP_DETACH_MESSAGE, 0, 0);
        SendMessageA(bar->address, TP_DETACH_MESSAGE, 0, 0);
    }
}
