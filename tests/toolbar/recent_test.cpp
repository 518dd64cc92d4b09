/*
 * The recent searches in the query box: what is searched from it is
 * remembered, Up and Down step through the list as a table of keys says,
 * typing ends the stepping, and the menu's command clears the list.
 */
#include <memory>
#include "toolbars.h"

namespace {

class RecentKeys : public tbt::ToolbarTest {
  protected:
    void SetUp() override
    {
        ToolbarTest::SetUp();
        registry_.reset(new tpt::RegistrySandbox());
        configState.recentLimit = 20;
        TextCopy(configState.DefaultURL, "http://home.example/", TP_TEXT_SIZE);
        bar_ = Dialog();
        Attach(&bar_);
        menuState.currentSearch = Search(KIND_OT_SEARCH, "http://s.example/?q=", "");
    }
    void TearDown() override
    {
        ToolbarTest::TearDown();
        registry_.reset();
    }
    void Key(UINT key)
    {
        SendMessageA(bar_.query, WM_KEYDOWN, key, 1);
        SendMessageA(bar_.query, WM_KEYUP, key, 0xC0000001);
    }
    std::string Shown() { return tpt::WindowText(bar_.query); }
    void Searched(const char *text)
    {
        SetWindowTextA(bar_.query, text);
        SubmitQuery(bar_.host, nullptr);
        tpt::PumpPending();
    }
    std::unique_ptr<tpt::RegistrySandbox> registry_;
    tbt::Toolbar bar_;
};

} // namespace

TEST_F(RecentKeys, UpAndDownStepThroughTheList)
{
    for (const char *query : {"oldest", "middle", "newest"})
        Searched(query);
    struct Step {
        UINT key;       /* a key, or a character typed */
        bool character;
        const char *shown;
    } steps[] = {
        {VK_UP, false, "newest"},   {VK_UP, false, "middle"}, {VK_UP, false, "oldest"},
        {VK_UP, false, "oldest"},   {VK_DOWN, false, "middle"}, {VK_DOWN, false, "newest"},
        {VK_DOWN, false, "typed"},  {VK_DOWN, false, "typed"}, {VK_UP, false, "newest"},
        /* Typing makes the text the user's: Down no longer steps. */
        {'!', true, "newest!"},     {VK_DOWN, false, "newest!"}, {VK_UP, false, "newest"},
        {VK_DOWN, false, "newest!"},
    };
    SetWindowTextA(bar_.query, "typed");
    int n = 0;
    for (const Step &step : steps) {
        if (step.character) {
            SendMessageA(bar_.query, EM_SETSEL, 1000, 1000);
            SendMessageA(bar_.query, WM_CHAR, step.key, 1);
        } else {
            Key(step.key);
        }
        EXPECT_EQ(Shown(), step.shown) << "step " << ++n;
    }
}

/* Searched texts are remembered as searched; a finished address handed to
 * the submission (a saved search, a link) and an empty box are not. */
TEST_F(RecentKeys, OnlyWhatIsSearchedFromTheBoxIsRemembered)
{
    Searched("first");
    SubmitQuery(bar_.host, "http://saved.example/?q=saved");
    Searched("   ");
    Searched("  second  ");
    SetWindowTextA(bar_.query, "");
    Key(VK_UP);
    EXPECT_EQ(Shown(), "second");
    Key(VK_UP);
    EXPECT_EQ(Shown(), "first");
    Key(VK_UP);
    EXPECT_EQ(Shown(), "first");
}

/* With nothing remembered Up leaves the text as it is; the menu's command
 * empties the list for every box at once. */
TEST_F(RecentKeys, TheMenuCommandClearsTheList)
{
    SetWindowTextA(bar_.query, "mine");
    Key(VK_UP);
    EXPECT_EQ(Shown(), "mine");
    Searched("gone soon");
    MenuItem *clear = Search(KIND_CLEAR_RECENT, "", "");
    ASSERT_TRUE(AssignCommandId(clear));
    EXPECT_EQ(CarryOutMenuCommand(bar_.host, clear->commandId), 1);
    SetWindowTextA(bar_.query, "mine");
    Key(VK_UP);
    EXPECT_EQ(Shown(), "mine");
    char list[TP_RECENT_BYTES + 2];
    EXPECT_EQ(ReadRecentSearches(list), 0);
}
