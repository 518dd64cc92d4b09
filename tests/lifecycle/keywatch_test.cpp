/*
 * The search key as a browser's thread receives it: the watch that the
 * attachment sets on the thread takes the key to the query box of that
 * browser window, leaves every other key and every other window alone, and
 * is gone from the thread with its last browser window.
 */
#include <gtest/gtest.h>
#include <thread>
#include "support.h"
#include "lifecycle/lifecycle.h"
#include "lifecycle_tests.h"

namespace {

const LPARAM kKDown = 0x00250001;
const LPARAM kKUp = (LPARAM)0xC0250001;

/* The watches the process holds, by thread. */
std::vector<BrowserThread> Watches()
{
    std::vector<BrowserThread> watches;
    for (const BrowserThread &thread : foundationState.threads) {
        if (thread.threadId && thread.keyHook)
            watches.push_back(thread);
    }
    return watches;
}

HWND QueryBoxIn(HWND frame)
{
    HWND host = FindWindowExA(frame, nullptr, WC_COMBOBOXEXA, nullptr);
    if (!host)
        host = FindWindowExA(frame, nullptr, "#32770", nullptr);
    return host ? GetDlgItem(host, TP_ID_QUERY_BOX) : nullptr;
}

/* Posts a key to the window while the modifiers are held, and pumps. */
void PressHeld(HWND window, const std::vector<int> &held, UINT message, WPARAM key,
               LPARAM lParam)
{
    tpt::HeldKeys keys(held);
    PostMessageA(window, message, key, lParam);
    tpt::PumpPending();
}

class SearchKey : public BrowserProcess {
  protected:
    /* An Internet Explorer frame, attached, with a page that has the focus. */
    void OpenBrowser(const std::vector<std::string> &prefs = {})
    {
        if (!prefs.empty()) {
            std::string dir = tpt::ScratchDir() + "browser\\";
            tpt::WriteMainSettings(dir, prefs, "");
        }
        ie_ = MakeIeTree();
        Keep(ie_.frame);
        page_ = tpt::MakeWindow("TpPage", "", WS_CHILD | WS_VISIBLE, ie_.frame, 0, 0, 60, 700,
                                100);
        Created(ie_.frame);
        tpt::PumpPending();
        query_ = QueryBoxIn(ie_.frame);
        ASSERT_NE(query_, nullptr);
        ASSERT_TRUE(IsWindowVisible(query_));
        SetFocus(page_);
        ASSERT_EQ(GetFocus(), page_);
    }
    IeTree ie_{};
    HWND page_ = nullptr;
    HWND query_ = nullptr;
};

} // namespace

/* Ctrl+K, as the keyboard queues it for the page, never reaches the page:
 * the query box takes the focus and selects its text. The release is left
 * to go where it was sent. */
TEST_F(SearchKey, PutsTheFocusInTheQueryBoxWithItsTextSelected)
{
    OpenBrowser();
    SetWindowTextA(query_, "old words");
    tpt::SpyOn(page_, {WM_KEYDOWN, WM_KEYUP, WM_CHAR, WM_KILLFOCUS});
    tpt::SpyOn(query_, {WM_SETFOCUS, EM_SETSEL, WM_KEYDOWN, WM_CHAR});
    tpt::SpyClear();
    {
        tpt::HeldKeys ctrl({VK_CONTROL});
        PostMessageA(page_, WM_KEYDOWN, 'K', kKDown);
        PostMessageA(page_, WM_KEYUP, 'K', kKUp);
        tpt::PumpPending();
    }
    tpt::ExpectSequence({{WM_KILLFOCUS, tpt::SENT, page_, true, (WPARAM)query_, 0},
                         {WM_SETFOCUS, tpt::SENT, query_, true, (WPARAM)page_, 0},
                         {EM_SETSEL, tpt::SENT, query_, true, 0, -1},
                         {WM_KEYUP, tpt::POSTED, page_, true, 'K', kKUp}},
                        "the search key");
    EXPECT_EQ(GetFocus(), query_);
    DWORD start = 1, end = 0;
    SendMessageA(query_, EM_GETSEL, (WPARAM)&start, (LPARAM)&end);
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 9u);

    /* Esc goes back to the page. */
    PostMessageA(query_, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
    tpt::PumpPending();
    EXPECT_EQ(GetFocus(), page_);
}

/* Any key that is not the search key with exactly its modifiers reaches
 * the page as it was sent, and the focus stays there. */
TEST_F(SearchKey, OtherKeysPassThroughUntouched)
{
    OpenBrowser();
    tpt::SpyOn(page_, {WM_KEYDOWN, WM_SYSKEYDOWN, WM_KEYUP});
    struct Case {
        const char *what;
        std::vector<int> held;
        UINT message;
        WPARAM key;
        LPARAM lParam;
    } cases[] = {
        {"K alone", {}, WM_KEYDOWN, 'K', kKDown},
        {"Ctrl+Shift+K", {VK_CONTROL, VK_SHIFT}, WM_KEYDOWN, 'K', kKDown},
        {"Ctrl+Alt+K (AltGr)", {VK_CONTROL, VK_MENU}, WM_KEYDOWN, 'K', kKDown},
        {"Ctrl+J", {VK_CONTROL}, WM_KEYDOWN, 'J', 0x00240001},
        {"Ctrl+E", {VK_CONTROL}, WM_KEYDOWN, 'E', 0x00120001},
        {"release of Ctrl+K", {VK_CONTROL}, WM_KEYUP, 'K', kKUp},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        tpt::SpyClear();
        PressHeld(page_, c.held, c.message, c.key, c.lParam);
        tpt::ExpectSequence({{c.message, tpt::POSTED, page_, true, c.key, c.lParam}},
                            "passed through");
        EXPECT_EQ(GetFocus(), page_);
    }
}

/* The key is the browser window's alone: in a window that is no browser,
 * in a dialog the browser owns, and in a browser that no longer shows a
 * query box, it is not swallowed. */
TEST_F(SearchKey, IsNeverSwallowedElsewhere)
{
    OpenBrowser();
    HWND other = Keep(tpt::MakeWindow("TpEditor", "Untitled - Notepad",
                                      WS_OVERLAPPEDWINDOW | WS_VISIBLE));
    HWND otherChild = tpt::MakeWindow("TpPage", "", WS_CHILD | WS_VISIBLE, other, 0, 0, 0, 50,
                                      50);
    HWND owned = Keep(tpt::MakeWindow("TpFindDialog", "Find", WS_POPUP | WS_VISIBLE, ie_.frame));
    struct Case {
        const char *what;
        HWND window;
    } cases[] = {{"another program's window", otherChild}, {"a dialog of the browser", owned}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SetFocus(c.window);
        tpt::SpyOn(c.window, {WM_KEYDOWN});
        tpt::SpyClear();
        PressHeld(c.window, {VK_CONTROL}, WM_KEYDOWN, 'K', kKDown);
        tpt::ExpectSequence({{WM_KEYDOWN, tpt::POSTED, c.window, true, 'K', kKDown}}, c.what);
        EXPECT_EQ(GetFocus(), c.window);
        tpt::SpyOff(c.window);
    }

    /* The uninstall's detach pass took the controls away. */
    SendMessageA(ie_.host, TP_DETACH_MESSAGE, 0, 0);
    ASSERT_EQ(QueryBoxIn(ie_.frame), nullptr);
    SetFocus(page_);
    tpt::SpyOn(page_, {WM_KEYDOWN});
    tpt::SpyClear();
    PressHeld(page_, {VK_CONTROL}, WM_KEYDOWN, 'K', kKDown);
    tpt::ExpectSequence({{WM_KEYDOWN, tpt::POSTED, page_, true, 'K', kKDown}},
                        "no query box to go to");
}

/* The main settings file chooses the key or turns it off. */
TEST_F(SearchKey, SettingsChooseTheKeyOrTurnItOff)
{
    struct Case {
        const char *setting;
        std::vector<int> held;
        WPARAM key;
        UINT message;
        bool taken;
    } cases[] = {
        {"SearchKey=None", {VK_CONTROL}, 'K', WM_KEYDOWN, false},
        {"SearchKey=Alt+Shift+F9", {VK_MENU, VK_SHIFT}, VK_F9, WM_SYSKEYDOWN, true},
        {"SearchKey=Alt+Shift+F9", {VK_CONTROL}, 'K', WM_KEYDOWN, false},
        {"SearchKey=F8", {}, VK_F8, WM_KEYDOWN, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.setting);
        OpenBrowser({c.setting});
        tpt::SpyOn(page_, {WM_KEYDOWN, WM_SYSKEYDOWN});
        tpt::SpyClear();
        PressHeld(page_, c.held, c.message, c.key, 0x00010001);
        if (c.taken) {
            tpt::ExpectSequence({}, "taken by the query box");
            EXPECT_EQ(GetFocus(), query_);
        } else {
            tpt::ExpectSequence({{c.message, tpt::POSTED, page_, true, c.key, 0x00010001}},
                                "the page's");
            EXPECT_EQ(GetFocus(), page_);
        }
        tpt::SpyOff(page_);
        Destroyed(ie_.frame);
        DestroyWindow(ie_.frame);
    }
}

/* One hook for the thread, set at its first browser window, kept while any
 * of its browser windows is counted, and removed with the last: afterwards
 * nothing of the library's is installed in the thread. */
TEST_F(SearchKey, WatchLivesFromTheFirstWindowToTheLast)
{
    EXPECT_TRUE(Watches().empty());
    IeTree ie = MakeIeTree();
    Keep(ie.frame);
    NetscapeTree ns = MakeNetscapeTree();
    Keep(ns.frame);

    Created(ie.frame);
    std::vector<BrowserThread> first = Watches();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].threadId, GetCurrentThreadId());
    ASSERT_NE(first[0].keyHook, nullptr);

    Created(ns.frame);
    Created(ie.frame); /* a repeated event */
    ASSERT_EQ(Watches().size(), 1u);
    EXPECT_EQ(Watches()[0].keyHook, first[0].keyHook);

    Destroyed(ie.frame);
    ASSERT_EQ(Watches().size(), 1u) << "one browser window is left";
    Destroyed(ns.frame);
    EXPECT_TRUE(Watches().empty());
    EXPECT_EQ(lifecycleState.attachCount, 0);
    /* The handle names no hook any more. */
    EXPECT_FALSE(UnhookWindowsHookEx(first[0].keyHook));
}

/* The tooltip the thread's search buttons share is kept with its key watch
 * and goes with it, at the destroyed event of the thread's last counted
 * window: before the browser destroys that window's children. */
TEST_F(SearchKey, TooltipGoesWithTheThreadsLastCountedWindow)
{
    IeTree first = MakeIeTree();
    Keep(first.frame);
    IeTree second = MakeIeTree();
    Keep(second.frame);
    Created(first.frame);
    Created(second.frame);
    tpt::PumpPending();
    HWND buttons[2] = {};
    HWND frames[2] = {first.frame, second.frame};
    for (int i = 0; i < 2; i++) {
        HWND query = QueryBoxIn(frames[i]);
        ASSERT_NE(query, nullptr);
        buttons[i] = GetDlgItem(GetParent(query), TP_ID_SEARCH_BUTTON);
        ASSERT_NE(buttons[i], nullptr);
        SendMessageA(buttons[i], WM_MOUSEMOVE, 0, 0);
    }
    ASSERT_EQ(Watches().size(), 1u);
    HWND tooltip = Watches()[0].tooltip;
    ASSERT_NE(tooltip, nullptr);
    EXPECT_EQ(SendMessageA(tooltip, TTM_GETTOOLCOUNT, 0, 0), 2);

    Destroyed(first.frame);
    DestroyWindow(first.frame);
    ASSERT_TRUE(IsWindow(tooltip)) << "the second frame still uses it";
    EXPECT_EQ(SendMessageA(tooltip, TTM_GETTOOLCOUNT, 0, 0), 1);

    Destroyed(second.frame);
    EXPECT_FALSE(IsWindow(tooltip)) << "gone with the last counted window";
    EXPECT_TRUE(Watches().empty());
    DestroyWindow(second.frame);
    for (const BrowserThread &thread : foundationState.threads)
        EXPECT_EQ(thread.threadId, 0u);
}

/* A browser window of another thread is watched on that thread alone; the
 * test's thread, which owns no browser window, carries nothing. The other
 * thread removes its own watch when its window goes. */
TEST_F(SearchKey, EachThreadIsWatchedAlone)
{
    HANDLE attached = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE finish = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    DWORD otherThread = 0;
    std::thread browserThread([&] {
        otherThread = GetCurrentThreadId();
        IeTree ie = MakeIeTree();
        Created(ie.frame);
        SetEvent(attached);
        /* The thread runs its own loop while the test looks. */
        while (MsgWaitForMultipleObjects(1, &finish, FALSE, 10000, QS_ALLINPUT) ==
               WAIT_OBJECT_0 + 1)
            tpt::PumpPending();
        Destroyed(ie.frame);
        DestroyWindow(ie.frame);
    });
    EXPECT_EQ(WaitForSingleObject(attached, 10000), WAIT_OBJECT_0);
    std::vector<BrowserThread> watches = Watches();
    ASSERT_EQ(watches.size(), 1u);
    EXPECT_EQ(watches[0].threadId, otherThread);
    EXPECT_NE(watches[0].threadId, GetCurrentThreadId());
    SetEvent(finish);
    browserThread.join();
    EXPECT_TRUE(Watches().empty());
    EXPECT_FALSE(UnhookWindowsHookEx(watches[0].keyHook));
    CloseHandle(attached);
    CloseHandle(finish);
}
