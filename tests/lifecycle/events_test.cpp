/*
 * The hook procedures called the way the system calls them, with real
 * browser-like windows: what a window-created and a window-destroyed event
 * attach, count, share and release in the process.
 */
#include <gtest/gtest.h>
#include "support.h"
#include "lifecycle/lifecycle.h"
#include "lifecycle_tests.h"

namespace {

/* Messages posted to the window and still waiting in the queue. */
std::vector<MSG> TakePosted(HWND window, UINT message)
{
    std::vector<MSG> posted;
    MSG msg;
    while (PeekMessageA(&msg, window, message, message, PM_REMOVE))
        posted.push_back(msg);
    return posted;
}

/* Every layer's record of the library state. */
struct Lasting {
    FoundationState foundation;
    ConfigState config;
    MenuState menu;
    ToolbarState toolbar;
    LifecycleState lifecycle;
};

Lasting Now()
{
    return {foundationState, configState, menuState, toolbarState, lifecycleState};
}

/* The library state, byte for byte: the browser test keeps nothing in it
 * (its title and census counters are its own locals). */
bool SameLasting(const Lasting &a, const Lasting &b)
{
    return memcmp(&a.foundation, &b.foundation, sizeof a.foundation) == 0 &&
           memcmp(&a.config, &b.config, sizeof a.config) == 0 &&
           memcmp(&a.menu, &b.menu, sizeof a.menu) == 0 &&
           memcmp(&a.toolbar, &b.toolbar, sizeof a.toolbar) == 0 &&
           memcmp(&a.lifecycle, &b.lifecycle, sizeof a.lifecycle) == 0;
}

int ControlsIn(HWND frame)
{
    return CountDescendantsWithId(frame, TP_ID_SEARCH_BUTTON) +
           CountDescendantsWithId(frame, TP_ID_QUERY_BOX);
}

class Events : public BrowserProcess {};

} // namespace

/* A window that is no browser changes nothing that lasts and is posted
 * nothing, by either hook procedure: a posted activation would take the
 * keyboard focus from where the program's user is typing. */
TEST_F(Events, NonBrowserWindowChangesNothing)
{
    HWND plain = Keep(tpt::MakeWindow("TpPlain", "Calculator"));
    Lasting before = Now();
    Created(plain);
    EXPECT_TRUE(SameLasting(before, Now()));
    EXPECT_FALSE(IsCountedWindow(plain));
    EXPECT_TRUE(TakePosted(plain, WM_ACTIVATE).empty());

    DEBUGHOOKINFO pending = {};
    pending.code = HSHELL_WINDOWCREATED;
    pending.wParam = (WPARAM)plain;
    TPDebugHook(HC_ACTION, WH_SHELL, (LPARAM)&pending);
    EXPECT_TRUE(SameLasting(before, Now()));
    EXPECT_TRUE(TakePosted(plain, WM_ACTIVATE).empty());
}

/* A new browser window, recognised by class or by title, is posted one
 * WM_ACTIVATE naming itself after its attach; handled by the default window
 * procedure, it gives the new frame the keyboard focus. The debug hook
 * posts nothing. */
TEST_F(Events, BrowserWindowIsPostedOneActivation)
{
    IeTree ie = MakeIeTree();
    NetscapeTree ns = MakeNetscapeTree();
    for (HWND frame : {Keep(ie.frame), Keep(ns.frame)}) {
        HWND other =
            Keep(tpt::MakeWindow("TpPlain", "Calculator", WS_OVERLAPPEDWINDOW | WS_VISIBLE));
        SetFocus(other);
        ASSERT_EQ(GetFocus(), other);
        Created(frame);
        EXPECT_EQ(CountDescendantsWithId(frame, TP_ID_SEARCH_BUTTON), 1);
        std::vector<MSG> posted = TakePosted(frame, WM_ACTIVATE);
        ASSERT_EQ(posted.size(), 1u);
        EXPECT_EQ(posted[0].wParam, (WPARAM)WA_ACTIVE);
        EXPECT_EQ(posted[0].lParam, (LPARAM)frame);
        tpt::DispatchMarked(posted[0]);
        EXPECT_EQ(GetFocus(), frame);
    }

    DEBUGHOOKINFO pending = {};
    pending.code = HSHELL_WINDOWCREATED;
    pending.wParam = (WPARAM)ie.frame;
    TPDebugHook(HC_ACTION, WH_SHELL, (LPARAM)&pending);
    EXPECT_TRUE(TakePosted(ie.frame, WM_ACTIVATE).empty());
}

/* Shell events other than created and destroyed, negative codes, and
 * debug-hook calls for other hook types are only passed on. */
TEST_F(Events, OtherEventsOnlyPassOn)
{
    IeTree ie = MakeIeTree();
    Keep(ie.frame);
    Lasting before = Now();
    for (int code : {-2, -1, 0, HSHELL_ACTIVATESHELLWINDOW, HSHELL_WINDOWACTIVATED,
                     HSHELL_GETMINRECT, HSHELL_REDRAW, HSHELL_TASKMAN, HSHELL_LANGUAGE}) {
        TPShellHook(code, (WPARAM)ie.frame, 0);
        EXPECT_TRUE(SameLasting(before, Now())) << "shell code " << code;
        EXPECT_TRUE(TakePosted(ie.frame, WM_ACTIVATE).empty()) << "shell code " << code;
    }
    struct DebugCase {
        int nCode;
        WPARAM hookType;
        int code;
    } cases[] = {
        {HC_ACTION, WH_CBT, HSHELL_WINDOWCREATED},
        {HC_ACTION, WH_KEYBOARD, HSHELL_WINDOWCREATED},
        {HC_ACTION, WH_DEBUG, HSHELL_WINDOWCREATED},
        {-1, WH_SHELL, HSHELL_WINDOWCREATED},
        {HC_ACTION, WH_SHELL, HSHELL_WINDOWACTIVATED},
        {HC_ACTION, WH_SHELL, 0},
    };
    for (const DebugCase &c : cases) {
        DEBUGHOOKINFO pending = {};
        pending.code = c.code;
        pending.wParam = (WPARAM)ie.frame;
        TPDebugHook(c.nCode, c.hookType, (LPARAM)&pending);
        EXPECT_TRUE(SameLasting(before, Now())) << c.nCode << " " << c.hookType << " " << c.code;
    }
    EXPECT_EQ(ControlsIn(ie.frame), 0);
}

/* The first browser window of a process builds the menu, chooses the first
 * search service, loads the logo and attaches its toolbar; the second reads
 * the registry again and shares the rest; only the last to go tears down. */
TEST_F(Events, FirstAndSecondBrowserWindowOfAProcess)
{
    IeTree ie = MakeIeTree();
    Keep(ie.frame);
    Created(ie.frame);
    EXPECT_EQ(lifecycleState.attachCount, 1);
    HMENU menu = menuState.searchMenu;
    HBITMAP logo = toolbarState.logoBitmap;
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(logo, nullptr);
    ASSERT_NE(menuState.currentSearch, nullptr);
    EXPECT_EQ(menuState.currentSearch->commandId, WEB_SEARCH);
    EXPECT_EQ(menuState.saveSetting, 0);
    EXPECT_NE(foundationState.platformId, 0);
    EXPECT_EQ(CountDescendantsWithId(ie.host, TP_ID_SEARCH_BUTTON), 1);
    EXPECT_EQ(CountDescendantsWithId(ie.host, TP_ID_QUERY_BOX), 1);
    int numbered = configState.commandIdCounter;

    /* The registry is read at every attachment. */
    registry_->SetDword("SaveSetting", 1);
    NetscapeTree ns = MakeNetscapeTree();
    Keep(ns.frame);
    Created(ns.frame);
    EXPECT_EQ(lifecycleState.attachCount, 2);
    EXPECT_EQ(menuState.saveSetting, 1);
    EXPECT_EQ(menuState.searchMenu, menu);
    EXPECT_EQ(toolbarState.logoBitmap, logo);
    EXPECT_EQ(configState.commandIdCounter, numbered);
    EXPECT_EQ(CountDescendantsWithId(ns.host, TP_ID_SEARCH_BUTTON), 1);
    EXPECT_EQ(CountDescendantsWithId(ns.host, TP_ID_QUERY_BOX), 1);

    Destroyed(ie.frame);
    EXPECT_EQ(lifecycleState.attachCount, 1);
    EXPECT_EQ(menuState.searchMenu, menu);
    EXPECT_EQ(toolbarState.logoBitmap, logo);
    EXPECT_NE(menuState.currentSearch, nullptr);
    EXPECT_TRUE(IsMenu(menu));

    Destroyed(ns.frame);
    EXPECT_EQ(lifecycleState.attachCount, 0);
    EXPECT_EQ(menuState.searchMenu, nullptr);
    EXPECT_EQ(toolbarState.logoBitmap, nullptr);
    EXPECT_EQ(menuState.currentSearch, nullptr);
    EXPECT_EQ(configState.mainMenuList, nullptr);
    EXPECT_EQ(configState.collectionsList, nullptr);
    EXPECT_EQ(configState.commandIdCounter, 0);
    EXPECT_FALSE(IsMenu(menu));
    EXPECT_EQ(GetObjectType(logo), 0u);
    /* What a teardown leaves: the save setting and the platform. */
    EXPECT_EQ(menuState.saveSetting, 1);
    EXPECT_NE(foundationState.platformId, 0);
}

/* A window whose created event comes twice (Windows NT sends it again after
 * a hide and show) is attached and counted once, and its one destroyed
 * event tears down; further destroyed events keep the count at 0. */
TEST_F(Events, WindowCreatedTwiceIsCountedOnce)
{
    for (bool netscape : {false, true}) {
        HWND frame = netscape ? Keep(MakeNetscapeTree().frame) : Keep(MakeIeTree().frame);
        Created(frame);
        Created(frame);
        EXPECT_EQ(lifecycleState.attachCount, 1);
        EXPECT_EQ(CountDescendantsWithId(frame, TP_ID_SEARCH_BUTTON), 1);
        EXPECT_EQ(CountDescendantsWithId(frame, TP_ID_QUERY_BOX), 1);
        Destroyed(frame);
        EXPECT_EQ(lifecycleState.attachCount, 0);
        EXPECT_EQ(menuState.searchMenu, nullptr);
        Destroyed(frame);
        EXPECT_EQ(lifecycleState.attachCount, 0);
        EXPECT_FALSE(IsCountedWindow(frame));
    }
}

/* A browser window without any acceptable toolbar host is counted, and
 * holds the shared things as long as it lives. */
TEST_F(Events, BrowserWindowWithoutToolbarHostIsCounted)
{
    HWND bare = Keep(tpt::MakeWindow("CabinetWClass", "C:\\"));
    NetscapeTree ns = MakeNetscapeTree("Welcome - Netscape");
    Keep(ns.frame);
    /* Two combo boxes make the location bar unacceptable. */
    CreateWindowExA(0, "ComboBox", "", WS_CHILD | CBS_DROPDOWN, 0, 0, 50, 50, ns.host, nullptr,
                    GetModuleHandleA(nullptr), nullptr);
    Created(bare);
    Created(ns.frame);
    EXPECT_EQ(lifecycleState.attachCount, 2);
    EXPECT_NE(menuState.searchMenu, nullptr);
    EXPECT_EQ(ControlsIn(ns.frame), 0);
    EXPECT_EQ(lifecycleState.libraryPinned, 0);
    Destroyed(bare);
    EXPECT_NE(menuState.searchMenu, nullptr);
    Destroyed(ns.frame);
    EXPECT_EQ(menuState.searchMenu, nullptr);
}

/* With the save setting on, every attachment makes the remembered search
 * service current, also over one the process chose before; an id that
 * names nothing, or an entry that is no search service, leaves it. */
TEST_F(Events, RememberedSearchServiceAtEachAttachment)
{
    struct Case {
        DWORD save;
        DWORD remembered;
        int current;
    } cases[] = {
        {1, OTHER_ENGINE, OTHER_ENGINE},
        {1, WEB_SEARCH, WEB_SEARCH},
        {0, OTHER_ENGINE, WEB_SEARCH}, /* not remembered without the setting */
        {1, 9000, WEB_SEARCH},         /* no such command id */
        {1, HOME_LINK, WEB_SEARCH},    /* a go-to link, not a search service */
        {1, BOOKS, WEB_SEARCH},        /* collections are not searched */
    };
    for (const Case &c : cases) {
        RememberSearch(c.save, c.remembered);
        HWND frame = Keep(MakeIeTree().frame);
        Created(frame);
        ASSERT_NE(menuState.currentSearch, nullptr);
        EXPECT_EQ(menuState.currentSearch->commandId, c.current) << "remembered " << c.remembered;
        Destroyed(frame);
    }

    /* A choice made in another process reaches this one at its next window. */
    RememberSearch(0, 0);
    HWND first = Keep(MakeIeTree().frame);
    Created(first);
    ASSERT_NE(menuState.currentSearch, nullptr);
    EXPECT_EQ(menuState.currentSearch->commandId, WEB_SEARCH);
    RememberSearch(1, OTHER_ENGINE);
    HWND second = Keep(MakeIeTree().frame);
    Created(second);
    ASSERT_NE(menuState.currentSearch, nullptr);
    EXPECT_EQ(menuState.currentSearch->commandId, OTHER_ENGINE);
    EXPECT_EQ(menuState.saveSetting, 1);
}

/* Without a search service the first collection is current; without
 * either, none is. */
TEST_F(Events, CurrentSearchFallsBackToTheCollections)
{
    struct Case {
        const char *menus;
        const char *current; /* label, or NULL for none */
    } cases[] = {
        {"[TPMainMenu]\r\n1=KV_GOTO_URL,Home,http://home.example/\r\n"
         "[TPCollections]\r\n1=OT_SEARCH_URL,Books,http://books.example/?q=,\r\n",
         "Books"},
        {"[TPMainMenu]\r\n1=KV_GOTO_URL,Home,http://home.example/\r\n", nullptr},
        {"", nullptr},
    };
    for (const Case &c : cases) {
        std::string dir = tpt::ScratchDir() + "fallback\\";
        CreateDirectoryA(dir.c_str(), nullptr);
        tpt::WriteMainSettings(dir, {}, c.menus);
        registry_->SetString("InstallDir", dir.c_str());
        HWND frame = Keep(MakeIeTree().frame);
        Created(frame);
        EXPECT_EQ(lifecycleState.attachCount, 1);
        if (c.current) {
            ASSERT_NE(menuState.currentSearch, nullptr);
            EXPECT_STREQ(menuState.currentSearch->label, c.current);
            EXPECT_EQ(menuState.currentSearch, configState.collectionsList);
        } else {
            EXPECT_EQ(menuState.currentSearch, nullptr);
        }
        Destroyed(frame);
    }
}

/* A browser window this process never counted (it was there before the
 * hook came) takes nothing away when it goes: the count stays at 0, and a
 * counted window keeps the menu it shows. */
TEST_F(Events, UncountedWindowsDoNotCountDown)
{
    HWND early = Keep(MakeNetscapeTree().frame);
    Destroyed(early);
    EXPECT_EQ(lifecycleState.attachCount, 0);

    HWND counted = Keep(MakeIeTree().frame);
    Created(counted);
    HMENU menu = menuState.searchMenu;
    ASSERT_NE(menu, nullptr);
    HWND other = Keep(MakeIeTree().frame);
    Destroyed(other);
    EXPECT_EQ(lifecycleState.attachCount, 1);
    EXPECT_EQ(menuState.searchMenu, menu);
    EXPECT_NE(toolbarState.logoBitmap, nullptr);
    EXPECT_NE(menuState.currentSearch, nullptr);
    Destroyed(counted);
    EXPECT_EQ(lifecycleState.attachCount, 0);
    EXPECT_EQ(menuState.searchMenu, nullptr);
}

/* Counts the library's properties; Wine keeps properties of its own on
 * top-level windows. */
static BOOL CALLBACK CountLibraryProperty(HWND, LPSTR name, HANDLE, ULONG_PTR count)
{
    if (!IS_INTRESOURCE(name) && strncmp(name, "KESTRAVADLL", 11) == 0)
        ++*(int *)count;
    return TRUE;
}

/* Counting leaves nothing on the browser's frame, and a counted window that
 * went without its destroyed event (no hook was watching) leaves the count
 * at the next count. */
TEST_F(Events, CountingLeavesNothingOnTheFrameAndForgetsVanishedWindows)
{
    HWND gone = MakeIeTree().frame;
    Created(gone);
    int properties = 0;
    EnumPropsExA(gone, CountLibraryProperty, (LPARAM)&properties);
    EXPECT_EQ(properties, 0);
    ASSERT_EQ(lifecycleState.attachCount, 1);
    DestroyWindow(gone);

    HWND next = Keep(MakeIeTree().frame);
    Created(next);
    EXPECT_EQ(lifecycleState.attachCount, 1);
    EXPECT_FALSE(IsCountedWindow(gone));
    Destroyed(next);
    EXPECT_EQ(lifecycleState.attachCount, 0);
    EXPECT_EQ(menuState.searchMenu, nullptr);
}

/* A counted window whose title no longer looks like a browser's is still
 * counted down when it goes. */
TEST_F(Events, CountedWindowIsCountedDownWhateverItsTitle)
{
    NetscapeTree ns = MakeNetscapeTree("Netscape - [Welcome]");
    Keep(ns.frame);
    Created(ns.frame);
    ASSERT_EQ(lifecycleState.attachCount, 1);
    SetWindowTextA(ns.frame, "Untitled");
    ASSERT_FALSE(IsBrowserWindow(ns.frame));
    Destroyed(ns.frame);
    EXPECT_EQ(lifecycleState.attachCount, 0);
    EXPECT_EQ(menuState.searchMenu, nullptr);
    EXPECT_EQ(toolbarState.logoBitmap, nullptr);
}

/* The debug hook runs the same sequences for the pending shell-hook call
 * that its DEBUGHOOKINFO describes. */
TEST_F(Events, DebugHookRunsTheSameSequences)
{
    IeTree ie = MakeIeTree();
    Keep(ie.frame);
    DEBUGHOOKINFO pending = {};
    pending.idThread = GetCurrentThreadId();
    pending.lParam = 0;
    pending.code = HSHELL_WINDOWCREATED;
    pending.wParam = (WPARAM)ie.frame;
    TPDebugHook(HC_ACTION, WH_SHELL, (LPARAM)&pending);
    EXPECT_EQ(lifecycleState.attachCount, 1);
    EXPECT_NE(menuState.searchMenu, nullptr);
    EXPECT_EQ(CountDescendantsWithId(ie.host, TP_ID_QUERY_BOX), 1);
    EXPECT_TRUE(TakePosted(ie.frame, WM_ACTIVATE).empty());
    /* An absent record is passed on too. */
    TPDebugHook(HC_ACTION, WH_SHELL, 0);
    EXPECT_EQ(lifecycleState.attachCount, 1);
    pending.code = HSHELL_WINDOWDESTROYED;
    TPDebugHook(HC_ACTION, WH_SHELL, (LPARAM)&pending);
    EXPECT_EQ(lifecycleState.attachCount, 0);
    EXPECT_EQ(menuState.searchMenu, nullptr);
}

/* The attach pass pins the module that holds the library's code before it
 * subclasses anything, once per process. */
TEST_F(Events, FirstAttachedToolbarPinsTheLibrary)
{
    HWND frame = Keep(MakeIeTree().frame);
    EXPECT_EQ(lifecycleState.libraryPinned, 0);
    Created(frame);
    EXPECT_EQ(lifecycleState.libraryPinned, 1);
}
