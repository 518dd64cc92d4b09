/*
 * The search controls from the keyboard: the search key's arrival in the
 * query box, the three ways to the search menu, Space and Enter on the
 * search button, Esc back to where the user was, and Tab between the two
 * controls.
 */
#include "toolbars.h"

namespace {

/* Scan codes in lParam, as the keyboard delivers them. */
const LPARAM kF10Down = 0x00440001;
const LPARAM kAppsDown = 0x015D0001;
const LPARAM kAltDownDown = 0x20500001; /* context code: Alt is held */
const LPARAM kEscapeDown = 0x00010001;
const LPARAM kReleased = (LPARAM)0xC0000001;

class Keyboard : public tbt::ToolbarTest {
  protected:
    void TearDown() override
    {
        ToolbarTest::TearDown();
        if (menu_)
            DestroyMenu(menu_);
    }
    /* A toolbar with a one-entry search menu, and a page beside it that has
     * the focus, as the browser's page would. */
    tbt::Toolbar WithMenuAndPage()
    {
        tbt::Toolbar bar = Dialog();
        Attach(&bar);
        menu_ = CreatePopupMenu();
        AppendMenuA(menu_, MF_STRING, TP_FIRST_COMMAND_ID + 3, "A search service");
        menuState.searchMenu = menu_;
        page_ = tbt::MakeChild("TpPage", bar.frame, 0, 50, 600, 60);
        SetFocus(page_);
        return bar;
    }
    /* Posts a key's press to the window and pumps, which also delivers the
     * character made from it, then the release, as the browser's loop takes
     * them; a menu watch presses Down and Enter in any menu that opens. */
    tpt::MenuSeen PressWithMenuWatch(HWND window, UINT down, WPARAM key, LPARAM lParam)
    {
        UINT up = down == WM_SYSKEYDOWN ? WM_SYSKEYUP : WM_KEYUP;
        return tpt::WatchMenu(
            [&] {
                PostMessageA(window, down, key, lParam);
                tpt::PumpPending();
                PostMessageA(window, up, key, lParam | kReleased);
                tpt::PumpPending();
            },
            {VK_DOWN, VK_RETURN});
    }
    /* Ends one round of a table: the toolbar and its search menu go. */
    void CloseToolbar(const tbt::Toolbar &bar)
    {
        tpt::SpyOff(bar.host);
        DestroyWindow(bar.frame);
        DestroyMenu(menu_);
        menu_ = nullptr;
        menuState.searchMenu = nullptr;
    }
    HMENU menu_ = nullptr;
    HWND page_ = nullptr;
};

struct MenuKey {
    const char *name;
    UINT message;
    WPARAM key;
    LPARAM lParam;
    bool shift;
    bool releasePassedOn; /* the edit makes nothing of it */
};

const MenuKey kQueryBoxMenuKeys[] = {
    {"Shift+F10", WM_SYSKEYDOWN, VK_F10, kF10Down, true, false},
    {"context-menu key", WM_KEYDOWN, VK_APPS, kAppsDown, false, false},
    {"Alt+Down", WM_SYSKEYDOWN, VK_DOWN, kAltDownDown, false, true},
};

const UINT kKeyMessages[] = {WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN, WM_SYSKEYUP, WM_CHAR,
                             WM_SYSCHAR, WM_CONTEXTMENU};

} // namespace

/* Each of the three keys opens the search menu at the button's lower-left
 * corner; Down and Enter in it choose the entry, whose command reaches the
 * toolbar host as a mouse choice does. The press never reaches the edit, and
 * neither do the releases of Shift+F10 and the context-menu key, so it shows
 * no menu of its own and the menu bar is not entered. */
TEST_F(Keyboard, QueryBoxMenuKeysOpenTheSearchMenuAtTheButton)
{
    for (const MenuKey &c : kQueryBoxMenuKeys) {
        SCOPED_TRACE(c.name);
        tbt::Toolbar bar = WithMenuAndPage();
        SetFocus(bar.query);
        SpyBeneath(bar.query, QueryBoxProc,
                   std::vector<UINT>(std::begin(kKeyMessages), std::end(kKeyMessages)));
        tpt::SpyOn(bar.host, {WM_COMMAND});
        tpt::PumpPending();
        tpt::SpyClear();

        tpt::MenuSeen menu;
        if (c.shift) {
            tpt::HeldKeys shift({VK_SHIFT});
            menu = PressWithMenuWatch(bar.query, c.message, c.key, c.lParam);
        } else {
            menu = PressWithMenuWatch(bar.query, c.message, c.key, c.lParam);
        }
        ASSERT_TRUE(menu.opened) << "the menu did not open";
        RECT button;
        GetWindowRect(bar.button, &button);
        EXPECT_EQ(menu.rect.left, button.left);
        EXPECT_EQ(menu.rect.top, button.bottom);
        std::vector<tpt::Expected> expected = {
            {WM_COMMAND, tpt::POSTED, bar.host, true, TP_FIRST_COMMAND_ID + 3, 0}};
        if (c.releasePassedOn)
            expected.push_back({WM_SYSKEYUP, tpt::POSTED, bar.query, true, c.key,
                                c.lParam | kReleased});
        tpt::PumpUntil([&] { return tpt::SpyLog().size() >= expected.size(); }, 2000);
        tpt::ExpectSequence(expected, "the chosen entry's command; the press is not the edit's");
        EXPECT_EQ(GetFocus(), bar.query);
        CloseToolbar(bar);
    }
}

/* A keyboard request for a context menu, however the system makes it from
 * the keys, is the search menu too; a mouse request stays the edit's. */
TEST_F(Keyboard, KeyboardContextMenuRequestIsTheSearchMenu)
{
    tbt::Toolbar bar = WithMenuAndPage();
    SetFocus(bar.query);
    SpyBeneath(bar.query, QueryBoxProc, {WM_CONTEXTMENU});
    tpt::MenuSeen menu = tpt::WatchMenu(
        [&] { SendMessageA(bar.query, WM_CONTEXTMENU, (WPARAM)bar.query, -1); }, {VK_ESCAPE});
    EXPECT_TRUE(menu.opened);
    tpt::ExpectSequence({}, "the keyboard's request is not passed on");
}

/* Without a search menu the keys are the edit's, unchanged. */
TEST_F(Keyboard, MenuKeysWithoutASearchMenuGoToTheEdit)
{
    tbt::Toolbar bar = Dialog();
    Attach(&bar);
    ASSERT_EQ(menuState.searchMenu, nullptr);
    SpyBeneath(bar.query, QueryBoxProc, {WM_KEYDOWN, WM_SYSKEYDOWN});
    std::vector<tpt::Expected> expected;
    tpt::HeldKeys shift({VK_SHIFT});
    for (const MenuKey &c : kQueryBoxMenuKeys) {
        /* The edit may answer Shift+F10 with a context menu of its own. */
        tpt::WatchMenu([&] { SendMessageA(bar.query, c.message, c.key, c.lParam); },
                       {VK_ESCAPE});
        expected.push_back({c.message, tpt::SENT, bar.query, true, c.key, c.lParam});
    }
    tpt::ExpectSequence(expected, "passed on");
}

/* In an extended combo box the query box keeps the focus while the user
 * types: its notifications do not reach the combo box, which would move the
 * focus into its own edit. */
TEST_F(Keyboard, QueryBoxKeepsTheFocusInAnExtendedComboBox)
{
    tbt::Toolbar bar = Extended();
    Attach(&bar);
    SpyBeneath(bar.host, WindowProc, {WM_COMMAND});
    ASSERT_EQ(FocusQueryBox(bar.frame), 1);
    EXPECT_EQ(GetFocus(), bar.query);
    for (char c : std::string("tarn"))
        PostMessageA(bar.query, WM_CHAR, c, 1);
    tpt::PumpPending();
    EXPECT_EQ(GetFocus(), bar.query);
    EXPECT_EQ(tpt::WindowText(bar.query), "tarn");
    tpt::ExpectSequence({}, "no notification of the query box for the combo box");
}

/* Space or Enter on the focused search button opens the menu below it; the
 * button is never clicked by them, so no query is submitted. */
TEST_F(Keyboard, SpaceOrEnterOnTheFocusedButtonOpensTheSearchMenu)
{
    for (WPARAM key : {(WPARAM)VK_SPACE, (WPARAM)VK_RETURN}) {
        SCOPED_TRACE(key);
        tbt::Toolbar bar = WithMenuAndPage();
        SetFocus(bar.button);
        ASSERT_EQ(GetFocus(), bar.button);
        SpyBeneath(bar.button, SearchButtonProc, {WM_KEYDOWN, WM_KEYUP, WM_CHAR});
        tpt::SpyOn(bar.host, {WM_COMMAND});
        tpt::PumpPending();
        tpt::SpyClear();

        tpt::MenuSeen menu = PressWithMenuWatch(bar.button, WM_KEYDOWN, key, 0x00390001);
        ASSERT_TRUE(menu.opened);
        RECT button;
        GetWindowRect(bar.button, &button);
        EXPECT_EQ(menu.rect.left, button.left);
        EXPECT_EQ(menu.rect.top, button.bottom);
        tpt::PumpUntil([] { return tpt::SpyLog().size() >= 2; }, 2000);
        /* The focus goes to the query box after the menu, as after a right
         * click; then the chosen command arrives. */
        tpt::ExpectSequence(
            {{WM_COMMAND, tpt::SENT, bar.host, true, MAKEWPARAM(TP_ID_QUERY_BOX, EN_SETFOCUS),
              (LPARAM)bar.query},
             {WM_COMMAND, tpt::POSTED, bar.host, true, TP_FIRST_COMMAND_ID + 3, 0}},
            "focus, then the menu command; no click of the button");
        CloseToolbar(bar);
    }
}

/* The search key's arrival: the query box takes the focus with its text
 * selected; Esc gives the focus back to the window it came from. */
TEST_F(Keyboard, FocusQueryBoxSelectsTheTextAndEscGoesBack)
{
    tbt::Toolbar bar = WithMenuAndPage();
    SetWindowTextA(bar.query, "old words");
    tpt::SpyOn(page_, {WM_KILLFOCUS, WM_SETFOCUS});
    SpyBeneath(bar.query, QueryBoxProc, {WM_SETFOCUS, EM_SETSEL, WM_KILLFOCUS, WM_KEYDOWN});
    tpt::SpyClear();

    ASSERT_EQ(FocusQueryBox(bar.frame), 1);
    tpt::ExpectSequence({{WM_KILLFOCUS, tpt::SENT, page_, true, (WPARAM)bar.query, 0},
                         {WM_SETFOCUS, tpt::SENT, bar.query, true, (WPARAM)page_, 0},
                         {EM_SETSEL, tpt::SENT, bar.query, true, 0, -1}},
                        "the search key's arrival");
    DWORD start = 0, end = 0;
    SendMessageA(bar.query, EM_GETSEL, (WPARAM)&start, (LPARAM)&end);
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 9u);

    tpt::SpyClear();
    PostMessageA(bar.query, WM_KEYDOWN, VK_ESCAPE, kEscapeDown);
    tpt::PumpPending();
    EXPECT_EQ(GetFocus(), page_);
    tpt::ExpectSequence({{WM_KILLFOCUS, tpt::SENT, bar.query, true, (WPARAM)page_, 0},
                         {WM_SETFOCUS, tpt::SENT, page_, true, (WPARAM)bar.query, 0}},
                        "Esc: the key is not the edit's, the focus goes back");
    EXPECT_EQ(GetPropA(bar.query, "KESTRAVADLL_FOCUSBACK"), nullptr);
}

/* When the window the focus came from is gone, or the focus came into the
 * query box some other way, Esc takes it to the browser's address box. */
TEST_F(Keyboard, EscWithoutAWayBackGoesToTheAddressBox)
{
    struct Case {
        const char *what;
        bool searchKey;
        bool destroyPage;
    } cases[] = {
        {"the page went", true, true},
        {"the box was clicked, not reached by the key", false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        tbt::Toolbar bar = WithMenuAndPage();
        if (c.searchKey)
            ASSERT_EQ(FocusQueryBox(bar.frame), 1);
        else
            SetFocus(bar.query);
        if (c.destroyPage)
            DestroyWindow(page_);
        PostMessageA(bar.query, WM_KEYDOWN, VK_ESCAPE, kEscapeDown);
        tpt::PumpPending();
        EXPECT_EQ(GetFocus(), bar.edit);
        DestroyWindow(bar.frame);
    }
}

/* The search key finds no query box to go to when the controls are hidden
 * (a toolbar too narrow) or absent; the key is then the browser's. */
TEST_F(Keyboard, FocusQueryBoxNeedsAVisibleQueryBox)
{
    tbt::Toolbar bar = WithMenuAndPage();
    ShowWindow(bar.query, SW_HIDE);
    EXPECT_EQ(FocusQueryBox(bar.frame), 0);
    EXPECT_EQ(GetFocus(), page_);
    HWND plain = Keep(tbt::MakeFrame());
    EXPECT_EQ(FocusQueryBox(plain), 0);
}

/* Tab moves between the query box and the search button, so the button can
 * be reached without the mouse; Esc on the button goes back as well. */
TEST_F(Keyboard, TabMovesBetweenTheQueryBoxAndTheButton)
{
    tbt::Toolbar bar = WithMenuAndPage();
    ASSERT_EQ(FocusQueryBox(bar.frame), 1);
    PostMessageA(bar.query, WM_KEYDOWN, VK_TAB, 0x000F0001);
    PostMessageA(bar.query, WM_KEYUP, VK_TAB, 0xC00F0001);
    tpt::PumpPending();
    EXPECT_EQ(GetFocus(), bar.button);
    EXPECT_EQ(tpt::WindowText(bar.query), "") << "no tab character typed";
    PostMessageA(bar.button, WM_KEYDOWN, VK_TAB, 0x000F0001);
    tpt::PumpPending();
    EXPECT_EQ(GetFocus(), bar.query);
    SetFocus(bar.button);
    PostMessageA(bar.button, WM_KEYDOWN, VK_ESCAPE, kEscapeDown);
    tpt::PumpPending();
    EXPECT_EQ(GetFocus(), page_);
}

/* The button asks for every key, so a dialog toolbar's keyboard handling
 * leaves Space, Enter, Tab and Esc to it. */
TEST_F(Keyboard, SearchButtonWantsAllKeys)
{
    tbt::Toolbar bar = Dialog();
    Attach(&bar);
    LRESULT own = CallWindowProcA(SavedWindowProc(bar.button), bar.button, WM_GETDLGCODE, 0, 0);
    EXPECT_EQ(own & DLGC_WANTALLKEYS, 0);
    EXPECT_EQ(SendMessageA(bar.button, WM_GETDLGCODE, 0, 0), own | DLGC_WANTALLKEYS);
}

/* The releases of the menu keys stay away from the edit, which would make a
 * context menu of its own or enter the menu bar from them; other releases
 * pass. */
TEST_F(Keyboard, ReleasesOfTheMenuKeysAreSwallowed)
{
    tbt::Toolbar bar = Dialog();
    Attach(&bar);
    SpyBeneath(bar.query, QueryBoxProc, {WM_KEYUP, WM_SYSKEYUP});
    struct Case {
        UINT message;
        WPARAM key;
        bool shift;
        bool passedOn;
    } cases[] = {
        {WM_KEYUP, VK_APPS, false, false},
        {WM_SYSKEYUP, VK_F10, true, false},
        {WM_SYSKEYUP, VK_F10, false, true},
        {WM_SYSKEYUP, VK_DOWN, false, true},
        {WM_KEYUP, 'A', true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        tpt::SpyClear();
        if (c.shift) {
            tpt::HeldKeys shift({VK_SHIFT});
            SendMessageA(bar.query, c.message, c.key, kReleased);
        } else {
            SendMessageA(bar.query, c.message, c.key, kReleased);
        }
        EXPECT_EQ(tpt::SpyLog().size(), c.passedOn ? 1u : 0u);
    }
}
