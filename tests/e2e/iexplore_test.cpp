/*
 * A real browser: Wine's own Internet Explorer, started as a user starts
 * it, gets the search button and query box in its address bar, and a typed
 * query becomes its address and sends its request to a local web server.
 */
#include "e2e.h"

namespace e2e {
namespace {

using RealBrowserTest = EndToEnd;

TEST_F(RealBrowserTest, WineInternetExplorerSearchesFromItsAddressBar)
{
    Browser iexplore;
    ASSERT_TRUE(iexplore.StartWineExplorer("about:blank"));
    SearchControls controls;
    ASSERT_TRUE(iexplore.WaitForControls(&controls)) << "\n" << DescribeTree(iexplore.Frame());
    EXPECT_EQ(ClassOf(controls.host), "ComboBoxEx32");
    EXPECT_EQ(ClassOf(GetParent(controls.host)), "ReBarWindow32");
    EXPECT_TRUE(IsWindowVisible(controls.button));
    EXPECT_TRUE(IsWindowVisible(controls.queryBox));

    /* Only what arrives from now on counts. */
    Listener().Poll();
    size_t earlier = Listener().Requests().size();
    TypeText(controls.queryBox, "wine search");
    PressKey(controls.queryBox, VK_RETURN);

    std::string url = WebSearchUrl(install, "wine+search", false);
    std::string request = "GET " + url.substr(url.find('/', 7)) + " HTTP/1.1";
    bool arrived = tpt::PumpUntil(
        [&] {
            Listener().Poll();
            const std::vector<std::string> &lines = Listener().Requests();
            for (size_t i = earlier; i < lines.size(); i++)
                if (lines[i] == request)
                    return true;
            return false;
        },
        kStartTimeoutMs);
    std::string seen;
    for (size_t i = earlier; i < Listener().Requests().size(); i++)
        seen += "\n    " + Listener().Requests()[i];
    EXPECT_TRUE(arrived) << "expected the request\n    " << request << "\nbut the server saw:"
                         << (seen.empty() ? std::string(" nothing") : seen);

    HWND edit = GetWindow(controls.addressBox, GW_CHILD);
    EXPECT_TRUE(tpt::PumpUntil([&] { return TextOf(edit) == url; }, kActionTimeoutMs))
        << "expected the address bar to show\n    " << url << "\nbut it shows\n    "
        << TextOf(edit);

    iexplore.End();
}

} // namespace
} // namespace e2e
