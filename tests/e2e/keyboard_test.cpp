/*
 * A search without the mouse: in a browser stand-in brought to the front,
 * the search key puts the cursor into the query box, typed text replaces
 * what it held, Esc goes back, and Enter sends the search address. Every
 * key goes through the system's keyboard input; no mouse message is sent.
 */
#include "e2e.h"

namespace e2e {
namespace {

using KeyboardTest = EndToEnd;

void Keys(const std::vector<std::pair<WORD, bool>> &strokes)
{
    std::vector<INPUT> inputs;
    for (const auto &stroke : strokes) {
        INPUT input = {};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = stroke.first;
        input.ki.dwFlags = stroke.second ? 0 : KEYEVENTF_KEYUP;
        inputs.push_back(input);
    }
    SendInput((UINT)inputs.size(), inputs.data(), sizeof(INPUT));
}

void Press(WORD key)
{
    Keys({{key, true}, {key, false}});
}

void PressWithCtrl(WORD key)
{
    Keys({{VK_CONTROL, true}, {key, true}, {key, false}, {VK_CONTROL, false}});
}

/* Lower-case letters and spaces, typed as their keys. */
void TypeKeys(const std::string &text)
{
    for (char c : text)
        Press(c == ' ' ? VK_SPACE : (WORD)(c - 'a' + 'A'));
}

/* The window that has the keyboard focus in the browser's thread. */
HWND FocusOf(HWND frame)
{
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(frame, nullptr), &info))
        return nullptr;
    return info.hwndFocus;
}

bool WaitForFocus(HWND frame, HWND window)
{
    return tpt::PumpUntil([&] { return FocusOf(frame) == window; }, kActionTimeoutMs);
}

struct KeyboardCase {
    const char *kind;
    bool netscape;
};

const KeyboardCase kBrowsers[] = {{"ie4", false}, {"netscape4", true}};

} // namespace

TEST_F(KeyboardTest, SearchKeyTypedTextAndEnterSendTheSearch)
{
    for (const KeyboardCase &c : kBrowsers) {
        SCOPED_TRACE(c.kind);
        Browser browser;
        ASSERT_TRUE(browser.Start(c.kind));
        SearchControls controls;
        ASSERT_TRUE(browser.WaitForControls(&controls))
            << DescribeTree(browser.Frame());
        SendMessageA(controls.queryBox, WM_SETTEXT, 0, (LPARAM) "an old question");

        SetForegroundWindow(browser.Frame());
        ASSERT_TRUE(tpt::PumpUntil([&] { return GetForegroundWindow() == browser.Frame(); },
                                   kActionTimeoutMs));
        HWND before = FocusOf(browser.Frame());
        ASSERT_NE(before, controls.queryBox);

        /* The key, a word, then Esc: the focus is back where it was. */
        PressWithCtrl('K');
        ASSERT_TRUE(WaitForFocus(browser.Frame(), controls.queryBox))
            << "focus: " << ClassOf(FocusOf(browser.Frame()));
        TypeKeys("draft");
        Press(VK_ESCAPE);
        EXPECT_TRUE(WaitForFocus(browser.Frame(), before));
        EXPECT_EQ(TextOf(controls.queryBox), "draft") << "the typing replaced the selection";

        /* The key again, the question, Enter: the browser goes searching. */
        PressWithCtrl('K');
        ASSERT_TRUE(WaitForFocus(browser.Frame(), controls.queryBox));
        TypeKeys("tarnpoint keys");
        Press(VK_RETURN);
        std::string url = WebSearchUrl(install, "tarnpoint+keys", c.netscape);
        EXPECT_TRUE(browser.WaitForNavigation(url, kActionTimeoutMs));
        EXPECT_EQ(TextOf(controls.queryBox), "tarnpoint keys");
        EXPECT_EQ(browser.Navigations().size(), 1u);
    }
}

/* The search service is switched from the keyboard too: Alt+Down in the
 * query box opens the search menu, Down and Enter choose the second service,
 * and the next question goes there. */
TEST_F(KeyboardTest, AltDownSwitchesTheSearchService)
{
    Browser browser;
    ASSERT_TRUE(browser.Start("ie4"));
    SearchControls controls;
    ASSERT_TRUE(browser.WaitForControls(&controls));
    SetForegroundWindow(browser.Frame());
    ASSERT_TRUE(tpt::PumpUntil([&] { return GetForegroundWindow() == browser.Frame(); },
                               kActionTimeoutMs));
    PressWithCtrl('K');
    ASSERT_TRUE(WaitForFocus(browser.Frame(), controls.queryBox));

    Keys({{VK_MENU, true}, {VK_DOWN, true}, {VK_DOWN, false}, {VK_MENU, false}});
    HWND menu = nullptr;
    ASSERT_TRUE(tpt::PumpUntil(
        [&] {
            for (HWND window : TopWindowsOf(browser.Id()))
                if (ClassOf(window) == "#32768" && IsWindowVisible(window))
                    menu = window;
            return menu != nullptr;
        },
        kActionTimeoutMs))
        << "Alt+Down opened no menu";
    RECT menuRect, buttonRect;
    GetWindowRect(menu, &menuRect);
    GetWindowRect(controls.button, &buttonRect);
    EXPECT_EQ(menuRect.left, buttonRect.left);
    EXPECT_EQ(menuRect.top, buttonRect.bottom);

    /* Web search is the first entry, News search the second. */
    Press(VK_DOWN);
    Press(VK_DOWN);
    Press(VK_RETURN);
    ASSERT_TRUE(tpt::PumpUntil([&] { return !IsWindow(menu) || !IsWindowVisible(menu); },
                               kActionTimeoutMs));
    ASSERT_TRUE(WaitForFocus(browser.Frame(), controls.queryBox));
    EXPECT_TRUE(browser.Navigations().empty()) << "choosing a service goes nowhere";

    TypeKeys("late news");
    Press(VK_RETURN);
    EXPECT_TRUE(browser.WaitForNavigation(NewsSearchUrl(install, "late+news"),
                                          kActionTimeoutMs));
}

} // namespace e2e
