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
    size_t earlier = RequestsSoFar();
    TypeText(controls.queryBox, "wine search");
    PressKey(controls.queryBox, VK_RETURN);

    std::string url = WebSearchUrl(install, "wine+search", false);
    EXPECT_TRUE(WaitForRequest(PathOf(url), earlier));

    HWND edit = GetWindow(controls.addressBox, GW_CHILD);
    EXPECT_TRUE(tpt::PumpUntil([&] { return TextOf(edit) == url; }, kActionTimeoutMs))
        << "expected the address bar to show\n    " << url << "\nbut it shows\n    "
        << TextOf(edit);

    iexplore.End();
}

} // namespace
} // namespace e2e
