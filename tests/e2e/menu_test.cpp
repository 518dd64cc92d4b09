/*
 * The search menu as a user works it: a right click on the search button
 * opens it, the arrow keys and Enter choose. The sample menu reads, without
 * its separators: Web search, News search, Links, Tarnpoint home, Remember
 * my search service, About, Create Search, Edit Search, then the saved
 * searches (Weather, and any made since).
 */
#include "e2e.h"

namespace e2e {
namespace {

using MenuTest = EndToEnd;

const std::vector<UINT> kChooseNews = {VK_DOWN, VK_DOWN, VK_RETURN};
const std::vector<UINT> kChooseRemember = {VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN,
                                           VK_RETURN};
/* From the bottom: the saved searches (one so far), Edit, Create. */
const std::vector<UINT> kChooseCreateSearch = {VK_UP, VK_UP, VK_UP, VK_RETURN};
const std::vector<UINT> kChooseLastEntry = {VK_UP, VK_RETURN};

/* The first search service of the sample menu, and the second. */
const DWORD kWebSearchId = 7551;
const DWORD kNewsSearchId = 7552;

void ChooseFromSearchMenu(const SearchControls &controls, DWORD processId,
                          const std::vector<UINT> &keys)
{
    HWND menu = OpenSearchMenu(controls, processId);
    ASSERT_TRUE(menu) << "a right click on the search button opened no menu";
    ASSERT_TRUE(ChooseInMenu(menu, keys)) << "the search menu stayed open";
}

bool WaitForRegistry(const char *name, DWORD expected, DWORD *seen)
{
    *seen = 0xFFFFFFFF;
    return tpt::PumpUntil([&] { return ReadProductDword(name, seen) && *seen == expected; },
                          kActionTimeoutMs);
}

TEST_F(MenuTest, KeyboardChoiceInTheMenuChangesTheSearchService)
{
    Browser browser;
    ASSERT_TRUE(browser.Start("ie4"));
    SearchControls controls;
    ASSERT_TRUE(browser.WaitForControls(&controls));

    ASSERT_NO_FATAL_FAILURE(ChooseFromSearchMenu(controls, browser.Id(), kChooseNews));
    /* Choosing a service sends nothing to the browser by itself. */
    EXPECT_TRUE(browser.Navigations().empty());

    TypeText(controls.queryBox, "late news");
    PressKey(controls.queryBox, VK_RETURN);
    EXPECT_TRUE(browser.WaitForNavigation(NewsSearchUrl(install, "late+news"),
                                          kActionTimeoutMs));
}

TEST_F(MenuTest, RememberedSearchServiceComesBackInANewBrowserProcess)
{
    DWORD seen;
    {
        Browser first;
        ASSERT_TRUE(first.Start("netscape4"));
        SearchControls controls;
        ASSERT_TRUE(first.WaitForControls(&controls));
        /* The first window on a key without the user's values writes them. */
        EXPECT_TRUE(WaitForRegistry("SaveSetting", 0, &seen)) << "SaveSetting is " << seen;

        ASSERT_NO_FATAL_FAILURE(ChooseFromSearchMenu(controls, first.Id(), kChooseRemember));
        EXPECT_TRUE(WaitForRegistry("SaveSetting", 1, &seen)) << "SaveSetting is " << seen;
        EXPECT_TRUE(WaitForRegistry("Collection", kWebSearchId, &seen))
            << "Collection is " << seen;

        ASSERT_NO_FATAL_FAILURE(ChooseFromSearchMenu(controls, first.Id(), kChooseNews));
        EXPECT_TRUE(WaitForRegistry("Collection", kNewsSearchId, &seen))
            << "Collection is " << seen;
        first.End();
    }

    Browser second;
    ASSERT_TRUE(second.Start("ie3"));
    SearchControls controls;
    ASSERT_TRUE(second.WaitForControls(&controls));
    TypeText(controls.queryBox, "remembered");
    PressKey(controls.queryBox, VK_RETURN);
    EXPECT_TRUE(second.WaitForNavigation(NewsSearchUrl(install, "remembered"),
                                         kActionTimeoutMs));
}

TEST_F(MenuTest, CreateSearchDialogAddsASavedSearchToMenuAndFile)
{
    Browser browser;
    ASSERT_TRUE(browser.Start("ie4"));
    SearchControls controls;
    ASSERT_TRUE(browser.WaitForControls(&controls));

    ASSERT_NO_FATAL_FAILURE(ChooseFromSearchMenu(controls, browser.Id(), kChooseCreateSearch));
    HWND dialog = WaitForDialog(browser.Id(), "Create Search", kActionTimeoutMs);
    ASSERT_TRUE(dialog) << "the Create Search dialog did not open";
    /* The first search service is chosen already. */
    EXPECT_EQ(TextOf(GetDlgItem(dialog, 1008)), "Web");
    DWORD_PTR ignored;
    SendMessageTimeoutA(GetDlgItem(dialog, 1009), WM_SETTEXT, 0, (LPARAM) "Cheap flights",
                        SMTO_ABORTIFHUNG, kActionTimeoutMs, &ignored);
    SendMessageTimeoutA(GetDlgItem(dialog, 1007), WM_SETTEXT, 0, (LPARAM) "flights, cheap",
                        SMTO_ABORTIFHUNG, kActionTimeoutMs, &ignored);
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                 (LPARAM)GetDlgItem(dialog, IDOK));
    ASSERT_TRUE(tpt::PumpUntil([&] { return !IsWindow(dialog); }, kActionTimeoutMs))
        << "the dialog stayed open after OK";

    /* The file is rewritten whole, in menu order, the query's comma escaped. */
    std::string saved = tpt::ReadFile(install.SavedFile());
    EXPECT_NE(saved.find("x=SAVED_SEARCH,Weather,Web,weather today\r\n"
                         "x=SAVED_SEARCH,Cheap flights,Web,flights\\, cheap"),
              std::string::npos)
        << install.SavedFile() << ":\n" << saved;

    /* The new entry closes the menu; choosing it searches the Web service. */
    ASSERT_NO_FATAL_FAILURE(ChooseFromSearchMenu(controls, browser.Id(), kChooseLastEntry));
    EXPECT_TRUE(browser.WaitForNavigation(WebSearchUrl(install, "flights%2C+cheap", false),
                                          kActionTimeoutMs));
}

} // namespace
} // namespace e2e
