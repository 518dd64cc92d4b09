/*
 * Tarnpoint Settings with a browser open: a search service added and saved
 * in the settings window is in the browser's menu at once, without the
 * browser being reopened, and searches go to it; the search service the
 * browser had chosen stays chosen. The menu's own entry starts the window.
 */
#include "e2e.h"
#include "resource.h"

namespace e2e {
namespace {

using SettingsProgram = EndToEnd;

void Choose(const SearchControls &controls, DWORD processId, const std::vector<UINT> &keys)
{
    HWND menu = OpenSearchMenu(controls, processId);
    ASSERT_TRUE(menu) << "a right click on the search button opened no menu";
    ASSERT_TRUE(ChooseInMenu(menu, keys)) << "the search menu stayed open";
}

LRESULT Send(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    DWORD_PTR result = 0;
    SendMessageTimeoutA(window, msg, wParam, lParam, SMTO_ABORTIFHUNG, kActionTimeoutMs,
                        &result);
    return (LRESULT)result;
}

void Click(HWND dialog, int id)
{
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)GetDlgItem(dialog, id));
}

void Search(const SearchControls &controls, const char *query)
{
    Send(controls.queryBox, WM_SETTEXT, 0, (LPARAM) "");
    TypeText(controls.queryBox, query);
    PressKey(controls.queryBox, VK_RETURN);
}

/* In the settings window: a service after the first entry of the menu,
 * added in the entry dialog and saved. */
void AddServiceAndSave(DWORD processId, HWND window, const std::string &url)
{
    HWND tree = FindDescendant(window, "SysTreeView32");
    ASSERT_TRUE(tree) << DescribeTree(window);
    HWND page = GetParent(tree);
    LRESULT first = Send(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0);
    ASSERT_NE(first, 0);
    Send(tree, TVM_SELECTITEM, TVGN_CARET, first);
    Click(page, IDC_ADD);
    HWND entry = WaitForDialog(processId, "Menu Entry", kActionTimeoutMs);
    ASSERT_TRUE(entry) << "the entry dialog did not open";
    Send(GetDlgItem(entry, IDC_LABEL), WM_SETTEXT, 0, (LPARAM) "&Books");
    Send(GetDlgItem(entry, IDC_URL), WM_SETTEXT, 0, (LPARAM)url.c_str());
    Send(GetDlgItem(entry, IDC_APPEND), BM_SETCHECK, BST_UNCHECKED, 0);
    Click(entry, IDOK);
    ASSERT_TRUE(tpt::PumpUntil([&] { return !IsWindow(entry); }, kActionTimeoutMs))
        << "the entry dialog stayed open: " << TextOf(GetDlgItem(entry, IDC_URL_MSG));
    Click(window, IDC_SAVE);
    std::string status;
    EXPECT_TRUE(tpt::PumpUntil(
        [&] { return (status = TextOf(GetDlgItem(window, IDC_STATUS))).rfind("Saved.", 0) == 0; },
        kActionTimeoutMs))
        << status;
    EXPECT_EQ(status, "Saved. Open browsers now use the new settings.");
}

TEST_F(SettingsProgram, AddedServiceReachesTheOpenBrowser)
{
    Browser browser;
    ASSERT_TRUE(browser.Start("ie4"));
    SearchControls controls;
    ASSERT_TRUE(browser.WaitForControls(&controls));
    /* The menu shows; News search becomes the current search. */
    ASSERT_NO_FATAL_FAILURE(Choose(controls, browser.Id(), {VK_DOWN, VK_DOWN, VK_RETURN}));

    tpt::Process settings;
    ASSERT_TRUE(settings.Start("tpsettings.exe"));
    HWND window = WaitForDialog(settings.Id(), "Tarnpoint Settings", kStartTimeoutMs);
    ASSERT_TRUE(window) << "the settings window did not open";
    ASSERT_NO_FATAL_FAILURE(AddServiceAndSave(settings.Id(), window, install.Url("/books?q=")));
    std::string saved = tpt::ReadFile(install.MainFile());
    EXPECT_NE(saved.find("2=OT_SEARCH_URL,&Books," + install.Url("/books?q=") + ",\r\n"),
              std::string::npos)
        << saved;

    /* The browser was not reopened: its current search survived the
     * reload, and the new service stands second in its menu. */
    Search(controls, "kept");
    EXPECT_TRUE(browser.WaitForNavigation(NewsSearchUrl(install, "kept"), kActionTimeoutMs));
    ASSERT_NO_FATAL_FAILURE(Choose(controls, browser.Id(), {VK_DOWN, VK_DOWN, VK_RETURN}));
    Search(controls, "new books");
    EXPECT_TRUE(browser.WaitForNavigation(install.Url("/books?q=new+books"), kActionTimeoutMs));

    settings.End(window);
}

/* The menu's "TP_SEARCH_SETTINGS" entry starts the settings window. */
TEST_F(SettingsProgram, MenuEntryStartsTheSettingsWindow)
{
    ASSERT_TRUE(WritePrivateProfileStringA("TPMainMenu", "8",
                                           "TP_SEARCH_SETTINGS,Search &Settings...",
                                           install.MainFile().c_str()));
    Browser browser;
    ASSERT_TRUE(browser.Start("netscape4"));
    SearchControls controls;
    ASSERT_TRUE(browser.WaitForControls(&controls));
    /* From the bottom: the saved search, Edit, Create, then the entry. */
    ASSERT_NO_FATAL_FAILURE(
        Choose(controls, browser.Id(), {VK_UP, VK_UP, VK_UP, VK_UP, VK_RETURN}));
    HWND window = nullptr;
    EXPECT_TRUE(tpt::PumpUntil(
        [&] {
            window = FindWindowA("#32770", "Tarnpoint Settings");
            return window && IsWindowVisible(window);
        },
        kStartTimeoutMs))
        << "no settings window";
    if (window) {
        /* It edits the files of the install directory the registry names. */
        std::string file;
        EXPECT_TRUE(tpt::PumpUntil(
            [&] { return (file = TextOf(GetDlgItem(window, IDC_FILE))) == install.MainFile(); },
            kActionTimeoutMs))
            << file;
        PostMessageA(window, WM_CLOSE, 0, 0);
        EXPECT_TRUE(tpt::PumpUntil([&] { return !IsWindow(window); }, kActionTimeoutMs));
    }
}

} // namespace
} // namespace e2e
