/*
 * Check marks set before the menu is shown: one search service, the one
 * the query box uses, and the save-setting entry while the setting is on.
 */
#include "menufixture.h"

static const char kMenu[] =
    "[TPMainMenu]\r\n"
    "1=KV_SEARCH_URL,Web search,P,S\r\n"
    "2=TP_PULLRIGHT,More,MoreMenu\r\n"
    "3=SAVE_SEARCH_SETTING,Remember my search\r\n"
    "4=TP_ADD_MENU_ITEMS_HERE\r\n"
    "5=TP_CREATE_SEARCH_DLG,Create Search...\r\n"
    "6=TP_SAVED_SEARCHES_HERE\r\n"
    "[MoreMenu]\r\n"
    "1=OT_SEARCH_URL,Inner search,P,\r\n"
    "[TPCollections]\r\n"
    "1=KV_SEARCH_URL,Fallback service,P,S\r\n";

struct CheckStep {
    int saveSetting;
    const char *current; /* label, "" for none */
    std::vector<std::string> checked;
};

/* The steps run one after another on the same menu, so a mark that is not
 * taken away again shows up in a later step. */
TEST_F(MenuTest, ExactlyTheCurrentSearchAndTheSettingAreChecked)
{
    WriteMain("", kMenu);
    WriteAddAppend("[TPAddMenuItems]\r\n1=Web search,http://elsewhere.example/\r\n");
    WriteSaved("[TPSavedSearches]\r\nx=SAVED_SEARCH,Inner search,Fallback service,q\r\n");
    HMENU menu = Build();
    ASSERT_STREQ(menuState.currentSearch->label, "Web search");
    const CheckStep steps[] = {
        {0, "Inner search", {"Inner search"}},
        {1, "Inner search", {"Inner search", "Remember my search"}},
        {1, "Web search", {"Web search", "Remember my search"}},
        {0, "Web search", {"Web search"}},
        /* The fallback of the attach sequence: a collection, in no menu. */
        {1, "Fallback service", {"Remember my search"}},
        {0, "", {}},
    };
    for (const CheckStep &step : steps) {
        menuState.saveSetting = step.saveSetting;
        menuState.currentSearch = step.current[0] ? mt::Item(step.current) : nullptr;
        if (step.current[0] && strcmp(step.current, "Fallback service") == 0)
            menuState.currentSearch = configState.collectionsList;
        UpdateMenuChecks();
        EXPECT_EQ(mt::Checked(menu), step.checked)
            << "setting " << step.saveSetting << ", current \"" << step.current << "\"\n"
            << tpt::DescribeMenu(menu);
    }
}

/* Marking asks only about the kind it is given: another kind marks nothing,
 * whatever the id. */
TEST_F(MenuTest, MarkingAGoToKindMarksNothing)
{
    WriteMain("", kMenu);
    HMENU menu = Build();
    MarkMenuItems(KIND_KV_GOTO, configState.mainMenuList, 1, mt::Item("Web search")->commandId);
    EXPECT_TRUE(mt::Checked(menu).empty()) << tpt::DescribeMenu(menu);
}
