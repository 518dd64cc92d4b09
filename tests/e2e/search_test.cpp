/*
 * What a user types into the query box reaches the browser as the search
 * address: written into its address box and "entered" there, in Internet
 * Explorer's extended combo box and in Netscape's dialog toolbar alike.
 */
#include "e2e.h"

namespace e2e {
namespace {

using SearchTest = EndToEnd;

struct SearchCase {
    const char *kind;
    bool netscape; /* recognised by title: the Netscape half of the append string */
};

const SearchCase kSearches[] = {{"ie4", false}, {"explorer", false}, {"netscape4", true},
                                {"worldnet", true}};

TEST_F(SearchTest, TypedQueryReachesTheBrowserAsTheSearchAddress)
{
    for (const SearchCase &c : kSearches) {
        SCOPED_TRACE(c.kind);
        Browser browser;
        ASSERT_TRUE(browser.Start(c.kind));
        SearchControls controls;
        ASSERT_TRUE(browser.WaitForControls(&controls))
            << DescribeTree(browser.Frame());

        TypeText(controls.queryBox, "tarnpoint e2e & more");
        PressKey(controls.queryBox, VK_RETURN);

        std::string url = WebSearchUrl(install, "tarnpoint+e2e+%26+more", c.netscape);
        EXPECT_TRUE(browser.WaitForNavigation(url, kActionTimeoutMs));
        /* The browser shows where it went, in its address box and title. */
        HWND edit = GetWindow(controls.addressBox, GW_CHILD);
        EXPECT_EQ(TextOf(edit), url);
        EXPECT_NE(TextOf(browser.Frame()).find(url), std::string::npos)
            << "title: " << TextOf(browser.Frame());
        /* One Enter, one navigation. */
        EXPECT_EQ(browser.Navigations().size(), 1u);
    }
}

TEST_F(SearchTest, SearchButtonWithAnEmptyQueryGoesToTheHomePage)
{
    Browser browser;
    ASSERT_TRUE(browser.Start("netscape3"));
    SearchControls controls;
    ASSERT_TRUE(browser.WaitForControls(&controls))
        << DescribeTree(browser.Frame());

    PostMessageA(controls.button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
    PostMessageA(controls.button, WM_LBUTTONUP, 0, MAKELPARAM(4, 4));

    EXPECT_TRUE(browser.WaitForNavigation(install.Url("/home&sv=T1&svx=ns"), kActionTimeoutMs));
}

} // namespace
} // namespace e2e
