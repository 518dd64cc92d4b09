/*
 * Releasing the search menu: the same command ids after a rebuild, every
 * popup destroyed, and the purge of removed saved searches.
 */
#include <map>
#include "menufixture.h"

// Walks a list depth first, following each record's children before its next, and maps each label
// to its command id; if a label occurs twice, the id of the record visited last wins.
static void CollectIds(MenuItem *item, std::map<std::string, int> *ids)
{
    for (; item; item = item->next) {
        (*ids)[item->label] = item->commandId;
        CollectIds(item->children, ids);
    }
}

// The main menu is walked before the collections, so a label found in both lists keeps the
// collection record's id.
static std::map<std::string, int> AllIds()
{
    std::map<std::string, int> ids;
    CollectIds(configState.mainMenuList, &ids);
    CollectIds(configState.collectionsList, &ids);
    return ids;
}

// Two levels of pull-rights, an added-items place, the Create Search record and the saved-search
// place, then two collection services that a saved search can name.
static const char kMenu[] =
    "[TPMainMenu]\r\n"
    "1=KV_SEARCH_URL,Web search,P,S\r\n"
    "2=TP_PULLRIGHT,Links,LinksMenu\r\n"
    "3=TP_ADD_MENU_ITEMS_HERE\r\n"
    "4=TP_CREATE_SEARCH_DLG,Create Search...\r\n"
    "5=TP_SAVED_SEARCHES_HERE\r\n"
    "[LinksMenu]\r\n"
    "1=KV_GOTO_URL,Home,H\r\n"
    "2=TP_PULLRIGHT,Deeper,DeeperMenu\r\n"
    "[DeeperMenu]\r\n"
    "1=OT_GOTO_URL,Deep link,D\r\n"
    "[TPCollections]\r\n"
    "1=KV_SEARCH_URL,Web service,P,S\r\n"
    "2=OT_SEARCH_URL,News service,P,\r\n";

// The ids follow reading order: the main menu records take 7551 to 7558, the collections 7559 and
// 7560, then the added link 7561 and the saved search 7562.
TEST_F(MenuTest, ARebuildFromUnchangedFilesGivesTheSameIds)
{
    WriteMain("", kMenu);
    WriteAddAppend("[TPAddMenuItems]\r\n1=Added,http://added.example/\r\n");
    WriteSaved("[TPSavedSearches]\r\nx=SAVED_SEARCH,Mine,News service,q\r\n");
    HMENU first = Build();
    std::map<std::string, int> before = AllIds();
    ASSERT_EQ(before["Web search"], 7551);
    ASSERT_EQ(before["Web service"], 7559);
    std::vector<HMENU> popups = mt::Popups(first);
    // The root counts as one popup, so this is the root, LinksMenu and DeeperMenu.
    ASSERT_EQ(popups.size(), 3u);
    // The counter and the command table must both be reset; otherwise the rebuild would number
    // from 7563 and the comparison of ids below would fail.
    Teardown();
    EXPECT_EQ(configState.commandIdCounter, 0);
    EXPECT_EQ(configState.mainMenuList, nullptr);
    EXPECT_EQ(configState.collectionsList, nullptr);
    EXPECT_EQ(menuState.savedSearchAnchor, nullptr);
    EXPECT_EQ(menuState.savedSearchMenu, nullptr);
    // The handles were taken before the teardown, so IsMenu returning false shows that each popup
    // was destroyed, not just forgotten.
    for (HMENU popup : popups)
        EXPECT_FALSE(IsMenu(popup)) << popup;
    for (MenuItem *slot : configState.commandTable)
        EXPECT_EQ(slot, nullptr);

    HMENU second = Build();
    EXPECT_EQ(AllIds(), before);
    // The anchor is the record just before the saved-search place; the rebuild must point it at
    // the new records, not the freed ones.
    EXPECT_EQ(menuState.savedSearchAnchor, mt::Item("Create Search..."));
    EXPECT_EQ(menuState.savedSearchMenu, second);
    EXPECT_EQ(tpt::DescribeMenu(second), "Web search 7551 | Links > [Home 7553 | Deeper > "
                                    "[Deep link 7555]] | Added 7561 | -7556 | "
                                    "Create Search... 7557 | Mine 7562");
}

struct PopupCase {
    const char *name;
    const char *mainMenu;
    const char *addAppend; /* tp.ini, or none */
    // Includes the root menu, which is why an empty main menu still expects one.
    size_t popups;
};

/* Every popup goes, also where no record of the list is the first to stand
 * in it or where two lists stand in one popup. */
static const PopupCase kPopupCases[] = {
    {"EmptyMainMenu", "", nullptr, 1},
    {"OnlyAddMenuItemsWithoutTheirFile", "[TPMainMenu]\r\n1=TP_ADD_MENU_ITEMS_HERE\r\n",
     nullptr, 1},
    {"AddMenuItemsFirst", "[TPMainMenu]\r\n1=TP_ADD_MENU_ITEMS_HERE\r\n2=KV_GOTO_URL,A,a\r\n",
     "[TPAddMenuItems]\r\n1=Added,x\r\n", 1},
    {"AddMenuItemsAfterAnEntry",
     "[TPMainMenu]\r\n1=KV_GOTO_URL,A,a\r\n2=TP_ADD_MENU_ITEMS_HERE\r\n",
     "[TPAddMenuItems]\r\n1=Added,x\r\n", 1},
    {"AddMenuItemsInASubmenu",
     "[TPMainMenu]\r\n1=TP_PULLRIGHT,Sub,SubMenu\r\n[SubMenu]\r\n1=TP_ADD_MENU_ITEMS_HERE\r\n",
     nullptr, 2},
    {"PullRightToAMissingSection",
     "[TPMainMenu]\r\n1=KV_GOTO_URL,A,a\r\n2=TP_PULLRIGHT,Empty,Nowhere\r\n", nullptr, 2},
    {"NestedPullRights",
     "[TPMainMenu]\r\n1=TP_PULLRIGHT,One,M1\r\n2=TP_PULLRIGHT,Two,M2\r\n"
     "[M1]\r\n1=TP_PULLRIGHT,Inner,M3\r\n[M2]\r\n1=KV_GOTO_URL,B,b\r\n[M3]\r\n1=KV_GOTO_URL,C,c\r\n",
     nullptr, 4},
};

/* Cases print as their names. */
void PrintTo(const PopupCase &c, std::ostream *out)
{
    *out << c.name;
}

class MenuPopups : public MenuTest, public ::testing::WithParamInterface<PopupCase> {};

TEST_P(MenuPopups, AreAllDestroyedByTheTeardown)
{
    const PopupCase &c = GetParam();
    WriteMain("", c.mainMenu);
    if (c.addAppend)
        WriteAddAppend(c.addAppend);
    HMENU root = Build();
    std::vector<HMENU> popups = mt::Popups(root);
    // Checking that every popup is live first means the failures below can only come from the
    // teardown.
    ASSERT_EQ(popups.size(), c.popups) << tpt::DescribeMenu(root);
    for (HMENU popup : popups)
        ASSERT_TRUE(IsMenu(popup));
    Teardown();
    for (HMENU popup : popups)
        EXPECT_FALSE(IsMenu(popup)) << popup;
}

// Each case's name becomes the test's name, so names must be unique and made only of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Menus, MenuPopups, ::testing::ValuesIn(kPopupCases),
                         [](const ::testing::TestParamInfo<PopupCase> &info) {
                             return std::string(info.param.name);
                         });

/* FreeItemList releases a list and empties its head; a list that was never
 * built destroys nothing. */
TEST_F(MenuTest, FreeItemListEmptiesTheHead)
{
    WriteMain("", kMenu);
    // Loads the records without building the menu, so only this list's own popups could be
    // touched.
    LoadSettings();
    HMENU unrelated = CreatePopupMenu();
    FreeItemList(&configState.collectionsList);
    EXPECT_EQ(configState.collectionsList, nullptr);
    // 7559 is the first collection service's id from kMenu; its slot is emptied along with the
    // list.
    EXPECT_EQ(configState.commandTable[7559 - TP_FIRST_COMMAND_ID], nullptr);
    // Slot zero holds the first main menu record, which belongs to another list and must stay.
    EXPECT_NE(configState.commandTable[0], nullptr);
    EXPECT_TRUE(IsMenu(unrelated));
    DestroyMenu(unrelated);
}

/* Two neighbours removed in Edit Search are unlinked and released together;
 * the chain stays consistent in both directions. */
TEST_F(MenuTest, PurgingTwoAdjacentRemovedSearchesKeepsTheChain)
{
    WriteMain("", "[TPMainMenu]\r\n1=TP_EDIT_SEARCH_DLG,Edit Search...\r\n"
                  "2=TP_SAVED_SEARCHES_HERE\r\n"
                  "[TPCollections]\r\n1=OT_SEARCH_URL,Web,P,\r\n");
    WriteSaved("[TPSavedSearches]\r\n"
               "x=SAVED_SEARCH,A,Web,a\r\nx=SAVED_SEARCH,B,Web,b\r\n"
               "x=SAVED_SEARCH,C,Web,c\r\nx=SAVED_SEARCH,D,Web,d\r\n"
               "x=SAVED_SEARCH,E,Web,e\r\n");
    Build();
    ASSERT_EQ(mt::Chain().size(), 5u);
    int idB = mt::Item("B")->commandId, idC = mt::Item("C")->commandId;
    int idE = mt::Item("E")->commandId;
    // B and C are neighbours and E is the last record, so the purge must unlink a run of two and
    // also the tail.
    mt::Item("B")->kind = REMOVED_SEARCH;
    mt::Item("C")->kind = REMOVED_SEARCH;
    mt::Item("E")->kind = REMOVED_SEARCH;
    PurgeRemovedSearches();
    EXPECT_EQ(mt::Chain(), (std::vector<std::string>{"103:A", "103:D"}));
    MenuItem *here = menuState.savedSearchAnchor->next;
    ASSERT_EQ(here->kind, KIND_SAVED_HERE);
    MenuItem *a = here->next;
    ASSERT_NE(a, nullptr);
    MenuItem *d = a->next;
    ASSERT_NE(d, nullptr);
    // Checks the prev links as well, since unlinking two neighbours at once can leave a back
    // pointer aimed at a freed record.
    EXPECT_EQ(a->prev, here);
    EXPECT_EQ(d->prev, a);
    EXPECT_EQ(d->next, nullptr);
    for (int id : {idB, idC, idE})
        EXPECT_EQ(configState.commandTable[id - TP_FIRST_COMMAND_ID], nullptr) << id;
    /* Nothing else of the chain went, and the ids are not handed out again. */
    EXPECT_EQ(configState.commandTable[a->commandId - TP_FIRST_COMMAND_ID], a);
    // The counter stays one past E's slot, so the freed ids of B, C and E are not handed out
    // again.
    EXPECT_EQ(configState.commandIdCounter, idE - TP_FIRST_COMMAND_ID + 1);
}
