/*
 * Keyword shortcuts in a real browser: in Wine's own Internet Explorer,
 * "n late news" searches the News service of the sample menu (keyword n)
 * while Web stays the chosen service, in the browser and in the registry.
 */
#include "e2e.h"

namespace e2e {
namespace {

using KeywordTest = EndToEnd;

/* Waits until the listener has seen a request for pathAndQuery after the
 * first earlier requests. */
bool RequestArrives(const std::string &pathAndQuery, size_t earlier)
{
    std::string request = "GET " + pathAndQuery + " HTTP/1.1";
    return tpt::PumpUntil(
        [&] {
            Listener().Poll();
            const std::vector<std::string> &lines = Listener().Requests();
            for (size_t i = earlier; i < lines.size(); i++)
                if (lines[i] == request)
                    return true;
            return false;
        },
        kStartTimeoutMs);
}

std::string PathOf(const std::string &url)
{
    return url.substr(url.find('/', 7));
}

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

    Listener().Poll();
    size_t earlier = Listener().Requests().size();
    TypeText(controls.queryBox, "n late news");
    PressKey(controls.queryBox, VK_RETURN);
    EXPECT_TRUE(RequestArrives(PathOf(NewsSearchUrl(install, "late+news")), earlier));

    DWORD after = 0xFFFFFFFF;
    EXPECT_TRUE(ReadProductDword("Collection", &after));
    EXPECT_EQ(after, remembered) << "a keyword leaves the remembered choice alone";

    /* Without a keyword the chosen service, Web, still searches. */
    earlier = Listener().Requests().size();
    SendMessageA(controls.queryBox, WM_SETTEXT, 0, (LPARAM) "");
    TypeText(controls.queryBox, "plain words");
    PressKey(controls.queryBox, VK_RETURN);
    EXPECT_TRUE(RequestArrives(PathOf(WebSearchUrl(install, "plain+words", false)), earlier));
    iexplore.End();
}

} // namespace
} // namespace e2e
