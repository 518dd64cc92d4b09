/*
 * Today's pages from an old browser: the page a browser shows reaches the
 * reader service through the search menu's page entry, and an https address
 * typed into the query box reaches it on Enter, escaped as a form field; in
 * the stand-ins of both browser families and in Wine's own Internet
 * Explorer, whose requests the loopback listener sees.
 */
#include "e2e.h"

namespace e2e {
namespace {

using ReaderTest = EndToEnd;

/* Links is the third entry of the sample menu; its submenu opens on its
 * first entry, Help, and the page entry follows. */
const std::vector<UINT> kChooseThisPage = {VK_DOWN, VK_DOWN,  VK_DOWN,
                                           VK_RIGHT, VK_DOWN, VK_RETURN};

/* The page typed into the query box, and the form field the reader gets. */
const char kTypedPage[] = "https://new.example/a?b=1&c=2";
const char kTypedPageEscaped[] = "https%3A%2F%2Fnew.example%2Fa%3Fb%3D1%26c%3D2";

/* The loopback address's start, "http://127.0.0.1:port", as a form field. */
std::string EscapedOrigin(const Installation &install)
{
    return "http%3A%2F%2F127.0.0.1%3A" + std::to_string(install.port);
}

std::string ReaderUrl(const Installation &install, const std::string &escapedPage)
{
    return install.Url("/read?a=" + escapedPage);
}

void ChooseThisPage(const SearchControls &controls, DWORD processId)
{
    HWND menu = OpenSearchMenu(controls, processId);
    ASSERT_TRUE(menu) << "a right click on the search button opened no menu";
    ASSERT_TRUE(ChooseInMenu(menu, kChooseThisPage)) << "the search menu stayed open";
}

void TypeAndEnter(const SearchControls &controls, const std::string &text)
{
    SendMessageA(controls.queryBox, WM_SETTEXT, 0, (LPARAM) "");
    TypeText(controls.queryBox, text);
    PressKey(controls.queryBox, VK_RETURN);
}

TEST_F(ReaderTest, StandInsHandThePageAndTypedHttpsToTheReader)
{
    struct Case {
        const char *kind;
        bool netscape;
    } cases[] = {{"ie4", false}, {"netscape4", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        Browser browser;
        ASSERT_TRUE(browser.Start(c.kind));
        SearchControls controls;
        ASSERT_TRUE(browser.WaitForControls(&controls)) << DescribeTree(browser.Frame());

        /* A search first, so that the browser shows a page with a query. */
        TypeAndEnter(controls, "tarn");
        ASSERT_TRUE(browser.WaitForNavigation(WebSearchUrl(install, "tarn", c.netscape),
                                              kActionTimeoutMs));
        ASSERT_NO_FATAL_FAILURE(ChooseThisPage(controls, browser.Id()));
        std::string page = EscapedOrigin(install) + "%2Fweb%3Fq%3Dtarn%26lang%3Den%26sv%3DT1" +
                           (c.netscape ? "%26svx%3Dns" : "%26svx%3Die");
        EXPECT_TRUE(browser.WaitForNavigation(ReaderUrl(install, page), kActionTimeoutMs));

        TypeAndEnter(controls, kTypedPage);
        EXPECT_TRUE(
            browser.WaitForNavigation(ReaderUrl(install, kTypedPageEscaped), kActionTimeoutMs));
    }
}

TEST_F(ReaderTest, WineInternetExplorerHandsThePageAndTypedHttpsToTheReader)
{
    Browser iexplore;
    ASSERT_TRUE(iexplore.StartWineExplorer(install.Url("/start?x=1")));
    SearchControls controls;
    ASSERT_TRUE(iexplore.WaitForControls(&controls)) << "\n" << DescribeTree(iexplore.Frame());
    HWND edit = GetWindow(controls.addressBox, GW_CHILD);
    ASSERT_TRUE(tpt::PumpUntil([&] { return TextOf(edit) == install.Url("/start?x=1"); },
                               kStartTimeoutMs))
        << TextOf(edit);

    size_t earlier = RequestsSoFar();
    ASSERT_NO_FATAL_FAILURE(ChooseThisPage(controls, iexplore.Id()));
    EXPECT_TRUE(WaitForRequest("/read?a=" + EscapedOrigin(install) + "%2Fstart%3Fx%3D1", earlier));

    earlier = RequestsSoFar();
    TypeAndEnter(controls, kTypedPage);
    EXPECT_TRUE(WaitForRequest(std::string("/read?a=") + kTypedPageEscaped, earlier));
    iexplore.End();
}

} // namespace
} // namespace e2e
