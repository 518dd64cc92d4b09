/*
 * Building the search menu from small settings files: the entries, submenus
 * and separators it shows, the add-menu items, the merged saved searches,
 * the current search and the saved-search anchor the build chooses.
 */
#include "menufixture.h"

static const char kCollections[] =
    "[TPCollections]\r\n"
    "1=KV_SEARCH_URL,Web search,http://web.example/find?q=,&lang=en\r\n"
    "2=OT_SEARCH_URL,News search,http://news.example/s?q=,\r\n";

static const char kThreeSaved[] =
    "[TPSavedSearches]\r\n"
    "x=SAVED_SEARCH,Flights,web SEARCH,cheap flights\r\n"
    "x=SAVED_SEARCH,Gone,Retired service,old\r\n"
    "x=SAVED_SEARCH,Headlines,News search,today\r\n";

struct BuildCase {
    const char *name;
    const char *mainMenu;   /* sections of tpmain.ini before the collections */
    const char *addAppend;  /* tp.ini, or none */
    const char *saved;      /* mytp.ini, or none */
    const char *menu;       /* tpt::DescribeMenu of the root */
    const char *current;    /* label of the current search, "" for none */
    const char *anchor;     /* label of the saved-search anchor, "" for none */
};

static const BuildCase kBuildCases[] = {
    {"PullRightsAndSeparators",
     "[TPMainMenu]\r\n"
     "1=KV_SEARCH_URL,Web search,P1,S1\r\n"
     "2=OT_SEARCH_URL,Other engine,P2,\r\n"
     "3=TP_SEPARATOR\r\n"
     "4=TP_PULLRIGHT,Links,LinksMenu\r\n"
     "5=TP_CREATE_SEARCH_DLG,Create Search...\r\n"
     "6=TP_EDIT_SEARCH_DLG,Edit Search...\r\n"
     "[LinksMenu]\r\n"
     "1=KV_GOTO_URL,Home,LINK1\r\n"
     "2=TP_SEPARATOR\r\n"
     "3=OT_GOTO_URL,News\\, local,LINK2\r\n",
     nullptr, nullptr,
     "Web search 7551 | Other engine 7552 | -7553 | "
     "Links > [Home 7555 | -7556 | News, local 7557] | Create Search... 7558 | "
     "Edit Search... 7559",
     "Web search", "Create Search..."},
    {"AddMenuItemsWithoutTheirFileAddNothing",
     "[TPMainMenu]\r\n1=TP_ADD_MENU_ITEMS_HERE\r\n",
     nullptr, nullptr, "", "", ""},
    {"AddMenuItemsFollowedByOneSeparator",
     "[TPMainMenu]\r\n"
     "1=TP_ADD_MENU_ITEMS_HERE\r\n"
     "2=KV_SEARCH_URL,Web search,P,S\r\n",
     "[TPAddMenuItems]\r\n1=Alpha,http://a.example/\r\n2=Beta,http://b.example/\r\n"
     "3=Gamma,http://g.example/\r\n",
     nullptr,
     "Alpha 7555 | Beta 7556 | Gamma 7557 | -7551 | Web search 7552", "Web search", ""},
    {"AnEmptyAddMenuSectionAddsNoSeparator",
     "[TPMainMenu]\r\n"
     "1=KV_GOTO_URL,Home,H\r\n"
     "2=TP_ADD_MENU_ITEMS_HERE\r\n"
     "3=ABOUT_TARNPOINT,About\r\n",
     "[TPAppendService]\r\nsv=&sv=X\r\n", nullptr, "Home 7551 | About 7553", "", ""},
    {"FirstSearchServiceDepthFirstIsCurrent",
     "[TPMainMenu]\r\n"
     "1=TP_PULLRIGHT,More,MoreMenu\r\n"
     "2=KV_SEARCH_URL,Top search,P,S\r\n"
     "[MoreMenu]\r\n1=OT_SEARCH_URL,Inner search,P,\r\n",
     nullptr, nullptr, "More > [Inner search 7552] | Top search 7553", "Inner search", ""},
    {"OnlyTheFirstCreateOrEditItemAnchors",
     "[TPMainMenu]\r\n"
     "1=TP_PULLRIGHT,Saved,SavedMenu\r\n"
     "2=TP_EDIT_SEARCH_DLG,Edit Search...\r\n"
     "[SavedMenu]\r\n1=TP_CREATE_SEARCH_DLG,Create Search...\r\n",
     nullptr, nullptr, "Saved > [Create Search... 7552] | Edit Search... 7553", "",
     "Create Search..."},
    {"WithoutTheSavedFileTheFollowingItemsAreBuilt",
     "[TPMainMenu]\r\n"
     "1=TP_CREATE_SEARCH_DLG,Create Search...\r\n"
     "2=TP_SAVED_SEARCHES_HERE\r\n"
     "3=ABOUT_TARNPOINT,About\r\n",
     nullptr, nullptr, "Create Search... 7551 | About 7553", "", "Create Search..."},
    {"SavedSearchesTakeThePlaceOfTheFollowingItems",
     "[TPMainMenu]\r\n"
     "1=TP_CREATE_SEARCH_DLG,Create Search...\r\n"
     "2=TP_SAVED_SEARCHES_HERE\r\n"
     "3=ABOUT_TARNPOINT,About\r\n"
     "4=KV_SEARCH_URL,Hidden search,P,S\r\n",
     nullptr, kThreeSaved, "Create Search... 7551 | Flights 7557 | Headlines 7559", "",
     "Create Search..."},
    {"ASavedFileWithoutEntriesStillEndsTheWalk",
     "[TPMainMenu]\r\n"
     "1=TP_CREATE_SEARCH_DLG,Create Search...\r\n"
     "2=TP_SAVED_SEARCHES_HERE\r\n"
     "3=ABOUT_TARNPOINT,About\r\n",
     nullptr, "[Other]\r\na=b\r\n", "Create Search... 7551", "", "Create Search..."},
    {"SavedSearchesGoToTheAnchorsMenu",
     "[TPMainMenu]\r\n"
     "1=TP_PULLRIGHT,My searches,Mine\r\n"
     "2=TP_SAVED_SEARCHES_HERE\r\n"
     "[Mine]\r\n"
     "1=TP_CREATE_SEARCH_DLG,Create Search...\r\n"
     "2=TP_EDIT_SEARCH_DLG,Edit Search...\r\n",
     nullptr, kThreeSaved,
     "My searches > [Create Search... 7552 | Edit Search... 7553 | Flights 7557 | "
     "Headlines 7559]",
     "", "Create Search..."},
};

/* Cases print as their names. */
void PrintTo(const BuildCase &c, std::ostream *out)
{
    *out << c.name;
}

class MenuBuild : public MenuTest, public ::testing::WithParamInterface<BuildCase> {};

TEST_P(MenuBuild, ShowsTheEntriesTheFilesDefine)
{
    const BuildCase &c = GetParam();
    WriteMain("", std::string(c.mainMenu) + kCollections);
    if (c.addAppend)
        WriteAddAppend(c.addAppend);
    if (c.saved)
        WriteSaved(c.saved);
    HMENU menu = Build();
    ASSERT_TRUE(IsMenu(menu));
    EXPECT_EQ(tpt::DescribeMenu(menu), c.menu);
    EXPECT_STREQ(menuState.currentSearch ? menuState.currentSearch->label : "", c.current);
    EXPECT_STREQ(menuState.savedSearchAnchor ? menuState.savedSearchAnchor->label : "", c.anchor);
    if (menuState.savedSearchAnchor)
        EXPECT_EQ(menuState.savedSearchMenu, menuState.savedSearchAnchor->ownerMenu);
    else
        EXPECT_EQ(menuState.savedSearchMenu, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Files, MenuBuild, ::testing::ValuesIn(kBuildCases),
                         [](const ::testing::TestParamInfo<BuildCase> &info) {
                             return std::string(info.param.name);
                         });

/* Every built record knows the popup it stands in; a pull-right the popup
 * that holds its entry, a merged saved search the saved-search menu. */
TEST_F(MenuTest, EveryBuiltRecordKnowsItsPopup)
{
    WriteMain("", std::string("[TPMainMenu]\r\n"
                              "1=KV_SEARCH_URL,Web search,P,S\r\n"
                              "2=TP_PULLRIGHT,Links,LinksMenu\r\n"
                              "3=TP_CREATE_SEARCH_DLG,Create Search...\r\n"
                              "4=TP_SAVED_SEARCHES_HERE\r\n"
                              "[LinksMenu]\r\n1=KV_GOTO_URL,Home,H\r\n") +
                      kCollections);
    WriteSaved(kThreeSaved);
    HMENU root = Build();
    HMENU links = GetSubMenu(root, 1);
    ASSERT_NE(links, nullptr);
    EXPECT_EQ(mt::Item("Web search")->ownerMenu, root);
    EXPECT_EQ(mt::Item("Links")->ownerMenu, root);
    EXPECT_EQ(mt::Item("Home")->ownerMenu, links);
    EXPECT_EQ(mt::Item("Flights")->ownerMenu, root);
    /* The unmatched one stands in no menu; the collections in none either. */
    EXPECT_EQ(mt::Item("Gone")->ownerMenu, nullptr);
    EXPECT_EQ(configState.collectionsList->ownerMenu, nullptr);
}

/* Saved searches are matched with their search service over the whole label,
 * ignoring case; the service's kind decides theirs, and their URL is the
 * service's prefix, the encoded query and the service's suffix. One whose
 * service is no longer offered stays as read, in the chain, without entry. */
TEST_F(MenuTest, SavedSearchesAreMatchedWithTheirService)
{
    WriteMain("", std::string("[TPMainMenu]\r\n"
                              "1=TP_EDIT_SEARCH_DLG,Edit Search...\r\n"
                              "2=TP_SAVED_SEARCHES_HERE\r\n") +
                      kCollections +
                      "3=KV_SEARCH_URL,Web,http://short.example/?,\r\n");
    WriteSaved("[TPSavedSearches]\r\n"
               "x=SAVED_SEARCH,Flights,web SEARCH,cheap flights\r\n"
               "x=SAVED_SEARCH,Gone,Retired service,old\r\n"
               "x=SAVED_SEARCH,Headlines,News search,50% off\\, today\r\n"
               "x=SAVED_SEARCH,Prefix only,News,x\r\n");
    Build();
    EXPECT_EQ(mt::Chain(), (std::vector<std::string>{"102:Flights", "112:Gone",
                                                     "103:Headlines", "112:Prefix only"}));
    MenuItem *flights = mt::Item("Flights");
    EXPECT_STREQ(flights->url, "http://web.example/find?q=cheap+flights&lang=en");
    EXPECT_STREQ(flights->query, "cheap flights");
    EXPECT_EQ(flights->collection, configState.collectionsList);
    MenuItem *headlines = mt::Item("Headlines");
    EXPECT_STREQ(headlines->url, "http://news.example/s?q=50%25+off%2C+today");
    EXPECT_STREQ(headlines->query, "50% off, today");
    EXPECT_EQ(mt::Item("Gone")->collection, nullptr);
    EXPECT_STREQ(mt::Item("Gone")->url, "");
    /* Kept as read, so a rewrite of the file writes it back. */
    EXPECT_STREQ(mt::Item("Gone")->collectionLabel, "Retired service");
}

/* A saved search whose URL would not fit the 255 characters of a saved
 * search is not shown rather than cut: it stays as read and is written back.
 * One that just fits is shown whole. */
TEST_F(MenuTest, ASavedSearchWhoseUrlWouldNotFitIsNotShown)
{
    std::string prefix = "http://long.example/" + std::string(200, 'p') + "?q=";
    /* "%" encodes to three characters: ten of them bring the URL to 255. */
    WriteMain("", "[TPMainMenu]\r\n1=TP_CREATE_SEARCH_DLG,Create Search...\r\n"
                  "2=TP_SAVED_SEARCHES_HERE\r\n"
                  "[TPCollections]\r\n1=OT_SEARCH_URL,Long,http://long.example/" +
                      std::string(200, 'p') + "?q=,xy\r\n");
    int room = 255 - (int)prefix.size() - 2;
    ASSERT_EQ(room % 3, 0);
    std::string fits(room / 3, '%');
    std::string tooLong = fits + "a";
    WriteSaved("[TPSavedSearches]\r\nx=SAVED_SEARCH,Fits,Long," + fits +
               "\r\nx=SAVED_SEARCH,Too long,Long," + tooLong + "\r\n");
    HMENU menu = Build();
    EXPECT_EQ(mt::Chain(), (std::vector<std::string>{"103:Fits", "112:Too long"}));
    EXPECT_EQ(strlen(mt::Item("Fits")->url), 255u);
    EXPECT_EQ(tpt::DescribeMenu(menu), "Create Search... 7551 | Fits 7554");
    EXPECT_STREQ(mt::Item("Too long")->query, tooLong.c_str());
}

/* The records behind "TP_SAVED_SEARCHES_HERE" that the saved searches cut
 * off are released: their command ids no longer lead anywhere. */
TEST_F(MenuTest, TheRecordsCutOffBySavedSearchesAreReleased)
{
    WriteMain("", std::string("[TPMainMenu]\r\n"
                              "1=TP_CREATE_SEARCH_DLG,Create Search...\r\n"
                              "2=TP_SAVED_SEARCHES_HERE\r\n"
                              "3=ABOUT_TARNPOINT,About\r\n"
                              "4=TP_PULLRIGHT,Links,LinksMenu\r\n"
                              "[LinksMenu]\r\n1=KV_GOTO_URL,Home,H\r\n") +
                      kCollections);
    WriteSaved(kThreeSaved);
    LoadSettings();
    ASSERT_NE(configState.commandTable[2], nullptr);
    ASSERT_STREQ(configState.commandTable[2]->label, "About");
    ASSERT_STREQ(configState.commandTable[4]->label, "Home");
    menuState.searchMenu = CreatePopupMenu();
    BuildMenu(menuState.searchMenu, configState.mainMenuList);
    for (int slot = 2; slot <= 4; slot++)
        EXPECT_EQ(configState.commandTable[slot], nullptr) << "command id " << 7551 + slot;
    EXPECT_EQ(CarryOutMenuCommand(nullptr, 7553), 0);
    EXPECT_EQ(tpt::DescribeMenu(menuState.searchMenu), "Create Search... 7551 | Flights 7558 | "
                                                       "Headlines 7560");
}

/* A full command table leaves later records without an id: they get no
 * entry, since their command could never arrive. */
TEST_F(MenuTest, RecordsBeyondTheCommandTableGetNoEntry)
{
    std::string menu = "[TPMainMenu]\r\n";
    for (int i = 0; i < 255; i++)
        menu += "s=TP_SEPARATOR\r\n";
    menu += "a=ABOUT_TARNPOINT,Last\r\nb=ABOUT_TARNPOINT,Beyond\r\n";
    WriteMain("", menu);
    HMENU root = Build();
    ASSERT_EQ(configState.commandIdCounter, 256);
    int count = GetMenuItemCount(root);
    ASSERT_EQ(count, 256);
    char text[64] = "";
    GetMenuStringA(root, count - 1, text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, "Last");
    EXPECT_EQ(GetMenuItemID(root, count - 1), (UINT)TP_LAST_COMMAND_ID);
}

/* A page service is an entry of its own: the query box never searches with
 * it, the checks never mark it, and its command hands the page the browser
 * shows to its service, leaving the current search as it was. */
TEST_F(MenuTest, APageServiceIsACommandAndNeverTheSearch)
{
    WriteMain("", std::string("[TPMainMenu]\r\n"
                              "1=OT_PAGE_URL,This page,http://r.example/read?a=\r\n"
                              "2=OT_SEARCH_URL,Web search,http://w.example/?q=,\r\n") +
                      kCollections);
    HMENU root = Build();
    EXPECT_EQ(tpt::DescribeMenu(root, tpt::MENU_LABELS), "This page | Web search");
    MenuItem *page = mt::Item("This page");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(GetMenuItemID(root, 0), (UINT)page->commandId);
    MenuItem *current = menuState.currentSearch;
    ASSERT_NE(current, nullptr);
    EXPECT_TRUE(IsSearchService(current->kind)) << current->label;
    UpdateMenuChecks();
    for (const std::string &label : mt::Checked(root))
        EXPECT_NE(label, "This page");

    AddressBar bar;
    ASSERT_NE(bar.edit, nullptr);
    SetWindowTextA(bar.edit, "https://n.example/?x=1");
    tpt::SpyOn(bar.host, {WM_SETTEXT});
    tpt::SpyOn(bar.edit, {WM_KEYDOWN});
    tpt::SpyClear();
    EXPECT_EQ(CarryOutMenuCommand(bar.host, page->commandId), 1);
    const char kSent[] = "http://r.example/read?a=https%3A%2F%2Fn.example%2F%3Fx%3D1";
    tpt::ExpectSequence({{WM_SETTEXT, tpt::SENT, bar.host, false, 0, 0},
                         {WM_KEYDOWN, tpt::SENT, bar.edit, true, VK_RETURN, 0}},
                        "the page service's address, once");
    EXPECT_EQ(bar.Text(), kSent);
    tpt::SpyOff(bar.edit);
    tpt::SpyOff(bar.host);
    EXPECT_EQ(menuState.currentSearch, current);
}

/* A service's keyword stands after a tab, which menus show right-aligned
 * as they show a command's key; a service without one shows its label. */
TEST_F(MenuTest, AKeywordStandsAfterItsLabel)
{
    WriteMain("", std::string("[TPMainMenu]\r\n"
                              "1=OT_SEARCH_URL,&Wikipedia,http://w.example/?s=,,UTF-8,w\r\n"
                              "2=TP_PULLRIGHT,More,MoreMenu\r\n"
                              "3=OT_SEARCH_URL,News,http://n.example/?q=\r\n"
                              "[MoreMenu]\r\n1=KV_SEARCH_URL,Books,http://b.example/?q=,,ANSI,bk\r\n") +
                      kCollections);
    HMENU root = Build();
    struct Case {
        HMENU menu;
        int position;
        const char *text;
    } cases[] = {
        {root, 0, "&Wikipedia\tw"},
        {GetSubMenu(root, 1), 0, "Books\tbk"},
        {root, 2, "News"},
    };
    for (const Case &c : cases) {
        char text[TP_TEXT_SIZE + TP_KEYWORD_SIZE] = "";
        GetMenuStringA(c.menu, c.position, text, sizeof text, MF_BYPOSITION);
        EXPECT_STREQ(text, c.text);
    }
    /* The record keeps its label as the file has it. */
    EXPECT_STREQ(mt::Item("&Wikipedia")->label, "&Wikipedia");
}
