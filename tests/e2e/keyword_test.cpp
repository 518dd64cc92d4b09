/*
 * Keyword shortcuts and recent searches in real browsers: in Wine's own
 * Internet Explorer, "n late news" searches the News service of the sample
 * menu (keyword n) while Web stays the chosen service, in the browser and in
 * the registry, and Up brings the query back; a search made in one browser
 * process is offered by Up in another one already open.
 */
#include "e2e.h"

namespace e2e {
namespace {

using KeywordTest = EndToEnd;

TEST_F(KeywordTest, WineInternetExplorerSearchesTheKeywordsService)
{
    Browser iexplore;
    ASSERT_TRUE(iexplore.StartWineExplorer("about:blank"));
    SearchControls controls;
    ASSERT_TRUE(iexplore.WaitForControls(&controls)) << "\n" << DescribeTree(iexplore.Frame());
    /* The first window of the browser stores the remembered choice. */
    DWORD remembered = 0;
    ASSERT_TRUE(tpt::PumpUntil([&] { return ReadProductDword("Collection", &remembered); },
                               kActionTimeoutMs));

    size_t earlier = RequestsSoFar();
    TypeText(controls.queryBox, "n late news");
    PressKey(controls.queryBox, VK_RETURN);
    EXPECT_TRUE(WaitForRequest(PathOf(NewsSearchUrl(install, "late+news")), earlier));

    DWORD after = 0xFFFFFFFF;
    EXPECT_TRUE(ReadProductDword("Collection", &after));
    EXPECT_EQ(after, remembered) << "a keyword leaves the remembered choice alone";

    SendMessageA(controls.queryBox, WM_SETTEXT, 0, (LPARAM) "");
    PressKey(controls.queryBox, VK_UP);
    EXPECT_TRUE(tpt::PumpUntil([&] { return TextOf(controls.queryBox) == "n late news"; },
                               kActionTimeoutMs))
        << "Up brought back [" << TextOf(controls.queryBox) << "]";

    /* Without a keyword the chosen service, Web, still searches. */
    earlier = RequestsSoFar();
    SendMessageA(controls.queryBox, WM_SETTEXT, 0, (LPARAM) "");
    TypeText(controls.queryBox, "plain words");
    PressKey(controls.queryBox, VK_RETURN);
    EXPECT_TRUE(WaitForRequest(PathOf(WebSearchUrl(install, "plain+words", false)), earlier));
    iexplore.End();
}

TEST_F(KeywordTest, ASearchInOneBrowserIsOfferedByUpInAnotherOpenOne)
{
    Browser first, second;
    ASSERT_TRUE(first.Start("ie4"));
    ASSERT_TRUE(second.Start("netscape4"));
    SearchControls one, two;
    ASSERT_TRUE(first.WaitForControls(&one));
    ASSERT_TRUE(second.WaitForControls(&two));

    TypeText(one.queryBox, "shared query");
    PressKey(one.queryBox, VK_RETURN);
    ASSERT_TRUE(first.WaitForNavigation(WebSearchUrl(install, "shared+query", false),
                                        kActionTimeoutMs));
    PressKey(two.queryBox, VK_UP);
    EXPECT_TRUE(tpt::PumpUntil([&] { return TextOf(two.queryBox) == "shared query"; },
                               kActionTimeoutMs))
        << "Up in the other browser gave [" << TextOf(two.queryBox) << "]";
}

} // namespace
} // namespace e2e
