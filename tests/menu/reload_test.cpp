/*
 * Reading the settings again while a browser window stays attached: the
 * request as the settings program sends it, the menu built anew from the
 * changed files, the current search kept by label and URL, and the wait for
 * a search menu or dialog that is open at that moment.
 */
#include "menufixture.h"
#include "resources/resource.h"

namespace {

const char kPrefs[] = "ProductName=Reload Test";

const char kMenuBefore[] =
    "[TPMainMenu]\r\n"
    "1=KV_SEARCH_URL,Web search,http://web.example/?q=,\r\n"
    "2=OT_SEARCH_URL,News search,http://news.example/?q=,\r\n"
    "3=TP_CREATE_SEARCH_DLG,Create Search...\r\n"
    "4=TP_SAVED_SEARCHES_HERE\r\n"
    "[TPCollections]\r\n"
    "1=KV_SEARCH_URL,Web,http://web.example/?q=,\r\n";

/* A service in front of the others: every command id moves by one. */
const char kMenuBooksFirst[] =
    "[TPMainMenu]\r\n"
    "1=OT_SEARCH_URL,Books,http://books.example/?q=,\r\n"
    "2=KV_SEARCH_URL,Web search,http://web.example/?q=,\r\n"
    "3=OT_SEARCH_URL,News search,http://news.example/?q=,\r\n"
    "4=TP_CREATE_SEARCH_DLG,Create Search...\r\n"
    "5=TP_SAVED_SEARCHES_HERE\r\n"
    "[TPCollections]\r\n"
    "1=KV_SEARCH_URL,Web,http://web.example/?q=,\r\n";

const char kMenuBooksFirstDescribed[] =
    "Books 7551 | Web search 7552 | News search 7553 | Create Search... 7554";

const UINT S = tpt::SENT, P = tpt::POSTED;

class MenuReload : public MenuTest {
  protected:
    /* A browser-like toolbar host with the search controls and the
     * library's procedure, counted as one attached window. */
    void Attach(const char *menu)
    {
        WriteMain(kPrefs, menu);
        Build();
        ASSERT_NE(menuState.searchMenu, nullptr);
        lifecycleState.attachCount = 1;
        CreateSearchControls(bar_.host);
        SubclassWindow(bar_.host, WindowProc);
        button_ = GetDlgItem(bar_.host, TP_ID_SEARCH_BUTTON);
        ASSERT_NE(button_, nullptr);
    }
    void TearDown() override
    {
        /* The toolbar goes before the menu it refers to. */
        if (bar_.host)
            SendMessageA(bar_.host, TP_DETACH_MESSAGE, 0, 0);
        MenuTest::TearDown();
    }
    /* Chooses the entry with this label the way a closed popup does: its
     * WM_COMMAND is posted to the host. */
    void PostChoice(const char *label)
    {
        MenuItem *item = mt::Item(label);
        ASSERT_NE(item, nullptr) << label;
        PostMessageA(bar_.host, WM_COMMAND, MAKEWPARAM(item->commandId, 0), 0);
    }
    LRESULT Request(WPARAM stamp)
    {
        return SendMessageA(bar_.host, ReloadMessage(), stamp, 0);
    }
    AddressBar bar_;
    HWND button_ = nullptr;
};

struct KeepCase {
    const char *name;
    const char *menuAfter;
    const char *currentAfter; /* label of the current search after the reload */
    int idAfter;
};

/* The current search survives when a service of the same label and URL is
 * still there, whatever its new command id; otherwise the first service of
 * the new menu takes over. The old menu's popups are all destroyed. */
TEST_F(MenuReload, KeepsTheCurrentSearchByLabelAndUrl)
{
    const KeepCase cases[] = {
        {"moved down", kMenuBooksFirst, "News search", 7553},
        {"URL changed",
         "[TPMainMenu]\r\n"
         "1=KV_SEARCH_URL,Web search,http://web.example/?q=,\r\n"
         "2=OT_SEARCH_URL,News search,http://other-news.example/?q=,\r\n",
         "Web search", 7551},
        {"gone",
         "[TPMainMenu]\r\n"
         "1=TP_PULLRIGHT,More,MoreMenu\r\n"
         "2=KV_SEARCH_URL,Web search,http://web.example/?q=,\r\n"
         "[MoreMenu]\r\n"
         "1=OT_SEARCH_URL,Books,http://books.example/?q=,\r\n",
         "Books", 7552},
    };
    for (const KeepCase &c : cases) {
        SCOPED_TRACE(c.name);
        Attach(kMenuBefore);
        menuState.currentSearch = mt::Item("News search");
        std::vector<HMENU> before = mt::Popups(menuState.searchMenu);

        WriteMain(kPrefs, c.menuAfter);
        EXPECT_EQ(OnReloadMessage(bar_.host, 0, TP_RELOAD_NOW), 1);

        for (HMENU popup : before)
            EXPECT_FALSE(IsMenu(popup));
        ASSERT_NE(menuState.currentSearch, nullptr);
        EXPECT_STREQ(menuState.currentSearch->label, c.currentAfter);
        EXPECT_EQ(menuState.currentSearch->commandId, c.idAfter);
        EXPECT_EQ(configState.commandTable[c.idAfter - TP_FIRST_COMMAND_ID],
                  menuState.currentSearch);
        /* No slot past the new build still points at an old record. */
        for (int slot = configState.commandIdCounter; slot < TP_COMMAND_TABLE_SIZE; slot++)
            EXPECT_EQ(configState.commandTable[slot], nullptr) << "slot " << slot;
        SendMessageA(bar_.host, TP_DETACH_MESSAGE, 0, 0);
        Teardown();
    }
}

/* The new menu is the one the changed files describe, and a remembered
 * choice follows its service to the new command id. */
TEST_F(MenuReload, RebuildsTheMenuAndMovesTheRememberedChoice)
{
    registry_->SetDword("SaveSetting", 1);
    registry_->SetDword("Collection", 7552);
    Attach(kMenuBefore);
    menuState.saveSetting = 1;
    menuState.currentSearch = mt::Item("News search");

    WriteMain(kPrefs, kMenuBooksFirst);
    OnReloadMessage(bar_.host, 0, TP_RELOAD_NOW);

    EXPECT_EQ(tpt::DescribeMenu(menuState.searchMenu), kMenuBooksFirstDescribed);
    EXPECT_EQ(mt::Checked(menuState.searchMenu), std::vector<std::string>{});
    UpdateMenuChecks();
    EXPECT_EQ(mt::Checked(menuState.searchMenu), std::vector<std::string>{"News search"});
    DWORD stored = 0;
    EXPECT_TRUE(registry_->GetDword("Collection", &stored));
    EXPECT_EQ(stored, 7553u);
    EXPECT_EQ(menuState.saveSetting, 1);
}

/* As sent, the request only queues itself behind what the host has waiting:
 * a choice from the old menu, posted before it, is carried out with the old
 * ids (7552 would be "Web search" in the new menu). Then the menu is built
 * once for the stamp, and every request lays the toolbar out again. */
TEST_F(MenuReload, SentRequestQueuesBehindAWaitingMenuCommand)
{
    Attach(kMenuBefore);
    UINT reload = ReloadMessage();
    ASSERT_NE(reload, 0u);
    tpt::SpyOn(bar_.host, {reload, TP_RELAYOUT_MESSAGE, WM_COMMAND});
    tpt::SpyClear();
    HMENU before = menuState.searchMenu;
    WriteMain(kPrefs, kMenuBooksFirst);

    PostChoice("News search");
    EXPECT_EQ(Request(41), 1);
    EXPECT_EQ(menuState.searchMenu, before) << "rebuilt inside the sending call";
    tpt::PumpPending();
    tpt::ExpectSequence({{reload, S, bar_.host, true, 41, 0},
                         {WM_COMMAND, P, bar_.host, true, 7552, 0},
                         {reload, P, bar_.host, true, 41, TP_RELOAD_NOW},
                         {TP_RELAYOUT_MESSAGE, P, bar_.host, true, 0, 0}},
                        "first request");
    EXPECT_NE(menuState.searchMenu, before);
    ASSERT_NE(menuState.currentSearch, nullptr);
    EXPECT_STREQ(menuState.currentSearch->label, "News search");

    /* The same stamp again (another host of the process was asked too). */
    tpt::SpyClear();
    HMENU rebuilt = menuState.searchMenu;
    Request(41);
    tpt::PumpPending();
    tpt::ExpectSequence({{reload, S, bar_.host, true, 41, 0},
                         {reload, P, bar_.host, true, 41, TP_RELOAD_NOW},
                         {TP_RELAYOUT_MESSAGE, P, bar_.host, true, 0, 0}},
                        "same stamp");
    EXPECT_EQ(menuState.searchMenu, rebuilt);
    tpt::SpyOff(bar_.host);
}

/* The popup is tracked on this thread; a timer in its loop sends the
 * request, notes the menu, and closes the popup with Escape. */
struct OpenMenuProbe {
    HWND host = nullptr;
    int step = 0;
    int ticks = 0;
    HMENU during = nullptr;
    bool sawPopup = false;
};
OpenMenuProbe probe;

void CALLBACK ProbeOpenMenu(HWND, UINT, UINT_PTR, DWORD)
{
    probe.ticks++;
    HWND popup = FindWindowA("#32768", nullptr);
    bool up = popup && IsWindowVisible(popup);
    if (probe.step == 0 && up) {
        probe.sawPopup = true;
        SendMessageA(probe.host, ReloadMessage(), 77, 0);
        probe.step = 1;
    } else if (probe.step == 1) {
        probe.during = menuState.searchMenu;
        probe.step = 2;
    } else if (probe.step == 2 || probe.ticks > 100) {
        /* Escape closes the popup; posted, the menu's loop takes it. */
        if (popup)
            PostMessageA(popup, WM_KEYDOWN, VK_ESCAPE, 0);
        PostMessageA(probe.host, WM_KEYDOWN, VK_ESCAPE, 0);
    }
}

TEST_F(MenuReload, WaitsForTheOpenSearchMenu)
{
    Attach(kMenuBefore);
    HMENU before = menuState.searchMenu;
    WriteMain(kPrefs, kMenuBooksFirst);
    probe = OpenMenuProbe();
    probe.host = bar_.host;
    UINT_PTR timer = SetTimer(nullptr, 0, 30, ProbeOpenMenu);

    SendMessageA(button_, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 5));
    KillTimer(nullptr, timer);

    EXPECT_TRUE(probe.sawPopup) << "the search menu did not open";
    EXPECT_EQ(probe.during, before) << "the menu was replaced while it was shown";
    EXPECT_EQ(foundationState.modalDepth, 0);
    EXPECT_TRUE(tpt::PumpUntil([&] { return menuState.searchMenu != before; }, 2000))
        << "no reload after the menu closed";
    EXPECT_FALSE(IsMenu(before));
    EXPECT_EQ(tpt::DescribeMenu(menuState.searchMenu), kMenuBooksFirstDescribed);
    EXPECT_STREQ(menuState.currentSearch->label, "Web search");
}

/* Create Search holds the collections and the saved-search chain of the old
 * menu: the reload waits until it has closed, and the new menu then holds
 * both the changed file's service and the saved search just made. */
TEST_F(MenuReload, WaitsForCreateSearch)
{
    Attach(kMenuBefore);
    HMENU before = menuState.searchMenu;
    WriteMain(kPrefs, kMenuBooksFirst);
    HMENU during = nullptr;
    tpt::DialogDriver driver([&](HWND dialog) {
        Request(78);
        tpt::PumpUntil([] { return false; }, 100);
        during = menuState.searchMenu;
        SetDlgItemTextA(dialog, TP_ID_SEARCH_LABEL, "Rain");
        SetDlgItemTextA(dialog, TP_ID_QUERY, "rain today");
        tpt::ClickButton(dialog, IDOK);
    });
    EXPECT_EQ(CarryOutMenuCommand(bar_.host, mt::Item("Create Search...")->commandId), 1);
    EXPECT_EQ(driver.Seen().size(), 1u);
    EXPECT_EQ(during, before) << "the menu was replaced under the dialog";
    EXPECT_TRUE(tpt::PumpUntil([&] { return menuState.searchMenu != before; }, 2000))
        << "no reload after the dialog closed";
    EXPECT_FALSE(IsMenu(before));
    EXPECT_EQ(tpt::DescribeMenu(menuState.searchMenu),
              std::string(kMenuBooksFirstDescribed) + " | Rain 7557");
    EXPECT_EQ(mt::Chain(), std::vector<std::string>{"102:Rain"});
}

/* A reload that waited for a dialog is posted again to every toolbar host
 * of the process once the dialog has closed, each of which was told to
 * wait: also when the dialog closed because its own browser window did, and
 * the host it was opened from is gone. */
struct WaitedCase {
    const char *name;
    bool closeItsWindow; /* the dialog's browser window closes under it */
    WPARAM stamp;        /* one per case: a process reloads once a stamp */
};

TEST_F(MenuReload, AWaitedReloadReachesEveryHost)
{
    /* The window closing goes last: bar_ is gone after it. */
    const WaitedCase cases[] = {
        {"dialog cancelled", false, 80},
        {"its browser window closed", true, 81},
    };
    UINT reload = ReloadMessage();
    for (const WaitedCase &c : cases) {
        SCOPED_TRACE(c.name);
        Attach(kMenuBefore);
        AddressBar other;
        CreateSearchControls(other.host);
        SubclassWindow(other.host, WindowProc);
        lifecycleState.attachCount = 2;
        lifecycleState.countedWindows[0] = bar_.frame;
        lifecycleState.countedWindows[1] = other.frame;
        tpt::SpyOn(other.host, {reload});
        tpt::SpyClear();
        HMENU before = menuState.searchMenu;
        WriteMain(kPrefs, kMenuBooksFirst);

        /* The settings program asks both hosts while Create Search is up. */
        tpt::DialogDriver driver([&](HWND dialog) {
            Request(c.stamp);
            SendMessageA(other.host, reload, c.stamp, 0);
            tpt::PumpUntil([] { return false; }, 100);
            if (c.closeItsWindow)
                DestroyWindow(bar_.frame);
            else
                tpt::ClickButton(dialog, IDCANCEL);
        });
        CarryOutMenuCommand(bar_.host, mt::Item("Create Search...")->commandId);
        EXPECT_EQ(driver.Seen().size(), 1u);
        EXPECT_EQ(IsWindow(bar_.host) != 0, !c.closeItsWindow);
        EXPECT_TRUE(tpt::PumpUntil([&] { return menuState.searchMenu != before; }, 2000))
            << "no reload after the dialog closed";
        tpt::PumpPending();
        tpt::ExpectSequence({{reload, S, other.host, true, c.stamp, 0},
                             {reload, P, other.host, true, c.stamp, TP_RELOAD_NOW},
                             {reload, P, other.host, true, c.stamp, TP_RELOAD_NOW}},
                            c.name);
        EXPECT_EQ(tpt::DescribeMenu(menuState.searchMenu), kMenuBooksFirstDescribed);
        EXPECT_EQ(foundationState.reloadWaiting, 0);

        tpt::SpyOff(other.host);
        SendMessageA(other.host, TP_DETACH_MESSAGE, 0, 0);
        SendMessageA(bar_.host, TP_DETACH_MESSAGE, 0, 0);
        lifecycleState.countedWindows[0] = nullptr;
        lifecycleState.countedWindows[1] = nullptr;
        Teardown();
    }
}

} // namespace
