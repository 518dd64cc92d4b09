/*
 * The add-on's life as a user sees it: a browser process reloads its
 * settings once its last window has closed, closing the host program gives
 * every browser its own toolbar back, and a second host program ends at once.
 */
#include "e2e.h"

namespace e2e {
namespace {

using LifecycleTest = EndToEnd;

::testing::AssertionResult SearchIn(Browser &browser, HWND frame, const std::string &query,
                                    const std::string &url)
{
    SearchControls controls;
    if (!WaitForSearchControls(frame, &controls, kStartTimeoutMs))
        return ::testing::AssertionFailure() << "no controls in\n" << DescribeTree(frame);
    TypeText(controls.queryBox, query);
    PressKey(controls.queryBox, VK_RETURN);
    return browser.WaitForNavigation(url, kActionTimeoutMs);
}

TEST_F(LifecycleTest, LastWindowClosedReleasesTheMenuAndTheNextWindowRereadsTheSettings)
{
    Browser browser;
    ASSERT_TRUE(browser.Start("ie4", "/stay"));
    HWND first = browser.Frame();
    HWND second = browser.OpenFrame();
    ASSERT_TRUE(second);
    SearchControls controls;
    ASSERT_TRUE(WaitForSearchControls(second, &controls, kStartTimeoutMs));

    /* The Web service moves; the process holds the menu it built. */
    ASSERT_NO_FATAL_FAILURE(RewriteMenus(install, "/web2"));
    PostMessageA(first, WM_CLOSE, 0, 0);
    ASSERT_TRUE(tpt::PumpUntil([&] { return !IsWindow(first); }, kActionTimeoutMs));
    EXPECT_TRUE(SearchIn(browser, second, "still open", WebSearchUrl(install, "still+open", false)))
        << "while a window is open the process keeps its settings";

    PostMessageA(second, WM_CLOSE, 0, 0);
    ASSERT_TRUE(tpt::PumpUntil([&] { return !IsWindow(second); }, kActionTimeoutMs));
    HWND third = browser.OpenFrame();
    ASSERT_TRUE(third);
    EXPECT_TRUE(SearchIn(browser, third, "reloaded",
                         WebSearchUrl(install, "reloaded", false, "/web2")))
        << "the first window after the last one closed builds from the files anew";
}

TEST_F(LifecycleTest, ClosingTheHostGivesEveryBrowserItsToolbarBack)
{
    const char *kinds[] = {"ie4", "explorer", "netscape4", "worldnet"};
    Browser browsers[4];
    SearchControls controls[4];
    for (int i = 0; i < 4; i++) {
        ASSERT_TRUE(browsers[i].Start(kinds[i])) << kinds[i];
        ASSERT_TRUE(browsers[i].WaitForControls(&controls[i]))
            << kinds[i] << ": no controls in\n" << DescribeTree(browsers[i].Frame());
    }

    PostMessageA(host.Window(), WM_CLOSE, 0, 0);
    DWORD exitCode = 1;
    ASSERT_TRUE(host.Proc().WaitForExit(kStartTimeoutMs, &exitCode))
        << "the host program did not end on WM_CLOSE";
    EXPECT_EQ(exitCode, 0u);

    for (int i = 0; i < 4; i++) {
        SCOPED_TRACE(kinds[i]);
        HWND frame = browsers[i].Frame();
        /* A browser that did not answer the host's detach within its bound
         * got it posted: it may still be queued when the host has ended. */
        tpt::PumpUntil(
            [&] {
                return AddOnControlsBelow(frame).empty() &&
                       !GetPropA(controls[i].host, TP_DEFPROC_PROPERTY) &&
                       !GetPropA(controls[i].addressBox, TP_DEFPROC_PROPERTY);
            },
            kActionTimeoutMs);
        EXPECT_TRUE(AddOnControlsBelow(frame).empty()) << DescribeTree(frame);
        /* The browser's own procedures are back, so the marks are gone. */
        EXPECT_FALSE(GetPropA(controls[i].host, TP_DEFPROC_PROPERTY));
        EXPECT_FALSE(GetPropA(controls[i].addressBox, TP_DEFPROC_PROPERTY));
        /* And the browser still goes where its own address box says. */
        HWND edit = GetWindow(controls[i].addressBox, GW_CHILD);
        DWORD_PTR ignored;
        SendMessageTimeoutA(edit, WM_SETTEXT, 0, (LPARAM) "http://127.0.0.1/typed",
                            SMTO_ABORTIFHUNG, kActionTimeoutMs, &ignored);
        PressKey(edit, VK_RETURN);
        EXPECT_TRUE(browsers[i].WaitForNavigation("http://127.0.0.1/typed", kActionTimeoutMs));
    }

    /* With the host gone, a new browser window stays as it is. */
    Browser later;
    ASSERT_TRUE(later.Start("ie4"));
    EXPECT_TRUE(AddOnControlsBelow(later.Frame()).empty()) << DescribeTree(later.Frame());
}

TEST_F(LifecycleTest, SecondHostProgramEndsAtOnce)
{
    HWND running = host.Window();
    tpt::Process second;
    ASSERT_TRUE(second.Start("Tarnpoint.exe"));
    DWORD exitCode = 1;
    EXPECT_TRUE(second.WaitForExit(kActionTimeoutMs, &exitCode)) << "the second copy stayed";
    EXPECT_EQ(exitCode, 0u);

    /* The first copy runs on, and browsers still get the controls. */
    EXPECT_EQ(host.Window(), running);
    EXPECT_TRUE(host.Proc().Running());
    Browser browser;
    ASSERT_TRUE(browser.Start("netscape3"));
    SearchControls controls;
    EXPECT_TRUE(browser.WaitForControls(&controls));
}

} // namespace
} // namespace e2e
